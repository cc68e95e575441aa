/* The animation engine's error lines: source file and line, the module tag,
 * then the text, on the platform log. */
#ifndef SVG_SVGEXT_ANIMATION_ANIMATIONLOG_H
#define SVG_SVGEXT_ANIMATION_ANIMATIONLOG_H

#include "aplog.h"

#include <stdio.h>

#define ANIMATION_LOG(text) aplog_printf(stdout, "(%s:%d)[~~~~GRENDAVOS~~~~]" text, __FILE_NAME__, __LINE__)

#endif
