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

// Needs a QApplication. Answers 0 with the picture in *out, or non-zero with the
// reason in *error.
int renderSkin(const char *skinFile, int width, int height,
               const std::vector<std::pair<std::string, std::string>> &fields, QImage *out, std::string *error);

#endif
