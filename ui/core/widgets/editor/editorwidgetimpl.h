#pragma once
// The implementation behind EditorWidget: one text field drawn by its skin.
//
// The text, the cursor and the edit state live here. The text reaches the skin
// through the data model's "data" field (EditorDM answers the display text); the
// cursor, the composing underline and the proposed completion (reverse video) are
// set on the skin element "Text".
//
// Two states. Outside modal editing only the select key (toggles modal editing)
// and a digit, '#' or '*' (opens it and types the key) act. In modal editing the
// editor owns an EditorKbInputField on the root canvas, through which the phone's
// input method inserts and deletes text and sets the marks; left and right move the
// cursor and the clear key deletes, held down word by word (after 1500 ms, then
// 1000 ms, then every 500 ms, on the shared key timer).
//
// A jump-box editor (setJumpBox) is the type-to-find box of a form: select is
// left to the form, a digit reopens the field, and emptying the text or a quiet
// spell of the tag's "timeout" milliseconds asks the form to hide it.
//
// Positions handed in are clamped to the text: the cursor, the marks and every
// deleted range stay within 0..length, so the text never gains padding.
//
// GUI thread only. The key timer and the editor count are process-wide.
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/core/widgets/svgwidgetimpl.h"

#include "core/nodeptr.h"
#include "svg/namespaces/core/host/mmgevents.h"

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class EditorCallbackNode;
class EditorKbInputField;
class EditorKeyTimer;
class EditorVisibilityTimer;
class ITextValidator;
class Node;
class UITag;

class EditorWidgetImpl : public SVGWidgetImpl
{
public:
    // Codes with the top bit match any event sharing a bit with them.
    static constexpr quint32 kFocusBlurCodes = TIRN::MMS::Event::MASK | TIRN::MMS::Event::FOCUS | TIRN::MMS::Event::BLUR;
    static constexpr quint32 kWindowActivationCodes =
        TIRN::MMS::Event::MASK | TIRN::MMS::Event::WINDOW_ACTIVATE | TIRN::MMS::Event::WINDOW_DEACTIVATE;
    // Auto-repeat: the first step after 1500 ms, each next one 500 ms sooner, down
    // to every 500 ms.
    static constexpr int kFirstRepeatInterval = 1500;
    static constexpr int kRepeatStep = 500;
    // Characters from here on (CJK ideographs and beyond) stop every word step.
    static constexpr ushort kWordStop = 0x4E00;

    EditorWidgetImpl();
    ~EditorWidgetImpl() override;

    bool realize() override;
    // The keys of the table below; besides, the release of a key whose press the
    // editor consumed is consumed too (see the .cpp).
    int handleKeyEvent(TIRN::MMS::Event *event) override;
    // The model's item bound again, then the cursor.
    void refresh() override;

    virtual bool hasValidator() const;
    virtual bool validate(QString &text) const;
    virtual void resetCursorPosition(EditorWidget::CursorPositions position);
    // The position is clamped to the text; the line is kept as given.
    virtual void setCursorPosition(int position, int line);
    virtual void getCursorPosition(int &position, int &line);
    virtual void handleFocusBlur(TIRN::MMS::Event *event);
    virtual void handleWindowActivation(TIRN::MMS::Event *event);
    virtual void updateCursorPosition();
    virtual void updateUnderline();
    virtual void updateReverseVideo();
    // The screen box of one character, for the input method's pop-ups; four zeros
    // when it cannot be measured.
    virtual void getCharBounds(int position, int line, int &left, int &right, int &top, int &bottom);
    virtual void moveCursor(int delta);
    virtual void _showCursor(bool show);

    void setMode(EditorWidget::Modes mode) { mMode = mode; }
    EditorWidget::Modes mode() const { return mMode; }
    bool isModalEditing() const { return mModalEditing; }
    void setModalEditing(bool on);
    void setMaxLength(int length) { mMaxLength = length; }
    int maxLength() const { return mMaxLength; }
    // "zind:lines-max" on the element "Text".
    void setMaxLines(int lines);
    void setValidator(ITextValidator *validator) { mValidator = validator; }
    QString getText() const { return mText; }
    // A null string stores the empty one; the cursor stays, nothing is redrawn.
    void setText(const QString &text);
    QString getDisplayText();
    void insertAtCursor(const QString &text);
    // refresh, then the model's onModified (the "contentChanged" handlers).
    void emitTextChanged();
    void setEnabled(bool enabled);
    void setReadOnly(bool readOnly);
    void notifyUserActivity();
    void setJumpBox() { mJumpBox = true; }
    bool isJumpBox() const { return mJumpBox; }
    EditorKbInputField *inputField() const { return mInputField; }

