#pragma once
// The element "href": where a handler navigates to ("uri", evaluated on every use),
// an optional set-up script ("setup", run before each navigation), whether a new
// flow starts ("startFlow" exactly "true") and the parameters passed to the next
// view and taken back from it (its "setProperty" children).
//
//   <href uri="view:flows/mail/Compose.xml" setup="view.draft = 1">
//     <setProperty name="to" value="$view.address"/>     passed in (an expression)
//     <setProperty name="subject" value="Hello"/>         passed in (a literal)
//     <setProperty name="sent" result="lastSent"/>        taken back
//   </href>
//
// setProperties turns the parameters into four texts in the player's current view
// context, which the player runs when the next view opens and when it returns:
//   "_call_params"           view._nextView.to=view.address;
//                            view._nextView.subject="Hello";
//   "_return_params"         view.lastSent=view._nextView.sent;
//   "_native_call_params"    view.address,"Hello",
//   "_native_return_params"  view.lastSent
// (one line per parameter, each ending with a line feed; "context" names another
// context than "view"). Literal values go in as escaped script string literals, so a
// value with quotes, backslashes or line breaks stays one value; an empty value is
// the empty string "". Names, contexts and results go in as code, so only script
// names are taken (hrefparameters.h): any other is left out with a log line.
//
// The set-up script is compiled once, on first use. The URI is cached: made on the
// first getUri (a relative one resolved against the view context's "viewUriBase"),
// refreshed when the "uri" text changes.
#include "player/document/scripthandle.h"
#include "player/document/tag.h"

#include <memory>

class VeskUri;

class Href : public Tag
{
public:
    Href();
    ~Href() override;

    // The maker of "href".
    static Tag *createTag();

    // "uri" takes strings (128); every other name as MetaBase answers.
    unsigned int getSupportedTypes(const QString &name) override;

    // Runs the set-up script, when there is one.
    void doSetup();
    // The cached URI, made or refreshed from "uri"; owned by the href.
    VeskUri *getUri();
    // Writes the four parameter texts into the player's current view context; an
    // href without "setProperty" children leaves them as they are.
    void setProperties();

private:
    enum class SetupState { NotLookedUp, None, Loaded };

    SetupState mSetupState = SetupState::NotLookedUp;
    QString mSetupText;
    ScriptHandle mSetup;
    std::unique_ptr<VeskUri> mUri;
};
