#include "udom/script_screen.h"

#include "load_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/udom/jsengine.h"

#include <kjs/JSLock.h>
#include <kjs/interpreter.h>

#include <gtest/gtest.h>

#include <stdlib.h>

namespace udomtest {

uint32_t ScriptScreen::now = 0;

namespace {

uint32_t testClock(void *)
{
    return ScriptScreen::now;
}

} // namespace

std::string runInT(JsEngine *engine, const std::string &body, std::string *printed, std::string *errors)
{
    const std::string text = "t(function() { " + body + " })";
    std::u16string units(text.begin(), text.end());
    KJS::JSValue *value = nullptr;
    TIRN::XML::JsErrorInfo_ error;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = engine->addScriptToContext(reinterpret_cast<const uint16_t *>(units.data()),
                                                  (int)units.size(), 0, "case", &value, &error);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    const std::string stdoutText = testing::internal::GetCapturedStdout();
    if (printed)
        *printed = stdoutText;
    if (errors)
        *errors = stderrText;
    if (status != JsEngine::SCRIPT_OK) {
        std::string message = error.message ? error.message : "";
        free(error.message);
        free(error.sourceName);
        return "failed: " + message;
    }
    KJS::JSLock lock;
    return KJS::JSValue::toString(value, engine->mInterpreter->globalExec()).ascii();
}

ScriptScreen::ScriptScreen()
{
    MMGCallbacks callbacks = {};
    callbacks.timeSource = testClock;
    MMG_registerCallbacks(screen.player, &callbacks, nullptr);
    reload();
}

ScriptScreen::~ScriptScreen()
{
    now = 0;
}

void ScriptScreen::reload()
{
    const std::vector<uint8_t> bytes = vesktest::svgFixture("scripts/global.svg");
    testing::internal::CaptureStdout();
    const int status = screen.load(std::string(bytes.begin(), bytes.end()));
    const std::string loadOutput = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(loadOutput.find("Error"), std::string::npos) << loadOutput;
    EXPECT_NE(engine(), nullptr);
}

JsEngine *ScriptScreen::engine() const
{
    return screen.doc() ? screen.doc()->scriptEngine : nullptr;
}

std::string ScriptScreen::run(const std::string &body)
{
    return runInT(engine(), body, &printed, &errors);
}

void ScriptScreen::tickAt(uint32_t ms)
{
    now = ms;
    int state = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    MMG_timeUpdate(screen.player, &state, 0);
    errors = testing::internal::GetCapturedStderr();
    printed = testing::internal::GetCapturedStdout();
}

} // namespace udomtest
