// The model of one visible tag: the "fields" text form, the row array's life, and
// the tag-facing operations.
#include "ui/tags/models/tagdm.h"
#include "ui/tags/uitag.h"
#include "ui/tags/viewtag.h"

#include "../tags_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row
{
    int kind;
    std::string field;
    std::string elementId;
    bool operator==(const Row &o) const { return kind == o.kind && field == o.field && elementId == o.elementId; }
};

std::ostream &operator<<(std::ostream &out, const Row &r)
{
    return out << "(" << r.kind << ", \"" << r.field << "\", \"" << r.elementId << "\")";
}

std::vector<Row> rowsOf(const FieldMapping *rows, unsigned long count)
{
    std::vector<Row> out;
    for (unsigned long i = 0; i < count; ++i)
        out.push_back({rows[i].kind, rows[i].field ? rows[i].field : "<null>",
                       rows[i].elementId ? rows[i].elementId : "<null>"});
    return out;
}

std::vector<Row> rowsFor(TagDM &model)
{
    FieldMapping *rows = nullptr;
    unsigned long count = 0;
    model.getFieldMapping(&rows, &count);
    return rowsOf(rows, count);
}

// A model that adds a static table after the parsed rows, as the models of lists,
// menus and views do.
class TableDM : public TagDM
{
public:
    using TagDM::TagDM;
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override
    {
        TagDM::getFieldMapping(rows, count);
        static const FieldMapping table[] = {{4, const_cast<char *>("child"), const_cast<char *>("slot"), 0},
                                             {2, const_cast<char *>("file"), const_cast<char *>("embed"), 0}};
        appendFieldMapping(table, 2);
        *rows = mRows;
        *count = mRowCount;
    }
};

const std::vector<Row> kTableRows = {{4, "child", "slot"}, {2, "file", "embed"}};

struct ParseCase
{
    const char *fields; // null: the attribute is absent
    std::vector<Row> rows;
};

} // namespace

TEST(TagDM, ParsesTheFieldsTextForm)
{
    const ParseCase cases[] = {
        {"title=label;ev:item=state", {{0, "label", "title"}, {1, "state", "item"}}},
        {" ev : x = y ", {{1, "y", "x"}}},
        {"other : x = y", {{0, "y", "x"}}},
        {"a=b;c;d=e", {{0, "b", "a"}}},
        {";a=b", {}},
        {"a=b;", {{0, "b", "a"}}},
        {"title=a:b", {}},
        {":x=y", {{0, "y", ":x"}}},
        {"x=", {{0, "", "x"}}},
        {"=x;a=b", {}},
        {"ev:=x", {}},
        {"EV:x=y", {{0, "y", "x"}}},
        {nullptr, {}},
        {"   ", {}},
        {"", {}},
    };
    for (const ParseCase &c : cases) {
        UITag tag;
        if (c.fields)
            tag.setAttribute(QStringLiteral("fields"), QString::fromLatin1(c.fields));
        TagDM model(&tag);
        EXPECT_EQ(rowsFor(model), c.rows) << "fields: " << (c.fields ? c.fields : "<absent>");

        // A model with a static table hands out exactly its table after them.
        TableDM withTable(&tag);
        std::vector<Row> expected = c.rows;
        expected.insert(expected.end(), kTableRows.begin(), kTableRows.end());
        EXPECT_EQ(rowsFor(withTable), expected) << "fields: " << (c.fields ? c.fields : "<absent>");
    }
}

TEST(TagDM, EveryCallBuildsAFreshArrayWithTheTableOnceAfterTheParsedRows)
{
    UITag tag;
    tag.setAttribute(QStringLiteral("fields"), QStringLiteral("title=label"));
    TableDM model(&tag);
    FieldMapping *first = nullptr;
    unsigned long firstCount = 0;
    model.getFieldMapping(&first, &firstCount);
    ASSERT_EQ(firstCount, 3u);
    // Marks the first call's string, so that reading "label" below shows the
    // second call made its own (an address would not: the allocator may hand
    // the freed block out again).
    first[0].elementId[0] = '#';

    // A changed "fields" takes effect at the next call.
    tag.setAttribute(QStringLiteral("fields"), QStringLiteral("title=label;ev:item=state"));
    FieldMapping *second = nullptr;
    unsigned long secondCount = 0;
    model.getFieldMapping(&second, &secondCount);
    EXPECT_EQ(rowsOf(second, secondCount),
              (std::vector<Row>{{0, "label", "title"}, {1, "state", "item"}, {4, "child", "slot"}, {2, "file", "embed"}}));
}

