#include "ui/core/widgets/button/buttonwidget.h"

#include "ui/core/domelement.h"
#include "ui/core/keys/keys.h"
#include "ui/core/widgets/svgdatamodel.h"

#include "svg/namespaces/core/host/mmgevents.h"

using TIRN::MMS::Event;
using namespace Keys;

namespace {

const char kButtonElement[] = "button";
const char kSelectEvent[] = "select";
const char kUnselectEvent[] = "unselect";

} // namespace

ButtonWidgetImpl::~ButtonWidgetImpl() = default;

bool ButtonWidgetImpl::isSelectKey(quint32 key)
{
    return key == KEY_SELECT || key == KEY_CENTER_SELECT;
}

int ButtonWidgetImpl::handleKeyEvent(Event *event)
{
    if (!event)
        return 0;
    if (!mModel || !isSelectKey(event->keyIdentifier))
        return SVGWidgetImpl::handleKeyEvent(event);
    const bool pressed = event->code == Event::KEYDOWN;
    if (pressed) {
        mModel->select(0, true);
        event->consumed = 1;
    }
    // The select handler may have changed the document (a refresh); a rebuild of
    // the widget it asks for waits until this key handling is over (ButtonTag), and
    // widgets are never deleted from inside their own event handling.
    dispatchCustomEvent(getElementByName(kButtonElement).get(), pressed ? kSelectEvent : kUnselectEvent, true);
    return 1;
}

ButtonWidget::ButtonWidget(const char *fileName) : SVGWidget(fileName)
{
    mClassName = "ButtonWidget";
    mImpl = new ButtonWidgetImpl;
}

ButtonWidget::~ButtonWidget() = default;

SVGWidgetImpl *ButtonWidget::makeImpl() const
{
    return new ButtonWidgetImpl;
}
