// The base of the visible tags: the widget made from the tag's skin, the "timeout"
// timer, the dirty mark, the recursive refresh/reload/commit, the member table, the
// children it counts, class changes, key translators and translations.
#include "tags_support.h"

#include "ui/core/keys/keytranslator.h"
#include "ui/tags/tagtimer.h"

#include "svg/udom/svgelement.h"

#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/node.h"

#include "capture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tagstest;

namespace {

// The title text that the widget's document shows now.
QString titleOf(SVGWidget *widget)
{
    const NodeRef<SVGDocument> document = widget->getDocument();
    if (!document)
        return QString();
    SVGElement *title = document->getElementById("title");
    const QString text = title ? QString::fromUtf16(title->getTextContent()) : QString();
    if (title)
        SVGNode::deleteRef(title);
    return text;
}

} // namespace

TEST_F(TagsTest, TheWidgetIsMadeOnceFromTheStyledSkinWithAModelOverTheTag)
{
    ViewTree tree;
    ProbeTag *label = tree.add(new ProbeTag("label"));
    label->setAttribute(QStringLiteral("label"), QStringLiteral("Hello"));
    label->setAttribute(QStringLiteral("fields"), QStringLiteral("title=label"));
    label->setAttribute(QStringLiteral("autoFocus"), QStringLiteral("true"));
    label->setAttribute(QStringLiteral("focusDuration"), QStringLiteral("750"));

    EXPECT_EQ(label->existingWidget(), nullptr);
    EXPECT_EQ(label->getDataModel(), nullptr);
    SVGWidget *widget = label->getWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(label->getWidget(), widget);
    EXPECT_EQ(widget->mFileName, QByteArray("one.svg"));
    auto *model = dynamic_cast<TagDM *>(label->getDataModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->tag(), label);
    EXPECT_TRUE(widget->mAutoFocus);
    EXPECT_EQ(widget->mFocusDuration, 750u);
    // Realized: the model's rows are bound to the skin.
    EXPECT_EQ(titleOf(widget), QStringLiteral("Hello"));
    EXPECT_EQ(label->getTimer(), nullptr);
}

TEST_F(TagsTest, FocusSettingsThatAreNotNumbersOrTrueCountAsOff)
{
    ViewTree tree;
    ProbeTag *label = tree.add(new ProbeTag("label"));
    label->setAttribute(QStringLiteral("autoFocus"), QStringLiteral("yes"));
    label->setAttribute(QStringLiteral("focusDuration"), QStringLiteral("soon"));
    SVGWidget *widget = label->getWidget();
    EXPECT_FALSE(widget->mAutoFocus);
    EXPECT_EQ(widget->mFocusDuration, 0u);
}

TEST_F(TagsTest, ASubclassModelIsKeptAndATagWithoutSkinStillHoldsItsWidget)
{
    ViewTree tree;
    ProbeTag *label = tree.add(new ProbeTag("other"));
    SVGWidget *widget = label->getWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->mFileName.isEmpty());
    EXPECT_NE(label->getDataModel(), nullptr);
}

TEST_F(TagsTest, TimeoutStartsAOneShotTimerOfItsValue)
{
    struct Case
    {
        const char *timeout; // null: no attribute
        bool timer;
    };
    const Case cases[] = {{"0", true}, {"abc", true}, {"-40", true}, {"5", true}, {nullptr, false}};
    for (const Case &c : cases) {
        ViewTree tree;
        ProbeTag *label = tree.add(new ProbeTag("label"));
        if (c.timeout)
            label->setAttribute(QStringLiteral("timeout"), QString::fromLatin1(c.timeout));
        label->getWidget();
        const char *name = c.timeout ? c.timeout : "<none>";
        if (!c.timer) {
            EXPECT_EQ(label->getTimer(), nullptr) << name;
            continue;
        }
        ASSERT_NE(label->getTimer(), nullptr) << name;
        EXPECT_EQ(label->getTimer()->tag(), label);
        ASSERT_TRUE(vesktest::waitFor([&] { return label->timeouts > 0; })) << name;
        // Single shot: it has expired for good.
        EXPECT_FALSE(label->getTimer()->isActive()) << name;
        QCoreApplication::processEvents();
        EXPECT_EQ(label->timeouts, 1) << name;
    }
}

