// The editor's "Text Entry" submenu over tests/fixtures/menus/textentry.xml: when an
// editor adds it, what it is made of (entries, handlers, the flows' parameters), the
// view-context properties it publishes, its life with the menu models, and the
// whole path from the primary soft key to the opened flow.
#include "menus_support.h"

#include "ui/core/keys/keys.h"
#include "ui/tags/editor/textentrymenu.h"
#include "ui/tags/editor/textentryproperties.h"
#include "ui/tags/editortag.h"

#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/core/widgets/editor/editorwidgetimpl.h"

#include "player/document/vocabulary.h"
#include "player/handlers/handler.h"
#include "player/handlers/href.h"

#include "core/memnode.h"

using namespace menutest;

namespace {

constexpr unsigned long kDown = Keys::KEY_DOWN;
constexpr unsigned long kRight = Keys::KEY_RIGHT;
constexpr unsigned long kLsk = Keys::KEY_LSK;

using Names = std::vector<std::string>;

std::string str(const QString &text)
{
    return text.isNull() ? "<null>" : text.toStdString();
}

Names childNames(Node *node)
{
    Names names;
    for (int i = 0; node && i < node->getChildCount(); ++i) {
        Node *child = node->getChild(i).nodeValue();
        names.push_back(child ? str(child->getName()) : "<no node>");
    }
    return names;
}

class TextEntryMenu : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        mGlobalBefore = EditorTag::gpTextEntryMenu;
        ASSERT_NE(load("textentry.xml"), nullptr);
        mBody = byId<EditorTag>("body");
        ASSERT_NE(mBody, nullptr);
        mView->setFocus(mBody);
        setCurrentView(QStringLiteral("compose"));
        editor()->setModalEditing(true);
    }
    void TearDown() override
    {
        mItems.reset();
        if (EditorWidget *widget = editor())
            widget->setModalEditing(false);
        MenuTest::TearDown();
        EditorTag::gpTextEntryMenu = mGlobalBefore;
    }

    // The view context names the view by the id (and holds its script node).
    void setCurrentView(const QString &viewId)
    {
        MemNode *context = mLink->viewContext();
        context->setNativeProperty(VC_VIEWID, variant(viewId));
        context->setNativeProperty(QStringLiteral("compose"), mView->getNodeV());
    }
    EditorWidget *editor(EditorTag *tag = nullptr)
    {
        tag = tag ? tag : mBody;
        return tag ? dynamic_cast<EditorWidget *>(tag->getWidget()) : nullptr;
    }
    // A fresh collecting container, owned by the test.
    MenuItems *collect(EditorTag *tag, const QString &group)
    {
        mItems = std::make_unique<MenuItems>();
        tag->augmentMenu(group, mItems.get());
        return mItems.get();
    }
    MenuImplTag *submenuIn(Tag *items) { return dynamic_cast<MenuImplTag *>(items->findChildById(textentry::kMenuId)); }
    variant contextProperty(const QString &name) { return mLink->viewContext()->getNativeProperty(name); }

    EditorTag *mBody = nullptr;
    std::unique_ptr<MenuItems> mItems;
    TextEntryMenuTag *mGlobalBefore = nullptr;
};

