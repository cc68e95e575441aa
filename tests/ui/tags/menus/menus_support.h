#pragma once
// What the menu tests share: the project's skins (content/skins/default, its
// default.css), documents of tests/fixtures/menus read by the document builder with
// tags that record what runs on them, a player link whose view context lets the
// documents' expressions run, the first window (its root skin holds the popup
// layers), the sounds played, and keys sent to a widget as the canvas sends them.
#include "ui/core/mainwidget.h"
#include "ui/core/widgets/menuwidget.h"
#include "ui/tags/menus/menuimpltag.h"
#include "ui/tags/menus/menureaper.h"
#include "ui/tags/menutag.h"
#include "ui/tags/models/menuimpldm.h"
#include "ui/tags/viewtag.h"

#include "player/document/tagmaker.h"

#include "document/documentmodel_support.h"
#include "scoped_env.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class DOMElement;
class SVGWidget;

namespace menutest {

using Log = std::vector<std::string>;

// What ran, in order: "select <id>" for an entry's handler (with " (open)" while a
// popup of the soft keys was still open), "key <view id>" for the view's key
// handler, "sound <name>" (the menu's sounds, not the list's navigation sounds).
Log &log();

// An entry whose handler runs are recorded (the document's handlers are not run).
class ProbeMenuTag : public MenuTag
{
public:
    static Tag *make() { return new ProbeMenuTag; }
    bool executeHandler(const QString &event, bool defer) override;
};

// A view that records its "key" handler and, with extra="true", adds an entry of
// its own to every options menu ("<id> extra").
class ProbeViewTag : public ViewTag
{
public:
    static Tag *make() { return new ProbeViewTag; }
    bool executeHandler(const QString &event, bool defer) override;
    void augmentMenu(const QString &group, Tag *items) override;
};

// A form that, with extra="true", adds "<id> extra" to every options menu.
class AugmentingForm : public UITag
{
public:
    static Tag *make() { return new AugmentingForm; }
    void augmentMenu(const QString &group, Tag *items) override;
};

// The id of an entry, "<null>" for none, or "<label>" for an entry made from data.
std::string entryName(Tag *entry);
// The names of a model's entries, in order.
std::vector<std::string> entryNames(MenuImplDM *model);

class MenuTest : public doctest::DocumentModelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The fixture document, prepared (its window and focused tag) and its style
    // sheets read; owned by the test.
    ViewTag *load(const char *name);
    // The tag of the document with that id.
    template <class T = Tag>
    T *byId(const char *id)
    {
        return dynamic_cast<T *>(findById(mView, QString::fromLatin1(id)));
    }
    // The tag with that id at or below the tag, depth first; null when none.
    static Tag *findById(Tag *tag, const QString &id);
    // The view's soft keys, their widget made (and handed to the view).
    MenuImplTag *softkeys();
    // Press and release (or one of them) through the widget's document.
    static void key(SVGWidget *widget, unsigned long code, bool press = true, bool release = true);
    // The element of a widget's document, its wrapper released by the test's end.
    DOMElement *element(SVGWidget *widget, const char *id);
    // The text of a text element; "<none>" without one.
    std::string text(SVGWidget *widget, const char *id);
    // A trait's text; "<none>" without the element.
    std::string trait(SVGWidget *widget, const char *id, const char *name);
    // The vertical translation of the element (pixels), 0 without a transform.
    double translationY(SVGWidget *widget, const char *id);
    // The widget in the first window's layer, or null.
    static SVGWidget *layerWidget(const char *layer);
    // The whole screen drawn (the layers' widgets take their places).
    static void paint();
    // A frame tick of the first window and the events posted meanwhile, then the
    // closed menus deleted.
    static void settle();

    ViewTag *mView = nullptr;
    MenuImplTag *mSoftkeys = nullptr;

private:
    std::vector<DOMElement *> mHeld;
    std::unique_ptr<vesktest::ScopedEnv> mResources;
    QString mStyleBefore;
    QString mDefaultCssBefore;
    std::vector<std::pair<QString, TagMaker::Maker>> mMakersBefore;
    void (*mSoundBefore)(const char *) = nullptr;
};

} // namespace menutest
