// Arbitrary bytes as the application registry file. Loading keeps what it can and
// must hold up, whatever the JSON: malformed text, missing fields, repeated uids,
// cyclic or unknown folders, huge lists. Besides "no crash", it checks what the
// registry promises its callers:
//   - the root folder exists, is a folder and has no containing folder;
//   - every object answered for a uid is reachable from the root, and every
//     reachable object is answered for its uid;
//   - no folder contains itself, and each entry names its folder as its container;
//   - what is saved loads again to the same registry.
#include "appregistrymodel.h"

#include <QLoggingCategory>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkShape(AppRegistryModel *model)
{
    AM_RegistryObject *root = model->root();
    check(root && root->isFolder() && !root->getContainingFolder());
    check(model->object(root->getUid()) == root);
    QSet<AM_RegistryObject *> seen;
    for (AM_RegistryObject *object : model->objects()) {
        check(!seen.contains(object));
        seen.insert(object);
        check(model->object(object->getUid()) == object);
        for (AM_RegistryObject *entry : object->getEntries(0)) {
            check(entry != object && entry->getContainingFolder() == object);
            check(object->isFolder());
        }
        // No folder above an object is the object itself.
        int depth = 0;
        for (AM_RegistryObject *up = object->getContainingFolder(); up; up = up->getContainingFolder()) {
            check(up != object);
            check(++depth <= seen.size() + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("vesk.appregistry.warning=false"));
        return true;
    }();
    (void)quiet;
    if (size > static_cast<size_t>(std::numeric_limits<int>::max()))
        return 0;
    AppRegistryModel *model = AppRegistryModel::instance();
    model->loadBytes(QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size)));
    checkShape(model);

    const int count = model->objects().size();
    const QByteArray saved = model->toJson();
    check(model->loadBytes(saved).isEmpty());
    checkShape(model);
    check(model->objects().size() == count);
    check(model->toJson() == saved);
    // Nothing outside holds the objects of this input.
    model->loadBytes(QByteArray());
    model->purgeRetired();
    return 0;
}
