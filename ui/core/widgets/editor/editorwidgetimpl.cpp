#include "ui/core/widgets/editor/editorwidgetimpl.h"

#include "ui/core/keys/keys.h"
#include "ui/core/widgets/editor/editorcallbacknodes.h"
#include "ui/core/widgets/editor/editorkbinputfield.h"
#include "ui/core/widgets/editor/editortimers.h"
#include "ui/core/widgets/editor/itextvalidator.h"
#include "ui/core/widgets/formwidget.h"

#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/models/editordm.h"
#include "ui/tags/uitag.h"

#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/namespaces/core/host/mmgplayer.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

using TIRN::MMS::Event;
using namespace Keys;

std::unique_ptr<EditorKeyTimer> EditorWidgetImpl::gpKeyTimer;
int EditorWidgetImpl::gpEditorCounter = 0;

namespace {

const char kTextElementId[] = "Text";
const char kSvgNamespace[] = "http://www.w3.org/2000/svg";

bool isWordCharacter(QChar c)
{
    return !c.isSpace() && c.unicode() < EditorWidgetImpl::kWordStop;
}

bool isSeparator(QChar c)
{
    return c.isSpace() && c.unicode() < EditorWidgetImpl::kWordStop;
}

bool isDigitKey(int key)
{
    return (key >= '0' && key <= '9') || key == '#' || key == '*';
}

bool isSelectKey(int key)
{
    return key == KEY_CENTER_SELECT || key == KEY_SIDE_SELECT || key == KEY_SELECT;
}

} // namespace

// ---- construction ----

EditorWidgetImpl::EditorWidgetImpl()
{
    if (!gpKeyTimer)
        gpKeyTimer = std::make_unique<EditorKeyTimer>();
    ++gpEditorCounter;
}

EditorWidgetImpl::~EditorWidgetImpl()
{
    if (mInputField) {
        mInputField->enableFilter(false);
        ZInputField::sendFieldClosed(rootCanvas());
        delete mInputField;
        mInputField = nullptr;
    }
    // Mend: the shared timer would otherwise call a deleted editor at its next
    // expiry, as it holds a plain pointer to its owner.
    if (gpKeyTimer && gpKeyTimer->mOwner == this) {
        gpKeyTimer->stop();
        gpKeyTimer->mOwner = nullptr;
    }
    removeFocusListeners();
    if (--gpEditorCounter == 0) {
        gpKeyTimer.reset();
    }
    delete mVisibilityTimer;
    // A node a script still holds answers as if it had no editor from now on.
    for (NodePtr<EditorCallbackNode> *node :
         {&mInputMethodChangeCallback, &mPredictionSettingsCallback, &mViewAlternateWordsCallback}) {
        if (*node)
            (*node)->forgetEditor();
        node->reset();
    }
}

bool EditorWidgetImpl::realize()
{
    TIRN::MMS::Document *document = mDocument ? mDocument->document() : nullptr;
    if (document && MMG_documentRoot(document)) {
        removeFocusListeners();
        MMG_addEventListener(MMG_documentRoot(document), kFocusBlurCodes, &mFocusListener);
        MMG_addEventListener(MMG_documentRoot(document), kWindowActivationCodes, &mFocusListener);
        mListening = true;
    }
    return SVGWidgetImpl::realize();
}

void EditorWidgetImpl::removeFocusListeners()
{
    TIRN::MMS::Document *document = mDocument ? mDocument->document() : nullptr;
    if (!mListening || !document || !MMG_documentRoot(document))
        return;
    MMG_removeEventListener(MMG_documentRoot(document), kFocusBlurCodes, &mFocusListener);
    MMG_removeEventListener(MMG_documentRoot(document), kWindowActivationCodes, &mFocusListener);
    mListening = false;
}

