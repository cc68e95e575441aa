/* Room on the context for what a gradient painter works out once per shape:
 * the stops' pads and weights, the interval it last painted with its
 * reciprocal and steps, and a radial gradient's reach. The scan converter
 * hands a shape over in several calls (lists of rows, mmgatheredrows.h, and
 * repeated rows), and they all paint with the same paint; the first call
 * sets the room up (mmgradient.cpp) and the others find it ready.
 * preparePaint drops it for every new shape, so stops written again in
 * place between two shapes are seen; a call whose paint is not the one the
 * room was set up for sets it up again. */
#ifndef GRAPHICS2D_MMGRADIENTSETUP_H
#define GRAPHICS2D_MMGRADIENTSETUP_H

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

struct MMGradientSetUp {
    /* Bytes for the painters' own record of the set-up; its type lives with
     * the painters, which check that it fits. */
    static constexpr size_t Bytes = 512;
    alignas(16) unsigned char record[Bytes];
    /* Whether record holds a set-up (0 until a painter makes one). */
    uint8_t ready = 0;
};

} // namespace Graphics2D
} // namespace TIRN

#endif
