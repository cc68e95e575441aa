#include "ui/core/widgets/editor/editorkbinputfield.h"

#include "ui/core/widgets/editor/editorwidgetimpl.h"

#include "ui/core/svgcanvas.h"
#include "ui/tags/uitag.h"

#include "zapplication.h"
#include "zkbglobal.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {

struct FieldMode
{
    int type;
    const char *canvasName;
};

// By edit mode: the platform's field types are not in mode order.
const FieldMode kFieldModes[] = {
    {0, "FIELD_TYPE_REGULAR"}, {1, "FIELD_TYPE_NAME"},    {3, "FIELD_TYPE_URL"}, {4, "FIELD_TYPE_PHONENUMBER"},
    {2, "FIELD_TYPE_EMAILADDR"}, {6, "FIELD_TYPE_NUMERIC"}, {7, "FIELD_TYPE_ZIP"}, {8, "FIELD_TYPE_PASSWORD"},
};
constexpr int kModeCount = int(sizeof kFieldModes / sizeof *kFieldModes);

// Input positions and lengths come from the input method: sums are taken wide so
// that no value overflows before it is clamped.
int clampWide(qint64 value, int length)
{
    return int(std::clamp<qint64>(value, 0, length));
}

} // namespace

void EditorTextState::clear()
{
    reverseOn = false;
    reverseStart = 0;
    reverseEnd = 0;
    underlineOn = false;
    underlineStart = QPoint(0, 0);
    underlineLength = 0;
}

int EditorKbInputField::fieldTypeOfMode(int mode)
{
    return mode >= 0 && mode < kModeCount ? kFieldModes[mode].type : -1;
}

const char *EditorKbInputField::canvasNameOfMode(int mode)
{
    return mode >= 0 && mode < kModeCount ? kFieldModes[mode].canvasName : nullptr;
}

QList<QUuid> EditorKbInputField::nameInputModes()
{
    return {QUuid(QStringLiteral("{637a8c00-1098-42ca-969a-2bf163cd3c12}")),
            QUuid(QStringLiteral("{637a8c00-1098-42ca-969a-2bf163cd3c14}")),
            QUuid(QStringLiteral("{637a8c00-1098-42ca-969a-2bf163cd3c15}"))};
}

EditorKbInputField::EditorKbInputField(QWidget *parent, EditorWidgetImpl *editor)
    : ZInputField(parent), mParentWidget(parent), mEditor(editor)
{
    if (!parent)
        return;
    connect(parent, SIGNAL(textChanged()), this, SLOT(slotTextChanged()));
    connect(parent, SIGNAL(cursorChanged(int, int)), this, SLOT(slotCursorChanged(int, int)));
}

EditorKbInputField::~EditorKbInputField() = default;

int EditorKbInputField::textLength() const
{
    return mEditor ? mEditor->mText.size() : 0;
}

int EditorKbInputField::clampToText(int position) const
{
    return std::clamp(position, 0, textLength());
}

// ---- text and cursor ----

QString EditorKbInputField::getText(const QPoint &position, bool after)
{
    if (!mEditor)
        return ZInputField::getText(position, after);
    return textAround(mEditor->mText, position, after);
}

QPoint EditorKbInputField::getCursorPos()
{
    if (!mEditor)
        return ZInputField::getCursorPos();
    return QPoint(mEditor->mCursorPosition, mEditor->mCursorLine);
}

void EditorKbInputField::setText(const QString &text)
{
    if (!mEditor)
        return;
    mEditor->setText(text);
    mEditor->emitTextChanged();
}

QPoint EditorKbInputField::setCursorPos(const QPoint &position, int, bool)
{
    if (!mEditor)
        return QPoint(0, 0);
    mEditor->setCursorPosition(position.x(), position.y());
    mEditor->updateCursorPosition();
    return getCursorPos();
}

// ---- marks ----

void EditorKbInputField::setReverse(const QPoint &start, int length, bool redraw)
{
    const int first = clampWide(start.x(), textLength());
    const int last = clampWide(qint64(start.x()) + length, textLength());
    mState.reverseOn = true;
    mState.reverseStart = std::min(first, last);
    mState.reverseEnd = std::max(first, last);
    if (redraw && mEditor)
        mEditor->updateReverseVideo();
}

void EditorKbInputField::clearReverse(bool redraw)
{
    if (!mEditor) {
        mState.reverseOn = false;
        return;
    }
    if (mState.reverseOn) {
        mEditor->setCursorPosition(mState.reverseEnd, 0);
        mState.reverseOn = false;
    }
    if (redraw) {
        // The characters the input method accepted are masked from now on.
        if (mEditor->mode() == EditorWidget::MODE_PASSWORD)
            mEditor->emitTextChanged();
        mEditor->updateReverseVideo();
    }
}

void EditorKbInputField::setUnderline(const QPoint &start, int length, bool, bool redraw)
{
    const int first = clampWide(start.x(), textLength());
    mState.underlineOn = true;
    mState.underlineStart = QPoint(first, start.y());
    mState.underlineLength = clampWide(length, textLength() - first);
    if (redraw && mEditor)
        mEditor->updateUnderline();
}

