#pragma once
// How scripts reach the roots of the data sources by name.
//
// Global names that a script does not define itself (see Global):
//   "view"                        root "vc" of the data source "player"
//   "flow"                        root "fc" of "player"
//   "defaultEvents"               root "defaultEvents" of "player"
//   "systemEvents"                root "systemEvents" of "player"
//   any name beginning with "doc" root "doc" of "player"
//   any other name N              root "" of the data source N
// Properties of the global object "dm" (JSDataModel):
//   "abook"                       root "" of "AddressBook"
//   "vc", "fc", "view"            the root of that name of "player"
//   any other name N              root "" of the data source N
// A data source that is not registered is loaded from its module on first use
// (DataSourceManager), and tried again on every later lookup while it fails.
#include "zscript/collectedcell_kjs.h"

#include <kjs/object.h>

#include <QString>

// A data source's name and the name of one of its roots.
struct DataModelRoot
{
    QString source;
    QString root;
};

DataModelRoot rootOfGlobalName(const QString &name);
DataModelRoot rootOfDataModelProperty(const QString &name);

// The wrapper of the root node; null when the data source does not exist or
// its answer holds no node.
KJS::JSValue *dataModelRootValue(KJS::ExecState *exec, const DataModelRoot &where);

// The data-model words the hosting hands to each SVG document's script engine,
// behind that document's "dm": the object's own property of the name when a
// script stored one, else the root of rootOfGlobalName (undefined, and false,
// when that data source does not exist).
KJS::JSValue *dataModelGet(KJS::JSObject *object, KJS::ExecState *exec, const KJS::Identifier &name);
bool dataModelHasProperty(KJS::JSObject *object, KJS::ExecState *exec, const KJS::Identifier &name);

// The global object "dm": every property read goes to the data sources, so
// values that scripts store on it are never read back.
class JSDataModel : public KJS::JSObject
{
public:
    KJS_COLLECTED_CELL
    using KJS::JSObject::getOwnPropertySlot;
    // The root's wrapper, or undefined.
    bool getOwnPropertySlot(KJS::ExecState *exec, const KJS::Identifier &name,
                            KJS::PropertySlot &slot) override;
};
