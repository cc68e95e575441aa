#include "datasources/i18n/i18ndatasource.h"

#include "datasources/i18n/i18nrootnode.h"

I18NDataSource::I18NDataSource() = default;

Node *I18NDataSource::makeRoot()
{
    return new I18NRootNode;
}
