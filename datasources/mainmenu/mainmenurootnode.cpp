#include "datasources/mainmenu/mainmenurootnode.h"

#include "amappregistry.h"
#include "configmanager.h"
#include "core/aplogprintf.h"
#include "core/memnode.h"
#include "datasources/mainmenu/amclient.h"
#include "datasources/mainmenu/mainmenunode.h"
#include "datasources/mainmenu/mainmenuuinode.h"
#include "datasources/mainmenu/registryfactory.h"
#include "phonedevices.h"
#include "platformpaths.h"
#include "zconfig.h"

#include <QFileInfo>

#include <cstring>
#include <vector>

const char *flex_file = "/pymlocal/download/appwrite/setup/velm_grendavos.cfg";
const char *flex_mainmenu_group = "VELM-Mainmenu";
const char *flex_view_key = "MMDefaultView";

namespace {

// The carrier files, the first that exists wins.
const char *const kCarrierFiles[] = {
    "/usr/data_resource/preloadapps/carrier.cfg",
    "/pymlocal/download/appwrite/am/carrier.cfg",
};

// The file of the default focus, beside the platform's other setup files.
const char kFocusDirectory[] = "/usr/setup/";
const char kFocusFile[] = "velm_grendavos.cfg";

// More network access profiles than this is a platform answer not to trust.
constexpr int kMaxProfiles = 256;

// The view mode as the settings file stores it, and back.
int viewFromStored(int stored)
{
    if (stored == 1)
        return 0;
    if (stored == 2)
        return 2;
    return 1;
}

QString flexText(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

MainMenuRootNode::MetaMainMenuRootNode MainMenuRootNode::metaMainMenuRootNode;

MainMenuRootNode::MetaMainMenuRootNode::MetaMainMenuRootNode()
{
    addProperty(QStringLiteral("ALL"), VARIANT_TYPE_NODE, &MainMenuRootNode::getAll);
    addProperty(QStringLiteral("ui"), VARIANT_TYPE_NODE, &MainMenuRootNode::getUiServices);
    addProperty(QStringLiteral("allDataConnections"), VARIANT_TYPE_NODE,
                &MainMenuRootNode::getAllDataConnections);
    addProperty(QStringLiteral("uid"), VARIANT_TYPE_STRING, &MainMenuRootNode::getUid);
    addProperty(QStringLiteral("cardPresent"), VARIANT_TYPE_BOOL, &MainMenuRootNode::isCardPresent);
    addProperty(QStringLiteral("msimPresent"), VARIANT_TYPE_BOOL, &MainMenuRootNode::isMSIMPresent);
    addProperty(QStringLiteral("view"), VARIANT_TYPE_STRING, &MainMenuRootNode::getView,
                &MainMenuRootNode::setView);
    addProperty(QStringLiteral("dirty"), VARIANT_TYPE_BOOL, &MainMenuRootNode::isDirty);
    addProperty(QStringLiteral("getDefaultFocusItem"), VARIANT_TYPE_INT,
                &MainMenuRootNode::getDefaultFocusItem);
    addMethod(QStringLiteral("reorder"), VARIANT_TYPE_INVALID, &MainMenuRootNode::reorder, 1, 1,
              {VARIANT_TYPE_NODE});
    addMethod(QStringLiteral("refresh"), VARIANT_TYPE_INVALID, &MainMenuRootNode::refresh, 0, 0);
}

MainMenuRootNode::MainMenuRootNode()
{
    mpMetaNode = &metaMainMenuRootNode;
    initViewType();
    populate();
    mClient = new AMClient(this);
    connectClient();
    mDirty = false;
    for (const char *carrier : kCarrierFiles) {
        if (QFileInfo::exists(platformPath(carrier))) {
            mCarrierConfig = new ZConfig(QString::fromUtf8(carrier), false);
            break;
        }
    }
}

MainMenuRootNode::~MainMenuRootNode()
{
    disconnectClient();
    delete mClient;
    delete mCarrierConfig;
    dropChildren();
}

// The children that go may live on in scripts: they no longer reach the root.
void MainMenuRootNode::dropChildren()
{
    for (const variant &child : qAsConst(mChildren))
        static_cast<MainMenuNode *>(child.nodeValue())->detachFromParent();
    mChildren.clear();
    mChildCount = 0;
}

// The registry's six change signals, in this order.
void MainMenuRootNode::connectClient()
{
    QObject::connect(mRegistry, &AM_AppRegistry::signalCardPlugged, mClient,
                     &AMClient::slotCardPlugged);
    QObject::connect(mRegistry, &AM_AppRegistry::signalCardUnplugged, mClient,
                     &AMClient::slotCardUnplugged);
    QObject::connect(mRegistry, &AM_AppRegistry::signalAppObjectAdded, mClient,
                     &AMClient::slotAppObjectChangedHandle);
    QObject::connect(mRegistry, &AM_AppRegistry::signalAppObjectRemoved, mClient,
                     &AMClient::slotAppObjectChanged);
    QObject::connect(mRegistry, &AM_AppRegistry::signalRegistryObjectMoved, mClient,
                     &AMClient::slotRegistryObjectMoved);
    QObject::connect(mRegistry, &AM_AppRegistry::signalRegistryObjectUpdated, mClient,
                     &AMClient::slotRegistryObjectUpdated);
}

void MainMenuRootNode::disconnectClient()
{
    QObject::disconnect(mRegistry, nullptr, mClient, nullptr);
}

QString MainMenuRootNode::getName()
{
    return QStringLiteral("MainMenuRootNode");
}

int MainMenuRootNode::getChildCount()
{
    return mChildCount;
}

variant MainMenuRootNode::getChild(int index)
{
    if (index < 0 || index >= mChildCount || index >= mChildren.size())
        return VARIANT_INVALID;
    return mChildren.at(index);
}

void MainMenuRootNode::initViewType()
{
    const ZConfig config(flexText(flex_file), false);
    const int stored = config.readNumEntry(flexText(flex_mainmenu_group), flexText(flex_view_key), -1);
    if (stored == -1) {
        VLOG(2, "flex file read error, use default GRID mode. please check file: %s\n", flex_file);
        mView = 1;
        return;
    }
    mView = viewFromStored(stored);
}

void MainMenuRootNode::populate()
{
    mChildCount = 0;
    mRegistry = RegistryFactory::getRegistry();
    AM_RegistryObject *rootFolder = mRegistry->getRootFolder();
    const QList<AM_RegistryObject *> entries = rootFolder->getEntries(1);
    mUid = rootFolder->getUid();
    for (AM_RegistryObject *entry : entries) {
        mChildren << variant(static_cast<Node *>(new MainMenuNode(entry, this)));
        ++mChildCount;
    }
}

void MainMenuRootNode::markFolderDirty(const QString &uid)
{
    if (uid == mUid) {
        mDirty = true;
        return;
    }
    for (const variant &child : qAsConst(mChildren)) {
        if (markFolderDirty(static_cast<MainMenuNode *>(child.nodeValue()), uid))
            return;
    }
}

bool MainMenuRootNode::markFolderDirty(MainMenuNode *node, const QString &uid)
{
    if (!node)
        return false;
    if (node->dmGetUid() == uid) {
        node->markDirty();
        return true;
    }
    for (int i = 0; i < node->getChildCount(); ++i) {
        const variant child = node->getChild(i);
        if (markFolderDirty(static_cast<MainMenuNode *>(child.nodeValue()), uid))
            return true;
    }
    return false;
}

variant MainMenuRootNode::getAll()
{
    if (mChildren.isEmpty())
        populate();
    return variant(this);
}

variant MainMenuRootNode::getUiServices()
{
    return variant(new MainMenuUINode);
}

variant MainMenuRootNode::getAllDataConnections()
{
    int count = 0;
    NAPI_ListAllProfile(nullptr, &count);
    if (count == 0) {
        VLOG(7, "Connection profile count is 0! \n");
        return VARIANT_NULL;
    }
    // Mend: the count is the platform's word; a negative or huge one would size
    // the buffer wrongly, so it is bounded before anything is allocated.
    if (count < 0 || count > kMaxProfiles) {
        VLOG(7, "NAPI_ListAllProfile error!");
        return VARIANT_NULL;
    }
    std::vector<char> records(std::size_t(count) * kNapiProfileRecordSize, '\0');
    int filled = count;
    if (NAPI_ListAllProfile(records.data(), &filled) != 0) {
        VLOG(7, "NAPI_ListAllProfile error!");
        return VARIANT_NULL;
    }
    MemNode *list = new MemNode(QStringLiteral("getAllDataConnectionsNode"));
    variant answer(list);
    list->setNativeProperty(QStringLiteral("count"), variant(count));
    for (int i = 0; i < count; ++i) {
        const char *record = records.data() + std::size_t(i) * kNapiProfileRecordSize;
        // Mend: a record whose name fills it without a terminator ends at the
        // record's end, not in the next record or past the buffer.
        const QString name = QString::fromUtf8(record, int(strnlen(record, kNapiProfileRecordSize)));
        MemNode *connection = new MemNode(QStringLiteral("connection%1").arg(i));
        variant child(connection);
        connection->setNativeProperty(QStringLiteral("connectionName"), variant(name));
        list->callNative(QStringLiteral("append"), 1, &child);
    }
    return answer;
}

variant MainMenuRootNode::getUid()
{
    return variant(mUid);
}

variant MainMenuRootNode::isCardPresent()
{
    std::vector<unsigned char> block(kMmcsdInfoSize, 0);
    const bool present = UTIL_GetMMCSDInfo(block.data(), "/dev/mmca") == 1 && (block[2] & 4);
    return variant(present);
}

variant MainMenuRootNode::isMSIMPresent()
{
    return variant(STUFF_Global::isDeviceMounted(1) != 0);
}

variant MainMenuRootNode::getView()
{
    if (mView == 0)
        return variant(QStringLiteral("list"));
    if (mView == 2)
        return variant(QStringLiteral("spinner"));
    return variant(QStringLiteral("grid"));
}

void MainMenuRootNode::setView(variant view)
{
    ZConfig config(flexText(flex_file), false);
    const QString text = view.text();
    int stored = -1;
    int mode = mView;
    if (text == QLatin1String("list")) {
        stored = 1;
        mode = 0;
    } else if (text == QLatin1String("grid")) {
        stored = 0;
        mode = 1;
    } else if (text == QLatin1String("spinner")) {
        stored = 2;
        mode = 2;
    }
    const bool written = stored >= 0
                         && config.writeEntry(flexText(flex_mainmenu_group), flexText(flex_view_key), stored);
    mView = mode;
    if (!written)
        VLOG(2, "write to flex file error. please check: %s", flex_file);
}

variant MainMenuRootNode::isDirty()
{
    return variant(mDirty);
}

variant MainMenuRootNode::getDefaultFocusItem()
{
    bool opened = false;
    ConfigManager config(kFocusFile, opened, true, kFocusDirectory, true);
    int focus = 0;
    if (opened)
        config.getSettingInfo("VELM-Mainmenu", "DefaultMenuFocus", focus);
    return variant(focus);
}

variant MainMenuRootNode::reorder(int argc, variant *argv)
{
    Node *order = argc == 1 ? argv[0].nodeValue() : nullptr;
    if (MainMenuNode::storeOrder(mUid, order)) {
        dropChildren();
        populate();
    }
    return VARIANT_NULL;
}

variant MainMenuRootNode::refresh(int, variant *)
{
    mDirty = false;
    dropChildren();
    getAll();
    return VARIANT_NULL;
}
