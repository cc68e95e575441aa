// The editor tag over the project's editor and picker skins (content/skins/default):
// the attributes into the text editor, the date picker it becomes with "type"
// "date", the script members "value" and "maxLength", the commit function it
// writes for its view's script (with the mends that keep that script parsing) and
// the commit run under the process's interpreter.
#include "ui/tags/editor/commitscript.h"
#include "ui/tags/editortag.h"
#include "ui/tags/models/editordm.h"
#include "ui/tags/models/pickerdm.h"
#include "ui/tags/view.h"

#include "../script_support.h"

#include "ui/core/globalcontext.h"
#include "ui/core/keys/keys.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/domelement.h"
#include "ui/core/widgets/editor/editorkbinputfield.h"
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/core/widgets/editor/editorwidgetimpl.h"
#include "ui/core/widgets/picker/pickerwidget.h"
#include "ui/core/widgets/picker/pickerwidgetimpl.h"

#include "svg/namespaces/core/events/event.h"

#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/memnode.h"
#include "zscript/scripting.h"

#include "capture.h"
#include "scoped_env.h"
#include "utildatetime.h"
#include "widget_support.h"
#include "zapplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// An editor tag that records the handlers run on it.
class RecordingEditor : public EditorTag
{
public:
    explicit RecordingEditor(Log *log = nullptr) : mLog(log) { setName(QStringLiteral("editor")); }
    bool executeHandler(const QString &event, bool defer) override
    {
        if (mLog)
            mLog->push_back("editor " + event.toStdString());
        return EditorTag::executeHandler(event, defer);
    }

private:
    Log *mLog;
};

// A container tag (a form's place in the tree) that records its handlers.
class Container : public UITag
{
public:
    Container(const char *element, const char *id, Log *log = nullptr) : mLog(log)
    {
        setName(QString::fromLatin1(element));
        setId(QString::fromLatin1(id));
    }
    bool executeHandler(const QString &event, bool) override
    {
        if (mLog)
            mLog->push_back(getName().toStdString() + " " + event.toStdString());
        return true;
    }

private:
    Log *mLog;
};

// The "player" source's "vc": scripts' "view" is a node whose "tags" is the view.
class ViewContextSource : public DataSource
{
public:
    explicit ViewContextSource(Tag *view)
    {
        auto *context = new MemNode(QStringLiteral("vc"));
        mContext = variant(static_cast<Node *>(context));
        context->setNativeProperty(QStringLiteral("tags"), view->getNodeV());
    }
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override { return DataSource::queryInterface(id, out); }
    variant getRootNode(const QString &name) override { return name == QLatin1String("vc") ? mContext : VARIANT_NULL; }

private:
    variant mContext;
};

variant eval(const QString &script)
{
    variant result;
    Scripting *scripting = Scripting::getScripting();
    ZScriptTrasher handle(scripting->loadAndEvalScript(script, -1, result, QString(), 0), scripting);
    return result;
}

class EditorTagTest : public ::testing::Test
{
protected:
    EditorTagTest() : mResources("SARN_RESOURCE_PATH", VESK_CONTENT_DIR)
    {
        GlobalContext::getContext()->initSkinPath();
        mView->setName(QStringLiteral("view"));
    }
    ~EditorTagTest() override
    {
        Tag::discard(mView);
        GlobalContext::getContext()->initSkinPath();
    }

    // An editor in the view (inside `parent` when given) with the attributes.
    RecordingEditor *editor(std::initializer_list<std::pair<const char *, const char *>> attributes,
                            Tag *parent = nullptr, const char *id = "name")
    {
        auto *tag = new RecordingEditor(&log);
        tag->setId(QString::fromLatin1(id));
        bool date = false;
        for (const auto &a : attributes) {
            tag->setAttribute(QString::fromLatin1(a.first), QString::fromUtf8(a.second));
            date = date || (QByteArray(a.first) == "type" && QByteArray(a.second) == "date");
        }
        if (!tag->findAttribute(QStringLiteral("file"))) {
            tag->setAttribute(QStringLiteral("file"), date ? "picker/picker.svg" : "editor/editor.svg");
            tag->setAttribute(QStringLiteral("fields"),
                              date ? "Field1=field1;Field2=field2;Field3=field3;weekday=weekday" : "Text=data");
        }
        (parent ? parent : mView)->addChild(tag);
        return tag;
    }
    static EditorWidget *textWidget(EditorTag *tag) { return dynamic_cast<EditorWidget *>(tag->existingWidget()); }

