#pragma once
// The phone platform's application object: a QApplication with the notification
// slots that the platform calls, the application's main widget and its stack of
// modal windows.
//
// The platform calls the virtual slots when the application manager or the system
// asks for something (shut down, quit quickly, come to the front, language or theme
// changed, return to the idle screen); an application overrides the ones it cares
// about. The defaults here do what a plain application would: quit, raise the main
// widget, or nothing.
//
// The modal stack lists the application's modal windows that are shown, the most
// recently shown last. A window enters it when it is shown while modal and leaves it
// when it is hidden or destroyed; Qt 5 itself only tells the active one.
//
// The application does not quit when its last window closes: the program decides
// when its event loop ends.
//
//   static int argc = 1;
//   static char arg0[] = "";
//   static char *argv[] = {arg0, nullptr};
//   ZApplication app(argc, argv);
//   app.setMainWidget(window);
//   app.exec();
//
// GUI thread only.
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QWidget>

class CatalogTranslator;

class ZApplication : public QApplication
{
    Q_OBJECT

public:
    // argc must outlive the application (Qt keeps a reference to it).
    ZApplication(int &argc, char **argv);
    ~ZApplication() override;

    // The application's main widget, or null; cleared when that widget is destroyed.
    void setMainWidget(QWidget *widget);
    QWidget *mainWidget() const;

    // The shown modal windows, oldest first, most recent (the top) last.
    QList<QWidget *> modalStack() const;
    // The most recent shown modal window, or null.
    QWidget *topModalWidget() const;

    // The application's name as the platform registers it; the program's base name
    // until set.
    QString getAppName() const;
    void setAppName(const QString &name);

    // Reloads the application's translated strings for the phone's current language
    // ("phone.language" of the phone state; the application also loads them when it
    // starts, without a record): installs the catalog
    // "<appName>_<language>.catalog", else "<language>.catalog", from the folder
    // that VESK_TRANSLATIONS names (default "translations", under the working
    // directory). Without a catalog the keys show untranslated. The call is
    // recorded (platformRecord) and counted.
    virtual void loadString(const QString &appName);
    int loadStringCount() const { return mLoadStringCount; }
    // The catalog file installed by the last loadString; empty when none was found.
    QString loadedCatalog() const { return mLoadedCatalog; }

    // Names a widget class whose instances take text from the input method (the
    // canvas registers itself so). Kept in a set; recorded (platformRecord) as
    // "ZApplication::registerEditableWidget <class>".
    void registerEditableWidget(const QString &className);
    QSet<QString> editableWidgets() const { return mEditableWidgets; }

    // The input modes the input method offers while `widget` is edited: the default
    // mode, the list to choose from, the index of the current one and a text. Kept
    // (lastInputMethods) and recorded as "ZApplication::setInputMethods <class of the
    // widget or null> <mode> [<mode>,...] <index> <text>", modes in braces, the null
    // identifier as {00000000-0000-0000-0000-000000000000}.
    struct InputMethods
    {
        QPointer<QWidget> widget;
        QUuid defaultMethod;
        QList<QUuid> methods;
        int index = 0;
        QString text;
    };
    void setInputMethods(QWidget *widget, const QUuid &defaultMethod, const QList<QUuid> &methods, int index,
                         const QString &text);
    const InputMethods &lastInputMethods() const { return mInputMethods; }

    // Every event passes here; shown and hidden modal windows update the modal stack.
    bool notify(QObject *receiver, QEvent *event) override;

public slots:
    // The system shuts down: quit the event loop.
    virtual void slotShutdown();
    // The application manager asks for a quick exit: quit the event loop.
    virtual void slotQuickQuit();
    // Come to the front: show and raise the main widget, when there is one.
    virtual void slotRaise();
    // The phone's language / theme changed: nothing by default.
    virtual void slotLanguageChange();
    virtual void slotThemeChange();
    // The phone goes back to its idle screen (the argument is the platform's reason
    // code): nothing by default.
    virtual void slotReturnToIdle(int reason);

private:
    // Keeps the modal stack in step with a window that is shown or hidden.
    void trackModalWindow(QWidget *widget, bool shown);
    void dropDestroyedWindows() const;
    // Installs the catalog of the phone's language for the application (see
    // loadString).
    void installCatalog(const QString &appName);

    QPointer<QWidget> mMainWidget;
    mutable QList<QPointer<QWidget>> mModalStack;
    QString mAppName;
    int mLoadStringCount = 0;
    CatalogTranslator *mTranslator = nullptr; // owned (child); installed while it holds a catalog
    QString mLoadedCatalog;
    QSet<QString> mEditableWidgets;
    InputMethods mInputMethods;
};
