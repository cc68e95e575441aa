// Forms, tab groups and progress bars over small markup: the form's rows, its
// focusable marks and its jump box (found by the list widget at the first digit,
// opened and closed by the form widget's keys), the tab group's widget settings and
// page switch, and the progress bar's listener on a reporting node.
#include "list_support.h"

#include "ui/core/domelement.h"
#include "ui/core/keys/keys.h"
#include "ui/core/keys/keytranslator.h"
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/core/widgets/editor/editorwidgetimpl.h"
#include "ui/core/widgets/formwidget.h"
#include "ui/core/widgets/listwidgetimpl.h"
#include "ui/core/widgets/progresswidget.h"
#include "ui/core/widgets/tabwidget.h"
#include "ui/core/script/progressevent.h"
#include "ui/tags/formtag.h"
#include "ui/tags/models/formdm.h"
#include "ui/tags/models/tabgrpdm.h"
#include "ui/tags/progressbartag.h"
#include "ui/tags/progresslistener.h"
#include "ui/tags/tabgrptag.h"

#include "core/memnode.h"

#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"

#include <algorithm>

using listtest::ListTest;
using TIRN::MMS::Event;

namespace {

using namespace Keys;
const char kSvgNs[] = "http://www.w3.org/2000/svg";

Event keyDown(quint32 key)
{
    Event event;
    event.clear();
    event.code = Event::KEYDOWN;
    event.keyIdentifier = key;
    return event;
}

// Keys and custom events that reach a skin document.
class Recorder : public TIRN::XML::EventListener
{
public:
    void handleEvent(Event *event) override
    {
        if (event->code == Event::KEYDOWN)
            keys.push_back(event->keyIdentifier);
        if (auto *report = dynamic_cast<ProgressEvent *>(event->nativeObject))
            reports.push_back({event->name ? event->name : "", report->progress(), report->maxValue()});
        if (stop && event->nativeObject)
            event->nativeObject->setNativeProperty(QStringLiteral("stopPropagation"), variant(1));
    }
    struct Report
    {
        std::string name;
        int progress;
        int maxValue;
        bool operator==(const Report &o) const
        {
            return name == o.name && progress == o.progress && maxValue == o.maxValue;
        }
    };
    std::vector<quint32> keys;
    std::vector<Report> reports;
    bool stop = false;
};

// A node that reports progress to its listeners, as an Observable node does. It
// records the calls it gets; one that ignores "removeListener" keeps its listeners.
class ReporterNode : public MemNode
{
public:
    ReporterNode() : MemNode(QStringLiteral("reporter")) {}
    unsigned int getSupportedTypes(const QString &name) override
    {
        if (name == QLatin1String("addListener") || name == QLatin1String("removeListener") ||
            name == QLatin1String("start"))
            return VARIANT_TYPE_METHOD;
        return MemNode::getSupportedTypes(name);
    }
    variant callNative(const QString &name, int argc, variant *argv) override
    {
        calls << name;
        if (name == QLatin1String("addListener") && argc == 1)
            listeners.append(argv[0]);
        else if (name == QLatin1String("removeListener") && argc == 1 && !ignoresRemove)
            listeners.removeAll(argv[0]);
        else if (name != QLatin1String("start"))
            return MemNode::callNative(name, argc, argv);
        return VARIANT_TRUE;
    }
    // Each listener's "handle" with the given arguments.
    void report(int argc, variant *argv)
    {
        const QList<variant> now = listeners;
        for (const variant &listener : now)
            listener.nodeValue()->call(QStringLiteral("handle"), argc, argv);
    }
    void reportSelf()
    {
        variant self(static_cast<Node *>(this));
        report(1, &self);
    }

    QStringList calls;
    QList<variant> listeners;
    bool ignoresRemove = false;
};

class FormTabsTest : public ListTest
{
public:
    void SetUp() override
    {
        ListTest::SetUp();
        eval("lt.holder = new Node();"
             "lt.items = lt.node('d', [lt.node('Ann'), lt.node('Bob'), lt.node('Cy')]);");
        holder()->setNativeProperty(QStringLiteral("box"), variant(static_cast<Node *>(new MemNode("jb"))));
    }
    static Node *holder() { return eval("lt.holder").nodeValue(); }

