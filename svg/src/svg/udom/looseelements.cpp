#include "svg/udom/looseelements.h"

#include "svg/udom/jsengine.h"
#include "svg/udom/svgnode.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/model/element.h"

#include <algorithm>
#include <new>
#include <vector>

namespace UDom {

void keepLooseElement(SVGNode *node)
{
    TIRN::XML::XMLElement *element = node ? node->element() : nullptr;
    TIRN::MMS::Document *document = element ? element->ownerDocument : nullptr;
    JsEngine *engine = document ? document->scriptEngine : nullptr;
    if (!engine || element->parent)
        return;
    if (!engine->mLooseElements)
        engine->mLooseElements = new (std::nothrow) std::vector<SVGNode *>();
    std::vector<SVGNode *> *loose = engine->mLooseElements;
    /* The same element twice is harmless: the second entry finds it dead. */
    if (!loose)
        return;
    /* Entries whose element went back into a tree or died are let go first,
     * so that the list holds what is loose now. */
    if (loose->size() >= 64 && loose->size() == loose->capacity()) {
        auto settled = std::remove_if(loose->begin(), loose->end(), [](SVGNode *kept) {
            const bool gone = !kept->element() || kept->element()->parent;
            if (gone)
                SVGNode::deleteRef(kept);
            return gone;
        });
        loose->erase(settled, loose->end());
    }
    loose->push_back(SVGNode::addRef(element));
}

} // namespace UDom

void releaseLooseElements(JsEngine *engine)
{
    std::vector<SVGNode *> *loose = engine->mLooseElements;
    engine->mLooseElements = nullptr;
    if (!loose)
        return;
    for (SVGNode *node : *loose) {
        TIRN::XML::XMLElement *element = node->element();
        if (element && !element->parent)
            TIRN::MMS::Element::destroy(element);
        SVGNode::deleteRef(node);
    }
    delete loose;
}
