#pragma once
// The handle of a date picker: an SVGWidget on the picker's skin whose
// implementation (PickerWidgetImpl) keeps the date, its bounds and the key logic.
// The editor tag of "type" "date" makes one and talks to it through these calls.
//
//   auto *picker = new PickerWidget("picker.svg");
//   picker->validateAndSetFields("12/25/2008", "1/1/2000", "31/12/2037", "1/1/2000", true, true);
//   picker->getData();   // "12/25/2008" when the phone writes month/day/year
//
// GUI thread only.
#include "ui/core/widgets/svgwidget.h"

#include <QString>

class PickerWidgetImpl;

class PickerWidget : public SVGWidget
{
public:
    explicit PickerWidget(const char *fileName);
    ~PickerWidget() override;

    SVGWidgetImpl *makeImpl() const override;
    // A new skin keeps the picked date, its bounds, the flags and the sounds.
    void recreate(const char *fileName) override;

    bool validateAndSetFields(const QString &value, const QString &min, const QString &max, const QString &fallback,
                              bool alwaysEditing, bool fieldWrap);
    void setSkinnableProperties(const QString &wrapSound, const QString &errorSound);
    QString getPickerAttributeValue(const char *name);
    // getPickerAttributeValue ("data").
    QString getData();

    // The implementation in mImpl (null only while a re-skin replaces it).
    PickerWidgetImpl *pickerImpl() const;
};
