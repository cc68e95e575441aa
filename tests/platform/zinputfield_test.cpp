// The input field: its direct input method on the parent's keys (synthetic digit
// presses as the date picker sends them, typed text, keys that pass on), the hooks
// reached through the input method's interface, the field's own text, the "field
// closed" event and the notification events.
#include "scripted_input_method.h"
#include "zapplication.h"
#include "zinputfield.h"
#include "zkbglobal.h"

#include <QKeyEvent>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The canvas: counts the key events that reach it past the field's input method.
class CanvasLike : public QWidget
{
public:
    QList<int> keysSeen;
    QList<int> otherEvents;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            keysSeen.append(static_cast<QKeyEvent *>(event)->key());
        else if (event->type() >= QEvent::User)
            otherEvents.append(event->type());
        return QWidget::event(event);
    }
};

// A field as the date picker makes one: each inserted text goes to its update.
class PickerLikeField : public ZInputField
{
public:
    using ZInputField::ZInputField;
    using ZInputField::insertString;
    QStringList updates;
    int filterCalls = 0;
    bool eatPound = false;

    void insertString(const QPoint &, const QString &text, bool) override { updates.append(text); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        ++filterCalls;
        if (eatPound && static_cast<QKeyEvent *>(event)->key() == '#')
            return true;
        return ZInputField::eventFilter(watched, event);
    }
};

void deliver(QWidget *canvas, QEvent::Type type, int key, const QString &text = QString())
{
    QKeyEvent event(type, key, Qt::NoModifier, text, false, 1);
    QApplication::instance()->notify(canvas, &event);
}

void press(QWidget *canvas, int key, const QString &text = QString())
{
    deliver(canvas, QEvent::KeyPress, key, text);
}

void release(QWidget *canvas, int key, const QString &text = QString())
{
    deliver(canvas, QEvent::KeyRelease, key, text);
}

TEST(ZInputFieldInputMethod, PickerStyleDigitPressAndReleaseInsertOnce)
{
    CanvasLike canvas;
    PickerLikeField field(&canvas);
    field.enableFilter(true);
    press(&canvas, Qt::Key_7);
    release(&canvas, Qt::Key_7);
    EXPECT_EQ(field.updates, QStringList{QStringLiteral("7")});
    EXPECT_EQ(field.filterCalls, 2);
    EXPECT_TRUE(canvas.keysSeen.isEmpty());
}

TEST(ZInputFieldInputMethod, EditorStylePressAloneInsertsOnce)
{
    CanvasLike canvas;
    PickerLikeField field(&canvas);
    field.enableFilter(true);
    press(&canvas, Qt::Key_NumberSign);
    EXPECT_EQ(field.updates, QStringList{QStringLiteral("#")});
}

TEST(ZInputFieldInputMethod, TextKeysInsertAndOtherKeysPassOn)
{
    const struct {
        int key;
        QString text;
        QString inserted; // null: the key passes on to the canvas
    } cases[] = {
        {Qt::Key_0, QString(), QStringLiteral("0")},
        {Qt::Key_9, QString(), QStringLiteral("9")},
        {Qt::Key_Asterisk, QString(), QStringLiteral("*")},
        {Qt::Key_A, QStringLiteral("a"), QStringLiteral("a")},
        {Qt::Key_Eacute, QStringLiteral("\u00e9"), QStringLiteral("\u00e9")},
        {Qt::Key_Space, QStringLiteral(" "), QStringLiteral(" ")},
        {Qt::Key_A, QString(), QString()}, // a letter key without text types nothing
        {Qt::Key_Up, QString(), QString()},
        {Qt::Key_F2, QString(), QString()},
        {Qt::Key_Return, QStringLiteral("\r"), QString()},
        {Qt::Key_Backspace, QStringLiteral("\b"), QString()},
        {0x4013, QString(), QString()},
    };
    for (const auto &c : cases) {
        CanvasLike canvas;
        PickerLikeField field(&canvas);
        field.enableFilter(true);
        press(&canvas, c.key, c.text);
        release(&canvas, c.key, c.text);
        if (c.inserted.isNull()) {
            EXPECT_TRUE(field.updates.isEmpty()) << std::hex << c.key;
            EXPECT_EQ(canvas.keysSeen, (QList<int>{c.key, c.key})) << std::hex << c.key;
        } else {
            EXPECT_EQ(field.updates, QStringList{c.inserted}) << std::hex << c.key;
            EXPECT_TRUE(canvas.keysSeen.isEmpty()) << std::hex << c.key;
        }
    }
}

