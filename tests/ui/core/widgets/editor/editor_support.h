#pragma once
// What the editor tests share: a form tag holding an editor tag, both recording the
// handlers that run on them; the editor's widget on the test skin as the canvas's
// root (keys sent to the canvas reach it); a "statusbar" source whose
// systeminfo.input node records every "status" write; engine key events.
#include "ui/core/widgets/editor/editorkbinputfield.h"
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/core/widgets/editor/editorwidgetimpl.h"
#include "ui/core/domelement.h"
#include "ui/core/widgets/formwidget.h"
#include "ui/tags/models/editordm.h"
#include "ui/tags/uitag.h"

#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/memnode.h"

#include "svg/namespaces/core/events/event.h"

#include "widget_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <string>
#include <vector>

namespace editortest {

using Log = std::vector<std::string>;

// The input-status node: every "status" written, in order.
class StatusRecorder : public MemNode
{
public:
    StatusRecorder() : MemNode(QStringLiteral("input")) {}
    bool setNativeProperty(const QString &name, const variant &value) override
    {
        if (name == QLatin1String("status"))
            statuses.push_back(value.intValue());
        return MemNode::setNativeProperty(name, value);
    }
    // How many writes differed from the value before them (starting from `first`).
    int changes(int first) const
    {
        int count = 0;
        for (int value : statuses) {
            count += value != first;
            first = value;
        }
        return count;
    }
    std::vector<int> statuses;
};

class StatusBarSource : public DataSource
{
public:
    StatusBarSource()
    {
        auto *root = new MemNode(QString());
        mRoot = variant(static_cast<Node *>(root));
        auto *info = new MemNode(QStringLiteral("systeminfo"));
        input = new StatusRecorder;
        info->setNativeProperty(QStringLiteral("input"), variant(static_cast<Node *>(input)));
        root->setNativeProperty(QStringLiteral("systeminfo"), variant(static_cast<Node *>(info)));
    }
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override { return DataSource::queryInterface(id, out); }
    variant getRootNode(const QString &) override { return mRoot; }

    StatusRecorder *input;

private:
    variant mRoot;
};

// A visible tag that records the handlers run on it.
template <class Widget>
class ProbeTag : public UITag
{
public:
    ProbeTag(const char *element, Log *log, std::string skin) : mLog(log), mSkin(std::move(skin))
    {
        setName(QString::fromLatin1(element));
    }
    QString getFile() override { return QString::fromStdString(widgettest::skin(mSkin.c_str())); }
    SVGWidget *makeWidget(const char *file) override { return file ? new Widget(file) : nullptr; }
    bool executeHandler(const QString &event, bool defer) override
    {
        mLog->push_back(getName().toStdString() + " " + event.toStdString() + (defer ? " deferred" : ""));
        return true;
    }

private:
    Log *mLog;
    std::string mSkin;
};

class EditorTag : public ProbeTag<EditorWidget>
{
public:
    EditorTag(Log *log, const char *skin) : ProbeTag("editor", log, skin)
    {
        setAttribute(QStringLiteral("fields"), "Text=data");
    }
    SVGDataModel *createModel() override { return new EditorDM(this); }
};

using FormTag = ProbeTag<FormWidget>;

inline TIRN::MMS::Event keyEvent(quint32 code, int key)
{
    TIRN::MMS::Event event;
    event.clear();
    event.code = code;
    event.keyIdentifier = quint32(key);
    return event;
}

// Counts the events of one type that reach an object.
class EventCounter : public QObject
{
public:
    EventCounter(QObject *target, int type) : mTarget(target), mType(type) { target->installEventFilter(this); }
    ~EventCounter() override { mTarget->removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == mType)
            ++count;
        return false;
    }
    int count = 0;

private:
    QObject *mTarget;
    int mType;
};

class EditorTest : public ::testing::Test
{
protected:
    EditorTest()
    {
        DataSourceManager::setDataSource(QStringLiteral("statusbar"), mStatusBar);
        mForm->addChild(mEditorTag);
        editor = static_cast<EditorWidget *>(mEditorTag->getWidget());
        const MMExtent rect = {0, 0, 240, 40};
        editor->resize(&rect);
        mCanvas.canvas()->setRootWidget(editor);
    }
    ~EditorTest() override
    {
        mCanvas.canvas()->setRootWidget(nullptr);
        Tag::discard(mForm);
        mStatusBar->release();
    }

    EditorWidgetImpl *impl() const { return editor->editorImpl(); }
    SVGCanvas *canvas() const { return mCanvas.canvas(); }
    StatusRecorder *status() const { return mStatusBar->input; }
    FormWidget *form() { return static_cast<FormWidget *>(mForm->getWidget()); }
    UITag *editorTag() const { return mEditorTag; }

    int key(quint32 code, int k)
    {
        TIRN::MMS::Event event = keyEvent(code, k);
        return impl()->handleKeyEvent(&event);
    }
    int press(int k) { return key(TIRN::MMS::Event::KEYDOWN, k); }
    // A key typed at the canvas, as Qt delivers it.
    void type(const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(canvas(), &down);
            QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(canvas(), &up);
        }
    }
    // Text and cursor into the editor, in modal editing.
    void editing(const QString &text, int cursor)
    {
        impl()->setModalEditing(true);
        impl()->setText(text);
        impl()->setCursorPosition(cursor, 0);
    }
    // The element "Text"'s editing state.
    template <typename T>
    int elementState(T (DOMElement::*get)() const)
    {
        const NodeRef<DOMElement> element = impl()->getElementByName("Text");
        const int value = element ? int((element.get()->*get)()) : -1;
        return value;
    }

    Log log;
    widgettest::CanvasFixture mCanvas;
    StatusBarSource *mStatusBar = new StatusBarSource;
    FormTag *mForm = new FormTag("form", &log, "plain.svg");
    EditorTag *mEditorTag = new EditorTag(&log, "editor.svg");
    EditorWidget *editor = nullptr;
};

} // namespace editortest
