// What a person sees of the editor: the project's editor skins on a canvas of their
// size, typed into by the scripted input method, against images made once and
// looked at. A differing picture is written beside the test as <name>-actual.png.
#include "editor_support.h"

#include "ui/core/keys/keys.h"

#include "reference_image.h"
#include "scripted_input_method.h"

#include <QDir>
#include <QImage>

using namespace editortest;
using widgettest::compareWithReference;

namespace {

class ContentEditorTag : public EditorTag
{
public:
    ContentEditorTag(Log *log, const char *skin) : EditorTag(log, ""), mSkin(skin) {}
    QString getFile() override { return QStringLiteral(VESK_CONTENT_DIR "/skins/default/editor/") + mSkin; }

private:
    QString mSkin;
};

class EditorShot : public ::testing::Test
{
protected:
    explicit EditorShot(const char *skin = "editor.svg") : mTag(new ContentEditorTag(&mLog, skin))
    {
        editor = static_cast<EditorWidget *>(mTag->getWidget());
        const MMExtent rect = {0, 0, 240, 44};
        editor->resize(&rect);
        mCanvas.canvas()->setRootWidget(editor);
        editor->show();
    }
    ~EditorShot() override
    {
        mCanvas.canvas()->setRootWidget(nullptr);
        Tag::discard(mTag);
    }
    ZTextEditInterface &field() { return *editor->getInputField(); }
    QImage shot()
    {
        widgettest::CanvasFixture::tick();
        return mCanvas.paintAll();
    }

    Log mLog;
    widgettest::CanvasFixture mCanvas{240, 44};
    ContentEditorTag *mTag;
    EditorWidget *editor = nullptr;
};

TEST_F(EditorShot, TypingShowsTheTextAndTheCursor)
{
    TIRN::MMS::Event select = keyEvent(TIRN::MMS::Event::KEYDOWN, Keys::KEY_SELECT);
    editor->editorImpl()->handleKeyEvent(&select);
    ScriptedInputMethod im;
    for (QChar c : QStringLiteral("hello"))
        im.then(QStringLiteral("type"), [c](ZTextEditInterface &f) {
            f.insertString(f.getCursorPos(), QString(c), true);
            return QString();
        });
    im.run(field());
    ASSERT_EQ(editor->getText(), QStringLiteral("hello"));
    EXPECT_EQ(compareWithReference(shot(), "editor-typing"), 0);
}

TEST_F(EditorShot, AComposedWordIsUnderlined)
{
    editor->setModalEditing(true);
    ScriptedInputMethod im;
    im.then(QStringLiteral("type"), [](ZTextEditInterface &f) {
          f.insertString(f.getCursorPos(), QStringLiteral("hello "), true);
          return QString();
      })
        .then(QStringLiteral("compose"), [](ZTextEditInterface &f) {
            f.setUnderline(f.getCursorPos(), 0, true, false);
            f.insertString(f.getCursorPos(), QStringLiteral("wor"), 0, 0, 0, 3, true, 3);
            return QString();
        });
    im.run(field());
    ASSERT_EQ(editor->getText(), QStringLiteral("hello wor"));
    EXPECT_EQ(compareWithReference(shot(), "editor-composing"), 0);
}

class PasswordShot : public EditorShot
{
protected:
    PasswordShot() : EditorShot("editor-password.svg") {}
};

TEST_F(PasswordShot, OnlyTheCharacterBeingTypedShows)
{
    editor->setMode(EditorWidget::MODE_PASSWORD);
    editor->setModalEditing(true);
    ScriptedInputMethod im;
    im.then(QStringLiteral("type"), [](ZTextEditInterface &f) {
          f.insertString(f.getCursorPos(), QStringLiteral("ab"), true);
          f.insertString(f.getCursorPos(), QStringLiteral("c"), 0, 1, 0, 0, true, 0);
          return QString();
      });
    im.run(field());
    ASSERT_EQ(editor->getDisplayText(), QStringLiteral("**c"));
    EXPECT_EQ(compareWithReference(shot(), "editor-password"), 0);
}

} // namespace