    FormTag *form(const char *markup)
    {
        auto *tag = dynamic_cast<FormTag *>(load(markup, "form"));
        if (tag)
            prepareInView();
        return tag;
    }
    // Prepares the view's tags, not the view itself (which would open a window).
    void prepareInView()
    {
        const QList<Tag *> children = mRoot->getChildren();
        for (Tag *child : children)
            child->prepareToRun();
    }
    static FormWidgetImpl *impl(FormTag *tag)
    {
        auto *widget = dynamic_cast<FormWidget *>(tag->getWidget());
        return widget ? widget->formImpl() : nullptr;
    }
    static UITag *child(Tag *tag, const char *id) { return dynamic_cast<UITag *>(findId(tag, QString::fromLatin1(id))); }
    static Tag *findId(Tag *tag, const QString &id)
    {
        if (tag->getId() == id)
            return tag;
        for (Tag *c : tag->getChildren()) {
            if (Tag *found = findId(c, id))
                return found;
        }
        return nullptr;
    }
    static int press(SVGWidgetImpl *target, quint32 key, Event *out = nullptr)
    {
        Event event = keyDown(key);
        const int result = target->handleKeyEvent(&event);
        if (out)
            *out = event;
        return result;
    }
    static QByteArray trait(SVGWidget *widget, const char *id, const char *name)
    {
        const NodeRef<DOMElement> element = widget->impl()->getElementByName(id);
        if (!element)
            return "(none)";
        unsigned int error = 0;
        char *text = element->getTraitNS(kSvgNs, name, error);
        const QByteArray value = text ? QByteArray(text) : QByteArray();
        TIRN::Graphics2D::mmFree(text);
        return value;
    }
    static QString log() { return text("lt.log.join(',')"); }
};

// A form with an editor that serves as jump box and a list; the list's "jumpbox"
// names the editor (the node "jb").
const char kJumpBoxForm[] =
    "<form id=\"f\" file=\"form.svg\" fields=\"formitem=widget\" jumpBoxEnabled=\"true\">"
    "<editor id=\"jb\" file=\"one.svg\" visible=\"false\"/>"
    "<list id=\"names\" file=\"list.svg\" data=\"$lt.items\" fields=\"label=label\" jumpbox=\"$lt.holder.box\"/>"
    "</form>";

} // namespace

// ---- the list widget hands the jump box to its form ----

