#pragma once
// The input field's minimal input method: an event filter on the field's parent that
// turns typed keys into insertString calls (see zinputfield.h). Internal to the
// input-field layer.
#include <QObject>
#include <QString>

class QKeyEvent;
class ZInputField;

class ZDirectInputMethod : public QObject
{
    Q_OBJECT

public:
    explicit ZDirectInputMethod(ZInputField *field);

    // The text a key event types, or an empty string for a key that types nothing.
    static QString typedText(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZInputField *mField;
};
