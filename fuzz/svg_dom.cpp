// A document from the input's first part, then the rest as a sequence of
// object-DOM calls: take and drop wrappers, create, insert, remove, clone
// and destroy elements (also while wrappers of them live), set and read
// every kind of trait with text from the input, set text content. Nothing
// may crash or leak, and the written document must read back to the same
// text.
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "svg_fuzz_host.h"

using TIRN::MMS::Element;
using TIRN::XML::XMLElement;

namespace {

const char *const Names[] = {"x", "y", "width", "height", "fill", "stroke", "transform", "d", "points", "viewBox",
                             "id", "style", "font-family", "begin", "values", "xlink:href", "class", "nav-right",
                             "stroke-dasharray", "visibility", "version", "nonsense"};
const char *const Elements[] = {"g", "rect", "text", "tspan", "path", "use", "animate", "circle", "svg", "textArea"};

struct Input {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    bool done() const { return at >= size; }
    std::string text()
    {
        const size_t length = byte() % 24;
        std::string s;
        for (size_t i = 0; i < length && !done(); ++i) {
            const char c = (char)byte();
            s.push_back(c ? c : ' ');
        }
        return s;
    }
};

std::string written(const XMLElement *e)
{
    char *text = Element::toString(e);
    std::string s = text ? text : "";
    TIRN::Graphics2D::mmFree(text);
    return s;
}

// Whether the text can read back as written: the writer escapes nothing and
// writes each UTF-16 unit as its low byte, so only plain ASCII without
// markup characters in values and text does.
bool readsBack(const std::string &text)
{
    for (unsigned char c : text)
        if (c >= 0x80 || c == 0)
            return false;
    return text.find('&') == std::string::npos && text.find("<!") == std::string::npos;
}

XMLElement *nthElement(XMLElement *top, unsigned n)
{
    XMLElement *e = top;
    while (e && n--) {
        if (e->firstChild) {
            e = e->firstChild;
            continue;
        }
        while (e != top && !e->nextSibling)
            e = e->parent;
        e = e == top ? nullptr : e->nextSibling;
    }
    return e;
}

XMLElement *topOf(XMLElement *e)
{
    while (e->parent)
        e = e->parent;
    return e;
}

void run(Input &in, MMGPlayer *player)
{
    TIRN::MMS::Document *document = player->document;
    SVGDocument *doc = static_cast<SVGDocument *>(SVGNode::addRef(document));
    std::vector<SVGNode *> held;
    std::vector<SVGNode *> made; // tops that may be detached at the end
    unsigned error = 0;
    for (int step = 0; step < 64 && !in.done(); ++step) {
        const uint8_t op = in.byte();
        SVGElement *a = held.empty() ? nullptr : static_cast<SVGElement *>(held[in.byte() % held.size()]);
        switch (op % 14) {
        case 0:
            if (SVGNode *n = SVGNode::addRef(nthElement(document->firstChild, in.byte())))
                held.push_back(n);
            break;
        case 1:
            if (!held.empty()) {
                const size_t i = in.byte() % held.size();
                SVGNode::deleteRef(held[i]);
                held.erase(held.begin() + (long)i);
            }
            break;
        case 2:
            if (SVGElement *e = doc->createElementNS(nullptr, Elements[in.byte() % 10], error)) {
                held.push_back(e);
                made.push_back(SVGNode::addRef(e->element()));
            }
            break;
        case 3: {
            SVGElement *b = held.empty() ? nullptr : static_cast<SVGElement *>(held[in.byte() % held.size()]);
            if (a && b && a != b && a->isValidParent(b) && !a->isAnAncestor(b) && a->createdFromSameDoc(b) &&
                b->element() && !b->element()->parent)
                a->appendChild(b, error);
            break;
        }
        case 4:
            if (a && a->element() && a->element()->parent && !a->element()->parent->isDocument()) {
                SVGNode *parent = a->parentNode();
                parent->removeChild(a, error);
                SVGNode::deleteRef(parent);
                made.push_back(SVGNode::addRef(a->element())); // detached now
            }
            break;
        case 5:
            if (a) {
                if (SVGNode *copy = a->cloneNode(in.byte() & 1, error)) {
                    held.push_back(copy);
                    made.push_back(SVGNode::addRef(copy->element()));
                }
            }
            break;
        case 6:
            if (a) {
                const std::string value = in.text();
                a->setTraitNS(nullptr, Names[in.byte() % 22], value.c_str(), error);
            }
            break;
        case 7:
            if (a)
                free(a->getTraitNS(nullptr, Names[in.byte() % 22], error));
            break;
        case 8:
            if (a) {
                const std::string value = in.text();
                std::u16string wide(value.begin(), value.end());
                a->setTextContent(reinterpret_cast<const uint16_t *>(wide.c_str()));
            }
            break;
        case 9:
            // Destroys an element (and its subtree) while wrappers of it live.
            if (a && a->element() && a->element() != document->firstChild) {
                XMLElement *e = a->element();
                if (e->parent)
                    e->parent->removeChild(e);
                Element::destroy(e);
            }
            break;
        case 10:
            if (a) {
                const char *name = Names[in.byte() % 22];
                delete a->getRectTrait(name, error);
                delete a->getMatrixTrait(name, error);
                delete a->getRGBColorTrait(name, error);
                delete a->getPathTrait(name, error);
                a->getFloatTrait(name, error);
                delete a->getRGBColorPresentationTrait(name, error);
                delete a->getRectPresentationTrait(name, error);
                delete a->getPathPresentationTrait(name, error);
                delete a->getMatrixPresentationTrait(name, error);
                a->getFloatPresentationTrait(name, error);
                free(a->getPresentationTraitNS(nullptr, name, error));
            }
            break;
        case 11:
            if (a) {
                const char *name = Names[in.byte() % 22];
                const TIRN::Graphics2D::MMFixed n = (int32_t)(in.byte() << 16) - 0x400000;
                SVGRect rect = {n, n, n, n};
                SVGMatrix matrix = {n, 0, 0, n, n, n};
                SVGRGBColor colour = {in.byte(), in.byte(), in.byte()};
                a->setFloatTrait(name, n, error);
                a->setRectTrait(name, &rect, error);
                a->setMatrixTrait(name, &matrix, error);
                a->setRGBColorTrait(name, &colour, error);
                SVGPath path(0, 0);
                TIRN::Graphics2D::MMPoint2D p = {n, n};
                path.MoveTo(p);
                path.BezierTo(1, &p, 1);
                a->setPathTrait(name, &path, error);
            }
            break;
        case 12:
            if (a)
                TIRN::Graphics2D::mmFree(a->toString());
            break;
        case 13:
            doc->setCurrentRotate((int32_t)(in.byte() << 20));
            doc->setCurrentScale((int32_t)(in.byte() << 12));
            break;
        }
    }
    for (SVGNode *n : held)
        SVGNode::deleteRef(n);
    for (SVGNode *n : made) {
        if (n->element() && !topOf(n->element())->isDocument())
            Element::destroy(topOf(n->element()));
        SVGNode::deleteRef(n);
    }
    SVGNode::deleteRef(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    const uint8_t *split = (const uint8_t *)memchr(data, 0, size);
    const size_t documentSize = split ? (size_t)(split - data) : size;
    MMGPlayer *player = MMG_createPlayer(nullptr);
    if (!player)
        return 0;
    MMGDocumentInfo info;
    if (MMG_createDocument(player, "file:///fuzz/dom.svg", data, documentSize, 1, &info) == 0 && player->document &&
        player->document->firstChild) {
        Input in{data + documentSize, size - documentSize};
        in.byte(); // the separator
        run(in, player);
        // Written, read and written again, the text then stays the same.
        // (The first reading may differ: references are written as their
        // keys, which read back as addresses.)
        const std::string first = written(player->document);
        if (readsBack(first)) {
            MMGPlayer *once = MMG_createPlayer(nullptr);
            MMGPlayer *twice = MMG_createPlayer(nullptr);
            if (once && twice &&
                MMG_createDocument(once, "file:///fuzz/dom.svg", (const uint8_t *)first.data(), first.size(), 1,
                                   &info) == 0 &&
                once->document) {
                const std::string second = written(once->document);
                if (MMG_createDocument(twice, "file:///fuzz/dom.svg", (const uint8_t *)second.data(), second.size(),
                                       1, &info) == 0 &&
                    twice->document && written(twice->document) != second) {
                    fprintf(stderr, "written once:\n%s\nwritten again:\n%s\n", second.c_str(),
                            written(twice->document).c_str());
                    abort();
                }
            }
            MMG_destroyPlayer(once);
            MMG_destroyPlayer(twice);
        }
    }
    MMG_destroyPlayer(player);
    return 0;
}
