#include "zscript/boundednatives.h"

#include "zscript/collectedcell_kjs.h"
#include "zscript/interruptibleinterpreter.h"

#include <kjs/ExecState.h>
#include <kjs/PropertyNameArray.h>
#include <kjs/array_instance.h>
#include <kjs/function.h>
#include <kjs/interpreter.h>
#include <kjs/object.h>

#include <algorithm>
#include <vector>

namespace {

// The storage the engine keeps per array index it walks or makes: a value and
// its attributes.
constexpr double kBytesPerIndex = 16;
constexpr double kBytesPerCharacter = 2;

// The least memory a call needs, in bytes; limit lets a measure stop early.
using Measure = double (*)(KJS::ExecState *, KJS::JSObject *, const KJS::List &, double limit);

double lengthOf(KJS::ExecState *exec, KJS::JSValue *value)
{
    KJS::JSObject *object = value ? KJS::JSValue::getObject(value) : nullptr;
    if (!object)
        return 0;
    return KJS::JSValue::toUInt32(object->get(exec, exec->propertyNames().length), exec);
}

double thisLength(KJS::ExecState *exec, KJS::JSObject *self)
{
    return self ? lengthOf(exec, self) : 0;
}

// Array.prototype's walks over this object's indexes.
double walkOfThis(KJS::ExecState *exec, KJS::JSObject *self, const KJS::List &, double)
{
    return thisLength(exec, self) * kBytesPerIndex;
}

// concat: this object's indexes and every argument array's.
double concatenation(KJS::ExecState *exec, KJS::JSObject *self, const KJS::List &args, double)
{
    double indexes = thisLength(exec, self);
    for (int i = 0; i < args.size() && !exec->hadException(); ++i)
        indexes += std::max(1.0, lengthOf(exec, args.at(i)));
    return indexes * kBytesPerIndex;
}

// The text a join makes: the separators, and the characters of the elements that
// are strings already (an element's own toString runs script code, where the
// budgets are checked).
double joinedText(KJS::ExecState *exec, KJS::JSObject *self, double length, double separator, double limit)
{
    double characters = length > 0 ? (length - 1) * separator : 0;
    if (length * kBytesPerIndex > limit || characters * kBytesPerCharacter > limit)
        return characters * kBytesPerCharacter;
    for (unsigned i = 0; i < unsigned(length) && !exec->hadException(); ++i) {
        KJS::JSValue *element = self->get(exec, i);
        if (element && KJS::JSValue::isString(element))
            characters += KJS::JSValue::toString(element, exec).size();
        if (characters * kBytesPerCharacter > limit)
            break;
    }
    return characters * kBytesPerCharacter;
}

double joinWith(KJS::ExecState *exec, KJS::JSObject *self, double separator, double limit)
{
    const double length = thisLength(exec, self);
    return std::max(length * kBytesPerIndex, joinedText(exec, self, length, separator, limit));
}

// join, with its separator (a comma when none is given).
double join(KJS::ExecState *exec, KJS::JSObject *self, const KJS::List &args, double limit)
{
    double separator = 1;
    if (args.size() > 0 && !KJS::JSValue::isUndefined(args.at(0)))
        separator = KJS::JSValue::toString(args.at(0), exec).size();
    return joinWith(exec, self, separator, limit);
}

// toString and toLocaleString: a join with commas.
double commaJoin(KJS::ExecState *exec, KJS::JSObject *self, const KJS::List &, double limit)
{
    return joinWith(exec, self, 1, limit);
}

// Function.prototype.apply: the argument list made of its second argument.
double applied(KJS::ExecState *exec, KJS::JSObject *, const KJS::List &args, double)
{
    return args.size() > 1 ? lengthOf(exec, args.at(1)) * kBytesPerIndex : 0;
}

// String.prototype.split: at most a string per character.
double split(KJS::ExecState *exec, KJS::JSObject *self, const KJS::List &, double)
{
    return self ? (self->toString(exec).size() + 1.0) * kBytesPerIndex : 0;
}

// String.prototype.replace: at most the replacement text per character (and once
// more at the end), each reference to a match at most the string again.
double replaced(KJS::ExecState *exec, KJS::JSObject *self, const KJS::List &args, double)
{
    if (!self || args.size() < 2 || KJS::JSValue::implementsCall(args.at(1)))
        return 0;
    const double length = self->toString(exec).size();
    const double replacement = std::max(1, KJS::JSValue::toString(args.at(1), exec).size());
    return (length + 1) * replacement * kBytesPerCharacter;
}

// JSON.stringify: the walk the stringifier makes of its value, into nested
// arrays and objects, a value reached twice counted twice as it is written twice
// (a few nested arrays that each hold the one below four times make text of
// exponential size). Past kJsonWalkDepth the walk stops and leaves a cycle to the
// stringifier, which refuses it. The walk stops as soon as it has counted past
// the budget, so it costs at most a visit per slot of the budget.
constexpr int kJsonWalkDepth = 256;

struct JsonWalk
{
    KJS::ExecState *exec;
    double limit;
    double bytes = 0;
};

void walkJson(JsonWalk &walk, KJS::JSValue *value, int depth);

void walkJsonArray(JsonWalk &walk, KJS::JSObject *array, int depth)
{
    const double length = lengthOf(walk.exec, array);
    walk.bytes += length * kBytesPerIndex;
    for (unsigned i = 0; i < unsigned(length) && walk.bytes <= walk.limit; ++i)
        walkJson(walk, array->get(walk.exec, i), depth + 1);
}

void walkJsonObject(JsonWalk &walk, KJS::JSObject *object, int depth)
{
    KJS::PropertyNameArray names;
    object->getOwnPropertyNames(walk.exec, names, KJS::PropertyMap::ExcludeDontEnumProperties);
    for (int i = 0; i < names.size() && walk.bytes <= walk.limit; ++i) {
        walk.bytes += kBytesPerIndex + names[i].size() * kBytesPerCharacter;
        walkJson(walk, object->get(walk.exec, names[i]), depth + 1);
    }
}

void walkJson(JsonWalk &walk, KJS::JSValue *value, int depth)
{
    walk.bytes += kBytesPerIndex;
    if (!value || depth > kJsonWalkDepth || walk.bytes > walk.limit || walk.exec->hadException())
        return;
    if (KJS::JSValue::isString(value)) {
        walk.bytes += KJS::JSValue::toString(value, walk.exec).size() * kBytesPerCharacter;
        return;
    }
    KJS::JSObject *object = KJS::JSValue::getObject(value);
    if (!object || object->implementsCall())
        return;
    if (object->inherits(&KJS::ArrayInstance::info))
        walkJsonArray(walk, object, depth);
    else
        walkJsonObject(walk, object, depth);
}

double stringified(KJS::ExecState *exec, KJS::JSObject *, const KJS::List &args, double limit)
{
    JsonWalk walk{exec, limit};
    if (args.size() > 0)
        walkJson(walk, args.at(0), 0);
    return walk.bytes;
}

// The interpreter of a script whose entry already ran past its time or memory
// budget: the engine's check cannot run inside the guarded function, so the
// guard asks before the work begins (a join of nested arrays calls the guarded
// functions again for every element).
const InterruptibleInterpreter *pastBudget(KJS::ExecState *exec)
{
    const auto *budgeted = dynamic_cast<const InterruptibleInterpreter *>(exec->dynamicInterpreter());
    return budgeted && budgeted->entryPastBudget() ? budgeted : nullptr;
}

class GuardedNative : public KJS::InternalFunctionImp
{
public:
    KJS_COLLECTED_CELL
    GuardedNative(KJS::ExecState *exec, const KJS::Identifier &name, KJS::JSObject *native, Measure measure,
                  double limit)
        : KJS::InternalFunctionImp(
              static_cast<KJS::FunctionPrototype *>(exec->lexicalInterpreter()->builtinFunctionPrototype()), name),
          mNative(native), mMeasure(measure), mLimit(limit)
    {
        putDirect(exec->propertyNames().length, native->get(exec, exec->propertyNames().length),
                  KJS::DontDelete | KJS::ReadOnly | KJS::DontEnum);
    }

