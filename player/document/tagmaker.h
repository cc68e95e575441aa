#pragma once
// The tag factory: which tag class an element becomes, decided by its element name
// alone (compared exactly).
//
//   Tag *tag = TagMaker::instance().createTag(QStringLiteral("button")); // a ButtonTag
//
// The process's one factory knows 29 element names: the visible tags of the UI
// (canvas, editor, form, button, list, menu and menuItem, progressBar, tab, tabGroup,
// label, view), "handler", "handlers" and "href", and plain tags for the invisible
// elements (eval, choice, script, style, expects, property, lsk, meta, rsk,
// setProperty, title, treeItem, item, itemFields). "notification", "tree" and
// "flowName" make no tag, nor does any other name.
//
// A maker is a function without arguments that answers a new tag owned by the
// caller. Registering a name again replaces its maker. The factory is filled on its
// first use and not changed afterwards by the player; tests may register makers of
// their own and remove them again.
#include <QHash>
#include <QString>

class Tag;

class TagMaker
{
public:
    typedef Tag *(*Maker)();

    // The process's factory, with the 29 makers registered.
    static TagMaker &instance();

    // A factory with the 29 makers registered.
    TagMaker();

    // A new tag for the element name, or null when no maker is registered for it.
    Tag *createTag(const QString &elementName) const;
    // The maker registered for the name, or null.
    Maker findMaker(const QString &elementName) const
    {
        return mMakers.value(elementName, nullptr);
    }
    // Enters or replaces the maker for the name.
    void registerMaker(const QString &elementName, Maker maker);
    // Forgets the maker for the name, if any.
    void removeMaker(const QString &elementName) { mMakers.remove(elementName); }
    bool hasMaker(const QString &elementName) const { return mMakers.contains(elementName); }
    int makerCount() const { return mMakers.size(); }

private:
    QHash<QString, Maker> mMakers;
};
