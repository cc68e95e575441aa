#pragma once
// The tag of the element "view": a visible tag that also holds the view's script
// state (ViewControl: generated script, imported scripts, id map), its style sheets,
// and the URI of the document it was read from.
//
// What scripts see of a view beyond its attributes:
//   view.generatedScript            the script text its tags generated (string)
//   view.getElementById("ok")       the node of the tag with that id, null if none
// Every other write to a view from a script is ignored.
//
// When the player initialises a view (initLocal), the generated script runs, then the
// imports load, then the "init" handler runs. The imports are the skin's default
// style sheet ("<skin root>/default/default.css") and the entries of the view's
// "meta" child:
//   <meta>
//     <style uri="view.css"/>        a style sheet, searched before the default one
//     <script uri="view.js"/>        a script file, loaded once for the view
//   </meta>
// A relative "uri" is resolved against the view's base URI (the document URI up to
// its last "/"), so it names a file beside the view's document, also for a view
// opened with a "view:" URI. A sheet that names no file is reported in the error log ("Couldn't
// load CSS file ...") and left out; the view goes on.
//
// Keys that no widget consumed come to keyEvent: the view's "key" handler runs, then
// the player runs the context method of the key's name.
//
// The view's widget is UITag's: a plain SVGWidget on the view's "file" (the skin's
// default style sheet names it), whose "fields" bind its title and the like.
#include "player/document/viewcontrol.h"
#include "ui/tags/uitag.h"

#include "core/veskuri.h"

#include <memory>

class CSS;
class Player;

class View : public UITag, public ViewControl
{
public:
    // Takes the player that exists now (the player's document builder makes views)
    // and works out the default style sheet while it is unknown.
    View();
    ~View() override;

    // The two-argument form of Tag stays reachable beside the view's own.
    using UITag::executeHandler;

    // "generatedScript": 128; "getElementById": 512; other names as the visible
    // tags' member table answers them.
    unsigned int getSupportedTypes(const QString &name) override;
    // "generatedScript": the stored text; anything else VARIANT_INVALID.
    variant getNativeProperty(const QString &name) override;
    // "generatedScript" with a string stores the text (true); everything else is
    // ignored (false).
    bool setNativeProperty(const QString &name, const variant &value) override;
    // "getElementById" with one string: the tag's node, VARIANT_NULL when no tag has
    // that id; VARIANT_INVALID for other arguments. Other names as MetaBase answers.
    variant callNative(const QString &name, int argc, variant *argv) override;

    // The view's own id map (ViewControl).
    void addTag2map(Tag *tag) override;
    void removeTagFromMap(Tag *tag) override;
    // The generated script, then the imports, then the "init" handler.
    void initLocal() override;
    // The view's style sheets, made on the first call; owned by the view.
    CSS *getCSS() override;

    // Adds the view's style sheets and loads the scripts its document imports.
    void processImports();

    // A key that no widget consumed (the player's key code): the "key" handler runs,
    // then the player's hard-key handling; both always run.
    void keyEvent(int keyCode);

    // ---- virtual operations added to UITag's, in their fixed order ----

    // Moves the view's focus to the tag; focus inside views is not kept yet, so
    // nothing happens.
    virtual void setFocus(UITag *tag);
    // The view is being shown (its "show" handler runs next); nothing here.
    virtual void onShow();
    // "show" runs onShow first; then the handler of the event runs at once. True
    // when there was one.
    virtual bool executeHandler(const QString &event);

    // ---- the rest ----

    // Runs the "init" handler.
    void doOnInit();
    // The evaluated "label"; a null string when there is none.
    QString getTitle();
    // The player the view belongs to: the one that existed at construction, else
    // the one that exists now (kept from then on); null while there is none.
    Player *getPlayer();

    // The URI the view was opened with; the player sets it before initialising it.
    void setDocumentUri(const VeskUri &uri) { mDocumentUri = uri; }
    const VeskUri &getDocumentUri() const { return mDocumentUri; }
    // The document URI up to its last "/", worked out on the first call and kept.
    VeskUri &getBaseUri();
    // The first child named "meta", looked up once; null without one.
    Tag *getMeta();
    // The import's "uri" text as a URI; a relative one beside the view's document.
    VeskUri importUri(const QString &text);

    // The real path of the skin's default style sheet, shared by all views; worked
    // out again while it is empty.
    static QString mDefaultCssFile;
    static void setDefaultCssFile();

private:
    Player *mPlayer = nullptr; // not owned
    std::unique_ptr<CSS> mViewCss;
    VeskUri mDocumentUri;
    VeskUri mBaseUri;
    Tag *mMeta = nullptr;      // a child, owned through the tree
    bool mMetaLooked = false;
};
