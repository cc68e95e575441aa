#pragma once
// A host for engine tests: a player whose callbacks record what the engine
// asks, answer resource requests from files (or from bytes the test gives),
// decode images with QImage into MMPixmaps, and read a settable clock.
#include "svg/namespaces/core/host/mmgplayer.h"

#include <map>
#include <string>
#include <vector>

namespace vesktest {

class TestHost
{
public:
    // Files are read below root: a URL's path after "file://", or after the
    // host of an "http://" URL, names a file there.
    explicit TestHost(const std::string &root = std::string());
    ~TestHost();
    TestHost(const TestHost &) = delete;
    TestHost &operator=(const TestHost &) = delete;

    // Loads text as the player's document for url; answers the status.
    int load(const std::string &text, const char *url);
    TIRN::MMS::Document *doc() const { return player->document; }

    // Bytes answered for url instead of a file.
    void serve(const std::string &url, const std::string &bytes) { files[url] = bytes; }

    // Answers every request not answered yet with its bytes (requests the
    // answers cause included), until none is left or rounds run out.
    // Answers the requests answered; unknown URLs stay unanswered.
    int answerRequests(int rounds = 16);
    // Decodes every image handed over so far and delivers the pixmaps.
    // Answers the images delivered.
    int deliverImages();

    // The settable time source (ms).
    uint32_t now = 0;

    struct Request {
        std::string url;
        TIRN::MMS::Document *document;
    };
    struct Decode {
        std::string key;
        std::string mediaType; // empty when none was given
        std::vector<uint8_t> bytes;
    };
    std::vector<Request> requests; // every request, in order
    std::vector<Decode> decodes;   // every image handed over, in order
    std::vector<std::string> unanswered;

    MMGPlayer *player;

    // The decoder alone: the bytes as an MMPixmap (mmAlloc'd, ARGB), or
    // null for bytes that are not an image of a supported type and size.
    static TIRN::Graphics2D::MMPixmap *decode(const std::string &mediaType, const std::vector<uint8_t> &bytes);
    static void freePixmap(TIRN::Graphics2D::MMPixmap *pixmap);
    // Pixmaps the host refuses to make: more pixels per side than this.
    enum { MaxImageSide = 4096 };

private:
    static void onRequest(void *self, const char *url, int, TIRN::MMS::Document *document);
    static void onDecode(void *self, char *key, char *mediaType, uint8_t *bytes, uint32_t length);
    static uint32_t onTime(void *self);
    bool read(const std::string &url, std::string *bytes) const;

    std::string mRoot;
    std::map<std::string, std::string> files;
    size_t mAnswered = 0;
    size_t mDelivered = 0;
};

} // namespace vesktest
