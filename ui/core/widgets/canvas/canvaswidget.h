#pragma once
// The handle of a drawing area: an SVGWidget on a skin file or on SVG text held in
// memory (a canvas tag's inline drawing). Its implementation passes key presses
// and repeats to the model, never releases.
//
//   CanvasWidget *canvas = new CanvasWidget("<svg/>", 6);  // text and byte length
//
// GUI thread only.
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/widgets/svgwidgetimpl.h"

#include <cstddef>

class CanvasWidgetImpl : public SVGWidgetImpl
{
public:
    ~CanvasWidgetImpl() override;

    // 0 for no event, a widget without a document, or a key release ("keyup");
    // otherwise the model's key handling.
    int handleKeyEvent(TIRN::MMS::Event *event) override;
};

class CanvasWidget : public SVGWidget
{
public:
    // A skin file, found like any skin.
    explicit CanvasWidget(const char *fileName);
    // SVG text of length bytes (UTF-8, plain or gzip), with no file name. Text that
    // does not parse leaves the widget without a document: it draws nothing.
    CanvasWidget(const char *text, size_t length);
    ~CanvasWidget() override;

    SVGWidgetImpl *makeImpl() const override;
};