TEST_F(TagsTest, LanguageOrSkinMarksEveryVisibleTagBelowUntilItHasAWidget)
{
    ViewTree tree;
    ProbeTag *list = tree.add(new ProbeTag("list"));
    auto *item = new ProbeTag("label");
    list->addChild(item);
    Tag *plain = Tag::createTag();
    plain->setName(QStringLiteral("handler"));
    tree.view->addChild(plain);
    auto *hidden = new ProbeTag("label");
    plain->addChild(hidden);

    tree.view->setDirty("focus"); // another reason only passes down
    EXPECT_FALSE(tree.view->isDirty() || list->isDirty() || item->isDirty());
    tree.view->setDirty("language");
    EXPECT_TRUE(tree.view->isDirty());
    EXPECT_TRUE(list->isDirty());
    EXPECT_TRUE(item->isDirty());
    EXPECT_FALSE(hidden->isDirty()); // below a plain tag: not reached

    // Without a widget the mark stays; the first refresh with one rebuilds and clears.
    item->refreshTag();
    EXPECT_TRUE(item->isDirty());
    item->getWidget();
    item->refreshTag();
    EXPECT_FALSE(item->isDirty());
    EXPECT_EQ(item->updates, 1);
    item->refreshTag();
    EXPECT_EQ(item->updates, 1);
    tree.view->setDirty("skin");
    EXPECT_TRUE(item->isDirty());
}

TEST_F(TagsTest, RefreshEnablesTheWidgetUnlessEnabledIsFalse)
{
    ViewTree tree;
    ProbeTag *label = tree.add(new ProbeTag("label"));
    SVGWidget *widget = label->getWidget();
    label->setAttribute(QStringLiteral("enabled"), QStringLiteral("false"));
    label->refreshTag();
    EXPECT_FALSE(widget->mEnabled);
    label->setAttribute(QStringLiteral("enabled"), QStringLiteral("FALSE"));
    label->refreshTag();
    EXPECT_TRUE(widget->mEnabled);
}

TEST_F(TagsTest, RefreshIsPreOrderReloadAndCommitArePostOrder)
{
    ViewTree tree;
    ProbeTag *a = tree.add(new ProbeTag("list", "a"));
    auto *a1 = new ProbeTag("label", "a1");
    a->addChild(a1);
    ProbeTag *b = tree.add(new ProbeTag("label", "b"));
    Tag *plain = Tag::createTag();
    a->addChild(plain);
    plain->addChild(new ProbeTag("label", "unseen"));

    Log log;
    for (ProbeTag *t : {a, a1, b})
        t->log = &log;
    const struct
    {
        const char *method;
        std::vector<std::string> order;
    } cases[] = {
        {"refresh", {"refresh a", "refresh a1", "refresh b"}},
        {"reload", {"reload a1", "reload a", "reload b"}},
        {"commit", {"commit a1", "commit a", "commit b"}},
    };
    for (const auto &c : cases) {
        log.clear();
        for (ProbeTag *t : {a, b}) {
            const variant answer = t->callNative(QString::fromLatin1(c.method), 0, nullptr);
            EXPECT_EQ(answer.type(), VARIANT_TYPE_NULL) << c.method;
        }
        EXPECT_EQ(log, c.order) << c.method;
    }
    // The tag forms run on the tag alone.
    const struct
    {
        const char *method;
        const char *entry;
    } alone[] = {{"refreshTag", "refresh a"}, {"reloadTag", "reload a"}, {"commitTag", "commit a"}};
    for (const auto &c : alone) {
        log.clear();
        EXPECT_EQ(a->callNative(QString::fromLatin1(c.method), 0, nullptr).type(), VARIANT_TYPE_NULL);
        EXPECT_EQ(log, std::vector<std::string>{c.entry}) << c.method;
    }
}

TEST_F(TagsTest, TheMemberTableHasEightRowsAndOtherNamesAreAttributes)
{
    UITag tag;
    for (const char *method : {"refresh", "reload", "commit", "refreshTag", "reloadTag", "commitTag"}) {
        EXPECT_EQ(tag.getSupportedTypes(QString::fromLatin1(method)),
                  unsigned(VARIANT_TYPE_METHOD))
            << method;
        // They take no arguments.
        variant extra(1);
        EXPECT_EQ(tag.callNative(QString::fromLatin1(method), 1, &extra).type(), VARIANT_TYPE_INVALID) << method;
    }
    EXPECT_EQ(tag.getSupportedTypes(QStringLiteral("class")), unsigned(VARIANT_TYPE_STRING));
    EXPECT_EQ(tag.getSupportedTypes(QStringLiteral("cssclass")), unsigned(VARIANT_TYPE_STRING));
    EXPECT_EQ(tag.getSupportedTypes(QStringLiteral("label")), 1u);
    EXPECT_TRUE(tag.setNativeProperty(QStringLiteral("label"), variant(QStringLiteral("Text"))));
    EXPECT_EQ(tag.getNativeProperty(QStringLiteral("label")).toString(), QStringLiteral("Text"));
    EXPECT_TRUE(tag.setNativeProperty(QStringLiteral("cssclass"), variant(QStringLiteral("big"))));
    EXPECT_EQ(tag.getNativeProperty(QStringLiteral("class")).toString(), QStringLiteral("big"));
}

