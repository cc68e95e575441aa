// The style-sheet grammar: what each rule stores, the keys of selectors, and the two
// kinds of error (inside a rule: the sheet fails; at the top level: the token is
// dropped and the sheet goes on).
#include "player/css/cssfile.h"
#include "player/css/cssgrammaractions.h"
#include "player/css/cssparser.h"

#include "cssgrammar.h"

#include "capture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include <cstdlib>
#include <vector>

namespace {

struct Parsed
{
    bool ok;
    QByteArray errors; // what the parser printed on standard error
};

Parsed parse(const QByteArray &text, CSSFile &file)
{
    vesktest::CaptureFd err(2);
    const bool ok = parseStyleSheet(text, file);
    return {ok, err.text()};
}

// One lookup in a parsed sheet: the value under key for property, null for none.
struct Lookup
{
    const char *key;
    const char *property;
    const char *expected;
};

struct GrammarCase
{
    const char *name;
    QByteArray sheet;
    QList<Lookup> lookups;
};

void expectLookups(CSSFile &file, const GrammarCase &c)
{
    for (const Lookup &lookup : c.lookups) {
        const QByteArray value = file.selectorSet().findProperty(lookup.key, lookup.property);
        if (lookup.expected) {
            EXPECT_EQ(value, QByteArray(lookup.expected))
                << c.name << ": " << lookup.key << " " << lookup.property;
            EXPECT_FALSE(value.isNull()) << c.name << ": " << lookup.key;
        } else {
            EXPECT_TRUE(value.isNull()) << c.name << ": " << lookup.key << " " << lookup.property
                                        << " = " << value.toStdString();
        }
    }
}

TEST(CssGrammar, ValidSheetsStoreTheirRulesets)
{
    const QList<GrammarCase> cases = {
        {"empty sheet", "", {{"*", "a", nullptr}}},
        {"only white space and comments", " \n/* a { b: 1 } */\t", {{"a", "b", nullptr}}},
        {"empty and semicolon-only bodies store nothing", "list {} label { ; ; }",
         {{"list", "a", nullptr}, {"label", "a", nullptr}}},
        {"single-token values", "list { a: 10; b: #fff; c: 'x\\41 y'; d: -1.5; e: big; f: '' }",
         {{"list", "a", "10"}, {"list", "b", "#fff"}, {"list", "c", "x\\41 y"},
          {"list", "d", "-1.5"}, {"list", "e", "big"}, {"list", "f", ""}}},
        {"empty declarations between real ones", "list { ; a: 1 ;; b: 2 ; }",
         {{"list", "a", "1"}, {"list", "b", "2"}}},
        {"one key per qualifier", "list#main.big { a: 1 }",
         {{"list#main", "a", "1"}, {"list.big", "a", "1"}, {"list", "a", nullptr}}},
        {"two ids, two keys", "list#a#b { c: 1 }", {{"list#a", "c", "1"}, {"list#b", "c", "1"}}},
        {"a leading qualifier means any element", "#a.b { c: 1 } .big { d: 2 } *.big { e: 3 }",
         {{"*#a", "c", "1"}, {"*.b", "c", "1"}, {"*.big", "d", "2"}, {"*.big", "e", "3"}}},
        {"the star alone", "* { a: 1 }", {{"*", "a", "1"}}},
        {"selector lists", "list, label#x, .y { a: 1 }",
         {{"list", "a", "1"}, {"label#x", "a", "1"}, {"*.y", "a", "1"}}},
        {"first declaration of a name wins", "list { a: 1; a: 2 }", {{"list", "a", "1"}}},
        {"later ruleset wins", "list { a: 1; b: 1 } list { a: 2 }",
         {{"list", "a", "2"}, {"list", "b", "1"}}},
        {"case of selectors and names is kept", "List { A: 1 }",
         {{"List", "A", "1"}, {"list", "a", nullptr}}},
        {"charset and imports before the rulesets",
         "@charset \"utf-8\";\n@import 'a.css';\n@IMPORT \"b.css\";\nlist { a: 1 }",
         {{"list", "a", "1"}}},
        {"a stray semicolon between rulesets is dropped", "list { a: 1 } ; label { b: 2 }",
         {{"list", "a", "1"}, {"label", "b", "2"}}},
        {"an import after a ruleset is dropped piece by piece",
         "list { a: 1 } @import 'x.css'; label { b: 2 }",
         {{"list", "a", "1"}, {"label", "b", "2"}}},
        {"an unfinished last ruleset keeps the complete ones", "list { a: 1 } label { b: 2",
         {{"list", "a", "1"}, {"label", "b", nullptr}}},
    };
    for (const GrammarCase &c : cases) {
        CSSFile file("sheet.css");
        const Parsed parsed = parse(c.sheet, file);
        EXPECT_TRUE(parsed.ok) << c.name << ": " << parsed.errors.toStdString();
        expectLookups(file, c);
    }
}

TEST(CssGrammar, CharsetAndImportsAreRecorded)
{
    CSSFile file("sheet.css");
    ASSERT_TRUE(parse("@CHARSET 'iso-8859-1';@import 'a.css'; @import \"dir/b.css\";", file).ok);
    EXPECT_EQ(file.selectorSet().charset(), QString("iso-8859-1"));
    EXPECT_EQ(file.imports(), QList<QByteArray>({"a.css", "dir/b.css"}));

    CSSFile none("plain.css");
    ASSERT_TRUE(parse("list { a: 1 }", none).ok);
    EXPECT_TRUE(none.selectorSet().charset().isNull());
    EXPECT_TRUE(none.imports().isEmpty());
}

TEST(CssGrammar, TopLevelJunkRestartsTheSheet)
{
    // An import straight after a ruleset is dropped; after a dropped token the sheet
    // starts again, so a "@charset" or "@import" may come next and is taken.
    CSSFile file("sheet.css");
    const Parsed parsed = parse("a { b: 1 } @import 'dropped.css'; } @charset 'x'; "
                                "@import 'kept.css'; c { d: 2 }",
                                file);
    EXPECT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.errors, QByteArray()) << "top-level drops print nothing";
    EXPECT_EQ(file.imports(), QList<QByteArray>({"kept.css"}));
    EXPECT_EQ(file.selectorSet().charset(), QString("x"));
    EXPECT_EQ(file.selectorSet().findProperty("c", "d"), QByteArray("2"));
}

