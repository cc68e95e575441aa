/* SVGDocument: the object face of a document: its root element, element
 * creation and lookup, the clock, and the view transform the host applies
 * (scale, rotation, translation). */
#ifndef SVG_UDOM_SVGDOCUMENT_H
#define SVG_UDOM_SVGDOCUMENT_H

#include "svg/udom/svgnode.h"
#include "svg/udom/svgtypes.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/math/mmpoint.h"

class SVGElement;

class SVGDocument : public SVGNode {
public:
    enum FocusActions {
        NAV_AUTO = 1,
        NAV_NEXT = 2,
        NAV_PREV = 3,
        NAV_UP = 4,
        NAV_UP_RIGHT = 5,
        NAV_RIGHT = 6,
        NAV_DOWN_RIGHT = 7,
        NAV_DOWN = 8,
        NAV_DOWN_LEFT = 9,
        NAV_LEFT = 10,
        NAV_UP_LEFT = 11
    };
    /* The document's focus direction of each action (index = action). */
    static const int MMFocusType[12];

    explicit SVGDocument(TIRN::XML::XMLElement *document);
    ~SVGDocument() override;

    TIRN::MMS::Document *document() const;

    /* The root element's wrapper, or null. */
    SVGElement *documentElement() const;
    bool documentHasChild() const;
    /* A new detached element of the named type; null (error 0) for a name
     * that is not an element. */
    SVGElement *createElementNS(const char *namespaceURI, const char *localName, unsigned int &error);
    SVGElement *getElementById(const char *id) const;

    /* The focused element's wrapper, or null. */
    SVGElement *getCurrentFocusedObject() const;
    /* Actions 1 to 11 move the focus in their direction (keep: stay when
     * nothing is found); other values do nothing. error is set to 0. */
    void moveFocus(int action, unsigned int &error, bool keep = false);
    /* Which element a move in the action's direction from node's element
     * (null: from the focus) would reach, without moving: its wrapper (one
     * reference for the caller) or null. */
    SVGElement *getNextFocusedObject(int action, SVGNode *node, unsigned int &error, bool keep = false);
    /* The focus moves to node's element; null clears it. */
    void setFocus(SVGNode *node, unsigned int &error);

    uint32_t currentTime() const;
    /* Overwrites the clock; nothing is sampled until the next tick. */
    void setCurrentTime(uint32_t time);

    SVGGlobal getGlobal() const;

    /* 16.16; the view matrix is rebuilt. */
    void setCurrentScale(TIRN::Graphics2D::MMFixed scale);
    /* 16.16 degrees, reduced to 0 .. 360; the view matrix is rebuilt. */
    void setCurrentRotate(TIRN::Graphics2D::MMFixed degrees);
    void setCurrentTranslate(TIRN::Graphics2D::MMFixed x, TIRN::Graphics2D::MMFixed y);
    /* Rebuilds the view matrix [s cos r, s sin r, -s sin r, s cos r, tx, ty]
     * and gives it to the document's graphics context. */
    void setModel();

    TIRN::Graphics2D::MMFixed currentScale() const { return mCurrentScale; }
    TIRN::Graphics2D::MMFixed currentRotate() const { return mCurrentRotate; }
    const TIRN::Graphics2D::MMMatrix2D *viewMatrix() const { return mViewMatrix; }

private:
    TIRN::Graphics2D::MMFixed mCurrentScale;
    TIRN::Graphics2D::MMFixed mCurrentRotate;
    TIRN::Graphics2D::MMPoint2D *mCurrentTranslate;
    TIRN::Graphics2D::MMMatrix2D *mViewMatrix;
};

#endif
