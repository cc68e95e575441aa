// The menu tags and their model over small documents: which entries each level
// collects around the focus, what the skin reads of them, the skin file of a level,
// the select key's press and release, submenus, entries made from data and the
// script face of the markup entries.
#include "menus_support.h"

#include "errorlogtail.h"

#include "core/memnode.h"
#include "platform/files/outsidefile.h"

using namespace menutest;

namespace {

using Names = std::vector<std::string>;

QString field(MenuImplDM &model, unsigned long index, const char *name)
{
    return model.getField(model.getItem(index), const_cast<char *>(name));
}

class MenuModel : public MenuTest
{
protected:
    // The options document with the focus on its innermost tag.
    void loadOptions()
    {
        ASSERT_NE(load("options.xml"), nullptr);
        mView->setFocus(byId<UITag>("inner"));
        ASSERT_EQ(mView->getFocused(), byId<UITag>("inner"));
    }
    // The model of the popup that the soft keys open for the entry.
    MenuImplDM *openPopup(const char *entryId)
    {
        softkeys();
        mSoftkeys->popup(byId(entryId));
        MenuImplTag *popup = mSoftkeys->getPopup();
        return popup ? dynamic_cast<MenuImplDM *>(popup->getDataModel()) : nullptr;
    }
    // The data document with the script's nodes: "people" (Ann, Bob checked, an
    // invisible Eve), "nobody" (only invisible children) and "contacts" (Ann, an
    // invisible Bob, Cyd).
    void loadData()
    {
        eval(QStringLiteral(
            "function person(id, label, visible) { var n = new Node(); n.id = id; n.label = label;"
            "  if (visible != null) n.visible = visible; return n; }"
            "var people = new Node(); people.append(person('ann', 'Ann'));"
            "var bob = person('bob', 'Bob'); people.append(bob); people.append(person('eve', 'Eve', 'false'));"
            "people.checked = bob;"
            "var nobody = new Node(); nobody.append(person('x', 'X', 'false'));"
            "var contacts = new Node(); contacts.append(person('c1', 'Ann'));"
            "contacts.append(person('c2', 'Bob', 'false')); contacts.append(person('c3', 'Cyd'));"));
        ASSERT_NE(load("data.xml"), nullptr);
    }
};

TEST_F(MenuModel, SoftKeysAreDecidedByTheNearestDeclaringMenu)
{
    loadOptions();
    MenuImplTag bar(mView, MenuImplTag::LEVEL_SOFTKEYS);
    MenuImplDM model(&bar, byId<UITag>("inner"), nullptr);
    // "outer" hides its primary key: the view's visible "open" does not stand in.
    EXPECT_EQ(entryNames(&model), (Names{"<null>", "more"}));
    EXPECT_EQ(field(model, 0, "0label"), QString(""));
    EXPECT_EQ(field(model, 1, "0label"), QStringLiteral("More"));
    EXPECT_EQ(field(model, 1, "2"), QStringLiteral("show"));
    // From the view itself, its own entries decide.
    MenuImplDM fromView(&bar, mView, nullptr);
    EXPECT_EQ(entryNames(&fromView), (Names{"open", "options"}));
    EXPECT_EQ(field(fromView, 0, "2"), QStringLiteral("hide"));
    EXPECT_EQ(MenuImplDM::getSoftkeyLabel(nullptr, QStringLiteral("primary")), VARIANT_NULL);
    EXPECT_EQ(MenuImplDM::getSoftkeyLabel(byId("inner"), QStringLiteral("primary")),
              variant(QStringLiteral("Inner open")));
}

TEST_F(MenuModel, OptionsListTheRootsEntriesFirstEachFollowedByItsAugmentation)
{
    loadOptions();
    MenuImplTag popup(mView, MenuImplTag::LEVEL_POPUP, byId("more"));
    MenuImplDM model(&popup, byId<UITag>("inner"), byId("more"));
    // Invisible entries and the handler under "sort" are no entries.
    EXPECT_EQ(entryNames(&model),
              (Names{"rootA", "rootOff", "<menus extra>", "innerA", "sort", "empty", "<outer extra>"}));
    EXPECT_EQ(field(model, 1, "___e_ListDM"), QStringLiteral("disable"));
    EXPECT_EQ(field(model, 1, "1"), QStringLiteral("disable"));
    EXPECT_EQ(field(model, 0, "___v_ListDM"), QStringLiteral("show"));
    EXPECT_EQ(field(model, 0, "___c_ListDM"), QStringLiteral("uncheck"));
    EXPECT_EQ(field(model, 4, "0"), QStringLiteral("Sort by"));
    EXPECT_EQ(field(model, 4, "2"), QStringLiteral("show"));
    EXPECT_EQ(field(model, 3, "2"), QStringLiteral("hide"));
    EXPECT_EQ(field(model, 3, "label"), QStringLiteral("Inner A"));
    EXPECT_EQ(model.getField(nullptr, const_cast<char *>("0")), QString(""));
    EXPECT_EQ(model.getItem(7), nullptr);
    // A submenu lists the visible entries of its opener.
    MenuImplTag submenu(mView, MenuImplTag::LEVEL_SUBMENU, byId("sort"));
    MenuImplDM sub(&submenu, byId<UITag>("inner"), byId("sort"));
    EXPECT_EQ(entryNames(&sub), (Names{"byName", "byDate"}));
    MenuImplTag none(mView, MenuImplTag::LEVEL_SUBMENU, nullptr);
    MenuImplDM nothing(&none, byId<UITag>("inner"), nullptr);
    EXPECT_EQ(nothing.getItemCount(), 0u);
}

TEST_F(MenuModel, RowsAreTheDeclaringMenusFieldsAndTheFourStaticRows)
{
    loadOptions();
    MenuImplTag bar(mView, MenuImplTag::LEVEL_SOFTKEYS);
    MenuImplDM model(&bar, mView, nullptr);
    FieldMapping *rows = nullptr;
    unsigned long count = 0;
    model.getFieldMapping(&rows, &count);
    ASSERT_EQ(count, 6u);
    EXPECT_STREQ(rows[0].elementId, "label");
    EXPECT_STREQ(rows[0].field, "0");
    EXPECT_EQ(rows[1].kind, FieldMapping::kEvent);
    EXPECT_STREQ(rows[1].elementId, "more");
    const char *statics[] = {"___v_ListDM", "___e_ListDM", "___s_ListDM", "___c_ListDM"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(rows[2 + i].field, statics[i]);
        EXPECT_STREQ(rows[2 + i].elementId, "item");
        EXPECT_EQ(rows[2 + i].kind, FieldMapping::kEvent);
    }
}

TEST_F(MenuModel, TheMarkupMenuIsTheParentOfTheFirstEntryThatExists)
{
    loadOptions();
    const int before = Tag::liveCount();
    MenuImplTag bar(mView, MenuImplTag::LEVEL_SOFTKEYS);
    // The primary key is missing: the secondary's menu declares the bar.
    EXPECT_EQ(bar.getVESKTag(nullptr), byId("outer")->findChildTag(QStringLiteral("menu")));
    MenuImplTag popup(mView, MenuImplTag::LEVEL_POPUP, byId("more"));
    // The options of the focus start with the root's, whose holder declares them.
    EXPECT_EQ(popup.getVESKTag(byId("more")), byId("options"));
    // Only the two menu tags remain: the lookup's lists and made entries are gone.
    EXPECT_EQ(Tag::liveCount(), before + 2);
    EXPECT_EQ(popup.getAttribute(QStringLiteral("files"), true),
              QStringLiteral("menu/softkeys.svg; menu/popup.svg; menu/submenu.svg"));
}

TEST_F(MenuModel, EachLevelTakesItsNameOfTheFilesListOrTheLastOne)
{
    loadOptions();
    Tag *markup = mView->findChildTag(QStringLiteral("menu"));
    MenuImplTag bar(mView, MenuImplTag::LEVEL_SOFTKEYS);
    MenuImplTag popup(mView, MenuImplTag::LEVEL_POPUP, byId("more"));
    MenuImplTag submenu(mView, MenuImplTag::LEVEL_SUBMENU, byId("sort"));
    EXPECT_EQ(bar.getFile(), QStringLiteral("menu/softkeys.svg"));
    EXPECT_EQ(submenu.getFile(), QStringLiteral("menu/submenu.svg"));
    markup->setAttribute(QStringLiteral("files"), QStringLiteral(" a.svg;\tb.svg "));
    EXPECT_EQ(bar.getFile(), QStringLiteral("a.svg"));
    EXPECT_EQ(popup.getFile(), QStringLiteral("b.svg"));
    EXPECT_EQ(submenu.getFile(), QStringLiteral("b.svg"));
    // An empty list: no skin.
    markup->setAttribute(QStringLiteral("files"), QStringLiteral(" ; "));
    ErrorLogTail errors;
    EXPECT_TRUE(popup.getFile().isNull());
    EXPECT_TRUE(errors.text().contains("No template for menus"));
}

TEST_F(MenuModel, WithoutFilesInTheMarkupTheStyleSheetsListServes)
{
    loadData();
    MenuImplTag submenu(mView, MenuImplTag::LEVEL_SUBMENU, byId("people"));
    EXPECT_EQ(submenu.getFile(), QStringLiteral("menu/submenu.svg"));
    EXPECT_EQ(submenu.getMenuTemplates(), QStringLiteral("menu/softkeys.svg; menu/popup.svg; menu/submenu.svg"));
}

TEST_F(MenuModel, NoFocusNoSkinAndNoWidget)
{
    loadOptions();
    mView->setFocus(nullptr);
    MenuImplTag bar(mView, MenuImplTag::LEVEL_SOFTKEYS);
    EXPECT_TRUE(bar.getFile().isNull());
    EXPECT_EQ(bar.getWidget(), nullptr);
}

TEST_F(MenuModel, APressArmsAndTheReleaseOnTheSameEntryOpensItsSubmenu)
{
    loadOptions();
    softkeys();
    mSoftkeys->popup(byId("more"));
    MenuImplTag *options = mSoftkeys->getPopup();
    ASSERT_NE(options, nullptr);
    auto *model = dynamic_cast<MenuImplDM *>(options->getDataModel());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isLeaf(4));
    EXPECT_FALSE(model->openSubMenu(4, 1));
    EXPECT_TRUE(model->isSelected(4));
    EXPECT_FALSE(model->isLeaf(4)) << "an armed menu entry of the options opens a submenu";
    EXPECT_TRUE(model->openSubMenu(4, 0));
    ASSERT_NE(options->getPopup(), nullptr);
    EXPECT_EQ(options->getPopup()->getLevel(), MenuImplTag::LEVEL_SUBMENU);
    EXPECT_EQ(options->getPopup()->getOpener(), options);
    EXPECT_EQ(layerWidget("popup1"), options->getPopup()->existingWidget());
    // Disabled entries neither arm nor open; a release elsewhere opens nothing.
    EXPECT_FALSE(model->openSubMenu(1, 1));
    EXPECT_FALSE(model->isSelected(1));
    EXPECT_FALSE(model->openSubMenu(4, 1));
    EXPECT_FALSE(model->openSubMenu(3, 0));
    EXPECT_FALSE(model->openSubMenu(99, 1));
}

