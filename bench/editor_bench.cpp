// The text editor beside Qt's own text fields. Ratios below 1 mean ours is faster.
//   Type/key/ours        a typed key (QKeyEvent with its text) at the canvas of an editor
//                        in modal editing: the input field's filter, insertString, the
//                        text change to the skin, the frame tick and the repaint of what
//                        it scheduled (240x44, the project's editor skin)
//   Type/key/qlineedit   the same key event to a QLineEdit, then its repaint
//   Type/key/textinput   the same key event to a QtQuick TextInput in a QQuickView (the
//                        software scene graph), until the next frameSwapped
//   Every 30 keys all three fields are emptied (inside the timing, alike).
//   Word/forward/ours    a word step forward in 10,000 characters of words (the
//                        cursor's move and the skin's rebinding); back to the start at
//                        the end
//   Word/forward/qlineedit  QLineEdit::cursorWordForward on the same text
//   Word/backspace/ours  the clear key held: the word before the cursor deleted (one
//                        backspace per character, each told to the skin)
//   Word/backspace/qlineedit  QLineEdit::cursorWordBackward(true) and del on the same
//                        text; both refilled to 10,000 characters below 5,000
#include "ratio_reporter.h"
#include "widget_bench_support.h"

#include "ui/core/globalcontext.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/core/widgets/editor/editorwidgetimpl.h"
#include "ui/tags/models/editordm.h"
#include "ui/tags/uitag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QByteArray kSkins = QByteArray(VESK_CONTENT_DIR) + "/skins/default/";
const int kKeysPerField = 30;

