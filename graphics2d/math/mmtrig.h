/* Trigonometry on angles in 16.16 degrees (MM_DEG_90 is 0x5A0000).
 *
 * Sine and cosine come from an 18-row table of straight lines, one per 5-degree
 * segment of the first quadrant, with one multiply per call; the arctangent is
 * CORDIC vectoring over a 22-entry table of atan(2^-i). Both give the same bits
 * on every platform, which floating point would not. */
#ifndef GRAPHICS2D_MMTRIG_H
#define GRAPHICS2D_MMTRIG_H

#include "graphics2d/math/mmfixed.h"

namespace TIRN {
namespace Graphics2D {

const MMFixed MM_DEG_90 = 0x5A0000;
const MMFixed MM_DEG_180 = 0xB40000;
const MMFixed MM_DEG_360 = 0x1680000;

/* 16.16 sine and cosine of an angle of 0 to 360 degrees. The table's lines do
 * not meet the axes exactly: sin 90 = cos 0 = 0x1001E and sin 0 = 1. Angles
 * outside 0..360 are first brought into it (modulo 360 degrees). */
MMFixed fixSin(MMFixed angle);
MMFixed fixCos(MMFixed angle);

/* The angle of the vector (x, y), 0 <= result < 360 degrees; 0 for (0, 0).
 * Vectors of a few raw units run out of bits and come out coarse. */
MMFixed fixATan(MMFixed x, MMFixed y);

} // namespace Graphics2D
} // namespace TIRN

#endif
