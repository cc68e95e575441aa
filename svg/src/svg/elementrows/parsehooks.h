/* The hooks every document's parse context carries (syntax/parsecontext.h),
 * filled above the folders they call into. */
#ifndef SVG_ELEMENTROWS_PARSEHOOKS_H
#define SVG_ELEMENTROWS_PARSEHOOKS_H

#include "svg/namespaces/core/syntax/parsecontext.h"

namespace TIRN {
namespace MMS {

extern const XML::XMLParseHooks aDocumentParseHooks;

} // namespace MMS
} // namespace TIRN

#endif
