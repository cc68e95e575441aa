/* SVGNode: the object face of one engine element or document. Each element
 * holds at most one, in its wrapper field, and deletes it with the element
 * through its virtual destructor. */
#ifndef SVG_UDOM_SVGNODE_H
#define SVG_UDOM_SVGNODE_H

class SVGNode {
public:
    virtual ~SVGNode() {}
};

#endif
