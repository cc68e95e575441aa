#pragma once
// The script state of one view: the script text its tags generated, the compiled
// scripts of the script files it imported, and the dictionary from tag id to tag on
// which the view's getElementById works.
//
// The view (View, a UITag that is also a ViewControl) fills the id map while its
// document is built, runs the generated script first thing when it is initialised,
// then loads its imports; disposed tags leave the map. When the view goes its
// imported scripts are unloaded and their file identifiers leave the player's list.
//
// The id map keeps every insertion: a second tag with an id already present is
// entered too, and lookups reach the most recently entered one first. Removal takes
// out exactly the entry that points at the tag being removed, never another tag's
// entry under the same id. The map does not own the tags.
//
// While the document builder reads the view's document it holds the entries back
// (holdTagEntries): they wait in a list, in order, and go into the map together when
// the build ends (enterHeldTags), so that the map is sized once for all of them
// instead of growing, and moving every entry, again and again. Held entries count
// and are found like the others; a removal enters them first and ends the holding.
//
// GUI thread only.
#include <QList>
#include <QMultiHash>
#include <QPair>
#include <QString>
#include <QVector>

class Tag;
class VeskUri;

class ViewControl
{
public:
    ViewControl() = default;
    // unloadScripts, removeScriptFiles, then the map is emptied (the tags stay).
    ~ViewControl();
    ViewControl(const ViewControl &) = delete;
    ViewControl &operator=(const ViewControl &) = delete;

    // Runs the generated script once, when there is one: compiled, run and released
    // in one step; what it defined stays defined in the script context.
    void processGeneratedScript();
    // Loads one script file for the view through the player. A file that does not
    // load (or was loaded before by anyone) is only traced; the view goes on.
    void addScriptUri(const VeskUri &uri);

    // Enters the tag under its id as it is now.
    void addTag2map(Tag *tag);
    // Takes out the entry for this tag under its id (nothing for an empty id).
    void removeTagFromMap(Tag *tag);
    // The most recently entered tag with that id, or null.
    Tag *findTag(const QString &id) const;

    // Entries made from now on wait until enterHeldTags.
    void holdTagEntries();
    // Enters the held entries, in the order they were made, and stops holding.
    void enterHeldTags();

    // Unloads the imported scripts, in load order; the list is emptied.
    void unloadScripts();
    // Removes the imported files' identifiers from the player's list; emptied too.
    void removeScriptFiles();

    const QString &getGeneratedScript() const { return mGeneratedScript; }
    void setGeneratedScript(const QString &script) { mGeneratedScript = script; }
    int scriptCount() const { return mScripts.size(); }
    const QList<unsigned long> &getScriptFiles() const { return mScriptFiles; }
    int tagMapSize() const { return mTagMap.size() + mHeldTags.size(); }

private:
    QString mGeneratedScript;
    QList<void *> mScripts;           // owned script handles, in load order
    QList<unsigned long> mScriptFiles; // the files' identifiers, as the player gave them
    QMultiHash<QString, Tag *> mTagMap;
    bool mHoldingTags = false;
    QVector<QPair<QString, Tag *>> mHeldTags; // (id as entered, tag), oldest first
};
