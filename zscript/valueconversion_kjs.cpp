#include "zscript/valueconversion_kjs.h"

#include "core/node.h"
#include "zscript/jsnode_kjs.h"

#include <kjs/object.h>

#include <QHash>
#include <QLatin1String>

namespace {

// The node wrapped by a script value, when the value is exactly a JSNode (not
// an object of a subclass with class information of its own); else null.
JSNode *asNodeWrapper(KJS::JSValue *value)
{
    KJS::JSObject *object = KJS::JSValue::getObject(value);
    if (!object || object->classInfo() != &JSNode::info)
        return nullptr;
    return static_cast<JSNode *>(object);
}

} // namespace

QString toQString(const KJS::UString &text)
{
    if (text.isNull())
        return QString();
    if (text.isEmpty())
        return QString(QLatin1String("")); // empty, not null: null strings are undefined to scripts
    return QString(reinterpret_cast<const QChar *>(text.data()), text.size());
}

KJS::UString toUString(const QString &text)
{
    if (text.isNull())
        return KJS::UString();
    return KJS::UString(reinterpret_cast<const KJS::UChar *>(text.utf16()), text.size());
}

KJS::Identifier toIdentifier(const QString &name)
{
    return KJS::Identifier(reinterpret_cast<const KJS::UChar *>(name.utf16()), name.size());
}

QString identifierText(const KJS::Identifier &name)
{
    // Keyed by the interned representation; each entry keeps its representation
    // alive, so an address never comes back for another name while cached.
    struct Entry
    {
        KJS::UString name;
        QString text;
    };
    // Never destroyed: the player's teardown at exit still runs scripts (a progress
    // bar tells its node it goes) after the destructors of function statics made
    // later than the exit handler was registered.
    static auto &cache = *new QHash<KJS::UString::Rep *, Entry>;
    constexpr int kMaxEntries = 1024;

    const KJS::UString &text = name.ustring();
    const auto found = cache.constFind(text.rep());
    if (found != cache.constEnd())
        return found->text;
    if (cache.size() >= kMaxEntries)
        cache.clear();
    const QString converted = toQString(text);
    cache.insert(text.rep(), Entry{text, converted});
    return converted;
}

bool int32Exactly(double number, int *out)
{
    // The range test comes first: converting NaN or a number outside the range
    // to int is undefined.
    if (!(number >= -2147483648.0 && number <= 2147483647.0))
        return false;
    const int truncated = static_cast<int>(number);
    if (static_cast<double>(truncated) != number)
        return false;
    *out = truncated; // minus zero truncates to 0
    return true;
}

variant Value2variant(KJS::ExecState *, KJS::JSValue *value)
{
    if (!value || KJS::JSValue::isUndefinedOrNull(value))
        return VARIANT_NULL;
    KJS::UString text;
    if (KJS::JSValue::getString(value, text))
        return variant(toQString(text));
    if (KJS::JSValue::isObject(value)) {
        JSNode *wrapper = asNodeWrapper(value);
        return wrapper ? variant(wrapper->node()) : VARIANT_NULL;
    }
    double number;
    if (KJS::JSValue::getNumber(value, number)) {
        int integer;
        if (int32Exactly(number, &integer))
            return variant(integer);
        return variant(number);
    }
    bool boolean;
    if (KJS::JSValue::getBoolean(value, boolean))
        return variant(boolean);
    return VARIANT_INVALID;
}

KJS::JSValue *variant2Value(KJS::ExecState *exec, const variant &value)
{
    const unsigned int type = value.type();
    if (type & (VARIANT_TYPE_INVALID | VARIANT_TYPE_NULL))
        return KJS::jsNull();
    if ((type & VARIANT_TYPE_NODE) && !value.nodeValue())
        return KJS::jsNull(); // raw bytes come here too
    if (type & VARIANT_TYPE_STRING) {
        if (value.text().isNull())
            return KJS::jsUndefined();
        return KJS::jsString(toUString(value.text()));
    }
    if (type & VARIANT_TYPE_NODE)
        return variantnode2Value(exec, value);
    if (type & VARIANT_TYPE_INT) {
        // Through the 64-bit form: the int form shifts a negative value left, which
        // is undefined (status values of -1 reach scripts as a matter of course).
        return KJS::jsNumber(static_cast<long long>(value.intValue()));
    }
    if (type & VARIANT_TYPE_DOUBLE)
        return KJS::jsNumber(value.doubleValue());
    if (type & VARIANT_TYPE_BOOL)
        return KJS::jsBoolean(value.boolValue());
    return KJS::jsNull();
}

KJS::JSValue *variantnode2Value(KJS::ExecState *exec, const variant &value)
{
    Node *node = value.nodeValue();
    if (!node)
        return KJS::jsNull();
    if (void *peer = node->getPrivate())
        return static_cast<JSNode *>(peer);
    return new JSNode(node, exec ? exec->dynamicInterpreter() : nullptr);
}

VariantType predictVariantType(KJS::JSValue *value)
{
    if (!value || KJS::JSValue::isUndefinedOrNull(value))
        return VARIANT_TYPE_NULL;
    if (KJS::JSValue::isBoolean(value))
        return VARIANT_TYPE_BOOL;
    if (KJS::JSValue::isString(value))
        return VARIANT_TYPE_STRING;
    double number;
    if (KJS::JSValue::getNumber(value, number)) {
        int integer;
        return int32Exactly(number, &integer) ? VARIANT_TYPE_INT : VARIANT_TYPE_DOUBLE;
    }
    if (asNodeWrapper(value))
        return VARIANT_TYPE_NODE;
    return VARIANT_TYPE_INVALID;
}
