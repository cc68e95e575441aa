#pragma once
// Values across the bridge between the script engine and native nodes.
//
// Script value to variant:
//   undefined, null, no value     VARIANT_NULL
//   string                        string variant with the same characters
//   a node wrapper (JSNode)       node variant of the wrapped node
//   any other object              VARIANT_NULL (functions, arrays, method objects,
//                                 wrappers of a JSNode subclass with its own class)
//   number, integral in 32 bits   integer variant (minus zero gives 0)
//   any other number              double variant (fractions, NaN, infinities,
//                                 integers outside the 32-bit range)
//   boolean                       boolean variant
// Variant to script value:
//   invalid, null, a node type without a node, raw bytes, anything unknown   null
//   string                        string; a null string gives undefined
//   node                          the node's wrapper (its peer, or a new JSNode)
//   integer, double               number
//   boolean                       boolean
//
// Every function here runs inside the engine, under the interpreter lock.
#include "core/variant.h"

#include <kjs/ExecState.h>
#include <kjs/identifier.h>
#include <kjs/ustring.h>
#include <kjs/value.h>

#include <QString>

// Text in both directions, character for character.
QString toQString(const KJS::UString &text);
KJS::UString toUString(const QString &text);
KJS::Identifier toIdentifier(const QString &name);
// The text of a property name. Names are interned by the engine and repeat
// endlessly in loops, so their texts are kept (a bounded number of them)
// rather than converted on every access.
QString identifierText(const KJS::Identifier &name);

// The value of a number as an int when it is integral and within the signed
// 32-bit range; false otherwise (NaN and infinities included).
bool int32Exactly(double number, int *out);

variant Value2variant(KJS::ExecState *exec, KJS::JSValue *value);
KJS::JSValue *variant2Value(KJS::ExecState *exec, const variant &value);
// The wrapper of the node that a node variant holds: its current script peer,
// or a new JSNode for the interpreter of the execution state. Null for a
// variant without a node.
KJS::JSValue *variantnode2Value(KJS::ExecState *exec, const variant &value);

// The variant type that Value2variant would give, without converting: how a
// write through a wrapper decides whether the node takes the value natively.
// Objects other than node wrappers predict VARIANT_TYPE_INVALID.
VariantType predictVariantType(KJS::JSValue *value);
