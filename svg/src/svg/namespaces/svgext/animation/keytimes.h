/* Key times of an animation: where each value of its list falls within one
 * iteration, and which segment between two values a moment falls in.
 *
 * initKeyTimes turns the calcMode, the given keyTimes (fractions of the
 * simple duration) or, for paced timing, the distances between the values
 * into an owned list of milliseconds from the iteration begin.
 * getCurrentSegment then answers the segment and the fraction within it, with
 * key splines solved by halving the curve. */
#ifndef SVG_SVGEXT_ANIMATION_KEYTIMES_H
#define SVG_SVGEXT_ANIMATION_KEYTIMES_H

#include "graphics2d/math/mmfixed.h"
#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/svgext/animation/animationflags.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {

/* Answers of initKeyTimes. */
enum KeyTimesStatus { KEYTIMES_OK = 0, KEYTIMES_NO_MEMORY = 1, KEYTIMES_INVALID = 2 };

/* Starts zeroed; release gives the key times back. */
struct KeyTimeline {
    uint32_t calcMode;           /* one of CalcMode */
    uint32_t valueCount;         /* n: values in the animation's list */
    uint32_t *times;             /* n entries in ms, owned (mmAlloc); null below two values */
    const XML::XMLNumberList *splines; /* four 16.16 numbers per segment, not owned */
    uint32_t currentSegment;

    /* Builds the key times for n values over simpleDuration ms.
     * keyTimes: the given fractions or null (ignored for paced timing).
     * keySplines: required, n - 1 of them, for spline timing.
     * cumulative: for paced timing, n distances from the first value
     * (non-decreasing; the last is the whole distance). Answers a
     * KeyTimesStatus; an invalid answer switches the animation off. */
    int initKeyTimes(uint32_t mode, uint32_t n, uint32_t simpleDuration, const XML::XMLNumberList *keyTimes,
                     const XML::XMLNumberList *keySplines, const uint32_t *cumulative);

    /* The segment of the moment elapsed ms after the iteration begin (the
     * number of key times not later than it, also kept in currentSegment),
     * with the 16.16 fraction within it in *fraction (0 for discrete timing
     * and outside the list). */
    uint32_t getCurrentSegment(uint32_t elapsed, Graphics2D::MMFixed *fraction);

    void release();

    /* The y of the key spline (0,0) (x1,y1) (x2,y2) (1,1) at x, all 16.16:
     * the curve is halved 17 times, keeping the half whose x range holds x. */
    static Graphics2D::MMFixed getSplinePosition(Graphics2D::MMFixed x1, Graphics2D::MMFixed y1,
                                                 Graphics2D::MMFixed x2, Graphics2D::MMFixed y2,
                                                 Graphics2D::MMFixed x);
};

} // namespace MMS
} // namespace TIRN

#endif
