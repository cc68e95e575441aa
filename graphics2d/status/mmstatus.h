/* Status codes of the rasteriser's memory helpers and matrices.
 *
 * Every function that can fail answers 0 on success and one of these numbers
 * otherwise; drawing operations report through the graphics context's error
 * bits instead. */
#ifndef GRAPHICS2D_MMSTATUS_H
#define GRAPHICS2D_MMSTATUS_H

namespace TIRN {
namespace Graphics2D {

enum MMStatus {
    MM_OK = 0,
    /* An allocation failed or a container reached its size limit; the
     * container keeps what it held. */
    MM_NO_MEMORY = 1,
    /* An argument broke the function's contract (a position outside the
     * container, a block that is not the most recent one); nothing changed. */
    MM_BAD_ARGUMENT = 2,
    /* pop on an empty vector. */
    MM_EMPTY = 4096,
    /* A transform-list entry with the wrong number of values or a zero scale. */
    MM_BAD_TRANSFORM = 8192
};

} // namespace Graphics2D
} // namespace TIRN

#endif
