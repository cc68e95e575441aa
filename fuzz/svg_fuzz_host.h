#pragma once
// What the SVG fuzz targets share as a host. A font, so that text is shaped
// and drawn (Debian's DejaVu, as the tests have it). And answers to the
// requests a document makes, from a small in-memory set, so that the paths
// of referenced pictures and documents run: every picture is the same small
// one, every referenced document the same small document with ids, shapes,
// text and a font of its own.
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/model/xmlidmap.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The font is the tests' whatever the shell running the fuzzer has set, so
// that an input draws alike in the fuzzer and in the corpus replay.
inline void useFuzzFont()
{
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 1);
}

class FuzzHost
{
public:
    // Registers itself as player's host.
    explicit FuzzHost(MMGPlayer *player) : mPlayer(player)
    {
        useFuzzFont();
        MMGCallbacks callbacks = {};
        callbacks.requestResource = onRequest;
        callbacks.decodeImage = onDecode;
        MMG_registerCallbacks(player, &callbacks, this);
    }

    // Takes the pictures back from the document; call before the player
    // goes.
    ~FuzzHost()
    {
        for (const Given &given : mGiven) {
            if (mPlayer->document)
                MMG_imageDecodingCompleted(mPlayer, given.url.c_str(), nullptr, 0);
            freePicture(given.picture);
        }
    }

    // Answers the shown document's requests so far (and those the answers
    // make); referenced documents' own requests stay unanswered.
    void answer()
    {
        for (size_t i = 0; i < mPending.size() && i < kMostAnswers; ++i) {
            const Pending pending = mPending[i];
            TIRN::MMS::Document *shown = mPlayer->document;
            if (!shown || pending.document != shown)
                continue;
            const TIRN::XML::XMLIdmapEntry *entry = shown->idMap.getObject(pending.url.c_str());
            if (!entry)
                continue;
            const std::string bytes = entry->kind == TIRN::XML::XMLIdmapEntry::DOCUMENT ? kDocument : "picture";
            MMG_externalRequestCompleted(mPlayer, pending.url.c_str(), "", (const uint8_t *)bytes.data(),
                                         bytes.size());
        }
        mPending.clear();
    }

private:
    static constexpr size_t kMostAnswers = 64;
    static constexpr const char *kDocument =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='20' height='20'>"
        "<font id='font' horiz-adv-x='500'><font-face font-family='Fuzz' units-per-em='1000'/>"
        "<missing-glyph horiz-adv-x='300' d='M0 0h300v300z'/><glyph unicode='a' d='M0 0h400v700z'/>"
        "<glyph unicode='ff' horiz-adv-x='600' d='M0 0h600v300z'/><hkern u1='a' u2='U+61-7A' k='50'/></font>"
        "<g id='a'><rect width='10' height='10' fill='red'/><text id='t' y='18' font-family='Fuzz'>affz</text></g>"
        "<rect id='b' x='10' width='10' height='10' fill='blue'/><use id='c' xlink:href='#a' x='5'/></svg>";

    struct Pending {
        std::string url;
        TIRN::MMS::Document *document;
    };
    struct Given {
        std::string url;
        TIRN::Graphics2D::MMPixmap *picture;
    };

    static TIRN::Graphics2D::MMPixmap *picture()
    {
        auto *p = (TIRN::Graphics2D::MMPixmap *)TIRN::Graphics2D::mmAlloc(sizeof(TIRN::Graphics2D::MMPixmap));
        if (!p)
            return nullptr;
        std::memset(p, 0, sizeof *p);
        p->width = p->height = 4;
        p->bytesPerLine = 16;
        p->hasAlpha = 1;
        p->pixels = TIRN::Graphics2D::mmAlloc(64);
        if (!p->pixels) {
            TIRN::Graphics2D::mmFree(p);
            return nullptr;
        }
        for (int i = 0; i < 16; ++i)
            ((uint32_t *)p->pixels)[i] = i & 1 ? 0xFF00FF00u : 0x80FF0000u;
        return p;
    }

    static void freePicture(TIRN::Graphics2D::MMPixmap *p)
    {
        if (p)
            TIRN::Graphics2D::mmFree(p->pixels);
        TIRN::Graphics2D::mmFree(p);
    }

    static void onRequest(void *self, const char *url, int, TIRN::MMS::Document *document)
    {
        static_cast<FuzzHost *>(self)->mPending.push_back({url, document});
    }

    // Whatever the bytes, the picture is the small one.
    static void onDecode(void *self, char *key, char *mediaType, uint8_t *bytes, uint32_t)
    {
        auto *host = static_cast<FuzzHost *>(self);
        TIRN::Graphics2D::MMPixmap *p = picture();
        if (p && MMG_imageDecodingCompleted(host->mPlayer, key, p, 0) == p)
            freePicture(p);
        else if (p)
            host->mGiven.push_back({key, p});
        TIRN::Graphics2D::mmFree(key);
        TIRN::Graphics2D::mmFree(mediaType);
        TIRN::Graphics2D::mmFree(bytes);
    }

    MMGPlayer *mPlayer;
    std::vector<Pending> mPending;
    std::vector<Given> mGiven;
};
