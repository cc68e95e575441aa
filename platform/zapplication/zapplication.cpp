#include "zapplication.h"

#include "catalogtranslator.h"
#include "phonestate.h"
#include "platformrecord.h"

#include <QDir>

#include <QByteArrayList>
#include <QEvent>
#include <QFileInfo>

namespace {

bool isModalWindow(QObject *object)
{
    if (!object->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(object);
    return widget->isWindow() && widget->isModal();
}

} // namespace

ZApplication::ZApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(false);
    mAppName = QFileInfo(applicationFilePath()).fileName();
    installCatalog(mAppName);
    // The platform's theme notification: a changed theme key of the phone state.
    connect(PhoneState::instance(), &PhoneState::valueChanged, this, [this](const QString &key, const QString &) {
        if (key.startsWith(QLatin1String("theme.")))
            slotThemeChange();
    });
}

ZApplication::~ZApplication() = default;

void ZApplication::setMainWidget(QWidget *widget)
{
    mMainWidget = widget;
}

QWidget *ZApplication::mainWidget() const
{
    return mMainWidget;
}

void ZApplication::dropDestroyedWindows() const
{
    mModalStack.removeAll(QPointer<QWidget>());
}

QList<QWidget *> ZApplication::modalStack() const
{
    dropDestroyedWindows();
    QList<QWidget *> stack;
    for (const QPointer<QWidget> &widget : mModalStack)
        stack.append(widget.data());
    return stack;
}

QWidget *ZApplication::topModalWidget() const
{
    dropDestroyedWindows();
    return mModalStack.isEmpty() ? nullptr : mModalStack.last().data();
}

QString ZApplication::getAppName() const
{
    return mAppName;
}

void ZApplication::setAppName(const QString &name)
{
    mAppName = name;
}

void ZApplication::loadString(const QString &appName)
{
    ++mLoadStringCount;
    platformRecord("ZApplication::loadString " + appName.toLocal8Bit());
    installCatalog(appName);
}

void ZApplication::installCatalog(const QString &appName)
{
    const QString language = PhoneState::instance()->value(QStringLiteral("phone.language"));
    QString folder = QString::fromLocal8Bit(qgetenv("VESK_TRANSLATIONS"));
    if (folder.isEmpty())
        folder = QStringLiteral("translations");
    const QDir dir(folder);
    const QString candidates[] = {appName + QLatin1Char('_') + language + QStringLiteral(".catalog"),
                                  language + QStringLiteral(".catalog")};
    if (!mTranslator)
        mTranslator = new CatalogTranslator(this);
    removeTranslator(mTranslator);
    mLoadedCatalog.clear();
    for (const QString &name : candidates) {
        // A language is a name, never a path.
        if (language.contains(QLatin1Char('/')) || !dir.exists(name))
            continue;
        if (mTranslator->loadFile(dir.filePath(name))) {
            mLoadedCatalog = dir.filePath(name);
            installTranslator(mTranslator);
        }
        break;
    }
}

void ZApplication::registerEditableWidget(const QString &className)
{
    mEditableWidgets.insert(className);
    platformRecord("ZApplication::registerEditableWidget " + className.toLocal8Bit());
}

void ZApplication::setInputMethods(QWidget *widget, const QUuid &defaultMethod, const QList<QUuid> &methods,
                                   int index, const QString &text)
{
    mInputMethods = {widget, defaultMethod, methods, index, text};
    QByteArrayList listed;
    for (const QUuid &method : methods)
        listed.append(method.toByteArray());
    platformRecord("ZApplication::setInputMethods " + QByteArray(widget ? widget->metaObject()->className() : "null")
                   + ' ' + defaultMethod.toByteArray() + " [" + listed.join(',') + "] " + QByteArray::number(index)
                   + ' ' + text.toLocal8Bit());
}

void ZApplication::trackModalWindow(QWidget *widget, bool shown)
{
    dropDestroyedWindows();
    mModalStack.removeAll(widget);
    if (shown)
        mModalStack.append(widget);
}

bool ZApplication::notify(QObject *receiver, QEvent *event)
{
    // The stack changes before the window sees the event, so that a window reacting
    // to its own showing already finds itself on top.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && isModalWindow(receiver))
        trackModalWindow(static_cast<QWidget *>(receiver), type == QEvent::Show);
    return QApplication::notify(receiver, event);
}

void ZApplication::slotShutdown()
{
    quit();
}

void ZApplication::slotQuickQuit()
{
    quit();
}

void ZApplication::slotRaise()
{
    if (QWidget *widget = mainWidget()) {
        widget->show();
        widget->raise();
    }
}

void ZApplication::slotLanguageChange()
{
}

void ZApplication::slotThemeChange()
{
}

void ZApplication::slotReturnToIdle(int)
{
}