void EditorWidgetImpl::FocusListener::handleEvent(Event *event)
{
    if (event->code & kFocusBlurCodes & ~Event::MASK)
        mEditor->handleFocusBlur(event);
    else if (event->code & kWindowActivationCodes & ~Event::MASK)
        mEditor->handleWindowActivation(event);
}

UITag *EditorWidgetImpl::editorTag() const
{
    auto *model = dynamic_cast<TagDM *>(mModel);
    return model ? model->tag() : nullptr;
}

// ---- modal editing ----

void EditorWidgetImpl::closeInputField()
{
    if (!mInputField)
        return;
    ZInputField::sendFieldClosed(rootCanvas());
    delete mInputField;
    mInputField = nullptr;
}

void EditorWidgetImpl::setModalEditing(bool on)
{
    mModalEditing = on;
    if (!on) {
        closeInputField();
    } else {
        gpKeyTimer->mOwner = this;
        createInputField();
        if (mInputField)
            mInputField->enableFilter(true);
    }
    if (!mReadOnly && mEnabled)
        _showCursor(on);
}

void EditorWidgetImpl::setEnabled(bool enabled)
{
    if (!enabled && mEnabled && mModalEditing) {
        setModalEditing(false);
        clearAIA();
    }
    mEnabled = enabled;
}

void EditorWidgetImpl::setReadOnly(bool readOnly)
{
    if (readOnly && readOnly != mReadOnly && mModalEditing) {
        setModalEditing(false);
        clearAIA();
    }
    mReadOnly = readOnly;
}

// ---- keys ----

// Mend: the editor answered no key release, so the view's frame handed the
// release of every key the editor had acted on to the view's key handling: the clear
// key deleted a character on its press and took the view back on its release, and
// the select key that opened or closed the typing ran the view's select too. The
// release of a key whose press the editor consumed is now consumed as well (its
// propagation stopped), whatever the editing state at the release: a clear key that
// empties the text also ends the editing. Releases of other keys still reach the view.
int EditorWidgetImpl::handleKeyEvent(Event *event)
{
    if (!event)
        return 0;
    const int key = int(event->keyIdentifier);
    if (event->code == Event::KEYUP && mConsumedPresses.remove(key)) {
        actOnKey(event);
        return 1;
    }
    const int consumed = actOnKey(event);
    if (event->code == Event::KEYDOWN) {
        if (consumed)
            mConsumedPresses.insert(key);
        else
            mConsumedPresses.remove(key);
    }
    return consumed;
}

int EditorWidgetImpl::actOnKey(Event *event)
{
    if (mReadOnly || !mEnabled)
        return 0;
    const int key = int(event->keyIdentifier);
    if (event->code == Event::KEY_REPEAT) {
        mRepeatKey = key;
        mRepeating = true;
        if (!mModalEditing)
            return 0;
        if (!gpKeyTimer->isActive()) {
            mRepeatInterval = kFirstRepeatInterval;
            gpKeyTimer->start(mRepeatInterval, false);
        }
        return 1;
    }
    mRepeating = false;
    if (gpKeyTimer->isActive())
        gpKeyTimer->stop();
    if (event->code != Event::KEYDOWN)
        return 0;

    if (isSelectKey(key)) {
        if (mUpdatingIndicator || mJumpBox)
            return 0;
        toggleModalEditing();
        return 1;
    }
    if (isDigitKey(key)) {
        if (mModalEditing && !mJumpBox)
            return 0;
        return openWithDigit(key) ? 1 : 0;
    }
    if (!mModalEditing)
        return 0;
    switch (key) {
    case KEY_RIGHT:
        moveCursor(1);
        return 1;
    case KEY_LEFT:
        moveCursor(-1);
        return 1;
    case KEY_CLEAR:
        _backspace();
        return 1;
    default:
        return 0;
    }
}

void EditorWidgetImpl::toggleModalEditing()
{
    setModalEditing(!mModalEditing);
    if (mModalEditing) {
        mUpdatingIndicator = true;
        updateAIA(true);
        mUpdatingIndicator = false;
    } else {
        clearAIA();
    }
}

