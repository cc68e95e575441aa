#pragma once
// The text properties of the small visible tags ("label", "icon", "visible" of a
// button, "label" of a label): a script writes a string, the tag stores it as the
// attribute of that name and rebuilds its widget so that the skin shows it at once.
#include "core/variant.h"

#include <QString>

class UITag;

// What the tags answer for these names as their supported types. Mend: answering
// strings alone, the script bridge kept a number or boolean written to one of them
// on the script wrapper ("button.label = 5"): nothing reached the tag and nothing
// was logged. Every plain value is offered, so a value that is not a string reaches
// setTextProperty and is refused there with its error line.
constexpr unsigned int kTextPropertyTypes =
    VARIANT_TYPE_STRING | VARIANT_TYPE_INT | VARIANT_TYPE_BOOL | VARIANT_TYPE_DOUBLE;

// A string value is stored as the attribute, the tag is marked dirty for the skin
// and refreshed: true. Any other value logs "[ERROR] <className>::setNativeProperty()
// '<name>' must be string" at level 4 and changes nothing: false.
bool setTextProperty(UITag *tag, const char *className, const QString &name, const variant &value);
