#include "toolhost.h"

#include "svgraster.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/model/xmlidmap.h"

#include "graphics2d/memory/mmalloc.h"
#include "zscript/scriptinterrupt.h"

#include <signal.h>
#include <string.h>

namespace {

/* Makes document the player's for one answer (the player answers for the
 * document it shows); answers the one shown before. */
TIRN::MMS::Document *show(MMGPlayer *player, TIRN::MMS::Document *document)
{
    TIRN::MMS::Document *current = player->document;
    if (document)
        player->document = document;
    return current;
}

/* Whether the document asked for url as another document (a use of one of
 * its elements), not as a picture. */
bool asksForDocument(TIRN::MMS::Document *asking, const std::string &url)
{
    if (!asking)
        return false;
    const TIRN::XML::XMLIdmapEntry *entry = asking->idMap.getObject(url.c_str());
    return entry && entry->kind == TIRN::XML::XMLIdmapEntry::DOCUMENT;
}

} // namespace

extern "C" void onToolSignal(int)
{
    ScriptInterrupt::request();
}

void interruptScriptsOnSignals()
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onToolSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

ToolHost::ToolHost(MMGPlayer *player, bool timed, const ReadRoots &roots) : mPlayer(player), mRoots(roots)
{
    MMGCallbacks callbacks = {};
    callbacks.requestResource = onRequest;
    callbacks.decodeImage = onDecode;
    if (timed)
        callbacks.timeSource = readClock;
    MMG_registerCallbacks(player, &callbacks, this);
}

ToolHost::~ToolHost()
{
    for (const Given &given : mGiven)
        freePicture(given.picture);
    for (auto &document : mDocuments)
        TIRN::MMS::Document::destroy(document.second);
}

void ToolHost::takePicturesBack()
{
    for (const Given &given : mGiven) {
        TIRN::MMS::Document *shown = show(mPlayer, given.document);
        MMG_imageDecodingCompleted(mPlayer, given.url.c_str(), nullptr, 0);
        show(mPlayer, shown);
    }
}

void ToolHost::deliver()
{
    /* An answer may ask for more (a referenced document's own pictures):
     * they join the end of the list. */
    for (size_t i = 0; i < mPending.size(); ++i) {
        const Pending pending = mPending[i];
        std::vector<uint8_t> bytes;
        if (pending.bytes.empty()) {
            const std::string why = mRoots.read(pending.url, &bytes);
            if (!why.empty()) {
                refused.push_back("refused " + pending.url + ": " + why);
                continue;
            }
        }
        if (asksForDocument(pending.asking, pending.url))
            deliverDocument(pending, bytes);
        else
            deliverPicture(pending, pending.bytes.empty() ? bytes : pending.bytes);
    }
    mPending.clear();
}

void ToolHost::deliverPicture(const Pending &pending, const std::vector<uint8_t> &bytes)
{
    TIRN::Graphics2D::MMPixmap *picture = decodePicture(bytes.data(), bytes.size());
    if (!picture)
        return;
    /* A picture the document did not ask for comes back. */
    TIRN::MMS::Document *shown = show(mPlayer, pending.asking);
    if (MMG_imageDecodingCompleted(mPlayer, pending.url.c_str(), picture, 0) == picture)
        freePicture(picture);
    else
        mGiven.push_back({pending.url, picture, pending.asking});
    show(mPlayer, shown);
}

void ToolHost::deliverDocument(const Pending &pending, const std::vector<uint8_t> &bytes)
{
    TIRN::MMS::Document *shown = show(mPlayer, pending.asking);
    TIRN::MMS::Document *known = nullptr;
    for (auto &document : mDocuments)
        if (document.first == pending.url)
            known = document.second;
    if (known) {
        MMG_addReferencedDocument(mPlayer, pending.url.c_str(), known);
    } else {
        TIRN::MMS::Document *parsed = MMG_parseReferencedDocument(mPlayer, pending.url.c_str(), bytes.data(), bytes.size());
        if (parsed)
            mDocuments.push_back({pending.url, parsed});
        else
            refused.push_back("refused " + pending.url + ": not a document the engine reads");
    }
    show(mPlayer, shown);
}

uint32_t ToolHost::readClock(void *self)
{
    return static_cast<ToolHost *>(self)->now;
}

void ToolHost::onRequest(void *self, const char *url, int, TIRN::MMS::Document *asking)
{
    static_cast<ToolHost *>(self)->mPending.push_back({url, {}, asking});
}

void ToolHost::onDecode(void *self, char *key, char *mediaType, uint8_t *bytes, uint32_t length)
{
    static_cast<ToolHost *>(self)->mPending.push_back({key, std::vector<uint8_t>(bytes, bytes + length), nullptr});
    TIRN::Graphics2D::mmFree(key);
    TIRN::Graphics2D::mmFree(mediaType);
    TIRN::Graphics2D::mmFree(bytes);
}
