// Attribute value syntax side by side with the C library and Qt SVG:
//  - 100,000 mixed values (numbers, lengths, colours, transforms, 50-segment
//    paths) through XMLElement::parseValue, reported as values per second;
//  - numbers and lengths alone against strtod plus a unit check (strtod
//    reads doubles and converts no units: it does less);
//  - path data against Qt SVG: QSvgRenderer loads a document of the same
//    paths, so it also reads the XML and builds its own node tree: it does
//    more.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include <QByteArray>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

#include <random>
#include <stdlib.h>
#include <string>
#include <vector>

using namespace TIRN::XML;
using TIRN::MMS::Document;
using namespace TIRN::MMS::DTDNumbers;

namespace {

struct Value {
    int element; // 0 rect, 1 g, 2 path
    uint32_t opcode;
    std::string text;
};

std::string number(std::mt19937 &r)
{
    return std::to_string(r() % 2000) + "." + std::to_string(r() % 1000);
}

std::string pathData(std::mt19937 &r)
{
    std::string d = "M" + number(r) + " " + number(r);
    for (int i = 0; i < 50; ++i) {
        switch (r() % 3) {
        case 0: d += " L" + number(r) + "," + number(r); break;
        case 1: d += " C" + number(r) + " " + number(r) + " " + number(r) + " " + number(r) + " " + number(r) + " " + number(r); break;
        default: d += " q" + number(r) + " " + number(r) + " " + number(r) + " " + number(r); break;
        }
    }
    return d + " Z";
}

const std::vector<Value> &mixedValues()
{
    static const std::vector<Value> values = [] {
        std::mt19937 r(42);
        std::vector<Value> out;
        const char *colors[] = {"#a0b0c0", "red", "rgb(10%, 20, 30)", "#abc", "navy"};
        const char *units[] = {"", "px", "%", "mm", "in"};
        for (int i = 0; i < 100000; ++i) {
            switch (i % 10) {
            case 0: case 1: case 2: out.push_back({0, ATTR_x, number(r)}); break;
            case 3: case 4: out.push_back({0, ATTR_width, number(r) + units[r() % 5]}); break;
            case 5: case 6: out.push_back({0, ATTR_fill, colors[r() % 5]}); break;
            case 7: case 8:
                out.push_back({1, ATTR_transform, "translate(" + number(r) + "," + number(r) + ") rotate(" + number(r) + ") scale(2)"});
                break;
            default: out.push_back({2, ATTR_d, pathData(r)}); break;
            }
        }
        return out;
    }();
    return values;
}

struct Elements {
    Document *document;
    XMLElement *elements[3];
    Elements()
    {
        document = Document::create();
        XMLElement *svg;
        document->createElement(ELEM_svg, &svg);
        document->insertBefore(svg, nullptr, true);
        const uint8_t types[3] = {ELEM_rect, ELEM_g, ELEM_path};
        for (int i = 0; i < 3; ++i) {
            document->createElement(types[i], &elements[i]);
            svg->insertBefore(elements[i], nullptr, true);
        }
    }
    ~Elements() { Document::destroy(document); }
};

void BM_MixedValues_ParseValue(benchmark::State &state)
{
    const std::vector<Value> &values = mixedValues();
    Elements e;
    for (auto _ : state) {
        for (const Value &v : values) {
            XMLAttribute pair = {(uint8_t)v.opcode, VK_UNDEFINED};
            XMLAttrData value = 0;
            XMLElement *element = e.elements[v.element];
            benchmark::DoNotOptimize(element->parseValue(e.document, v.text.data(), v.text.size(), &value, &pair));
            releaseValue(pair.kind, value);
        }
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_MixedValues_ParseValue)->Unit(benchmark::kMillisecond);

const std::vector<std::string> &numberTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const Value &v : mixedValues()) {
            if (v.opcode == ATTR_x || v.opcode == ATTR_width)
                out.push_back(v.text);
        }
        return out;
    }();
    return texts;
}

void BM_Numbers_ReadNumber(benchmark::State &state)
{
    const std::vector<std::string> &texts = numberTexts();
    for (auto _ : state) {
        for (const std::string &t : texts) {
            MMFixed v;
            benchmark::DoNotOptimize(readNumber(t.data(), t.size(), &v, 96));
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_Numbers_ReadNumber);

void BM_Numbers_Strtod(benchmark::State &state)
{
    const std::vector<std::string> &texts = numberTexts();
    for (auto _ : state) {
        for (const std::string &t : texts) {
            char *end;
            double v = strtod(t.c_str(), &end);
            benchmark::DoNotOptimize(v);
            benchmark::DoNotOptimize(*end == '%' || (end[0] && end[1]));
        }
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_Numbers_Strtod);

const std::vector<std::string> &paths()
{
    static const std::vector<std::string> out = [] {
        std::vector<std::string> p;
        for (const Value &v : mixedValues()) {
            if (v.opcode == ATTR_d && p.size() < 1000)
                p.push_back(v.text);
        }
        return p;
    }();
    return out;
}

void BM_PathData_ParsePath(benchmark::State &state)
{
    for (auto _ : state) {
        for (const std::string &d : paths()) {
            XMLAttrData value = 0;
            parsePath(d.data(), d.size(), &value);
            releaseValue(VK_PATH, value);
        }
    }
    state.SetItemsProcessed(state.iterations() * paths().size());
}
BENCHMARK(BM_PathData_ParsePath)->Unit(benchmark::kMillisecond);

void BM_PathData_QSvgRendererLoad(benchmark::State &state)
{
    QByteArray document = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";
    for (const std::string &d : paths())
        document += "<path d=\"" + QByteArray::fromStdString(d) + "\"/>";
    document += "</svg>";
    for (auto _ : state) {
        QSvgRenderer renderer(document);
        benchmark::DoNotOptimize(renderer.isValid());
    }
    state.SetItemsProcessed(state.iterations() * paths().size());
}
BENCHMARK(BM_PathData_QSvgRendererLoad)->Unit(benchmark::kMillisecond);

} // namespace
