#pragma once
// A test host for documents that refer to other files: it records every
// resource request and image handed over for decoding, decodes the PNG and
// JPEG images (decodePicture) into pixmaps it keeps, answers requests from a table of files
// (documents parsed once and kept, as the host's cache keeps them), and
// gives a settable time.
#include "load_support.h"
#include "svgraster.h"

#include "graphics2d/context/mmcontext.h"

#include <map>
#include <string>
#include <vector>

namespace vesktest {

class ResourceHost
{
public:
    struct Decode {
        std::string key;
        std::string mediaType;
        std::string bytes;
        TIRN::Graphics2D::MMPixmap *pixmap; // null for bytes that are no PNG or JPEG picture
    };

    // The time source: what the host's clock says now, in ms.
    static uint32_t timeSource(void *self) { return static_cast<ResourceHost *>(self)->now; }

    // The decoder alone: the bytes as a pixmap (mmAlloc'd), or null for
    // bytes that are no PNG or JPEG picture, or one with a side above
    // MaxImageSide.
    enum { MaxImageSide = MaxPictureSide };
    static TIRN::Graphics2D::MMPixmap *decode(const uint8_t *bytes, uint32_t length);
    static void freePixmap(TIRN::Graphics2D::MMPixmap *pixmap);

    explicit ResourceHost(MMGPlayer *player);
    ~ResourceHost();

    // Answers the requests made so far (and those the answers make) from
    // files; a URL without a file stays unanswered.
    void answerRequests();

    std::map<std::string, std::string> files;
    std::vector<std::string> requests;
    std::vector<Decode> decodes;
    std::map<std::string, TIRN::MMS::Document *> cache; // parsed here, destroyed with the host
    std::map<std::string, TIRN::MMS::Document *> shown; // the test's own, answered but not destroyed
    uint32_t now = 0;

private:
    static void onRequest(void *self, const char *url, int, TIRN::MMS::Document *document);
    static void onDecode(void *self, char *key, char *mediaType, uint8_t *bytes, uint32_t length);
    // Makes document the player's for one answer; answers the one shown.
    TIRN::MMS::Document *showing(TIRN::MMS::Document *document);

    struct Pending {
        std::string url;
        TIRN::MMS::Document *document;
    };
    MMGPlayer *mPlayer;
    std::vector<Pending> mPending;
};

} // namespace vesktest