TEST_F(TextEntryMenu, TheSubmenuIsAddedOnlyWhenEveryConditionHolds)
{
    struct Case {
        const char *name;
        const char *editorId;
        const char *readOnly; // null: not set
        bool modal;
        const char *group;
        bool added;
    };
    const Case cases[] = {
        {"a text editor in modal editing, primary", "body", nullptr, true, "primary", true},
        {"readOnly false", "body", "false", true, "primary", true},
        {"readOnly TRUE (any case counts)", "body", "TRUE", true, "primary", false},
        {"readOnly true", "body", "true", true, "primary", false},
        {"outside modal editing", "body", nullptr, false, "primary", false},
        {"the secondary key's group", "body", nullptr, true, "secondary", false},
        {"an empty group", "body", nullptr, true, "", false},
        {"a date picker", "when", nullptr, true, "primary", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *tag = byId<EditorTag>(c.editorId);
        ASSERT_NE(tag, nullptr);
        if (c.readOnly)
            tag->setAttribute(QStringLiteral("readOnly"), QString::fromLatin1(c.readOnly));
        if (EditorWidget *widget = editor(tag))
            widget->setModalEditing(c.modal);
        mLink->viewContext()->setNativeProperty(textentry::kCallbacksProperty, VARIANT_NULL);
        MenuItems *items = collect(tag, QString::fromLatin1(c.group));
        EXPECT_EQ(items->count(), c.added ? 1 : 0);
        EXPECT_EQ(submenuIn(items) != nullptr, c.added);
        EXPECT_EQ(contextProperty(textentry::kCallbacksProperty).nodeValue() != nullptr, c.added)
            << "the view context is written exactly when the submenu is made";
        if (c.readOnly && QString::fromLatin1(c.readOnly) == QLatin1String("TRUE")) {
            tag->refreshTag();
            EXPECT_FALSE(editor(tag)->editorImpl()->mReadOnly) << "the editor's own flag compares exactly";
        }
        tag->setAttribute(QStringLiteral("readOnly"), QStringLiteral("false"));
    }
    mBody->augmentMenu(QStringLiteral("primary"), nullptr); // no collecting tag: nothing, no crash
}

TEST_F(TextEntryMenu, WithoutACurrentViewNoMenuTagIsMadeAndTheContextStaysAsItWas)
{
    struct Case {
        const char *name;
        const char *viewId; // null: the context has none
        bool context;
    };
    const Case cases[] = {
        {"no view context", "compose", false},
        {"no viewId", nullptr, true},
        {"a viewId that names nothing", "elsewhere", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mLink->setViewContext(c.context);
        if (c.context && c.viewId)
            mLink->viewContext()->setNativeProperty(VC_VIEWID, variant(QString::fromLatin1(c.viewId)));
        MenuItems *items = collect(mBody, QStringLiteral("primary"));
        EXPECT_EQ(items->count(), 0);
        EXPECT_TRUE(items->getChildren().isEmpty());
        EXPECT_EQ(EditorTag::_createMenuTag(items, MenuImplTag::LEVEL_POPUP, QStringLiteral("menu"),
                                            QStringLiteral("x"), QString(), QString(), QString(), QString()),
                  nullptr);
        if (c.context) {
            const QMap<QString, variant> &properties = mLink->viewContext()->getProperties();
            EXPECT_FALSE(properties.contains(textentry::kSettingsListProperty));
            EXPECT_FALSE(properties.contains(textentry::kCallbacksProperty));
        }
    }
}

TEST_F(TextEntryMenu, FourItemsInOrderEachWithOneSelectHandlerToItsFlow)
{
    MenuItems *items = collect(mBody, QStringLiteral("primary"));
    MenuImplTag *menu = submenuIn(items);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(EditorTag::gpTextEntryMenu, menu);
    EXPECT_EQ(items->at(0), menu) << "made under the collecting tag, it is one of the menu's entries";
    EXPECT_EQ(str(menu->getName()), "menu");
    EXPECT_EQ(str(menu->getAttribute(ATTR_LABEL, true)), "Text Entry");
    EXPECT_EQ(str(menu->getAttribute(ATTR_GROUP, true)), "primary");
    EXPECT_EQ(menu->getView(), mView);
    EXPECT_EQ(menu->getLevel(), MenuImplTag::LEVEL_SOFTKEYS);

    using Parameters = std::vector<std::pair<std::string, std::string>>;
    const Parameters callbacks = {{"_EE_EDITOR_CALLBACKS", "$view._EE_EDITOR_CALLBACKS"}};
    struct Item {
        const char *id;
        const char *label;
        const char *uri;
        Parameters parameters;
    };
    const Item expected[] = {
        {"", "Change Text Modes #", "view:flows/common/text_input/text_modes.xml",
         {{"modeList", "$view._EE_EDITOR_TextInputMethods"},
          {"currentMode", "$view._EE_EDITOR_CurrentInputMethod"},
          callbacks[0]}},
        {"setPrediction", "Set Text Prediction", "view:flows/common/text_input/set_prediction.xml",
         {{"settingsList", "$view.TI_SettingsList"}, {"selectedItems", "$view.TI_SelectedItems"}, callbacks[0]}},
        {"learnText", "Text Tutorial", "view:flows/common/text_input/learntext.xml", {}},
        {"viewAlt", "View Alternate Words", "view:flows/common/text_input/alt_words.xml", callbacks},
    };
    ASSERT_EQ(menu->getChildren().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const Item &want = expected[i];
        SCOPED_TRACE(want.label);
        Tag *item = menu->getChildren().at(i);
        EXPECT_EQ(str(item->getName()), "menuItem");
        EXPECT_EQ(str(item->getId()), want.id);
        EXPECT_EQ(str(item->getAttribute(ATTR_LABEL, true)), want.label);
        EXPECT_TRUE(item->findAttribute(ATTR_GROUP) == nullptr) << "items have no group of their own";
        ASSERT_EQ(item->getChildren().size(), 1);
        auto *handler = dynamic_cast<Handler *>(item->getChildren().at(0));
        ASSERT_NE(handler, nullptr);
        // Filed once, under the id and "select"; a second filing would have re-keyed
        // it from the rewritten event.
        const QString key = item->getId() + QStringLiteral("select");
        EXPECT_EQ(str(handler->getEventName()), str(key));
        EXPECT_EQ(item->getHandlerByEvent(key), handler);
        if (!item->getId().isEmpty()) {
            EXPECT_EQ(item->getHandlerByEvent(item->getId() + key), nullptr);
        }
        ASSERT_EQ(handler->getChildren().size(), 1);
        auto *href = dynamic_cast<Href *>(handler->getChildren().at(0));
        ASSERT_NE(href, nullptr);
        EXPECT_EQ(str(href->getAttribute(ATTR_URI, false)), want.uri);
        Parameters parameters;
        for (Tag *property : href->getChildren()) {
            EXPECT_EQ(str(property->getName()), "setProperty");
            parameters.emplace_back(str(property->getAttributeExpr(ATTR_NAME)),
                                    (property->findAttribute(ATTR_VALUE)->isExpression() ? "$" : "") +
                                        str(property->getAttributeExpr(ATTR_VALUE)));
        }
        EXPECT_EQ(parameters, want.parameters);
    }
}

TEST_F(TextEntryMenu, TheViewContextGetsTheFlowsParametersAsNewNodes)
{
    collect(mBody, QStringLiteral("primary"));
    Node *methods = contextProperty(textentry::kInputMethodsProperty).nodeValue();
    ASSERT_NE(methods, nullptr);
    EXPECT_EQ(str(methods->getName()), "InputMethods");
    EXPECT_EQ(methods->getChildCount(), 0) << "the editor lists no input methods";
    Node *current = contextProperty(textentry::kCurrentInputMethodProperty).nodeValue();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(str(current->getName()), "_EE_EDITOR_CurrentInputMethod");
    EXPECT_EQ(current->getChildCount(), 0) << "always empty";

    Node *settings = contextProperty(textentry::kSettingsListProperty).nodeValue();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(str(settings->getName()), "PredictiveSettingsList");
    EXPECT_EQ(childNames(settings), (Names{"learnWord", "offerCompletion"}));
    EXPECT_EQ(str(settings->getChild(0).nodeValue()->getNativeProperty(QStringLiteral("content")).toString()),
              "Learn my words");
    EXPECT_EQ(str(settings->getChild(1).nodeValue()->getNativeProperty(QStringLiteral("content")).toString()),
              "Offer completions");
    Node *selected = contextProperty(textentry::kSelectedItemsProperty).nodeValue();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(str(selected->getName()), "PredictiveSelectedItems");
    EXPECT_EQ(selected->getChildCount(), 0) << "neither setting starts selected";

    Node *callbacks = contextProperty(textentry::kCallbacksProperty).nodeValue();
    ASSERT_NE(callbacks, nullptr);
    EXPECT_EQ(childNames(callbacks), (Names{"InputMethodChangeCallbackNode", "PredictionSettingsCallbackNode",
                                            "ViewAlternateWordsCallbackNode"}));
    EXPECT_EQ(callbacks->getChild(0).nodeValue(), editor()->getInputMethodCallbackNode());

    // Selected settings are listed "offerCompletion" first.
    auto context = std::make_unique<MemNode>(QStringLiteral("vc"));
    textentry::publishProperties(context.get(), editor(), {true, true});
    EXPECT_EQ(childNames(context->getNativeProperty(textentry::kSelectedItemsProperty).nodeValue()),
              (Names{"offerCompletion", "learnWord"}));
}

TEST_F(TextEntryMenu, BuiltTwiceIntoOneCollectingTagTheFirstSubmenuAndPropertiesStay)
{
    MenuItems *items = collect(mBody, QStringLiteral("primary"));
    Tag *first = submenuIn(items);
    Node *settings = contextProperty(textentry::kSettingsListProperty).nodeValue();
    mBody->augmentMenu(QStringLiteral("primary"), items);
    EXPECT_EQ(items->count(), 1);
    EXPECT_EQ(items->getChildren().size(), 1);
    EXPECT_EQ(submenuIn(items), first);
    EXPECT_EQ(contextProperty(textentry::kSettingsListProperty).nodeValue(), settings) << "not rewritten";
    // A new collecting tag gets its own submenu, and the properties are replaced.
    MenuItems other;
    mBody->augmentMenu(QStringLiteral("primary"), &other);
    EXPECT_NE(submenuIn(&other), nullptr);
    EXPECT_NE(contextProperty(textentry::kSettingsListProperty).nodeValue(), settings);
}

TEST_F(TextEntryMenu, TheGlobalForgetsTheSubmenuThatGoesWithItsContainer)
{
    auto first = std::make_unique<MenuItems>();
    mBody->augmentMenu(QStringLiteral("primary"), first.get());
    MenuImplTag *older = EditorTag::gpTextEntryMenu;
    auto second = std::make_unique<MenuItems>();
    mBody->augmentMenu(QStringLiteral("primary"), second.get());
    ASSERT_NE(EditorTag::gpTextEntryMenu, nullptr);
    EXPECT_NE(EditorTag::gpTextEntryMenu, older) << "the last one made";
    first.reset();
    EXPECT_EQ(EditorTag::gpTextEntryMenu, submenuIn(second.get())) << "an older submenu going changes nothing";
    second.reset();
    EXPECT_EQ(EditorTag::gpTextEntryMenu, nullptr);
}

TEST_F(TextEntryMenu, AnOptionsLevelWhoseFirstEntryIsTheSubmenuHasNoMarkupMenu)
{
    // The view's own options hidden, "Text Entry" is the level's first entry; it
    // was made for the lookup's own container, which is gone once the lookup ends.
    byId("send")->setAttribute(QStringLiteral("visible"), QStringLiteral("false"));
    byId("attach")->setAttribute(QStringLiteral("visible"), QStringLiteral("false"));
    MenuImplTag popup(mView, MenuImplTag::LEVEL_POPUP, byId("actions"));
    EXPECT_EQ(popup.getVESKTag(byId("actions")), nullptr);
    EXPECT_TRUE(popup.getAttribute(QStringLiteral("fields"), true).isNull());
    EXPECT_TRUE(popup.getAttribute(QStringLiteral("fields"), true).isNull());
    EXPECT_EQ(EditorTag::gpTextEntryMenu, nullptr) << "the lookup's submenu went with it";
}

TEST_F(TextEntryMenu, F9OpensTheOptionsWithTextEntryLastAndItsSubmenuOpensTheChosenFlow)
{
    softkeys();
    key(mSoftkeys->existingWidget(), kLsk);
    settle();
    MenuImplTag *options = mSoftkeys->getPopup();
    ASSERT_NE(options, nullptr);
    auto *model = dynamic_cast<MenuImplDM *>(options->getDataModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(entryNames(model), (Names{"send", "attach", "textentry"}));
    EXPECT_NE(EditorTag::gpTextEntryMenu, nullptr);
    // The secondary key's options never show it.
    EXPECT_EQ(std::string(options->layerName()), "popup0");

    key(options->existingWidget(), kDown);
    key(options->existingWidget(), kDown);
    settle();
    key(options->existingWidget(), kRight);
    MenuImplTag *submenu = options->getPopup();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(layerWidget("popup1"), submenu->existingWidget());
    auto *subModel = dynamic_cast<MenuImplDM *>(submenu->getDataModel());
    ASSERT_NE(subModel, nullptr);
    Names labels;
    for (unsigned long i = 0; i < subModel->getItemCount(); ++i)
        labels.push_back(str(subModel->getField(subModel->getItem(i), const_cast<char *>("0"))));
    EXPECT_EQ(labels, (Names{"Change Text Modes #", "Set Text Prediction", "Text Tutorial", "View Alternate Words"}));
    settle();

    key(submenu->existingWidget(), kDown);
    settle();
    key(submenu->existingWidget(), kLsk);
    EXPECT_EQ(mSoftkeys->getPopup(), nullptr);
    EXPECT_EQ(mLink->mHrefs, QList<QString>{QStringLiteral("view:flows/common/text_input/set_prediction.xml")});
    EXPECT_EQ(str(contextProperty(VC_CALL_PARAMS).toString()),
              "view._nextView.settingsList=view.TI_SettingsList;\n"
              "view._nextView.selectedItems=view.TI_SelectedItems;\n"
              "view._nextView._EE_EDITOR_CALLBACKS=view._EE_EDITOR_CALLBACKS;\n");
    settle();
    EXPECT_EQ(EditorTag::gpTextEntryMenu, nullptr) << "the models and their submenus are gone";
}

TEST_F(TextEntryMenu, TheSecondaryKeysOptionsNeverShowIt)
{
    softkeys();
    mSoftkeys->popup(byId("more"));
    MenuImplTag *options = mSoftkeys->getPopup();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(entryNames(dynamic_cast<MenuImplDM *>(options->getDataModel())), (Names{"discard"}));
    settle();
}

TEST_F(TextEntryMenu, TheInputMethodNodeRefusesWrongArgumentsAndOutlivesItsEditor)
{
    collect(mBody, QStringLiteral("primary"));
    const variant callbacks = contextProperty(textentry::kCallbacksProperty);
    const variant inputMethod = callbacks.nodeValue()->getChild(0);
    Node *node = inputMethod.nodeValue();
    ASSERT_NE(node, nullptr);
    variant list(static_cast<Node *>(new MemNode(QStringLiteral("list"))));
    variant wrong[] = {list, variant(QStringLiteral("text"))};
    EXPECT_EQ(node->callNative(QStringLiteral("action"), 2, wrong).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(node->callNative(QStringLiteral("action"), 1, wrong).type(), VARIANT_TYPE_INVALID);

    mItems.reset();
    mView->setFocus(nullptr);
    Tag::discard(mView);
    mView = nullptr;
    mBody = nullptr;
    variant item(static_cast<Node *>(new MemNode(QStringLiteral("item"))));
    static_cast<MemNode *>(list.nodeValue())->append(item);
    variant right[] = {list, item};
    EXPECT_EQ(node->callNative(QStringLiteral("action"), 2, right).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(list.nodeValue()->getChildCount(), 1) << "nothing changed";
}

} // namespace
