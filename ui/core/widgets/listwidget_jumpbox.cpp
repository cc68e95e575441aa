// The list widget's side of a form's jump box: at the first digit, a list inside a
// form whose "jumpBoxEnabled" is "true" (its own form's, else the outer form's)
// hands the form the name of its "jumpbox" node and its own id, and leaves the
// digits to the form from then on.
#include "ui/core/widgets/listwidgetimpl.h"

#include "ui/core/widgets/svgdatamodel.h"
#include "ui/tags/formtag.h"
#include "ui/tags/models/tagdm.h"

#include "player/document/vocabulary.h"

#include "core/node.h"

namespace {

const QString kJumpBox = QStringLiteral("jumpbox");
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// The form whose "jumpBoxEnabled" decides, and that value.
FormTag *jumpBoxForm(Tag *list, QString &enabled)
{
    auto *form = dynamic_cast<FormTag *>(list->getParent());
    if (!form || form->getName() != TAG_FORM)
        return nullptr;
    enabled = form->getAttribute(ATTR_JUMPBOXENABLED, true);
    if (!enabled.isEmpty() && enabled != kFalse)
        return form;
    auto *outer = dynamic_cast<FormTag *>(form->getParent());
    if (!outer || outer->getName() != TAG_FORM)
        return nullptr;
    enabled = outer->getAttribute(ATTR_JUMPBOXENABLED, true);
    return outer;
}

} // namespace

void ListWidgetImpl::initializeJumpBox()
{
    auto *model = dynamic_cast<TagDM *>(mModel);
    Tag *list = model ? model->tag() : nullptr;
    if (!list || list->getName() != TAG_LIST)
        return;
    QString enabled;
    FormTag *form = jumpBoxForm(list, enabled);
    if (!form || enabled != kTrue)
        return;
    const variant editor = list->getAttributeV(kJumpBox, true);
    Node *node = editor.nodeValue();
    if (!node || node->getName().isEmpty())
        return;
    form->setJumpBoxParameters(node->getName(), list->getAttribute(ATTR_ID, true));
    mbJumpBox = true;
}
