// The editor's input field: the input method's requests applied to the editor,
// driven by the scripted fake input method; the field's types and input modes; the
// notifications to the canvas.
#include "editor_support.h"

#include "scripted_input_method.h"
#include "zapplication.h"
#include "zkbglobal.h"

using namespace editortest;

namespace {

class InputFieldTest : public EditorTest
{
protected:
    EditorKbInputField &field()
    {
        if (!editor->isModalEditing())
            impl()->setModalEditing(true);
        return *impl()->inputField();
    }
    // Runs one scripted step on the field and gives its answer.
    QString run(ScriptedInputMethod::Step step)
    {
        ScriptedInputMethod im;
        im.then(QStringLiteral("step"), std::move(step));
        im.run(field());
        return im.answers().value(0);
    }
};

TEST_F(InputFieldTest, TextAroundAPosition)
{
    impl()->setText(QStringLiteral("hello"));
    const struct
    {
        QPoint at;
        bool after;
        const char *expected;
    } cases[] = {
        {{-1, -1}, false, "hello"}, {{-1, -1}, true, "hello"}, {{0, 0}, false, ""},
        {{5, 0}, true, ""},         {{2, 0}, false, "he"},     {{2, 0}, true, "llo"},
        {{9, 0}, false, "hello"},   {{-3, 0}, true, "hello"},  {{-3, 0}, false, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(field().getText(c.at, c.after), QLatin1String(c.expected)) << c.at.x() << " " << c.after;
}

TEST_F(InputFieldTest, TheScriptedInputMethodEditsTheEditor)
{
    ScriptedInputMethod im;
    im.then("insert", [](ZTextEditInterface &f) {
          f.insertString({0, 0}, QStringLiteral("helo"), true);
          return ScriptedInputMethod::point(f.getCursorPos());
      })
        .then("fix", [](ZTextEditInterface &f) {
            f.insertString({3, 0}, QStringLiteral("l"), true);
            return f.getText({-1, -1}, false);
        })
        .then("move", [](ZTextEditInterface &f) { return ScriptedInputMethod::point(f.setCursorPos({99, 4}, 0, true)); })
        .then("delete", [](ZTextEditInterface &f) {
            f.deleteString({5, 0}, -2, true);
            return f.getText({-1, -1}, false) + " " + ScriptedInputMethod::point(f.getCursorPos());
        })
        .then("forward", [](ZTextEditInterface &f) {
            f.deleteString({1, 0}, 1, true);
            return f.getText({-1, -1}, false) + " " + ScriptedInputMethod::point(f.getCursorPos());
        })
        .then("limits", [](ZTextEditInterface &f) {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(f.maxLength())
                .arg(f.canInsertString(QString(500, 'x')))
                .arg(f.hasValidator())
                .arg(f.editType());
        })
        .then("format", [](ZTextEditInterface &f) { return f.format(QStringLiteral(" a b ")); });
    im.run(field());
    EXPECT_EQ(im.answers(), (QStringList{"4,0", "hello", "5,4", "hel 3,4", "hl 1,4", "-1 1 0 1", " a b "}));
    EXPECT_EQ(elementState(&DOMElement::getCursorPosition), 1);
}

TEST_F(InputFieldTest, MarksSetTheElementsUnderlineAndReverseVideo)
{
    impl()->setText(QStringLiteral("typing"));
    impl()->refresh();
    run([](ZTextEditInterface &f) {
        f.setCursorPos({4, 0}, 0, false);
        f.setUnderline({1, 0}, 3, true, true);
        f.setReverse({4, 0}, 2, true);
        return QString();
    });
    EXPECT_EQ(elementState(&DOMElement::getInputOffset), 3);
    EXPECT_EQ(elementState(&DOMElement::getPredictOffset), 2);
    run([](ZTextEditInterface &f) {
        f.clearUnderline(true);
        f.clearReverse(true);
        return QString();
    });
    EXPECT_EQ(elementState(&DOMElement::getInputOffset), 0);
    EXPECT_EQ(elementState(&DOMElement::getPredictOffset), 0);
    EXPECT_EQ(impl()->mCursorPosition, 6) << "the reverse end";
}

TEST_F(InputFieldTest, ClearingTheReverseInPasswordModeMasksTheAcceptedCharacters)
{
    impl()->setMode(EditorWidget::MODE_PASSWORD);
    impl()->setText(QStringLiteral("ab"));
    run([](ZTextEditInterface &f) {
        f.insertString({2, 0}, QStringLiteral("c"), 1, 0, 0, 0, true, 0);
        f.setReverse({2, 0}, 1, true);
        return QString();
    });
    EXPECT_EQ(editor->getDisplayText(), QStringLiteral("**c"));
    log.clear();
    run([](ZTextEditInterface &f) {
        f.clearReverse(true);
        return QString();
    });
    EXPECT_EQ(editor->getDisplayText(), QStringLiteral("***"));
    EXPECT_EQ(impl()->mCursorPosition, 3);
    EXPECT_FALSE(log.empty()) << "the change was told";
}

TEST_F(InputFieldTest, CompositeInsertionPlacesMarksAndCursorWithinTheText)
{
    impl()->setText(QStringLiteral("ab"));
    field().setUnderline({0, 0}, 0, true, false); // the composite insertion leaves the flag as it is
    // Inserts "xyz" at 1 with a completion over "z", the underline over "xy", and the
    // cursor 2 after the position.
    run([](ZTextEditInterface &f) {
        f.insertString({1, 0}, QStringLiteral("xyz"), 2, 1, 0, 2, true, 2);
        return QString();
    });
    EXPECT_EQ(editor->getText(), QStringLiteral("axyzb"));
    EXPECT_EQ(impl()->mCursorPosition, 3);
    const EditorTextState &state = field().textState();
    EXPECT_TRUE(state.reverseOn);
    EXPECT_EQ(state.reverseStart, 3);
    EXPECT_EQ(state.reverseEnd, 4);
    EXPECT_EQ(state.underlineStart, QPoint(1, 0));
    EXPECT_EQ(elementState(&DOMElement::getInputOffset), 2);
    EXPECT_EQ(elementState(&DOMElement::getPredictOffset), 1);

    // Mend: offsets past the end (or wrapping round) leave the cursor and marks at
    // the end, and the next insertion adds no padding.
    run([](ZTextEditInterface &f) {
        f.insertString({2, 0}, QStringLiteral("!"), 0x7fffffff, 0x7fffffff, 50, 9, true, 40);
        f.insertString({1000, 0}, QStringLiteral("?"), true);
        f.setReverse({-40, 0}, 0x7fffffff, false);
        f.setUnderline({0x7fffffff, 0}, -3, true, true);
        return QString();
    });
    EXPECT_EQ(editor->getText(), QStringLiteral("ax!yzb?"));
    EXPECT_EQ(impl()->mCursorPosition, 7);
    EXPECT_EQ(field().textState().reverseStart, 0);
    EXPECT_EQ(field().textState().reverseEnd, 7);
    EXPECT_EQ(field().textState().underlineStart.x(), 7);
    EXPECT_EQ(field().textState().underlineLength, 0);
}

TEST_F(InputFieldTest, DeletionKeepsTheCursorWhereTheRemovedTextBegan)
{
    const struct
    {
        int x;
        int length;
        const char *text;
        int cursor;
    } cases[] = {
        {5, -2, "abcfgh", 3}, {1, 2, "adefgh", 1},     {6, 10, "abcdef", 6},  {-4, 6, "cdefgh", 0},
        {3, -99, "defgh", 0}, {0x7fffffff, 0x7fffffff, "abcdefgh", 8}, {2, 0, "abcdefgh", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        impl()->setText(QStringLiteral("abcdefgh"));
        field().setReverse({0, 0}, 1, false);
        field().deleteString({c.x, 0}, c.length, true);
        EXPECT_EQ(editor->getText(), QLatin1String(c.text));
        EXPECT_EQ(impl()->mCursorPosition, c.cursor);
        EXPECT_FALSE(field().textState().reverseOn);
    }
}

TEST_F(InputFieldTest, RectanglesForTheInputMethod)
{
    EditorKbInputField bare(nullptr, nullptr);
    EXPECT_EQ(bare.getFieldBounds(), QRect(QPoint(0, 0), QPoint(99, 99)));
    EXPECT_EQ(bare.getUnderlineBounds({3, 0}), QRect(QPoint(150, 50), QPoint(309, 109)));
    EXPECT_EQ(bare.setCursorPos({3, 1}, 0, false), QPoint(0, 0));
    EXPECT_TRUE(bare.canInsertString(QStringLiteral("any")));
    EXPECT_EQ(bare.editType(), 1);

    canvas()->resize(240, 320);
    EXPECT_EQ(field().getFieldBounds(), QRect(0, 0, 240, 320));
    impl()->setText(QStringLiteral("W"));
    impl()->refresh();
    int l, r, t, b;
    impl()->getCharBounds(0, 0, l, r, t, b);
    EXPECT_EQ(field().getCharBounds({0, 0}), QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    EXPECT_EQ(field().maxLength(), -1);
    editor->setMaxLength(8);
    EXPECT_EQ(field().maxLength(), 8);
    EXPECT_TRUE(field().canInsertString(QString(20, 'x'))) << "no validator: the input method minds the length";
}

TEST_F(InputFieldTest, EveryModeHasItsFieldTypeAndCanvasName)
{
    const struct
    {
        EditorWidget::Modes mode;
        int type;
        const char *name;
    } modes[] = {
        {EditorWidget::MODE_TEXT, 0, "FIELD_TYPE_REGULAR"},     {EditorWidget::MODE_NAME, 1, "FIELD_TYPE_NAME"},
        {EditorWidget::MODE_URL, 3, "FIELD_TYPE_URL"},          {EditorWidget::MODE_PHONE, 4, "FIELD_TYPE_PHONENUMBER"},
        {EditorWidget::MODE_EMAIL, 2, "FIELD_TYPE_EMAILADDR"},  {EditorWidget::MODE_NUMERIC, 6, "FIELD_TYPE_NUMERIC"},
        {EditorWidget::MODE_ZIP, 7, "FIELD_TYPE_ZIP"},          {EditorWidget::MODE_PASSWORD, 8, "FIELD_TYPE_PASSWORD"},
    };
    const QString oldName = canvas()->objectName();
    for (const auto &m : modes) {
        editor->setMode(m.mode);
        impl()->setModalEditing(true);
        EXPECT_EQ(impl()->inputField()->type(), m.type);
        EXPECT_EQ(canvas()->objectName(), QLatin1String(m.name));
        impl()->setModalEditing(false);
    }
    canvas()->setObjectName(oldName);
}

TEST_F(InputFieldTest, AJumpBoxOfNamesOffersThreeInputModes)
{
    auto *app = qobject_cast<ZApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    editor->setJumpBox();
    editorTag()->setAttribute(QStringLiteral("type"), "name");
    impl()->setModalEditing(true);
    const QList<QUuid> modes = EditorKbInputField::nameInputModes();
    ASSERT_EQ(modes.size(), 3);
    EXPECT_EQ(modes.at(0), QUuid(QStringLiteral("{637a8c00-1098-42ca-969a-2bf163cd3c12}")));
    EXPECT_EQ(modes.at(2), QUuid(QStringLiteral("{637a8c00-1098-42ca-969a-2bf163cd3c15}")));
    EXPECT_EQ(app->lastInputMethods().methods, modes);
    EXPECT_EQ(app->lastInputMethods().defaultMethod, modes.first());
    EXPECT_EQ(app->lastInputMethods().widget, canvas());

    editorTag()->setAttribute(QStringLiteral("type"), "text");
    impl()->setModalEditing(true); // reconfigures the same field
    EXPECT_TRUE(app->lastInputMethods().methods.isEmpty());
    EXPECT_TRUE(app->lastInputMethods().defaultMethod.isNull());
    app->setInputMethods(nullptr, QUuid(), {}, 0, QString());
}

TEST_F(InputFieldTest, TheCanvasSignalsBecomeTheFrameworksEvents)
{
    impl()->setText(QStringLiteral("abc"));
    field().setCursorPos({2, 0}, 0, false);
    EventCounter modified(canvas(), ZKbGlobal::ModifiedEventType);
    EventCounter moved(canvas(), ZKbGlobal::CursorMoveEventType);
    Q_EMIT canvas()->textChanged();
    EXPECT_EQ(modified.count, 1) << "sent at once";
    Q_EMIT canvas()->cursorChanged(1, 0);
    EXPECT_EQ(moved.count, 0) << "posted";
    QCoreApplication::sendPostedEvents(canvas(), ZKbGlobal::CursorMoveEventType);
    EXPECT_EQ(moved.count, 1);
}

TEST_F(InputFieldTest, TheHashKeysReleaseRefreshesTheIndicator)
{
    field();
    status()->statuses.clear();
    QKeyEvent release(QEvent::KeyRelease, '#', Qt::NoModifier, QStringLiteral("#"));
    QCoreApplication::sendEvent(canvas(), &release);
    EXPECT_EQ(status()->statuses, std::vector<int>{-1});
    EXPECT_EQ(editor->getText(), QString()) << "a release types nothing";
}

} // namespace
