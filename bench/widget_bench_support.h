#pragma once
// What the widget benchmarks share: showing a window so that repaint paints, and
// one frame tick of the global context driven by hand.
#include "ui/core/globalcontext.h"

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

} // namespace widgetbench
