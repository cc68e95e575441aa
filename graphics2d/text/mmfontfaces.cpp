/* The table of installed faces: family names to face numbers, face numbers
 * to files, and the few faces open in the font engine. */
#include "graphics2d/text/mmfontfaces.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/text/mmfontlib.h"
#include "graphics2d/text/mmfontpath.h"

#include "fontfinder.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace TIRN {
namespace Graphics2D {

namespace {

/* Family names longer than this (UTF-8 bytes) are not looked up. */
const size_t kMaxFamilyBytes = 127;
const uint32_t kRememberedNames = 32;
const size_t kMaxPathBytes = 4096;

/* A file with a face number: numbers are positions + 1. */
struct KnownFace {
    char *path; /* malloc'd */
    int32_t index;
    bool broken; /* its file could not be opened */
};

struct RememberedName {
    char name[kMaxFamilyBytes + 1]; /* empty: unused */
    uint16_t face;
};

/* A face open in the engine under its slot's name. */
struct OpenSlot {
    uint16_t face; /* 0: empty */
    uint64_t lastUse;
    FS_FONT_METRICS metrics;
};

KnownFace gKnown[MM_FONT_FACES_KNOWN];
uint32_t gKnownCount = 0;
RememberedName gNames[kRememberedNames];
uint32_t gNextName = 0;
OpenSlot gSlots[MM_FONT_FACES_OPEN];
uint64_t gUseClock = 0;
uint64_t gOpenings = 0;
uint16_t gSelected = MM_FONT_FACE_DEFAULT;
bool gTableFullSaid = false;

/* Frees the paths when the process ends, so that the table leaves nothing
 * behind. */
struct KnownFacesOwner {
    ~KnownFacesOwner()
    {
        for (uint32_t i = 0; i < gKnownCount; ++i)
            free(gKnown[i].path);
        gKnownCount = 0;
    }
} gOwner;

void slotName(uint32_t slot, char *name, size_t room)
{
    snprintf(name, room, "Face%u", slot + 1);
}

bool isBlankOrQuote(MMWChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\'';
}

/* The name as UTF-8 without surrounding blanks and quotes; false when it is
 * empty or too long. */
bool familyName(const MMWChar *name, uint32_t length, char out[kMaxFamilyBytes + 1])
{
    uint32_t first = 0, end = length;
    while (first < end && isBlankOrQuote(name[first]))
        ++first;
    while (end > first && isBlankOrQuote(name[end - 1]))
        --end;
    size_t n = 0;
    for (uint32_t i = first; i < end; ++i) {
        uint32_t c = name[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < end && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (name[i + 1] - 0xDC00);
            ++i;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0) {
            return false;
        }
        char bytes[4];
        size_t count;
        if (c < 0x80) {
            bytes[0] = (char)c;
            count = 1;
        } else if (c < 0x800) {
            bytes[0] = (char)(0xC0 | (c >> 6));
            bytes[1] = (char)(0x80 | (c & 0x3F));
            count = 2;
        } else if (c < 0x10000) {
            bytes[0] = (char)(0xE0 | (c >> 12));
            bytes[1] = (char)(0x80 | ((c >> 6) & 0x3F));
            bytes[2] = (char)(0x80 | (c & 0x3F));
            count = 3;
        } else {
            bytes[0] = (char)(0xF0 | (c >> 18));
            bytes[1] = (char)(0x80 | ((c >> 12) & 0x3F));
            bytes[2] = (char)(0x80 | ((c >> 6) & 0x3F));
            bytes[3] = (char)(0x80 | (c & 0x3F));
            count = 4;
        }
        if (n + count > kMaxFamilyBytes)
            return false;
        memcpy(out + n, bytes, count);
        n += count;
    }
    out[n] = 0;
    return n > 0;
}

/* The number of the file's face, given one when it has none yet;
 * MM_FONT_FACE_DEFAULT when the table is full or memory runs out. */
uint16_t numberOf(const char *path, int32_t index)
{
    for (uint32_t i = 0; i < gKnownCount; ++i) {
        if (gKnown[i].index == index && strcmp(gKnown[i].path, path) == 0)
            return (uint16_t)(i + 1);
    }
    if (gKnownCount == MM_FONT_FACES_KNOWN) {
        if (!gTableFullSaid)
            printf("SVG: %d font files are in use: further families are drawn in the default font\n",
                   (int)MM_FONT_FACES_KNOWN);
        gTableFullSaid = true;
        return MM_FONT_FACE_DEFAULT;
    }
    char *copy = strdup(path);
    if (!copy)
        return MM_FONT_FACE_DEFAULT;
    gKnown[gKnownCount] = KnownFace{ copy, index, false };
    return (uint16_t)++gKnownCount;
}

uint16_t lookUp(const char *family)
{
    char *path = static_cast<char *>(malloc(kMaxPathBytes));
    if (!path)
        return MM_FONT_FACE_DEFAULT;
    int32_t index = 0;
    uint16_t face = MM_FONT_FACE_DEFAULT;
    if (FF_find_family(family, path, kMaxPathBytes, &index) == FF_OK)
        face = numberOf(path, index);
    free(path);
    return face;
}

int32_t slotOf(uint16_t face)
{
    for (uint32_t i = 0; i < MM_FONT_FACES_OPEN; ++i) {
        if (gSlots[i].face == face)
            return (int32_t)i;
    }
    return -1;
}

/* The empty slot, or the one used longest ago. */
uint32_t slotToReuse()
{
    uint32_t chosen = 0;
    for (uint32_t i = 0; i < MM_FONT_FACES_OPEN; ++i) {
        if (gSlots[i].face == 0)
            return i;
        if (gSlots[i].lastUse < gSlots[chosen].lastUse)
            chosen = i;
    }
    return chosen;
}

/* Opens face in a slot; -1 when its file cannot be opened. */
int32_t openFace(FS_STATE *engine, uint16_t face)
{
    KnownFace &known = gKnown[face - 1];
    const uint32_t slot = slotToReuse();
    char name[16];
    slotName(slot, name, sizeof name);
    /* Registering under a slot's name again closes the face it held. */
    gSlots[slot].face = 0;
    if (FS_add_font(engine, name, known.path, known.index, 0) != FS_OK || FS_set_font(engine, name) != FS_OK ||
        FS_font_metrics(engine, &gSlots[slot].metrics) != FS_OK || gSlots[slot].metrics.unitsPerEm == 0) {
        printf("SVG: cannot use the font file %s: its text is drawn in the default font\n", known.path);
        known.broken = true;
        return -1;
    }
    gSlots[slot].face = face;
    ++gOpenings;
    return (int32_t)slot;
}

uint16_t selectDefault(FS_STATE *engine)
{
    if (FS_set_font(engine, MM_FONT_NAME) == FS_OK)
        gSelected = MM_FONT_FACE_DEFAULT;
    return MM_FONT_FACE_DEFAULT;
}

} // namespace

uint16_t MMFontFaceOfFamily(const MMWChar *name, uint32_t length)
{
    char family[kMaxFamilyBytes + 1];
    if (!name || !familyName(name, length, family))
        return MM_FONT_FACE_DEFAULT;
    for (const RememberedName &entry : gNames) {
        if (entry.name[0] && strcmp(entry.name, family) == 0)
            return entry.face;
    }
    const uint16_t face = lookUp(family);
    RememberedName &entry = gNames[gNextName];
    gNextName = (gNextName + 1) % kRememberedNames;
    memcpy(entry.name, family, sizeof entry.name);
    entry.face = face;
    return face;
}

uint16_t MMSelectFontFace(uint16_t face)
{
    FS_STATE *engine = MMFontEngine();
    if (!engine)
        return MM_FONT_FACE_DEFAULT;
    if (face == gSelected) {
        const int32_t open = face == MM_FONT_FACE_DEFAULT ? -1 : slotOf(face);
        if (open >= 0)
            gSlots[open].lastUse = ++gUseClock;
        return face;
    }
    if (face == MM_FONT_FACE_DEFAULT || face > gKnownCount || gKnown[face - 1].broken)
        return selectDefault(engine);
    int32_t slot = slotOf(face);
    if (slot < 0) {
        slot = openFace(engine, face);
        if (slot < 0)
            return selectDefault(engine);
    } else {
        char name[16];
        slotName((uint32_t)slot, name, sizeof name);
        if (FS_set_font(engine, name) != FS_OK)
            return selectDefault(engine);
    }
    gSlots[slot].lastUse = ++gUseClock;
    gSelected = face;
    return face;
}

uint16_t MMSelectedFontFace()
{
    return gSelected;
}

const FS_FONT_METRICS *MMFontFaceMetrics(const MMStyle &style)
{
    if (!style.fontMetrics)
        return nullptr;
    const uint16_t face = MMSelectFontFace(style.fontFace);
    const int32_t slot = face == MM_FONT_FACE_DEFAULT ? -1 : slotOf(face);
    return slot >= 0 ? &gSlots[slot].metrics : &style.fontMetrics->font;
}

void MMFontFacesEngineStopped()
{
    for (OpenSlot &slot : gSlots)
        slot.face = 0;
    gSelected = MM_FONT_FACE_DEFAULT;
}

uint64_t MMFontFaceOpenings()
{
    return gOpenings;
}

} // namespace Graphics2D
} // namespace TIRN
