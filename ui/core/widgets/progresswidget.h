#pragma once
// The widget of a "progressBar" tag. The bar itself is drawn by the skin's own
// script from the "progress" events the tag sends into the skin document; the
// widget maps no values and only sets texts (the tag's "progress-label").
//
//   ProgressWidget bar("demo/progress.svg");
//   bar.setText("progress-label", text.constData(), text.size());
//
// GUI thread only.
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/widgets/svgwidgetimpl.h"

class ProgressWidgetImpl : public SVGWidgetImpl
{
};

class ProgressWidget : public SVGWidget
{
public:
    explicit ProgressWidget(const char *fileName);
    ~ProgressWidget() override;

    SVGWidgetImpl *makeImpl() const override;
    // The named element of the skin, when it exists, gets the text.
    void setText(const char *element, const QChar *text, unsigned long length);
};
