#pragma once
// Helpers of the limit tests: large generated inputs.
#include <string>

namespace vesktest {

// unit n times over.
inline std::string repeated(const std::string &unit, size_t n)
{
    std::string out;
    out.reserve(unit.size() * n);
    for (size_t i = 0; i < n; ++i)
        out += unit;
    return out;
}

} // namespace vesktest
