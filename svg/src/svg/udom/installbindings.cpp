/* Every program that links the script bindings runs its documents' scripts
 * with them from the start: this file is linked into each of them whole (the
 * library's interface carries its object), since nothing names it. It
 * defines nothing another file could need, so a second copy on a link line
 * only assigns the same hooks again. */
#include "svg/namespaces/core/document/scripthooks.h"

namespace {

[[maybe_unused]] const bool bindingsInstalled = (TIRN::MMS::ScriptHooks::active = TIRN::MMS::ScriptHooks::bindings, true);

} // namespace
