#pragma once
// The visible tag of the element "tabGroup": a strip of tabs whose items are its
// children named "tab". The strip is a TabWidget; the page shown is the focused
// tab's (the widget of its first visible child), which the model (TabgrpDM) focuses
// when the focus moves to another tab.
//
// Read once, when the widget is made (evaluated, style sheet as fallback):
//   "type"                 exactly "carousel": the strip wraps round as a carousel
//   "beginScrollIndex",
//   "endScrollIndex"       decimal integers for the widget; -1 when absent or not
//                          a number
//   "layout"               the strip's layout ("hbox" when empty)
//   "sound"                exactly "noendlist": no wrap and end sounds
//
// GUI thread only.
#include "ui/tags/listtagbase.h"

class TabgrpTag : public ListTagBase
{
public:
    TabgrpTag();
    ~TabgrpTag() override;

    // The maker of "tabGroup": a new tag, owned by the caller.
    static Tag *createTag();

    // A TabWidget on the skin file, set up from the attributes above.
    SVGWidget *makeWidget(const char *file) override;
    // A TabgrpDM over the tabs, nothing focused.
    SVGDataModel *createModel() override;

    // The evaluated attribute as a decimal integer; -1 when it is null or does not
    // read completely as a number.
    int indexValue(const char *name);
};
