// Rules of the engine by which it draws some reference-suite files
// differently from their reference images, each pinned here on a small
// document: the reasons in refsuite-not-expected.txt name these cases.
#include "render_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vesktest::Scene;

namespace {

std::string svg(const std::string &body)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='100' "
           "height='100'>" +
           body + "</svg>";
}

std::vector<uint32_t> drawn(const std::string &body)
{
    Scene s(100, 100);
    EXPECT_EQ(0, s.load(svg(body)));
    EXPECT_EQ(0, s.drawAll());
    return s.pixels;
}

// Documents drawn the same as another one written the way the engine reads
// the first.
TEST(EngineRules, ValuesReadAsAnotherValue)
{
    struct Case {
        const char *rule;
        const char *body;
        const char *sameAs;
    } cases[] = {
        {"a percentage stroke-dashoffset counts as its number",
         "<circle cx='50' cy='50' r='35' fill='none' stroke='#008000' stroke-width='5' stroke-dasharray='5 10' "
         "stroke-dashoffset='20%'/>",
         "<circle cx='50' cy='50' r='35' fill='none' stroke='#008000' stroke-width='5' stroke-dasharray='5 10' "
         "stroke-dashoffset='20'/>"},
        {"a percentage stroke-width counts as its number",
         "<rect x='20' y='20' width='60' height='60' fill='none' stroke='#008000' stroke-width='10%'/>",
         "<rect x='20' y='20' width='60' height='60' fill='none' stroke='#008000' stroke-width='10'/>"},
        {"em counts as pixels",
         "<g font-size='20'><rect x='1em' y='1em' width='8em' height='8em' rx='2em' fill='#008000'/></g>",
         "<rect x='1' y='1' width='8' height='8' rx='2' fill='#008000'/>"},
        {"a number followed by other letters still counts",
         "<rect x='10' y='10' width='14mmx' height='80' fill='#008000'/>",
         "<rect x='10' y='10' width='14mm' height='80' fill='#008000'/>"},
        {"CSS units the engine has no unit for count as the number before them",
         "<rect x='5cap' y='5ic' width='40vw' height='40vmin' fill='#008000'/>"
         "<rect x='50lh' y='50rlh' width='30Q' height='30vh' rx='5vmax' fill='#008000'/>",
         "<rect x='5' y='5' width='40' height='40' fill='#008000'/>"
         "<rect x='50' y='50' width='30' height='30' rx='5' fill='#008000'/>"},
        {"a negative r is refused and the default 50% stays",
         "<radialGradient id='g' r='-1'><stop offset='0' stop-color='#000000'/><stop offset='1' "
         "stop-color='#008000'/></radialGradient><rect x='10' y='10' width='80' height='80' fill='url(#g)'/>",
         "<radialGradient id='g'><stop offset='0' stop-color='#000000'/><stop offset='1' "
         "stop-color='#008000'/></radialGradient><rect x='10' y='10' width='80' height='80' fill='url(#g)'/>"},
        {"an offset with a unit is read as a length",
         "<linearGradient id='g'><stop offset='5mm' stop-color='#FFFF00'/><stop offset='1' "
         "stop-color='#008000'/></linearGradient><rect x='10' y='10' width='80' height='80' fill='url(#g)'/>",
         "<linearGradient id='g'><stop offset='18.8976' stop-color='#FFFF00'/><stop offset='1' "
         "stop-color='#008000'/></linearGradient><rect x='10' y='10' width='80' height='80' fill='url(#g)'/>"},
        {"a negative stroke-width is refused: the inherited width stays",
         "<g stroke-width='9'><rect x='20' y='20' width='60' height='60' fill='none' stroke='#008000' "
         "stroke-width='-20'/></g>",
         "<rect x='20' y='20' width='60' height='60' fill='none' stroke='#008000' stroke-width='9'/>"},
        {"an opacity in percent counts as its number, clamped to 1",
         "<rect x='20' y='20' width='60' height='60' fill='#008000' fill-opacity='50%' stroke='#000000' "
         "stroke-opacity='50%' stroke-width='4'/>",
         "<rect x='20' y='20' width='60' height='60' fill='#008000' stroke='#000000' stroke-width='4'/>"},
        {"colour keywords and rgb( are matched as written, case and all: the paint is refused, black stays",
         "<rect x='10' y='10' width='30' height='30' fill='GreeN'/>"
         "<rect x='50' y='10' width='30' height='30' fill='RGB(0%, 50%, 0%)'/>",
         "<rect x='10' y='10' width='30' height='30'/><rect x='50' y='10' width='30' height='30'/>"},
        {"a paint value is trimmed of spaces only: after a line feed no keyword is read, black stays",
         "<rect x='10' y='10' width='30' height='30' fill='\n  green\n'/>",
         "<rect x='10' y='10' width='30' height='30'/>"},
        {"a style element is not an element of the engine: its rules reach nothing",
         "<style type='text/css'>#r { fill:#008000; }</style><rect id='r' width='60' height='60'/>",
         "<rect width='60' height='60'/>"},
        {"an a element inside text is not laid out: only character data and tspans are",
         "<text x='10' y='50' font-size='20'>A<a xlink:href='#x'>B</a><tspan>C</tspan></text>",
         "<text x='10' y='50' font-size='20'>A<tspan>C</tspan></text>"},
        {"opacity on a shape or a group changes nothing but images and buffers",
         "<g opacity='0.5'><rect x='20' y='20' width='60' height='60' fill='#008000' opacity='0.5'/></g>",
         "<rect x='20' y='20' width='60' height='60' fill='#008000'/>"},
        {"context-fill is not a paint: refused, the inherited paint stays",
         "<g fill='#008000'><rect x='20' y='20' width='60' height='60' fill='context-fill'/></g>",
         "<rect x='20' y='20' width='60' height='60' fill='#008000'/>"},
        {"duplicate ids: the id names the last element that takes it",
         "<defs><rect id='r' width='60' height='60' fill='#008000'/><rect id='r' width='60' height='60' "
         "fill='#FF0000'/></defs><use x='20' y='20' xlink:href='#r'/>",
         "<rect x='20' y='20' width='60' height='60' fill='#FF0000'/>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        const std::vector<uint32_t> pixels = drawn(c.body);
        EXPECT_NE(pixels, std::vector<uint32_t>(pixels.size(), 0u)) << "something is drawn";
        EXPECT_EQ(pixels, drawn(c.sameAs));
    }
}

// What is drawn at a few points.
TEST(EngineRules, WhatIsDrawn)
{
    const uint32_t None = 0, Green = 0xFF008000u, Grey = 0xFF808080u;
    struct Case {
        const char *rule;
        const char *body;
        std::vector<std::pair<std::pair<int, int>, uint32_t>> at;
    } cases[] = {
        {"zero-length dashes get no caps",
         "<rect x='20' y='20' width='60' height='60' fill='none' stroke='#008000' stroke-width='10' "
         "stroke-dasharray='0 20' stroke-linecap='round'/>",
         {{{20, 20}, None}, {{20, 40}, None}, {{60, 20}, None}}},
        {"zero-length subpaths get no caps",
         "<path d='M50 50 L50 50' stroke='#008000' stroke-width='20' stroke-linecap='square'/>",
         {{{50, 50}, None}, {{45, 45}, None}}},
        {"an odd number of coordinates draws nothing",
         "<polyline points='10 20 80 90 15 75 150' fill='none' stroke='#008000' stroke-width='4'/>"
         "<polygon points='10 10 90 10 50' fill='#008000'/>",
         {{{45, 55}, None}, {{50, 12}, None}}},
        {"a reference with non-ASCII characters names nothing",
         "<defs><rect id='\xD1\x82\xD0\xB5' width='60' height='60' fill='#008000'/></defs>"
         "<use xlink:href='#\xD1\x82\xD0\xB5'/>",
         {{{30, 30}, None}}},
        {"an objectBoundingBox gradient on an empty box paints its last stop",
         "<linearGradient id='g'><stop offset='0' stop-color='#FF0000'/><stop offset='1' "
         "stop-color='#008000'/></linearGradient>"
         "<line x1='50' y1='10' x2='50' y2='90' stroke='url(#g)' stroke-width='6'/>",
         {{{50, 20}, Green}, {{50, 80}, Green}}},
        {"an ellipse without both radii positive draws nothing (a negative radius is refused)",
         "<ellipse cx='50' cy='50' rx='-30' ry='20' fill='#008000'/><ellipse cx='50' cy='50' rx='30' "
         "fill='#008000'/>",
         {{{50, 50}, None}, {{30, 50}, None}}},
        {"a nested svg clips its content to its viewport whatever its overflow says",
         "<svg x='10' y='10' width='30' height='30' overflow='visible'><rect width='80' height='80' "
         "fill='#008000'/></svg>",
         {{{20, 20}, Green}, {{60, 60}, None}}},
        {"an image without width or height draws nothing, not even its placeholder",
         "<image x='10' y='10' height='40' fill='#808080' xlink:href='never.png'/>"
         "<image x='60' y='10' width='30' fill='#808080' xlink:href='never.png'/>",
         {{{12, 30}, None}, {{70, 12}, None}}},
        {"a picture that never arrives leaves the placeholder in the fill paint",
         "<image x='10' y='10' width='40' height='40' fill='#808080' xlink:href='never.png'/>",
         {{{30, 30}, Grey}, {{60, 60}, None}}},
        {"a data: URL without a media type is refused: nothing is requested, the placeholder stays",
         "<image x='10' y='10' width='40' height='40' fill='#808080' "
         "xlink:href='data:;base64,iVBORw0KGgo='/>",
         {{{30, 30}, Grey}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        const std::vector<uint32_t> pixels = drawn(c.body);
        for (const auto &p : c.at)
            EXPECT_EQ(pixels[(size_t)p.first.second * 100 + p.first.first], p.second)
                << "at " << p.first.first << "," << p.first.second;
    }
}

}
