#include "ui/tags/models/infoareamodel.h"

#include "ui/tags/viewtag.h"

namespace {

FieldMapping kInfoareaRows[] = {
    {FieldMapping::kForeignFile, const_cast<char *>("infolabel"), const_cast<char *>("infolabel"), 0},
};

} // namespace

void InfoareaModel::getFieldMapping(FieldMapping **rows, unsigned long *count)
{
    *rows = kInfoareaRows;
    *count = sizeof kInfoareaRows / sizeof kInfoareaRows[0];
}

void *InfoareaModel::getItem(unsigned long)
{
    return this;
}

QString InfoareaModel::getField(void *, char *field)
{
    if (!mView || !field)
        return QStringLiteral("");
    const QString value = mView->getAttribute(QString::fromLatin1(field), true);
    return value.isEmpty() ? QStringLiteral("") : value;
}
