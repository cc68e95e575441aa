// A player with a pixmap and a clock of the test's own, over a skin whose
// scripts the tests run: the global object, its timers and connections as a
// skin script sees them. Each case runs as the body of a function inside
// t() of tests/fixtures/svg/scripts/global.svg, whose result (or "E" and a
// DOM exception's code) comes back as text; what it printed to standard
// output and standard error is kept.
#pragma once

#include "host/screen_support.h"

#include <string>

class JsEngine;

namespace udomtest {

// Runs body inside t() of the engine's document (which defines it): the
// result as text, "failed: " and the message for a script that threw past
// t(). What it printed goes to printed and errors (either may be null).
std::string runInT(JsEngine *engine, const std::string &body, std::string *printed, std::string *errors);

class ScriptScreen
{
public:
    ScriptScreen();
    ~ScriptScreen();

    // Loads the fixture anew (the document before goes).
    void reload();
    JsEngine *engine() const;
    std::string run(const std::string &body);
    // One animation tick with the clock at ms.
    void tickAt(uint32_t ms);

    vesktest::Screen screen{100, 100};
    std::string printed;
    std::string errors;
    static uint32_t now;
};

} // namespace udomtest
