#pragma once
// The "Text Entry" submenu of a text editor in modal editing: when the menus collect
// the entries of the primary soft key's options popup, the editor adds (through
// EditorTag::augmentMenu) a "menu" entry with four items, each of whose "select"
// handlers opens one of the platform's text-entry flows:
//
//   Text Entry                 id "textentry", group "primary"
//     Change Text Modes #      view:flows/common/text_input/text_modes.xml
//     Set Text Prediction      id "setPrediction"  .../set_prediction.xml
//     Text Tutorial            id "learnText"      .../learntext.xml
//     View Alternate Words     id "viewAlt"        .../alt_words.xml
//
// and publishes on the current view context what those flows read through their
// parameters (the input methods, the prediction settings, the editor's callback
// nodes; see textentryproperties.h).
//
// The entries are ordinary menu tags made under the container that collects the
// popup's entries: they are its children and go with it, that is with the menu
// model, which the menus delete from the event loop after the chosen handler has
// run.
//
// GUI thread only.
#include "ui/tags/menus/menuimpltag.h"

#include <QList>
#include <QPair>
#include <QString>

class Handler;

// An entry made for the text-entry submenu: a menu tag of level 0 for the view
// (no opening entry, placed at 0, 0, 0) whose element name, id and attributes are
// its own.
class TextEntryMenuTag : public MenuImplTag
{
public:
    explicit TextEntryMenuTag(ViewTag *view);
    // Mend: EditorTag::gpTextEntryMenu remembers the last submenu made, and that
    // submenu goes with its menu model; the global forgets it here, so that it
    // never names a deleted menu.
    ~TextEntryMenuTag() override;

    // Mend: a menu tag answers the attributes of the markup menu that declares its
    // level's entries; an entry made here answers its own label, group, id (the
    // collecting tag finds "textentry" by it) and other stored attributes first,
    // then, like any menu tag, the markup menu's (its "fields" and "files").
    QString getAttribute(const QString &name, bool evaluate) override;
};

namespace textentry {

// The id of the submenu under the collecting tag.
extern const QString kMenuId;
// The flow documents the items open.
extern const QString kTextModesUri;
extern const QString kSetPredictionUri;
extern const QString kTutorialUri;
extern const QString kAlternateWordsUri;

// A Handler ("event" "select") with one Href ("uri" the flow) whose "setProperty"
// children carry the parameters, given as name and value pairs in order (values
// that start with "$" are expressions over the view context). Owned by the caller.
Handler *selectHandler(const QString &uri, const QList<QPair<QString, QString>> &parameters);

} // namespace textentry
