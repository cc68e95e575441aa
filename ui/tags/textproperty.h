#pragma once
// The text properties of the small visible tags ("label", "icon", "visible" of a
// button, "label" of a label): a script writes a string, the tag stores it as the
// attribute of that name and rebuilds its widget so that the skin shows it at once.
#include "core/variant.h"

#include <QString>

class UITag;

// A string value is stored as the attribute, the tag is marked dirty for the skin
// and refreshed: true. Any other value logs "[ERROR] <className>::setNativeProperty()
// '<name>' must be string" at level 4 and changes nothing: false.
bool setTextProperty(UITag *tag, const char *className, const QString &name, const variant &value);
