#pragma once
// The base of every visible tag (view, list, form, tab group, menu entries, editor,
// button, label, progress bar, tab, canvas): a Tag marked visible (flag 0x02) that
// shows itself through an SVG widget.
//
// The widget is made on the first getWidget from the skin file that the tag's "file"
// property names (its attribute, else its style sheet), with a data model over the
// tag (TagDM unless a subclass makes another), and realized at once. A tag with a
// "timeout" attribute also gets a one-shot TagTimer then, which calls onTimeOut.
//
// A change of language or skin marks the tag dirty (setDirty); the next refreshTag
// rebuilds the widget from the current skin before it redraws. Scripts see, besides
// the tag's attributes:
//   tag.refresh()      refreshTag on the tag, then on every visible descendant
//   tag.reload()       reloadTag on every visible descendant, then on the tag
//   tag.commit()       commitTag the same way (subclasses write their value back)
//   tag.refreshTag(), tag.reloadTag(), tag.commitTag()   the tag alone
//   tag.class, tag.cssclass   the class; a new one reloads the widget in its style
//
// GUI thread only.
#include "player/document/tag.h"

#include <QString>

// The supported types of a property whose tag decides what a value of any type does:
// a node and every plain value. The script bridge keeps a written value on the script
// object when its type is not among the property's, so a narrower mask would let a
// script's "form.focusedItem = 'id'" or "editor.maxLength = 1e20" stop there, never
// reaching the tag, and read back what was written.
constexpr unsigned int kAnyScriptValueTypes =
    VARIANT_TYPE_NODE | VARIANT_TYPE_STRING | VARIANT_TYPE_INT | VARIANT_TYPE_BOOL | VARIANT_TYPE_DOUBLE;

class KeyTranslator;
class SVGDataModel;
class SVGWidget;
class TagTimer;

class UITag : public Tag
{
public:
    // Style properties that the visible tags read.
    static const QString CSS_file;
    static const QString CSS_next;
    static const QString CSS_prev;
    static const QString CSS_nextField;
    static const QString CSS_prevField;
    static const QString CSS_select;
    static const QString CSS_enableShortcuts;
    static const QString CSS_wrap;
    static const QString CSS_wrap_none;
    static const QString CSS_wrap_loop;
    static const QString CSS_wrap_infinite;

    // Member names of the table.
    static constexpr char METHOD_refresh[] = "refresh";
    static constexpr char METHOD_reload[] = "reload";
    static constexpr char METHOD_commit[] = "commit";
    static constexpr char METHOD_refreshTag[] = "refreshTag";
    static constexpr char METHOD_reloadTag[] = "reloadTag";
    static constexpr char METHOD_commitTag[] = "commitTag";
    static constexpr char ATTR_cssclass[] = "cssclass";
    static constexpr char ATTR_class[] = "class";

    // No widget, no timer, not dirty.
    UITag();
    // Deletes the widget, then the timer.
    ~UITag() override;

    // A reason beginning with "l" or "s" ("language", "skin") marks the tag dirty;
    // then the same call goes to every child that is itself a visible tag.
    void setDirty(const char *reason) override;

    // ---- virtual operations added to Tag's, in their fixed order ----

    // The widget, made by createWidget on the first call; owned by the tag.
    virtual SVGWidget *getWidget();
    // executeHandler on this tag and on every visible ancestor, all of them (a
    // handler does not stop the walk); true when any of them had a handler.
    virtual bool bubbleExecuteHandler(const QString &event, bool defer);
    // False only when the evaluated "visible" is exactly "false".
    virtual bool isVisible();
    // Nothing without a widget (a dirty mark then stays); otherwise rebuilds the
    // widget when dirty, redraws it from the model, enables it unless the evaluated
    // "enabled" is exactly "false", and clears the mark.
    virtual void refreshTag();
    // Rebuilds the widget from the current skin file (updateWidget).
    virtual void reloadTag();
    // Nothing: tags with a value write it back here.
    virtual void commitTag();
    virtual bool isFocusable();
    // Lets a tag of the focused chain add entries to the options menu being built;
    // nothing here.
    virtual void augmentMenu(const QString &group, Tag *items);
    // The "timeout" timer expired; nothing here.
    virtual void onTimeOut();
    virtual void focusedIn(QString from);
    virtual void focusedOut();
    // A plain SVGWidget on the skin file (null or empty: no document).
    virtual SVGWidget *makeWidget(const char *file);
    // "autoFocus" ("true") and "focusDuration" (decimal milliseconds, 0 when absent
    // or not a number) into the widget.
    virtual void initializeWidget();
    // A new TagDM on this tag.
    virtual SVGDataModel *createModel();
    virtual void initializeModel(SVGDataModel *model);
    // The evaluated "file" property: the attribute, else the style sheets.
    virtual QString getFile();

    // ---- the rest ----

    // Makes, initialises and realizes the widget (with its model and, when the tag
    // has a "timeout", its timer) and keeps it.
    SVGWidget *createWidget();
    // Loads the current skin file into the widget again and realizes it; nothing
    // without a widget.
    void updateWidget();
    // Repaints the widget's place on the screen (unless hidden): a new document has
    // never been drawn, so the frame tick finds nothing of it that changed.
    void repaintWidgetPlace();
    // The widget's model; null while there is no widget.
    SVGDataModel *getDataModel();

    // Pre-order: refreshTag here, then refresh on every visible child.
    void refresh();
    // Post-order: reload / commit on every visible child, then reloadTag / commitTag
    // here.
    void reload();
    void commit();

    // The evaluated "enableShortcuts" into shortcuts; "wrap" "loop" sets wrap,
    // "infinite" sets wrap and infinite, anything else neither.
    void readUIControls(QString &shortcuts, bool &wrap, bool &infinite);
    // A translator of the evaluated "next", "prev", "nextField", "prevField" and
    // "select" (in that order); null when all five are empty. Owned by the caller.
    KeyTranslator *createKeyTranslator();

    // The direct children that are visible tags and not menu entries ("menu",
    // "menuItem").
    int getChildCount() const;
    // The index-th of them from 0; a negative index gives the first; null past the
    // end.
    UITag *getChildAt(int index) const;

    // The class text as a string variant.
    variant cssclass();
    // A different class text is stored and the widget reloaded in its style; the
    // same text changes nothing.
    void setCssclass(variant value);

    // The "i18n" data source's translation of the text id (its root's "translate"
    // with id and text), as text; the text itself without that source, without an
    // answer, or when the answer is empty or the id itself.
    static QString translate(const QString &id, const QString &text);

    bool isDirty() const { return mDirty; }
    void clearDirty() { mDirty = false; }
    // The widget when it was made, without making it.
    SVGWidget *existingWidget() const { return mWidget; }
    TagTimer *getTimer() const { return mTimer; }

    // The member table of the visible tags (the parent of their own tables).
    static MetaBase::MetaNode &metaUITag();

protected:
    SVGWidget *mWidget = nullptr; // owned
    TagTimer *mTimer = nullptr;   // owned
    bool mDirty = false;

private:
    // The script methods of the table.
    variant scriptRefresh(int argc, variant *argv);
    variant scriptReload(int argc, variant *argv);
    variant scriptCommit(int argc, variant *argv);
    variant scriptRefreshTag(int argc, variant *argv);
    variant scriptReloadTag(int argc, variant *argv);
    variant scriptCommitTag(int argc, variant *argv);

    // Starts the "timeout" timer when the tag has that attribute.
    void startTimeoutTimer();
    // Whether a direct child counts among getChildCount's.
    static bool isUIChild(const Tag *child);
};
