// The editor widget: modal editing, keys and their auto-repeat, word steps,
// deletion, the display text, the cursor on the skin, focus and the jump box.
#include "editor_support.h"

#include "ui/core/keys/keys.h"
#include "ui/core/widgets/editor/editortimers.h"
#include "ui/core/widgets/editor/itextvalidator.h"

#include "graphics2d/memory/mmalloc.h"

#include "utillanguage.h"

#include <QRegularExpression>

#include <cstring>
#include <functional>

using namespace editortest;
using TIRN::MMS::Event;

namespace {

const QString kIdeographs = QString(QChar(0x4E2D)) + QChar(0x6587);

TEST_F(EditorTest, HeldRightMovesByWordsAfter1500Then1000ThenEvery500AndStopsOnRelease)
{
    editing(QStringLiteral("one two three four five six"), 0);
    EXPECT_EQ(press(Keys::KEY_RIGHT), 1);
    EXPECT_EQ(impl()->mCursorPosition, 1) << "a press moves one character";

    EXPECT_EQ(key(Event::KEY_REPEAT, Keys::KEY_RIGHT), 1);
    ASSERT_TRUE(EditorWidgetImpl::gpKeyTimer->isActive());
    EXPECT_EQ(impl()->mRepeatInterval, 1500);
    EXPECT_EQ(impl()->mCursorPosition, 1) << "nothing before the timer";
    // The canvas repeats while the key is held: the running timer is left alone.
    key(Event::KEY_REPEAT, Keys::KEY_RIGHT);
    EXPECT_EQ(impl()->mRepeatInterval, 1500);

    const struct
    {
        int cursor;
        int nextInterval;
    } steps[] = {{4, 1000}, {8, 500}, {14, 500}, {19, 500}};
    for (const auto &step : steps) {
        EditorWidgetImpl::gpKeyTimer->timeout();
        EXPECT_EQ(impl()->mCursorPosition, step.cursor);
        EXPECT_EQ(impl()->mRepeatInterval, step.nextInterval);
        EXPECT_TRUE(EditorWidgetImpl::gpKeyTimer->isActive());
    }
    EXPECT_EQ(key(Event::KEYUP, Keys::KEY_RIGHT), 1) << "the release of a key the editor took";
    EXPECT_FALSE(EditorWidgetImpl::gpKeyTimer->isActive());
    EditorWidgetImpl::gpKeyTimer->timeout();
    EXPECT_EQ(impl()->mCursorPosition, 19) << "released: no more steps";
}

// The view hears the release of every key whose propagation no widget stopped: the
// release of a key the editor acted on must stop at the editor (the clear key that
// deleted a character went back a view on its release), every other still passes.
TEST_F(EditorTest, TheReleaseOfAKeyTheEditorTookStopsThere)
{
    const struct
    {
        const char *what;
        bool modal;
        const char *text;
        int key;
        bool taken;
    } cases[] = {
        {"clear deletes while typing", true, "ab", Keys::KEY_CLEAR, true},
        {"clear empties the text and ends the typing", true, "a", Keys::KEY_CLEAR, true},
        {"select starts the typing", false, "ab", Keys::KEY_CENTER_SELECT, true},
        {"select ends the typing", true, "ab", Keys::KEY_SELECT, true},
        {"a digit starts the typing", false, "", '5', true},
        {"up is the view's", true, "ab", Keys::KEY_UP, false},
        {"clear outside typing is the view's", false, "ab", Keys::KEY_CLEAR, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        editor->propagateWidgetTreeEvent(Event::BLUR, nullptr);
        if (c.modal)
            editing(QString::fromLatin1(c.text), int(std::strlen(c.text)));
        else
            impl()->setText(QString::fromLatin1(c.text));
        // Through the widget's key listener, as the canvas sends them.
        Event down = keyEvent(Event::KEYDOWN, c.key);
        editor->propagateEvent(&down);
        EXPECT_EQ(down.consumed != 0, c.taken);
        Event up = keyEvent(Event::KEYUP, c.key);
        editor->propagateEvent(&up);
        EXPECT_EQ(up.propagationStopped != 0, c.taken);
        EXPECT_EQ(up.consumed != 0, c.taken);
        // Once only: a second release (none pressed) passes.
        Event again = keyEvent(Event::KEYUP, c.key);
        editor->propagateEvent(&again);
        EXPECT_EQ(again.propagationStopped, 0);
    }
    // A blur between the press and the release: the release goes to whoever has
    // the focus then, and a later release here is not taken for it.
    editing(QStringLiteral("ab"), 2);
    EXPECT_EQ(press(Keys::KEY_CLEAR), 1);
    editor->propagateWidgetTreeEvent(Event::BLUR, nullptr);
    EXPECT_EQ(key(Event::KEYUP, Keys::KEY_CLEAR), 0);
    // A press the editor did not take forgets one it took before without a release.
    editing(QStringLiteral("ab"), 2);
    EXPECT_EQ(press(Keys::KEY_CLEAR), 1);
    impl()->setModalEditing(false);
    EXPECT_EQ(press(Keys::KEY_CLEAR), 0);
    EXPECT_EQ(key(Event::KEYUP, Keys::KEY_CLEAR), 0);
}

TEST_F(EditorTest, RepeatsOutsideModalEditingAreNotConsumed)
{
    EXPECT_EQ(key(Event::KEY_REPEAT, Keys::KEY_RIGHT), 0);
    EXPECT_FALSE(EditorWidgetImpl::gpKeyTimer->isActive());
    for (int k : {Keys::KEY_RIGHT, Keys::KEY_LEFT, Keys::KEY_CLEAR, Keys::KEY_UP})
        EXPECT_EQ(press(k), 0) << std::hex << k;
}

TEST_F(EditorTest, WordStepsStopAtIdeographs)
{
    const QString text = QStringLiteral("ab ") + kIdeographs;
    const struct
    {
        int from;
        void (EditorWidgetImpl::*step)();
        int to;
    } cases[] = {
        {0, &EditorWidgetImpl::_cursorWordForward, 3},  // after the space, before the first ideograph
        {3, &EditorWidgetImpl::_cursorWordForward, 3},  // the ideograph stops the step
        {5, &EditorWidgetImpl::_cursorWordBackward, 5}, // so it does backwards
        {3, &EditorWidgetImpl::_cursorWordBackward, 0},
        {2, &EditorWidgetImpl::_cursorWordBackward, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        editing(text, c.from);
        (impl()->*c.step)();
        EXPECT_EQ(impl()->mCursorPosition, c.to);
    }
    editing(QStringLiteral("one two  three"), 14);
    impl()->_backspaceWord();
    EXPECT_EQ(impl()->getText(), QStringLiteral("one two  "));
    impl()->_backspaceWord();
    EXPECT_EQ(impl()->getText(), QStringLiteral("one "));
}

TEST_F(EditorTest, AnEmptyEditorPassesCursorOneAndMeasuresNothing)
{
    EXPECT_EQ(EditorWidgetImpl::elementCursorIndex(0, 0), 1);
    EXPECT_EQ(EditorWidgetImpl::elementCursorIndex(0, 3), 0);
    EXPECT_EQ(EditorWidgetImpl::elementCursorIndex(2, 3), 2);
    EXPECT_EQ(EditorWidgetImpl::elementCursorIndex(3, 3), 3);
    impl()->updateCursorPosition();
    EXPECT_EQ(elementState(&DOMElement::getCursorPosition), 0) << "the element clamps";
    int l = -1, r = -1, t = -1, b = -1;
    impl()->getCharBounds(0, 0, l, r, t, b);
    EXPECT_EQ((std::vector<int>{l, r, t, b}), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(EditorTest, CharBoundsAreTheGlyphsBoxOnTheCanvasRoundedOut)
{
    impl()->setText(QStringLiteral("Wi"));
    impl()->refresh();
    int l, r, t, b;
    impl()->getCharBounds(0, 0, l, r, t, b);
    EXPECT_GE(l, 8);
    EXPECT_GT(r, l);
    EXPECT_LT(t, 27);
    EXPECT_GT(b, t);
    int l2, r2, t2, b2;
    impl()->getCharBounds(5, 0, l2, r2, t2, b2);
    EXPECT_GT(l2, r) << "past the end: the last character against the element's right edge";
    EXPECT_EQ(t2, t);
}

TEST_F(EditorTest, PasswordsAreMaskedExceptTheCharactersBeingTyped)
{
    impl()->setMode(EditorWidget::MODE_PASSWORD);
    impl()->setText(QStringLiteral("abc"));
    EXPECT_EQ(editor->getDisplayText(), QStringLiteral("***"));
    impl()->setModalEditing(true);
    impl()->inputField()->setReverse(QPoint(2, 0), 1, true);
    EXPECT_EQ(editor->getDisplayText(), QStringLiteral("**c"));
    editor->setMaskCharacter(QChar('#'));
    EXPECT_EQ(editor->getDisplayText(), QStringLiteral("##c"));
    impl()->setMode(EditorWidget::MODE_TEXT);
    EXPECT_EQ(editor->getDisplayText(), QStringLiteral("abc"));
}

TEST_F(EditorTest, SelectTogglesModalEditingAndTheIndicator)
{
    UTIL_Language::setSystemLanguageCode(QStringLiteral("uk_ua"));
    EXPECT_EQ(press(Keys::KEY_CENTER_SELECT), 1);
    UTIL_Language::setSystemLanguageCode(QString());
    EXPECT_TRUE(editor->isModalEditing());
    ASSERT_NE(editor->getInputField(), nullptr);
    EXPECT_TRUE(editor->getInputField()->isFilterEnabled());
    EXPECT_EQ(status()->getNativeProperty(QStringLiteral("charset")).toString(), QStringLiteral("cyrillic"));
    EXPECT_EQ(status()->statuses, std::vector<int>{-1});
    EXPECT_EQ(elementState(&DOMElement::getCursorVisibility), 1);

    EXPECT_EQ(press(Keys::KEY_SELECT), 1);
    EXPECT_FALSE(editor->isModalEditing());
    EXPECT_EQ(editor->getInputField(), nullptr);
    EXPECT_EQ(status()->statuses, (std::vector<int>{-1, 20, 9, 11, 13, 15, 17, 19}));
    EXPECT_EQ(elementState(&DOMElement::getCursorVisibility), 0);
}

TEST_F(EditorTest, CharsetByLanguageAndIndicatorClearing)
{
    const struct
    {
        int id;
        const char *charset;
    } charsets[] = {{11, "greek"}, {15, "thai"},    {23, "cyrillic"}, {29, "cyrillic"}, {30, "cyrillic"},
                    {33, "cyrillic"}, {34, "hebrew"}, {35, "arabic"},  {12, "roman"},    {0, "roman"}};
    for (const auto &c : charsets)
        EXPECT_EQ(EditorWidgetImpl::charsetOfLanguage(c.id), QLatin1String(c.charset)) << c.id;
    EXPECT_EQ(EditorWidgetImpl::inputMethodNumber(QStringLiteral("emoticon")), 7);
    EXPECT_EQ(EditorWidgetImpl::inputMethodNumber(QStringLiteral("Word")), -1);

    impl()->clearAIA();
    EXPECT_EQ(status()->statuses.back(), 19);
    EXPECT_EQ(status()->changes(-1), 7);
    status()->statuses.clear();
    impl()->clearAIA();
    EXPECT_EQ(status()->changes(20), 6) << "a status already at 20";

    // A status bar without the input node: nothing is written.
    struct Bare : DataSource
    {
        int queryInterface(const ZUuid &id, ZUnknownInterface **out) override { return DataSource::queryInterface(id, out); }
        variant getRootNode(const QString &) override { return variant(static_cast<Node *>(new MemNode(QString()))); }
    };
    mStatusBar->addRef();
    DataSourceManager::setDataSource(QStringLiteral("statusbar"), new Bare);
    EXPECT_EQ(impl()->getInputStatusAIANode(), nullptr);
    DataSourceManager::setDataSource(QStringLiteral("statusbar"), mStatusBar);
    mStatusBar->release();
}

TEST_F(EditorTest, ADigitOpensModalEditingAndIsTypedOnce)
{
    EventCounter closed(canvas(), kInputFieldClosedEvent);
    EXPECT_EQ(press('5'), 1);
    EXPECT_TRUE(editor->isModalEditing());
    EXPECT_EQ(editor->getText(), QStringLiteral("5"));
    EXPECT_EQ(impl()->mCursorPosition, 1);
    EXPECT_EQ(status()->statuses, std::vector<int>{-1});
    // Already editing: digits are the input method's.
    EXPECT_EQ(press('6'), 0);
    EXPECT_EQ(editor->getText(), QStringLiteral("5"));
    EXPECT_EQ(closed.count, 0);
}

TEST_F(EditorTest, AJumpBoxLeavesSelectToTheFormAndReopensOnEveryDigit)
{
    editor->setJumpBox();
    EXPECT_EQ(press(Keys::KEY_CENTER_SELECT), 0);
    EXPECT_FALSE(editor->isModalEditing());

    EventCounter closed(canvas(), kInputFieldClosedEvent);
    EXPECT_EQ(press('1'), 1);
    EXPECT_EQ(closed.count, 0);
    EXPECT_EQ(press('2'), 1);
    EXPECT_EQ(closed.count, 1) << "the field closed and a new one opened";
    EXPECT_TRUE(editor->isModalEditing());
    EXPECT_EQ(editor->getText(), QStringLiteral("12"));
}

TEST_F(EditorTest, ABackspaceThatEmptiesTheTextEndsTheEditing)
{
    editing(QStringLiteral("a"), 1);
    EXPECT_EQ(press(Keys::KEY_CLEAR), 1);
    EXPECT_EQ(editor->getText(), QString());
    EXPECT_FALSE(editor->isModalEditing());
    EXPECT_EQ(status()->statuses, (std::vector<int>{20, 9, 11, 13, 15, 17, 19}));
}

TEST_F(EditorTest, ABackspaceThatEmptiesAJumpBoxHidesTheFormsEditor)
{
    editor->setJumpBox();
    form()->formImpl()->showEditor(editorTag());
    EXPECT_EQ(press('7'), 1);
    EXPECT_EQ(press(Keys::KEY_CLEAR), 1);
    EXPECT_FALSE(form()->formImpl()->isEditorShown());
    EXPECT_EQ(editorTag()->getAttribute(QStringLiteral("visible"), false), QStringLiteral("false"));
    EXPECT_FALSE(editor->isModalEditing());
    EXPECT_TRUE(status()->statuses == std::vector<int>{-1}) << "the indicator is the form's business";
}

TEST_F(EditorTest, ABackspaceAtTheStartRemovesOnlyTheProposedCharactersAndTellsNoOne)
{
    editing(QStringLiteral("abcd"), 0);
    impl()->inputField()->setReverse(QPoint(2, 0), 2, false);
    log.clear();
    impl()->_backspace();
    EXPECT_EQ(editor->getText(), QStringLiteral("ab"));
    EXPECT_EQ(impl()->mCursorPosition, 0);
    EXPECT_TRUE(log.empty());
    // Mend: the range is gone with its characters; the next clear key removes only
    // the character before the cursor.
    EXPECT_FALSE(impl()->inputField()->textState().reverseOn);
    impl()->setCursorPosition(2, 0);
    impl()->_backspace();
    EXPECT_EQ(editor->getText(), QStringLiteral("a"));
}

TEST_F(EditorTest, SettingANullTextStoresTheEmptyOne)
{
    editing(QStringLiteral("abc"), 2);
    editor->setText(QString());
    EXPECT_FALSE(editor->getText().isNull());
    EXPECT_EQ(editor->getText(), QString());
    EXPECT_EQ(EditorWidgetImpl::elementCursorIndex(impl()->mCursorPosition, 0), 1);
    impl()->setText(QStringLiteral("wxyz"));
    EXPECT_EQ(impl()->mCursorPosition, 0) << "the cursor stays within the text";
    impl()->setCursorPosition(3, 0);
    impl()->setText(QStringLiteral("wxyz!"));
    EXPECT_EQ(impl()->mCursorPosition, 3) << "and is kept where it was";
}

TEST_F(EditorTest, TheLastEditorTakesTheKeyTimerWithIt)
{
    ASSERT_NE(EditorWidgetImpl::gpKeyTimer, nullptr);
    const int before = EditorWidgetImpl::gpEditorCounter;
    auto *second = new EditorWidget(widgettest::skin("editor.svg").c_str());
    EXPECT_EQ(EditorWidgetImpl::gpEditorCounter, before + 1);
    // The second editor owns the timer and goes while the first lives: the timer
    // forgets it (mend) instead of calling a deleted editor.
    second->editorImpl()->setModalEditing(true);
    EXPECT_EQ(EditorWidgetImpl::gpKeyTimer->mOwner, second->editorImpl());
    EditorWidgetImpl::gpKeyTimer->start(1500, false);
    delete second;
    EXPECT_EQ(EditorWidgetImpl::gpKeyTimer->mOwner, nullptr);
    EXPECT_FALSE(EditorWidgetImpl::gpKeyTimer->isActive());
    EditorWidgetImpl::gpKeyTimer->timeout();

    mCanvas.canvas()->setRootWidget(nullptr);
    Tag::discard(mForm);
    mForm = new FormTag("form", &log, "plain.svg");
    EXPECT_EQ(EditorWidgetImpl::gpEditorCounter, 0);
    EXPECT_EQ(EditorWidgetImpl::gpKeyTimer, nullptr);
    auto *third = new EditorWidget(widgettest::skin("editor.svg").c_str());
    EXPECT_NE(EditorWidgetImpl::gpKeyTimer, nullptr);
    third->editorImpl()->setModalEditing(true);
    delete third;
    EXPECT_EQ(EditorWidgetImpl::gpKeyTimer, nullptr);
}

TEST_F(EditorTest, TypingRunsContentChangedOnTheTagAndItsAncestors)
{
    press(Keys::KEY_SELECT);
    log.clear();
    type(QStringLiteral("hi"));
    EXPECT_EQ(editor->getText(), QStringLiteral("hi"));
    EXPECT_EQ(log, (Log{"editor contentChanged deferred", "form contentChanged deferred",
                        "editor contentChanged deferred", "form contentChanged deferred"}));
    // The display text reached the skin.
    const NodeRef<DOMElement> text = impl()->getElementByName("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(QString::fromUtf16(text->getText()), QStringLiteral("hi"));
    EXPECT_EQ(elementState(&DOMElement::getCursorPosition), 2);
}

TEST_F(EditorTest, BlurAndDeactivationEndTheEditingAndActivationReopensIt)
{
    impl()->setModalEditing(true);
    Event deactivate = keyEvent(Event::WINDOW_DEACTIVATE, 0);
    impl()->handleWindowActivation(&deactivate);
    EXPECT_EQ(editor->getInputField(), nullptr);
    EXPECT_TRUE(editor->isModalEditing()) << "kept for the next activation";
    Event activate = keyEvent(Event::WINDOW_ACTIVATE, 0);
    impl()->handleWindowActivation(&activate);
    EXPECT_NE(editor->getInputField(), nullptr);

    editor->propagateWidgetTreeEvent(Event::BLUR, nullptr);
    EXPECT_FALSE(editor->isModalEditing());
    EXPECT_EQ(status()->statuses.back(), 19);
    impl()->handleWindowActivation(&activate);
    EXPECT_FALSE(editor->isModalEditing()) << "activation reopens only a field that was open";
}

TEST_F(EditorTest, DisablingOrMakingReadOnlyEndsTheEditingAndStopsEveryKey)
{
    const auto endsTheEditing = [this](const std::function<void(bool)> &set, bool value) {
        impl()->setModalEditing(true);
        status()->statuses.clear();
        set(value);
        EXPECT_FALSE(editor->isModalEditing());
        EXPECT_EQ(status()->statuses.size(), 7u);
        EXPECT_EQ(press(Keys::KEY_SELECT), 0);
        EXPECT_EQ(press('3'), 0);
        set(!value);
    };
    endsTheEditing([this](bool on) { editor->setEnabled(on); }, false);
    endsTheEditing([this](bool on) { editor->setReadOnly(on); }, true);
}

TEST_F(EditorTest, AQuietJumpBoxClosesAfterItsTimeout)
{
    editor->setJumpBox();
    form()->formImpl()->showEditor(editorTag());
    impl()->notifyUserActivity();
    EXPECT_EQ(impl()->mVisibilityTimer, nullptr) << "no timeout attribute";
    for (const char *bad : {"0", "soon", "-5"}) {
        editorTag()->setAttribute(QStringLiteral("timeout"), bad);
        impl()->notifyUserActivity();
        EXPECT_EQ(impl()->mVisibilityTimer, nullptr) << bad;
    }
    editorTag()->setAttribute(QStringLiteral("timeout"), "3000");
    press('4');
    type(QStringLiteral("2")); // the field sees the key: the time-out starts
    ASSERT_NE(impl()->mVisibilityTimer, nullptr);
    EXPECT_TRUE(impl()->mVisibilityTimer->isActive());
    impl()->mVisibilityTimer->timeout();
    EXPECT_FALSE(editor->isModalEditing());
    EXPECT_FALSE(impl()->mVisibilityTimer->isActive());
    EXPECT_FALSE(form()->formImpl()->isEditorShown());
    EXPECT_EQ(editor->getText(), QString()) << "the form empties its editor";
}

TEST_F(EditorTest, MaxLinesGoesToTheTextElementAndInsertionsAreValidated)
{
    editor->setMaxLines(3);
    const NodeRef<DOMElement> text = impl()->getElementByName("Text");
    unsigned int error = 0;
    char *value = text->getTraitNS("http://www.w3.org/2000/svg", "zind:lines-max", error);
    EXPECT_STREQ(value, "3");
    TIRN::Graphics2D::mmFree(value);

    struct NoDigits : ITextValidator
    {
        bool validate(QString &text) override { return !text.contains(QRegularExpression("[0-9]")); }
    } validator;
    impl()->setValidator(&validator);
    editing(QStringLiteral("ab"), 1);
    impl()->insertAtCursor(QStringLiteral("x"));
    impl()->insertAtCursor(QStringLiteral("1"));
    EXPECT_EQ(editor->getText(), QStringLiteral("axb"));
    EXPECT_EQ(impl()->mCursorPosition, 2);
    EXPECT_FALSE(impl()->inputField()->canInsertString(QStringLiteral("9")));
    EXPECT_TRUE(impl()->inputField()->canInsertString(QStringLiteral("z")));
    impl()->setValidator(nullptr);
}

TEST_F(EditorTest, CursorResetsToTheStartAndToTheEndWithAModel)
{
    impl()->setText(QStringLiteral("hello"));
    editor->resetCursorPosition(EditorWidget::CURSOR_END);
    EXPECT_EQ(impl()->mCursorPosition, 5);
    editor->resetCursorPosition(EditorWidget::CURSOR_START);
    EXPECT_EQ(impl()->mCursorPosition, 0);

    EditorWidget bare(widgettest::skin("editor-notext.svg").c_str());
    bare.realize();
    bare.setText(QStringLiteral("hey"));
    bare.resetCursorPosition(EditorWidget::CURSOR_END);
    EXPECT_EQ(bare.editorImpl()->mCursorPosition, 0) << "no model: nothing";
    int l = 1, r = 1, t = 1, b = 1;
    bare.editorImpl()->getCharBounds(0, 0, l, r, t, b);
    EXPECT_EQ(l + r + t + b, 0) << "no element Text";
    bare.setMaxLines(2); // nothing to set
}

} // namespace

namespace {

TEST_F(EditorTest, AMoveShowsATextSetWithoutRedraw)
{
    impl()->setModalEditing(true);
    impl()->setText(QStringLiteral("abc"));
    EXPECT_EQ(press(Keys::KEY_RIGHT), 1);
    const NodeRef<DOMElement> text = impl()->getElementByName("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(QString::fromUtf16(text->getText()), QStringLiteral("abc"));
    EXPECT_EQ(elementState(&DOMElement::getCursorPosition), 1);
    press(Keys::KEY_RIGHT);
    EXPECT_EQ(elementState(&DOMElement::getCursorPosition), 2);
}

} // namespace
