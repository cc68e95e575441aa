#pragma once
// A player with a pixmap of its own, driven only through the MMG_ calls:
// documents are loaded and drawn as a host would, and the elements' events
// are recorded by listeners the screen keeps.
#include "event_support.h"

#include "svg/namespaces/core/host/mmgplayer.h"

#include "graphics2d/context/mmcontext.h"

#include <memory>
#include <string>
#include <vector>

namespace vesktest {

class Screen
{
public:
    Screen(int width, int height, bool withPixmap = true);
    ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    // Loads and draws the document; answers the load status.
    int load(const std::string &svg, const char *url = "file:///skins/test.svg");

    TIRN::MMS::Document *doc() const { return MMG_getDocument(player); }
    TIRN::XML::XMLElement *byId(const char *id) const;
    // The id of element, "" for none.
    std::string idOf(const TIRN::XML::XMLElement *element) const;
    // Records code on the element with id as "<id>:<event name>".
    void listen(const char *id, uint32_t code);
    // What the listeners heard, in order, as "<id>:<event name>".
    std::vector<std::string> heard() const;
    // The focused element's id, "" for none.
    std::string focus() const;

    uint32_t pixel(int x, int y) const { return pixels[(size_t)y * width + x]; }

    int width;
    int height;
    std::vector<uint32_t> pixels;
    TIRN::Graphics2D::MMPixmap pixmap;
    TIRN::Graphics2D::MMContext2D context;
    MMGPlayer *player;
    std::vector<Heard> log;
    std::vector<std::unique_ptr<RecordingListener>> listeners;
};

// The event name of a code ("click", "focusin", ...).
std::string eventName(uint32_t code);

} // namespace vesktest
