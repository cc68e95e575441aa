#pragma once
// Parsing one style sheet: the push parser generated from cssgrammar.y, and the loop
// that feeds it the scanner's tokens.

#include <QByteArray>

#include <cstddef>

class CSSFile;

// Parses the text of one sheet into the file's selector set and notes its imports.
// False when the sheet has a syntax error inside a rule: the parser has then printed
// "Line %d: near \"%s\": Syntax Error\n" on standard error, and nothing of the sheet
// may be used. The end of input inside an unfinished rule is reported the same way but
// answers true: the rules completed before it stand.
bool parseStyleSheet(const QByteArray &text, CSSFile &file);

// The generated parser. cssParser pushes one token (code 0: the end of input) with its
// value, which the parser then owns (null for tokens whose text does not matter).
void *cssParserAlloc(void *(*mallocProc)(size_t));
void cssParser(void *parser, int tokenCode, QByteArray *tokenValue, CSSFile *file);
void cssParserFree(void *parser, void (*freeProc)(void *));
// Empties the stack (destroying its values) and puts the parser back at its start.
void cssParserFinalize(void *parser);
void cssParserInit(void *parser);
// Token names are not kept: always "".
const char *cssParserTokenName(int tokenCode);

// Called by the parser for a token that does not fit: inside a rule, prints the
// message with the scanner's line and text and marks the file as failed; at the top
// level, only notes that the parse must start afresh.
void reportSyntaxError(CSSFile &file);