TEST_F(MenuModel, ReleasedOnAnotherEntryTheReleasedLeafIsChosenAfterTheMenusClosed)
{
    loadOptions();
    MenuImplDM *model = openPopup("more");
    ASSERT_NE(model, nullptr);
    MenuImplTag *options = mSoftkeys->getPopup();
    model->select(4, 1);
    model->select(3, 0);
    EXPECT_EQ(log(), (Log{"select innerA"})) << "run after the popup closed, no submenu";
    EXPECT_EQ(mSoftkeys->getPopup(), nullptr);
    EXPECT_TRUE(options->isClosed());
    EXPECT_EQ(layerWidget("popup0"), nullptr);
    // Closed, the popup waits for the event loop; then it is gone.
    EXPECT_GT(MenuReaper::pending(), 0);
    settle();
    EXPECT_EQ(MenuReaper::pending(), 0);
}

TEST_F(MenuModel, ChoosingFromASubmenuClosesEveryPopup)
{
    loadOptions();
    softkeys();
    mSoftkeys->popup(byId("more"));
    MenuImplTag *options = mSoftkeys->getPopup();
    options->popup(byId("sort"));
    MenuImplTag *submenu = options->getPopup();
    ASSERT_NE(submenu, nullptr);
    auto *model = dynamic_cast<MenuImplDM *>(submenu->getDataModel());
    model->select(1, 1);
    model->select(1, 0);
    EXPECT_EQ(log(), (Log{"select byDate"}));
    EXPECT_EQ(mSoftkeys->getPopup(), nullptr);
    EXPECT_TRUE(submenu->isClosed());
    EXPECT_EQ(layerWidget("popup0"), nullptr);
    EXPECT_EQ(layerWidget("popup1"), nullptr);
    settle();
}

