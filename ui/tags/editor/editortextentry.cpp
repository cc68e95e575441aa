// The editor tag's "Text Entry" submenu: its entries, their handlers and the
// parameters of the flows they open (see textentrymenu.h).
#include "ui/tags/editortag.h"

#include "ui/tags/editor/textentrymenu.h"
#include "ui/tags/editor/textentryproperties.h"
#include "ui/tags/models/menuimpldm.h"
#include "ui/tags/viewtag.h"

#include "ui/core/widgets/editor/editorwidget.h"

#include "player/document/playerlink.h"
#include "player/document/tagnode.h"
#include "player/document/vocabulary.h"
#include "player/handlers/handler.h"

#include "core/node.h"

TextEntryMenuTag *EditorTag::gpTextEntryMenu = nullptr;

namespace {

const QString kPrimary = QStringLiteral("primary");
const QString kReadOnly = QStringLiteral("readOnly");
const QString kMenuElement = QStringLiteral("menu");
const QString kItemElement = QStringLiteral("menuItem");
const QString kCallbacksValue = QStringLiteral("$view._EE_EDITOR_CALLBACKS");

// The view tag of the player's current view context: its "viewId" names the
// property that holds the view's script node. Null when any of it is missing.
ViewTag *currentViewTag()
{
    Node *context = PlayerLink::get()->currentViewContext();
    if (!context)
        return nullptr;
    const variant viewId = context->getNativeProperty(VC_VIEWID);
    if (viewId.type() != VARIANT_TYPE_STRING || viewId.text().isEmpty())
        return nullptr;
    const variant face = context->getNativeProperty(viewId.text());
    auto *node = dynamic_cast<TagNode *>(face.nodeValue());
    return node ? dynamic_cast<ViewTag *>(node->getTag()) : nullptr;
}

void setIfGiven(Tag *tag, const QString &name, const QString &value)
{
    if (!value.isEmpty())
        tag->setAttribute(name, value);
}

struct ItemSpec {
    const char *id;
    const char *textId;
    const char *text;
    Handler *(*handler)();
};

const ItemSpec kItems[] = {
    {"", "TXT_RID_OPTION_CHANGE_TEXT_MODES", "Change Text Modes #", &EditorTag::_createTextModesHandler},
    {"setPrediction", "TXT_RID_OPTION_SET_TEXT_PREDICTION", "Set Text Prediction", &EditorTag::_createSetPredHandler},
    {"learnText", "TXT_RID_HEADER_TEXT_TUTORIAL", "Text Tutorial", &EditorTag::_createViewTutorialHandler},
    {"viewAlt", "TXT_RID_OPTION_VIEW_ALTERNATE_WORDS", "View Alternate Words", &EditorTag::_createViewAltWordsHandler},
};

} // namespace

void EditorTag::augmentMenu(const QString &group, Tag *items)
{
    EditorWidget *editor = editorWidget();
    if (mIsDate || !editor || !editor->isModalEditing() || group != kPrimary)
        return;
    // Unlike the widget's own read-only flag, any case of "true" counts here.
    if (getAttribute(kReadOnly, true).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return;
    if (!items || items->findChildById(textentry::kMenuId))
        return;

    TextEntryMenuTag *menu =
        _createMenuTag(items, MenuImplTag::LEVEL_POPUP, kMenuElement, textentry::kMenuId,
                       translate(QStringLiteral("TXT_RID_OPTION_TEXT_ENTRY"), QStringLiteral("Text Entry")), QString(),
                       QString(), kPrimary);
    if (!menu)
        return;
    gpTextEntryMenu = menu;
    for (const ItemSpec &spec : kItems) {
        MenuImplTag *item = _createMenuTag(menu, MenuImplTag::LEVEL_SUBMENU, kItemElement, QLatin1String(spec.id),
                                           translate(QLatin1String(spec.textId), QLatin1String(spec.text)), QString(),
                                           QString(), QString());
        // Adopting the handler files it under the item's id and "select".
        if (item)
            item->addChild(spec.handler());
    }
    textentry::publishProperties(PlayerLink::get()->currentViewContext(), editor);
}

TextEntryMenuTag *EditorTag::_createMenuTag(Tag *parent, MenuImplTag::MenuLevel, const QString &element,
                                            const QString &id, const QString &label, const QString &enabled,
                                            const QString &visible, const QString &group)
{
    ViewTag *view = currentViewTag();
    if (!view || !parent)
        return nullptr;
    auto *tag = new TextEntryMenuTag(view);
    tag->setName(element);
    // A tag's id is its own field (attributes never hold it): the collecting tag
    // finds the submenu by it, and the handlers are filed under it.
    tag->setId(id);
    setIfGiven(tag, ATTR_LABEL, label);
    setIfGiven(tag, QStringLiteral("enabled"), enabled);
    setIfGiven(tag, QStringLiteral("visible"), visible);
    setIfGiven(tag, ATTR_GROUP, group);
    parent->addChild(tag);
    // The container that collects a menu's entries lists them apart from its
    // children: the child is one of the menu's entries too.
    if (auto *collecting = dynamic_cast<MenuItems *>(parent))
        collecting->append(tag);
    return tag;
}

Handler *EditorTag::_createTextModesHandler()
{
    return textentry::selectHandler(textentry::kTextModesUri,
                                    {{QStringLiteral("modeList"), QStringLiteral("$view._EE_EDITOR_TextInputMethods")},
                                     {QStringLiteral("currentMode"), QStringLiteral("$view._EE_EDITOR_CurrentInputMethod")},
                                     {textentry::kCallbacksProperty, kCallbacksValue}});
}

Handler *EditorTag::_createSetPredHandler()
{
    return textentry::selectHandler(textentry::kSetPredictionUri,
                                    {{QStringLiteral("settingsList"), QStringLiteral("$view.TI_SettingsList")},
                                     {QStringLiteral("selectedItems"), QStringLiteral("$view.TI_SelectedItems")},
                                     {textentry::kCallbacksProperty, kCallbacksValue}});
}

Handler *EditorTag::_createViewTutorialHandler()
{
    return textentry::selectHandler(textentry::kTutorialUri, {});
}

Handler *EditorTag::_createViewAltWordsHandler()
{
    return textentry::selectHandler(textentry::kAlternateWordsUri, {{textentry::kCallbacksProperty, kCallbacksValue}});
}