TEST_F(FormTabsTest, TheFirstDigitOnAListHandsItsJumpBoxToTheFormThatEnablesIt)
{
    const struct
    {
        const char *name;
        const char *markup;
        const char *form;
        bool found;
    } cases[] = {
        {"enabled on the list's form",
         "<form id=\"f\" jumpBoxEnabled=\"true\"><list id=\"names\" file=\"list.svg\" data=\"$lt.items\""
         " jumpbox=\"$lt.holder.box\"/></form>",
         "f", true},
        {"enabled on the outer form only",
         "<form id=\"outer\" jumpBoxEnabled=\"true\"><form id=\"f\"><list id=\"names\" file=\"list.svg\""
         " data=\"$lt.items\" jumpbox=\"$lt.holder.box\"/></form></form>",
         "outer", true},
        {"not enabled",
         "<form id=\"f\"><list id=\"names\" file=\"list.svg\" data=\"$lt.items\" jumpbox=\"$lt.holder.box\"/></form>",
         "f", false},
        {"jumpbox not a node",
         "<form id=\"f\" jumpBoxEnabled=\"true\"><list id=\"names\" file=\"list.svg\" data=\"$lt.items\""
         " jumpbox=\"jb\"/></form>",
         "f", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Tag *list = load(c.markup, "list");
        ASSERT_NE(list, nullptr);
        prepareInView();
        auto *owner = dynamic_cast<FormTag *>(child(mRoot, c.form));
        ASSERT_NE(owner, nullptr);
        auto *listImpl = dynamic_cast<ListWidgetImpl *>(static_cast<UITag *>(list)->getWidget()->impl());
        ASSERT_NE(listImpl, nullptr);
        listImpl->mbEnableShortcuts = true;
        QString node = QStringLiteral("kept");
        QString listId = QStringLiteral("kept");
        press(listImpl, '2');
        EXPECT_EQ(owner->isFormJumpBox(node, listId), c.found);
        EXPECT_EQ(listImpl->mbJumpBox, c.found);
        EXPECT_EQ(node, c.found ? QStringLiteral("jb") : QStringLiteral("kept"));
        EXPECT_EQ(listId, c.found ? QStringLiteral("names") : QStringLiteral("kept"));
        // Without a jump box the list's own shortcut focused the second item; with
        // one the digit is left to the form.
        EXPECT_EQ(listImpl->getDataModel()->focusedItem(), c.found ? static_cast<unsigned long>(-1) : 1ul);
    }
}

// ---- the form tag and its model ----

TEST_F(FormTabsTest, JumpBoxParametersAreAnsweredOnlyOnceSet)
{
    FormTag tag;
    QString node = QStringLiteral("a");
    QString listId = QStringLiteral("b");
    EXPECT_FALSE(tag.isFormJumpBox(node, listId));
    EXPECT_EQ(node + listId, QStringLiteral("ab"));
    tag.setJumpBoxParameters(QStringLiteral("jb"), QStringLiteral("names"));
    EXPECT_TRUE(tag.isFormJumpBox(node, listId));
    EXPECT_EQ(node, QStringLiteral("jb"));
    EXPECT_EQ(listId, QStringLiteral("names"));
}

TEST_F(FormTabsTest, LabelRowsAreMarkedUnfocusableByTheirItemNumber)
{
    const struct
    {
        const char *name;
        const char *children;
        const char *marks; // "focusable" of formitem.0 .. formitem.3
    } cases[] = {
        {"a label among buttons", "<button id=\"a\"/><label id=\"l\"/><button id=\"b\"/>", "true,false,true"},
        {"editors and buttons only", "<button id=\"a\"/><editor id=\"e\"/>", "true,true"},
        // The handler and the menu are no rows: the label is row 1, not row 3.
        {"a handler and a menu before a label",
         "<button id=\"a\"/><handler event=\"x\"/><menu id=\"m\"/><label id=\"l\"/>", "true,false"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray markup =
            QByteArray("<form id=\"f\" file=\"form.svg\" fields=\"formitem=widget\">") + c.children + "</form>";
        FormTag *tag = form(markup.constData());
        ASSERT_NE(tag, nullptr);
        QStringList marks;
        for (int row = 0; row < tag->getChildList().size(); ++row)
            marks << QString::fromLatin1(trait(tag->getWidget(), ("formitem." + QByteArray::number(row)).constData(),
                                               "focusable"));
        EXPECT_EQ(marks.join(QLatin1Char(',')), QLatin1String(c.marks));
    }
}

TEST_F(FormTabsTest, SetFocusableWritesTheRowsMarkAndIgnoresMissingRows)
{
    FormTag *tag = form("<form id=\"f\" file=\"form.svg\" fields=\"formitem=widget\"><button/><button/>"
                        "<button/><button/></form>");
    auto *widget = dynamic_cast<FormWidget *>(tag->getWidget());
    widget->setFocusable(3, 0);
    EXPECT_EQ(trait(widget, "formitem.3", "focusable"), QByteArray("false"));
    widget->setFocusable(3, 1);
    EXPECT_EQ(trait(widget, "formitem.3", "focusable"), QByteArray("true"));
    widget->setFocusable(9, 0); // no such row: nothing
    EXPECT_EQ(trait(widget, "formitem.9", "focusable"), QByteArray("(none)"));
}

TEST_F(FormTabsTest, FormModelFocusesOnlyNewIndexesAndHandsOutChildWidgets)
{
    FormTag *tag = form("<form id=\"f\" file=\"form.svg\" fields=\"formitem=widget\">"
                        "<handler event=\"focus\"><eval expr=\"lt.log.push('focus')\"/></handler>"
                        "<button id=\"a\"/><button id=\"b\" file=\"one.svg\"/></form>");
    auto *model = dynamic_cast<FormDM *>(tag->getDataModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->focusedItem(), static_cast<unsigned long>(-1));
    model->focus(1);
    model->focus(1);
    model->focus(5);
    EXPECT_EQ(log(), QStringLiteral("focus")) << "the focused index and one past the end run nothing";
    EXPECT_EQ(model->focusedItem(), 1ul);

    // A child whose widget was never asked for gets one now, kept by the child.
    UITag *fresh = new tagstest::ProbeTag("button");
    fresh->setAttribute(QStringLiteral("file"), "one.svg");
    tag->addChild(fresh);
    tag->buildChildList();
    ASSERT_EQ(fresh->existingWidget(), nullptr);
    unsigned char owned = 7;
    char field[] = "widget";
    SVGWidget *made = model->getForeignObject(fresh, field, &owned);
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(made, fresh->existingWidget());
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(model->getForeignObject(nullptr, field, &owned), nullptr);
}

// ---- the form widget's jump box ----

TEST_F(FormTabsTest, ADigitOpensTheEditorAndNavigationOrSoftKeysCloseIt)
{
    FormTag *tag = form(kJumpBoxForm);
    ASSERT_NE(tag, nullptr);
    tag->setJumpBoxParameters(QStringLiteral("jb"), QStringLiteral("names"));
    FormWidgetImpl *formImpl = impl(tag);
    UITag *editor = child(tag, "jb");
    UITag *list = child(tag, "names");
    ASSERT_TRUE(formImpl && editor && list);
    // The list's skin must have loaded: its document's root hears the keys.
    ASSERT_NE(list->getWidget()->engineDocument(), nullptr);
    Recorder listKeys;
    TIRN::XML::XMLElement *listRoot = list->getWidget()->engineDocument()->firstChild;
    TIRN::MMS::Element::addEventListener(listRoot, Event::KEYDOWN, &listKeys, nullptr, false, false);

    // Ready and closed: KEY_DOWN is not the form's.
    EXPECT_EQ(press(formImpl, KEY_DOWN), 0);
    EXPECT_TRUE(formImpl->isJumpBoxReady());
    EXPECT_EQ(formImpl->mEditorRow, 0);
    EXPECT_EQ(formImpl->mListRow, 1);
    EXPECT_FALSE(formImpl->isEditorShown());

    // After closing, the key goes on to the list: the list handles select and
    // KEY_UP itself (consumed, so the recorder behind its own listener hears
    // nothing), and KEY_LSK passes through it. KEY_RSK is consumed and stopped by
    // the form, so the list's document delivers it to nobody.
    const struct
    {
        const char *name;
        quint32 key;
        bool consumed;
        std::vector<quint32> heardBehindList;
    } closers[] = {
        {"KEY_RSK", KEY_RSK, true, {}},
        {"KEY_LSK", KEY_LSK, false, {KEY_LSK}},
        {"select", ListWidgetImpl::kSelectKey, true, {}},
        {"KEY_UP", KEY_UP, true, {}},
    };
    for (const auto &c : closers) {
        SCOPED_TRACE(c.name);
        listKeys.keys.clear();
        press(formImpl, '7');
        EXPECT_TRUE(formImpl->isEditorShown());
        EXPECT_EQ(editor->getAttribute(QStringLiteral("visible"), false), QStringLiteral("true"));
        auto *editorWidget = dynamic_cast<EditorWidget *>(editor->getWidget());
        ASSERT_NE(editorWidget, nullptr);
        EXPECT_TRUE(editorWidget->editorImpl()->isJumpBox());
        EXPECT_EQ(tag->getDataModel()->focusedItem(), 0ul) << "the editor's row";

        Event event;
        const unsigned long listFocus = list->getDataModel()->focusedItem();
        press(formImpl, c.key, &event);
        if (c.key == KEY_RSK) {
            EXPECT_NE(event.propagationStopped, 0);
            EXPECT_EQ(list->getDataModel()->focusedItem(), listFocus) << "not a key of the list";
        }
        EXPECT_FALSE(formImpl->isEditorShown());
        EXPECT_EQ(editor->getAttribute(QStringLiteral("visible"), false), QStringLiteral("false"));
        EXPECT_TRUE(editorWidget->getText().isEmpty());
        EXPECT_FALSE(editorWidget->isModalEditing());
        EXPECT_EQ(tag->getDataModel()->focusedItem(), 1ul) << "back to the list";
        EXPECT_EQ(event.consumed != 0, c.consumed);
        EXPECT_EQ(listKeys.keys, c.heardBehindList);
    }
    // While open, any other key goes on to the list, and the editor stays open.
    press(formImpl, '7');
    listKeys.keys.clear();
    press(formImpl, 'a');
    EXPECT_TRUE(formImpl->isEditorShown());
    EXPECT_EQ(listKeys.keys, std::vector<quint32>{'a'});
    // A release is never the form's.
    Event release = keyDown(KEY_RSK);
    release.code = Event::KEYUP;
    EXPECT_EQ(formImpl->handleKeyEvent(&release), 0);
    EXPECT_TRUE(formImpl->isEditorShown());
    TIRN::MMS::Element::removeEventListener(listRoot, Event::KEYDOWN, &listKeys, nullptr, false);
}

// The form's widget takes the form's own navigation keys, shortcuts and wrapping,
// and no translator at all without keys of its own (no fallback to the view's).
TEST_F(FormTabsTest, TheFormsWidgetTakesItsOwnKeysShortcutsAndWrapping)
{
    FormTag *tag = form("<form id=\"f\" file=\"form.svg\" fields=\"formitem=widget\" next=\"KEY_RIGHT\""
                        " enableShortcuts=\"true\" wrap=\"infinite\"><button/></form>");
    ASSERT_NE(tag, nullptr);
    FormWidgetImpl *set = impl(tag);
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->mpKeyTranslator, nullptr);
    EXPECT_EQ(set->mpKeyTranslator->mNext, QList<int>{int(KEY_RIGHT)});
    EXPECT_TRUE(set->mbEnableShortcuts);
    EXPECT_TRUE(set->mbWrap);
    EXPECT_TRUE(set->mbInfinite);

    FormTag *plain = form("<form id=\"f\" file=\"form.svg\" fields=\"formitem=widget\" wrap=\"loop\"><button/></form>");
    ASSERT_NE(plain, nullptr);
    FormWidgetImpl *bare = impl(plain);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->mpKeyTranslator, nullptr);
    EXPECT_FALSE(bare->mbEnableShortcuts);
    EXPECT_TRUE(bare->mbWrap);
    EXPECT_FALSE(bare->mbInfinite);
}

