#pragma once
// What the script fuzz targets of SVG documents share: a player without a
// graphics context whose document runs the generated scripts, a script
// evaluated there with its value as text, and globals put and read.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/jsengine.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>

#include <cstdlib>
#include <string>

namespace udomfuzz {

struct Loader {
    Loader() : player(MMG_createPlayer(nullptr)) {}
    ~Loader() { MMG_destroyPlayer(player); }
    Loader(const Loader &) = delete;
    Loader &operator=(const Loader &) = delete;
    void load(const std::string &bytes, const char *url = "file:///fuzz/udom.svg")
    {
        MMGDocumentInfo info;
        MMG_createDocument(player, url, (const uint8_t *)bytes.data(), bytes.size(), 1, &info);
    }
    TIRN::MMS::Document *doc() const { return MMG_getDocument(player); }
    MMGPlayer *player;
};

// The script's value as text; "" when it fails or the document has no engine.
inline std::string evaluate(Loader &loader, const std::string &text)
{
    JsEngine *engine = loader.doc() ? loader.doc()->scriptEngine : nullptr;
    if (!engine)
        return "";
    std::u16string units(text.begin(), text.end());
    KJS::JSValue *value = nullptr;
    TIRN::XML::JsErrorInfo_ error;
    const int status = engine->addScriptToContext(reinterpret_cast<const uint16_t *>(units.data()),
                                                  (int)units.size(), 0, "fuzz", &value, &error);
    std::free(error.message);
    std::free(error.sourceName);
    if (status != 0 || !value)
        return "";
    KJS::JSLock lock;
    return KJS::JSValue::toString(value, engine->mInterpreter->globalExec()).ascii();
}

// The document's engine must exist.
inline void putGlobal(Loader &loader, const char *name, KJS::JSValue *value)
{
    KJS::JSLock lock;
    KJS::Interpreter *interpreter = loader.doc()->scriptEngine->mInterpreter;
    interpreter->globalObject()->put(interpreter->globalExec(), KJS::Identifier(name), value);
}

inline KJS::JSValue *global(Loader &loader, const char *name)
{
    KJS::JSLock lock;
    KJS::Interpreter *interpreter = loader.doc()->scriptEngine->mInterpreter;
    return interpreter->globalObject()->get(interpreter->globalExec(), KJS::Identifier(name));
}

} // namespace udomfuzz
