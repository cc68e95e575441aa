#pragma once
// The tab strip of a tab group: a list widget (horizontal unless told otherwise)
// configured by TabWidget::init. Its implementation adds nothing to the list's.
//
//   TabWidget strip("list/strip.svg");
//   strip.init(false, 5, 0, 0);      // five instances, wrap flags as they were
//   strip.setLayout(nullptr);        // vertical; "hbox" (anything but "vbox") horizontal
//
// GUI thread only.
#include "ui/core/widgets/listwidgetimpl.h"
#include "ui/core/widgets/svgwidget.h"

class TabWidgetImpl : public ListWidgetImpl
{
public:
    ~TabWidgetImpl() override;

    // Carousel on turns wrap, infinite wrap and carousel on together (off leaves
    // them); the instance count is preset; the last two numbers are kept in the
    // list's spare fields, which nothing reads.
    void init(bool carousel, int instances, int first, int second);
};

class TabWidget : public SVGWidget
{
public:
    explicit TabWidget(const char *fileName);
    ~TabWidget() override;

    SVGWidgetImpl *makeImpl() const override;
    void init(bool carousel, int instances, int first, int second);
    // The list's wrap and end sounds on or off.
    void setSoundFeedback(bool on) const;
    // Null, empty or "vbox" vertical, anything else horizontal.
    void setLayout(char *name) const;

    // The implementation, or null when another kind is installed.
    TabWidgetImpl *tabImpl() const;
};
