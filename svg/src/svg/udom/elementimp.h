/* Element, document and root objects: the script faces of engine nodes.
 *
 * Each object owns one reference on the SVGNode the engine answered for it
 * and gives it back when the collector frees the object, so that reading
 * "parentNode" any number of times leaves the counts as they were. The
 * engine detaches a wrapper whose element dies; the object then has no
 * element, and its reads, writes and methods raise 15 (11 for the node
 * operations). A document object holds its root element's node as its
 * element and the document's node besides. */
#ifndef SVG_UDOM_ELEMENTIMP_H
#define SVG_UDOM_ELEMENTIMP_H

#include "svg/udom/bindingobject.h"
#include "svg/udom/noderef.h"

namespace KJS {
class List;
}

class SVGNode;
class SVGElement;
class SVGDocument;

class ElementImp : public UDom::BindingObject {
public:
    /* Takes over one reference on node (null allowed). */
    explicit ElementImp(SVGNode *node) : mNode(node) {}
    ~ElementImp() override;

    const KJS::ClassInfo *classInfo() const override;
    using KJS::JSObject::put;
    void put(KJS::ExecState *exec, const KJS::Identifier &name, KJS::JSValue *value, int attr = KJS::None) override;

    /* The live element, or null when there is none or it died. */
    SVGElement *element() const;
    SVGNode *node() const { return mNode; }

    /* A script value over node, taking over its reference: null for null. */
    static KJS::JSValue *wrap(SVGNode *node);
    /* The same, taking over the handle's reference. */
    static KJS::JSValue *wrap(NodeRef<> node) { return wrap(node.release()); }

    /* ---- traits (elementtraits.cpp) ---- */
    /* What the trait methods read and write: the value's kind. */
    enum TraitTypes {
        TRAIT_STRING = 0,
        TRAIT_STRING_NS = 1, /* with a namespace argument */
        TRAIT_FLOAT = 2,
        TRAIT_MATRIX = 3,
        TRAIT_RECT = 4,
        TRAIT_PATH = 5,
        TRAIT_RGB_COLOR = 6
    };
    /* The bodies the 14 getters and 7 setters hand their arguments to. */
    static KJS::JSValue *_getTraits(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &args,
                                    TraitTypes type, bool presentation);
    static KJS::JSValue *_setTraits(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &args,
                                    TraitTypes type);
    /* Whether name is an attribute of the animation elements' timing and
     * targets: setting one by text restarts the document's animations. */
    static bool isAnimateAttribute(const char *name);

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;

private:
    SVGNode *mNode;
};

class DocumentImp : public ElementImp {
public:
    /* Takes over one reference on each (either may be null). */
    DocumentImp(SVGNode *root, SVGNode *document);
    ~DocumentImp() override;

    const KJS::ClassInfo *classInfo() const override;

    /* The live document, or null. */
    SVGDocument *document() const;
    /* A new root object over the document's root element, or null. */
    KJS::JSValue *rootObject() const;

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;

private:
    SVGNode *mDocument;
};

/* The root svg element: the element's properties, the focus directions, and
 * the focus, clock and value factories of its document. Every read prints
 * "SVGSVGElementImp::get()". Only "currentScale" and "currentRotate" take a
 * write (a number, without effect). */
class SVGSVGElementImp : public DocumentImp {
public:
    SVGSVGElementImp(SVGNode *root, SVGNode *document) : DocumentImp(root, document) {}

    const KJS::ClassInfo *classInfo() const override;
    using KJS::JSObject::put;
    void put(KJS::ExecState *exec, const KJS::Identifier &name, KJS::JSValue *value, int attr = KJS::None) override;

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;
};

#endif
