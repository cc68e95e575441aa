#include "ui/tags/textproperty.h"

#include "ui/tags/uitag.h"

#include "core/aplogprintf.h"

bool setTextProperty(UITag *tag, const char *className, const QString &name, const variant &value)
{
    if (value.type() != VARIANT_TYPE_STRING) {
        VLOG(4, "[ERROR] %s::setNativeProperty() '%s' must be string\n", className, qPrintable(name));
        return false;
    }
    tag->setAttribute(name, value.text());
    tag->setDirty("skin");
    tag->refreshTag();
    return true;
}