// A reload rebuilds the form's widget on its skin: a jump-box editor left open is
// closed first (the new widget starts closed and nothing would close the editor),
// and the rows that take no focus are marked again.
TEST_F(FormTabsTest, AReloadClosesTheOpenJumpBoxEditorAndMarksTheRowsAgain)
{
    const QByteArray markup = QByteArray(kJumpBoxForm).replace("</form>", "<label id=\"l\"/></form>");
    FormTag *tag = form(markup.constData());
    ASSERT_NE(tag, nullptr);
    tag->setJumpBoxParameters(QStringLiteral("jb"), QStringLiteral("names"));
    UITag *editor = child(tag, "jb");
    ASSERT_NE(editor, nullptr);
    press(impl(tag), '7');
    ASSERT_TRUE(impl(tag)->isEditorShown());
    ASSERT_EQ(editor->getAttribute(QStringLiteral("visible"), false), QStringLiteral("true"));

    tag->reloadTag();
    ASSERT_NE(impl(tag), nullptr);
    EXPECT_FALSE(impl(tag)->isEditorShown());
    EXPECT_EQ(editor->getAttribute(QStringLiteral("visible"), false), QStringLiteral("false"));
    auto *editorWidget = dynamic_cast<EditorWidget *>(editor->getWidget());
    ASSERT_NE(editorWidget, nullptr);
    EXPECT_FALSE(editorWidget->isModalEditing());
    EXPECT_EQ(trait(tag->getWidget(), "formitem.2", "focusable"), QByteArray("false")) << "the label's row";
    EXPECT_EQ(trait(tag->getWidget(), "formitem.1", "focusable"), QByteArray("true"));
}

