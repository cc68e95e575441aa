#include "core/metabase.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// Property rows with any of these bits in their type cannot be read or written.
constexpr unsigned int kNotAProperty =
    VARIANT_TYPE_METHOD | VARIANT_TYPE_NULL | VARIANT_TYPE_INVALID;

} // namespace

MetaBase::~MetaBase() = default;

unsigned int MetaBase::getSupportedTypes(const QString &name)
{
    return mpMetaNode ? mpMetaNode->invokeGetSupportedTypes(name) : VARIANT_TYPE_INVALID;
}

variant MetaBase::getNativeProperty(const QString &name)
{
    return mpMetaNode ? mpMetaNode->invokeGetNativeProperty(this, name) : VARIANT_INVALID;
}

bool MetaBase::setNativeProperty(const QString &name, const variant &value)
{
    return mpMetaNode && mpMetaNode->invokeSetNativeProperty(this, name, value);
}

variant MetaBase::callNative(const QString &name, int argc, variant *argv)
{
    return mpMetaNode ? mpMetaNode->invokeCallNative(this, name, argc, argv) : VARIANT_INVALID;
}

MetaBase::MemberDescriptor::MemberDescriptor(unsigned int resultType, Method method, int minArgs,
                                             int declaredArgs, const unsigned int *argMasks,
                                             bool varargs)
    : mType(resultType | VARIANT_TYPE_METHOD)
{
    mMethod.mMethod = method;
    mMethod.mMinArgs = minArgs;
    mMethod.mDeclaredArgs = declaredArgs;
    if (argMasks && declaredArgs > 0)
        mMethod.mArgMasks.assign(argMasks, argMasks + declaredArgs);
    mMethod.mVarargs = varargs;
}

MetaBase::MemberDescriptor::MemberDescriptor(unsigned int type, Getter getter, Setter setter)
    : mType(type & ~unsigned(VARIANT_TYPE_METHOD)), mGetter(getter), mSetter(setter)
{
}

MetaBase::MetaNode::MetaNode(MetaNode &&other) noexcept
    : mpParent(other.mpParent), mRows(std::move(other.mRows))
{
    other.mRows.clear();
}

MetaBase::MetaNode::~MetaNode()
{
    qDeleteAll(mRows);
}

void MetaBase::MetaNode::insert(const QString &name, MemberDescriptor *row)
{
    MemberDescriptor *&slot = mRows[name];
    if (slot != row)
        delete slot;
    slot = row;
}

void MetaBase::MetaNode::insertMethod(const QString &name, unsigned int resultType, Method method,
                                      int minArgs, int declaredArgs,
                                      std::initializer_list<unsigned int> argMasks, bool varargs)
{
    // A table that lists fewer masks than it declares arguments is a slip in the
    // table: the missing positions accept nothing, so the calls fail visibly
    // instead of reading past the list.
    std::vector<unsigned int> masks(argMasks);
    if (!masks.empty() && int(masks.size()) != declaredArgs) {
        qWarning("member table: \"%s\" declares %d arguments but lists %d masks",
                 qPrintable(name), declaredArgs, int(masks.size()));
        masks.resize(std::max(declaredArgs, 0), 0u);
    }
    insert(name, new MemberDescriptor(resultType, method, minArgs, declaredArgs,
                                      masks.empty() ? nullptr : masks.data(), varargs));
}

const MetaBase::MemberDescriptor *MetaBase::MetaNode::lookup(const QString &name) const
{
    for (const MetaNode *table = this; table; table = table->mpParent) {
        auto row = table->mRows.constFind(name);
        if (row != table->mRows.constEnd())
            return row.value();
    }
    return nullptr;
}

int MetaBase::MetaNode::checkParams(const MethodDescriptor &method, int argc, const variant *argv)
{
    const int declared = method.mDeclaredArgs;
    if (argc != declared && (!method.mVarargs || argc < method.mMinArgs))
        return declared > argc ? TooFewParams : TooManyParams;
    if (method.mArgMasks.empty())
        return ParamsAccepted;
    const int typed = std::min(argc, declared);
    if (typed > 0 && !argv)
        return WrongParamType;
    for (int i = 0; i < typed; ++i) {
        if (!(method.mArgMasks[size_t(i)] & argv[i].type()))
            return WrongParamType;
    }
    return ParamsAccepted;
}

unsigned int MetaBase::MetaNode::invokeGetSupportedTypes(const QString &name) const
{
    const MemberDescriptor *row = lookup(name);
    if (!row)
        return VARIANT_TYPE_INVALID;
    return row->isMethod() ? unsigned(VARIANT_TYPE_METHOD) : row->mType;
}

variant MetaBase::MetaNode::invokeGetNativeProperty(MetaBase *object, const QString &name) const
{
    const MemberDescriptor *row = lookup(name);
    if (!row || (row->mType & kNotAProperty) || !row->mGetter)
        return VARIANT_INVALID;
    return (object->*row->mGetter)();
}

bool MetaBase::MetaNode::invokeSetNativeProperty(MetaBase *object, const QString &name,
                                                 const variant &value) const
{
    const MemberDescriptor *row = lookup(name);
    if (!row || (row->mType & kNotAProperty) || !row->mSetter)
        return false;
    if (!(row->mType & value.type()))
        return false;
    (object->*row->mSetter)(value);
    return true;
}

variant MetaBase::MetaNode::invokeCallNative(MetaBase *object, const QString &name, int argc,
                                             variant *argv) const
{
    const MemberDescriptor *row = lookup(name);
    if (!row || !row->isMethod() || !row->mMethod.mMethod)
        return VARIANT_INVALID;
    if (checkParams(row->mMethod, argc, argv) != ParamsAccepted)
        return VARIANT_INVALID;
    return (object->*row->mMethod.mMethod)(argc, argv);
}
