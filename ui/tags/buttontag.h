#pragma once
// The visible tag of the element "button": a push button drawn by a ButtonWidget on
// the skin that its "file" names, with a ButtonDM as its model. The select key on
// the focused button runs its "select" handler (unless the button is disabled or
// hidden); the skin's element "button" hears "select" and "unselect".
//
//   <button id="ok" label="Choose" icon="tick.png">
//     <handler event="select"> ... </handler>
//   </button>
//
// Scripts write "label", "icon" and "visible" as strings (ok.label = "Done"): the
// attribute is stored and the button rebuilt from its skin at once. Another type is
// refused with an error line. The widget is made as soon as the view is prepared.
//
// The button's "select" handler runs while the button handles its select key. A
// rebuild that the handler asks for (a new label, a reload) waits until that key
// handling is over (SVGWidget::rebuild).
//
// GUI thread only.
#include "ui/tags/uitag.h"

class ButtonTag : public UITag
{
public:
    ButtonTag();
    ~ButtonTag() override;

    // The maker of "button": a new tag, owned by the caller.
    static Tag *createTag();

    // "label", "icon" and "visible": strings, though every plain value is offered
    // (kTextPropertyTypes); "id": strings (128); other names as for any visible tag.
    unsigned int getSupportedTypes(const QString &name) override;
    // "label", "icon", "visible": see above; other names as for any tag.
    bool setNativeProperty(const QString &name, const variant &value) override;
    // Makes the widget.
    void prepareToRunLocal() override;
    SVGWidget *makeWidget(const char *file) override;
    SVGDataModel *createModel() override;
};
