/* The global object of an SVG document: "global" of the document object.
 *
 * It offers what no element has: "document" (the document object it was
 * read from, kept alive with it), "createTimer", "createConnection",
 * "binaryToString" and "stringToBinary"; any other name raises 15. It joins
 * the wrapper list of the document's script engine, so that once the engine
 * is gone its reads and methods raise 15. */
#ifndef SVG_UDOM_SVGGLOBALIMP_H
#define SVG_UDOM_SVGGLOBALIMP_H

#include "svg/udom/nativewrappers.h"
#include "svg/udom/svgtypes.h"

class SVGGlobalImp : public UDom::NativeWrapper {
public:
    SVGGlobalImp(KJS::JSObject *documentObject, SVGGlobal global)
        : mDocumentObject(documentObject), mGlobal(global)
    {
    }

    /* A new global object over the document of documentObject, joined to
     * its engine's list. */
    static SVGGlobalImp *wrap(KJS::JSObject *documentObject, SVGGlobal global);

    const KJS::ClassInfo *classInfo() const override;
    void mark() override;
    /* The engine document, or null once it went. */
    TIRN::MMS::Document *document() const { return mGlobal.document; }

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;
    void nativeDied() override { mGlobal.document = nullptr; }

private:
    KJS::JSObject *mDocumentObject;
    SVGGlobal mGlobal;
};

#endif
