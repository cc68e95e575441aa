/* Building and asking the index of an SVG font. */
#include "svg/namespaces/core/fonts/fontindex.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/fonts/glyphrecords.h"

#include "graphics2d/memory/mmalloc.h"

#include <algorithm>
#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMSVGFont;
using Graphics2D::MMWChar;
using XML::XMLElement;
using XML::XMLStringList;

namespace {

const uint64_t HashStart = 0xCBF29CE484222325ull;

/* One more character of a text's hash (FNV-1a over its 16-bit units), so
 * that the hashes of a text's prefixes come one after another. */
uint64_t hashStep(uint64_t hash, MMWChar c)
{
    return (hash ^ c) * 0x100000001B3ull;
}

uint64_t hashOf(const MMWChar *text, uint32_t length)
{
    uint64_t hash = HashStart;
    for (uint32_t i = 0; i < length; ++i)
        hash = hashStep(hash, text[i]);
    return hash;
}

uint32_t lengthOf(const MMWChar *text)
{
    uint32_t n = 0;
    while (text[n])
        ++n;
    return n;
}

template <typename T> T *allocate(uint32_t count)
{
    return (T *)Graphics2D::mmAlloc((size_t)(count ? count : 1) * sizeof(T));
}

bool glyphBefore(const SVGFontIndex::GlyphKey &a, const SVGFontIndex::GlyphKey &b)
{
    if (a.hash != b.hash)
        return a.hash < b.hash;
    if (a.length != b.length)
        return a.length < b.length;
    return a.position < b.position;
}

bool kernBefore(const SVGFontIndex::KernKey &a, const SVGFontIndex::KernKey &b)
{
    if (a.hash != b.hash)
        return a.hash < b.hash;
    if (a.side != b.side)
        return a.side < b.side;
    return a.ordinal < b.ordinal;
}

/* The items of a list as the lookup reads them: it stops at the first
 * empty item. */
template <typename Visit> void forEachItem(const XMLStringList *list, Visit visit)
{
    if (!list)
        return;
    const uint16_t *item = list->items;
    for (uint32_t n = 0; n < list->count && item[0] != 0; ++n, item += item[0] + 2)
        visit(item + 1, (uint32_t)item[0]);
}

/* Whether an item equals a zero-terminated text: an item holding a 0 of its
 * own never does. */
bool comparable(const MMWChar *item, uint32_t length)
{
    return std::find(item, item + length, (MMWChar)0) == item + length;
}

struct Counts {
    uint32_t glyphs = 0, missing = 0, hkerns = 0, kernKeys = 0, ranges = 0;
};

Counts countChildren(const XMLElement *font)
{
    Counts n;
    for (const XMLElement *child = font->firstChild; child; child = child->nextSibling) {
        if (child->type == ELEM_glyph && glyphText(child) && glyphText(child)[0])
            ++n.glyphs;
        else if (child->type == ELEM_missing_glyph)
            ++n.missing;
        else if (child->type == ELEM_hkern) {
            ++n.hkerns;
            for (uint32_t opcode : {ATTR_g1, ATTR_g2, ATTR_u1, ATTR_u2})
                forEachItem(hkernList(child, opcode), [&](const MMWChar *item, uint32_t length) {
                    if (opcode == ATTR_u1 || opcode == ATTR_u2) {
                        if (isUnicodeRange(item, length)) {
                            ++n.ranges;
                            return;
                        }
                    }
                    ++n.kernKeys;
                });
        }
    }
    return n;
}

void addHkern(SVGFontIndex *index, const XMLElement *hkern)
{
    const uint32_t ordinal = index->hkernCount++;
    index->hkerns[ordinal] = hkern;
    const struct {
        uint32_t opcode;
        uint32_t side;
    } lists[] = {{ATTR_g1, SVGFontIndex::FirstName},
                 {ATTR_u1, SVGFontIndex::FirstText},
                 {ATTR_g2, SVGFontIndex::SecondName},
                 {ATTR_u2, SVGFontIndex::SecondText}};
    for (const auto &list : lists) {
        const bool texts = list.side == SVGFontIndex::FirstText || list.side == SVGFontIndex::SecondText;
        forEachItem(hkernList(hkern, list.opcode), [&](const MMWChar *item, uint32_t length) {
            if (texts && isUnicodeRange(item, length)) {
                SVGFontIndex::KernRange range = {0, 0, list.side, ordinal};
                if (unicodeRangeBounds(item, length, &range.first, &range.last) && range.first <= range.last)
                    index->ranges[index->rangeCount++] = range;
                return;
            }
            if (comparable(item, length))
                index->kernKeys[index->kernKeyCount++] = {hashOf(item, length), list.side, ordinal};
        });
    }
}

bool fill(SVGFontIndex *index, const XMLElement *font)
{
    const Counts n = countChildren(font);
    index->glyphs = allocate<SVGFontIndex::GlyphKey>(n.glyphs);
    index->lengths = allocate<uint32_t>(n.glyphs);
    index->missingPositions = allocate<uint32_t>(n.missing);
    index->missing = allocate<const XMLElement *>(n.missing);
    index->kernKeys = allocate<SVGFontIndex::KernKey>(n.kernKeys);
    index->ranges = allocate<SVGFontIndex::KernRange>(n.ranges);
    index->hkerns = allocate<const XMLElement *>(n.hkerns);
    if (!index->glyphs || !index->lengths || !index->missingPositions || !index->missing || !index->kernKeys ||
        !index->ranges || !index->hkerns)
        return false;
    uint32_t position = 0;
    for (const XMLElement *child = font->firstChild; child; child = child->nextSibling, ++position) {
        if (child->type == ELEM_glyph) {
            const MMWChar *text = glyphText(child);
            if (!text || !text[0])
                continue;
            const uint32_t length = lengthOf(text);
            index->glyphs[index->glyphCount++] = {hashOf(text, length), length, position, child};
            index->lengths[index->lengthCount++] = length;
        } else if (child->type == ELEM_missing_glyph) {
            index->missingPositions[index->missingCount] = position;
            index->missing[index->missingCount++] = child;
        } else if (child->type == ELEM_hkern) {
            addHkern(index, child);
        }
    }
    std::sort(index->glyphs, index->glyphs + index->glyphCount, glyphBefore);
    std::sort(index->lengths, index->lengths + index->lengthCount);
    index->lengthCount = (uint32_t)(std::unique(index->lengths, index->lengths + index->lengthCount) - index->lengths);
    std::sort(index->kernKeys, index->kernKeys + index->kernKeyCount, kernBefore);
    return true;
}

/* The ordinals of hkerns whose list on one side names the glyph, ascending:
 * a run of keys by name, a run by text, and the ranges that cover its
 * first character. */
struct Candidates {
    const SVGFontIndex::KernKey *names, *namesEnd;
    const SVGFontIndex::KernKey *texts, *textsEnd;
    const SVGFontIndex *index;
    uint32_t textSide;
    MMWChar c;
    bool hasC;
    uint32_t range; /* next range to look at */

