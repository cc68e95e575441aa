#include "player/document/tagmaker.h"

#include "player/handlers/handler.h"
#include "player/handlers/handlers.h"
#include "player/handlers/href.h"
#include "player/document/tag.h"
#include "player/document/vocabulary.h"

#include "ui/tags/buttontag.h"
#include "ui/tags/canvastag.h"
#include "ui/tags/editortag.h"
#include "ui/tags/formtag.h"
#include "ui/tags/labeltag.h"
#include "ui/tags/listtag.h"
#include "ui/tags/menutag.h"
#include "ui/tags/progressbartag.h"
#include "ui/tags/tabgrptag.h"
#include "ui/tags/tabtag.h"
#include "ui/tags/viewtag.h"

TagMaker &TagMaker::instance()
{
    static TagMaker factory;
    return factory;
}

TagMaker::TagMaker()
{
    registerMaker(TAG_EVAL, Tag::createTag);
    registerMaker(TAG_HANDLER, Handler::createTag);
    registerMaker(TAG_HANDLERS, Handlers::createTag);
    registerMaker(TAG_HREF, Href::createTag);
    registerMaker(TAG_CHOICE, Tag::createTag);
    registerMaker(TAG_SCRIPT, Tag::createTag);
    registerMaker(TAG_STYLE, Tag::createTag);
    registerMaker(TAG_EXPECTS, Tag::createTag);
    registerMaker(TAG_PROPERTY, Tag::createTag);
    registerMaker(TAG_LSK, Tag::createTag);
    registerMaker(TAG_META, Tag::createTag);
    registerMaker(TAG_RSK, Tag::createTag);
    registerMaker(TAG_SET_PROPERTY, Tag::createTag);
    registerMaker(TAG_TITLE, Tag::createTag);
    registerMaker(TAG_TREEITEM, Tag::createTag);
    registerMaker(TAG_CANVAS, CanvasTag::createTag);
    registerMaker(TAG_EDITOR, EditorTag::createTag);
    registerMaker(TAG_FORM, FormTag::createTag);
    registerMaker(TAG_BUTTON, ButtonTag::createTag);
    registerMaker(TAG_ITEM, Tag::createTag);
    registerMaker(TAG_ITEM_FIELDS, Tag::createTag);
    registerMaker(TAG_LIST, ListTag::createTag);
    registerMaker(TAG_MENU, MenuTag::createTag);
    registerMaker(TAG_MENUITEM, MenuTag::createTag);
    registerMaker(TAG_PROGRESSBAR, ProgressBarTag::createTag);
    registerMaker(TAG_TAB, TabTag::createTag);
    registerMaker(TAG_TABGRP, TabgrpTag::createTag);
    registerMaker(TAG_TEXT, LabelTag::createTag);
    registerMaker(TAG_VIEW, ViewTag::createTag);
}

Tag *TagMaker::createTag(const QString &elementName) const
{
    const Maker maker = findMaker(elementName);
    return maker ? maker() : nullptr;
}

void TagMaker::registerMaker(const QString &elementName, Maker maker)
{
    mMakers.insert(elementName, maker);
}
