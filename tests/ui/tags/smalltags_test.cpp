// The small visible tags and their widgets: the button (its select key, model and
// skin events), the label, the tab (the widget of its content) and the canvas (its
// drawing by URI, inline text or file), the handles of every widget kind as a
// re-skin rebuilds them, and the inline canvas drawn as the engine's tool draws the
// same file.
#include "script_support.h"
#include "tags_support.h"

#include "ui/core/domelement.h"
#include "ui/core/keys/keys.h"
#include "ui/core/widgets/button/buttonwidget.h"
#include "ui/core/widgets/canvas/canvaswidget.h"
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/core/widgets/editor/editorwidgetimpl.h"
#include "ui/core/widgets/formwidget.h"
#include "ui/core/widgets/listwidget.h"
#include "ui/core/widgets/listwidgetimpl.h"
#include "ui/tags/buttontag.h"
#include "ui/tags/canvastag.h"
#include "ui/tags/labeltag.h"
#include "ui/tags/models/buttondm.h"
#include "ui/tags/tabtag.h"
#include "ui/tags/textproperty.h"

#include "player/document/vocabulary.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/udom/svgelement.h"

#include "svgraster.h"


#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <typeinfo>

using namespace tagstest;
using TIRN::MMS::Event;

namespace {

constexpr quint32 kSelectKey = Keys::KEY_SELECT;
constexpr quint32 kReturnKey = Keys::KEY_CENTER_SELECT;
constexpr quint32 kUpKey = Keys::KEY_UP;

QByteArray contentSkin(const char *name)
{
    return QByteArray(VESK_CONTENT_DIR "/skins/default/") + name;
}

QByteArray readFixture(const char *name)
{
    QFile file(vesktest::fixture(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A key event of the code ("keydown", "keyup", repeat) for the key.
Event keyEvent(quint32 code, quint32 key)
{
    Event event;
    event.clear();
    event.code = code;
    event.keyIdentifier = key;
    return event;
}

// The custom events that reach the widget's root element.
struct RootRecorder
{
    explicit RootRecorder(SVGWidget *widget)
    {
        if (TIRN::MMS::Document *document = widget->engineDocument())
            TIRN::MMS::Element::addEventListener(document->firstChild, Event::MASK | Event::CUSTOM, &recorder,
                                                 nullptr, false, false);
    }
    widgettest::CustomEventRecorder recorder;
};

// A button that records its handler runs.
class ProbeButton : public ButtonTag, public HandlerProbe
{
public:
    explicit ProbeButton(Log *runs)
    {
        setName(QStringLiteral("button"));
        log = runs;
        name = "button";
        setAttribute(UITag::CSS_file, QString::fromUtf8(contentSkin("button/button.svg")));
        setAttribute(QStringLiteral("fields"), "label=label");
        setAttribute(ATTR_LABEL, "Choose");
    }
    bool executeHandler(const QString &event, bool defer) override { return recordHandler(event, defer); }
};

// A model that counts the keys it is offered.
class KeyCountingDM : public TagDM
{
public:
    explicit KeyCountingDM(int *keys) : TagDM(nullptr), mKeys(keys) {}
    int handleKey(Event *) override
    {
        ++*mKeys;
        return 0;
    }

private:
    int *mKeys;
};

// The number of children of the widget's root element; -1 without a document.
int rootChildren(SVGWidget *widget)
{
    TIRN::MMS::Document *document = widget ? widget->engineDocument() : nullptr;
    if (!document || !document->firstChild)
        return -1;
    int count = 0;
    for (TIRN::XML::XMLElement *child = document->firstChild->firstChild; child; child = child->nextSibling)
        ++count;
    return count;
}

QString textOf(SVGWidget *widget, const char *id)
{
    const NodeRef<SVGDocument> document = widget->getDocument();
    SVGElement *element = document ? document->getElementById(id) : nullptr;
    const QString text = element ? QString::fromUtf16(element->getTextContent()) : QString();
    SVGNode::deleteRef(element);
    return text;
}

class SmallTagsTest : public TagsTest
{
};

TEST_F(SmallTagsTest, TheButtonsSelectKeyRunsSelectOncePerPressAndDrawsPressAndRelease)
{
    Log runs;
    ViewTree tree;
    ProbeButton *button = tree.add(new ProbeButton(&runs));
    button->prepareToRun();
    SVGWidget *widget = button->existingWidget();
    ASSERT_NE(widget, nullptr) << "made when the view prepares its tags";
    EXPECT_STREQ(widget->mClassName, "ButtonWidget");
    ASSERT_NE(dynamic_cast<ButtonDM *>(widget->getDataModel()), nullptr);
    EXPECT_EQ(textOf(widget, "label"), QStringLiteral("Choose"));
    RootRecorder root(widget);

    const struct
    {
        quint32 code, key;
        int result;
        const char *heard; // the custom event, or null
        size_t runs;       // handler runs so far
        bool consumed;
    } steps[] = {
        {Event::KEYDOWN, kSelectKey, 1, "select", 1, true},  {Event::KEY_REPEAT, kSelectKey, 1, "unselect", 1, false},
        {Event::KEYUP, kSelectKey, 1, "unselect", 1, false}, {Event::KEYDOWN, kReturnKey, 1, "select", 2, true},
        {Event::KEYUP, kReturnKey, 1, "unselect", 2, false}, {Event::KEYDOWN, kUpKey, 0, nullptr, 2, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << step.code << " " << step.key);
        root.recorder.names.clear();
        Event event = keyEvent(step.code, step.key);
        EXPECT_EQ(widget->impl()->handleKeyEvent(&event), step.result);
        EXPECT_EQ(event.consumed != 0, step.consumed);
        if (step.heard)
            EXPECT_EQ(root.recorder.names, std::vector<std::string>{step.heard});
        else
            EXPECT_TRUE(root.recorder.names.empty());
        EXPECT_EQ(runs.size(), step.runs);
    }
    EXPECT_EQ(runs.front(), "handler button select");
}

TEST_F(SmallTagsTest, AButtonThatIsDisabledOrHiddenRunsNoSelectHandler)
{
    for (const char *attribute : {"enabled", "visible"}) {
        SCOPED_TRACE(attribute);
        Log runs;
        ViewTree tree;
        ProbeButton *button = tree.add(new ProbeButton(&runs));
        button->setAttribute(QLatin1String(attribute), "false");
        SVGWidget *widget = button->getWidget();
        RootRecorder root(widget);
        Event event = keyEvent(Event::KEYDOWN, kSelectKey);
        EXPECT_EQ(widget->impl()->handleKeyEvent(&event), 1);
        EXPECT_TRUE(runs.empty());
        EXPECT_EQ(root.recorder.names, std::vector<std::string>{"select"}) << "the skin still sinks";
        button->setAttribute(QLatin1String(attribute), "true");
        widget->impl()->handleKeyEvent(&event);
        EXPECT_EQ(runs.size(), 1u);
    }
}

TEST_F(SmallTagsTest, AButtonWithoutAModelHandsEveryKeyToTheBaseWhichAnswersFalse)
{
    ButtonWidget widget(contentSkin("button/button.svg").constData());
    ASSERT_EQ(widget.getDataModel(), nullptr);
    RootRecorder root(&widget);
    for (quint32 key : {kSelectKey, kReturnKey, kUpKey}) {
        for (quint32 code : {quint32(Event::KEYDOWN), quint32(Event::KEYUP)}) {
            Event event = keyEvent(code, key);
            EXPECT_EQ(widget.impl()->handleKeyEvent(&event), 0);
            EXPECT_FALSE(event.consumed);
        }
    }
    EXPECT_TRUE(root.recorder.names.empty());
    EXPECT_EQ(widget.impl()->handleKeyEvent(nullptr), 0);
}

// Every handle the project has: its name, and after a re-skin an implementation of
// its own kind that holds the same model.
TEST_F(SmallTagsTest, RecreatingEachHandleKeepsItsKindAndItsModel)
{
    const QByteArray skin = contentSkin("button/button.svg");
    const std::string list = widgettest::skin("list/flat.svg");
    const std::string editor = widgettest::skin("editor.svg");
    const struct
    {
        const char *name;
        std::function<SVGWidget *()> make;
        const char *file;
    } kinds[] = {
        {"ButtonWidget", [&] { return new ButtonWidget(skin.constData()); }, skin.constData()},
        {"CanvasWidget", [&] { return new CanvasWidget(skin.constData()); }, skin.constData()},
        {"CanvasWidget", [] { return new CanvasWidget("<svg/>", 6); }, skin.constData()},
        {"EditorWidget", [&] { return new EditorWidget(editor.c_str()); }, editor.c_str()},
        {"FormWidget", [&] { return new FormWidget(list.c_str()); }, list.c_str()},
        {"ListWidget", [&] { return new ListWidget(list.c_str()); }, list.c_str()},
    };
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<SVGWidget> widget(kind.make());
        EXPECT_STREQ(widget->mClassName, kind.name);
        ASSERT_NE(widget->impl(), nullptr);
        EXPECT_EQ(widget->impl()->getDataModel(), nullptr) << "made without a model";
        const std::type_info &kindOfImpl = typeid(*widget->impl());
        std::unique_ptr<SVGWidgetImpl> made(widget->makeImpl());
        EXPECT_EQ(typeid(*made), kindOfImpl);
        EXPECT_EQ(made->getDataModel(), nullptr);

        auto *model = new TagDM(nullptr);
        widget->setDataModel(model);
        widget->recreate(kind.file);
        ASSERT_NE(widget->impl(), nullptr);
        EXPECT_EQ(typeid(*widget->impl()), kindOfImpl);
        EXPECT_EQ(widget->impl()->getDataModel(), model);
        EXPECT_STREQ(widget->mClassName, kind.name);
    }
}

TEST_F(SmallTagsTest, ACanvasPassesKeyPressesAndRepeatsToItsModelButNeverReleases)
{
    int keys = 0;
    CanvasWidget widget("<svg></svg>", 11);
    widget.setDataModel(new KeyCountingDM(&keys));
    widget.realize();
    Event down = keyEvent(Event::KEYDOWN, kUpKey);
    Event repeat = keyEvent(Event::KEY_REPEAT, kUpKey);
    Event up = keyEvent(Event::KEYUP, kUpKey);
    EXPECT_EQ(widget.impl()->handleKeyEvent(&down), 0);
    EXPECT_EQ(widget.impl()->handleKeyEvent(&repeat), 0);
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(widget.impl()->handleKeyEvent(&up), 0);
    EXPECT_EQ(widget.impl()->handleKeyEvent(nullptr), 0);
    EXPECT_EQ(keys, 2);

    // Without a document nothing reaches the model.
    CanvasWidget broken("<svg", 4);
    EXPECT_EQ(broken.engineDocument(), nullptr);
    broken.setDataModel(new KeyCountingDM(&keys));
    broken.realize();
    EXPECT_EQ(broken.impl()->handleKeyEvent(&down), 0);
    EXPECT_EQ(keys, 2);
}

// Which drawing a canvas shows, by what it is given.
TEST_F(SmallTagsTest, ACanvasDrawsItsURIThenItsDataThenItsTextThenItsFileElseTheEmptyDrawing)
{
    vesktest::ScratchDir scratch;
    const QByteArray swatch = readFixture("tags/canvas/swatch.svg");
    ASSERT_FALSE(swatch.isEmpty());
    scratch.write(QStringLiteral("pic.svg"), swatch);
    const QString one = QStringLiteral("<svg><rect width='5' height='5'/></svg>");
    const QString two = QStringLiteral("<svg><rect width='5' height='5'/><rect width='2' height='2'/></svg>");
    const int swatchChildren = 4; // gradient, rect, circle, path
    const struct
    {
        const char *name;
        std::vector<std::pair<QString, QString>> attributes;
        int rootChildren;
    } cases[] = {
        {"uri and data: the URI", {{ATTR_URI, QStringLiteral("pic.svg")}, {ATTR_DATA, one}}, swatchChildren},
        {"data and text: the data", {{ATTR_DATA, one}, {ATTR_CDATA, two}}, 1},
        {"text and file: the text", {{ATTR_CDATA, two}, {UITag::CSS_file, QString::fromUtf8(contentSkin("label/label.svg"))}}, 2},
        {"file alone", {{UITag::CSS_file, scratch.path() + QStringLiteral("/pic.svg")}}, swatchChildren},
        {"empty data: the empty drawing", {{ATTR_DATA, QString(QLatin1String(""))}, {ATTR_CDATA, two}}, 0},
        {"nothing: the empty drawing", {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ViewTree tree;
        tree.view->setDocumentUri(VeskUri(QStringLiteral("file://") + scratch.path() + QStringLiteral("/view.xml")));
        auto *canvas = tree.add(new CanvasTag);
        canvas->setName(QStringLiteral("canvas"));
        for (const auto &attribute : c.attributes)
            canvas->setAttribute(attribute.first, attribute.second);
        EXPECT_TRUE(canvas->getFile().isNull());
        SVGWidget *widget = canvas->getWidget();
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->mClassName, "CanvasWidget");
        EXPECT_EQ(rootChildren(widget), c.rootChildren);
        EXPECT_TRUE(widget->mFocused) << "focused when made";
        EXPECT_NE(dynamic_cast<TagDM *>(widget->getDataModel()), nullptr);
    }
}

TEST_F(SmallTagsTest, ACanvasWhoseURINamesNoFileDrawsNothing)
{
    ViewTree tree;
    tree.view->setDocumentUri(VeskUri(QStringLiteral("file:///nonexistent-dir/view.xml")));
    auto *canvas = tree.add(new CanvasTag);
    canvas->setAttribute(ATTR_URI, "missing.svg");
    canvas->setAttribute(ATTR_DATA, "<svg/>");
    vesktest::CaptureFd out(1);
    SVGWidget *widget = canvas->getWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->engineDocument(), nullptr);
    EXPECT_TRUE(out.text().contains("\"missing.svg\" names no local file")) << out.text().constData();
}

TEST_F(SmallTagsTest, ATabShowsTheWidgetOfItsFirstVisibleChildThatHasOne)
{
    ViewTree tree;
    auto *tab = tree.add(new TabTag);
    EXPECT_EQ(tab->getWidget(), nullptr) << "no children";
    auto *plain = new Tag;
    plain->setName(QStringLiteral("handler"));
    tab->addChild(plain);
    EXPECT_EQ(tab->getWidget(), nullptr) << "no visible children";

    auto *label = new LabelTag;
    label->setName(QStringLiteral("label"));
    tab->addChild(label);
    auto *second = new LabelTag;
    second->setName(QStringLiteral("label"));
    tab->addChild(second);
    ASSERT_EQ(label->existingWidget(), nullptr);
    SVGWidget *widget = tab->getWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget, label->existingWidget()) << "the first child's widget, made";
    EXPECT_EQ(second->existingWidget(), nullptr);
    EXPECT_EQ(tab->existingWidget(), nullptr) << "none of its own";
    EXPECT_EQ(tab->getWidget(), widget);
}

TEST_F(SmallTagsTest, ALabelIsNeverFocusableAndTakesOnlyStringsForItsLabel)
{
    ViewTree tree;
    auto *label = tree.add(new LabelTag);
    label->setName(QStringLiteral("label"));
    label->setAttribute(ATTR_LABEL, "Old");
    label->setAttribute(QStringLiteral("fields"), "title=label");
    EXPECT_FALSE(label->isFocusable());
    EXPECT_EQ(label->getSupportedTypes(ATTR_LABEL), kTextPropertyTypes);
    SVGWidget *widget = label->getWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_STREQ(widget->mClassName, "SVGWidget");
    EXPECT_EQ(textOf(widget, "title"), QStringLiteral("Old")) << "classes.css: one.svg";

    {
        vesktest::CaptureFd out(1);
        EXPECT_FALSE(label->setNativeProperty(ATTR_LABEL, variant(5)));
        EXPECT_TRUE(out.text().contains("[ERROR] LabelTag::setNativeProperty() 'label' must be string\n"))
            << out.text().constData();
    }
    EXPECT_EQ(label->getNativeProperty(ATTR_LABEL), variant(QStringLiteral("Old")));
    EXPECT_TRUE(label->setNativeProperty(ATTR_LABEL, variant(QStringLiteral("New"))));
    EXPECT_EQ(textOf(label->existingWidget(), "title"), QStringLiteral("New")) << "rebuilt at once";
}

// A script of the player's interpreter holding the button as "ok".
class ButtonScript : public SmallTagsTest
{
protected:
    static void expose(Node *node) { scripttest::expose("ok", node); }
    static variant eval(const char *text) { return scripttest::eval(text); }
    void TearDown() override { expose(nullptr); }
};

TEST_F(ButtonScript, ScriptsWriteTheButtonsTextsAsStringsOnly)
{
    Log runs;
    ViewTree tree;
    ProbeButton *button = tree.add(new ProbeButton(&runs));
    button->setId(QStringLiteral("ok"));
    SVGWidget *widget = button->getWidget();
    for (const char *name : {"label", "icon", "visible"})
        EXPECT_EQ(button->getSupportedTypes(QLatin1String(name)), kTextPropertyTypes) << name;
    EXPECT_EQ(button->getSupportedTypes(QStringLiteral("id")), unsigned(VARIANT_TYPE_STRING));
    const variant node = button->getNodeV();
    expose(VARIANT_TO_NODE(node));

    // A value that is not a string reaches the tag (not kept on the script's
    // wrapper, where it changed nothing and said nothing) and is refused aloud.
    const struct
    {
        const char *script;
        const char *name;
    } refused[] = {{"ok.label = 5;", "label"},
                   {"ok.label = 2.5;", "label"},
                   {"ok.visible = false;", "visible"},
                   {"ok.icon = null;", "icon"}};
    for (const auto &c : refused) {
        vesktest::CaptureFd out(1);
        eval(c.script);
        EXPECT_TRUE(out.text().contains("[ERROR] ButtonTag::setNativeProperty() '" + QByteArray(c.name) +
                                        "' must be string\n"))
            << c.script << out.text().constData();
    }
    EXPECT_EQ(eval("ok.label"), variant(QStringLiteral("Choose")));
    EXPECT_EQ(eval("ok.visible"), variant()) << "nothing kept on the wrapper";
    EXPECT_EQ(button->getAttribute(ATTR_LABEL, false), QStringLiteral("Choose"));
    for (const char *name : {"label", "icon", "visible"}) {
        vesktest::CaptureFd out(1);
        EXPECT_FALSE(button->setNativeProperty(QLatin1String(name), variant(5)));
        EXPECT_TRUE(out.text().contains("[ERROR] ButtonTag::setNativeProperty() '" + QByteArray(name) +
                                        "' must be string\n"))
            << out.text().constData();
    }
    EXPECT_TRUE(button->findAttribute(ATTR_ICON) == nullptr);
    EXPECT_EQ(button->existingWidget(), widget);

    eval("ok.label = 'Done';");
    EXPECT_EQ(button->getAttribute(ATTR_LABEL, false), QStringLiteral("Done"));
    EXPECT_EQ(textOf(button->existingWidget(), "label"), QStringLiteral("Done")) << "rebuilt at once";
    EXPECT_FALSE(button->isDirty());
    EXPECT_STREQ(button->existingWidget()->mClassName, "ButtonWidget");
    EXPECT_NE(dynamic_cast<ButtonWidgetImpl *>(button->existingWidget()->impl()), nullptr);
}

// The inline canvas draws what its file draws: the same SVG as "data", as the
// element's text and by "uri", in a canvas of the drawing's size, gives the engine
// tool's pixels of the file over the same (transparent) start.
TEST(InlineCanvas, DrawsAsTheEnginesToolDrawsItsFile)
{
    widgettest::CanvasFixture small(60, 40);
    const QString file = vesktest::fixture(QStringLiteral("tags/canvas/swatch.svg"));
    const QString text = QString::fromUtf8(readFixture("tags/canvas/swatch.svg")).trimmed();
    QImage reference;
    std::string error;
    RenderInput transparent;
    transparent.background = 0;
    ASSERT_EQ(renderSvgFile(file.toLocal8Bit().constData(), 60, 40, &reference, &error, &transparent), 0) << error;

    const std::pair<const char *, QString> givens[] = {
        {"data", ATTR_DATA}, {"text", ATTR_CDATA}, {"uri", ATTR_URI}};
    for (const auto &given : givens) {
        SCOPED_TRACE(given.first);
        ViewTree tree;
        tree.view->setDocumentUri(VeskUri(QStringLiteral("file://") + QFileInfo(file).path() + QStringLiteral("/v.xml")));
        auto *canvas = tree.add(new CanvasTag);
        canvas->setAttribute(given.second, given.second == ATTR_URI ? QStringLiteral("swatch.svg") : text);
        SVGWidget *widget = canvas->getWidget();
        const MMExtent rect = {0, 0, 60, 40};
        widget->resize(&rect);
        small.canvas()->setRootWidget(widget);
        const QImage drawn = small.paintAll();
        small.canvas()->setRootWidget(nullptr);
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  reference.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

} // namespace

namespace {

// The canvas's "fields" bind its drawing like any skin: a refresh shows new values.
TEST_F(SmallTagsTest, ACanvasRefreshShowsItsFieldsInItsDrawing)
{
    ViewTree tree;
    auto *canvas = tree.add(new CanvasTag);
    canvas->setAttribute(ATTR_DATA,
                         "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                         "width='240' height='320'><defs><rect id='red' width='50' height='50' fill='#ff0000'/>"
                         "<rect id='blue' width='50' height='50' fill='#0000ff'/></defs>"
                         "<use id='chip' xlink:href='#red'/><text id='name' y='90'>red</text>"
                         "<text id='state' y='120'></text></svg>");
    canvas->setAttribute(QStringLiteral("fields"), "chip=chip;name=name;state=state");
    canvas->setAttribute(QStringLiteral("chip"), "red");
    canvas->setAttribute(QStringLiteral("name"), "red");
    canvas->setAttribute(QStringLiteral("state"), "");
    SVGWidget *widget = canvas->getWidget();
    const MMExtent rect = {0, 0, 240, 320};
    widget->resize(&rect);
    widgettest::CanvasFixture::tick();
    canvas->setAttribute(QStringLiteral("chip"), "blue");
    canvas->setAttribute(QStringLiteral("name"), "blue");
    canvas->setAttribute(QStringLiteral("state"), "chosen");
    canvas->refreshTag();
    EXPECT_EQ(textOf(widget, "name"), QStringLiteral("blue"));
    EXPECT_EQ(textOf(widget, "state"), QStringLiteral("chosen"));
}

} // namespace

namespace {

// A button whose select handler writes its own label, as a script may.
class RelabellingButton : public ProbeButton
{
public:
    using ProbeButton::ProbeButton;
    bool executeHandler(const QString &event, bool defer) override
    {
        ProbeButton::executeHandler(event, defer);
        if (event != EVENT_SELECT)
            return false;
        const SVGWidgetImpl *before = existingWidget()->impl();
        const bool written = setNativeProperty(ATTR_LABEL, variant(QStringLiteral("Done")));
        if (alsoReload)
            reload();
        keptItsImplementation = existingWidget()->impl() == before;
        return written;
    }
    bool alsoReload = false;
    bool keptItsImplementation = false;
};

// The label's write rebuilds the button from its skin while the button is still
// handling the key that ran the handler.
TEST_F(SmallTagsTest, AButtonMayRelabelItselfFromItsSelectHandler)
{
    for (bool alsoReload : {false, true}) {
        SCOPED_TRACE(alsoReload ? "label and reload" : "label");
        Log runs;
        ViewTree tree;
        auto *button = tree.add(new RelabellingButton(&runs));
        button->alsoReload = alsoReload;
        SVGWidget *widget = button->getWidget();
        const MMExtent rect = {0, 0, 120, 36};
        widget->resize(&rect);
        widget->setFocus(true, false);
        Event down = keyEvent(Event::KEYDOWN, kSelectKey);
        widget->propagateEvent(&down);
        EXPECT_TRUE(down.consumed);
        EXPECT_TRUE(button->keptItsImplementation) << "not rebuilt inside its key handling";
        widgettest::CanvasFixture::tick();
        EXPECT_EQ(textOf(widget, "label"), QStringLiteral("Done"));
        Event up = keyEvent(Event::KEYUP, kSelectKey);
        widget->propagateEvent(&up);
        widgettest::CanvasFixture::tick();
        EXPECT_EQ(std::count(runs.begin(), runs.end(), "handler button select"), 1);
        EXPECT_EQ(button->existingWidget(), widget);
        EXPECT_NE(dynamic_cast<ButtonWidgetImpl *>(widget->impl()), nullptr);
        EXPECT_FALSE(button->isDirty());
    }
}

} // namespace
