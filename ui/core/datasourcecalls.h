#pragma once
// The hosting's side of the system data sources: the calls it makes into their
// root nodes, and the table of calls they make back (core/hostinghooks.h), which
// they reach without linking the hosting.
//
//   playUISound        "uisounds" root, method "play" with the sound's name
//   getResourceImage   "resourcemgr" root, method "getImage" with the image's name:
//                      the QPixmap a raw answer points to, which the caller owns;
//                      null for any other answer (the integer 0: no such image)
//   currentSkinName    "resourcemgr" root, method "getSkin" with no argument: a
//                      string answer as it is, a skin node's "name"; empty when
//                      neither (no data source, no current skin)
//
// Each runs in the GUI thread; a missing data source or root answers nothing.
#include <QString>

class QPixmap;

void playUISound(const char *name);
QPixmap *getResourceImage(const char *name);
QString currentSkinName();

// Installs the hosting's entries into the data sources' table: a skin switch
// through GlobalContext::updateSkin and a cache clear through the resource
// manager. Safe to call again.
void installHostingHooks();
