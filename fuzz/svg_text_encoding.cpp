// Byte strings and UTF-16 texts from the input through the global object's
// "binaryToString" and "stringToBinary", called from a skin script with
// every encoding name (and names taken from the input). Properties:
//   - "binaryToString" gives at most one unit per byte for UTF-8 and
//     ceil(n / 2) units for the UTF-16 names, n the bytes before the first
//     zero byte;
//   - "stringToBinary" gives one character of 0..255 per byte, at most three
//     bytes per unit for UTF-8 and two for the UTF-16 names;
//   - a refused name gives "" both ways;
//   - UTF-16BE and UTF-16LE round trips are exact for texts none of whose
//     units has a zero byte, and for byte strings of even length;
//   - no memory error or leak (the sanitizers' part: no read past the input).
// Byte 0 picks the encoding name; the rest is the byte string, and read in
// pairs (little-endian) the text.
#include "udom/binding_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/jsengine.h"

#include "script_alarms.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kDocument[] = "<svg xmlns='http://www.w3.org/2000/svg' version='1.2' baseProfile='tiny' width='10' "
                         "height='10'><script>var g = document.global;</script></svg>";

const char *const kNames[] = {"UTF-8",    "UTF-16",          "UTF-16BE",        "UTF-16LE", "UTF-8",
                              "UTF-16BE", "UTF-16LE",        "ISO-10646-UCS-2", "ISO-10646-UCS-4", "x-",
                              "x-mac",    "utf-8",           "UTF-16le",        "",         "UTF-8 "};
const size_t kNameCount = sizeof kNames / sizeof *kNames;

enum Kind { UTF8, UTF16, REFUSED };

Kind kindOf(const std::u16string &name)
{
    if (name == u"UTF-8")
        return UTF8;
    if (name == u"UTF-16" || name == u"UTF-16BE" || name == u"UTF-16LE")
        return UTF16;
    return REFUSED;
}

void check(bool condition, const char *what)
{
    if (!condition) {
        fprintf(stderr, "svg_text_encoding: %s\n", what);
        abort();
    }
}

// The document lives for the whole run, and its scripts' memory budget counts the
// growth of the process's peak during their entries, added up: the fuzzer's own
// growth lands there too. A spent budget belongs to the run, not to the input, and
// a fresh document takes over.
struct BudgetSpent {};

struct Player {
    Player() : player(MMG_createPlayer(nullptr))
    {
        MMGDocumentInfo info;
        MMG_createDocument(player, "file:///fuzz/encoding.svg", (const uint8_t *)kDocument, sizeof kDocument - 1, 1,
                           &info);
    }
    ~Player() { MMG_destroyPlayer(player); }
    JsEngine *engine() const
    {
        TIRN::MMS::Document *document = MMG_getDocument(player);
        return document ? document->scriptEngine : nullptr;
    }
    MMGPlayer *player;
};

KJS::UString ustring(const std::u16string &units)
{
    return KJS::UString(reinterpret_cast<const KJS::UChar *>(units.data()), (int)units.size());
}

std::u16string units(const KJS::UString &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.data()), (size_t)text.size());
}

// Runs code with the globals set; answers the global "r" as units.
std::u16string call(JsEngine *engine, const char *code, const std::u16string &a, const std::u16string &name)
{
    KJS::Interpreter *interpreter = engine->mInterpreter;
    {
        KJS::JSLock lock;
        KJS::ExecState *exec = interpreter->globalExec();
        interpreter->globalObject()->put(exec, KJS::Identifier("a"), KJS::jsString(ustring(a)));
        interpreter->globalObject()->put(exec, KJS::Identifier("e"), KJS::jsString(ustring(name)));
    }
    const std::u16string text(code, code + strlen(code));
    KJS::JSValue *value = nullptr;
    TIRN::XML::JsErrorInfo_ error;
    const int status = engine->addScriptToContext(reinterpret_cast<const uint16_t *>(text.data()), (int)text.size(),
                                                  0, "fuzz", &value, &error);
    const bool budgetSpent = status != JsEngine::SCRIPT_OK && error.message && strstr(error.message, "memory budget");
    free(error.message);
    free(error.sourceName);
    if (budgetSpent)
        throw BudgetSpent();
    check(status == JsEngine::SCRIPT_OK && value, "the conversion raised");
    KJS::JSLock lock;
    return units(KJS::JSValue::toString(value, interpreter->globalExec()));
}

std::u16string toBinary(JsEngine *engine, const std::u16string &text, const std::u16string &name)
{
    return call(engine, "g.stringToBinary(a, e)", text, name);
}

std::u16string toText(JsEngine *engine, const std::u16string &bytes, const std::u16string &name)
{
    return call(engine, "g.binaryToString(a, e)", bytes, name);
}

bool hasZeroByte(const std::u16string &text)
{
    for (char16_t unit : text)
        if (!(unit & 0xFF) || !(unit >> 8))
            return true;
    return false;
}

void exercise(JsEngine *engine, const uint8_t *data, size_t size)
{
    // The name: one of the list, or (byte 0 past it) the first up to 12 bytes.
    std::u16string name;
    const size_t pick = data[0];
    size_t at = 1;
    if (pick < 4 * kNameCount) {
        const char *listed = kNames[pick % kNameCount];
        name.assign(listed, listed + strlen(listed));
    } else {
        const size_t length = pick % 13 < size - 1 ? pick % 13 : size - 1;
        name.assign(data + 1, data + 1 + length);
        at += length;
    }
    const Kind kind = kindOf(name);
    const bool utf16 = kind == UTF16;

    std::u16string bytes(data + at, data + size);
    std::u16string text;
    for (size_t i = at; i + 1 < size; i += 2)
        text.push_back((char16_t)(data[i] | data[i + 1] << 8));

    const std::u16string decoded = toText(engine, bytes, name);
    const size_t before0 = bytes.find(u'\0') == std::u16string::npos ? bytes.size() : bytes.find(u'\0');
    if (kind == REFUSED)
        check(decoded.empty(), "a refused name decoded something");
    check(decoded.size() <= (utf16 ? (before0 + 1) / 2 : before0), "more units than the bytes allow");

    const std::u16string encoded = toBinary(engine, text, name);
    const size_t text0 = text.find(u'\0') == std::u16string::npos ? text.size() : text.find(u'\0');
    if (kind == REFUSED)
        check(encoded.empty(), "a refused name encoded something");
    check(encoded.size() <= (utf16 ? 2 : 3) * text0, "more bytes than the units allow");
    for (char16_t byte : encoded)
        check(byte != 0 && byte <= 0xFF, "a byte string holds a character beyond 0..255 or a zero");

    if (utf16) {
        if (!hasZeroByte(text))
            check(toText(engine, encoded, name) == text, "a text does not come back from its bytes");
        if (before0 == bytes.size() && bytes.size() % 2 == 0)
            check(toBinary(engine, decoded, name) == bytes, "bytes do not come back from their text");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    takeScriptAlarms();
    if (size < 1)
        return 0;
    static Player *player = new Player();
    check(player->engine() != nullptr, "no script engine");
    try {
        exercise(player->engine(), data, size);
    } catch (const BudgetSpent &) {
        delete player;
        player = new Player();
    }
    static unsigned calls = 0;
    if (++calls % 256 == 0)
        udomtest::collectGarbage();
    return 0;
}
