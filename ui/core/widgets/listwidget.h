#pragma once
// The handle of a list widget, as the list, menu, form and tab tags hold it. Every
// setter forwards to the ListWidgetImpl it holds; recreate carries the list's
// settings over to the implementation built on the new skin.
//
//   ListWidget *list = new ListWidget("list/list.svg");
//   list->setWrapStyle(true, false);          // "wrap" "loop"
//   list->initializeWidgetData(model);
//   list->realize();
#include "ui/core/widgets/svgwidget.h"

#include <QString>

class KeyTranslator;
class ListWidgetImpl;
class Tag;

class ListWidget : public SVGWidget
{
public:
    explicit ListWidget(const char *fileName);
    ~ListWidget() override;

    SVGWidgetImpl *makeImpl() const override;
    // Keeps wrap, infinite wrap, windowing, layout, shortcuts and the key
    // translator (not carousel mode, the instance count or the sound setting).
    void recreate(const char *fileName) override;

    void setCarouselMode(bool carousel);
    void setGridLayout();
    // The grid's columns and rows (each 1 to kMaxGridSide; anything else leaves the
    // grid without a shape: no cells, no focus ring). Kept by recreate.
    void setGridShape(quint32 columns, quint32 rows);
    static constexpr quint32 kMaxGridSide = 64;
    void setVerticalLayout();
    // A vertical list for a null or empty name or "vbox", a horizontal strip for any
    // other name (Left and Right then move along it), as the tab strip's layout.
    void setLayout(const QString &name);
    // Shortcuts on for exactly "true", off for any other non-empty text; a null or
    // empty text changes nothing.
    void setEnableShortcuts(QString text);
    // The implementation owns the translator from then on.
    void setKeyTranslator(KeyTranslator *translator);
    KeyTranslator *getKeyTranslator() const;
    void setWrapStyle(bool wrap, bool infinite);
    void setAllListInstances(bool all);
    bool startTransition(Tag *tag, char *element, char *handler);
    void highlightSK(unsigned char select, unsigned long instance);

    // The implementation, or null when another kind is installed.
    ListWidgetImpl *listImpl() const;
};
