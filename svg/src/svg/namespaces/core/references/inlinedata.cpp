/* Inline data: images written as data:<media type>;base64,<data>. */
#include "svg/namespaces/core/references/references.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/strings/mmbase64.h"

#include <stdio.h>
#include <string.h>

namespace TIRN {
namespace XML {

namespace {

const char kMarker[] = ";base64,";
const size_t kMarkerLength = sizeof kMarker - 1;
const size_t kKeySize = 21;

const char *findMarker(const char *from, const char *end)
{
    for (const char *p = from; p + kMarkerLength <= end; ++p) {
        if (memcmp(p, kMarker, kMarkerLength) == 0)
            return p;
    }
    return nullptr;
}

void freeAll(char *key, char *mediaType, uint8_t *bytes)
{
    Graphics2D::mmFree(key);
    Graphics2D::mmFree(mediaType);
    Graphics2D::mmFree(bytes);
}

} // namespace

int readInlineData(MMS::Document *document, const char *text, const char *end, uint32_t *index)
{
    const char *type = text + 5;
    const char *marker = findMarker(type, end);
    if (!marker || marker == type)
        return XS_INVALID;
    const char *data = marker + kMarkerLength;
    size_t typeLength = (size_t)(marker - type);
    size_t dataLength = (size_t)(end - data);
    size_t room = dataLength / 4 * 3 + 3;
    if (room > InlineDataMaxBytes) {
        printf("inline image of %zu bytes refused\n", room);
        return XS_INVALID;
    }
    char *key = (char *)Graphics2D::mmAlloc(kKeySize);
    char *mediaType = (char *)Graphics2D::mmAlloc(typeLength + 1);
    uint8_t *bytes = (uint8_t *)Graphics2D::mmAlloc(room);
    if (!key || !mediaType || !bytes) {
        freeAll(key, mediaType, bytes);
        return XS_NO_MEMORY;
    }
    memcpy(mediaType, type, typeLength);
    mediaType[typeLength] = 0;
    snprintf(key, kKeySize, "mmbase64%lu", (unsigned long)document->inlineImageCount++);
    uint32_t entry = document->idMap.addId(key, 0);
    if (entry == XMLIdmap::NoIndex) {
        freeAll(key, mediaType, bytes);
        return XS_OK;
    }
    document->idMap.bind(entry, nullptr, XMLIdmapEntry::IMAGE);
    uint32_t length = (uint32_t)Graphics2D::MMdecodeBase64(data, dataLength, bytes);
    *index = entry;
    /* The key, the media type and the bytes pass to the host's decoder. */
    if (document->imageDecodeCallback)
        document->imageDecodeCallback(document->callbackUserData, key, mediaType, bytes, length);
    else
        freeAll(key, mediaType, bytes);
    return XS_OK;
}

} // namespace XML
} // namespace TIRN
