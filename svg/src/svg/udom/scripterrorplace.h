/* Where a script's uncaught runtime error was thrown.
 *
 * The exception object of a runtime error carries neither the source name
 * nor the line (only a syntax error's does), but the interpreter tells a
 * debugger both: the name of each text it parses and the line of each
 * exception. An engine attaches its ScriptErrorPlace at its first script and
 * keeps it until the interpreter goes: the engine compiles code differently
 * with a debugger, and code compiled with one must always find it. (So a
 * function of a skin script must not be handed to an interpreter without a
 * debugger, such as the VESK documents' one, and called there: the data
 * model carries only numbers, texts, booleans and nodes between them.) */
#ifndef SVG_UDOM_SCRIPTERRORPLACE_H
#define SVG_UDOM_SCRIPTERRORPLACE_H

#include <kjs/debugger.h>
#include <kjs/ustring.h>

#include <unordered_map>

namespace UDom {

class ScriptErrorPlace : public KJS::Debugger
{
public:
    bool sourceParsed(KJS::ExecState *exec, int sourceId, const KJS::UString &sourceURL, const KJS::UString &source,
                      int startingLineNumber, int errorLine, const KJS::UString &errorMsg) override;
    bool exception(KJS::ExecState *exec, int sourceId, int lineno, KJS::JSValue *exception) override;

    /* Forgets the last exception seen; called before each run. */
    void clearException() { mThrown = nullptr; }
    /* The source name and line of thrown when it is the last exception seen;
     * false otherwise. */
    bool placeOf(const KJS::JSValue *thrown, KJS::UString *sourceName, unsigned int *line) const;

private:
    /* The names of the texts parsed while attached, by the interpreter's
     * source id; emptied when it grows past a bound (a script calling eval
     * in a loop), the older names then being unknown. */
    std::unordered_map<int, KJS::UString> mSources;
    /* Compared only, never followed: no protection needed. */
    const KJS::JSValue *mThrown = nullptr;
    int mThrownSource = -1;
    int mThrownLine = 0;
};

} // namespace UDom

#endif
