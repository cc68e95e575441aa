// A view's tags asking its style sheets for default attribute values, as a view
// show does: the skin's default sheet parsed, then lookups of the attributes the
// tags of a view, its list and its soft-key menu ask for, most of which no sheet
// sets (timeouts, key maps, shortcuts, wrap modes) and some of which it does
// (the skin files and fields).
#include "player/css/css.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

struct Ask
{
    const char *element;
    const char *id;
    const char *cssClass;
    const char *name;
};

const Ask kAsks[] = {
    {"view", "messages", nullptr, "file"},      {"view", "messages", nullptr, "layered"},
    {"view", "messages", nullptr, "timeout"},   {"view", "messages", nullptr, "next"},
    {"view", "messages", nullptr, "prev"},      {"view", "messages", nullptr, "select"},
    {"list", "inbox", "big", "file"},           {"list", "inbox", "big", "fields"},
    {"list", "inbox", "big", "wrap"},           {"list", "inbox", "big", "enableShortcuts"},
    {"list", "inbox", "big", "autoFocus"},      {"list", "inbox", "big", "focusDuration"},
    {"menu", nullptr, nullptr, "files"},        {"menu", nullptr, nullptr, "fields"},
    {"menu", nullptr, nullptr, "visibility"},   {"label", "title", nullptr, "enable"},
};

void BM_Css_FindProperty_ViewAttributes(benchmark::State &state)
{
    CSS css;
    css.addFile(QStringLiteral(VESK_CONTENT_DIR "/skins/default/default.css"), 0);
    css.processFileList();
    for (auto _ : state)
        for (const Ask &ask : kAsks)
            benchmark::DoNotOptimize(css.findProperty(ask.element, ask.id, ask.cssClass, ask.name));
    state.SetItemsProcessed(state.iterations() * int64_t(sizeof(kAsks) / sizeof(kAsks[0])));
}
BENCHMARK(BM_Css_FindProperty_ViewAttributes)->Unit(benchmark::kMicrosecond);

} // namespace
