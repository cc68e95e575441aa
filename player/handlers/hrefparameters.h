#pragma once
// The four parameter texts of an href (see href.h), built one "setProperty" at a
// time:
//   IN          <context>._nextView.<name>=<value>;\n
//   OUT         <context>.<result>=<context>._nextView.<name>;\n
//   native IN   <value>,
//   native OUT  <context>.<result>
// Names, contexts and results are pasted into script code as they are, so each must
// be a script name, or the parameter is refused with a log line: a name is one
// identifier, a context or a result one or more identifiers joined by dots; an
// identifier is ASCII letters, digits, "_" and "$", not starting with a digit, and no
// reserved word. So no text of a document can break the scripts or add code of its
// own. (A value is code by design: an expression as written, or a string literal.)
#include <QString>

struct HrefParameter
{
    QString name;          // evaluated
    QString context;       // evaluated; "view" when empty
    bool passesIn = false; // has a value
    QString valueCode;     // the value as script code
    bool takesBack = false; // has a result
    QString result;        // as written
};

struct HrefParameterTexts
{
    QString in;
    QString out;
    QString nativeIn;
    QString nativeOut;
};

// Adds the parameter to the texts; a refused name or context adds nothing, a refused
// result nothing to the OUT texts (each logged).
void addHrefParameter(const HrefParameter &parameter, HrefParameterTexts &texts);

// Whether the text is one identifier that is no reserved word; whether it is one or
// more of them joined by dots.
bool isScriptIdentifier(const QString &text);
bool isScriptPropertyPath(const QString &text);