TEST_F(FormTabsTest, TheJumpBoxIsLookedForAtEveryKeyUntilBothPartsAreFound)
{
    FormTag *tag = form("<form id=\"f\" file=\"form.svg\" fields=\"formitem=widget\">"
                        "<editor id=\"jb\" file=\"one.svg\"/><button id=\"x\"/></form>");
    tag->setJumpBoxParameters(QStringLiteral("jb"), QStringLiteral("names"));
    FormWidgetImpl *formImpl = impl(tag);
    press(formImpl, '1');
    EXPECT_FALSE(formImpl->isJumpBoxReady()) << "only the editor";
    EXPECT_EQ(formImpl->mpEditorTag, child(tag, "jb"));
    EXPECT_FALSE(formImpl->isEditorShown());

    auto *late = new tagstest::ProbeTag("button");
    late->setId(QStringLiteral("names"));
    tag->addChild(late);
    tag->buildChildList();
    press(formImpl, KEY_DOWN);
    EXPECT_TRUE(formImpl->isJumpBoxReady());
    EXPECT_EQ(formImpl->mListRow, 2);
}

TEST_F(FormTabsTest, AJumpBoxListIsFoundInASubFormButNotTwoLevelsDown)
{
    const struct
    {
        const char *name;
        const char *inner;
        bool ready;
    } cases[] = {
        {"one level", "<form id=\"sub\"><button/><button id=\"names\"/></form>", true},
        {"two levels", "<form id=\"sub\"><form id=\"deep\"><button id=\"names\"/></form></form>", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray markup = QByteArray("<form id=\"f\" file=\"form.svg\" fields=\"formitem=widget\">"
                                             "<editor id=\"jb\" file=\"one.svg\"/>") +
                                  c.inner + "</form>";
        FormTag *tag = form(markup.constData());
        FormWidgetImpl *formImpl = impl(tag);
        formImpl->calculateJumpBoxParameters(QStringLiteral("jb"), QStringLiteral("names"));
        EXPECT_EQ(formImpl->isJumpBoxReady(), c.ready);
        if (c.ready) {
            EXPECT_EQ(formImpl->mpSubformTag, child(tag, "sub"));
            EXPECT_EQ(formImpl->mSubformRow, 1);
            EXPECT_EQ(formImpl->mListRow, 1);
        }
    }
}

// ---- the tab group ----

TEST_F(FormTabsTest, TheTabGroupReadsItsWidgetSettingsOnce)
{
    const struct
    {
        const char *attributes;
        int begin;
        int end;
        bool carousel;
        bool sound;
        quint32 layout;
    } cases[] = {
        {"beginScrollIndex=\"2\"", 2, -1, false, true, ListWidgetImpl::HORIZONTAL_LAYOUT},
        {"beginScrollIndex=\"2x\" endScrollIndex=\"-3\"", -1, -3, false, true, ListWidgetImpl::HORIZONTAL_LAYOUT},
        // Only text that reads completely as a number is one.
        {"beginScrollIndex=\" 2\" endScrollIndex=\"2 \"", -1, -1, false, true, ListWidgetImpl::HORIZONTAL_LAYOUT},
        {"beginScrollIndex=\"+2\" endScrollIndex=\"-\"", -1, -1, false, true, ListWidgetImpl::HORIZONTAL_LAYOUT},
        {"type=\"carousel\" sound=\"noendlist\"", -1, -1, true, false, ListWidgetImpl::HORIZONTAL_LAYOUT},
        {"type=\"Carousel\" sound=\"other\"", -1, -1, false, true, ListWidgetImpl::HORIZONTAL_LAYOUT},
        {"class=\"vertical\"", -1, -1, false, true, ListWidgetImpl::VERTICAL_LAYOUT},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.attributes);
        const QByteArray markup =
            QByteArray("<tabGroup file=\"list.svg\" ") + c.attributes + "><tab/><tab/><tab/></tabGroup>";
        auto *group = dynamic_cast<TabgrpTag *>(load(markup.constData(), "tabGroup"));
        ASSERT_NE(group, nullptr);
        // The fixtures' style sheet gives the class "vertical" its layout.
        auto *view = dynamic_cast<View *>(mRoot);
        ASSERT_NE(view, nullptr);
        view->getCSS()->addFile(vesktest::fixture(QStringLiteral("tags/classes.css")), 0);
        view->getCSS()->processFileList();
        prepareInView();
        EXPECT_EQ(group->indexValue("beginScrollIndex"), c.begin);
        auto *strip = dynamic_cast<TabWidget *>(group->getWidget());
        ASSERT_NE(strip, nullptr);
        TabWidgetImpl *tabs = strip->tabImpl();
        EXPECT_EQ(tabs->mTabFirst, c.begin);
        EXPECT_EQ(tabs->mTabSecond, c.end);
        EXPECT_EQ(tabs->mbCarousel, c.carousel);
        EXPECT_EQ(tabs->mbSoundFeedback, c.sound);
        EXPECT_EQ(tabs->mLayoutType, c.layout);
    }
}

