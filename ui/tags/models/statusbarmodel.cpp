#include "ui/tags/models/statusbarmodel.h"

#include "ui/core/mainwidget.h"
#include "ui/tags/viewtag.h"

namespace {

FieldMapping kStatusbarRows[] = {
    {FieldMapping::kForeignFile, const_cast<char *>("sbtitle"), const_cast<char *>("title"), 0},
};

} // namespace

void StatusbarModel::getFieldMapping(FieldMapping **rows, unsigned long *count)
{
    *rows = kStatusbarRows;
    *count = sizeof kStatusbarRows / sizeof kStatusbarRows[0];
}

void *StatusbarModel::getItem(unsigned long)
{
    return this;
}

// Mend: reading the title never makes a window. Making one when the stack is empty
// (as happens while the last window is torn down) would push an unshown window that
// later views then take as their top window.
QString StatusbarModel::getField(void *, char *)
{
    MainWidget *top = MainWidget::topInstance();
    ViewTag *view = top ? top->getView() : nullptr;
    if (!view)
        return QStringLiteral("");
    const QString title = view->getTitle();
    return title.isNull() ? QStringLiteral("") : title;
}
