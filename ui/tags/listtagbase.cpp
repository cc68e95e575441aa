#include "ui/tags/listtagbase.h"

ListTagBase::ListTagBase(const QString &itemFilter) : mItemFilter(itemFilter)
{
}

ListTagBase::~ListTagBase() = default;
