// vesk-player-editortest: vesk-player as the editor's screenshot tests run it. Its
// element "editor" is a text editor whose script face also drives the editor's input
// field the way the phone's input method does (the scripted fake of the platform
// tests), so that a test view can show what the direct input method of this machine
// never makes: a word being composed (underlined) and a character proposed in
// reverse video. This file is linked into that test build alone.
//
//   view.tags.field.imType("hello")     inserts each character at the cursor
//   view.tags.field.imCompose("wor")    inserts the text as the composed, underlined word
//   view.tags.field.imPropose("c")      inserts the text in reverse video, cursor before it
//
// Each answers true, or false while the editor has no input field (not editing).
#include "scripted_input_method.h"

#include "player/document/tagmaker.h"
#include "ui/core/widgets/editor/editorkbinputfield.h"
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/tags/editortag.h"

#include <QCoreApplication>

#include <functional>

namespace {

const QString kType = QStringLiteral("imType");
const QString kCompose = QStringLiteral("imCompose");
const QString kPropose = QStringLiteral("imPropose");

class ScriptedEditorTag : public EditorTag
{
public:
    static Tag *createTag() { return new ScriptedEditorTag; }

    unsigned int getSupportedTypes(const QString &name) override
    {
        if (name == kType || name == kCompose || name == kPropose)
            return VARIANT_TYPE_METHOD;
        return EditorTag::getSupportedTypes(name);
    }

    variant callNative(const QString &name, int argc, variant *argv) override
    {
        if (name != kType && name != kCompose && name != kPropose)
            return EditorTag::callNative(name, argc, argv);
        auto *editor = dynamic_cast<EditorWidget *>(getWidget());
        EditorKbInputField *field = editor ? editor->getInputField() : nullptr;
        if (!field || argc < 1 || argv[0].type() != VARIANT_TYPE_STRING)
            return variant(false);
        const QString text = argv[0].text();
        ScriptedInputMethod im;
        if (name == kType) {
            for (QChar c : text)
                im.then(QStringLiteral("type"), [c](ZTextEditInterface &f) {
                    f.insertString(f.getCursorPos(), QString(c), true);
                    return QString();
                });
        } else if (name == kCompose) {
            im.then(QStringLiteral("compose"), [text](ZTextEditInterface &f) {
                f.setUnderline(f.getCursorPos(), 0, true, false);
                f.insertString(f.getCursorPos(), text, 0, 0, 0, text.size(), true, text.size());
                return QString();
            });
        } else {
            im.then(QStringLiteral("propose"), [text](ZTextEditInterface &f) {
                f.insertString(f.getCursorPos(), text, 0, text.size(), 0, 0, true, 0);
                return QString();
            });
        }
        im.run(*field);
        return variant(true);
    }
};

// Once the application object exists (after every static of the program is made,
// before the player reads its first document).
void registerScriptedEditor()
{
    TagMaker::instance().registerMaker(QStringLiteral("editor"), ScriptedEditorTag::createTag);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerScriptedEditor)
