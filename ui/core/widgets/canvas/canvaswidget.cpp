#include "ui/core/widgets/canvas/canvaswidget.h"

#include "svg/namespaces/core/host/mmgevents.h"

using TIRN::MMS::Event;

CanvasWidgetImpl::~CanvasWidgetImpl() = default;

int CanvasWidgetImpl::handleKeyEvent(Event *event)
{
    if (!event || !mDocument || event->code == Event::KEYUP)
        return 0;
    return SVGWidgetImpl::handleKeyEvent(event);
}

CanvasWidget::CanvasWidget(const char *fileName) : SVGWidget(fileName)
{
    mClassName = "CanvasWidget";
    mImpl = new CanvasWidgetImpl;
}

CanvasWidget::CanvasWidget(const char *text, size_t length) : SVGWidget(text, length)
{
    mClassName = "CanvasWidget";
    mImpl = new CanvasWidgetImpl;
}

CanvasWidget::~CanvasWidget() = default;

SVGWidgetImpl *CanvasWidget::makeImpl() const
{
    return new CanvasWidgetImpl;
}
