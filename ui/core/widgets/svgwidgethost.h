#pragma once
// The widget's side of the engine's host interface: the callbacks a widget
// registers with its player (requests, image decoding, mutations, foreign
// objects), and the handling of the document wrapper and of images lent to the
// document. Internal to the widgets.
#include <QtGlobal>

class SVGWidget;

class SVGWidgetHost
{
public:
    // Registers the host and foreign-object callbacks with the widget's player.
    static void registerWith(SVGWidget *widget);
    // Takes the wrapper of the player's new document; false without one.
    static bool takeDocument(SVGWidget *widget);
    // Lets the wrapper of the old document go.
    static void releaseDocument(SVGWidget *widget);
    // Images of the document's key table are released through the widget.
    static void installImageRelease(SVGWidget *widget);
    // Frees a pixmap the widget decoded itself.
    static void freeImage(void *image);
};