TEST_F(MenuModel, AnEntryWithoutVisibleEntriesOpensNothing)
{
    loadOptions();
    softkeys();
    mSoftkeys->popup(byId("empty"));
    EXPECT_EQ(mSoftkeys->getPopup(), nullptr);
    mSoftkeys->popup(byId("innerA"));
    EXPECT_EQ(mSoftkeys->getPopup(), nullptr);
}

TEST_F(MenuModel, WhileAPopupIsOpenTheSoftKeysReadSelectAndCancel)
{
    loadOptions();
    mView->setFocus(mView);
    softkeys();
    auto labels = [this] {
        SVGWidget *bar = mSoftkeys->existingWidget();
        return text(bar, "label.0") + "|" + text(bar, "label.1");
    };
    EXPECT_EQ(labels(), "Open|Options");
    mSoftkeys->popup(byId("options"));
    EXPECT_EQ(labels(), "Select|Cancel");
    mSoftkeys->getPopup()->hide();
    EXPECT_EQ(labels(), "Open|Options");
    // The level-0 menu itself is never hidden.
    mSoftkeys->hide();
    EXPECT_FALSE(mSoftkeys->isClosed());
    settle();
}

// The options popup opened again reads no file: its skin did not change.
TEST_F(MenuModel, APopupOpenedAgainReadsNoFile)
{
    loadOptions();
    mView->setFocus(mView);
    softkeys();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        const unsigned long opened = outsideFilesOpened();
        mSoftkeys->popup(byId("options"));
        MenuImplTag *popup = mSoftkeys->getPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getWidget(), nullptr);
        EXPECT_NE(popup->getWidget()->engineDocument(), nullptr);
        if (opening > 0) {
            EXPECT_EQ(outsideFilesOpened() - opened, 0ul);
        }
        popup->hide();
        settle();
    }
}

