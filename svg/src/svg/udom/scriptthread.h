/* The thread that runs the scripts of SVG documents.
 *
 * The interpreter lock may be built as nothing, so what keeps the
 * interpreters safe is that only the GUI thread enters them: the first thread
 * that enters a document's script (the player makes its first engine in the
 * GUI thread). Every entry asserts it in debug builds. */
#ifndef SVG_UDOM_SCRIPTTHREAD_H
#define SVG_UDOM_SCRIPTTHREAD_H

namespace UDom {

/* Whether the calling thread is the one that runs scripts. */
bool onScriptThread();

} // namespace UDom

#ifdef NDEBUG
#define UDOM_ASSERT_SCRIPT_THREAD() ((void)0)
#else
#include <assert.h>
#define UDOM_ASSERT_SCRIPT_THREAD() assert(UDom::onScriptThread() && "SVG scripts run in the GUI thread only")
#endif

#endif
