#pragma once
// The handle of a push button: an SVGWidget on the button's skin whose
// implementation turns the select key into the model's select and into the skin
// events that draw the button pressed and released.
//
// The skin names one element "button"; it hears, bubbling, the custom event
// "select" when the select key (0x1037 or 0x1004) goes down and "unselect" on any
// other code of that key (its release or a repeat), so that
//   <g id="button"> <set attributeName="fill" to="..." begin="select" end="unselect"/>
// shows the button held. Keys other than the select keys, and every key of a
// button without a model, go to the model's key handling as for any widget.
//
// GUI thread only.
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/widgets/svgwidgetimpl.h"

class ButtonWidgetImpl : public SVGWidgetImpl
{
public:
    ~ButtonWidgetImpl() override;

    // See above: nonzero when the key was a select key of a button with a model.
    int handleKeyEvent(TIRN::MMS::Event *event) override;

    // The select keys of the player's key codes.
    static bool isSelectKey(quint32 key);
};

class ButtonWidget : public SVGWidget
{
public:
    explicit ButtonWidget(const char *fileName);
    ~ButtonWidget() override;

    SVGWidgetImpl *makeImpl() const override;
};
