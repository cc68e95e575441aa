#pragma once
// Two settings the phone's Qt build adds to every widget, kept here as properties of
// the widget because Qt 5 widgets cannot gain members:
//   - the morph mode (an int; the views set 2 and 3), property "zMorphMode";
//   - modal editing (a bool; the date picker sets it on the canvas while digits are
//     typed), property "zModalEditing".
// The values change nothing on this machine; callers and tests read them back. A null
// widget is ignored (and reads as 0 / false). GUI thread only.
class QWidget;

void setMorphMode(QWidget *widget, int mode);
int morphMode(const QWidget *widget);

void setModalEditing(QWidget *widget, bool on);
bool isModalEditing(const QWidget *widget);
