/* Whether elements are displayed, asked for many elements of one document
 * in a row (a list's instances at every layout pass). One walk over the
 * document's graphics context serves them all, and the ancestors
 * consecutive elements share are applied once: applied again for each
 * element, they made a long list's layout pass twice as dear. Nothing else
 * may walk the document while a check is open. */
#ifndef SVG_CORE_HOST_DISPLAYCHECK_H
#define SVG_CORE_HOST_DISPLAYCHECK_H

#include "svg/namespaces/core/bbox/elementbox.h"

#include "graphics2d/memory/mmvector.h"

class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    /* False for an element that is not drawn: "display" "none" on it or on
     * an ancestor, a switch child not chosen, a detached element, null; also
     * when memory runs out. */
    bool isShown(TIRN::XML::XMLElement *element);

private:
    /* Applies the ancestors in mPath (outermost first) that are not applied
     * yet, after taking back those that are not on it; false when one
     * cannot be applied. */
    bool applyPath();
    void takeBackTo(uint16_t depth);
    void close();
    TIRN::XML::XMLElement *applied(uint16_t i) const { return *(TIRN::XML::XMLElement **)mApplied.at(i); }
    TIRN::XML::XMLElement *onPath(uint16_t i) const { return *(TIRN::XML::XMLElement **)mPath.at(i); }

    TIRN::MMS::LoneRenderer mLone;
    TIRN::MMS::Document *mDocument = nullptr; /* whose walk is open */
    TIRN::Graphics2D::MMVector mApplied;      /* XMLElement *, outermost first */
    TIRN::Graphics2D::MMVector mPath;         /* the element's ancestors, outermost first */
    /* The ancestor after the applied ones that could not be applied, or null. */
    TIRN::XML::XMLElement *mRefused = nullptr;
};

#endif
