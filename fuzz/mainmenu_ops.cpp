// Random sequences of registry changes (additions, removals, updates, moves,
// reorders with missing, repeated and foreign uids, card plug and unplug)
// interleaved with what scripts do with the main menu's nodes: reading "ALL",
// "refresh", "invVisible", "reorder" and "moveToFolder", holding old nodes and
// letting them go. Every byte picks an operation, the next bytes its operands.
// Besides "no memory error or leak" it checks:
//   - every answer is one that the member can give (a node, a boolean, null);
//   - after a "refresh" the children's uids are the registry folder's entries, in
//     order (the root's too);
//   - a node is never its own child, and a child made since the last refresh
//     names its folder as parent.
#include "amappregistry.h"
#include "appregistrymodel.h"
#include "core/memnode.h"
#include "datasources/mainmenu/mainmenunode.h"
#include "datasources/mainmenu/mainmenurootnode.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const char kRegistry[] = R"({"root": "root", "objects": [
  {"uid": "root", "type": 1, "entries": ["u0", "u1", "u2"]},
  {"uid": "u0", "type": 2, "names": "A;B;C"},
  {"uid": "u1", "type": 1, "names": "F", "entries": ["u3", "u4"]},
  {"uid": "u2", "type": 1, "names": "G", "entries": ["u5"]},
  {"uid": "u3", "type": 2, "appType": 1, "category": 3, "javaId": 2},
  {"uid": "u4", "type": 1, "entries": []},
  {"uid": "u5", "type": 2}]})";

// Bytes of the input, 0 once it is used up.
struct Input
{
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    int next() { return at < size ? data[at++] : 0; }
    QString uid() { return QStringLiteral("u%1").arg(next() % 12); }
    QString folder()
    {
        const int pick = next() % 13;
        return pick == 12 ? QStringLiteral("root") : QStringLiteral("u%1").arg(pick);
    }
};

struct Environment
{
    Environment()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("vesk.appregistry.warning=false"));
        // The log lines of node construction would drown the fuzzer's own.
        check(std::freopen("/dev/null", "w", stdout) != nullptr);
        qputenv("VESK_PLATFORM_ROOT", dir.path().toLocal8Bit());
        qputenv("VESK_PHONE_STATE", (dir.path() + QStringLiteral("/state.ini")).toLocal8Bit());
        qunsetenv("VESK_APP_REGISTRY");
        QDir(dir.path()).mkpath(QStringLiteral("usr/data_resource/preloadapps"));
        QFile carrier(dir.path() + QStringLiteral("/usr/data_resource/preloadapps/carrier.cfg"));
        carrier.open(QIODevice::WriteOnly);
        carrier.write("[root]\nURL=http://a\nName=A\n[u1]\nURL=http://b\nName=B\n[u2]\nURL=x\n");
    }
    QTemporaryDir dir;
};

// The registry folder's entries as uids; the object's uid may be gone.
QStringList registryEntries(const QString &uid)
{
    AM_RegistryObject *object = AppRegistryModel::instance()->object(uid);
    QStringList uids;
    if (object && object->isFolder()) {
        for (AM_RegistryObject *entry : object->getEntries(0))
            uids << entry->getUid();
    }
    return uids;
}

QStringList childUids(Node *node)
{
    QStringList uids;
    for (int i = 0; i < node->getChildCount(); ++i) {
        auto *child = static_cast<MainMenuNode *>(node->getChild(i).nodeValue());
        check(child && child != node);
        uids << child->dmGetUid();
    }
    return uids;
}

QString uidOf(Node *node)
{
    return node->getNativeProperty(QStringLiteral("uid")).text();
}

