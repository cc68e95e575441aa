// The style-sheet tokenizer: token rules with longest match, escapes, line counting,
// and tokens far longer than any fixed buffer.
#include "player/css/cssscanner.h"

#include "cssgrammar.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QPair>

namespace {

using Token = QPair<int, QByteArray>;

QList<Token> scanAll(const QByteArray &text)
{
    CssScanner scanner(text);
    QList<Token> tokens;
    while (const int code = scanner.yylex())
        tokens.append({code, scanner.yytext()});
    return tokens;
}

std::string describe(const QList<Token> &tokens)
{
    std::string out;
    for (const Token &token : tokens)
        out += std::to_string(token.first) + ":[" + token.second.toStdString() + "] ";
    return out;
}

struct ScanCase
{
    const char *name;
    QByteArray input;
    QList<Token> expected;
};

TEST(CssScanner, TokenRules)
{
    const QList<ScanCase> cases = {
        {"punctuation", "{},.;:*",
         {{CSSTOK_LBRACE, "{"}, {CSSTOK_RBRACE, "}"}, {CSSTOK_COMMA, ","}, {CSSTOK_DOT, "."},
          {CSSTOK_SEMICOLON, ";"}, {CSSTOK_COLON, ":"}, {CSSTOK_STAR, "*"}}},
        {"number then unit is two tokens", "10px",
         {{CSSTOK_NUMBER, "10"}, {CSSTOK_IDENT, "px"}}},
        {"signed and fractional numbers", "-5 +3 .5 1.5 5.",
         {{CSSTOK_NUMBER, "-5"}, {CSSTOK_NUMBER, "+3"}, {CSSTOK_NUMBER, ".5"},
          {CSSTOK_NUMBER, "1.5"}, {CSSTOK_NUMBER, "5"}, {CSSTOK_DOT, "."}}},
        {"identifiers", "list -moz_x a-1 _b",
         {{CSSTOK_IDENT, "list"}, {CSSTOK_IDENT, "-moz_x"}, {CSSTOK_IDENT, "a-1"},
          {CSSTOK_IDENT, "_b"}}},
        {"a lone minus is a stray character", "- --a",
         {{CSSTOK_STRAY, "-"}, {CSSTOK_STRAY, "-"}, {CSSTOK_IDENT, "-a"}}},
        {"hash keeps its #, a lone # is stray", "#fff #-x #",
         {{CSSTOK_HASH, "#fff"}, {CSSTOK_HASH, "#-x"}, {CSSTOK_STRAY, "#"}}},
        {"keywords in any case, other at-words are stray plus ident",
         "@import @IMPORT @Charset @media",
         {{CSSTOK_IMPORT_SYM, "@import"}, {CSSTOK_IMPORT_SYM, "@IMPORT"},
          {CSSTOK_CHARSET_SYM, "@Charset"}, {CSSTOK_STRAY, "@"}, {CSSTOK_IDENT, "media"}}},
        {"strings keep their quotes and escapes", "'a\"b' \"x\\\"y\" 'p\\41 q'",
         {{CSSTOK_STRING, "'a\"b'"}, {CSSTOK_STRING, "\"x\\\"y\""}, {CSSTOK_STRING, "'p\\41 q'"}}},
        {"a backslash carries a string over a line end", "'a\\\nb' 'c\\\r\nd'",
         {{CSSTOK_STRING, "'a\\\nb'"}, {CSSTOK_STRING, "'c\\\r\nd'"}}},
        {"an unterminated string is INVALID up to the line end", "'abc\nx",
         {{CSSTOK_INVALID, "'abc"}, {CSSTOK_IDENT, "x"}}},
        {"an unterminated string at the end of input", "\"abc",
         {{CSSTOK_INVALID, "\"abc"}}},
        {"escapes inside identifiers stay as written", "\\41 bc a\\:b \\E9t\\E9",
         {{CSSTOK_IDENT, "\\41 bc"}, {CSSTOK_IDENT, "a\\:b"}, {CSSTOK_IDENT, "\\E9t\\E9"}}},
        {"a backslash before a line end is stray", "\\\n",
         {{CSSTOK_STRAY, "\\"}}},
        {"bytes 0x80-0xFF are name characters", "\xc3\xa9t\xc3\xa9",
         {{CSSTOK_IDENT, "\xc3\xa9t\xc3\xa9"}}},
        {"comments and white space are skipped", " \t/* c */\r\n/**/a/* x */ b",
         {{CSSTOK_IDENT, "a"}, {CSSTOK_IDENT, "b"}}},
        {"a slash outside a comment is stray", "a/b",
         {{CSSTOK_IDENT, "a"}, {CSSTOK_STRAY, "/"}, {CSSTOK_IDENT, "b"}}},
        {"an unterminated comment is a slash, a star and the rest", "/* x",
         {{CSSTOK_STRAY, "/"}, {CSSTOK_STAR, "*"}, {CSSTOK_IDENT, "x"}}},
        {"a NUL byte is a stray character", QByteArray("a\0b", 3),
         {{CSSTOK_IDENT, "a"}, {CSSTOK_STRAY, QByteArray("\0", 1)}, {CSSTOK_IDENT, "b"}}},
    };
    for (const ScanCase &c : cases) {
        const QList<Token> tokens = scanAll(c.input);
        EXPECT_EQ(tokens, c.expected) << c.name << ": got " << describe(tokens);
    }
}

TEST(CssScanner, EmptyAndBlankInputsEndAtOnce)
{
    for (const QByteArray &input : {QByteArray(), QByteArray(" \n\t\f\r "), QByteArray("/* only */")}) {
        CssScanner scanner(input);
        EXPECT_EQ(scanner.yylex(), 0) << input.toStdString();
        EXPECT_EQ(scanner.yylex(), 0) << "the end of input stays the end";
    }
}

TEST(CssScanner, CountsLineFeedsInEverythingItMatches)
{
    // Line feeds inside comments, white space and continued strings all count; a lone
    // carriage return does not.
    CssScanner scanner("a\n/* x\n y */\r\n  b 'c\\\nd'\re\n");
    const QList<QPair<QByteArray, int>> expected = {{"a", 1}, {"b", 4}, {"'c\\\nd'", 5}, {"e", 5}};
    for (const auto &token : expected) {
        ASSERT_NE(scanner.yylex(), 0);
        EXPECT_EQ(scanner.yytext(), token.first);
        EXPECT_EQ(scanner.yylineno(), token.second) << token.first.toStdString();
    }
    EXPECT_EQ(scanner.yylex(), 0);
    EXPECT_EQ(scanner.yylineno(), 6);
}

TEST(CssScanner, EndOfInputKeepsTheLastTokenText)
{
    CssScanner scanner("list { a: 1 \n\n");
    while (scanner.yylex() != 0) {
    }
    EXPECT_EQ(scanner.yytext(), QByteArray("1"));
    EXPECT_EQ(scanner.yyleng(), 1);
}

TEST(CssScanner, ReadsTokensOfAnyLengthWhole)
{
    // Far past the 16 KB that a fixed scanner buffer would hold.
    const QByteArray body(200 * 1024, 'x');
    const QByteArray input = "/*" + body + "\n*/ '" + body + "' " + body + " #" + body;
    const QList<Token> tokens = scanAll(input);
    ASSERT_EQ(tokens.size(), 3);
    EXPECT_EQ(tokens[0].first, CSSTOK_STRING);
    EXPECT_EQ(tokens[0].second.size(), body.size() + 2);
    EXPECT_EQ(tokens[1], Token(CSSTOK_IDENT, body));
    EXPECT_EQ(tokens[2], Token(CSSTOK_HASH, "#" + body));

    // An unterminated comment of that size is scanned too, byte by byte of its start.
    const QList<Token> open = scanAll("/*" + body);
    ASSERT_EQ(open.size(), 3);
    EXPECT_EQ(open[2], Token(CSSTOK_IDENT, body));
}

} // namespace
