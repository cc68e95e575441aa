// A document with many animations of the kinds a skin runs for ever:
// additive transform chains, colour cycles, motion along a 50-segment path,
// number animations chained by their ends. Shared by the long-run test and
// the benchmarks.
#pragma once

#include <string>

namespace vesktest {

inline std::string animatedDocument(int animations)
{
    std::string path = "M10 10";
    for (int i = 1; i <= 50; ++i)
        path += " L" + std::to_string(10 + (i * 37) % 220) + " " + std::to_string(10 + (i * 53) % 300);
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                    "width='240' height='320'><path id='track' d='" +
                    path + "' fill='none' stroke='#888'/>";
    int groups = animations / 4 + 1;
    for (int g = 0; g < groups; ++g) {
        std::string id = std::to_string(g);
        s += "<g id='g" + id + "' transform='translate(" + std::to_string(g % 12 * 20) + "," +
             std::to_string(g / 12 * 20 % 300) + ")'><rect id='r" + id +
             "' width='16' height='16' fill='#F00' stroke='#000'/></g>";
    }
    for (int i = 0; i < animations; ++i) {
        std::string g = std::to_string(i / 4), n = std::to_string(i);
        std::string dur = std::to_string(700 + i % 9 * 150) + "ms";
        switch (i % 4) {
        case 0:
            s += "<animateTransform id='a" + n + "' xlink:href='#g" + g +
                 "' attributeName='transform' type='rotate' values='0 8 8;360 8 8' dur='" + dur +
                 "' additive='sum' repeatCount='indefinite'/>";
            break;
        case 1:
            s += "<animateColor id='a" + n + "' xlink:href='#r" + g + "' attributeName='fill' values='#F00;#0F0;#00F' dur='" +
                 dur + "' repeatCount='indefinite'/>";
            break;
        case 2:
            s += "<animateMotion id='a" + n + "' xlink:href='#g" + g + "' dur='" + dur +
                 "' rotate='auto' repeatCount='indefinite'><mpath xlink:href='#track'/></animateMotion>";
            break;
        default:
            /* Chained: each begins when the one before ends, and again. */
            s += "<animate id='a" + n + "' xlink:href='#r" + g + "' attributeName='width' from='16' to='4' dur='" +
                 dur + "' begin='0s; a" + n + ".end' accumulate='sum' additive='sum'/>";
            break;
        }
    }
    return s + "</svg>";
}

} // namespace vesktest
