// The document builder measured side by side with libxml2 itself, on the same file in
// the same run:
//   building the tag tree of a 10,000-element VESK document (DOMBuilder::makeDOM)
//   against a bare SAX1 parse of that file with empty callbacks
//   (xmlSAXParseFileWithData, recovery on, as the builder parses).
// Freeing the tree is not timed. Compare the pair (ours / libxml2's) by time per
// iteration. (That document is too big to have its parse kept: each build parses.)
//
// And a view as the demo shows it (Messages.xml): its first build, which parses,
// against a build again of the unchanged document, from its kept parse.
#include "player_bench_support.h"

#include "player/document/dombuilder.h"
#include "player/document/parseddocuments.h"
#include "player/document/tag.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <vector>

namespace {

constexpr int kElements = 10000;

// A view whose elements mix what real documents hold: visible tags with ids, classes
// and literal or expression attributes, text content, fields, handlers with evals,
// and elements without a maker. Exactly kElements elements.
QByteArray makeDocument()
{
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<view id=\"main\" class=\"screen\" title=\"Benchmark\">\n";
    int elements = 1;
    for (int i = 0; elements + 5 <= kElements; ++i) {
        const QByteArray n = QByteArray::number(i);
        doc += "  <form id=\"f" + n + "\" class=\"row\">\n"
               "    <label id=\"l" + n + "\" text=\"$names[" + n + "]\">Item " + n +
               " &amp; more</label>\n"
               "    <button id=\"b" + n + "\" label=\"Open\">\n"
               "      <field name=\"hint\" data=\"$$hints.current\"/>\n"
               "      <handler event=\"select\"><eval expr=\"open(" + n + ")\"/></handler>\n"
               "    </button>\n"
               "  </form>\n";
        elements += 6;
    }
    while (elements < kElements) {
        doc += "  <item id=\"pad" + QByteArray::number(elements) + "\"/>\n";
        ++elements;
    }
    doc += "</view>\n";
    return doc;
}

class DocumentFile
{
public:
    DocumentFile()
    {
        mPath = mDir.path() + QStringLiteral("/bench.xml");
        writeBenchFile(mPath, makeDocument());
    }
    const QString &path() const { return mPath; }
    QByteArray localPath() const { return QFile::encodeName(mPath); }

private:
    QTemporaryDir mDir;
    QString mPath;
};

const DocumentFile &document()
{
    static DocumentFile file;
    return file;
}

// Builds the document at path once per iteration. The trees are freed untimed,
// batch at a time: for a small document, stopping the clock after every build
// would cost more than the build. forget: whether kept parses are forgotten
// before each build (timed: one entry dropped), so that every build parses.
void buildEachIteration(benchmark::State &state, const QString &path, bool forget, int batch)
{
    std::vector<Tag *> built;
    built.reserve(size_t(batch));
    const auto discardBuilt = [&built] {
        for (Tag *root : built)
            Tag::discard(root);
        built.clear();
    };
    for (auto _ : state) {
        if (forget)
            ParsedDocuments::clear();
        Tag *root = DOMBuilder::makeDOM(path);
        if (!root) {
            state.SkipWithError("the document did not load");
            break;
        }
        built.push_back(root);
        if (int(built.size()) == batch) {
            state.PauseTiming();
            discardBuilt();
            state.ResumeTiming();
        }
    }
    discardBuilt();
}

void BM_DOMBuilder_MakeDOM(benchmark::State &state)
{
    buildEachIteration(state, document().path(), false, 1);
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_DOMBuilder_MakeDOM)->Unit(benchmark::kMicrosecond);

const QString kMessagesView = QStringLiteral(VESK_CONTENT_DIR "/flows/mainmenu/Messages.xml");
constexpr int kMessagesBatch = 64;

void BM_DOMBuilder_MessagesView_First(benchmark::State &state)
{
    buildEachIteration(state, kMessagesView, true, kMessagesBatch);
}
BENCHMARK(BM_DOMBuilder_MessagesView_First)->Unit(benchmark::kMicrosecond);

void BM_DOMBuilder_MessagesView_Again(benchmark::State &state)
{
    buildEachIteration(state, kMessagesView, false, kMessagesBatch);
}
BENCHMARK(BM_DOMBuilder_MessagesView_Again)->Unit(benchmark::kMicrosecond);

void BM_Libxml2_Sax1EmptyCallbacks(benchmark::State &state)
{
    runLibxml2Sax1EmptyCallbacks(state, document().localPath(), kElements);
}
BENCHMARK(BM_Libxml2_Sax1EmptyCallbacks)->Unit(benchmark::kMicrosecond);

} // namespace
// Freeing a 10,000-tag tree between iterations gives its memory back to the system
// (glibc trims the heap top), so every iteration would fault the pages in again and
// the comparison would measure the kernel. Keeping freed memory in the process, as
// a long-running player does, measures the building itself.
int main(int argc, char **argv)
{
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
