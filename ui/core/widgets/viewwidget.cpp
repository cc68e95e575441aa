#include "ui/core/widgets/viewwidget.h"

#include "ui/core/keys/keytranslator.h"
#include "ui/core/svgcanvas.h"
#include "ui/tags/models/tagdm.h"
#include "ui/tags/viewtag.h"

#include "svg/namespaces/core/host/mmgevents.h"

#include <QtGlobal>

using TIRN::MMS::Event;

namespace {

// The soft-key part of the frame, when it exists and can take keys.
SVGWidget *softKeyWidget(SVGDataModel *model)
{
    auto *frame = dynamic_cast<TagDM *>(model);
    SVGWidget *softKeys = frame ? frame->getChildWidget(2) : nullptr;
    return softKeys && softKeys->mImpl ? softKeys : nullptr;
}

} // namespace

ViewWidgetImpl::~ViewWidgetImpl()
{
    delete mpKeyTranslator;
}

int ViewWidgetImpl::handleKeyEvent(Event *event)
{
    int result = 0;
    if (SVGWidget *softKeys = softKeyWidget(mModel)) {
        // The soft keys handle the key without a dispatch of their own: their
        // handlers' rebuilds wait for this one.
        const SVGWidget::DispatchScope dispatching(softKeys);
        result = softKeys->mImpl->handleKeyEvent(event);
    }
    if (event->code == Event::KEYUP && !event->propagationStopped && mpViewTag)
        mpViewTag->keyEvent(SVGCanvas::playerKeyCode(event));
    return result;
}

ViewWidget::ViewWidget(const char *fileName) : SVGWidget(fileName)
{
    mClassName = "ViewWidget";
    mImpl = makeImpl();
}

ViewWidget::~ViewWidget() = default;

SVGWidgetImpl *ViewWidget::makeImpl() const
{
    return new ViewWidgetImpl;
}

ViewWidgetImpl *ViewWidget::viewImpl() const
{
    return dynamic_cast<ViewWidgetImpl *>(mImpl);
}

void ViewWidget::recreate(const char *fileName)
{
    // Mend: re-skinning replaces the implementation; without carrying these over a
    // view re-skinned for a theme change would lose its navigation keys and leak
    // its translator.
    ViewWidgetImpl *old = viewImpl();
    KeyTranslator *translator = old ? old->mpKeyTranslator : nullptr;
    ViewTag *view = old ? old->mpViewTag : nullptr;
    if (old)
        old->mpKeyTranslator = nullptr;
    SVGWidget::recreate(fileName);
    if (ViewWidgetImpl *impl = viewImpl()) {
        impl->mpKeyTranslator = translator;
        impl->mpViewTag = view;
    } else {
        delete translator;
    }
}

void ViewWidget::setTag(UITag *tag)
{
    if (ViewWidgetImpl *impl = viewImpl())
        impl->mpViewTag = dynamic_cast<ViewTag *>(tag);
}

void ViewWidget::setText(const char *element, const QChar *text, unsigned long length)
{
    if (mImpl)
        mImpl->setText(element, text, int(qMin<unsigned long>(length, INT_MAX)));
}

void ViewWidget::setImage(const char *element, char *file)
{
    if (mImpl && mImpl->mWidget)
        mImpl->setImage(element, file);
}

void ViewWidget::setKeyTranslator(KeyTranslator *translator)
{
    ViewWidgetImpl *impl = viewImpl();
    if (!impl) {
        delete translator;
        return;
    }
    if (impl->mpKeyTranslator != translator)
        delete impl->mpKeyTranslator;
    impl->mpKeyTranslator = translator;
}

KeyTranslator *ViewWidget::keyTranslator() const
{
    ViewWidgetImpl *impl = viewImpl();
    return impl ? impl->mpKeyTranslator : nullptr;
}
