#pragma once
// What the widget benchmarks share: showing a window so that repaint paints, one
// frame tick of the global context driven by hand, a screen's frame and its keys.
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "svg/namespaces/core/events/event.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace widgetbench {

// Shows a top-level widget and lets the platform expose it, so that repaint paints.
inline void showExposed(QWidget *widget)
{
    widget->show();
    for (int i = 0; i < 200 && !(widget->windowHandle() && widget->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline void tick(GlobalContext *context)
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    context->mCurrentTime += 40;
    context->attributeModified(&context->mCurrentTime);
}

// The main widget's frame tick, then the canvas's repaint of what it scheduled.
inline void paintFrame()
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    MainWidget::topInstance()->slotTimeUpdate();
    SVGCanvas *canvas = MainWidget::gpCanvas;
    for (const QRect &r : canvas->takeUpdates())
        canvas->paintRect(r);
}

// A key event (KEYDOWN or KEYUP) as the canvas hands it to a widget.
inline void sendKey(SVGWidget *widget, quint32 code, unsigned long key)
{
    TIRN::MMS::Event event;
    event.clear();
    event.code = code;
    event.keyIdentifier = key;
    widget->propagateEvent(&event);
}

} // namespace widgetbench