TEST(ZInputFieldInputMethod, KeysPassOnWhileTheFilterIsOffOrTheFieldIsGone)
{
    CanvasLike canvas;
    auto field = std::make_unique<PickerLikeField>(&canvas);
    press(&canvas, Qt::Key_1);
    field->enableFilter(true);
    field->enableFilter(true); // a second switch-on installs nothing more
    press(&canvas, Qt::Key_2);
    field->enableFilter(false);
    press(&canvas, Qt::Key_3);
    EXPECT_EQ(field->updates, QStringList{QStringLiteral("2")});

    field->enableFilter(true);
    field.reset();
    press(&canvas, Qt::Key_4);
    EXPECT_EQ(canvas.keysSeen, (QList<int>{Qt::Key_1, Qt::Key_3, Qt::Key_4}));
}

TEST(ZInputFieldInputMethod, TheFieldsOwnFilterMayEatAKey)
{
    CanvasLike canvas;
    PickerLikeField field(&canvas);
    field.eatPound = true;
    field.enableFilter(true);
    press(&canvas, Qt::Key_NumberSign);
    release(&canvas, Qt::Key_NumberSign);
    press(&canvas, Qt::Key_5);
    EXPECT_EQ(field.updates, QStringList{QStringLiteral("5")});
    EXPECT_EQ(field.filterCalls, 3);
    EXPECT_TRUE(canvas.keysSeen.isEmpty());
}

// A field whose insertion closes it, as an editor may while it handles a key.
class ClosingField : public ZInputField
{
public:
    using ZInputField::ZInputField;
    using ZInputField::insertString;
    std::unique_ptr<ClosingField> *owner = nullptr;
    void insertString(const QPoint &, const QString &, bool) override { owner->reset(); }
};

TEST(ZInputFieldInputMethod, AFieldClosedByItsInsertionLeavesTheCanvasWorking)
{
    CanvasLike canvas;
    auto field = std::make_unique<ClosingField>(&canvas);
    field->owner = &field;
    field->enableFilter(true);
    press(&canvas, Qt::Key_1);
    EXPECT_EQ(field, nullptr);
    press(&canvas, Qt::Key_2);
    EXPECT_EQ(canvas.keysSeen, QList<int>{Qt::Key_2});
}

TEST(ZInputField, TypedKeysEditTheFieldsOwnTextUpToItsMaximum)
{
    CanvasLike canvas;
    ZInputField field(&canvas);
    field.enableFilter(true);
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_NumberSign})
        press(&canvas, key);
    EXPECT_EQ(field.getText(QPoint(-1, -1), false), QStringLiteral("12#"));
    EXPECT_EQ(field.getCursorPos(), QPoint(3, 0));

    field.setMaxLength(4);
    press(&canvas, Qt::Key_4);
    press(&canvas, Qt::Key_5);
    EXPECT_EQ(field.getText(QPoint(-1, -1), false), QStringLiteral("12#4"));
    EXPECT_FALSE(field.canInsertString(QStringLiteral("x")));
    EXPECT_TRUE(field.canInsertString(QString()));
}

// A field that logs every hook it is asked through, to show the interface reaches
// a subclass's overrides.
class LoggingField : public ZInputField
{
public:
    using ZInputField::ZInputField;
    QStringList calls;