TEST_F(MenuModel, DataEntriesAreTheVisibleChildrenOfTheDataNode)
{
    loadData();
    MenuImplTag popup(mView, MenuImplTag::LEVEL_POPUP, byId("options"));
    MenuImplDM model(&popup, byId<UITag>("only"), byId("options"));
    EXPECT_EQ(entryNames(&model), (Names{"first", "people", "nobody", "<Ann>", "<Cyd>", "<data extra>"}));
    Tag *cyd = model.entryAt(4);
    EXPECT_EQ(cyd->getId(), QStringLiteral("c3"));
    EXPECT_EQ(cyd->getParent(), byId("contacts"));
    EXPECT_EQ(field(model, 4, "enabled"), QStringLiteral("true"));
    MenuImplTag submenu(mView, MenuImplTag::LEVEL_SUBMENU, byId("people"));
    MenuImplDM people(&submenu, byId<UITag>("only"), byId("people"));
    EXPECT_EQ(entryNames(&people), (Names{"<Ann>", "<Bob>"}));
    EXPECT_EQ(field(people, 0, "___c_ListDM"), QStringLiteral("uncheck"));
    EXPECT_EQ(field(people, 1, "___c_ListDM"), QStringLiteral("check"));
    EXPECT_EQ(MenuImplDM::retrieveDataNode(byId("nobody")), nullptr);
    EXPECT_EQ(MenuImplDM::retrieveAttrExprNode(byId("first"), QStringLiteral("label")), nullptr);
    EXPECT_EQ(MenuImplDM::retrieveAttrExprNode(byId("first"), QStringLiteral("data")), nullptr);
}

TEST_F(MenuModel, ADataEntryWithoutVisibleChildrenOpensNoPopup)
{
    loadData();
    softkeys();
    mSoftkeys->popup(byId("nobody"));
    EXPECT_EQ(mSoftkeys->getPopup(), nullptr);
    mSoftkeys->popup(byId("contacts"));
    EXPECT_NE(mSoftkeys->getPopup(), nullptr);
}

