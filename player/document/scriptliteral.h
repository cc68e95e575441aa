#pragma once
// Texts that the player pastes into script code it builds (the parameter texts of
// hrefs, native calls) go in as string literals, so that no text can end the literal
// early, break the statement or add code of its own:
//
//   scriptStringLiteral("abc")          "abc"
//   scriptStringLiteral("say \"hi\"")   "say \"hi\""
//   scriptStringLiteral("")             ""
//
// A backslash, a double quote, a line break and every character outside printable
// ASCII are escaped (\\, \", \n, \r, \uXXXX), so the literal also survives the
// script context's 8-bit conversion of the code unchanged.
#include <QString>

QString scriptStringLiteral(const QString &text);
