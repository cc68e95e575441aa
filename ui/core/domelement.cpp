#include "ui/core/domelement.h"

#include "ui/core/widgets/foreignobjects.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/widgets/svgwidgethost.h"

#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmglinks.h"
#include "svg/namespaces/core/host/mmgplayer.h"

#include "graphics2d/memory/mmalloc.h"

#include <QString>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

using TIRN::XML::XMLElement;
using TIRN::XML::XMLIdmapEntry;

namespace {

const char kXlinkNamespace[] = "http://www.w3.org/1999/xlink";
// The private image keys: "image.0x" and the element's address in hex. The buffer
// holds any pointer's digits and the terminator.
const char kPrivateImagePrefix[] = "image.0x";
constexpr size_t kPrivateImageKeySize = sizeof kPrivateImagePrefix + 2 * sizeof(void *) + 1;

bool takesImages(const XMLElement *e)
{
    const MMGElementKind kind = MMG_elementKind(e);
    return kind == MMG_ELEMENT_IMAGE || kind == MMG_ELEMENT_FOREIGN_OBJECT;
}

// Whether the key's last "/"-separated component begins with "image.0x".
bool isPrivateImageKey(const char *key)
{
    if (!key)
        return false;
    const char *slash = std::strrchr(key, '/');
    const char *last = slash ? slash + 1 : key;
    return std::strncmp(last, kPrivateImagePrefix, sizeof kPrivateImagePrefix - 1) == 0;
}

// Whether the zero-terminated UTF-16 text (or null) is the string. A string with
// a zero in it is never the text: the text ends there.
bool sameText(const quint16 *current, const QString &text)
{
    if (!current)
        return false;
    const ushort *wanted = text.utf16();
    int i = 0;
    for (; i < text.size(); ++i) {
        if (current[i] == 0 || current[i] != wanted[i])
            return false;
    }
    return current[i] == 0;
}

void setCharacterData(SVGNode *node, const std::vector<uint16_t> &text, bool null)
{
    node->setTextContent(null ? nullptr : text.data());
}

// An image entry's picture taken out of it (the entry then holds none), released
// the way the table would release it: through the table's callback when the entry
// owned it (the resource manager drops one use), else freed.
class ImageTaken
{
public:
    ImageTaken(TIRN::XML::XMLIdmap &keys, XMLIdmapEntry *entry)
        : mKeys(keys), mEntry(*entry), mImage(entry->object), mOwned(entry->owned)
    {
        entry->object = nullptr;
        entry->owned = 0;
    }
    void release()
    {
        if (mImage && mOwned && mKeys.release) {
            XMLIdmapEntry released = mEntry;
            released.object = mImage;
            released.owned = 1;
            mKeys.release(mKeys.releaseUserData, &released);
        } else if (mImage && !mOwned) {
            SVGWidgetHost::freeImage(mImage);
        }
        mImage = nullptr;
    }

private:
    TIRN::XML::XMLIdmap &mKeys;
    XMLIdmapEntry mEntry;
    void *mImage;
    bool mOwned;
};

// The element's image entry: the key-table entry its "xlink:href" names, with its
// index; null when it has none.
XMLIdmapEntry *imageEntryOf(XMLElement *element, quint32 *index)
{
    return MMG_linkEntry(element, index);
}

} // namespace

DOMElement::~DOMElement() = default;

SVGNode *DOMElement::createElement(XMLElement *element)
{
    return new DOMElement(element);
}

NodeRef<DOMElement> DOMElement::wrap(XMLElement *element)
{
    return NodeRef<DOMElement>::of(element);
}

const char *DOMElement::getId() const
{
    const char *id = SVGNode::getId();
    return id ? id : "No id";
}

MMGElementKind DOMElement::elementType() const
{
    return MMG_elementKind(mElement);
}

void DOMElement::dispatchEvent(TIRN::MMS::Event *event, bool bubble)
{
    MMG_dispatchEvent(mElement, event, bubble);
}

void DOMElement::setText(const char *text)
{
    if (!MMG_isTextElement(mElement))
        return;
    const QString string = QString::fromUtf8(text ? text : "");
    std::vector<uint16_t> units(string.utf16(), string.utf16() + string.size());
    units.push_back(0);
    setCharacterData(this, units, text == nullptr);
    invalidate();
}