TEST_F(TagsTest, SettingTheClassReloadsOnlyWhenItChanges)
{
    ViewTree tree;
    ProbeTag *label = tree.add(new ProbeTag("label"));
    label->setClass(QStringLiteral("first"));
    SVGWidget *widget = label->getWidget();
    EXPECT_EQ(widget->mFileName, QByteArray("one.svg"));

    EXPECT_TRUE(label->setNativeProperty(QStringLiteral("class"), variant(QStringLiteral("first"))));
    EXPECT_EQ(label->reloads, 0);
    EXPECT_TRUE(label->setNativeProperty(QStringLiteral("class"), variant(QStringLiteral("second"))));
    EXPECT_EQ(label->reloads, 1);
    EXPECT_EQ(label->getWidget(), widget);
    EXPECT_EQ(widget->mFileName, QByteArray("two.svg"));
    EXPECT_EQ(titleOf(widget), QStringLiteral("two"));
    EXPECT_EQ(label->cssclass().toString(), QStringLiteral("second"));
    // A value of another type is not a class.
    EXPECT_FALSE(label->setNativeProperty(QStringLiteral("cssclass"), variant(3)));
    EXPECT_EQ(label->reloads, 1);
}

TEST_F(TagsTest, ReloadWithoutAWidgetDoesNothing)
{
    ViewTree tree;
    ProbeTag *label = tree.add(new ProbeTag("label"));
    label->reloadTag();
    label->updateWidget();
    EXPECT_EQ(label->existingWidget(), nullptr);
}

TEST_F(TagsTest, ChildrenCountedAreVisibleTagsOtherThanMenuEntries)
{
    UITag parent;
    Tag *plain = Tag::createTag();
    parent.addChild(plain);
    auto *menu = new UITag;
    menu->setName(QStringLiteral("menu"));
    parent.addChild(menu);
    auto *first = new UITag;
    first->setName(QStringLiteral("label"));
    parent.addChild(first);
    auto *menuItem = new UITag;
    menuItem->setName(QStringLiteral("menuItem"));
    parent.addChild(menuItem);
    auto *second = new UITag;
    second->setName(QStringLiteral("list"));
    parent.addChild(second);

    EXPECT_EQ(parent.getChildCount(), 2);
    const struct
    {
        int index;
        UITag *child;
    } cases[] = {{-1, first}, {-7, first}, {0, first}, {1, second}, {2, nullptr}, {9, nullptr}};
    for (const auto &c : cases)
        EXPECT_EQ(parent.getChildAt(c.index), c.child) << c.index;

    UITag empty;
    EXPECT_EQ(empty.getChildCount(), 0);
    EXPECT_EQ(empty.getChildAt(-1), nullptr);
}

TEST_F(TagsTest, BubblingRunsEveryVisibleAncestorAndSkipsPlainOnes)
{
    Log log;
    auto *root = new ProbeTag("view", "root");
    auto *plain = new PlainProbe("plain");
    auto *leaf = new ProbeTag("label", "leaf");
    root->addChild(plain);
    plain->addChild(leaf);
    for (HandlerProbe *p : std::initializer_list<HandlerProbe *>{root, plain, leaf})
        p->log = &log;
    std::unique_ptr<Tag, void (*)(Tag *)> owner(root, Tag::discard);

    // The leaf's own handler does not stop the walk.
    root->handles = false;
    leaf->handles = true;
    EXPECT_TRUE(leaf->bubbleExecuteHandler(QStringLiteral("select"), true));
    EXPECT_EQ(log, (std::vector<std::string>{"handler leaf select deferred", "handler root select deferred"}));

    log.clear();
    leaf->handles = false;
    EXPECT_FALSE(leaf->bubbleExecuteHandler(QStringLiteral("focus"), false));
    EXPECT_EQ(log, (std::vector<std::string>{"handler leaf focus", "handler root focus"}));
}

