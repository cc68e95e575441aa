#include "displaysize.h"

#include <QGuiApplication>
#include <QScreen>

QSize platformDisplaySize()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}
