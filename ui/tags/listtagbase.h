#pragma once
// A visible tag whose items are some of its children: those whose element name is
// the item filter, or every visible child when the filter is empty. The bases of
// the form and the tab group.
//
// A first cut: the item list and the filter. Gathering the items and the widgets
// join it with the UI-tags issue.
#include "ui/tags/uitag.h"

#include <QList>
#include <QString>

class ListTagBase : public UITag
{
public:
    explicit ListTagBase(const QString &itemFilter = QString());
    ~ListTagBase() override;

    const QString &getItemFilter() const { return mItemFilter; }
    void setItemFilter(const QString &itemFilter) { mItemFilter = itemFilter; }
    // The item tags (children, not owned by the list).
    const QList<Tag *> &getItems() const { return mItems; }

protected:
    QList<Tag *> mItems;
    QString mItemFilter;
};
