/* Elements that scripts hold outside their document's tree.
 *
 * The engine leaves a detached element to whoever detached it: a script's
 * createElementNS, cloneNode or removeChild. The engine of the document
 * keeps a reference on each such element's node, and when it goes (before the
 * document's tree) destroys every one still outside the tree, with its
 * subtree; one put back into a tree, or destroyed by the engine meanwhile,
 * is only let go. */
#ifndef SVG_UDOM_LOOSEELEMENTS_H
#define SVG_UDOM_LOOSEELEMENTS_H

class SVGNode;

namespace UDom {

/* Records node's element as one a script holds outside the tree of its
 * document; nothing for a null node or one whose document has no engine. */
void keepLooseElement(SVGNode *node);

} // namespace UDom

struct JsEngine;

/* Destroys the engine's loose elements still outside a tree; called by the
 * engine as it goes. */
void releaseLooseElements(JsEngine *engine);

#endif