// The digit is typed by the new field: the synthetic press carries no text, and the
// field's input method takes the character from its key code and eats the press,
// so it never comes back here.
bool EditorWidgetImpl::openWithDigit(int key)
{
    if (mJumpBox)
        setModalEditing(false);
    if (mModalEditing)
        return false;
    setModalEditing(true);
    if (SVGCanvas *canvas = rootCanvas()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), false, 1);
        QCoreApplication::sendEvent(canvas, &press);
    }
    updateAIA(false);
    return true;
}

void EditorWidgetImpl::onTime_Key()
{
    if (!mRepeating)
        return;
    switch (mRepeatKey) {
    case KEY_LEFT:
        _cursorWordBackward();
        break;
    case KEY_RIGHT:
        _cursorWordForward();
        break;
    case KEY_CLEAR:
        _backspaceWord();
        break;
    case '*':
        _lineBreak();
        break;
    default:
        break;
    }
    mRepeatInterval = mRepeatInterval <= kRepeatStep ? kRepeatStep : mRepeatInterval - kRepeatStep;
    // The step may have closed the field and ended the repetition.
    if (mRepeating && gpKeyTimer)
        gpKeyTimer->start(mRepeatInterval, false);
}

// ---- word steps and deletion ----

int EditorWidgetImpl::wordForwardEnd() const
{
    const int length = mText.size();
    int i = std::clamp(mCursorPosition, 0, length);
    while (i < length && isWordCharacter(mText.at(i)))
        ++i;
    while (i < length && isSeparator(mText.at(i)))
        ++i;
    return i;
}

int EditorWidgetImpl::wordBackwardStart() const
{
    int i = std::clamp(mCursorPosition, 0, int(mText.size()));
    while (i > 0 && isSeparator(mText.at(i - 1)))
        --i;
    while (i > 0 && isWordCharacter(mText.at(i - 1)))
        --i;
    return i;
}

void EditorWidgetImpl::_cursorWordForward()
{
    moveCursor(wordForwardEnd() - mCursorPosition);
}

void EditorWidgetImpl::_cursorWordBackward()
{
    moveCursor(wordBackwardStart() - mCursorPosition);
}

void EditorWidgetImpl::_backspaceWord()
{
    const int count = mCursorPosition - wordBackwardStart();
    // Emptying the text ends the editing: the rest of the word has nothing to delete.
    for (int i = 0; i < count && !mText.isEmpty(); ++i)
        _backspace();
}

bool EditorWidgetImpl::reverseRange(int &start, int &end) const
{
    if (!mInputField || !mInputField->textState().reverseOn)
        return false;
    const EditorTextState &state = mInputField->textState();
    const int length = mText.size();
    start = std::clamp(std::min(state.reverseStart, state.reverseEnd), 0, length);
    end = std::clamp(std::max(state.reverseStart, state.reverseEnd), 0, length);
    return true;
}

void EditorWidgetImpl::_backspace()
{
    int start = 0;
    int end = 0;
    if (reverseRange(start, end)) {
        mText.remove(start, end - start);
        if (mCursorPosition > start)
            mCursorPosition -= std::min(mCursorPosition, end) - start;
        // Mend: left on, the range would make the next clear key remove what the
        // user typed since.
        mInputField->textState().reverseOn = false;
    }
    mCursorPosition = std::clamp(mCursorPosition, 0, int(mText.size()));
    if (mCursorPosition > 0) {
        mText.remove(mCursorPosition - 1, 1);
        --mCursorPosition;
        emitTextChanged();
    }
    if (!mText.isEmpty())
        return;
    if (mJumpBox) {
        if (mInputField)
            mInputField->enableFilter(false);
        hideJumpBox();
    } else {
        setModalEditing(false);
        clearAIA();
    }
}