TEST_F(FormTabsTest, SwitchingTabsFocusesTheNewPageFirstAndRunsOnlyItsHandler)
{
    auto *group = dynamic_cast<TabgrpTag *>(load(
        "<tabGroup file=\"list.svg\" fields=\"label=label\">"
        "<handler event=\"focus\"><eval expr=\"lt.log.push('group')\"/></handler>"
        "<tab id=\"a\" label=\"A\"><handler event=\"focus\"><eval expr=\"lt.log.push('a')\"/></handler>"
        "<button file=\"one.svg\"/></tab>"
        "<tab id=\"b\" label=\"B\"><handler event=\"focus\"><eval expr=\"lt.log.push('b')\"/></handler>"
        "<button file=\"two.svg\"/></tab>"
        "<tab id=\"c\"><handler event=\"focus\"><eval expr=\"lt.log.push('c')\"/></handler></tab>"
        "</tabGroup>",
        "tabGroup"));
    ASSERT_NE(group, nullptr);
    prepareInView();
    auto *model = dynamic_cast<TabgrpDM *>(group->getDataModel());
    ASSERT_NE(model, nullptr);
    SVGWidget *pageA = child(group, "a")->getWidget();
    SVGWidget *pageB = child(group, "b")->getWidget();
    ASSERT_NE(pageA, nullptr);
    ASSERT_NE(pageB, nullptr);
    pageA->setFocus(false, false);
    pageB->setFocus(false, false);

    model->focus(1); // the first focus, from -1
    EXPECT_TRUE(pageB->mFocused);
    EXPECT_FALSE(pageA->mFocused) << "no other page touched";
    EXPECT_EQ(log(), QStringLiteral("b"));

    model->focus(1);
    EXPECT_EQ(log(), QStringLiteral("b")) << "the focused tab again: nothing";

    model->focus(0);
    EXPECT_TRUE(pageA->mFocused);
    EXPECT_FALSE(pageB->mFocused);
    model->focus(2); // a tab without a page still runs its handler
    EXPECT_FALSE(pageA->mFocused);
    model->focus(3);
    EXPECT_EQ(log(), QStringLiteral("b,a,c"));
    EXPECT_EQ(model->focusedItem(), 2ul);

    unsigned char owned = 5;
    char field[] = "page";
    EXPECT_EQ(model->getForeignObject(nullptr, field, &owned), nullptr);
    EXPECT_EQ(owned, 5) << "untouched for a null item";
    EXPECT_EQ(model->getForeignObject(child(group, "a"), field, &owned), pageA);
    EXPECT_EQ(owned, 0);
}

// ---- the progress bar ----

class ProgressBarTest : public FormTabsTest
{
public:
    void SetUp() override
    {
        FormTabsTest::SetUp();
        reporter = new ReporterNode;
        holder()->setNativeProperty(QStringLiteral("reporter"), variant(static_cast<Node *>(reporter)));
    }
    void TearDown() override
    {
        detach();
        FormTabsTest::TearDown();
    }
    ProgressBarTag *bar(const char *attributes = "", const char *label = "Downloading")
    {
        const QByteArray markup = QByteArray("<progressBar file=\"bar.svg\" data=\"$lt.holder.reporter\" ") +
                                  attributes + "><label label=\"" + label + "\"/></progressBar>";
        auto *tag = dynamic_cast<ProgressBarTag *>(load(markup.constData(), "progressBar"));
        if (tag) {
            prepareInView();
            attach(tag->getWidget());
        }
        return tag;
    }
    // The test's listener on the skin's fill.
    void attach(SVGWidget *widget)
    {
        detach();
        mFill = widget ? widget->impl()->getElementByName("progress-fill") : NodeRef<DOMElement>();
        unsigned int error = 0;
        if (mFill)
            mFill->addEventListenerNS(kSvgNs, "progress", &recorder, false, error, false);
    }
    void detach()
    {
        unsigned int error = 0;
        if (mFill)
            mFill->removeEventListenerNS(kSvgNs, "progress", &recorder, false, error);
        mFill = nullptr;
    }
    static QString labelText(ProgressBarTag *tag)
    {
        const NodeRef<DOMElement> label = tag->getWidget()->impl()->getElementByName("progress-label");
        const quint16 *text = label ? label->getText() : nullptr;
        QString value = text ? QString::fromUtf16(reinterpret_cast<const char16_t *>(text)) : QString();
        return value;
    }

    ReporterNode *reporter = nullptr; // owned by the holder node
    Recorder recorder;
    NodeRef<DOMElement> mFill;
};