    uint32_t bound() const
    {
        return (uint32_t)(namesEnd - names) + (uint32_t)(textsEnd - texts) + (hasC ? index->rangeCount : 0);
    }
};

const SVGFontIndex::KernKey *runOf(const SVGFontIndex *index, uint64_t hash, uint32_t side,
                                   const SVGFontIndex::KernKey **end)
{
    const SVGFontIndex::KernKey key = {hash, side, 0};
    const SVGFontIndex::KernKey *first =
        std::lower_bound(index->kernKeys, index->kernKeys + index->kernKeyCount, key, kernBefore);
    const SVGFontIndex::KernKey *last = first;
    while (last < index->kernKeys + index->kernKeyCount && last->hash == hash && last->side == side)
        ++last;
    *end = last;
    return first;
}

Candidates candidatesFor(const SVGFontIndex *index, const SVGGlyphData &glyph, uint32_t nameSide, uint32_t textSide)
{
    Candidates c = {};
    c.index = index;
    c.textSide = textSide;
    c.names = c.namesEnd = c.texts = c.textsEnd = nullptr;
    if (glyph.name)
        c.names = runOf(index, hashOf(glyph.name, lengthOf(glyph.name)), nameSide, &c.namesEnd);
    if (glyph.unicode)
        c.texts = runOf(index, hashOf(glyph.unicode, lengthOf(glyph.unicode)), textSide, &c.textsEnd);
    c.hasC = glyph.unicode && glyph.unicode[0] != 0;
    c.c = c.hasC ? glyph.unicode[0] : 0;
    return c;
}

/* The smallest candidate ordinal of at least from; false when none is
 * left. Ranges are looked at whole each time: fonts have few. */
bool nextCandidate(Candidates *c, uint32_t from, uint32_t *ordinal)
{
    uint32_t best = UINT32_MAX;
    while (c->names < c->namesEnd && c->names->ordinal < from)
        ++c->names;
    while (c->texts < c->textsEnd && c->texts->ordinal < from)
        ++c->texts;
    if (c->names < c->namesEnd)
        best = std::min(best, c->names->ordinal);
    if (c->texts < c->textsEnd)
        best = std::min(best, c->texts->ordinal);
    for (uint32_t i = 0; c->hasC && i < c->index->rangeCount; ++i) {
        const SVGFontIndex::KernRange &r = c->index->ranges[i];
        if (r.side == c->textSide && r.ordinal >= from && r.ordinal < best && r.first <= c->c && c->c <= r.last)
            best = r.ordinal;
    }
    *ordinal = best;
    return best != UINT32_MAX;
}

} // namespace