TEST(TagDM, DeleteFieldMapFreesOnlyOwnedRows)
{
    // Static strings in an appended row would crash free(); LeakSanitizer catches
    // owned strings left behind.
    static char field[] = "static-field";
    static char element[] = "static-element";
    const FieldMapping table[] = {{0, field, element, 0}};
    TagDM model(nullptr);
    model.parseFieldMap(QStringLiteral("a=b;c=d"));
    model.appendFieldMapping(table, 1);
    FieldMapping *rows = nullptr;
    unsigned long count = 0;
    model.getFieldMapping(&rows, &count); // no tag: the rows the model holds
    EXPECT_EQ(rowsOf(rows, count),
              (std::vector<Row>{{0, "b", "a"}, {0, "d", "c"}, {0, "static-field", "static-element"}}));
    model.deleteFieldMap();
    model.getFieldMapping(&rows, &count);
    EXPECT_EQ(rows, nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_STREQ(field, "static-field");
}

TEST(TagDM, ItemFieldsAndEnablingComeFromTheTag)
{
    UITag tag;
    tag.setAttribute(QStringLiteral("label"), QStringLiteral("Hello"));
    TagDM model(&tag);
    EXPECT_EQ(model.getItemCount(), 1u);
    EXPECT_EQ(model.getItem(7), &tag);
    char label[] = "label";
    EXPECT_EQ(model.getField(model.getItem(0), label), QStringLiteral("Hello"));
    EXPECT_TRUE(model.getField(nullptr, label).isEmpty());
    EXPECT_FALSE(model.getField(nullptr, label).isNull());

    // Defaults of the interface that TagDM keeps.
    EXPECT_EQ(model.focusedItem(), ~0UL);
    EXPECT_EQ(model.getItemVisibility(0), 1);
    unsigned char owned = 7;
    EXPECT_EQ(model.getForeignObject(&tag, label, &owned), nullptr);
    EXPECT_EQ(owned, 0);

    // Enabling reads the index-th visible child.
    EXPECT_FALSE(model.isEnabled(0));
    auto *enabled = new UITag;
    auto *disabled = new UITag;
    disabled->setAttribute(QStringLiteral("enabled"), QStringLiteral("false"));
    tag.addChild(Tag::createTag()); // invisible children are not counted
    tag.addChild(enabled);
    tag.addChild(disabled);
    EXPECT_TRUE(model.isEnabled(0));
    EXPECT_FALSE(model.isEnabled(1));
    EXPECT_FALSE(model.isEnabled(2));
    EXPECT_FALSE(model.isEnabled(~0UL)) << "the \"no item\" index is no child, not the first";

    // Focus outside a view does nothing.
    model.focus(0);
    model.longFocus();
}

// In a view, focusing a tag's model makes the tag the view's focused tag (unless the
// focus already lies deeper inside it) and runs its "focus" handler; a long focus
// runs only its "longFocus" handler.
TEST(TagDM, FocusInAViewMovesTheViewsFocusAndRunsTheHandlers)
{
    tagstest::Log log;
    auto *view = new ViewTag;
    view->setName(QStringLiteral("view"));
    auto *form = new tagstest::ProbeTag("form", "form");
    auto *button = new tagstest::ProbeTag("button", "button");
    form->log = &log;
    button->log = &log;
    view->addChild(form);
    form->addChild(button);
    TagDM buttonModel(button);
    TagDM formModel(form);
    TagDM viewModel(view);

    buttonModel.focus(0);
    EXPECT_EQ(view->getFocused(), button);
    EXPECT_EQ(log, tagstest::Log{"handler button focus"});
    log.clear();
    formModel.focus(0);
    EXPECT_EQ(view->getFocused(), button) << "the focus stays deeper inside the form";
    EXPECT_EQ(log, tagstest::Log{"handler form focus"});
    viewModel.focus(0);
    EXPECT_EQ(view->getFocused(), button) << "the view's own model does not take the focus";

    log.clear();
    buttonModel.longFocus();
    EXPECT_EQ(log, tagstest::Log{"handler button longFocus"});
    EXPECT_EQ(view->getFocused(), button);
    Tag::discard(view);
}
