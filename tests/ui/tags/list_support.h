#pragma once
// What the list tests share: documents read from small markup inside a view, script
// nodes made under the global "lt" (removed after each test), and an installed
// player link so that attribute expressions and handlers run.
#include "tags_support.h"

#include "document/documentmodel_support.h"

#include "ui/tags/listtag.h"
#include "ui/tags/models/listdm.h"

#include "player/document/dombuilder.h"
#include "player/document/playerlink.h"

#include "core/node.h"
#include "zscript/scripting.h"

#include <memory>

namespace listtest {

class ListTest : public tagstest::TagsTest
{
public:
    void SetUp() override
    {
        mLink = std::make_unique<doctest::StandInPlayerLink>();
        PlayerLink::install(mLink.get());
        // lt.node(label, [children]) makes a node with a label and children; lt.log
        // collects what handlers record.
        eval("this.lt = { log: [], node: function(label, kids) {"
             "  var n = new Node(); n.label = label;"
             "  if (kids) for (var i = 0; i < kids.length; ++i) n.append(kids[i]);"
             "  return n; } };");
    }
    void TearDown() override
    {
        Tag::discard(mRoot);
        mRoot = nullptr;
        eval("delete this.lt;");
        PlayerLink::install(nullptr);
        mLink.reset();
    }

    static variant eval(const char *text)
    {
        variant result = VARIANT_INVALID;
        Scripting *scripting = Scripting::getScripting();
        scripting->unloadScript(
            scripting->loadAndEvalScript(QString::fromUtf8(text), -1, result, QStringLiteral("test"), 1));
        return result;
    }
    static QString text(const char *script) { return eval(script).toString(); }

    // A view holding the markup; the first tag of the given element name in it. The
    // document stays until the test ends.
    Tag *load(const char *markup, const char *element = "list")
    {
        Tag::discard(mRoot);
        const QByteArray document = QByteArray("<view id=\"v\">") + markup + "</view>";
        mRoot = DOMBuilder::makeDOMFromMemory(document, QStringLiteral("list-test"));
        if (!mRoot)
            return nullptr;
        return findFirst(mRoot, QString::fromLatin1(element));
    }
    // A list read from the markup and prepared (widget and model made).
    ListTag *prepared(const char *markup)
    {
        auto *list = dynamic_cast<ListTag *>(load(markup));
        if (list)
            list->prepareToRun();
        return list;
    }
    static ListDM *model(ListTag *list) { return list ? list->listModel() : nullptr; }
    // The field of item i as the widget reads it: the item fetched, then its field.
    static QString field(ListDM *m, unsigned long i, const char *name)
    {
        QByteArray bytes(name);
        return m->getField(m->getItem(i), bytes.data());
    }
    static Tag *findFirst(Tag *tag, const QString &element)
    {
        if (tag->getName() == element)
            return tag;
        for (Tag *child : tag->getChildren()) {
            if (Tag *found = findFirst(child, element))
                return found;
        }
        return nullptr;
    }

    Tag *mRoot = nullptr;
    std::unique_ptr<doctest::StandInPlayerLink> mLink;
};

} // namespace listtest
