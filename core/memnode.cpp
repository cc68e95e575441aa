#include "core/memnode.h"

#include <cstdio>
#include <utility>

namespace {

// Plain Latin-1 names, built at compile time: nothing here waits for static
// initialisation.
template <int N>
constexpr QLatin1String latin1(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}

constexpr QLatin1String kAppend = latin1("append");
constexpr QLatin1String kRemove = latin1("remove");
constexpr QLatin1String kNewNode = latin1("newNode");
constexpr QLatin1String kDump = latin1("dump");
constexpr QLatin1String kClear = latin1("clear");

bool holdsOneNode(int argc, const variant *argv)
{
    return argc == 1 && argv && argv[0].type() == VARIANT_TYPE_NODE;
}

} // namespace

MemNode::MemNode(const QString &name) : mName(name)
{
}

MemNode::~MemNode() = default;

variant MemNode::createNode()
{
    return variant(new MemNode(QStringLiteral("")));
}

unsigned int MemNode::getSupportedTypes(const QString &name)
{
    if (name == kAppend || name == kRemove || name == kNewNode || name == kDump || name == kClear)
        return VARIANT_TYPE_METHOD;
    return VARIANT_MASK_NODE_STRING_INT;
}

variant MemNode::getNativeProperty(const QString &name)
{
    return mProperties.value(name, VARIANT_NULL);
}

bool MemNode::setNativeProperty(const QString &name, const variant &value)
{
    mProperties.insert(name, value);
    return true;
}

variant MemNode::callNative(const QString &name, int argc, variant *argv)
{
    if (name == kAppend) {
        if (!holdsOneNode(argc, argv))
            return VARIANT_INVALID;
        append(argv[0]);
        return variant(this);
    }
    if (name == kRemove) {
        if (!holdsOneNode(argc, argv) || !remove(argv[0]))
            return VARIANT_INVALID;
        return variant(this);
    }
    if (name == kClear) {
        clear();
        return variant(this);
    }
    if (name == kDump) {
        dump();
        return variant(this);
    }
    return VARIANT_INVALID;
}

QString MemNode::getName()
{
    return mName;
}

QString MemNode::getClassId()
{
    return QString::fromLatin1(HASHNODE);
}

bool MemNode::isSerializable()
{
    return true;
}

int MemNode::getChildCount()
{
    return mChildren.size();
}

variant MemNode::getChild(int index)
{
    if (index < 0 || index >= mChildren.size())
        return VARIANT_INVALID;
    return mChildren.at(index);
}

void MemNode::setChild(int index, variant value)
{
    if (index < 0 || index > mChildren.size())
        return;
    if (index == mChildren.size())
        mChildren.append(std::move(value));
    else
        mChildren[index] = std::move(value);
}

void MemNode::append(const variant &value)
{
    if (value.type() == VARIANT_TYPE_NODE)
        mChildren.append(value);
}

bool MemNode::remove(const variant &value)
{
    for (int i = 0; i < mChildren.size(); ++i) {
        if (mChildren.at(i) == value) {
            // Take the child out before it is released: releasing it may delete
            // a node whose destructor reaches back into this list.
            variant removed = mChildren.takeAt(i);
            return true;
        }
    }
    return false;
}

void MemNode::clear()
{
    QList<variant> released;
    released.swap(mChildren);
}

void MemNode::dump()
{
    for (auto it = mProperties.constBegin(); it != mProperties.constEnd(); ++it) {
        std::printf("Key=%s\n", it.key().toLatin1().constData());
        std::printf("Value=%s\n", it.value().toString().toLatin1().constData());
    }
}
