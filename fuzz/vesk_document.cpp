// Arbitrary bytes as one VESK document: built into a tag tree, every tag's attributes
// and script face read (without evaluation), then the tree thrown away. Nothing may
// crash, hang, leak or end the process, whatever the bytes.
#include "player/document/dombuilder.h"
#include "player/document/tag.h"

#include "core/node.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

void readTree(Tag *tag, int depth)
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
    // The library limits nesting; the walk stays shallow anyway.
    if (depth > 64)
        return;
    for (Tag *child : tag->getChildren())
        readTree(child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray document = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                        static_cast<int>(size));
    Tag *root = DOMBuilder::makeDOMFromMemory(document, QStringLiteral("fuzz.xml"));
    if (root)
        readTree(root, 0);
    Tag::discard(root);
    return 0;
}
