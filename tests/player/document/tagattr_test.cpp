// Attribute values: literals, expressions evaluated once or on every read, their
// compiled form and source, copies, and reads without a view context.
#include "player/document/tag.h"
#include "player/document/tagattr.h"

#include "document/documentmodel_support.h"

#include "zscript/zscript_kjs.h"

#include <QTextStream>

using doctest::DocumentModelTest;
using doctest::kViewUri;

namespace {

class TagAttrTest : public DocumentModelTest
{
protected:
    void SetUp() override
    {
        DocumentModelTest::SetUp();
        eval(QStringLiteral("var attrCounter = 0;"));
    }

    // An attribute owned by a tag on the given source line, made from source text.
    TagAttr *attribute(const QString &source, int line = 1)
    {
        mTag.setLine(line);
        mTag.setAttribute(QStringLiteral("a"), source);
        return mTag.findAttribute(QStringLiteral("a"));
    }

    Tag mTag;
};

} // namespace

TEST_F(TagAttrTest, SourceTextChoosesTheMode)
{
    const struct
    {
        const char *source;
        TagAttr::AttrMode mode;
        const char *expr;
    } cases[] = {
        {"plain", TagAttr::LITERAL, "plain"},
        {"", TagAttr::LITERAL, ""},
        {"a$b", TagAttr::LITERAL, "a$b"},
        {"$x+1", TagAttr::EVAL_ONCE, "x+1"},
        {"$", TagAttr::EVAL_ONCE, ""},
        {"$ $x", TagAttr::EVAL_ONCE, " $x"},
        {"$$x", TagAttr::EVAL_ALWAYS, "x"},
        {"$$", TagAttr::EVAL_ALWAYS, ""},
        {"$$$x", TagAttr::EVAL_ALWAYS, "$x"},
    };
    for (const auto &c : cases) {
        const TagAttr attr = Tag::convertToTagAttr(QString::fromLatin1(c.source));
        EXPECT_EQ(attr.getMode(), c.mode) << c.source;
        EXPECT_EQ(attr.getExpr(), QLatin1String(c.expr)) << c.source;
    }
}

TEST_F(TagAttrTest, WithoutModeAnswersNothing)
{
    TagAttr attr;
    EXPECT_EQ(attr.getValueAsVariant(true).type(), VARIANT_TYPE_INVALID);
    EXPECT_TRUE(attr.getValueAsString(true).isNull());
}

TEST_F(TagAttrTest, LiteralIsItsTextAndNeverCompiled)
{
    TagAttr *attr = attribute(QStringLiteral("attrCounter++"));
    const variant value = attr->getValueAsVariant(true);
    EXPECT_EQ(value.type(), VARIANT_TYPE_STRING);
    EXPECT_EQ(value.text(), QStringLiteral("attrCounter++"));
    EXPECT_EQ(attr->getValueAsString(true), QStringLiteral("attrCounter++"));
    attr->evaluate();
    EXPECT_FALSE(attr->isCompiled());
    EXPECT_EQ(eval(QStringLiteral("attrCounter")).intValue(), 0);
}

TEST_F(TagAttrTest, OneDollarEvaluatesOnceAndKeepsTheValue)
{
    TagAttr *attr = attribute(QStringLiteral("$++attrCounter"));
    EXPECT_EQ(attr->getValueAsVariant(true).intValue(), 1);
    EXPECT_EQ(attr->getValueAsVariant(true).intValue(), 1);
    EXPECT_EQ(attr->getValueAsVariant(false).intValue(), 1);
    EXPECT_EQ(attr->getValueAsString(true), QStringLiteral("1"));
    attr->evaluate();
    EXPECT_EQ(eval(QStringLiteral("attrCounter")).intValue(), 1);
}

TEST_F(TagAttrTest, TwoDollarsEvaluateOnEveryReadThatAsks)
{
    TagAttr *attr = attribute(QStringLiteral("$$++attrCounter"));
    // The first read is evaluated even without asking.
    EXPECT_EQ(attr->getValueAsVariant(false).intValue(), 1);
    EXPECT_EQ(attr->getValueAsVariant(true).intValue(), 2);
    EXPECT_EQ(attr->getValueAsString(true), QStringLiteral("3"));
    EXPECT_EQ(attr->getValueAsVariant(false).intValue(), 3);
    EXPECT_EQ(attr->getValueAsString(false), QStringLiteral("3"));
    EXPECT_TRUE(attr->isCompiled());
}

