/* The animation flag word (IntervalTiming::flags of a BaseAnimation):
 * every bit by name, in groups by who reads them. A new bit takes a free
 * one; the static_asserts below fail when two names share a bit.
 *
 * Free bits: 0x8000, 0x20000, 0x4000000, 0x8000000, 0x40000000. */
#ifndef SVG_SVGEXT_ANIMATION_ANIMATIONFLAGS_H
#define SVG_SVGEXT_ANIMATION_ANIMATIONFLAGS_H

#include "svg/namespaces/core/model/flagbits.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {

/* State, restart and fill bits of the animation flag word. */
enum IntervalFlag : uint32_t {
    STATE_WAITING = 0x1,
    STATE_ACTIVE = 0x2,
    STATE_FINISHED = 0x4, /* restart "never" after an end */
    STATE_FROZEN = 0x8,   /* ended with fill "freeze" */
    STATE_MASK = 0xF,
    RESTART_NEVER = 0x200,
    RESTART_WHEN_NOT_ACTIVE = 0x400,
    FILL_FREEZE = 0x20000000
};

/* calcMode bits of the animation flag word. */
enum CalcMode : uint32_t {
    CALC_LINEAR = 0x100000,
    CALC_DISCRETE = 0x200000,
    CALC_SPLINE = 0x400000,
    CALC_PACED = 0x800000,
    CALC_MASK = 0xF00000
};

/* Bits of the animation flag word the interpolators read and set. */
enum AnimationValueFlag : uint32_t {
    ANIM_ADDITIVE_SUM = 0x800,
    ANIM_ACCUMULATE_SUM = 0x1000,
    ANIM_OWNS_VALUE = 0x10000,      /* the current animated value is the animation's */
    ANIM_OWNS_BY_END = 0x40000,     /* the computed end value of a by animation is */
    ANIM_TRANSFORM = 0x1000000,
    ANIM_MOTION = 0x2000000,
    ANIM_SWITCHED_OFF = 0x80000000u /* the animation can no longer run */
};

/* Bits of the flag word besides those of timing and values. */
enum AnimationFlag : uint32_t {
    ANIM_VALUES_GIVEN = 0x10,
    ANIM_FROM_GIVEN = 0x20,
    ANIM_TO_GIVEN = 0x40,
    ANIM_BY_GIVEN = 0x80,
    ANIM_SET_UP = 0x100,
    ANIM_OWN_BEGIN = 0x2000,
    ANIM_OWN_END = 0x4000,
    ANIM_OWNS_PATH = 0x80000,
    ANIM_BY_END_COMPUTED = 0x10000000
};

namespace AnimationFlagCheck {
constexpr uint32_t All[] = {
    STATE_WAITING,     STATE_ACTIVE,        STATE_FINISHED,      STATE_FROZEN,     ANIM_VALUES_GIVEN,
    ANIM_FROM_GIVEN,   ANIM_TO_GIVEN,       ANIM_BY_GIVEN,       ANIM_SET_UP,      RESTART_NEVER,
    RESTART_WHEN_NOT_ACTIVE, ANIM_ADDITIVE_SUM, ANIM_ACCUMULATE_SUM, ANIM_OWN_BEGIN, ANIM_OWN_END,
    ANIM_OWNS_VALUE,   ANIM_OWNS_BY_END,    ANIM_OWNS_PATH,      CALC_LINEAR,      CALC_DISCRETE,
    CALC_SPLINE,       CALC_PACED,          ANIM_TRANSFORM,      ANIM_MOTION,      ANIM_BY_END_COMPUTED,
    FILL_FREEZE,       ANIM_SWITCHED_OFF};
static_assert(disjointBits(All, sizeof All / sizeof *All), "two animation flags share a bit");
static_assert(unionOfBits(All, sizeof All / sizeof *All) == 0xB3FD7FFFu, "the free bits named above are free");
constexpr uint32_t States[] = {STATE_WAITING, STATE_ACTIVE, STATE_FINISHED, STATE_FROZEN};
static_assert(unionOfBits(States, 4) == STATE_MASK, "STATE_MASK is the state bits");
constexpr uint32_t CalcModes[] = {CALC_LINEAR, CALC_DISCRETE, CALC_SPLINE, CALC_PACED};
static_assert(unionOfBits(CalcModes, 4) == CALC_MASK, "CALC_MASK is the calcMode bits");
} // namespace AnimationFlagCheck

} // namespace MMS
} // namespace TIRN

#endif