struct ErrorCase
{
    const char *name;
    QByteArray sheet;
    QByteArray message;
};

TEST(CssGrammar, SyntaxErrorsInsideARuleFailTheSheet)
{
    const QList<ErrorCase> cases = {
        {"number with a unit", "list { a: 10px }", "Line 1: near \"px\": Syntax Error\n"},
        {"slash in a ruleset", "list { a: 1 }\nlabel { a / b }", "Line 2: near \"/\": Syntax Error\n"},
        {"descendant selector", "list { a: 1 }\n\nfoo bar { }", "Line 3: near \"bar\": Syntax Error\n"},
        {"charset without its semicolon", "@charset 'x' list { }", "Line 1: near \"list\": Syntax Error\n"},
        {"import of a bare word", "@import x.css;", "Line 1: near \"x\": Syntax Error\n"},
        {"unterminated string value", "list { a: 'abc\n }", "Line 1: near \"'abc\": Syntax Error\n"},
        {"at-word inside a ruleset", "list { a: 1 }\n/* two\nlines */ label { b: @media }",
         "Line 3: near \"@\": Syntax Error\n"},
        {"multi-token value", "list { a: 1 2 }", "Line 1: near \"2\": Syntax Error\n"},
        {"important", "list { a: 1 !important }", "Line 1: near \"!\": Syntax Error\n"},
        {"a dot without a class", ". { a: 1 }", "Line 1: near \"{\": Syntax Error\n"},
        {"hash without name inside", "list { a: # }", "Line 1: near \"#\": Syntax Error\n"},
    };
    for (const ErrorCase &c : cases) {
        CSSFile file("sheet.css");
        const Parsed parsed = parse(c.sheet, file);
        EXPECT_FALSE(parsed.ok) << c.name;
        EXPECT_TRUE(file.hasError()) << c.name;
        EXPECT_EQ(parsed.errors, c.message) << c.name;
    }
}

