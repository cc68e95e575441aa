#include "zscript/datamodel_kjs.h"

#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "zscript/valueconversion_kjs.h"

namespace {

const QString &playerSource()
{
    static const QString name = QStringLiteral("player");
    return name;
}

} // namespace

DataModelRoot rootOfGlobalName(const QString &name)
{
    if (name == QLatin1String("view"))
        return {playerSource(), QStringLiteral("vc")};
    if (name == QLatin1String("flow"))
        return {playerSource(), QStringLiteral("fc")};
    if (name == QLatin1String("defaultEvents") || name == QLatin1String("systemEvents"))
        return {playerSource(), name};
    if (name.startsWith(QLatin1String("doc")))
        return {playerSource(), QStringLiteral("doc")};
    return {name, QStringLiteral("")};
}

DataModelRoot rootOfDataModelProperty(const QString &name)
{
    if (name == QLatin1String("abook"))
        return {QStringLiteral("AddressBook"), QStringLiteral("")};
    if (name == QLatin1String("vc") || name == QLatin1String("fc") || name == QLatin1String("view"))
        return {playerSource(), name};
    return {name, QStringLiteral("")};
}

KJS::JSValue *dataModelRootValue(KJS::ExecState *exec, const DataModelRoot &where)
{
    DataSource *source = DataSourceManager::getDataSource(where.source);
    if (!source)
        return nullptr;
    const variant root = source->getRootNode(where.root);
    if (!root.nodeValue())
        return nullptr;
    return variantnode2Value(exec, root);
}

KJS::JSValue *dataModelGet(KJS::JSObject *object, KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (KJS::JSValue *own = object->getDirect(name))
        return own;
    KJS::JSValue *root = dataModelRootValue(exec, rootOfGlobalName(identifierText(name)));
    return root ? root : KJS::jsUndefined();
}

bool dataModelHasProperty(KJS::JSObject *object, KJS::ExecState *exec, const KJS::Identifier &name)
{
    return object->getDirect(name) || dataModelRootValue(exec, rootOfGlobalName(identifierText(name)));
}

bool JSDataModel::getOwnPropertySlot(KJS::ExecState *exec, const KJS::Identifier &name,
                                     KJS::PropertySlot &slot)
{
    KJS::JSValue *root =
        dataModelRootValue(exec, rootOfDataModelProperty(identifierText(name)));
    slot.setValue(this, root ? root : KJS::jsUndefined());
    return true;
}