    KJS::JSValue *callAsFunction(KJS::ExecState *exec, KJS::JSObject *self, const KJS::List &args) override
    {
        if (const InterruptibleInterpreter *budgeted = pastBudget(exec))
            return refuse(exec, budgeted->budgetExceeded());
        const double bytes = mMeasure(exec, self, args, mLimit);
        if (exec->hadException())
            return KJS::jsUndefined();
        if (!(bytes <= mLimit))
            return refuse(exec, "its work is past the script's memory budget");
        return mNative->call(exec, self, args);
    }

    void mark() override
    {
        KJS::InternalFunctionImp::mark();
        if (!mNative->marked())
            mNative->mark();
    }

private:
    KJS::JSValue *refuse(KJS::ExecState *exec, const char *why)
    {
        return KJS::throwError(exec, KJS::RangeError, functionName().ustring() + " refused: " + why);
    }

    KJS::JSObject *mNative;
    Measure mMeasure;
    double mLimit;
};

// Where a guarded function lives.
enum class Holder { ArrayPrototype, FunctionPrototype, StringPrototype, Json };

struct Guard
{
    Holder holder;
    const char *name;
    Measure measure;
};

const Guard kGuards[] = {
    {Holder::ArrayPrototype, "join", join},
    {Holder::ArrayPrototype, "toString", commaJoin},
    {Holder::ArrayPrototype, "toLocaleString", commaJoin},
    {Holder::ArrayPrototype, "concat", concatenation},
    {Holder::ArrayPrototype, "reverse", walkOfThis},
    {Holder::ArrayPrototype, "shift", walkOfThis},
    {Holder::ArrayPrototype, "unshift", walkOfThis},
    {Holder::ArrayPrototype, "slice", walkOfThis},
    {Holder::ArrayPrototype, "sort", walkOfThis},
    {Holder::ArrayPrototype, "splice", walkOfThis},
    {Holder::ArrayPrototype, "indexOf", walkOfThis},
    {Holder::ArrayPrototype, "lastIndexOf", walkOfThis},
    {Holder::ArrayPrototype, "every", walkOfThis},
    {Holder::ArrayPrototype, "some", walkOfThis},
    {Holder::ArrayPrototype, "forEach", walkOfThis},
    {Holder::ArrayPrototype, "map", walkOfThis},
    {Holder::ArrayPrototype, "filter", walkOfThis},
    {Holder::ArrayPrototype, "reduce", walkOfThis},
    {Holder::ArrayPrototype, "reduceRight", walkOfThis},
    {Holder::FunctionPrototype, "apply", applied},
    {Holder::StringPrototype, "split", split},
    {Holder::StringPrototype, "replace", replaced},
    {Holder::Json, "stringify", stringified},
};
constexpr int kGuardCount = sizeof(kGuards) / sizeof(kGuards[0]);

// The guarded names and "JSON" as the engine's identifiers, made once: every
// skin's document makes an interpreter, and an identifier made from text looks
// the text up in the engine's table anew. Never destroyed, so that they outlive
// every interpreter; made under the engine's lock, as guardUnboundedNatives runs.
struct GuardNames
{
    KJS::Identifier json{"JSON"};
    std::vector<KJS::Identifier> names;
    GuardNames()
    {
        names.reserve(kGuardCount);
        for (const Guard &g : kGuards)
            names.emplace_back(g.name);
    }
};

const GuardNames &guardNames()
{
    static const GuardNames *names = new GuardNames;
    return *names;
}

KJS::JSObject *holderOf(KJS::ExecState *exec, KJS::Interpreter *interpreter, Holder holder)
{
    switch (holder) {
    case Holder::ArrayPrototype:
        return interpreter->builtinArrayPrototype();
    case Holder::FunctionPrototype:
        return interpreter->builtinFunctionPrototype();
    case Holder::StringPrototype:
        return interpreter->builtinStringPrototype();
    case Holder::Json: {
        KJS::JSValue *json = interpreter->globalObject()->get(exec, guardNames().json);
        return json ? KJS::JSValue::getObject(json) : nullptr;
    }
    }
    return nullptr;
}

void guard(KJS::ExecState *exec, KJS::JSObject *holder, const KJS::Identifier &name, Measure measure, double limit)
{
    if (!holder)
        return;
    KJS::JSValue *native = holder->get(exec, name);
    KJS::JSObject *function = native ? KJS::JSValue::getObject(native) : nullptr;
    if (!function || !function->implementsCall())
        return;
    holder->put(exec, name, new GuardedNative(exec, name, function, measure, limit), KJS::DontDelete | KJS::DontEnum);
}

} // namespace

void guardUnboundedNatives(KJS::Interpreter *interpreter, std::uint64_t memoryBytes)
{
    if (!interpreter || memoryBytes == 0)
        return;
    KJS::ExecState *exec = interpreter->globalExec();
    const double limit = double(memoryBytes);
    const GuardNames &names = guardNames();
    KJS::JSObject *holders[4] = {};
    for (int i = 0; i < kGuardCount; ++i) {
        KJS::JSObject *&holder = holders[int(kGuards[i].holder)];
        if (!holder)
            holder = holderOf(exec, interpreter, kGuards[i].holder);
        guard(exec, holder, names.names[i], kGuards[i].measure, limit);
    }
    exec->clearException();
}
