#pragma once
// The data source "i18n": translatable texts for scripts and native nodes. Its
// root (I18NRootNode) is made on the first getRootNode, whatever the path, and kept
// until the source goes.
#include "datasources/frame/datasourceframe.h"

class I18NDataSource : public FramedDataSource<I18NDataSource, RootPath::Ignored>
{
public:
    I18NDataSource();

    static Node *makeRoot();
};

using I18NDataSourceModule = DataSourceModule<I18NDataSource>;
