// What the tools give the player as its host: the clock while a document
// plays, the pictures its images name (inline or files), and the other
// documents its use elements name. A file is read only as hostfiles.h
// allows; a picture is decoded here (PNG and JPEG, what the phone's loader
// reads) and lent to the document; a document is handed to the engine as a
// referenced document of the one that asked, and kept until the host goes.
#ifndef TOOLS_TOOLHOST_H
#define TOOLS_TOOLHOST_H

#include "hostfiles.h"

#include <stdint.h>
#include <string>
#include <vector>

struct MMGPlayer;
namespace TIRN {
namespace MMS {
class Document;
}
namespace Graphics2D {
struct MMPixmap;
}
}

// The first SIGINT or SIGTERM gives up the script that runs (a skin's script
// that never returns), so that the tool goes on and prints what it has; a second
// one ends the tool at once.
void interruptScriptsOnSignals();

class ToolHost
{
public:
    // Registers the host's calls with player (the clock only when timed).
    ToolHost(MMGPlayer *player, bool timed, const ReadRoots &roots);
    // Takes the pictures back from the player's document before they are
    // freed, and destroys the referenced documents: the player must be
    // destroyed first (it gives its uses of them back), or still hold the
    // document that used them.
    ~ToolHost();

    // Answers what the documents asked for since the last call, and what
    // the answers ask for in turn.
    void deliver();
    // Gives the pictures back to the player's document: call before the
    // player is destroyed.
    void takePicturesBack();

    uint32_t now = 0;
    // The files that were not read, each as "refused URL: why".
    std::vector<std::string> refused;

private:
    struct Pending {
        std::string url;
        std::vector<uint8_t> bytes;      // inline data; empty for a file
        TIRN::MMS::Document *asking;     // the document that asked; null for inline data
    };
    struct Given {
        std::string url;
        TIRN::Graphics2D::MMPixmap *picture;
        TIRN::MMS::Document *document; // the one it was lent to; null for the player's
    };

    static uint32_t readClock(void *self);
    static void onRequest(void *self, const char *url, int, TIRN::MMS::Document *asking);
    static void onDecode(void *self, char *key, char *mediaType, uint8_t *bytes, uint32_t length);
    void deliverPicture(const Pending &pending, const std::vector<uint8_t> &bytes);
    void deliverDocument(const Pending &pending, const std::vector<uint8_t> &bytes);

    MMGPlayer *mPlayer;
    ReadRoots mRoots;
    std::vector<Pending> mPending;
    std::vector<Given> mGiven;
    std::vector<std::pair<std::string, TIRN::MMS::Document *>> mDocuments;
};

#endif
