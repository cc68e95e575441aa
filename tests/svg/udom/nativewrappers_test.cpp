// Script objects over native objects that die first: a stand-in native object
// destroyed under a live script object leaves it harmless (15 on use, no
// access to freed memory), and an object collected first leaves the list.
#include "binding_support.h"

#include "svg/udom/domexception.h"
#include "svg/udom/nativewrappers.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgtypes.h"

#include <kjs/JSLock.h>

#include <gtest/gtest.h>

#include <memory>

using namespace udomtest;

namespace {

struct StandIn {
    int value = 7;
    UDom::NativeWrapperList wrappers;
};

class StandInImp : public UDom::NativeWrapper
{
public:
    StandInImp(StandIn *native, std::shared_ptr<int> alive) : mNative(native), mAlive(std::move(alive))
    {
        join(&native->wrappers);
        ++*mAlive;
    }
    ~StandInImp() override { --*mAlive; }

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override
    {
        if (!mNative)
            return UDom::reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
        if (name == "value")
            return UDom::numberValue(mNative->value);
        return UDom::reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
    }
    void nativeDied() override { mNative = nullptr; }

private:
    StandIn *mNative;
    std::shared_ptr<int> mAlive; // shared: the object may be collected after its test
};

class NativeWrappers : public ::testing::Test
{
protected:
    Outcome run(const std::string &code)
    {
        testing::internal::CaptureStdout();
        Outcome out = harness.run(code);
        testing::internal::GetCapturedStdout();
        return out;
    }

    std::shared_ptr<int> alive = std::make_shared<int>(0);
    BindingHarness harness;
};

TEST_F(NativeWrappers, ANativeObjectDestroyedUnderLiveScriptObjectsLeavesThemHarmless)
{
    StandIn *native = new StandIn;
    {
        KJS::JSLock lock;
        harness.defineGlobal("a", new StandInImp(native, alive));
        harness.defineGlobal("b", new StandInImp(native, alive));
    }
    EXPECT_EQ(run("a.value + b.value").text, "14");
    delete native; // say, the document that a shared node outlived
    Outcome after = run("a.value");
    EXPECT_TRUE(after.threw);
    EXPECT_EQ(after.text, UDom::domExceptionMessage(15));
    EXPECT_EQ(run("b.value").text, UDom::domExceptionMessage(15));
}

TEST_F(NativeWrappers, ObjectsCollectedFirstLeaveTheList)
{
    StandIn native;
    {
        KJS::JSLock lock;
        for (int i = 0; i < 50; ++i)
            new StandInImp(&native, alive); // reachable from nowhere
    }
    EXPECT_EQ(*alive, 50);
    collectGarbage();
    EXPECT_LT(*alive, 50);
    // Whatever the collector freed is off the list; releasing the rest touches
    // only live objects (the sanitizer would see any other access).
    native.wrappers.release();
    EXPECT_TRUE(native.wrappers.empty());
}

TEST_F(NativeWrappers, JoiningAnotherListLeavesTheFirst)
{
    StandIn first;
    StandIn second;
    KJS::JSLock lock;
    StandInImp *imp = new StandInImp(&first, alive);
    harness.defineGlobal("w", imp);
    imp->join(&second.wrappers);
    EXPECT_TRUE(first.wrappers.empty());
    EXPECT_FALSE(second.wrappers.empty());
    imp->join(nullptr);
    EXPECT_TRUE(second.wrappers.empty());
}

} // namespace