void showExposed(QWindow *window)
{
    window->show();
    for (int i = 0; i < 200 && !window->isExposed(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

using widgetbench::showExposed;
using widgetbench::tick;

class EditorTag : public UITag
{
public:
    EditorTag() { setAttribute(QStringLiteral("fields"), "Text=data"); }
    QString getFile() override { return QString::fromUtf8(kSkins + "editor/editor.svg"); }
    SVGWidget *makeWidget(const char *file) override { return file ? new EditorWidget(file) : nullptr; }
    SVGDataModel *createModel() override { return new EditorDM(this); }
};

// An editor on the project's skin as the root of a canvas of its size, shown.
struct EditorScreen
{
    EditorScreen()
    {
        GlobalContext *context = GlobalContext::getContext();
        context->mCurrentTime = 0;
        canvas.reset(new SVGCanvas);
        canvas->initGraphics(240, 44);
        canvas->setGeometry(0, 0, 240, 44);
        editor = static_cast<EditorWidget *>(tag->getWidget());
        const MMExtent rect = {0, 0, 240, 44};
        editor->resize(&rect);
        canvas->setRootWidget(editor);
        editor->show();
        showExposed(canvas.get());
        canvas->repaint();
        tick(context);
        canvas->repaint();
    }
    ~EditorScreen()
    {
        canvas->setRootWidget(nullptr);
        Tag::discard(tag);
        canvas.reset();
        QCoreApplication::sendPostedEvents(nullptr, 0);
        GlobalContext::getContext()->mListeners[0].initialize();
    }
    void frame()
    {
        tick(GlobalContext::getContext());
        for (const QRect &r : canvas->takeUpdates())
            canvas->repaint(r);
    }

    std::unique_ptr<SVGCanvas> canvas;
    EditorTag *tag = new EditorTag;
    EditorWidget *editor = nullptr;
};

QKeyEvent typedA()
{
    return QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
}

void typeOurs(benchmark::State &state)
{
    EditorScreen screen;
    screen.editor->setModalEditing(true);
    int typed = 0;
    for (auto _ : state) {
        QKeyEvent press = typedA();
        QCoreApplication::sendEvent(screen.canvas.get(), &press);
        if (++typed == kKeysPerField) {
            typed = 0;
            screen.editor->editorImpl()->setText(QString());
            screen.editor->editorImpl()->emitTextChanged();
        }
        screen.frame();
    }
}
BENCHMARK(typeOurs)->Name("Type/key/ours")->Unit(benchmark::kMicrosecond);

void typeQLineEdit(benchmark::State &state)
{
    QLineEdit edit;
    edit.setGeometry(0, 0, 240, 44);
    showExposed(&edit);
    edit.setFocus();
    edit.repaint();
    int typed = 0;
    for (auto _ : state) {
        QKeyEvent press = typedA();
        QCoreApplication::sendEvent(&edit, &press);
        if (++typed == kKeysPerField) {
            typed = 0;
            edit.clear();
        }
        edit.repaint();
    }
}
BENCHMARK(typeQLineEdit)->Name("Type/key/qlineedit")->Unit(benchmark::kMicrosecond);

void typeTextInput(benchmark::State &state)
{
    QQuickView view;
    view.resize(240, 44);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick 2.0\nTextInput { width: 240; height: 44; font.pixelSize: 18 }", QUrl());
    std::unique_ptr<QQuickItem> input(qobject_cast<QQuickItem *>(component.create()));
    if (!input) {
        state.SkipWithError("no TextInput");
        return;
    }
    input->setParentItem(view.contentItem());
    int swaps = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&swaps] { ++swaps; });
    showExposed(&view);
    input->forceActiveFocus();
    const auto waitForFrame = [&view, &swaps](int before) {
        for (int i = 0; i < 1000 && swaps == before; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    waitForFrame(0);
    int typed = 0;
    for (auto _ : state) {
        const int before = swaps;
        QKeyEvent press = typedA();
        QCoreApplication::sendEvent(&view, &press);
        if (++typed == kKeysPerField) {
            typed = 0;
            input->setProperty("text", QString());
        }
        waitForFrame(before);
    }
    input.reset();
}
BENCHMARK(typeTextInput)->Name("Type/key/textinput")->Unit(benchmark::kMicrosecond)->UseRealTime();

// 10,000 characters of words of 1 to 9 letters.
QString words()
{
    QString text;
    for (int i = 0; text.size() < 10000; ++i) {
        text += QString(1 + i * 7 % 9, QChar('a' + i % 26));
        text += QLatin1Char(' ');
    }
    text.truncate(10000);
    return text;
}

void wordForwardOurs(benchmark::State &state)
{
    EditorScreen screen;
    EditorWidgetImpl *impl = screen.editor->editorImpl();
    impl->setText(words());
    impl->setModalEditing(true);
    for (auto _ : state) {
        impl->_cursorWordForward();
        if (impl->mCursorPosition >= impl->mText.size())
            impl->setCursorPosition(0, 0);
    }
}
BENCHMARK(wordForwardOurs)->Name("Word/forward/ours")->Unit(benchmark::kMicrosecond);

void wordForwardQLineEdit(benchmark::State &state)
{
    QLineEdit edit;
    edit.setMaxLength(20000);
    edit.setText(words());
    edit.home(false);
    for (auto _ : state) {
        edit.cursorWordForward(false);
        if (edit.cursorPosition() >= edit.text().size())
            edit.home(false);
    }
}
BENCHMARK(wordForwardQLineEdit)->Name("Word/forward/qlineedit")->Unit(benchmark::kMicrosecond);

void backspaceOurs(benchmark::State &state)
{
    EditorScreen screen;
    EditorWidgetImpl *impl = screen.editor->editorImpl();
    const QString full = words();
    impl->setText(full);
    impl->setModalEditing(true);
    impl->setCursorPosition(full.size(), 0);
    for (auto _ : state) {
        impl->_backspaceWord();
        if (impl->mText.size() < 5000) {
            impl->setText(full);
            impl->setCursorPosition(full.size(), 0);
        }
    }
}
BENCHMARK(backspaceOurs)->Name("Word/backspace/ours")->Unit(benchmark::kMicrosecond);

void backspaceQLineEdit(benchmark::State &state)
{
    QLineEdit edit;
    edit.setMaxLength(20000);
    const QString full = words();
    edit.setText(full);
    for (auto _ : state) {
        edit.cursorWordBackward(true);
        edit.del();
        if (edit.text().size() < 5000) {
            edit.setText(full);
            edit.end(false);
        }
    }
}
BENCHMARK(backspaceQLineEdit)->Name("Word/backspace/qlineedit")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QtQuick peer draws with the software scene graph, which the offscreen
    // platform supports.
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
        qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    QApplication app(argc, argv);
    ResourceManager::getResourceManager();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qlineedit"}, {"ours", "textinput"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceManager::stopLoader();
    return 0;
}
