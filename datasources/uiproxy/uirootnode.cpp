#include "datasources/uiproxy/uirootnode.h"

#include "datasources/uiproxy/applicationlaunchnode.h"

#include "core/aplogprintf.h"
#include "core/datasource.h"
#include "core/datasourcemanager.h"

unsigned int UIRootNode::getSupportedTypes(const QString &)
{
    return VARIANT_TYPE_NODE;
}

variant UIRootNode::getNativeProperty(const QString &name)
{
    if (name == QLatin1String("launch"))
        return variant(static_cast<Node *>(new ApplicationLaunchNode));
    if (DataSource *source = DataSourceManager::getDataSource(name)) {
        const variant root = source->getRootNode(QString());
        if (root.type() & VARIANT_TYPE_NODE)
            return root;
    }
    VLOG(4, "No root node for data model %s\n", qPrintable(name));
    return VARIANT_INVALID;
}

bool UIRootNode::setNativeProperty(const QString &, const variant &)
{
    return false;
}

variant UIRootNode::callNative(const QString &, int, variant *)
{
    return VARIANT_INVALID;
}

QString UIRootNode::getName()
{
    return QStringLiteral("UIProxy Root");
}

int UIRootNode::getChildCount()
{
    return 0;
}

variant UIRootNode::getChild(int)
{
    return VARIANT_NULL;
}