    QPoint getCursorPos() override
    {
        calls << QStringLiteral("getCursorPos");
        return QPoint(2, 0);
    }
    void insertString(const QPoint &p, const QString &text, int a, int b, int c, int d, bool, int e) override
    {
        calls << QStringLiteral("insertString %1 %2 %3 %4 %5 %6 %7")
                     .arg(ScriptedInputMethod::point(p), text)
                     .arg(a)
                     .arg(b)
                     .arg(c)
                     .arg(d)
                     .arg(e);
    }
    void setUnderline(const QPoint &p, int length, bool, bool redraw) override
    {
        calls << QStringLiteral("setUnderline %1 %2 %3").arg(ScriptedInputMethod::point(p)).arg(length).arg(redraw);
    }
    void clearReverse(bool redraw) override { calls << QStringLiteral("clearReverse %1").arg(redraw); }
    int editType() override { return 1; }
};

TEST(ZInputField, AScriptedInputMethodReachesTheOverridesInItsOrder)
{
    QWidget canvas;
    LoggingField field(&canvas);
    ScriptedInputMethod im;
    im.then("cursor", [](ZTextEditInterface &f) { return ScriptedInputMethod::point(f.getCursorPos()); })
        .then("compose",
              [](ZTextEditInterface &f) {
                  f.insertString(QPoint(2, 0), QStringLiteral("ab"), 0, 2, 0, 2, true, 2);
                  return QString();
              })
        .then("underline",
              [](ZTextEditInterface &f) {
                  f.setUnderline(QPoint(2, 0), 2, true, true);
                  return QString();
              })
        .then("accept",
              [](ZTextEditInterface &f) {
                  f.clearReverse(true);
                  return QString();
              })
        .then("kind", [](ZTextEditInterface &f) { return QString::number(f.editType()); });
    im.run(field);
    EXPECT_EQ(field.calls, (QStringList{QStringLiteral("getCursorPos"), QStringLiteral("insertString 2,0 ab 0 2 0 2 2"),
                                        QStringLiteral("setUnderline 2,0 2 1"), QStringLiteral("clearReverse 1")}));
    EXPECT_EQ(im.answers(), (QStringList{QStringLiteral("2,0"), QString(), QString(), QString(), QStringLiteral("1")}));
}

TEST(ZInputField, DefaultHooksEditTheFieldsOwnText)
{
    QWidget canvas;
    ZInputField field(&canvas);
    ScriptedInputMethod im;
    im.then("set",
            [](ZTextEditInterface &f) {
                f.setText(QStringLiteral("hello"));
                return ScriptedInputMethod::point(f.setCursorPos(QPoint(9, 4), 0, false));
            })
        .then("whole", [](ZTextEditInterface &f) { return f.getText(QPoint(-1, -1), true); })
        .then("before 0", [](ZTextEditInterface &f) { return f.getText(QPoint(0, 0), false); })
        .then("before 2", [](ZTextEditInterface &f) { return f.getText(QPoint(2, 0), false); })
        .then("from end", [](ZTextEditInterface &f) { return f.getText(QPoint(5, 0), true); })
        .then("from -3", [](ZTextEditInterface &f) { return f.getText(QPoint(-3, 0), true); })
        .then("before 99", [](ZTextEditInterface &f) { return f.getText(QPoint(99, 0), false); })
        .then("delete back",
              [](ZTextEditInterface &f) {
                  f.deleteString(QPoint(5, 0), -2, true);
                  return f.getText(QPoint(-1, -1), false) + ' ' + ScriptedInputMethod::point(f.getCursorPos());
              })
        .then("delete past the end",
              [](ZTextEditInterface &f) {
                  f.deleteString(QPoint(1, 0), 50, true);
                  return f.getText(QPoint(-1, -1), false) + ' ' + ScriptedInputMethod::point(f.getCursorPos());
              })
        .then("compose",
              [](ZTextEditInterface &f) {
                  f.insertString(QPoint(1, 0), QStringLiteral("xyz"), 0, 3, 0, 3, true, 1);
                  return f.getText(QPoint(-1, -1), false) + ' ' + ScriptedInputMethod::point(f.getCursorPos());
              })
        .then("format", [](ZTextEditInterface &f) { return f.format(QStringLiteral("a b")); })
        .then("limits", [](ZTextEditInterface &f) {
            return QStringLiteral("%1 %2 %3").arg(f.maxLength()).arg(f.hasValidator()).arg(f.editType());
        });
    im.run(field);
    EXPECT_EQ(im.answers(),
              (QStringList{QStringLiteral("5,0"), QStringLiteral("hello"), QString(), QStringLiteral("he"), QString(),
                           QStringLiteral("hello"), QStringLiteral("hello"), QStringLiteral("hel 3,0"),
                           QStringLiteral("h 1,0"), QStringLiteral("hxyz 2,0"), QStringLiteral("a b"),
                           QStringLiteral("-1 0 0")}));
}

