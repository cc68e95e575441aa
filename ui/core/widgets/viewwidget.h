#pragma once
// The widget that draws a view's screen frame and is the first receiver of the keys
// of a screen. Its skin holds the frame parts (status bar, content, soft keys, info
// area) as foreignObject elements, which the view's model (ViewModel) fills.
//
// Keys (ViewWidgetImpl::handleKeyEvent), for every press, repeat and release that
// reaches the view's skin document:
//   1. the soft-key bar (the model's child widget 2), when it exists, sees the key
//      first; its answer is the widget's answer;
//   2. a release whose propagation was not stopped goes to the view's key handling
//      (View::keyEvent: the view's "key" handler, then the player's hard keys).
// So a screen's scripts hear keys on release only, after the soft keys and any
// widget that consumed and stopped the event had their turn.
//
// GUI thread only.
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/widgets/svgwidgetimpl.h"

class KeyTranslator;
class ViewTag;

class ViewWidgetImpl : public SVGWidgetImpl
{
public:
    // Deletes the translator.
    ~ViewWidgetImpl() override;

    int handleKeyEvent(TIRN::MMS::Event *event) override;

    KeyTranslator *mpKeyTranslator = nullptr; // owned
    ViewTag *mpViewTag = nullptr;             // not owned
};

class ViewWidget : public SVGWidget
{
public:
    explicit ViewWidget(const char *fileName);
    ~ViewWidget() override;

    SVGWidgetImpl *makeImpl() const override;
    // A new skin keeps the view tag and the translator (the implementation is
    // replaced).
    void recreate(const char *fileName) override;
    // The view whose keys the widget hands on (a ViewTag; anything else none).
    void setTag(UITag *tag) override;
    void setText(const char *element, const QChar *text, unsigned long length);
    // When the element exists and the implementation has its widget.
    void setImage(const char *element, char *file);
    // The implementation owns the translator from then on.
    void setKeyTranslator(KeyTranslator *translator);
    // The stored translator, or null.
    KeyTranslator *keyTranslator() const;

    // The implementation, or null when another kind is installed.
    ViewWidgetImpl *viewImpl() const;
};
