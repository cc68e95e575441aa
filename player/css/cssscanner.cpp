#include "player/css/cssscanner.h"

#include "cssgrammar.h"

namespace {

bool isWhiteSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool isLineEnd(int c)
{
    return c == '\n' || c == '\r' || c == '\f';
}

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(int c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isNameStartByte(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

int toLowerAscii(int c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// The tokens that are one fixed character, in the order of their rules.
struct SingleCharToken
{
    char character;
    int code;
};

const SingleCharToken kSingleCharTokens[] = {
    {'{', CSSTOK_LBRACE}, {'}', CSSTOK_RBRACE},       {',', CSSTOK_COMMA}, {'.', CSSTOK_DOT},
    {';', CSSTOK_SEMICOLON}, {':', CSSTOK_COLON}, {'*', CSSTOK_STAR},
};

} // namespace

CssScanner::CssScanner(const QByteArray &text)
    : mText(text)
{
}

QByteArray CssScanner::yytext() const
{
    // A copy of its own: mid() may hand back the caller's raw, unterminated bytes.
    return QByteArray(mText.constData() + mTokenStart, mTokenLength);
}

int CssScanner::yylex()
{
    while (mPos < mText.size()) {
        int skipped = matchWhiteSpace(mPos);
        if (skipped == 0)
            skipped = matchComment(mPos);
        if (skipped > 0) {
            consume(skipped);
            continue;
        }
        int length = 0;
        const int code = longestMatch(&length);
        mTokenStart = mPos;
        mTokenLength = length;
        consume(length);
        return code;
    }
    return 0;
}

int CssScanner::longestMatch(int *length) const
{
    // Every rule that matches here, in rule order; the first of the longest wins.
    int bestCode = CSSTOK_STRAY;
    int bestLength = 0;
    auto offer = [&](int code, int candidateLength) {
        if (candidateLength > bestLength) {
            bestCode = code;
            bestLength = candidateLength;
        }
    };

    const int c = byteAt(mPos);
    for (const SingleCharToken &token : kSingleCharTokens)
        if (c == token.character)
            offer(token.code, 1);

    if (c == '"' || c == '\'') {
        bool closed = false;
        const int stringLength = matchString(mPos, &closed);
        offer(closed ? CSSTOK_STRING : CSSTOK_INVALID, stringLength);
    }
    offer(CSSTOK_IDENT, matchIdent(mPos));
    if (c == '#') {
        const int nameLength = matchName(mPos + 1);
        offer(CSSTOK_HASH, nameLength > 0 ? nameLength + 1 : 0);
    }
    offer(CSSTOK_IMPORT_SYM, matchKeyword(mPos, "@import"));
    offer(CSSTOK_CHARSET_SYM, matchKeyword(mPos, "@charset"));
    offer(CSSTOK_NUMBER, matchNumber(mPos));
    offer(CSSTOK_STRAY, 1);

    *length = bestLength;
    return bestCode;
}

void CssScanner::consume(int length)
{
    const int end = mPos + length;
    for (int i = mPos; i < end; ++i)
        if (mText.at(i) == '\n')
            ++mLine;
    mPos = end;
}

int CssScanner::byteAt(int pos) const
{
    return pos < mText.size() ? static_cast<unsigned char>(mText.at(pos)) : -1;
}

int CssScanner::matchWhiteSpace(int pos) const
{
    int end = pos;
    while (isWhiteSpace(byteAt(end)))
        ++end;
    return end - pos;
}

int CssScanner::matchComment(int pos)
{
    if (byteAt(pos) != '/' || byteAt(pos + 1) != '*')
        return 0;
    // Once no "*/" follows some position, none follows any later one: remembering that
    // keeps a text full of unclosed "/*" from being searched to its end at every one.
    if (pos >= mNoCommentEndFrom)
        return 0;
    const int close = mText.indexOf("*/", pos + 2);
    if (close < 0) {
        mNoCommentEndFrom = pos;
        return 0;
    }
    return close + 2 - pos;
}

int CssScanner::matchString(int pos, bool *closed) const
{
    const int quote = byteAt(pos);
    int end = pos + 1;
    *closed = false;
    for (;;) {
        const int c = byteAt(end);
        if (c == quote) {
            *closed = true;
            return end + 1 - pos;
        }
        if (c < 0 || isLineEnd(c))
            return end - pos;
        if (c != '\\') {
            ++end;
            continue;
        }
        // A backslash continues the string over a line end, or starts an escape.
        const int next = byteAt(end + 1);
        if (next == '\r')
            end += byteAt(end + 2) == '\n' ? 3 : 2;
        else if (next == '\n' || next == '\f')
            end += 2;
        else if (const int escape = matchEscape(end))
            end += escape;
        else
            return end - pos;
    }
}

int CssScanner::matchEscape(int pos) const
{
    if (byteAt(pos) != '\\')
        return 0;
    const int next = byteAt(pos + 1);
    if (next < 0 || isLineEnd(next))
        return 0;
    if (!isHexDigit(next))
        return 2;
    int end = pos + 1;
    while (end - pos <= 6 && isHexDigit(byteAt(end)))
        ++end;
    if (byteAt(end) == '\r' && byteAt(end + 1) == '\n')
        end += 2;
    else if (isWhiteSpace(byteAt(end)))
        ++end;
    return end - pos;
}

int CssScanner::matchNameChar(int pos, bool start) const
{
    const int c = byteAt(pos);
    if (isNameStartByte(c))
        return 1;
    if (!start && (isDigit(c) || c == '-'))
        return 1;
    return matchEscape(pos);
}

int CssScanner::matchName(int pos) const
{
    int end = pos;
    while (const int length = matchNameChar(end, false))
        end += length;
    return end - pos;
}

int CssScanner::matchIdent(int pos) const
{
    int end = pos;
    if (byteAt(end) == '-')
        ++end;
    const int start = matchNameChar(end, true);
    if (start == 0)
        return 0;
    end += start;
    return end + matchName(end) - pos;
}

int CssScanner::matchNumber(int pos) const
{
    int end = pos;
    if (byteAt(end) == '+' || byteAt(end) == '-')
        ++end;
    const int digitsStart = end;
    while (isDigit(byteAt(end)))
        ++end;
    const bool hasIntegerDigits = end > digitsStart;
    if (byteAt(end) == '.' && isDigit(byteAt(end + 1))) {
        end += 2;
        while (isDigit(byteAt(end)))
            ++end;
        return end - pos;
    }
    return hasIntegerDigits ? end - pos : 0;
}

int CssScanner::matchKeyword(int pos, const char *keyword) const
{
    int length = 0;
    for (; keyword[length] != '\0'; ++length)
        if (toLowerAscii(byteAt(pos + length)) != keyword[length])
            return 0;
    return length;
}
