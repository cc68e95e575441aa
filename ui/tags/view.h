#pragma once
// The tag of the element "view": a visible tag that also holds the view's script
// state (ViewControl: generated script, imported scripts, id map) and its style
// sheets.
//
// What scripts see of a view beyond its attributes:
//   view.generatedScript            the script text its tags generated (string)
//   view.getElementById("ok")       the node of the tag with that id, null if none
// Every other write to a view from a script is ignored.
//
// A first cut: the operations the document model relies on. Loading the view's
// style sheets and imported scripts (processImports) joins it with the UI-tags
// issue.
#include "player/viewcontrol.h"
#include "ui/tags/uitag.h"

#include <memory>

class CSS;

class View : public UITag, public ViewControl
{
public:
    View();
    ~View() override;

    // "generatedScript": 128; "getElementById": 512; others as MetaBase answers.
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

private:
    std::unique_ptr<CSS> mViewCss;
};
