/* The element model as a host's element wrappers read and edit it: the
 * element records and their operations (model/element.h: attributes,
 * listeners, dispatch, transforms), the numbers of elements and attributes
 * (dtd/dtdnumbers.h), the editing state of texts (text/text.h: cursor,
 * input and prediction offsets, glyph boxes) and the 16.16 saturation of
 * values the host computes (syntax/numbers.h). Everything else a host asks
 * of the engine has a call of its own in this folder. */
#ifndef SVG_CORE_HOST_MMGELEMENTS_H
#define SVG_CORE_HOST_MMGELEMENTS_H

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/syntax/numbers.h"
#include "svg/namespaces/core/text/text.h"

#endif
