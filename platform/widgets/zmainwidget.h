#pragma once
// The platform's top-level window classes, on plain Qt widgets. The player's window
// (MainWidget) derives from ZKbMainWidget and relies on:
//   - construction with no parent, no name and no flags: a top-level QWidget;
//   - setFullScreenMode(true, false): the window takes the phone's screen;
//   - event(QEvent*): the base handling its own event() ends with, whose result it
//     returns; the window receives activation (QEvent::WindowActivate, 24),
//     deactivation (WindowDeactivate, 25), paint (Paint, 12) and key events;
//   - ZMainWidget::show, which its own show() ends with;
//   - staticMetaObject: ZKbMainWidget is the superclass of MainWidget's meta-object.
//
// The phone's screen is the size "config.ini" gives in section [debugging] as
// "screen_width" and "screen_height" (read from the working directory), each used
// when non-zero, and otherwise the display's (platformDisplaySize). So the same
// window is 240x320 on a desktop once those keys are set, and the primary screen's
// size until then. The window is placed at (0, 0) and resized; it is not made
// full-screen in the desktop window manager's sense.
//
// GUI thread only.
#include <QSize>
#include <QWidget>

class ZMainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZMainWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZMainWidget() override;

    // Shows the window (QWidget::show); the player's window overrides it.
    virtual void show();
};

class ZKbMainWidget : public ZMainWidget
{
    Q_OBJECT

public:
    explicit ZKbMainWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZKbMainWidget() override;

    // With `fullScreen` the window covers the phone's screen (phoneScreenSize) from
    // (0, 0); without it the window keeps its size. The second flag is the platform's
    // and changes nothing here.
    void setFullScreenMode(bool fullScreen, bool reserved);
    bool isFullScreenMode() const { return mFullScreen; }

    // The phone's screen: "config.ini"'s sizes where non-zero, else the display's.
    static QSize phoneScreenSize();

protected:
    // The base event handling (QWidget's).
    bool event(QEvent *event) override;

private:
    bool mFullScreen = false;
};
