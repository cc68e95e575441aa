#pragma once
// The replaceable behaviour of an SVGWidget: binds a data model's rows to elements
// of the widget's document and handles keys. Every kind of widget has its own
// implementation deriving from this one; re-skinning replaces the implementation
// and hands it the model.
//
// Binding a row (setElement): an event row sends the field's text, when not empty,
// as a custom event (not bubbling) to the element or, without one, to the root; a
// content row sets the element's text ("text", "textArea"), image ("image"), use
// reference ("use") or embedded widget ("foreignObject") from the field.
#include "ui/core/widgets/fieldmapping.h"

#include "svg/namespaces/core/host/mmgevents.h"
#include "svg/udom/noderef.h"
#include "svg/udom/svgdocument.h"

#include <QChar>
#include <QString>

class DOMElement;
class DOMDocument;
class SVGCanvas;
class SVGDataModel;
class SVGWidget;
namespace TIRN {
namespace MMS {
struct MMLayoutData;
}
} // namespace TIRN
using TIRN::MMS::MMLayoutData;

class SVGWidgetImpl
{
public:
    SVGWidgetImpl();
    // Takes the key listener off the root element and deletes the model.
    virtual ~SVGWidgetImpl();
    SVGWidgetImpl(const SVGWidgetImpl &) = delete;
    SVGWidgetImpl &operator=(const SVGWidgetImpl &) = delete;

    virtual void timeUpdate() {}
    virtual void resize() {}
    // refresh, then realized.
    virtual bool realize();
    // Stores the widget, takes its document's wrapper (releasing the one held
    // before) and listens for keys on the root element.
    virtual void setWidget(SVGWidget *widget);
    virtual void getPreferredSize(MMLayoutData *layout);
    virtual void applyLayout(unsigned char) {}
    // The model's handleKey, or 0 without a model.
    virtual int handleKeyEvent(TIRN::MMS::Event *event);
    // With exactly one item, setItem with item 0.
    virtual void refresh();
    virtual void moveFocus(SVGDocument::FocusActions action);

    // Stores the model (owned) and, when there is one, asks it for its rows.
    void setDataModel(SVGDataModel *model);
    SVGDataModel *getDataModel() const { return mModel; }
    // Binds every row to the element named by its element id.
    void setItem(void *item);
    // The same with one element per row.
    void setItem(void *item, const NodeRef<DOMElement> *elements);
    void setElement(DOMElement *element, void *item, const FieldMapping *row);
    // The element with that id, or an empty handle.
    NodeRef<DOMElement> getElementByName(const char *id) const;
    NodeRef<DOMElement> getElementInstanceName(const char *prefix, size_t length, const char *suffix) const;
    void setText(const char *id, const char *text);
    void setText(const char *id, const QChar *text, int length);
    void setImage(const char *id, const char *url);
    void setForeignObject(const char *id, SVGWidget *widget, bool owned);
    void setForeignObject(const char *id, const char *fileName, bool owned);
    // A custom event of that name to the element at the document time.
    void dispatchCustomEvent(DOMElement *element, const char *name, bool bubble);
    void playSound(const char *name);
    void processForeignObjectRequest(DOMElement *element);
    void startAnimation(const char *id);
    SVGCanvas *rootCanvas() const;

    SVGWidget *mWidget = nullptr;
    NodeRef<DOMDocument> mDocument;
    SVGDataModel *mModel = nullptr;
    FieldMapping *mRows = nullptr;
    unsigned long mRowCount = 0;
    bool mRealized = false;
    // A layout pass is due: the next draw or frame tick runs it, whether or not
    // anything in the document changed.
    bool mLayoutPending = false;

private:
    class KeyListener : public TIRN::XML::EventListener
    {
    public:
        explicit KeyListener(SVGWidgetImpl *impl) : mImpl(impl) {}
        void handleEvent(TIRN::MMS::Event *event) override;

    private:
        SVGWidgetImpl *mImpl;
    };

    void releaseDocument();

    KeyListener mKeyListener{this};
};