TEST_F(TagAttrTest, ValuesKeepTheirTypeAndNodesHaveNoText)
{
    TagAttr *number = attribute(QStringLiteral("$6*7"));
    EXPECT_EQ(number->getValueAsVariant(true).type(), VARIANT_TYPE_INT);
    EXPECT_EQ(number->getValueAsString(true), QStringLiteral("42"));

    TagAttr *flag = attribute(QStringLiteral("$1 < 2"));
    EXPECT_EQ(flag->getValueAsVariant(true).type(), VARIANT_TYPE_BOOL);
    EXPECT_EQ(flag->getValueAsString(true), QStringLiteral("true"));

    TagAttr *node = attribute(QStringLiteral("$new Node()"));
    const variant value = node->getValueAsVariant(true);
    EXPECT_EQ(value.type(), VARIANT_TYPE_NODE);
    EXPECT_TRUE(node->getValueAsString(true).isNull());
}

TEST_F(TagAttrTest, CompiledOnceWithTheViewUriAndTheTagLine)
{
    TagAttr *attr = attribute(QStringLiteral("$$++attrCounter"), 40);
    attr->getValueAsVariant(true);
    void *handle = attr->getScriptHandle();
    ASSERT_NE(handle, nullptr);
    const auto *script = static_cast<const KjsScript *>(handle);
    EXPECT_EQ(QString::fromLatin1(script->mSourceUrl.ascii()), QString::fromLatin1(kViewUri));
    EXPECT_EQ(script->mFirstLine, 40);
    EXPECT_EQ(QString::fromLatin1(script->mText.ascii()), QStringLiteral("++attrCounter"));
    // Later evaluations run the same compiled script.
    attr->getValueAsVariant(true);
    EXPECT_EQ(attr->getScriptHandle(), handle);
}

TEST_F(TagAttrTest, WithoutViewContextNothingIsEvaluated)
{
    mLink->setViewContext(false);
    TagAttr *once = attribute(QStringLiteral("$++attrCounter"));
    EXPECT_EQ(once->getValueAsVariant(true).type(), VARIANT_TYPE_NULL);
    EXPECT_TRUE(once->getValueAsString(true).isNull());

    mTag.setAttribute(QStringLiteral("b"), QStringLiteral("$$++attrCounter"));
    TagAttr *always = mTag.findAttribute(QStringLiteral("b"));
    EXPECT_EQ(always->getValueAsVariant(true).type(), VARIANT_TYPE_NULL);
    EXPECT_FALSE(always->isCompiled());

    // Once a view context exists, the one-shot value stays null for good, while the
    // every-read value compiles on its next evaluation.
    mLink->setViewContext(true);
    EXPECT_EQ(once->getValueAsVariant(true).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(always->getValueAsVariant(true).intValue(), 1);
    EXPECT_EQ(eval(QStringLiteral("attrCounter")).intValue(), 1);
}

TEST_F(TagAttrTest, ViewUriThatIsNoStringCompilesNothing)
{
    mLink->viewContext()->setNativeProperty(QStringLiteral("viewUri"), variant(5));
    TagAttr *attr = attribute(QStringLiteral("$$++attrCounter"));
    EXPECT_EQ(attr->getValueAsVariant(true).type(), VARIANT_TYPE_NULL);
    EXPECT_FALSE(attr->isCompiled());
}

// Copies share the compiled expression; each goes on evaluating after the others
// are gone, and the script is unloaded once (a second unload would be a double free
// under the address sanitizer).
TEST_F(TagAttrTest, CopiesShareTheCompiledExpression)
{
    auto original =
        std::make_unique<TagAttr>(Tag::convertToTagAttr(QStringLiteral("$$++attrCounter")));
    original->setTag(&mTag);
    EXPECT_EQ(original->getValueAsVariant(true).intValue(), 1);
    ASSERT_TRUE(original->isCompiled());

    TagAttr copy = *original;
    TagAttr assigned;
    assigned = copy;
    original.reset();
    EXPECT_EQ(copy.getValueAsVariant(true).intValue(), 2);
    EXPECT_EQ(assigned.getValueAsVariant(true).intValue(), 3);
    EXPECT_EQ(copy.getValueAsVariant(false).intValue(), 2);
}

TEST_F(TagAttrTest, StreamShowsExpressionAndCachedText)
{
    TagAttr *attr = attribute(QStringLiteral("$1+1"));
    QString text;
    QTextStream out(&text);
    out << *attr;
    out.flush();
    EXPECT_EQ(text, QStringLiteral("1+1"));
    attr->getValueAsString(true);
    text.clear();
    out << *attr;
    out.flush();
    EXPECT_EQ(text, QStringLiteral("1+1 (as string:'2')"));
}