TEST(CssGrammar, EndOfInputInsideARuleIsReportedButKeepsCompleteRules)
{
    CSSFile file("sheet.css");
    const Parsed parsed = parse("list { a: 1 }\nlabel { b: 2", file);
    EXPECT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.errors, QByteArray("Line 2: near \"2\": Syntax Error\n"));
    EXPECT_EQ(file.selectorSet().findProperty("list", "a"), QByteArray("1"));
    EXPECT_TRUE(file.selectorSet().findProperty("label", "b").isNull());
}

TEST(CssGrammar, ErrorTextIsTheTokenEvenWhenItEndsTheCallersBuffer)
{
    // The sheet's bytes need not be terminated: the message names exactly the token,
    // here the whole text, left unfinished at the end of input.
    const std::vector<char> bytes = {'l', 'i', 's', 't'};
    CSSFile file("sheet.css");
    const Parsed parsed = parse(QByteArray::fromRawData(bytes.data(), int(bytes.size())), file);
    EXPECT_EQ(parsed.errors, QByteArray("Line 1: near \"list\": Syntax Error\n"));
}

TEST(CssGrammar, LongCommentsAndStringsParse)
{
    // Tokens of 16 KB and more once made the scanner end the process.
    const QByteArray longText(40 * 1024, 'y');
    CSSFile file("sheet.css");
    const Parsed parsed = parse("/*" + longText + "*/\nlist { a: '" + longText + "'; b: " + longText + " }", file);
    ASSERT_TRUE(parsed.ok) << parsed.errors.toStdString();
    EXPECT_EQ(file.selectorSet().findProperty("list", "a"), longText);
    EXPECT_EQ(file.selectorSet().findProperty("list", "b"), longText);
}

TEST(CssGrammar, PushInterfaceReleasesWhatIsLeftOnTheStack)
{
    // Tokens pushed by hand, the parse abandoned half-way: freeing the parser releases
    // the values it still holds (the leak checker sees any that it does not).
    CSSFile file("sheet.css");
    void *parser = cssParserAlloc(std::malloc);
    ASSERT_NE(parser, nullptr);
    cssParser(parser, CSSTOK_IDENT, new QByteArray("list"), &file);
    cssParser(parser, CSSTOK_HASH, new QByteArray("#main"), &file);
    cssParser(parser, CSSTOK_COMMA, nullptr, &file);
    cssParser(parser, CSSTOK_STAR, nullptr, &file);
    cssParser(parser, CSSTOK_LBRACE, nullptr, &file);
    cssParser(parser, CSSTOK_IDENT, new QByteArray("a"), &file);
    cssParser(parser, CSSTOK_COLON, nullptr, &file);
    cssParser(parser, CSSTOK_STRING, new QByteArray("v"), &file);
    EXPECT_FALSE(file.hasError());
    cssParserFree(parser, std::free);
    EXPECT_TRUE(file.selectorSet().isEmpty());
    EXPECT_STREQ(cssParserTokenName(CSSTOK_IDENT), "");
}

TEST(CssGrammarActions, ApplyElementJoinsEveryQualifier)
{
    SelectorTokenList qualified = {{"#main", SelectorToken::Id}, {"big", SelectorToken::Class}};
    EXPECT_TRUE(applyElement("list", qualified));
    ASSERT_EQ(qualified.size(), 2);
    EXPECT_EQ(qualified[0].text, QByteArray("list#main"));
    EXPECT_EQ(qualified[1].text, QByteArray("list.big"));

    SelectorTokenList bare;
    EXPECT_FALSE(applyElement("*", bare));
    ASSERT_EQ(bare.size(), 1);
    EXPECT_EQ(bare[0].text, QByteArray("*"));
}

} // namespace