TEST_F(TagsTest, KeyTranslatorFromTheNavigationProperties)
{
    ViewTree tree;
    ProbeTag *none = tree.add(new ProbeTag("label"));
    EXPECT_EQ(none->createKeyTranslator(), nullptr);

    ProbeTag *onlySelect = tree.add(new ProbeTag("label"));
    onlySelect->setClass(QStringLiteral("keys"));
    std::unique_ptr<KeyTranslator> keys(onlySelect->createKeyTranslator());
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->mNext.isEmpty());
    EXPECT_TRUE(keys->mPrev.isEmpty());
    EXPECT_TRUE(keys->mNextField.isEmpty());
    EXPECT_TRUE(keys->mPrevField.isEmpty());
    EXPECT_EQ(keys->mSelect, (QList<int>{0x1004, 0x1038}));

    ProbeTag *all = tree.add(new ProbeTag("label"));
    all->setAttribute(QStringLiteral("next"), QStringLiteral("KEY_DOWN"));
    all->setAttribute(QStringLiteral("prev"), QStringLiteral("KEY_UP"));
    all->setAttribute(QStringLiteral("nextField"), QStringLiteral("KEY_RIGHT"));
    all->setAttribute(QStringLiteral("prevField"), QStringLiteral("KEY_LEFT"));
    keys.reset(all->createKeyTranslator());
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->mNext, QList<int>{0x1015});
    EXPECT_EQ(keys->mPrev, QList<int>{0x1013});
    EXPECT_EQ(keys->mNextField, QList<int>{0x1014});
    EXPECT_EQ(keys->mPrevField, QList<int>{0x1012});
    EXPECT_TRUE(keys->mSelect.isEmpty());
}

TEST_F(TagsTest, WrapAndShortcutControls)
{
    const struct
    {
        const char *wrap; // null: absent
        bool wrapOn;
        bool infinite;
    } cases[] = {{"loop", true, false}, {"infinite", true, true}, {"none", false, false},
                 {"LOOP", false, false}, {nullptr, false, false}};
    for (const auto &c : cases) {
        UITag tag;
        if (c.wrap)
            tag.setAttribute(QStringLiteral("wrap"), QString::fromLatin1(c.wrap));
        tag.setAttribute(QStringLiteral("enableShortcuts"), QStringLiteral("123"));
        QString shortcuts;
        bool wrap = true, infinite = true;
        tag.readUIControls(shortcuts, wrap, infinite);
        const char *name = c.wrap ? c.wrap : "<absent>";
        EXPECT_EQ(shortcuts, QStringLiteral("123")) << name;
        EXPECT_EQ(wrap, c.wrapOn) << name;
        EXPECT_EQ(infinite, c.infinite) << name;
    }
}

TEST_F(TagsTest, VisibleUnlessExactlyFalse)
{
    const struct
    {
        const char *visible;
        bool expected;
    } cases[] = {{"false", false}, {"False", true}, {"no", true}, {"", true}, {nullptr, true}};
    for (const auto &c : cases) {
        UITag tag;
        if (c.visible)
            tag.setAttribute(QStringLiteral("visible"), QString::fromLatin1(c.visible));
        EXPECT_EQ(tag.isVisible(), c.expected) << (c.visible ? c.visible : "<absent>");
    }
}

namespace {

// An "i18n" source whose root, when there is one, answers "translate" by its own
// rule ("answers"), with nothing ("empty"), with the id itself ("echoes", as a
// source without a text for the id does) or not at all ("silent").
class TranslatorNode : public Node
{
public:
    explicit TranslatorNode(const QByteArray &rule) : mRule(rule) {}
    QString getName() override { return QStringLiteral("translator"); }
    variant callNative(const QString &name, int argc, variant *argv) override
    {
        if (mRule == "silent" || name != QLatin1String("translate") || argc != 2)
            return VARIANT_INVALID;
        if (mRule == "empty")
            return variant(QString());
        if (mRule == "echoes")
            return variant(argv[0].toString());
        return variant(QStringLiteral("[%1|%2]").arg(argv[0].toString(), argv[1].toString()));
    }

private:
    QByteArray mRule;
};

class I18nSource : public DataSource
{
public:
    explicit I18nSource(Node *root) : mRoot(root) {}
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
    {
        return DataSource::queryInterface(id, out);
    }
    variant getRootNode(const QString &) override { return mRoot; }

private:
    variant mRoot; // null for a placeholder without a root
};

} // namespace

TEST_F(TagsTest, TranslateAsksTheI18nRootAndOtherwiseKeepsTheText)
{
    const struct
    {
        const char *root; // a TranslatorNode rule, or null for a null root
        const char *expected;
    } cases[] = {{"answers", "[menu:ok|OK]"}, {"empty", "OK"}, {"echoes", "OK"}, {"silent", "OK"}, {nullptr, "OK"}};
    for (const auto &c : cases) {
        Node *root = nullptr;
        if (c.root)
            root = new TranslatorNode(QByteArray(c.root));
        DataSourceManager::setDataSource(QStringLiteral("i18n"), new I18nSource(root));
        EXPECT_EQ(UITag::translate(QStringLiteral("menu:ok"), QStringLiteral("OK")), QString::fromLatin1(c.expected))
            << (c.root ? c.root : "<null root>");
        DataSourceManager::getDataSource(QStringLiteral("i18n"))->release();
    }
}
