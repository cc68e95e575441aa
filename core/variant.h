#pragma once
// The value that crosses between scripts and native nodes: a type code, an
// 8-byte value and a text.
//
// A variant that holds a node owns one counted reference to it (Node::ref when
// the node goes in, Node::deref when it comes out), so a node lives exactly as
// long as something refers to it. A node variant never holds a null pointer:
// a null Node* makes a null variant.
//
// The type codes double as bit masks: a node tells which value types one of its
// members accepts with a union of codes (see MetaBase::getSupportedTypes).
//
//   variant v(42);                    // integer
//   variant n(new MemNode("x"));      // node, count 1; freed with the last copy
//   if (Node *node = VARIANT_TO_NODE(n)) ...
//   if (v != VARIANT_NULL) ...
//
// Raw-byte variants carry a buffer pointer for the message layer, which owns
// and frees the buffer; they never touch a node reference.
#include <QString>
#include <QtGlobal>

#include <cstring>

class Node;

enum VariantType : unsigned int {
    VARIANT_TYPE_INVALID = 1,   // an unknown member or a failed call
    VARIANT_TYPE_NULL = 2,      // no value; a default-constructed variant
    VARIANT_TYPE_INT = 16,      // signed 32-bit integer
    VARIANT_TYPE_BOOL = 32,     // 0 or 1
    VARIANT_TYPE_DOUBLE = 64,   // IEEE 754 double
    VARIANT_TYPE_STRING = 128,  // the text field
    VARIANT_TYPE_NODE = 256,    // a Node*, never null, holding one reference
    VARIANT_TYPE_METHOD = 512,  // only in supported-type masks: a method
    VARIANT_TYPE_RAW = 768,     // a byte buffer of the message layer (node | method bits)
};

// The mask of every free property of a memory node: node, string or integer.
constexpr unsigned int VARIANT_MASK_NODE_STRING_INT =
    VARIANT_TYPE_NODE | VARIANT_TYPE_STRING | VARIANT_TYPE_INT;

class variant
{
public:
    variant() noexcept : mType(VARIANT_TYPE_NULL), mValue(0) {}
    variant(int value) noexcept : mType(VARIANT_TYPE_INT), mValue(quint32(value)) {}
    variant(bool value) noexcept : mType(VARIANT_TYPE_BOOL), mValue(value ? 1 : 0) {}
    variant(double value) noexcept : mType(VARIANT_TYPE_DOUBLE), mValue(doubleBits(value)) {}
    variant(const QString &text) : mType(VARIANT_TYPE_STRING), mValue(0), mText(text) {}
    // A non-null node takes one reference; a null pointer gives the null variant.
    variant(Node *node);
    // Keep string literals and other pointers from choosing the bool constructor:
    // texts go in as QString, buffers through fromRawBytes.
    variant(const char *text) = delete;
    variant(const void *pointer) = delete;

    variant(const variant &other);
    variant(variant &&other) noexcept;
    ~variant();

    variant &operator=(const variant &other);
    variant &operator=(variant &&other) noexcept;

    // The answer of an unknown member or a failed call.
    static variant invalid() noexcept { return variant(VARIANT_TYPE_INVALID, 0); }
    // A raw-bytes variant over a buffer that the caller keeps owning.
    static variant fromRawBytes(void *buffer) noexcept
    {
        return variant(VARIANT_TYPE_RAW, quintptr(buffer));
    }

    VariantType type() const { return mType; }

    // The stored value of the matching type; 0, false, 0.0 or null for any other type.
    int intValue() const { return mType == VARIANT_TYPE_INT ? int(quint32(mValue)) : 0; }
    bool boolValue() const { return mType == VARIANT_TYPE_BOOL && mValue != 0; }
    double doubleValue() const
    {
        double value = 0.0;
        if (mType == VARIANT_TYPE_DOUBLE)
            std::memcpy(&value, &mValue, sizeof value);
        return value;
    }
    const QString &text() const { return mText; }
    Node *nodeValue() const { return mType == VARIANT_TYPE_NODE ? pointer<Node>() : nullptr; }
    void *rawBytes() const { return mType == VARIANT_TYPE_RAW ? pointer<void>() : nullptr; }

    // The node of a node variant, null for every other type; takes no reference.
    // The argument is not used. Reach it through VARIANT_TO_NODE.
    Node *dONoTuSeMe_uSeAmAcRo_InStEad_toNode(const variant *) const { return nodeValue(); }

    // Invalid or null, or a node or raw-bytes variant without a pointer. The whole
    // pointer is tested, not its first 32 bits.
    bool isEmpty() const;

    // Different type codes differ; strings compare as text, doubles as doubles
    // (NaN differs from itself); every other type compares its whole value, so
    // nodes compare by identity.
    bool operator!=(const variant &other) const;
    bool operator==(const variant &other) const { return !(*this != other); }

    // The text of any value: a string's own text; everything else through the
    // process translator ("%d", "%f", "true"/"false", Node::toString; null
    // and invalid give a null string).
    QString toString() const;

    void swap(variant &other) noexcept;

private:
    variant(VariantType type, quint64 value) noexcept : mType(type), mValue(value) {}

    static quint64 doubleBits(double value) noexcept
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    template <class T>
    T *pointer() const
    {
        return reinterpret_cast<T *>(quintptr(mValue));
    }

    VariantType mType;
    // Integers and booleans zero-extended, a double's bits, or a whole pointer.
    alignas(8) quint64 mValue;
    QString mText; // null for every type but string
};

Q_DECLARE_TYPEINFO(variant, Q_MOVABLE_TYPE);

// The four constant values. They are prvalues rather than global objects, so any
// code may use them at any time, including from static initialisers of other
// files, without depending on the order in which files are initialised.
#define VARIANT_NULL (variant())
#define VARIANT_INVALID (variant::invalid())
#define VARIANT_TRUE (variant(true))
#define VARIANT_FALSE (variant(false))

// The node held by a variant, or null; takes no reference. Only for a variant
// that outlives the use of the node, so not for a temporary.
#define VARIANT_TO_NODE(v) ((v).dONoTuSeMe_uSeAmAcRo_InStEad_toNode(&(v)))
