#include "ui/tags/models/tagdm.h"

#include "ui/tags/uitag.h"
#include "ui/tags/view.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// A heap copy of the text's Latin-1 form, or null when memory runs out.
char *latin1Copy(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    char *copy = static_cast<char *>(std::malloc(static_cast<size_t>(bytes.size()) + 1));
    if (copy)
        std::memcpy(copy, bytes.constData(), static_cast<size_t>(bytes.size()) + 1);
    return copy;
}

} // namespace

TagDM::TagDM(UITag *tag) : mTag(tag)
{
}

TagDM::~TagDM()
{
    deleteFieldMap();
}

void TagDM::getFieldMapping(FieldMapping **rows, unsigned long *count)
{
    if (mTag)
        parseFieldMap(mTag->getAttribute(QStringLiteral("fields"), true));
    *rows = mRows;
    *count = mRowCount;
}

void *TagDM::getItem(unsigned long)
{
    return mTag;
}

QString TagDM::getField(void *item, char *field)
{
    if (!item)
        return QString(QLatin1String(""));
    return static_cast<Tag *>(item)->getAttributeV(QString::fromLatin1(field), true).toString();
}

bool TagDM::isEnabled(unsigned long index)
{
    // The all-bits "no item" index (and any past int) names no child: cast to int it
    // would turn negative, which getChildAt reads as the first child.
    if (index > static_cast<unsigned long>(INT_MAX))
        return false;
    UITag *child = mTag ? mTag->getChildAt(static_cast<int>(index)) : nullptr;
    if (!child)
        return false;
    return child->getAttribute(QStringLiteral("enabled"), true) != QLatin1String("false");
}

void TagDM::focus(unsigned long)
{
    if (!mTag)
        return;
    auto *view = dynamic_cast<View *>(mTag->getParentView());
    if (!view)
        return;
    if (view != mTag)
        view->setFocus(mTag);
    mTag->executeHandler(QStringLiteral("focus"), false);
}

void TagDM::longFocus()
{
    if (mTag)
        mTag->executeHandler(QStringLiteral("longFocus"), false);
}

void TagDM::parseFieldMap(const QString &source)
{
    if (mRows)
        deleteFieldMap();
    if (source.isEmpty())
        return;
    const QString text = source.trimmed();
    if (text.isEmpty())
        return;
    const unsigned long capacity = static_cast<unsigned long>(text.count(QLatin1Char(';'))) + 1;
    mRows = static_cast<FieldMapping *>(std::calloc(capacity, sizeof(FieldMapping)));
    if (!mRows)
        return;
    int p = 0;
    while (p < text.length()) {
        const int q = text.indexOf(QLatin1Char(';'), p);
        QString entry = q >= 0 ? text.mid(p, q - p) : text.mid(p);
        p = q >= 0 ? q + 1 : text.length();

        qint32 kind = FieldMapping::kContent;
        const int colon = entry.indexOf(QLatin1Char(':'));
        if (colon >= 1) {
            if (entry.left(colon).trimmed() == QLatin1String("ev"))
                kind = FieldMapping::kEvent;
            entry = entry.mid(colon + 1);
        }
        const int equals = entry.indexOf(QLatin1Char('='));
        if (equals <= 0)
            break;
        char *elementId = latin1Copy(entry.left(equals).trimmed());
        char *field = latin1Copy(entry.mid(equals + 1).trimmed());
        if (!elementId || !field) {
            std::free(elementId);
            std::free(field);
            break;
        }
        mRows[mRowCount++] = FieldMapping{kind, field, elementId, 1};
    }
}

void TagDM::appendFieldMapping(const FieldMapping *rows, unsigned long n)
{
    if (!rows || n == 0)
        return;
    auto *grown = static_cast<FieldMapping *>(std::realloc(mRows, (mRowCount + n) * sizeof(FieldMapping)));
    if (!grown)
        return;
    mRows = grown;
    std::memcpy(mRows + mRowCount, rows, n * sizeof(FieldMapping));
    mRowCount += static_cast<quint32>(n);
}

void TagDM::deleteFieldMap()
{
    for (quint32 i = 0; i < mRowCount; ++i) {
        if (mRows[i].owned) {
            std::free(mRows[i].field);
            std::free(mRows[i].elementId);
        }
    }
    std::free(mRows);
    mRows = nullptr;
    mRowCount = 0;
}
