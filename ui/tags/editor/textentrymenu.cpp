#include "ui/tags/editor/textentrymenu.h"

#include "ui/tags/editortag.h"

#include "player/document/vocabulary.h"
#include "player/handlers/handler.h"
#include "player/handlers/href.h"

namespace textentry {

const QString kMenuId = QStringLiteral("textentry");
const QString kTextModesUri = QStringLiteral("view:flows/common/text_input/text_modes.xml");
const QString kSetPredictionUri = QStringLiteral("view:flows/common/text_input/set_prediction.xml");
const QString kTutorialUri = QStringLiteral("view:flows/common/text_input/learntext.xml");
const QString kAlternateWordsUri = QStringLiteral("view:flows/common/text_input/alt_words.xml");

Handler *selectHandler(const QString &uri, const QList<QPair<QString, QString>> &parameters)
{
    auto *href = new Href;
    href->setName(TAG_HREF);
    href->setAttribute(ATTR_URI, uri);
    for (const auto &parameter : parameters) {
        Tag *property = Tag::createTag();
        property->setName(TAG_SET_PROPERTY);
        property->setAttribute(ATTR_NAME, parameter.first);
        property->setAttribute(ATTR_VALUE, parameter.second);
        href->addChild(property);
    }
    auto *handler = new Handler;
    handler->setName(TAG_HANDLER);
    handler->setAttribute(ATTR_EVENT, QStringLiteral("select"));
    handler->addChild(href);
    return handler;
}

} // namespace textentry

TextEntryMenuTag::TextEntryMenuTag(ViewTag *view) : MenuImplTag(view, LEVEL_SOFTKEYS, nullptr, 0, 0, 0)
{
}

TextEntryMenuTag::~TextEntryMenuTag()
{
    if (EditorTag::gpTextEntryMenu == this)
        EditorTag::gpTextEntryMenu = nullptr;
}

QString TextEntryMenuTag::getAttribute(const QString &name, bool evaluate)
{
    if (name == ATTR_ID)
        return getId();
    if (findAttribute(name))
        return Tag::getAttribute(name, evaluate);
    return MenuImplTag::getAttribute(name, evaluate);
}
