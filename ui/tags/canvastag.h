#pragma once
// The visible tag of the element "canvas": an SVG drawing shown by a CanvasWidget,
// given by URI, inline, or as a skin file. The first of these that applies (values
// evaluated) is drawn:
//   uri="pic.svg"          a document file, relative to the view's document
//   data="<svg>...</svg>"  SVG text, even when empty
//   <canvas><![CDATA[<svg>...</svg>]]></canvas>   the element's own text
//   file="demo/pic.svg"    a skin file (the attribute or the style sheets)
//   nothing                the empty drawing "<svg></svg>"
// Empty SVG text draws the empty drawing as well. The canvas's model is a TagDM:
// its "fields" bind the drawing's elements to the canvas's attributes like any
// skin's. Key presses and repeats reach the model, releases do not.
//
// GUI thread only.
#include "ui/tags/uitag.h"

class CanvasTag : public UITag
{
public:
    CanvasTag();
    ~CanvasTag() override;

    // The maker of "canvas": a new tag, owned by the caller.
    static Tag *createTag();

    // The drawing chosen as above, realized and focused; the file name is not used.
    SVGWidget *makeWidget(const char *file) override;
    // A null string: the canvas chooses its drawing itself.
    QString getFile() override;

    // The SVG text of the empty drawing.
    static const char kEmptyDocument[];

private:
    // The local file of "uri" resolved against the view's base URI; empty when it
    // names none.
    QByteArray localPathOf(const QString &uri);
};