void EditorWidgetImpl::hideJumpBox()
{
    UITag *tag = editorTag();
    auto *parent = tag ? dynamic_cast<UITag *>(tag->getParent()) : nullptr;
    if (auto *form = parent ? dynamic_cast<FormWidget *>(parent->getWidget()) : nullptr)
        form->hideEditor();
}

// ---- focus, activation and the jump box's time-out ----

void EditorWidgetImpl::handleFocusBlur(Event *event)
{
    if (event && event->code == Event::BLUR) {
        // Releases now go to the widget that has the focus.
        mConsumedPresses.clear();
        setModalEditing(false);
        clearAIA();
    }
}

void EditorWidgetImpl::handleWindowActivation(Event *event)
{
    if (!event || !mModalEditing)
        return;
    if (event->code == Event::WINDOW_ACTIVATE) {
        setModalEditing(true);
    } else {
        // The next activation opens the field again.
        setModalEditing(false);
        mModalEditing = true;
    }
}

void EditorWidgetImpl::notifyUserActivity()
{
    if (!mJumpBox)
        return;
    UITag *tag = editorTag();
    if (!tag)
        return;
    bool ok = false;
    const int timeout = tag->getAttribute(QStringLiteral("timeout"), true).toInt(&ok);
    // Qt refuses a negative interval: such a time-out is left alone like a bad one.
    if (!ok || timeout <= 0)
        return;
    if (!mVisibilityTimer)
        mVisibilityTimer = new EditorVisibilityTimer(this);
    if (mVisibilityTimer->isActive())
        mVisibilityTimer->stop();
    mVisibilityTimer->start(timeout, false);
}

void EditorWidgetImpl::onTime_Visibility()
{
    setModalEditing(false);
    if (mVisibilityTimer)
        mVisibilityTimer->stop();
    hideJumpBox();
}

// ---- text ----

bool EditorWidgetImpl::hasValidator() const
{
    return mValidator != nullptr;
}

bool EditorWidgetImpl::validate(QString &text) const
{
    return !mValidator || mValidator->validate(text);
}

void EditorWidgetImpl::setText(const QString &text)
{
    mText = text.isNull() ? QString(QLatin1String("")) : text;
    // The cursor stays where it was, within the new text.
    mCursorPosition = std::min(mCursorPosition, int(mText.size()));
}

QString EditorWidgetImpl::getDisplayText()
{
    if (mMode != EditorWidget::MODE_PASSWORD)
        return mText;
    if (mMaskChar.isNull())
        mMaskChar = QLatin1Char('*');
    QString shown(mText.size(), mMaskChar);
    int start = 0;
    int end = 0;
    if (reverseRange(start, end)) {
        for (int i = start; i < end; ++i)
            shown[i] = mText.at(i);
    }
    return shown;
}

void EditorWidgetImpl::insertAtCursor(const QString &text)
{
    // Mend: QString::insert past the end pads with spaces.
    mCursorPosition = std::clamp(mCursorPosition, 0, int(mText.size()));
    if (hasValidator()) {
        QString candidate = mText;
        candidate.insert(mCursorPosition, text);
        if (!validate(candidate))
            return;
    }
    mText.insert(mCursorPosition, text);
    mCursorPosition += text.size();
}

void EditorWidgetImpl::emitTextChanged()
{
    refresh();
    if (auto *model = dynamic_cast<EditorDM *>(mModel))
        model->onModified();
}

// ---- cursor and marks on the element "Text" ----

NodeRef<DOMElement> EditorWidgetImpl::textElement() const
{
    return getElementByName(kTextElementId);
}

void EditorWidgetImpl::refresh()
{
    SVGWidgetImpl::refresh();
    mBoundDisplayText = getDisplayText();
    updateCursorPosition();
}

void EditorWidgetImpl::setCursorPosition(int position, int line)
{
    mCursorPosition = std::clamp(position, 0, int(mText.size()));
    mCursorLine = line;
}

