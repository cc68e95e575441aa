#pragma once
// The tokenizer of view style sheets.
//
// It works over the whole text of one sheet held in memory, so a token may be as
// long as the sheet itself (a long comment or string is read whole), and it never
// stops the process: every byte sequence yields tokens and then the end of input.
// Each scanner counts its own lines from 1, so the line numbers of one sheet do not
// depend on the sheets scanned before it.
//
// Tokens, with the longest match winning and the earlier rule winning on equal
// length; letters are matched without regard to case, token texts keep theirs:
//   white space, comments "/* ... */"        skipped
//   { } , . ; : *                            LBRACE RBRACE COMMA DOT SEMICOLON COLON STAR
//   "..." or '...'                           STRING (the text keeps its quotes)
//   an unterminated string                   INVALID (up to the line end)
//   -?{nmstart}{nmchar}*                     IDENT
//   #{nmchar}+                               HASH
//   @import, @charset                        IMPORT_SYM, CHARSET_SYM
//   [+-]?([0-9]+|[0-9]*\.[0-9]+)             NUMBER
//   any other byte but a line feed           STRAY
// where nmstart is a letter, "_", a byte 0x80-0xFF or an escape, nmchar also a digit
// or "-", and an escape a backslash with one to six hex digits and an optional white
// space (or CR LF), or a backslash with any byte but a line end or a hex digit.
// Escapes stay in the text as written.

#include <QByteArray>

#include <climits>

class CssScanner
{
public:
    // The scanner keeps a shallow copy of text (Qt's implicit sharing).
    explicit CssScanner(const QByteArray &text);

    // The code of the next token (the parser's token codes), or 0 at the end of input.
    int yylex();

    // The text of the last token read; the end of input leaves it unchanged, so that an
    // error found there can name the last real token.
    QByteArray yytext() const;
    int yyleng() const { return mTokenLength; }
    // The line the scanner has reached: 1 plus the line feeds in everything matched so
    // far, skipped white space and comments included.
    int yylineno() const { return mLine; }

private:
    // Lengths of the candidate matches at the current position; 0 for no match.
    int matchWhiteSpace(int pos) const;
    int matchComment(int pos);
    int matchString(int pos, bool *closed) const;
    int matchIdent(int pos) const;
    int matchName(int pos) const;
    int matchNumber(int pos) const;
    int matchEscape(int pos) const;
    int matchNameChar(int pos, bool start) const;
    int matchKeyword(int pos, const char *keyword) const;

    // The code and length of the token that starts at mPos (never 0 in length).
    int longestMatch(int *length) const;
    void consume(int length);

    int byteAt(int pos) const;

    QByteArray mText;
    int mPos = 0;
    int mTokenStart = 0;
    int mTokenLength = 0;
    int mLine = 1;
    // The first position from which no comment can be closed; past the end until known.
    int mNoCommentEndFrom = INT_MAX;
};
