// A skin drawn as the player draws it: loaded into an SVG widget on a canvas of
// its own, fed by a one-item model whose fields are given as element=text pairs
// (each element shows the text of the field named after it: its text, picture
// file, used id or embedded skin), ticked until the pictures it asked for are in.
#ifndef TOOLS_SKINSHOTRENDER_H
#define TOOLS_SKINSHOTRENDER_H

#include <QImage>

#include <string>
#include <utility>
#include <vector>

// A list instead of one item: the skin goes into a list widget fed by `items`
// numbered items (the field "label" of item k is "Item k+1"; the given fields are
// the same for every item), which takes the focus; the keys (the player's key
// codes) are then sent through the widget, each pressed and released, before the
// picture is taken. The screen is the picture's size.
struct SkinshotList
{
    int items = 0;
    std::vector<unsigned int> keys;
    // "vbox" (the default) or another layout name: a horizontal strip.
    std::string layout;
};

// The key code of a name of --keys: "down", "up", "left", "right" (and any other
// key name without its "KEY_"), "select" (the engine's select key) or one digit;
// 0 for a name that is none of these.
unsigned int skinshotKeyCode(const std::string &name);

// Needs a QApplication. Answers 0 with the picture in *out, or non-zero with the
// reason in *error.
int renderSkin(const char *skinFile, int width, int height,
               const std::vector<std::pair<std::string, std::string>> &fields, QImage *out, std::string *error,
               const SkinshotList *list = nullptr);

#endif
