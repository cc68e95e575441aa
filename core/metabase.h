#pragma once
// The root of every object that scripts can see.
//
// Scripts ask four questions of an object, by member name: which value types
// the member takes (getSupportedTypes), a property's value (getNativeProperty),
// a property's new value (setNativeProperty) and a method call (callNative).
// A class with many members declares them once, as rows of a static member
// table, and the default implementations answer from it:
//
//   class Clock : public Node {
//   public:
//       Clock() { mpMetaNode = &table(); }
//   private:
//       variant now();                          // read-only property
//       variant zone();                         // read-write property
//       void setZone(variant zone);
//       variant add(int argc, variant *argv);   // method
//       static MetaNode &table()
//       {
//           static MetaNode t = [] {
//               MetaNode m;
//               m.addProperty("now", VARIANT_TYPE_INT, &Clock::now);
//               m.addProperty("zone", VARIANT_TYPE_STRING, &Clock::zone, &Clock::setZone);
//               m.addMethod("add", VARIANT_TYPE_INT, &Clock::add, 1, 1, {VARIANT_TYPE_INT});
//               return m;
//           }();
//           return t;
//       }
//   };
//
// A table may name its base class's table as its parent: lookups fall through
// to it. A class that overrides an operation and also has a table calls the
// table's invoke* operation for the names that it does not answer itself.
//
// Nothing here throws or logs: an unknown member answers the mask 1, a read or
// call that cannot be served VARIANT_INVALID, a refused write false.
#include "core/variant.h"

#include <QMap>
#include <QString>

#include <initializer_list>
#include <vector>

class MetaBase
{
public:
    class MethodDescriptor;
    class MemberDescriptor;
    class MetaNode;

    // A method takes the argument count and the caller's argument array.
    typedef variant (MetaBase::*Method)(int argc, variant *argv);
    typedef variant (MetaBase::*Getter)();
    typedef void (MetaBase::*Setter)(variant value);

    MetaBase() = default;
    virtual ~MetaBase();

    // Without a table: 1 (unknown member), VARIANT_INVALID, false, VARIANT_INVALID.
    virtual unsigned int getSupportedTypes(const QString &name);
    virtual variant getNativeProperty(const QString &name);
    virtual bool setNativeProperty(const QString &name, const variant &value);
    virtual variant callNative(const QString &name, int argc, variant *argv);

    const MetaNode *getMetaNode() const { return mpMetaNode; }

protected:
    // The class's member table, set by the constructor of a class that has one.
    MetaNode *mpMetaNode = nullptr;
};

// The method half of a member row.
class MetaBase::MethodDescriptor
{
public:
    Method mMethod = nullptr;
    int mMinArgs = 0;
    int mDeclaredArgs = 0;
    // One mask per declared argument, or none at all (no argument type is tested).
    std::vector<unsigned int> mArgMasks;
    // Accepts any count from mMinArgs up; only the first mDeclaredArgs are typed.
    bool mVarargs = false;
};

// One row of a member table: a method, or a property with a getter and an
// optional setter.
class MetaBase::MemberDescriptor
{
public:
    // A method row. The result type is a declaration only; the row's type gets the
    // method bit. When argMasks is non-null and declaredArgs > 0, the row keeps its
    // own copy of declaredArgs masks.
    MemberDescriptor(unsigned int resultType, Method method, int minArgs, int declaredArgs,
                     const unsigned int *argMasks, bool varargs);
    // A property row; a null getter makes it write-only, a null setter read-only.
    MemberDescriptor(unsigned int type, Getter getter, Setter setter);

    bool isMethod() const { return mType & VARIANT_TYPE_METHOD; }

    // Method rows: the result mask with VARIANT_TYPE_METHOD; property rows: the
    // mask of the value types that the property takes and gives.
    unsigned int mType;
    MethodDescriptor mMethod;
    Getter mGetter = nullptr;
    Setter mSetter = nullptr;
};

// The member table of one class: its rows by case-sensitive name and the table
// of the class it inherits members from.
class MetaBase::MetaNode
{
public:
    // Answers of checkParams.
    enum ParamCheck { ParamsAccepted = 0, TooManyParams = 1, TooFewParams = 2, WrongParamType = 3 };

    explicit MetaNode(MetaNode *parent = nullptr) : mpParent(parent) {}
    MetaNode(MetaNode &&other) noexcept;
    ~MetaNode();
    MetaNode(const MetaNode &) = delete;
    MetaNode &operator=(const MetaNode &) = delete;
    MetaNode &operator=(MetaNode &&) = delete;

    // Takes ownership of the row; a second row under the same name replaces the first.
    void insert(const QString &name, MemberDescriptor *row);

    // Row builders for members of a class T derived from MetaBase.
    template <class T>
    void addMethod(const QString &name, unsigned int resultType,
                   variant (T::*method)(int argc, variant *argv), int minArgs, int declaredArgs,
                   std::initializer_list<unsigned int> argMasks = {}, bool varargs = false)
    {
        insertMethod(name, resultType, static_cast<Method>(method), minArgs, declaredArgs, argMasks,
                     varargs);
    }
    template <class T>
    void addProperty(const QString &name, unsigned int type, variant (T::*getter)())
    {
        insert(name, new MemberDescriptor(type, static_cast<Getter>(getter), nullptr));
    }
    template <class T>
    void addProperty(const QString &name, unsigned int type, variant (T::*getter)(),
                     void (T::*setter)(variant))
    {
        insert(name, new MemberDescriptor(type, static_cast<Getter>(getter),
                                          static_cast<Setter>(setter)));
    }

    // The row of that name here, else in the parent chain; null when none has it.
    const MemberDescriptor *lookup(const QString &name) const;

    // Whether a method row takes these arguments (a ParamCheck value). A row
    // without varargs needs exactly its declared count; a varargs row takes any
    // count from its minimum up, and only the declared positions are typed.
    static int checkParams(const MethodDescriptor &method, int argc, const variant *argv);

    // No row: 1; a method: 512; a property: its type mask.
    unsigned int invokeGetSupportedTypes(const QString &name) const;
    // The getter's answer for a readable property row; VARIANT_INVALID otherwise.
    variant invokeGetNativeProperty(MetaBase *object, const QString &name) const;
    // True when a writable property row accepts the value's type and the setter ran.
    bool invokeSetNativeProperty(MetaBase *object, const QString &name,
                                 const variant &value) const;
    // The method's answer when the row is a method that accepts the arguments;
    // VARIANT_INVALID otherwise.
    variant invokeCallNative(MetaBase *object, const QString &name, int argc,
                             variant *argv) const;

    MetaNode *getParent() const { return mpParent; }

private:
    void insertMethod(const QString &name, unsigned int resultType, Method method, int minArgs,
                      int declaredArgs, std::initializer_list<unsigned int> argMasks,
                      bool varargs);

    MetaNode *mpParent;
    QMap<QString, MemberDescriptor *> mRows; // owned
};