void EditorWidgetImpl::getCursorPosition(int &position, int &line)
{
    position = mCursorPosition;
    line = mCursorLine;
}

void EditorWidgetImpl::resetCursorPosition(EditorWidget::CursorPositions position)
{
    if (position == EditorWidget::CURSOR_START)
        setCursorPosition(0, 0);
    else if (mModel)
        setCursorPosition(mText.size(), 0);
}

void EditorWidgetImpl::moveCursor(int delta)
{
    const qint64 target = qint64(mCursorPosition) + delta;
    setCursorPosition(int(std::clamp<qint64>(target, 0, mText.size())), mCursorLine);
    // A move changes no text: the skin is bound again only when its text is not
    // the one shown (binding lays the whole text out again, which a held arrow
    // key in a long text would pay at every step).
    if (getDisplayText() == mBoundDisplayText)
        updateCursorPosition();
    else
        refresh();
}

int EditorWidgetImpl::elementCursorIndex(int cursor, int length)
{
    return cursor < length ? std::max(cursor, 0) : std::max(cursor, 1);
}

void EditorWidgetImpl::updateCursorPosition()
{
    if (const NodeRef<DOMElement> element = textElement()) {
        element->setCursorPosition(elementCursorIndex(mCursorPosition, mText.size()));
    }
}

void EditorWidgetImpl::updateUnderline()
{
    if (!mInputField)
        return;
    const EditorTextState &state = mInputField->textState();
    int start = mCursorPosition;
    if (state.underlineOn && state.underlineLength != 0)
        start = std::clamp(std::min(state.underlineStart.x(), mCursorPosition), 0, int(mText.size()));
    if (const NodeRef<DOMElement> element = textElement()) {
        element->setInputOffset(mCursorPosition - start);
    }
}

void EditorWidgetImpl::updateReverseVideo()
{
    if (!mInputField)
        return;
    int end = mCursorPosition;
    int start = 0;
    int rangeEnd = 0;
    if (reverseRange(start, rangeEnd))
        end = std::max(rangeEnd, mCursorPosition);
    if (const NodeRef<DOMElement> element = textElement()) {
        element->setPredictOffset(end - mCursorPosition);
    }
}

void EditorWidgetImpl::_showCursor(bool show)
{
    if (show)
        updateCursorPosition();
    if (const NodeRef<DOMElement> element = textElement()) {
        element->setCursorVisibility(show);
    }
}

void EditorWidgetImpl::setMaxLines(int lines)
{
    if (const NodeRef<DOMElement> element = textElement()) {
        unsigned int error = 0;
        element->setTraitNS(kSvgNamespace, "zind:lines-max", QByteArray::number(lines).constData(), error);
    }
}

void EditorWidgetImpl::getCharBounds(int position, int, int &left, int &right, int &top, int &bottom)
{
    left = right = top = bottom = 0;
    // At or past the end the last character is measured, against the right edge.
    const bool atEnd = position >= mText.size();
    const int index = std::max(atEnd ? int(mText.size()) - 1 : position, 0);
    const NodeRef<DOMElement> element = textElement();
    if (!element)
        return;
    TIRN::Graphics2D::MMFixedRegion box{};
    TIRN::Graphics2D::MMFixedRegion glyph{};
    const bool measured = element->getElementBBox(&box) && element->getGlyphBBox(index, &glyph) == 0;
    if (!measured)
        return;
    const qint64 base = atEnd ? box.x2 : box.x1;
    const int x = mWidget ? mWidget->rect().x : 0;
    const int y = mWidget ? mWidget->rect().y : 0;
    left = x + int((base + glyph.x1) >> 16);
    right = x + int((base + glyph.x2 + 0xFFFF) >> 16);
    top = y + int((qint64(box.y1) + glyph.y1) >> 16);
    bottom = y + int((qint64(box.y1) + glyph.y2 + 0xFFFF) >> 16);
}
