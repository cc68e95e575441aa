/* The interpolators of animated values, one per value kind, and what they
 * need to know of the animation that runs them.
 *
 * Every interpolator has three modes: ADD_VALUES makes out = from + to (once,
 * to turn a by value into an end value), INTERPOLATE puts the value at
 * fraction f between from and to into out, SET_FROM puts from into out. In
 * the last two, additive "sum" adds the underlying value that out holds on
 * entry, and accumulate "sum" adds the accumulated value once per completed
 * iteration. Storage a result needs (lists, matrices) is new and marked in
 * the context's flags; the value out held on entry is never released here. */
#ifndef SVG_SVGEXT_ANIMATION_INTERPOLATORS_H
#define SVG_SVGEXT_ANIMATION_INTERPOLATORS_H

#include "graphics2d/math/mmfixed.h"
#include "svg/namespaces/core/model/documentflags.h"
#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/svgext/animation/animationflags.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {

enum InterpolationMode { ADD_VALUES = 0, INTERPOLATE = 1, SET_FROM = 2 };

struct AnimationValueContext {
    uint32_t flags;                 /* AnimationValueFlag bits */
    uint32_t *documentFlags;        /* DocumentFlags::Flag bits; may be null */
    uint32_t completedIterations;   /* k, for accumulate */
    uint32_t accumulateKind;        /* kind of the value accumulated: the list's last */
    XML::XMLAttrData accumulateValue; /* value (or a by animation's by value) */
    uint32_t outKind;               /* kind of the value out holds on entry */
    uint8_t attributeFlags;         /* DTD::aAttributeFlags of the target attribute */
    Graphics2D::MMFixed viewport[4]; /* x, y, width, height: what percentages refer to */
    uint32_t transformType;         /* MMMatrix2D::TransformTypes of animateTransform */
    struct MotionState *motion;     /* the path walked by animateMotion, else null */
};

typedef void (*Interpolator)(AnimationValueContext *c, int mode, XML::XMLAttrData *out, XML::XMLAttrData from,
                             XML::XMLAttrData to, Graphics2D::MMFixed f);

/* A 16.16 number word with a percentage resolved against the viewport as
 * the attribute flags say; others as they are. */
Graphics2D::MMFixed resolvePercentage(const AnimationValueContext *c, Graphics2D::MMFixed word);

/* Keywords, strings, key-table indexes, string lists, opcodes: out = from. */
void animateEnumerationOrString(AnimationValueContext *c, int mode, XML::XMLAttrData *out, XML::XMLAttrData from,
                                XML::XMLAttrData to, Graphics2D::MMFixed f);
/* One 16.16 number; the result is a plain number (bit 0 clear). */
void animateNumber(AnimationValueContext *c, int mode, XML::XMLAttrData *out, XML::XMLAttrData from,
                   XML::XMLAttrData to, Graphics2D::MMFixed f);
/* 0xAARRGGBB colours channel by channel, each kept within 0..255; a paint
 * that is no plain colour is not blended: from, or to once f reaches 1. */
void animateColor(AnimationValueContext *c, int mode, XML::XMLAttrData *out, XML::XMLAttrData from,
                  XML::XMLAttrData to, Graphics2D::MMFixed f);
/* Number lists element by element into a new list; lists of unequal length
 * jump from from to to once f reaches 1. */
void animateNumberList(AnimationValueContext *c, int mode, XML::XMLAttrData *out, XML::XMLAttrData from,
                       XML::XMLAttrData to, Graphics2D::MMFixed f);
/* Transform parameter lists, composed onto a new matrix; only while the
 * document composes the target's transform. */
void animateTransform(AnimationValueContext *c, int mode, XML::XMLAttrData *out, XML::XMLAttrData from,
                      XML::XMLAttrData to, Graphics2D::MMFixed f);

/* Paths with the same commands point by point into a new path; paths that
 * differ jump from from to to once f reaches 1. */
void animatePath(AnimationValueContext *c, int mode, XML::XMLAttrData *out, XML::XMLAttrData from,
                 XML::XMLAttrData to, Graphics2D::MMFixed f);
/* The position and direction along the motion path between the key points
 * from and to (indexes), as a new matrix; only while the document composes
 * the target's transform (motion.cpp). */
void animateMotion(AnimationValueContext *c, int mode, XML::XMLAttrData *out, XML::XMLAttrData from,
                   XML::XMLAttrData to, Graphics2D::MMFixed f);

/* The interpolators by value kind minus 1 (keyword to motion). */
extern const Interpolator aAttributeAnimation[12];

/* The interpolator of a value kind (1 to 12), or null. */
Interpolator interpolatorOf(uint32_t kind);

} // namespace MMS
} // namespace TIRN

#endif
