#include "player/css/cssparser.h"

#include "player/css/cssfile.h"
#include "player/css/cssscanner.h"

#include "core/logmgr.h"

#include "cssgrammar.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

struct ParserDeleter
{
    void operator()(void *parser) const { cssParserFree(parser, std::free); }
};

using ParserPtr = std::unique_ptr<void, ParserDeleter>;

ParserPtr newParser()
{
    ParserPtr parser(cssParserAlloc(std::malloc));
    if (!parser)
        throw std::bad_alloc();
    return parser;
}

// The value that goes with a token: the text between the quotes of a string, a copy of
// the text of an identifier, a hash (with its "#") or a number (with its sign); nothing
// for the rest, whose text is only ever read from the scanner.
QByteArray *newTokenValue(int code, const CssScanner &scanner)
{
    switch (code) {
    case CSSTOK_STRING: {
        // QByteArray(data, 0) is empty but not null: '' is a value, not an absent one.
        const QByteArray text = scanner.yytext();
        return new QByteArray(text.constData() + 1, text.size() - 2);
    }
    case CSSTOK_IDENT:
    case CSSTOK_HASH:
    case CSSTOK_NUMBER:
        return new QByteArray(scanner.yytext());
    default:
        return nullptr;
    }
}

// Keeps the file pointing at the scanner while the parse runs.
class ScannerAttachment
{
public:
    ScannerAttachment(CSSFile &file, const CssScanner &scanner)
        : mFile(file)
    {
        mFile.setScanner(&scanner);
    }
    ~ScannerAttachment() { mFile.setScanner(nullptr); }

private:
    CSSFile &mFile;
};

} // namespace

bool parseStyleSheet(const QByteArray &text, CSSFile &file)
{
    CssScanner scanner(text);
    ScannerAttachment attachment(file, scanner);
    ParserPtr parser;
    try {
        parser = newParser();
        while (const int code = scanner.yylex()) {
            cssParser(parser.get(), code, newTokenValue(code, scanner), &file);
            if (file.hasError())
                return false;
            // A token dropped at the top level ends the sheet read so far; what follows
            // is read as a new sheet, so a "@charset" or "@import" rule may come next.
            if (file.takeTopLevelDrop()) {
                cssParserFinalize(parser.get());
                cssParserInit(parser.get());
            }
        }
        cssParser(parser.get(), 0, nullptr, &file);
        return true;
    } catch (const std::bad_alloc &) {
        // An action may have been cut off half-way, leaving the parser's stack
        // inconsistent: give it up rather than free values that may be freed already.
        (void)parser.release();
        VLOG_ERROR(QStringLiteral("Malloc failed in CSS parser!!"));
        return false;
    }
}

void reportSyntaxError(CSSFile &file)
{
    if (!file.inRule()) {
        file.noteTopLevelDrop();
        return;
    }
    const CssScanner *scanner = file.scanner();
    const int line = scanner ? scanner->yylineno() : 0;
    const QByteArray near = scanner ? scanner->yytext() : QByteArray();
    std::fprintf(stderr, "Line %d: near \"%.*s\": Syntax Error\n", line, near.size(), near.constData());
    file.setError();
}

const char *cssParserTokenName(int)
{
    return "";
}