TEST_F(MenuModel, ChoosingTheIthDataEntrySetsTheHoldersFocusedNodeToTheIthVisibleChild)
{
    loadData();
    MenuImplDM *model = openPopup("options");
    ASSERT_NE(model, nullptr);
    Tag *holder = nullptr;
    EXPECT_EQ(model->isFocusedItemDynamic(0, holder), nullptr) << "a markup entry";
    EXPECT_EQ(holder, byId("options"));
    EXPECT_EQ(model->isFocusedItemDynamic(5, holder), nullptr) << "an augmentMenu entry";
    EXPECT_EQ(model->isFocusedItemDynamic(6, holder), nullptr);
    EXPECT_EQ(holder, nullptr);
    // Cyd is the popup's fifth entry and the contacts' second visible child.
    model->select(4, 1);
    model->select(4, 0);
    auto *contacts = byId<MenuTag>("contacts");
    ASSERT_NE(contacts->getFocusedNode(), nullptr);
    EXPECT_EQ(contacts->getFocusedNode()->getNativeProperty(QStringLiteral("id")), variant(QStringLiteral("c3")));
    // The entry's handler is the holder's, run once the popup closed.
    EXPECT_EQ(log(), (Log{"select contacts"}));
    settle();
}

TEST_F(MenuModel, TheSubmenuOfADataEntryGivesItsChosenNodeToItsHolder)
{
    loadData();
    softkeys();
    mSoftkeys->popup(byId("options"));
    MenuImplTag *options = mSoftkeys->getPopup();
    options->popup(byId("people"));
    ASSERT_NE(options->getPopup(), nullptr);
    auto *model = dynamic_cast<MenuImplDM *>(options->getPopup()->getDataModel());
    model->select(1, 1);
    model->select(1, 0);
    Node *chosen = byId<MenuTag>("people")->getFocusedNode();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->getNativeProperty(QStringLiteral("id")), variant(QStringLiteral("bob")));
    EXPECT_EQ(log(), (Log{"select people"}));
    settle();
}

TEST_F(MenuModel, TheEndKeyReleaseReachesTheViewOnce)
{
    loadOptions();
    MenuImplTag bar(mView, MenuImplTag::LEVEL_SOFTKEYS);
    MenuImplDM model(&bar, mView, nullptr);
    model.endkey(0, 1, nullptr);
    EXPECT_TRUE(log().empty());
    model.endkey(0, 0, nullptr);
    EXPECT_EQ(log(), (Log{"key menus"}));
}

TEST_F(MenuModel, FocusTakesIndicesBelowTheCountOrZero)
{
    loadOptions();
    MenuImplTag bar(mView, MenuImplTag::LEVEL_SOFTKEYS);
    MenuImplDM model(&bar, mView, nullptr);
    EXPECT_EQ(model.focusedItem(), ~0UL);
    model.focus(1);
    EXPECT_EQ(model.focusedItem(), 1u);
    model.focus(2);
    EXPECT_EQ(model.focusedItem(), 1u);
    model.focus(0);
    EXPECT_EQ(model.focusedItem(), 0u);
}

// ---- the markup entries' script face ----

TEST(MenuTagFace, FocusedNodeHoldsItsNodeAndLabelTakesNodesByText)
{
    MenuTag tag;
    auto *node = new MemNode(QStringLiteral("n"));
    node->ref();
    tag.setFocusedNode(node);
    EXPECT_EQ(node->getRefCount(), 2);
    node->deref();
    // The source dropped it; the tag still answers it.
    EXPECT_EQ(tag.getNativeProperty(QStringLiteral("focusedNode")).nodeValue(), node);
    EXPECT_EQ(tag.getSupportedTypes(QStringLiteral("focusedNode")), unsigned(VARIANT_TYPE_NODE));
    EXPECT_EQ(tag.getSupportedTypes(QStringLiteral("visible")), unsigned(VARIANT_TYPE_STRING));
    // Writing focusedNode stores an attribute; the field stays.
    EXPECT_TRUE(tag.setNativeProperty(QStringLiteral("focusedNode"), variant(QStringLiteral("x"))));
    EXPECT_EQ(tag.getFocusedNode(), node);
    tag.setFocusedNode(nullptr);
    EXPECT_EQ(tag.getNativeProperty(QStringLiteral("focusedNode")), VARIANT_NULL);

    auto *label = new MemNode(QStringLiteral("label"));
    const variant held(label);
    EXPECT_TRUE(tag.setNativeProperty(QStringLiteral("label"), held));
    EXPECT_EQ(tag.getAttribute(QStringLiteral("label"), true), label->toString());
    EXPECT_FALSE(tag.setNativeProperty(QStringLiteral("label"), variant(QStringLiteral("text"))));
    EXPECT_EQ(tag.getNativeProperty(QStringLiteral("label")), variant(label->toString()));
    EXPECT_TRUE(tag.setNativeProperty(QStringLiteral("visible"), variant(QStringLiteral("false"))));
    EXPECT_FALSE(tag.isVisible());
}

} // namespace
