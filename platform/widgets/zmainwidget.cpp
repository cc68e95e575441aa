#include "zmainwidget.h"

#include "displaysize.h"

#include "outsidefile.h"

#include <QSettings>

namespace {

// A positive [debugging] size of "config.ini" in the working directory, or 0.
int configuredScreenValue(const QSettings &config, const char *key)
{
    bool isNumber = false;
    const int value = config.value(QLatin1String("debugging/") + QLatin1String(key)).toInt(&isNumber);
    return isNumber && value > 0 ? value : 0;
}

} // namespace

ZMainWidget::ZMainWidget(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
}

ZMainWidget::~ZMainWidget() = default;

void ZMainWidget::show()
{
    QWidget::show();
}

ZKbMainWidget::ZKbMainWidget(QWidget *parent, Qt::WindowFlags flags) : ZMainWidget(parent, flags)
{
}

ZKbMainWidget::~ZKbMainWidget() = default;

QSize ZKbMainWidget::phoneScreenSize()
{
    QSize size = platformDisplaySize();
    const QString path = QStringLiteral("config.ini");
    // QSettings opens the file itself: it is looked at first under the rule for
    // outside files, so that a FIFO there cannot hold the start-up.
    if (checkOutsideFile(path) != OutsideRead::Read)
        return size;
    const QSettings config(path, QSettings::IniFormat);
    if (const int width = configuredScreenValue(config, "screen_width"))
        size.setWidth(width);
    if (const int height = configuredScreenValue(config, "screen_height"))
        size.setHeight(height);
    return size;
}

void ZKbMainWidget::setFullScreenMode(bool fullScreen, bool)
{
    mFullScreen = fullScreen;
    if (!fullScreen)
        return;
    const QSize size = phoneScreenSize();
    if (size.isEmpty())
        return;
    setGeometry(0, 0, size.width(), size.height());
}

bool ZKbMainWidget::event(QEvent *event)
{
    return ZMainWidget::event(event);
}
