#pragma once
// The environment that the build gives every test it runs (Qt's offscreen platform,
// the tests' own fonts, the fixtures folder of the source tree), as defaults of the
// test program itself.

namespace vesktest {

// Sets each variable of the tests' environment that is unset or empty here to the
// build's value, so that a test program started by hand, from any folder, runs as
// it does under ctest. A variable the shell has set keeps its value.
void fillInTestEnvironment();

} // namespace vesktest
