/* The font finder: the platform library that says which font file holds an
 * installed family, written here over fontconfig.
 *
 * A family is installed when a scalable font file of exactly that family
 * name (letter case and blanks aside) is known to the system. Generic names
 * and aliases ("sans-serif", "Helvetica") are not families of their own and
 * are not installed. Of a family's files the one nearest to the regular
 * style (roman, normal weight, normal width) is chosen, the first path in
 * order between equals, so that the answer does not depend on the order the
 * system lists its fonts in.
 *
 * Single-threaded; the system's font list is read on the first call and kept
 * until the process ends. */
#ifndef PLATFORM_FONTFINDER_H
#define PLATFORM_FONTFINDER_H

#include <stddef.h>
#include <stdint.h>

enum FF_RESULTS {
    FF_OK = 0,
    FF_NOT_INSTALLED = 1,  /* no file of that family */
    FF_BAD_ARGUMENT = 2,   /* no family, an empty one, or no room for the path */
    FF_NO_FONT_SYSTEM = 3  /* the system's font list cannot be read */
};

/* Finds the file of the installed family (UTF-8) and writes its path,
 * zero-terminated, into path (room bytes) and the face's index within the
 * file into faceIndex. A path that does not fit is FF_BAD_ARGUMENT. */
int FF_find_family(const char *family, char *path, size_t room, int32_t *faceIndex);

#endif
