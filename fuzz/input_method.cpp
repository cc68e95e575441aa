// The phone's input method and the keys on text editors: random sequences of the
// input field's requests (any positions, negative and huge lengths, reverse video
// and underline, strings with surrogates, control and wide characters) mixed with
// keys (select, digits, arrows, clear, key repeats and the repeat timer, releases),
// typed keys at the canvas, focus and window events, enabling and read-only
// switches, in every edit mode, on a plain editor and on a form's jump box.
//
// Checked after every step: no memory error (the sanitizers), the cursor within
// 0..length, no space in the text (none is ever typed: a space would be padding),
// and a display text as long as the text. At the end every editor is gone with
// the shared key timer.
//
// Input: a sequence of steps, each an operation byte followed by the bytes it reads.
#include "ui/core/globalcontext.h"
#include "ui/core/keys/keys.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/editor/editorkbinputfield.h"
#include "ui/core/widgets/editor/editortimers.h"
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/core/widgets/editor/editorwidgetimpl.h"
#include "ui/core/widgets/formwidget.h"
#include "ui/tags/models/editordm.h"
#include "ui/tags/uitag.h"

#include "svg/namespaces/core/events/event.h"

#include "zapplication.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "fuzz_support.h"

#include <cstdint>

using TIRN::MMS::Event;