TEST_F(ProgressBarTest, AnIntegerProgressReportBecomesOneProgressEvent)
{
    ProgressBarTag *tag = bar();
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(reporter->calls, QStringList({"addListener", "start"}));
    EXPECT_EQ(labelText(tag), QStringLiteral("Downloading"));

    const struct
    {
        const char *name;
        variant progress;
        int argc;
        bool sent;
    } cases[] = {
        {"integer 50", variant(50), 1, true},
        {"string \"50\"", variant(QStringLiteral("50")), 1, false},
        {"two arguments", variant(50), 2, false},
        {"no argument", variant(50), 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.reports.clear();
        reporter->setNativeProperty(QStringLiteral("progress"), c.progress);
        variant args[2] = {variant(static_cast<Node *>(reporter)), variant(static_cast<Node *>(reporter))};
        reporter->report(c.argc, args);
        if (c.sent)
            EXPECT_EQ(recorder.reports, (std::vector<Recorder::Report>{{"progress", 50, 100}}));
        else
            EXPECT_TRUE(recorder.reports.empty());
    }
    // A report whose argument is not a node sends nothing either.
    recorder.reports.clear();
    variant number(3);
    reporter->report(1, &number);
    EXPECT_TRUE(recorder.reports.empty());

    // A skin that stops the event changes nothing for the tag: the next report
    // is sent as before.
    recorder.stop = true;
    reporter->setNativeProperty(QStringLiteral("progress"), variant(60));
    reporter->reportSelf();
    reporter->setNativeProperty(QStringLiteral("progress"), variant(70));
    reporter->reportSelf();
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports.back().progress, 70);
}

TEST_F(ProgressBarTest, AnInvisibleOrDisabledBarRegistersNoListenerButShowsItsLabel)
{
    for (const char *attributes : {"visible=\"false\"", "enabled=\"false\""}) {
        SCOPED_TRACE(attributes);
        reporter->calls.clear();
        ProgressBarTag *tag = bar(attributes, "Idle");
        ASSERT_NE(tag, nullptr);
        EXPECT_TRUE(reporter->calls.isEmpty());
        EXPECT_EQ(tag->listener(), nullptr);
        EXPECT_EQ(labelText(tag), QStringLiteral("Idle"));
        tag->disposeLocal();
        EXPECT_TRUE(reporter->calls.isEmpty()) << "only the data node released";
        EXPECT_EQ(tag->dataNode(), nullptr);
    }
}

TEST_F(ProgressBarTest, DisposingTakesTheListenerOffAndLetsGoOfTheNode)
{
    ProgressBarTag *tag = bar();
    ASSERT_EQ(reporter->listeners.size(), 1);
    tag->disposeLocal();
    EXPECT_EQ(reporter->calls.last(), QStringLiteral("removeListener"));
    EXPECT_TRUE(reporter->listeners.isEmpty());
    EXPECT_EQ(tag->listener(), nullptr);
    EXPECT_EQ(tag->dataNode(), nullptr);
}

TEST_F(ProgressBarTest, APreparationAgainKeepsOneListener)
{
    ProgressBarTag *tag = bar();
    tag->prepareToRunLocal();
    EXPECT_EQ(reporter->calls, QStringList({"addListener", "start", "removeListener", "addListener", "start"}));
    EXPECT_EQ(reporter->listeners.size(), 1);
    reporter->setNativeProperty(QStringLiteral("progress"), variant(10));
    reporter->reportSelf();
    EXPECT_EQ(recorder.reports.size(), 1u) << "one event per report";
}

TEST_F(ProgressBarTest, AListenerKeptByItsNodeNoLongerReachesTheBar)
{
    reporter->ignoresRemove = true;
    ProgressBarTag *tag = bar();
    ASSERT_EQ(reporter->listeners.size(), 1);
    auto *kept = dynamic_cast<ProgressListener *>(reporter->listeners.first().nodeValue());
    ASSERT_NE(kept, nullptr);
    detach();
    tag->disposeLocal();
    EXPECT_EQ(kept->widget(), nullptr);
    Tag::discard(mRoot); // the widget goes with the tag
    mRoot = nullptr;
    reporter->setNativeProperty(QStringLiteral("progress"), variant(30));
    reporter->reportSelf(); // would reach the deleted widget
    EXPECT_EQ(reporter->listeners.size(), 1);
}

// ---- what the rows show ----

TEST_F(FormTabsTest, EachRowShowsItsChildsOwnWidget)
{
    FormTag *tag = form("<form id=\"f\" file=\"form.svg\" fields=\"formitem=widget\">"
                        "<button id=\"a\" file=\"one.svg\"/><button id=\"b\" file=\"two.svg\"/></form>");
    SVGWidget *widget = tag->getWidget();
    showAsRoot(widget);
    for (int frames = 0; frames < 5; ++frames) {
        widgettest::CanvasFixture::tick(40);
        for (const QRect &r : canvas()->takeUpdates())
            canvas()->paintRect(r);
    }
    const QImage image = canvas()->buffer().copy().convertToFormat(QImage::Format_RGB32);
    canvas()->setRootWidget(nullptr);
    // one.svg is red all over; the first row's foreignObject is at (4, 4).
    EXPECT_EQ(image.pixel(10, 10), qRgb(0xc0, 0x30, 0x30));
    EXPECT_EQ(child(tag, "a")->existingWidget()->mParent, widget);
}

// ---- a hidden row that opens ----