    // ---- input status and input methods (editorinputstatus.cpp) ----

    // statusbar.systeminfo.input, or null when any step yields no node.
    Node *getInputStatusAIANode();
    void updateAIA(bool flag);
    void clearAIA();
    void getInputMethodList(QStringList &names, QStringList &ids, unsigned int &index, bool flag);
    void setInputMethod(int) {}
    Node *getInputMethodCallbackNode();
    Node *getPredictionSettingsCallbackNode();
    Node *getViewAlternateWordsCallbackNode();
    // "charset" of a system language number: "greek", "thai", "cyrillic", "hebrew",
    // "arabic", else "roman".
    static QString charsetOfLanguage(int languageId);
    // The number of an input method's name (0 "word" .. 7 "emoticon"), or -1.
    static int inputMethodNumber(const QString &name);

    // ---- the input field (editorkbinputfield.cpp) ----

    // Makes the field on the root canvas, or clears the marks of the one there is,
    // and sets its type, the canvas's name and a jump box's input modes.
    void createInputField();

    void onTime_Key();
    void onTime_Visibility();
    void _backspace();
    void _backspaceWord();
    void _cursorWordForward();
    void _cursorWordBackward();
    void _lineBreak() {}

    // The index the element "Text" is given for a cursor: the cursor before the end
    // of the text, at least 1 at or past the end (the element clamps it).
    static int elementCursorIndex(int cursor, int length);
    // The tag of the editor (through its TagDM), or null.
    UITag *editorTag() const;

    // Process-wide: the shared key timer (made by the first editor, deleted with
    // the last) and the number of live editors.
    static std::unique_ptr<EditorKeyTimer> gpKeyTimer;
    static int gpEditorCounter;

    // ---- state, in the order the editor keeps it ----

    EditorKbInputField *mInputField = nullptr; // owned while in modal editing
    EditorWidget::Modes mMode = EditorWidget::MODE_TEXT;
    QChar mMaskChar;
    bool mReadOnly = false;
    bool mEnabled = true;
    bool mModalEditing = false;
    int mCursorPosition = 0;
    int mCursorLine = 0;
    QString mText;
    ITextValidator *mValidator = nullptr; // not owned
    int mMaxLength = -1;
    EditorVisibilityTimer *mVisibilityTimer = nullptr; // owned
    int mRepeatKey = 0;
    bool mRepeating = false;
    int mRepeatInterval = kRepeatStep;
    NodePtr<EditorCallbackNode> mInputMethodChangeCallback;
    NodePtr<EditorCallbackNode> mPredictionSettingsCallback;
    NodePtr<EditorCallbackNode> mViewAlternateWordsCallback;
    bool mUpdatingIndicator = false;
    bool mJumpBox = false;

private:
    class FocusListener : public TIRN::XML::EventListener
    {
    public:
        explicit FocusListener(EditorWidgetImpl *editor) : mEditor(editor) {}
        void handleEvent(TIRN::MMS::Event *event) override;

    private:
        EditorWidgetImpl *mEditor;
    };

    // The keys as the editor acts on them, press by press.
    int actOnKey(TIRN::MMS::Event *event);
    // The element "Text" (one reference for the caller), or null.
    NodeRef<DOMElement> textElement() const;
    void closeInputField();
    void toggleModalEditing();
    bool openWithDigit(int key);
    void hideJumpBox();
    void removeFocusListeners();
    // Where a word step from the cursor ends.
    int wordForwardEnd() const;
    int wordBackwardStart() const;
    // The reverse-video range of the field, clamped to the text; false when off.
    bool reverseRange(int &start, int &end) const;

    FocusListener mFocusListener{this};
    // Keys whose press the editor consumed and whose release is still to come (a
    // few at most: the keys held down at once).
    QSet<int> mConsumedPresses;
    bool mListening = false;
    // The display text the last refresh bound to the skin.
    QString mBoundDisplayText;
};