namespace {

const QByteArray kSkins = QByteArray(VESK_CONTENT_DIR) + "/skins/default/";

class FormTag : public UITag
{
public:
    FormTag() { setName(QStringLiteral("form")); }
    QString getFile() override { return QString::fromUtf8(kSkins + "view/view.svg"); }
    SVGWidget *makeWidget(const char *file) override { return file ? new FormWidget(file) : nullptr; }
};

class EditorTag : public UITag
{
public:
    explicit EditorTag(const char *skin) : mSkin(skin)
    {
        setName(QStringLiteral("editor"));
        setAttribute(QStringLiteral("fields"), "Text=data");
    }
    QString getFile() override { return QString::fromUtf8(kSkins + "editor/" + mSkin); }
    SVGWidget *makeWidget(const char *file) override { return file ? new EditorWidget(file) : nullptr; }
    SVGDataModel *createModel() override { return new EditorDM(this); }

private:
    QByteArray mSkin;
};

SVGCanvas *canvas()
{
    static SVGCanvas *theCanvas = [] {
        static int argc = 1;
        static char name[] = "fuzz_input_method";
        static char *argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
            qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
        new ZApplication(argc, argv); // kept for the process
        auto *c = new SVGCanvas;
        c->initGraphics(240, 88);
        GlobalContext::getContext()->mCurrentTime = 0;
        return c;
    }();
    return theCanvas;
}

// Characters the input method may send: never a space (U+0020), so that any space
// in the text is padding.
const char16_t kCharacters[] = {u'a', u'Z', u'5', u'#', u'*', u'\t', u'\n', u'\r', 0x0000, 0x00A0, 0x3000,
                                0x4E00, 0x4E2D, 0x0644, 0x05D0, 0xD83D, 0xDE00, 0xDFFF, 0xFFFF, 0x200B};

QString text(FuzzReader &in)
{
    QString s;
    const int length = in.byte() % 12;
    for (int i = 0; i < length; ++i)
        s.append(QChar(kCharacters[in.byte() % (sizeof kCharacters / sizeof kCharacters[0])]));
    return s;
}

// Mostly small numbers around the text, sometimes anything.
int number(FuzzReader &in)
{
    const uint8_t kind = in.byte();
    if (kind % 4 == 0)
        return int32_t(in.word());
    return int(kind) % 24 - 6;
}

QPoint point(FuzzReader &in)
{
    const int x = number(in);
    return QPoint(x, in.byte() % 3 == 0 ? -1 : 0);
}

const int kKeys[] = {Keys::KEY_LEFT, Keys::KEY_RIGHT, Keys::KEY_CLEAR, Keys::KEY_UP, Keys::KEY_CENTER_SELECT,
                     Keys::KEY_SELECT, Keys::KEY_RSK, '0', '7', '#', '*', 'a'};

void engineKey(EditorWidgetImpl *editor, FuzzReader &in)
{
    static const quint32 codes[] = {Event::KEYDOWN, Event::KEYDOWN, Event::KEYUP, Event::KEY_REPEAT};
    Event event;
    event.clear();
    event.code = codes[in.byte() % 4];
    event.keyIdentifier = quint32(kKeys[in.byte() % (sizeof kKeys / sizeof kKeys[0])]);
    editor->handleKeyEvent(&event);
}

void typedKey(FuzzReader &in)
{
    const QString typed = text(in).left(1);
    const QEvent::Type type = in.byte() & 1 ? QEvent::KeyRelease : QEvent::KeyPress;
    const int key = typed.isEmpty() ? kKeys[in.byte() % (sizeof kKeys / sizeof kKeys[0])] : 0;
    QKeyEvent event(type, key, Qt::NoModifier, typed);
    QCoreApplication::sendEvent(canvas(), &event);
}

void fieldRequest(EditorWidgetImpl *editor, FuzzReader &in)
{
    if (!editor->inputField())
        editor->setModalEditing(true);
    EditorKbInputField *field = editor->inputField();
    if (!field)
        return;
    ZTextEditInterface &f = *field;
    const bool flag = in.byte() & 1;
    switch (in.byte() % 14) {
    case 0:
        f.getText(point(in), flag);
        break;
    case 1:
        f.setCursorPos(point(in), 0, flag);
        break;
    case 2:
        f.setReverse(point(in), number(in), flag);
        break;
    case 3:
        f.clearReverse(flag);
        break;
    case 4:
        f.setUnderline(point(in), number(in), flag, in.byte() & 1);
        break;
    case 5:
        f.clearUnderline(flag);
        break;
    case 6:
        f.deleteString(point(in), number(in), flag);
        break;
    case 7:
        f.insertString(point(in), text(in), flag);
        break;
    case 8: {
        const QPoint at = point(in);
        const QString s = text(in);
        const int a = number(in), b = number(in), c = number(in), d = number(in), e = number(in);
        f.insertString(at, s, a, b, c, d, flag, e);
        break;
    }
    case 9:
        f.setText(text(in));
        break;
    case 10:
        f.getCharBounds(point(in));
        f.getFieldBounds();
        f.getUnderlineBounds(point(in));
        break;
    case 11:
        f.canInsertString(text(in));
        f.maxLength();
        break;
    case 12:
        f.getCursorPos();
        f.format(text(in));
        break;
    default:
        field->slotTextChanged();
        field->slotCursorChanged(number(in), number(in));
        break;
    }
}

void editorEvent(EditorWidgetImpl *editor, FuzzReader &in)
{
    static const quint32 codes[] = {Event::FOCUS, Event::BLUR, Event::WINDOW_ACTIVATE, Event::WINDOW_DEACTIVATE};
    Event event;
    event.clear();
    event.code = codes[in.byte() % 4];
    if (event.code & (Event::FOCUS | Event::BLUR))
        editor->handleFocusBlur(&event);
    else
        editor->handleWindowActivation(&event);
}

void check(EditorWidgetImpl *editor)
{
    const QString t = editor->getText();
    fuzzCheck(editor->mCursorPosition >= 0 && editor->mCursorPosition <= t.size());
    fuzzCheck(!t.contains(QLatin1Char(' ')));
    fuzzCheck(editor->getDisplayText().size() == t.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SVGCanvas *c = canvas();
    auto *form = new FormTag;
    auto *jumpBox = new EditorTag("editor.svg");
    form->addChild(jumpBox);
    auto *plain = new EditorTag("editor-password.svg");
    EditorWidget *editors[] = {static_cast<EditorWidget *>(plain->getWidget()),
                               static_cast<EditorWidget *>(jumpBox->getWidget())};
    form->getWidget();
    fuzzCheck(editors[0] && editors[1]);
    editors[1]->setJumpBox();
    static_cast<FormWidget *>(form->getWidget())->formImpl()->showEditor(jumpBox);
    const MMExtent rect = {0, 0, 240, 44};
    editors[0]->resize(&rect);
    c->setRootWidget(editors[0]);

    FuzzReader in(data, size);
    for (int steps = 0; !in.done() && steps < 300; ++steps) {
        const uint8_t op = in.byte();
        EditorWidgetImpl *editor = editors[op >> 7]->editorImpl();
        switch (op % 12) {
        case 0:
        case 1:
        case 2:
            fieldRequest(editor, in);
            break;
        case 3:
        case 4:
            engineKey(editor, in);
            break;
        case 5:
            if (EditorWidgetImpl::gpKeyTimer)
                EditorWidgetImpl::gpKeyTimer->timeout();
            break;
        case 6:
            typedKey(in);
            break;
        case 7:
            editor->setMode(EditorWidget::Modes(in.byte() % 9));
            break;
        case 8:
            editorEvent(editor, in);
            break;
        case 9:
            if (in.byte() & 1)
                editor->setEnabled(in.byte() & 1);
            else
                editor->setReadOnly(in.byte() & 1);
            break;
        case 10:
            jumpBox->setAttribute(QStringLiteral("timeout"), QString::number(number(in)));
            editor->notifyUserActivity();
            if (editor->mVisibilityTimer && (in.byte() & 1))
                editor->mVisibilityTimer->timeout();
            break;
        default:
            editor->setText(text(in));
            editor->moveCursor(number(in));
            break;
        }
        check(editors[0]->editorImpl());
        check(editors[1]->editorImpl());
    }
    c->takeUpdates();
    c->paintRect(QRect(0, 0, 240, 44));
    QCoreApplication::sendPostedEvents(nullptr, 0);
    c->setRootWidget(nullptr);
    Tag::discard(form);
    Tag::discard(plain);
    fuzzCheck(EditorWidgetImpl::gpEditorCounter == 0 && EditorWidgetImpl::gpKeyTimer == nullptr);
    return 0;
}
