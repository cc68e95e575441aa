#include "ui/tags/editortag.h"

#include "ui/tags/editor/commitscript.h"
#include "ui/tags/models/editordm.h"
#include "ui/tags/models/pickerdm.h"

#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/core/widgets/picker/pickerwidget.h"

#include "player/document/vocabulary.h"

#include "core/logmgr.h"
#include "core/node.h"

#include "zapplication.h"

#include <cstdio>

namespace {

const QString kValue = QStringLiteral("value");
const QString kMaxLength = QStringLiteral("maxLength");
const QString kCommit = QStringLiteral("commit");
const QString kDate = QStringLiteral("date");

// The "type" names of the edit modes, in mode order.
const char *const kModeNames[] = {"text", "name", "url", "phone", "email", "numeric", "zip", "password"};

void printInvalid(const QString &value, const char *attribute)
{
    std::printf("[ERROR] <editor> - invalid value '%s' for attribute '%s'\n", value.toUtf8().constData(), attribute);
    std::fflush(stdout);
}

bool readDecimal(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

} // namespace

EditorTag::EditorTag() = default;

EditorTag::~EditorTag() = default;

Tag *EditorTag::createTag()
{
    return new EditorTag;
}

int EditorTag::modeOfType(const QString &type)
{
    for (int mode = 0; mode < int(sizeof kModeNames / sizeof *kModeNames); ++mode)
        if (type == QLatin1String(kModeNames[mode]))
            return mode;
    return 0;
}

EditorWidget *EditorTag::editorWidget() const
{
    return mIsDate ? nullptr : dynamic_cast<EditorWidget *>(mWidget);
}

PickerWidget *EditorTag::pickerWidget() const
{
    return mIsDate ? dynamic_cast<PickerWidget *>(mWidget) : nullptr;
}

// ---- widget and model ----

SVGWidget *EditorTag::getWidget()
{
    return mPickerFailed ? nullptr : UITag::getWidget();
}

SVGWidget *EditorTag::makeWidget(const char *file)
{
    if (mIsDate)
        return new PickerWidget(file);
    auto *editor = new EditorWidget(file);
    mWidget = editor;
    _setTagAttributesToWidget();
    return editor;
}

SVGDataModel *EditorTag::createModel()
{
    if (mIsDate)
        return new PickerDM(this);
    return new EditorDM(this);
}

void EditorTag::_setTagAttributesToWidget()
{
    EditorWidget *editor = editorWidget();
    if (!editor)
        return;
    const QString type = getAttribute(ATTR_TYPE, true);
    editor->setMode(EditorWidget::Modes(type.isEmpty() ? 0 : modeOfType(type)));
    editor->setReadOnly(getAttribute(QStringLiteral("readOnly"), true) == QLatin1String("true"));
    editor->setEnabled(getAttribute(QStringLiteral("enabled"), true) != QLatin1String("false"));
    const QString maxLength = getAttribute(kMaxLength, true);
    if (!maxLength.isEmpty()) {
        int length = 0;
        if (readDecimal(maxLength, length))
            editor->setMaxLength(length);
        else
            printInvalid(maxLength, "max-length");
    }
    const QString mask = getAttribute(QStringLiteral("maskChar"), true);
    if (!mask.isEmpty()) {
        if (mask.size() == 1)
            editor->setMaskCharacter(mask.at(0));
        else
            printInvalid(mask, "mask-char");
    }
}

void EditorTag::refreshTag()
{
    UITag::refreshTag();
    _setTagAttributesToWidget();
}

void EditorTag::prepareToRunLocal()
{
    UITag::prepareToRunLocal();
    GlobalContext *context = GlobalContext::getContext();
    const char *canvasClass =
        context->mCanvas ? context->mCanvas->metaObject()->className() : SVGCanvas::staticMetaObject.className();
    if (auto *application = qobject_cast<ZApplication *>(QCoreApplication::instance()))
        application->registerEditableWidget(QString::fromLatin1(canvasClass));

    if (getAttribute(ATTR_TYPE, true) == kDate)
        mIsDate = true;
    if (!getWidget())
        return;
    const QString data = getAttribute(ATTR_DATA, true);

    if (EditorWidget *editor = editorWidget()) {
        editor->setText(data);
        const QString maxLines = getAttribute(QStringLiteral("maxLines"), true);
        if (!maxLines.isNull()) {
            int lines = 0;
            if (readDecimal(maxLines, lines))
                editor->setMaxLines(lines);
            else
                printInvalid(maxLines, "lines-max");
        }
        editor->resetCursorPosition(EditorWidget::CURSOR_END);
    } else if (PickerWidget *picker = pickerWidget()) {
        const bool valid = picker->validateAndSetFields(
            data, getAttribute(QStringLiteral("minDate"), true), getAttribute(QStringLiteral("maxDate"), true),
            getAttribute(QStringLiteral("defaultDate"), true),
            getAttribute(QStringLiteral("editableOnFocus"), true) == QLatin1String("true"),
            getAttribute(QStringLiteral("wrap"), true) != QLatin1String("false"));
        if (!valid) {
            delete mWidget;
            mWidget = nullptr;
            mPickerFailed = true;
            return;
        }
        picker->setSkinnableProperties(getAttribute(QStringLiteral("wrapResponse"), true),
                                       getAttribute(QStringLiteral("endofscroll-response"), true));
    }
}

// ---- script members ----

unsigned int EditorTag::getSupportedTypes(const QString &name)
{
    if (name == kValue)
        return VARIANT_TYPE_STRING;
    // Any value: the tag refuses one that is no integer with its error line.
    if (name == kMaxLength)
        return kAnyScriptValueTypes;
    // The generated script's function of that name answers script calls.
    if (name == kCommit)
        return VARIANT_TYPE_INVALID;
    return UITag::getSupportedTypes(name);
}

variant EditorTag::getNativeProperty(const QString &name)
{
    if (name == kValue) {
        QString value;
        if (EditorWidget *editor = editorWidget())
            value = editor->getText();
        else if (PickerWidget *picker = pickerWidget())
            value = picker->getData();
        // Without a widget (before preparation, or a picker that failed) there is
        // nothing to read: "".
        return variant(value.isNull() ? QString(QLatin1String("")) : value);
    }
    return UITag::getNativeProperty(name);
}

bool EditorTag::setNativeProperty(const QString &name, const variant &value)
{
    if (name == kMaxLength) {
        if (value.type() != VARIANT_TYPE_INT) {
            std::printf("[ERROR] EditorTag::setNativeProperty() 'maxLength' must be integer\n");
            std::fflush(stdout);
            return false;
        }
        setAttribute(kMaxLength, QString::number(value.intValue()));
        if (EditorWidget *editor = editorWidget())
            editor->setMaxLength(value.intValue());
        return true;
    }
    if (name == kValue) {
        EditorWidget *editor = editorWidget();
        if (value.type() != VARIANT_TYPE_STRING || !editor)
            return false;
        editor->setText(value.text());
        return true;
    }
    return UITag::setNativeProperty(name, value);
}

void EditorTag::commitTag()
{
    // Mend: without a widget (before preparation, or a date picker that failed)
    // "value" answers "", which the commit would write over the data: the user gave
    // nothing, so the data stays as it was.
    if (!mWidget) {
        VLOG_ERROR(QStringLiteral("EditorTag::commitTag: the editor of line %1 has no widget; its data "
                                  "is left as it is")
                       .arg(mLine));
        return;
    }
    const variant node = getNodeV();
    if (Node *face = node.nodeValue())
        face->callScript(kCommit, 0, nullptr);
}

// ---- the commit function ----

bool EditorTag::reachesChild(Tag *parent, Tag *child)
{
    // A script reads a node's property in this order: the wrapper's own names, the
    // node's methods, then the child of that id (the first one).
    static const QStringList kWrapperNames = {QStringLiteral("length"), QStringLiteral("invalidateWrapper"),
                                              QStringLiteral("equals")};
    const QString &id = child->getId();
    return id.isEmpty() || (!kWrapperNames.contains(id) && parent->getSupportedTypes(id) != VARIANT_TYPE_METHOD &&
                            parent->findChildById(id) == child);
}

bool EditorTag::pathIds(QStringList &ids, QString &reason)
{
    for (Tag *tag = this; tag; tag = tag->getParent()) {
        Tag *parent = tag->getParent();
        ids.prepend(tag->getId());
        if (parent && !reachesChild(parent, tag)) {
            reason = QStringLiteral("the id '%1' does not lead to its tag").arg(tag->getId());
            return false;
        }
        if (parent && parent->getName() == TAG_VIEW)
            break;
    }
    return true;
}

QString EditorTag::generateScript()
{
    QString path;
    QString reason;
    // Mend: a path with an empty step ("view.tags..commit") or an id that is no
    // identifier would not parse, and one whose step reads something else (a
    // duplicate id, a method's name) throws; the view's tags' texts are evaluated
    // as one script: one such text would lose every commit function of the view.
    QStringList ids;
    if (!pathIds(ids, reason) || !commitscript::path(ids, path, reason)) {
        VLOG_ERROR(QStringLiteral("EditorTag::generateScript: no commit function for line %1: %2")
                       .arg(mLine)
                       .arg(reason));
        return QString(QLatin1String(""));
    }
    TagAttr *data = findAttribute(ATTR_DATA);
    const bool expression = data && data->isExpression();
    QString script = commitscript::text(path, expression ? getAttributeExpr(ATTR_DATA) : QString());
    if (expression && !commitscript::parses(script)) {
        VLOG_ERROR(QStringLiteral("EditorTag::generateScript: the data expression of line %1 cannot be "
                                  "assigned to; the commit does nothing")
                       .arg(mLine));
        script = commitscript::text(path, QString());
    }
    return script;
}
