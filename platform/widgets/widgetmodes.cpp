#include "widgetmodes.h"

#include <QVariant>
#include <QWidget>

namespace {

const char kMorphModeProperty[] = "zMorphMode";
const char kModalEditingProperty[] = "zModalEditing";

} // namespace

void setMorphMode(QWidget *widget, int mode)
{
    if (widget)
        widget->setProperty(kMorphModeProperty, mode);
}

int morphMode(const QWidget *widget)
{
    return widget ? widget->property(kMorphModeProperty).toInt() : 0;
}

void setModalEditing(QWidget *widget, bool on)
{
    if (widget)
        widget->setProperty(kModalEditingProperty, on);
}

bool isModalEditing(const QWidget *widget)
{
    return widget ? widget->property(kModalEditingProperty).toBool() : false;
}
