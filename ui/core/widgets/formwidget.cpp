#include "ui/core/widgets/formwidget.h"

#include "ui/core/domelement.h"
#include "ui/core/keys/keys.h"
#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/core/widgets/svgdatamodel.h"
#include "ui/tags/formtag.h"
#include "ui/tags/models/tagdm.h"
#include "ui/tags/uitag.h"

#include "player/document/vocabulary.h"

#include "svg/namespaces/core/host/mmgevents.h"

using TIRN::MMS::Event;
using namespace Keys;

namespace {

const char kSvgNamespace[] = "http://www.w3.org/2000/svg";

bool opensEditor(unsigned long key)
{
    return (key >= '0' && key <= '9') || key == '#' || key == '*';
}

bool closesEditor(unsigned long key)
{
    return key == KEY_UP || key == KEY_DOWN || key == KEY_LSK || key == KEY_RSK || key == ListWidgetImpl::kSelectKey;
}

QString childId(const UITag *child)
{
    return const_cast<UITag *>(child)->getAttribute(ATTR_ID, true);
}

} // namespace

// ---- the implementation ----

FormWidgetImpl::FormWidgetImpl()
{
    mbWindowed = false;
}

FormWidgetImpl::~FormWidgetImpl() = default;

UITag *FormWidgetImpl::formTag() const
{
    auto *model = dynamic_cast<TagDM *>(mModel);
    return model ? model->tag() : nullptr;
}

int FormWidgetImpl::handleKeyEvent(Event *event)
{
    if (!event || event->code == Event::KEYUP)
        return 0;
    if (event->consumed)
        return event->consumed;
    if (event->propagationStopped)
        return 0;
    if (!mbJumpBoxReady && !findJumpBox())
        return ListWidgetImpl::handleKeyEvent(event);

    const unsigned long key = event->keyIdentifier;
    if (!mbEditorShown) {
        // The form does no list navigation of its own while its jump box waits.
        if (opensEditor(key))
            openEditor(event);
        return event->consumed;
    }
    if (closesEditor(key)) {
        hideEditor();
        if (key == KEY_RSK) {
            event->consumed = 1;
            event->propagationStopped = 1;
        }
    }
    if (SVGWidget *list = mpListTag ? mpListTag->getWidget() : nullptr)
        list->processEvent(event);
    return event->consumed;
}

bool FormWidgetImpl::findJumpBox()
{
    auto *form = dynamic_cast<FormTag *>(formTag());
    QString editorId;
    QString listId;
    if (!form || !form->isFormJumpBox(editorId, listId) || editorId.isEmpty() || listId.isEmpty())
        return false;
    calculateJumpBoxParameters(editorId, listId);
    return mbJumpBoxReady;
}

void FormWidgetImpl::calculateJumpBoxParameters(const QString &editorId, const QString &listId)
{
    UITag *form = formTag();
    if (!form)
        return;
    const int count = form->getChildCount();
    for (int i = 0; i < count; ++i) {
        UITag *child = form->getChildAt(i);
        const QString id = childId(child);
        if (id == editorId) {
            mpEditorTag = child;
            mEditorRow = i;
        } else if (id == listId) {
            mpListTag = child;
            mListRow = i;
            mpSubformTag = nullptr;
            mSubformRow = -1;
        } else if (!mpListTag && child->getName() == TAG_FORM) {
            // One nested level only: the sub-form's own children.
            const int inner = child->getChildCount();
            for (int j = 0; j < inner; ++j) {
                UITag *grandchild = child->getChildAt(j);
                if (childId(grandchild) == listId) {
                    mpListTag = grandchild;
                    mListRow = j;
                    mpSubformTag = child;
                    mSubformRow = i;
                }
            }
        }
    }
    mbJumpBoxReady = mpEditorTag && mpListTag;
}

void FormWidgetImpl::openEditor(Event *event)
{
    mpEditorTag->setAttribute(ATTR_VISIBILITY, QStringLiteral("true"));
    SVGWidget *editorWidget = mpEditorTag->getWidget();
    if (auto *editor = dynamic_cast<EditorWidget *>(editorWidget))
        editor->setJumpBox();
    if (mModel)
        mModel->focus(static_cast<unsigned long>(mEditorRow));
    if (UITag *form = formTag())
        form->refresh();
    // The editor may be rebuilt by the redraw: ask again.
    if ((editorWidget = mpEditorTag->getWidget()))
        editorWidget->processEvent(event);
    mbEditorShown = true;
}

void FormWidgetImpl::showEditor(UITag *editorTag)
{
    mpEditorTag = editorTag;
    mbEditorShown = editorTag != nullptr;
}

void FormWidgetImpl::hideEditor()
{
    if (!mbEditorShown)
        return;
    if (mpEditorTag) {
        mpEditorTag->setAttribute(ATTR_VISIBILITY, QStringLiteral("false"));
        if (auto *editor = dynamic_cast<EditorWidget *>(mpEditorTag->existingWidget())) {
            editor->setText(QString());
            editor->setModalEditing(false);
        }
    }
    if (mpSubformTag) {
        if (mModel)
            mModel->focus(static_cast<unsigned long>(mSubformRow));
        if (SVGDataModel *inner = mpSubformTag->getDataModel())
            inner->focus(static_cast<unsigned long>(mListRow));
    } else if (mModel && mListRow >= 0) {
        mModel->focus(static_cast<unsigned long>(mListRow));
    }
    // Down before the redraw: an editor emptied or blurred by it asks the form to
    // close it again, which then does nothing.
    mbEditorShown = false;
    if (UITag *form = formTag())
        form->refresh();
}

void FormWidgetImpl::setFocusable(int row, unsigned char focusable)
{
    const QByteArray id = "formitem." + QByteArray::number(row);
    const NodeRef<DOMElement> element = getElementByName(id.constData());
    if (!element)
        return;
    unsigned int error = 0;
    element->setTraitNS(kSvgNamespace, "focusable", focusable ? "true" : "false", error);
}

// ---- the handle ----

FormWidget::FormWidget(const char *fileName) : SVGWidget(fileName)
{
    mClassName = "FormWidget";
    mImpl = makeImpl();
}

FormWidget::~FormWidget() = default;

SVGWidgetImpl *FormWidget::makeImpl() const
{
    return new FormWidgetImpl;
}

void FormWidget::setFocusable(int row, unsigned char focusable)
{
    if (FormWidgetImpl *impl = formImpl())
        impl->setFocusable(row, focusable);
}

void FormWidget::setEnableShortcuts(const QString &text)
{
    if (FormWidgetImpl *impl = formImpl())
        impl->setEnableShortcuts(text);
}

void FormWidget::setKeyTranslator(KeyTranslator *translator)
{
    ListWidgetImpl::installKeyTranslator(formImpl(), translator);
}

void FormWidget::setWrapStyle(bool wrap, bool infinite)
{
    if (FormWidgetImpl *impl = formImpl()) {
        impl->mbWrap = wrap;
        impl->mbInfinite = infinite;
    }
}

void FormWidget::hideEditor()
{
    if (FormWidgetImpl *impl = formImpl())
        impl->hideEditor();
}