void EditorKbInputField::clearUnderline(bool redraw)
{
    mState.underlineOn = false;
    mState.underlineStart = QPoint(0, 0);
    mState.underlineLength = 0;
    if (redraw && mEditor)
        mEditor->updateUnderline();
}

// ---- insertion and deletion ----

void EditorKbInputField::deleteString(const QPoint &position, int length, bool)
{
    mState.reverseOn = false;
    if (!mEditor)
        return;
    const qint64 x = position.x();
    const int start = clampWide(std::min(x, x + length), textLength());
    const int end = clampWide(std::max(x, x + length), textLength());
    mEditor->mText.remove(start, end - start);
    // Mend: the cursor stays where the removed text began, never past it.
    mEditor->setCursorPosition(start, mEditor->mCursorLine);
    mEditor->emitTextChanged();
    mEditor->updateReverseVideo();
}

void EditorKbInputField::insertString(const QPoint &position, const QString &text, bool notify)
{
    if (!mEditor)
        return;
    mEditor->setCursorPosition(position.x(), position.y());
    mEditor->insertAtCursor(text);
    if (notify)
        mEditor->emitTextChanged();
}

void EditorKbInputField::insertString(const QPoint &position, const QString &text, int reverseOffset,
                                      int reverseLength, int underlineOffset, int underlineLength, bool,
                                      int cursorOffset)
{
    if (!mEditor)
        return;
    insertString(position, text, false);
    // Mend: the marks and the cursor are placed within the text as it is after the
    // insertion, never past its end.
    const qint64 x = position.x();
    const int length = textLength();
    if (reverseLength > 0) {
        mState.reverseOn = true;
        mState.reverseStart = clampWide(x + reverseOffset, length);
        mState.reverseEnd = clampWide(x + reverseOffset + reverseLength, length);
    }
    mState.underlineStart = QPoint(clampWide(x + underlineOffset, length), 0);
    mState.underlineLength = clampWide(underlineLength, length - mState.underlineStart.x());
    mEditor->setCursorPosition(clampWide(x + cursorOffset, length), mEditor->mCursorLine);
    mEditor->emitTextChanged();
    mEditor->updateUnderline();
    mEditor->updateReverseVideo();
}

// ---- geometry and limits ----

QRect EditorKbInputField::getFieldBounds()
{
    if (!mEditor)
        return QRect(QPoint(0, 0), QPoint(99, 99));
    return canvasFieldBounds();
}

QRect EditorKbInputField::getCharBounds(const QPoint &position)
{
    int left = 0, right = 0, top = 0, bottom = 0;
    if (mEditor)
        mEditor->getCharBounds(position.x(), position.y(), left, right, top, bottom);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect EditorKbInputField::getUnderlineBounds(const QPoint &)
{
    return QRect(QPoint(150, 50), QPoint(309, 109));
}

int EditorKbInputField::maxLength()
{
    return mEditor ? mEditor->maxLength() : ZInputField::maxLength();
}

bool EditorKbInputField::hasValidator()
{
    return mEditor && mEditor->hasValidator();
}

bool EditorKbInputField::canInsertString(const QString &text)
{
    if (!hasValidator())
        return true;
    QString candidate = mEditor->mText + text;
    return mEditor->validate(candidate);
}

// ---- notifications ----

bool EditorKbInputField::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (mEditor && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        mEditor->notifyUserActivity();
        if (type == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == '#')
            mEditor->updateAIA(false);
    }
    return QObject::eventFilter(watched, event);
}

void EditorKbInputField::slotTextChanged()
{
    if (!mParentWidget)
        return;
    QPoint cursor = getCursorPos();
    ZKbGlobal::ZKbModifiedEvent modified(cursor.x(), cursor.y());
    QCoreApplication::sendEvent(mParentWidget, &modified);
}

void EditorKbInputField::slotCursorChanged(int position, int line)
{
    if (mParentWidget)
        QCoreApplication::postEvent(mParentWidget, new ZKbGlobal::ZKbCursorMoveEvent(position, line));
}

// ---- the editor's side: making and configuring the field ----

void EditorWidgetImpl::createInputField()
{
    SVGCanvas *canvas = rootCanvas();
    if (!mInputField)
        mInputField = new EditorKbInputField(canvas, this);
    mInputField->enableFilter(false);
    mInputField->clearUnderline(false);
    mInputField->clearReverse(false);
    if (int(mMode) >= 0 && int(mMode) < kModeCount) {
        mInputField->setType(kFieldModes[mMode].type);
        if (canvas)
            canvas->setObjectName(QLatin1String(kFieldModes[mMode].canvasName));
    }
    if (!mJumpBox)
        return;
    UITag *tag = editorTag();
    QList<QUuid> modes;
    if (tag && tag->getAttribute(QStringLiteral("type"), true) == QLatin1String("name"))
        modes = EditorKbInputField::nameInputModes();
    const QUuid defaultMode = modes.isEmpty() ? QUuid() : modes.first();
    if (auto *app = qobject_cast<ZApplication *>(QCoreApplication::instance()))
        app->setInputMethods(canvas, defaultMode, modes, 0, QString());
}
