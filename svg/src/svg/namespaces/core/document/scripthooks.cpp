/* The engine alone runs no script: a document's script elements and handlers
 * find no engine and are left unrun. The script bindings install theirs
 * (udom/installbindings.cpp) in every program that links them. */
#include "svg/namespaces/core/document/scripthooks.h"

TIRN::MMS::ScriptHooks TIRN::MMS::ScriptHooks::active = {};