namespace {

// The form of a jump box whose editor's row is hidden until a digit opens it; rows
// hide and show through formrows.svg. The children by id, in order.
QByteArray hiddenEditorForm(const std::vector<const char *> &ids)
{
    QByteArray markup = "<form id=\"f\" file=\"formrows.svg\" fields=\"formitem=widget\" jumpBoxEnabled=\"true\">";
    for (const char *id : ids) {
        const QByteArray name(id);
        if (name == "jb")
            markup += "<editor id=\"jb\" file=\"one.svg\" visible=\"false\"/>";
        else if (name == "names")
            markup += "<list id=\"names\" file=\"list.svg\" data=\"$lt.items\" fields=\"label=label\" "
                      "jumpbox=\"$lt.holder.box\"/>";
        else
            markup += "<button id=\"" + name + "\" file=\"two.svg\"/>";
    }
    return markup + "</form>";
}

} // namespace

class HiddenRowFormTest : public FormTabsTest
{
public:
    void TearDown() override
    {
        canvas()->setRootWidget(nullptr);
        FormTabsTest::TearDown();
    }
    // The form full screen and focused, drawn and animated until it settles.
    FormTag *shownForm(const QByteArray &markup)
    {
        FormTag *tag = form(markup.constData());
        showAsRoot(tag->getWidget());
        frames();
        return tag;
    }
    void frames()
    {
        for (int frame = 0; frame < 4; ++frame) {
            widgettest::CanvasFixture::tick(40);
            for (const QRect &r : canvas()->takeUpdates())
                canvas()->paintRect(r);
        }
    }
    // Where each child's widget was last drawn on the screen (its row's top), in
    // the children's order; -1 for a child never drawn.
    static std::vector<int> tops(FormTag *tag, const std::vector<const char *> &ids)
    {
        std::vector<int> result;
        for (const char *id : ids) {
            SVGWidget *widget = child(tag, id)->existingWidget();
            result.push_back(widget ? widget->rect().y : -1);
        }
        return result;
    }
};

// A hidden row takes no room, and opening it must leave every row showing its own
// item: the editor's row appears in its own place, focused, the rows after it move
// down by one row, and closing it gives the form back as before. The hidden row is
// not in the focus order, so the focus can step neither onto it nor past it while
// it is hidden; the form used to move its items through its rows instead (the
// editor in the top row, the buttons two rows lower, the list gone), and never knew
// which row its focus was on.
TEST_F(HiddenRowFormTest, OpeningTheHiddenEditorRowShowsItInItsPlaceAndKeepsEveryRowsItem)
{
    const int kRow = 40; // formrows.svg's row height
    const struct
    {
        const char *name;
        std::vector<const char *> ids;
        int downs; // from the first row to the list
    } cases[] = {
        {"editor between the buttons and the list", {"a", "b", "jb", "names"}, 2},
        {"editor after the list", {"a", "names", "jb"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t editorRow = size_t(std::find(c.ids.begin(), c.ids.end(), std::string("jb")) - c.ids.begin());
        const size_t listRow = size_t(std::find(c.ids.begin(), c.ids.end(), std::string("names")) - c.ids.begin());
        FormTag *tag = shownForm(hiddenEditorForm(c.ids));
        FormWidgetImpl *formImpl = impl(tag);
        SVGDataModel *model = tag->getDataModel();
        for (int i = 0; i < c.downs; ++i)
            press(formImpl, KEY_DOWN);
        frames();
        ASSERT_EQ(model->focusedItem(), listRow) << "Down passes over the hidden row";
        EXPECT_EQ(formImpl->mCurrentIndex, int(listRow));
        // The rows as shown, each row's top: one row apart, the hidden one left out.
        const std::vector<int> before = tops(tag, c.ids);
        for (size_t i = 0, shown = 0; i < c.ids.size(); ++i) {
            if (i != editorRow) {
                EXPECT_EQ(before[i], before[0] + int(shown++) * kRow) << c.ids[i];
            }
        }

        tag->setJumpBoxParameters(QStringLiteral("jb"), QStringLiteral("names"));
        press(formImpl, '5');
        frames();
        ASSERT_TRUE(formImpl->isEditorShown());
        EXPECT_EQ(model->focusedItem(), editorRow);
        EXPECT_EQ(formImpl->mCurrentIndex, int(editorRow)) << "the focus is on the editor's row";
        EXPECT_EQ(formImpl->mFirstIndex, 0) << "every row keeps its own item";
        const std::vector<int> open = tops(tag, c.ids);
        for (size_t i = 0; i < c.ids.size(); ++i) {
            EXPECT_EQ(open[i], before[0] + int(i) * kRow) << c.ids[i] << ": every row in its own place";
            EXPECT_LE(open[i] + kRow, 320) << c.ids[i] << ": on the screen";
        }

        press(formImpl, KEY_RSK);
        frames();
        EXPECT_FALSE(formImpl->isEditorShown());
        EXPECT_EQ(model->focusedItem(), listRow);
        EXPECT_EQ(formImpl->mCurrentIndex, int(listRow));
        EXPECT_EQ(formImpl->mFirstIndex, 0);
        const std::vector<int> closed = tops(tag, c.ids);
        for (size_t i = 0; i < c.ids.size(); ++i) {
            if (i != editorRow) {
                EXPECT_EQ(closed[i], before[i]) << c.ids[i] << ": as before";
            }
        }
        canvas()->setRootWidget(nullptr);
    }
}