// An order node of the given uids, as a script builds one.
variant orderNode(const QStringList &uids)
{
    MemNode *order = new MemNode(QStringLiteral("order"));
    variant holder(static_cast<Node *>(order));
    for (const QString &uid : uids) {
        variant child(static_cast<Node *>(new MemNode(QStringLiteral("entry"))));
        child.nodeValue()->setNativeProperty(QStringLiteral("uid"), variant(uid));
        order->append(child);
    }
    return holder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Environment environment;
    AppRegistryModel *model = AppRegistryModel::instance();
    model->loadBytes(QByteArray(kRegistry));

    Input in{data, size};
    std::vector<variant> held;
    held.emplace_back(static_cast<Node *>(new MainMenuRootNode));
    Node *root = held.front().nodeValue();
    for (int steps = 0; steps < 200 && in.at < in.size; ++steps) {
        Node *node = held.at(size_t(in.next()) % held.size()).nodeValue();
        const bool isRoot = node == root;
        switch (in.next() % 14) {
        case 0:
        case 1: {
            AM_RegistryObject::Fields fields;
            fields.type = in.next() % 2 ? AM_RegistryObject::FOLDER : AM_RegistryObject::APPLICATION;
            fields.names = QStringLiteral("n;;m");
            model->addObject(in.uid(), fields, in.folder(), in.next() % 5 - 1);
            break;
        }
        case 2:
            model->removeObject(in.uid());
            break;
        case 3: {
            AM_RegistryObject *object = model->object(in.uid());
            if (object)
                model->updateObject(object->getUid(), object->fields());
            break;
        }
        case 4:
            model->moveObject(in.uid(), in.folder(), in.next() % 5 - 1);
            break;
        case 5: {
            // Missing, repeated and foreign uids.
            QStringList uids;
            for (int n = in.next() % 6; n > 0; --n)
                uids << in.uid();
            variant order = orderNode(uids);
            const variant answer = node->callNative(QStringLiteral("reorder"), 1, &order);
            check(isRoot ? answer == VARIANT_NULL : answer.type() == VARIANT_TYPE_BOOL);
            if (!isRoot && answer.boolValue())
                check(childUids(node) == registryEntries(uidOf(node)));
            break;
        }
        case 6:
            model->plugCard(in.next() % 2);
            break;
        case 7:
            check(node->getNativeProperty(QStringLiteral("ALL")).nodeValue() == node);
            break;
        case 8: {
            const variant answer = node->callNative(QStringLiteral("refresh"), 0, nullptr);
            check(isRoot ? answer == VARIANT_NULL : answer.nodeValue() == node);
            const QString uid = isRoot ? model->root()->getUid() : uidOf(node);
            check(childUids(node) == registryEntries(uid));
            for (int i = 0; i < node->getChildCount(); ++i)
                check(static_cast<MainMenuNode *>(node->getChild(i).nodeValue())->parentNode() == node);
            break;
        }
        case 9:
            if (!isRoot)
                check(node->getNativeProperty(QStringLiteral("invVisible")).type() == VARIANT_TYPE_BOOL);
            break;
        case 10:
            if (held.size() < 64 && node->getChildCount() > 0)
                held.push_back(node->getChild(in.next() % node->getChildCount()));
            break;
        case 11:
            if (held.size() > 1)
                held.erase(held.begin() + 1 + long(size_t(in.next()) % (held.size() - 1)));
            break;
        case 12:
            if (!isRoot) {
                variant target = orderNode({in.folder()});
                Node *destination = target.nodeValue()->getChild(0).nodeValue();
                variant argument(destination);
                check(node->callNative(QStringLiteral("moveToFolder"), 1, &argument).type() == VARIANT_TYPE_BOOL);
            }
            break;
        case 13:
            for (const char *member : {"dirty", "folder", "midletEnabled", "movable"}) {
                if (!isRoot || QLatin1String(member) == QLatin1String("dirty"))
                    check(node->getNativeProperty(QString::fromLatin1(member)).type() == VARIANT_TYPE_BOOL);
            }
            break;
        }
    }
    held.clear();
    model->loadBytes(QByteArray());
    model->purgeRetired();
    return 0;
}