TEST(ZInputField, FieldBoundsAreTheParentWidgetsRectangle)
{
    auto canvas = std::make_unique<QWidget>();
    canvas->setGeometry(10, 20, 240, 320);
    ZInputField field(canvas.get());
    EXPECT_EQ(field.getFieldBounds(), QRect(0, 0, 240, 320));
    EXPECT_EQ(field.canvasFieldBounds(), QRect(0, 0, 240, 320));
    canvas.reset();
    EXPECT_EQ(field.parentWidget(), nullptr);
    EXPECT_TRUE(field.getFieldBounds().isEmpty());
    field.enableFilter(true); // no parent to listen to: nothing happens

    ZInputField orphan(nullptr);
    EXPECT_TRUE(orphan.getFieldBounds().isEmpty());
}

TEST(ZInputField, FieldClosedEventIsTakenHarmlesslyByTheCanvas)
{
    EXPECT_EQ(int(kInputFieldClosedEvent), 101);
    CanvasLike canvas;
    canvas.setWindowTitle(QStringLiteral("canvas"));
    canvas.setGeometry(0, 0, 240, 320);
    canvas.setObjectName(QStringLiteral("FIELD_TYPE_NUMERIC"));
    QEvent closed(kInputFieldClosedEvent);
    QApplication::instance()->notify(&canvas, &closed);
    EXPECT_EQ(canvas.windowTitle(), QStringLiteral("canvas"));
    EXPECT_EQ(canvas.geometry(), QRect(0, 0, 240, 320));
    EXPECT_EQ(canvas.objectName(), QStringLiteral("FIELD_TYPE_NUMERIC"));
    EXPECT_FALSE(canvas.isVisible());
}

TEST(ZKbGlobal, NotificationEventsCarryTheCursor)
{
    EXPECT_EQ(int(ZKbGlobal::ModifiedEventType), 1235);
    EXPECT_EQ(int(ZKbGlobal::CursorMoveEventType), 1236);

    CanvasLike canvas;
    ZKbGlobal::ZKbModifiedEvent modified(3, 1);
    EXPECT_EQ(modified.type(), ZKbGlobal::ModifiedEventType);
    EXPECT_EQ(modified.position(), 3);
    EXPECT_EQ(modified.line(), 1);
    QApplication::instance()->notify(&canvas, &modified);

    // A posted cursor move arrives after the current event, and the loop deletes it.
    QCoreApplication::postEvent(&canvas, new ZKbGlobal::ZKbCursorMoveEvent(4, 0));
    EXPECT_EQ(canvas.otherEvents, QList<int>{1235});
    QCoreApplication::sendPostedEvents(&canvas, ZKbGlobal::CursorMoveEventType);
    EXPECT_EQ(canvas.otherEvents, (QList<int>{1235, 1236}));
}

} // namespace
