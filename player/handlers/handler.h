#pragma once
// The element "handler": a reaction to one event of the tag that contains it.
//
//   <button id="ok">
//     <handler event="select"><eval expr="view.count++"/></handler>
//   </button>
//
// When the document builder adopts a handler, the handler files itself with its
// parent under the parent's id followed by its "event" (Tag::attachHandler). When
// the parent fires the event, the handler follows its first "href" child, or picks
// one of the hrefs of its first "choice" child by the value of the choice's
// "target" script, or else runs the "expr" script of its first "eval" child. Script
// texts are taken raw (without leading dollar signs) and compiled once, on first use;
// a script that fails to load is tried again on the next run.
//
// A handler is prepared (its Qt face made) before its first run; disposing it
// deletes the face. A handler that goes away forgets its registration with its
// parent.
#include "player/document/scripthandle.h"
#include "player/document/tag.h"

class ZHandler;

class Handler : public Tag
{
public:
    Handler();
    ~Handler() override;

    // The maker of "handler": a new handler, owned by the caller.
    static Tag *createTag();

    // Files the handler with its parent (Tag::attachHandler); a root handler has no
    // parent and is never filed.
    void addHandler() override;
    // Tag::prepareToRun, then the handler counts as prepared.
    void prepareToRun() override;
    // A fresh Qt face.
    void prepareToRunLocal() override;
    // The Qt face is deleted (the handler stays prepared).
    void disposeLocal() override;

    // The Qt face; null until prepared and after disposal.
    virtual ZHandler *getWidget();

    // The raw text of "event", or a null string.
    QString getEventName();
    bool isPrepared() const { return mPrepared; }

    // Runs the handler: its href, else its choice, else its eval.
    void execute();
    // Follows one href: its set-up script, its parameter texts in the player's view
    // context (not for a back navigation), then the navigation request to the player.
    void executeHref(Tag *href);

private:
    void executeChoice(Tag *choice);
    void executeEval();

    ZHandler *mZHandler = nullptr; // owned
    ScriptHandle mEvalScript;
    ScriptHandle mChoiceScript;
    bool mPrepared = false;
};