void DOMElement::setText(const QChar *text, int length)
{
    if (!MMG_isTextElement(mElement))
        return;
    std::vector<uint16_t> units;
    for (int i = 0; text && i < length; ++i)
        units.push_back(text[i].unicode());
    units.push_back(0);
    setCharacterData(this, units, text == nullptr);
    invalidate();
}

const quint16 *DOMElement::getText() const
{
    return MMG_isTextElement(mElement) ? getTextContent() : nullptr;
}

bool DOMElement::holdsText(const QString &text) const
{
    if (!MMG_isTextElement(mElement))
        return false;
    const quint16 *plain = getPlainTextContent();
    return sameText(plain ? plain : getText(), text);
}

void DOMElement::setUse(const char *id)
{
    if (MMG_elementKind(mElement) != MMG_ELEMENT_USE || !id)
        return;
    const QByteArray reference = QByteArray("#") + id;
    unsigned int error = 0;
    setTraitNS(kXlinkNamespace, "href", reference.constData(), error);
    invalidate();
}

void DOMElement::setImage(SVGWidget *widget, const char *url, bool flag)
{
    if (!takesImages(mElement) || !url || !widget)
        return;
    TIRN::XML::XMLIdmap *table = MMG_keyTable(MMG_elementDocument(mElement));
    if (!table)
        return;
    if (MMG_elementKind(mElement) == MMG_ELEMENT_FOREIGN_OBJECT) {
        if (MMForeignUserData *record = findForeignObjectData())
            record->dropWidget();
    }
    TIRN::XML::XMLIdmap &keys = *table;
    quint32 index = TIRN::XML::XMLIdmap::NoIndex;
    XMLIdmapEntry *entry = imageEntryOf(mElement, &index);
    if (!entry || !isPrivateImageKey(static_cast<const char *>(entry->key))) {
        // A key of the element's own: elements sharing an href never share an image
        // set by hand.
        char key[kPrivateImageKeySize];
        std::snprintf(key, sizeof key, "%s%" PRIxPTR, kPrivateImagePrefix, reinterpret_cast<uintptr_t>(mElement));
        index = keys.addId(key, 0);
        entry = keys.getEntry(index);
        if (!entry)
            return;
        if (entry->kind != XMLIdmapEntry::IMAGE) {
            entry->kind = XMLIdmapEntry::IMAGE;
            entry->object = nullptr;
            entry->owned = 0;
        }
        if (MMG_setLinkKey(mElement, index) != 0)
            return;
    }
    if (entry->kind != XMLIdmapEntry::IMAGE)
        return;
    char *resolved = MMG_resolveUrl(mElement, url);
    if (!resolved)
        return;
    if (!*resolved || (entry->extra && std::strcmp(static_cast<const char *>(entry->extra), resolved) == 0)) {
        TIRN::Graphics2D::mmFree(resolved);
        if (MMForeignUserData *record = findForeignObjectData())
            record->clearRequest();
        return;
    }
    // The entry keeps the URL it asked for (its request data).
    TIRN::Graphics2D::mmFree(entry->extra);
    entry->extra = resolved;
    ImageTaken old(keys, entry);
    widget->requestResource(resolved, this, flag);
    old.release();
    invalidate();
    if (MMForeignUserData *record = findForeignObjectData())
        record->clearRequest();
}

void DOMElement::cloneImage(const char *suffix, size_t length)
{
    TIRN::XML::XMLIdmap *keys = MMG_keyTable(MMG_elementDocument(mElement));
    if (!keys || !suffix || length == 0)
        return;
    quint32 index = TIRN::XML::XMLIdmap::NoIndex;
    XMLIdmapEntry *entry = imageEntryOf(mElement, &index);
    if (!entry || entry->kind != XMLIdmapEntry::IMAGE)
        return;
    const quint32 own = MMG_suffixedKey(MMG_elementDocument(mElement), index, suffix, length);
    if (own == index || MMG_setLinkKey(mElement, own) != 0)
        return;
    // The shared picture goes; the entry keeps no dangling pointer to it.
    entry = keys->getEntry(index);
    if (entry)
        ImageTaken(*keys, entry).release();
    invalidate();
}

NodeRef<DOMElement> DOMElement::clone(const char *suffix, size_t length)
{
    XMLElement *copy = MMG_cloneElement(mElement, suffix, length);
    if (!copy)
        return {};
    return wrap(copy);
}

void DOMElement::invalidate()
{
    MMG_elementChanged(mElement, true);
}

char *DOMElement::toString() const
{
    return SVGElement::toString();
}
