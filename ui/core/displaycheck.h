#pragma once
// Whether elements are displayed, asked for many elements of one document in a row
// (a list's instances at every layout pass). One walk over the document's graphics
// context serves them all, and the ancestors consecutive elements share are applied
// once: applied again for each element, they made a long list's layout pass twice as
// dear. Nothing else may walk the document while a check is open.
#include "svg/namespaces/core/bbox/elementbox.h"

#include <QVarLengthArray>

class DOMElement;

class DisplayCheck
{
public:
    DisplayCheck() = default;
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    // False for an element that is not drawn: "display" "none" on it or on an
    // ancestor, a switch child not chosen, a detached element.
    bool isShown(const DOMElement *element);

private:
    using Chain = QVarLengthArray<TIRN::XML::XMLElement *, 16>;
    // Applies the ancestors in path (outermost first) that are not applied yet, after
    // taking back those that are not on it; false when one cannot be applied.
    bool applyPath(const Chain &path);
    void takeBackTo(int depth);
    void close();

    TIRN::MMS::LoneRenderer mLone;
    TIRN::MMS::Document *mDocument = nullptr; // whose walk is open
    Chain mApplied;                           // outermost first
    // The ancestor after the applied ones that could not be applied, or null.
    TIRN::XML::XMLElement *mRefused = nullptr;
};
