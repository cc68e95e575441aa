// Arbitrary bytes as one VESK document: built into a tag tree, every tag's attributes
// and script face read (without evaluation), then the tree thrown away. Nothing may
// crash, hang, leak or end the process, whatever the bytes. Besides, it checks what
// the builder promises:
//   - every tag that the build leaves alive is in the tree it answers (strays and
//     refused documents are freed whole), and discarding the tree frees them all;
//   - for a well-formed document, the tree holds one tag for each element with a
//     maker inside the first such element (the root), "handlers" excepted, unless
//     the document was refused;
//   - no tag is nested deeper than the builder's limit;
//   - the same bytes built again (from the kept parse when the first reported
//     nothing) give an equal tree.
// An input that starts with the gzip magic bytes is inflated first (up to
// kMaxInflatedBytes), so that a small corpus file can hold a hostile document.
#include "player/document/dombuilder.h"
#include "player/document/tag.h"
#include "player/document/tagmaker.h"
#include "player/document/tagtreetext.h"
#include "player/document/vocabulary.h"

#include "core/node.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libxml/parser.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr size_t kMaxInflatedBytes = 4 * 1024 * 1024;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray inflated(const uint8_t *data, size_t size)
{
    QByteArray out;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return out;
    stream.next_in = const_cast<Bytef *>(data);
    stream.avail_in = static_cast<uInt>(size);
    char buffer[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK && size_t(out.size()) < kMaxInflatedBytes) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, int(sizeof buffer - stream.avail_out));
        if (stream.avail_out == sizeof buffer && status == Z_OK)
            break; // no progress
    }
    inflateEnd(&stream);
    return out;
}

void readTag(Tag *tag)
{
    QStringList names;
    for (const auto &stored : tag->getAttributes())
        names.append(stored.first);
    for (const QString &name : std::as_const(names))
        (void)tag->getAttribute(name, false);
    (void)tag->getAttribute(QStringLiteral("notStored"), false);
    (void)tag->findChildById(QStringLiteral("a"));
    const variant face = tag->getNodeV();
    if (Node *node = face.nodeValue())
        (void)node->getChildCount();
}

// Reads every tag, without recursion; the number of tags in the tree.
int readTree(Tag *root)
{
    int count = 0;
    std::vector<std::pair<Tag *, int>> pending{{root, 1}};
    while (!pending.empty()) {
        auto [tag, depth] = pending.back();
        pending.pop_back();
        check(depth <= DOMBuilder::kMaxTagDepth);
        ++count;
        readTag(tag);
        for (Tag *child : tag->getChildren()) {
            check(child->getParent() == tag);
            pending.emplace_back(child, depth + 1);
        }
    }
    return count;
}

// A plain SAX1 pass that counts the elements that should have become tags of the
// tree: those with a maker, inside the first one that is not dissolved.
struct ElementCount
{
    int depth = 0;
    int rootDepth = 0; // 0 until the root started
    bool rootDone = false;
    int expected = 0;
    bool wellFormed = true;
};

bool makesTag(const char *name)
{
    const QString element = QString::fromUtf8(name);
    return element != TAG_HANDLERS && TagMaker::instance().findMaker(element);
}

void countStart(void *context, const xmlChar *name, const xmlChar **)
{
    auto *count = static_cast<ElementCount *>(context);
    ++count->depth;
    if (count->rootDone || !makesTag(reinterpret_cast<const char *>(name)))
        return;
    if (!count->rootDepth)
        count->rootDepth = count->depth;
    ++count->expected;
}

void countEnd(void *context, const xmlChar *)
{
    auto *count = static_cast<ElementCount *>(context);
    if (count->rootDepth && count->depth == count->rootDepth)
        count->rootDone = true;
    --count->depth;
}

void countError(void *context, const char *, ...)
{
    static_cast<ElementCount *>(context)->wellFormed = false;
}

ElementCount countElements(const QByteArray &document)
{
    ElementCount count;
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = countStart;
    handler.endElement = countEnd;
    handler.error = countError;
    handler.fatalError = countError;
    if (xmlSAXUserParseMemory(&handler, &count, document.constData(), document.size()) != 0)
        count.wellFormed = false;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray document;
    if (size >= 2 && data[0] == 0x1f && data[1] == 0x8b)
        document = inflated(data, size);
    else
        document = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<int>(size));

    const int aliveBefore = Tag::liveCount();
    Tag *root = DOMBuilder::makeDOMFromMemory(document, QStringLiteral("fuzz.xml"));
    const int built = Tag::liveCount() - aliveBefore;
    if (root) {
        check(!root->getParent());
        check(readTree(root) == built);
        const ElementCount count = countElements(document);
        if (count.wellFormed)
            check(count.expected == built);
    } else {
        check(built == 0);
    }
    const QString tree = tagTreeText(root);
    Tag::discard(root);
    check(Tag::liveCount() == aliveBefore);

    Tag *again = DOMBuilder::makeDOMFromMemory(document, QStringLiteral("fuzz.xml"));
    check(tagTreeText(again) == tree);
    Tag::discard(again);
    check(Tag::liveCount() == aliveBefore);
    return 0;
}