    Log log;
    vesktest::ScopedEnv mResources;
    widgettest::CanvasFixture mCanvas;
    Tag *mView = new Container("view", "v", &log);
};

TEST_F(EditorTagTest, TheTypeNamesTheEditModeCaseSensitively)
{
    const struct
    {
        const char *type;
        int mode;
    } cases[] = {{"text", 0},    {"name", 1}, {"url", 2}, {"phone", 3},    {"email", 4},   {"numeric", 5},
                 {"zip", 6},     {"password", 7}, {"Password", 0}, {"", 0}, {"date ", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        RecordingEditor *tag = editor({{"type", c.type}});
        tag->prepareToRun();
        ASSERT_NE(textWidget(tag), nullptr);
        EXPECT_EQ(int(textWidget(tag)->editorImpl()->mode()), c.mode);
    }
}

TEST_F(EditorTagTest, PreparingPutsTheDataAndTheAttributesIntoTheEditor)
{
    vesktest::CaptureFd out(1);
    RecordingEditor *tag = editor({{"data", "hello"}, {"readOnly", "true"}, {"enabled", "no"}, {"maxLength", "12"},
                                   {"maskChar", "#"}, {"maxLines", "3"}, {"type", "password"}});
    tag->prepareToRun();
    EditorWidget *widget = textWidget(tag);
    ASSERT_NE(widget, nullptr);
    EditorWidgetImpl *impl = widget->editorImpl();
    EXPECT_EQ(widget->getText(), QStringLiteral("hello"));
    EXPECT_EQ(widget->getDisplayText(), QStringLiteral("#####"));
    EXPECT_TRUE(impl->mReadOnly);
    EXPECT_TRUE(impl->mEnabled);
    EXPECT_EQ(impl->maxLength(), 12);
    EXPECT_EQ(impl->mCursorPosition, 5);
    const NodeRef<DOMElement> text = impl->getElementByName("Text");
    ASSERT_NE(text, nullptr);
    unsigned int error = 0;
    char *lines = text->getTraitNS("http://www.w3.org/2000/svg", "zind:lines-max", error);
    EXPECT_STREQ(lines, "3");
    free(lines);
    EXPECT_EQ(out.text(), QByteArray());
    // The canvas's class takes text from the input method.
    auto *application = qobject_cast<ZApplication *>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    EXPECT_TRUE(application->editableWidgets().contains(QStringLiteral("SVGCanvas")));
}

TEST_F(EditorTagTest, BadNumbersAndMasksPrintTheirLineAndChangeNothing)
{
    const struct
    {
        const char *name;
        const char *value;
        const char *line; // null: nothing printed
    } cases[] = {
        {"maxLength", "", nullptr},
        {"maxLength", "ten", "[ERROR] <editor> - invalid value 'ten' for attribute 'max-length'\n"},
        {"maskChar", "", nullptr},
        {"maskChar", "ab", "[ERROR] <editor> - invalid value 'ab' for attribute 'mask-char'\n"},
        {"maxLines", "", "[ERROR] <editor> - invalid value '' for attribute 'lines-max'\n"},
        {"maxLines", "2x", "[ERROR] <editor> - invalid value '2x' for attribute 'lines-max'\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        vesktest::CaptureFd out(1);
        RecordingEditor *tag = editor({{c.name, c.value}, {"type", "password"}, {"data", "abc"}});
        tag->prepareToRun();
        EXPECT_EQ(out.text(), QByteArray(c.line ? c.line : ""));
        EditorWidgetImpl *impl = textWidget(tag)->editorImpl();
        EXPECT_EQ(impl->maxLength(), -1);
        // No mask set: the editor shows '*'.
        EXPECT_EQ(textWidget(tag)->getDisplayText(), QStringLiteral("***"));
    }
}

TEST_F(EditorTagTest, ValueReadsTheTextAndTakesOnlyStrings)
{
    RecordingEditor *tag = editor({{"data", "abc"}});
    EXPECT_EQ(tag->getNativeProperty(QStringLiteral("value")).toString(), QStringLiteral(""));
    EXPECT_FALSE(tag->getNativeProperty(QStringLiteral("value")).toString().isNull());
    tag->prepareToRun();
    tag->refreshTag();
    EXPECT_EQ(tag->getNativeProperty(QStringLiteral("value")).toString(), QStringLiteral("abc"));
    EXPECT_FALSE(tag->setNativeProperty(QStringLiteral("value"), variant(5)));
    EXPECT_EQ(textWidget(tag)->getText(), QStringLiteral("abc"));
    EXPECT_TRUE(tag->setNativeProperty(QStringLiteral("value"), variant(QStringLiteral("x"))));
    EXPECT_EQ(textWidget(tag)->getText(), QStringLiteral("x"));
    // The skin shows it at the next refresh.
    auto shown = [&] {
        const NodeRef<DOMElement> text = textWidget(tag)->editorImpl()->getElementByName("Text");
        const uint16_t *content = text ? text->getTextContent() : nullptr;
        const QString value = content ? QString::fromUtf16(content) : QString();
        return value;
    };
    EXPECT_EQ(shown(), QStringLiteral("abc"));
    tag->refreshTag();
    EXPECT_EQ(shown(), QStringLiteral("x"));
}

TEST_F(EditorTagTest, MaxLengthWritesTakeIntegersOnly)
{
    RecordingEditor *tag = editor({});
    tag->prepareToRun();
    vesktest::CaptureFd out(1);
    EXPECT_FALSE(tag->setNativeProperty(QStringLiteral("maxLength"), variant(QStringLiteral("7"))));
    EXPECT_EQ(out.text(), QByteArray("[ERROR] EditorTag::setNativeProperty() 'maxLength' must be integer\n"));
    EXPECT_EQ(textWidget(tag)->editorImpl()->maxLength(), -1);
    EXPECT_TRUE(tag->setNativeProperty(QStringLiteral("maxLength"), variant(7)));
    EXPECT_EQ(textWidget(tag)->editorImpl()->maxLength(), 7);
    EXPECT_EQ(tag->getAttribute(QStringLiteral("maxLength"), true), QStringLiteral("7"));
    EXPECT_EQ(tag->getNativeProperty(QStringLiteral("maxLength")).toString(), QStringLiteral("7"));
}

// Through the script bridge: a maxLength that is no integer reaches the tag and is
// refused with its line, instead of staying on the script object as what was written.
TEST_F(EditorTagTest, ScriptMaxLengthWritesReachTheTagWhateverTheirType)
{
    RecordingEditor *tag = editor({});
    tag->prepareToRun();
    const variant node = tag->getNodeV();
    scripttest::expose("edTag", VARIANT_TO_NODE(node));
    for (const char *write : {"edTag.maxLength = 1e20", "edTag.maxLength = 2.5", "edTag.maxLength = '7'",
                              "edTag.maxLength = true"}) {
        SCOPED_TRACE(write);
        vesktest::CaptureFd out(1);
        scripttest::eval(write);
        EXPECT_EQ(out.text(), QByteArray("[ERROR] EditorTag::setNativeProperty() 'maxLength' must be integer\n"));
        EXPECT_EQ(textWidget(tag)->editorImpl()->maxLength(), -1);
        EXPECT_EQ(scripttest::eval("String(edTag.maxLength)").toString(), QStringLiteral("undefined"));
    }
    scripttest::eval("edTag.maxLength = 7");
    EXPECT_EQ(textWidget(tag)->editorImpl()->maxLength(), 7);
    EXPECT_EQ(scripttest::eval("edTag.maxLength").toString(), QStringLiteral("7"));
    scripttest::eval("delete this.edTag");
}

TEST_F(EditorTagTest, TheScriptMembersAnswerTheirTypes)
{
    RecordingEditor *tag = editor({});
    EXPECT_EQ(tag->getSupportedTypes(QStringLiteral("value")), unsigned(VARIANT_TYPE_STRING));
    EXPECT_EQ(tag->getSupportedTypes(QStringLiteral("maxLength")), kAnyScriptValueTypes);
    EXPECT_EQ(tag->getSupportedTypes(QStringLiteral("commit")), unsigned(VARIANT_TYPE_INVALID));
    EXPECT_EQ(tag->getSupportedTypes(QStringLiteral("refresh")), unsigned(VARIANT_TYPE_METHOD));
}

TEST_F(EditorTagTest, TypingRunsContentChangedOnTheEditorAndItsAncestors)
{
    auto *form = new Container("form", "f", &log);
    mView->addChild(form);
    RecordingEditor *tag = editor({}, form);
    tag->prepareToRun();
    EditorWidget *widget = textWidget(tag);
    const MMExtent rect = {0, 0, 240, 44};
    widget->resize(&rect);
    mCanvas.canvas()->setRootWidget(widget);
    widget->setModalEditing(true);
    log.clear();
    ZTextEditInterface *field = widget->getInputField();
    ASSERT_NE(field, nullptr);
    field->insertString(field->getCursorPos(), QStringLiteral("a"), true);
    EXPECT_EQ(log, (Log{"editor contentChanged", "form contentChanged", "view contentChanged"}));
    EXPECT_EQ(tag->getNativeProperty(QStringLiteral("value")).toString(), QStringLiteral("a"));
    mCanvas.canvas()->setRootWidget(nullptr);
}

// Deleting is a change as typing is: each character the clear key takes, and a
// deletion by the input method, runs contentChanged on the editor and its ancestors.
TEST_F(EditorTagTest, ClearingTheTextRunsContentChangedOnTheEditorAndItsAncestors)
{
    auto *form = new Container("form", "f", &log);
    mView->addChild(form);
    RecordingEditor *tag = editor({{"data", "ab"}}, form);
    tag->prepareToRun();
    EditorWidget *widget = textWidget(tag);
    const MMExtent rect = {0, 0, 240, 44};
    widget->resize(&rect);
    mCanvas.canvas()->setRootWidget(widget);
    widget->setModalEditing(true);
    const Log changed = {"editor contentChanged", "form contentChanged", "view contentChanged"};
    for (const char *left : {"a", ""}) {
        SCOPED_TRACE(left);
        log.clear();
        TIRN::MMS::Event clear;
        clear.clear();
        clear.code = TIRN::MMS::Event::KEYDOWN;
        clear.keyIdentifier = Keys::KEY_CLEAR;
        widget->propagateEvent(&clear);
        EXPECT_EQ(log, changed);
        EXPECT_EQ(tag->getNativeProperty(QStringLiteral("value")).toString(), QLatin1String(left));
    }
    widget->setModalEditing(true);
    ZTextEditInterface *field = widget->getInputField();
    ASSERT_NE(field, nullptr);
    field->insertString(field->getCursorPos(), QStringLiteral("xy"), true);
    log.clear();
    field->deleteString(QPoint(0, 0), 2, true);
    EXPECT_EQ(log, changed);
    EXPECT_EQ(tag->getNativeProperty(QStringLiteral("value")).toString(), QStringLiteral(""));
    mCanvas.canvas()->setRootWidget(nullptr);
}

// ---- date pickers ----

TEST_F(EditorTagTest, ADateEditorIsAPickerWithItsBoundsAndSounds)
{
    UTIL_DateTime::setDateFormat(0);
    RecordingEditor *tag = editor({{"type", "date"},
                                   {"data", "12/25/2008"},
                                   {"minDate", "1/1/2000"},
                                   {"maxDate", "31/12/2010"},
                                   {"defaultDate", "1/6/2005"},
                                   {"wrap", "no"},
                                   {"wrapResponse", "ding"},
                                   {"endofscroll-response", "bump"}});
    tag->prepareToRun();
    EXPECT_TRUE(tag->isDate());
    auto *picker = dynamic_cast<PickerWidget *>(tag->getWidget());
    ASSERT_NE(picker, nullptr);
    PickerWidgetImpl *impl = picker->pickerImpl();
    EXPECT_EQ(impl->mMaxYear, 2010);
    EXPECT_TRUE(impl->mbFieldWrap);
    EXPECT_FALSE(impl->mbAlwaysEditing);
    EXPECT_EQ(impl->wrapSound(), QStringLiteral("ding"));
    EXPECT_EQ(impl->errorSound(), QStringLiteral("bump"));
    EXPECT_EQ(tag->getNativeProperty(QStringLiteral("value")).toString(), QStringLiteral("12/25/2008"));
    auto *model = dynamic_cast<PickerDM *>(picker->getDataModel());
    ASSERT_NE(model, nullptr);
    char field1[] = "field1";
    char other[] = "fields";
    EXPECT_EQ(model->getField(tag, field1), QStringLiteral("12"));
    EXPECT_EQ(model->getField(tag, other).isNull(), true);
    // "value" writes are a text editor's; "maxLength" only sets the attribute.
    EXPECT_FALSE(tag->setNativeProperty(QStringLiteral("value"), variant(QStringLiteral("1/1/2001"))));
    EXPECT_EQ(tag->getNativeProperty(QStringLiteral("value")).toString(), QStringLiteral("12/25/2008"));
    EXPECT_TRUE(tag->setNativeProperty(QStringLiteral("maxLength"), variant(4)));
    EXPECT_EQ(tag->getAttribute(QStringLiteral("maxLength"), true), QStringLiteral("4"));
    UTIL_DateTime::setDateFormat(0);
}

TEST_F(EditorTagTest, ADateEditorWithABadBoundHasNoWidgetFromThenOn)
{
    for (const char *bad : {"minDate", "maxDate", "defaultDate"}) {
        SCOPED_TRACE(bad);
        RecordingEditor *tag = editor({{"type", "date"},
                                       {"data", "1/1/2005"},
                                       {"minDate", "1/1/2000"},
                                       {"maxDate", "31/12/2010"},
                                       {"defaultDate", "1/6/2005"},
                                       {bad, "31/2/2005"}});
        tag->prepareToRun();
        EXPECT_TRUE(tag->pickerFailed());
        EXPECT_EQ(tag->existingWidget(), nullptr);
        // Neither the model's fields nor a form's embedding make one again.
        EXPECT_EQ(tag->getWidget(), nullptr);
        EXPECT_EQ(tag->getNativeProperty(QStringLiteral("value")).toString(), QStringLiteral(""));
        PickerDM model(tag);
        char data[] = "data";
        // The model falls back on the tag's attribute.
        EXPECT_EQ(model.getField(tag, data), QStringLiteral("1/1/2005"));
        EXPECT_EQ(tag->existingWidget(), nullptr);
        tag->refreshTag();
    }
}

// Without its widget (no "defaultDate", or a bad bound) a date editor's "value" is
// "": its commit, through the generated function and the data expression, must
// leave the data as the user had it.
TEST_F(EditorTagTest, ADateEditorWithoutItsWidgetLeavesItsDataAtCommit)
{
    auto *source = new ViewContextSource(mView);
    DataSourceManager::setDataSource(QStringLiteral("player"), source);
    const struct
    {
        const char *form;
        const char *defaultDate; // null: none
        const char *minDate;
    } cases[] = {{"noDefault", nullptr, "1/1/2000"}, {"badBound", "1/6/2005", "31/2/2005"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        mView->addChild(new Container("form", c.form));
        RecordingEditor *tag = editor({{"type", "date"}, {"data", "$committedDate"}, {"minDate", c.minDate},
                                       {"maxDate", "31/12/2010"}},
                                      mView->findChildById(QString::fromLatin1(c.form)));
        if (c.defaultDate)
            tag->setAttribute(QStringLiteral("defaultDate"), QString::fromLatin1(c.defaultDate));
        eval(QStringLiteral("committedDate = '1/2/2003'"));
        tag->prepareToRun();
        ASSERT_EQ(tag->existingWidget(), nullptr);
        eval(tag->generateScript());
        tag->commitTag();
        EXPECT_EQ(eval(QStringLiteral("committedDate")).toString(), QStringLiteral("1/2/2003"));
    }
    eval(QStringLiteral("delete committedDate"));
    source->release();
}

// ---- the commit function ----

TEST_F(EditorTagTest, TheCommitFunctionNamesTheEditorFromTheView)
{
    const struct
    {
        const char *form;   // the form's id (null: the editor is the view's child)
        const char *id;     // the editor's
        const char *data;   // null: no "data"
        const char *script; // "" when nothing is generated
    } cases[] = {
        {"f", "name", "$E", "view.tags.f.name.commit = function () {\n\t E = view.tags.f.name.value;\n};\n\n"},
        {nullptr, "name", "$$flow.x", "view.tags.name.commit = function () {\n\t flow.x = view.tags.name.value;\n};\n\n"},
        {"f", "name", "E", "view.tags.f.name.commit = function () {};\n\n"},
        {"f", "name", nullptr, "view.tags.f.name.commit = function () {};\n\n"},
        // One pass: a "%3" of the expression stays as written.
        {"f", "n", "$a[i%3]", "view.tags.f.n.commit = function () {\n\t a[i%3] = view.tags.f.n.value;\n};\n\n"},
        {"f", "n", "$a['%1']", "view.tags.f.n.commit = function () {\n\t a['%1'] = view.tags.f.n.value;\n};\n\n"},
        // Ids that are no identifiers are written as strings.
        {"a-b", "1x", "$E",
         "view.tags[\"a-b\"][\"1x\"].commit = function () {\n\t E = view.tags[\"a-b\"][\"1x\"].value;\n};\n\n"},
        {"f", "q\"\\\n", nullptr, "view.tags.f[\"q\\\"\\\\\\u000a\"].commit = function () {};\n\n"},
        {"f", "new", nullptr, "view.tags.f[\"new\"].commit = function () {};\n\n"},
        // Nothing can name these tags.
        {"", "name", "$E", ""},
        {"f", "", "$E", ""},
        {"f", "12", "$E", ""},
        {"f", "refresh", "$E", ""}, // a method of the form's node
        {"f", "length", "$E", ""},  // the node's child count
        // An expression that cannot be assigned to: the empty function.
        {"f", "name", "$a b", "view.tags.f.name.commit = function () {};\n\n"},
        {"f", "name", "$x; }", "view.tags.f.name.commit = function () {};\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.form ? c.form : "-") + " " + c.id + " " + (c.data ? c.data : "-"));
        // A view of its own: the forms' ids would repeat.
        auto *view = new Container("view", "v");
        mView->addChild(view);
        Tag *parent = view;
        if (c.form) {
            parent = new Container("form", c.form);
            view->addChild(parent);
        }
        RecordingEditor *tag = c.data ? editor({{"data", c.data}}, parent, c.id) : editor({}, parent, c.id);
        const QString script = tag->generateScript();
        EXPECT_EQ(script.toStdString(), c.script);
        EXPECT_FALSE(script.isNull());
        if (!script.isEmpty()) {
            EXPECT_TRUE(commitscript::parses(script));
        }
    }
}

// A second tag of the same id is not what the script reaches by that id.
TEST_F(EditorTagTest, AnEditorBehindADuplicateIdGetsNoCommitFunction)
{
    mView->addChild(new Container("form", "f"));
    auto *second = new Container("form", "f");
    mView->addChild(second);
    EXPECT_EQ(editor({{"data", "$E"}}, second)->generateScript(), QString());
    EXPECT_EQ(editor({{"data", "$E"}}, nullptr, "f")->generateScript(), QString());
}

// The view's script as the document builder gathers it, evaluated; then a commit
// copies the editor's text into the data expression.
TEST_F(EditorTagTest, CommittingAssignsTheTextToTheDataExpression)
{
    auto *form = new Container("form", "f");
    mView->addChild(form);
    RecordingEditor *tag = editor({{"data", "$committedText"}}, form);
    RecordingEditor *broken = editor({{"data", "$E"}}, form, "");
    tag->prepareToRun();
    auto *source = new ViewContextSource(mView);
    DataSourceManager::setDataSource(QStringLiteral("player"), source);
    const QString script = QStringLiteral("<!-- editor -->\n") + broken->generateScript() +
                           QStringLiteral("<!-- editor -->\n") + tag->generateScript();
    eval(script);
    ASSERT_TRUE(tag->setNativeProperty(QStringLiteral("value"), variant(QStringLiteral("typed"))));
    tag->commitTag();
    EXPECT_EQ(eval(QStringLiteral("committedText")).toString(), QStringLiteral("typed"));
    tag->setNativeProperty(QStringLiteral("value"), variant(QStringLiteral("again")));
    eval(QStringLiteral("view.tags.f.name.commit()"));
    EXPECT_EQ(eval(QStringLiteral("committedText")).toString(), QStringLiteral("again"));
    eval(QStringLiteral("delete committedText"));
    source->release();
}

} // namespace
