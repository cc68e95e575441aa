#include "zdirectinputmethod.h"

#include "zinputfield.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

bool isPrintable(const QString &text)
{
    for (const QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

// The character of a key that carries no text: the digits, "#" and "*", whose key
// codes are their characters.
QChar keyCharacter(int key)
{
    if ((key >= '0' && key <= '9') || key == '#' || key == '*')
        return QChar(key);
    return QChar();
}

} // namespace

ZDirectInputMethod::ZDirectInputMethod(ZInputField *field) : QObject(field), mField(field)
{
}

QString ZDirectInputMethod::typedText(const QKeyEvent &event)
{
    const QString text = event.text();
    if (!text.isEmpty())
        return isPrintable(text) ? text : QString();
    const QChar c = keyCharacter(event.key());
    return c.isNull() ? QString() : QString(c);
}

bool ZDirectInputMethod::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const QString text = typedText(*static_cast<QKeyEvent *>(event));
    if (text.isEmpty())
        return false;
    // The field may go away while it handles the key (its editor closes it).
    QPointer<ZInputField> field(mField);
    if (field->eventFilter(watched, event) || !field)
        return true;
    if (type == QEvent::KeyPress)
        field->insertString(field->getCursorPos(), text, true);
    return true;
}