const SVGFontIndex *SVGFontIndex::of(const MMSVGFont *font)
{
    MMSVGFont *record = const_cast<MMSVGFont *>(font);
    if (record->index && !record->indexStale)
        return (const SVGFontIndex *)record->index;
    destroy((SVGFontIndex *)record->index);
    record->index = nullptr;
    record->indexStale = 0;
    SVGFontIndex *index = allocate<SVGFontIndex>(1);
    if (!index)
        return nullptr;
    memset((void *)index, 0, sizeof *index);
    if (!fill(index, font->font)) {
        destroy(index);
        return nullptr;
    }
    record->index = index;
    return index;
}

void SVGFontIndex::destroy(SVGFontIndex *index)
{
    if (!index)
        return;
    Graphics2D::mmFree(index->glyphs);
    Graphics2D::mmFree(index->lengths);
    Graphics2D::mmFree(index->missingPositions);
    Graphics2D::mmFree((void *)index->missing);
    Graphics2D::mmFree(index->kernKeys);
    Graphics2D::mmFree(index->ranges);
    Graphics2D::mmFree((void *)index->hkerns);
    Graphics2D::mmFree(index);
}

int SVGFontIndex::glyphData(const XMLElement *fontElement, const MMWChar *text, uint32_t length, SVGGlyphData *glyph,
                            SVGGlyphData *missingGlyph) const
{
    /* The earliest glyph whose text is a prefix of text, over the prefix
     * lengths that glyph texts have. */
    const GlyphKey *found = nullptr;
    uint64_t hash = HashStart;
    uint32_t hashed = 0;
    for (uint32_t i = 0; i < lengthCount && lengths[i] <= length; ++i) {
        for (; hashed < lengths[i]; ++hashed)
            hash = hashStep(hash, text[hashed]);
        const GlyphKey key = {hash, lengths[i], 0, nullptr};
        for (const GlyphKey *k = std::lower_bound(glyphs, glyphs + glyphCount, key, glyphBefore);
             k < glyphs + glyphCount && k->hash == hash && k->length == lengths[i]; ++k) {
            if (found && k->position >= found->position)
                break;
            if (glyphTextMatches(glyphText(k->glyph), text, length)) {
                found = k;
                break;
            }
        }
    }
    /* The missing-glyph met last before the glyph, or before the end. */
    const uint32_t before = found ? found->position : UINT32_MAX;
    const uint32_t *after = std::lower_bound(missingPositions, missingPositions + missingCount, before);
    if (after > missingPositions)
        *missingGlyph = missingGlyphRecord(missing[after - missingPositions - 1], fontElement);
    if (found) {
        *glyph = glyphRecord(found->glyph, fontElement);
        return SVGFontText::GlyphFound;
    }
    return missingCount ? SVGFontText::MissingGlyphOnly : SVGFontText::NoGlyph;
}

MMFixed SVGFontIndex::kernData(const SVGGlyphData &first, const SVGGlyphData &second) const
{
    Candidates a = candidatesFor(this, first, FirstName, FirstText);
    Candidates b = candidatesFor(this, second, SecondName, SecondText);
    Candidates *fewer = a.bound() <= b.bound() ? &a : &b;
    uint32_t ordinal = 0;
    for (uint32_t from = 0; nextCandidate(fewer, from, &ordinal); from = ordinal + 1) {
        if (hkernApplies(hkerns[ordinal], first, second))
            return hkernValue(hkerns[ordinal]);
    }
    return 0;
}

} // namespace MMS
} // namespace TIRN
