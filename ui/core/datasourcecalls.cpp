#include "ui/core/datasourcecalls.h"

#include "ui/core/globalcontext.h"
#include "ui/core/resourcemanager.h"

#include "core/aplogprintf.h"
#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/hostinghooks.h"
#include "core/node.h"

#include <QPixmap>

namespace {

// The root node (for the empty path) of a data source, or null.
variant rootOf(const char *source)
{
    DataSource *dataSource = DataSourceManager::getDataSource(QString::fromLatin1(source));
    return dataSource ? dataSource->getRootNode(QString()) : VARIANT_NULL;
}

variant callRoot(const char *source, const char *method, int argc, variant *argv)
{
    const variant root = rootOf(source);
    Node *node = root.nodeValue();
    return node ? node->callNative(QString::fromLatin1(method), argc, argv) : VARIANT_NULL;
}

void updateSkin(const char *skinName)
{
    GlobalContext::getContext()->updateSkin(skinName);
}

void clearResourceCache()
{
    ResourceManager::getResourceManager()->clearCache();
}

} // namespace

void playUISound(const char *name)
{
    VLOG(8, "Called with soundName %s", name ? name : "");
    variant argument(QString::fromUtf8(name ? name : ""));
    callRoot("uisounds", "play", 1, &argument);
}

QPixmap *getResourceImage(const char *name)
{
    variant argument(QString::fromUtf8(name ? name : ""));
    const variant answer = callRoot("resourcemgr", "getImage", 1, &argument);
    // The pixmap's address travels as a raw value: an integer's 32 bits cannot hold
    // a pointer here. The integer 0 and anything else is no image.
    return static_cast<QPixmap *>(answer.rawBytes());
}

QString currentSkinName()
{
    const variant answer = callRoot("resourcemgr", "getSkin", 0, nullptr);
    if (answer.type() == VARIANT_TYPE_STRING)
        return answer.text();
    if (Node *skin = answer.nodeValue())
        return skin->getNativeProperty(QStringLiteral("name")).toString();
    return QString();
}

void installHostingHooks()
{
    HostingHooks &hooks = HostingHooks::get();
    hooks.updateSkin = &updateSkin;
    hooks.clearResourceCache = &clearResourceCache;
}
