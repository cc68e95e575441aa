/* Starting and stopping the shared font engine, and emboldening. */
#include "graphics2d/text/mmfontlib.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/text/mmfontfaces.h"
#include "graphics2d/text/mmfontpath.h"

#include <stdio.h>
#include <stdlib.h>

namespace TIRN {
namespace Graphics2D {

namespace {

const int kFontOk = 0;
const int kFontNoMemory = 1;
const int kFontMissing = 2;
const int32_t kFontHeapSize = 512000;

FS_STATE *gEngine = nullptr;
uint32_t gUsers = 0;
bool gEmbolden = true;

void stopEngine()
{
    if (!gEngine)
        return;
    FS_exit(gEngine);
    free(gEngine);
    gEngine = nullptr;
    MMFontFacesEngineStopped();
}

/* The engine with its font, or an answer why there is none (and no engine
 * left behind). */
int startEngine()
{
    gEngine = static_cast<FS_STATE *>(calloc(1, sizeof(FS_STATE)));
    if (!gEngine)
        return kFontNoMemory;
    if (FS_init(gEngine, kFontHeapSize) != FS_OK) {
        free(gEngine);
        gEngine = nullptr;
        return kFontNoMemory;
    }
    if (MMAddDefaultFont(gEngine) != 0) {
        stopEngine();
        return kFontMissing;
    }
    return kFontOk;
}

} // namespace

FS_STATE *MMFontEngine()
{
    return gEngine;
}

uint32_t MMFontEngineUsers()
{
    return gUsers;
}

MMFixed MMEmboldeningOf(uint32_t fontStyle)
{
    static const MMFixed kByWeight[] = { 2556, 3556, 4556, 5556, 6556 }; /* weights 5 to 9 */
    const uint32_t weight = fontStyle & 0xF;
    return weight >= 5 && weight <= 9 ? kByWeight[weight - 5] : 1966;
}

MMFixed MMFontEngineEmboldening(uint32_t fontStyle)
{
    return gEmbolden ? MMEmboldeningOf(fontStyle) : 0;
}

void MMFontEngineSetEmboldening(bool on)
{
    gEmbolden = on;
}

/* A context takes one reference, and only once; a failure takes none, and
 * the first context's failure leaves no engine behind. */
int MMContext2D::initFontLib()
{
    if (style.fontMetrics)
        return kFontOk;
    if (gUsers == 0) {
        const int started = startEngine();
        if (started != kFontOk)
            return started;
    }
    MMFontMetrics *metrics = static_cast<MMFontMetrics *>(calloc(1, sizeof(MMFontMetrics)));
    if (!metrics || FS_font_metrics(gEngine, &metrics->font) != FS_OK || metrics->font.unitsPerEm == 0) {
        free(metrics);
        if (gUsers == 0)
            stopEngine();
        return metrics ? kFontMissing : kFontNoMemory;
    }
    style.fontMetrics = metrics;
    ++gUsers;
    printf("SVG::Done font init\n");
    fflush(stdout);
    return kFontOk;
}

void MMContext2D::releaseFontLib()
{
    if (!style.fontMetrics)
        return;
    free(style.fontMetrics);
    style.fontMetrics = nullptr;
    if (gUsers > 0 && --gUsers == 0)
        stopEngine();
}

/* Fonts belong to the engine, not to a context. */
void MMContext2D::releaseFont()
{
}

void MMContext2D::updateFont()
{
    if (!gEngine)
        return;
    FS_set_bold_pct(gEngine, MMFontEngineEmboldening(style.fontStyle));
    MMSelectFontFace(style.fontFace);
}

} // namespace Graphics2D
} // namespace TIRN
