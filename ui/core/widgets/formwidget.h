#pragma once
// The form widget's handle and implementation, as far as the editor needs them
// today: a form can have a jump-box editor open and close it (hideEditor). The
// list machinery, the jump-box search and the form's keys join them with the
// forms work; until then the implementation is a plain SVGWidgetImpl.
//
// GUI thread only.
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/widgets/svgwidgetimpl.h"

class UITag;

class FormWidgetImpl : public SVGWidgetImpl
{
public:
    // Marks the editor tag's editor open (the form's digit handling does this).
    void showEditor(UITag *editorTag);
    // While the editor is open: its tag's "visible" becomes "false", its text is
    // emptied and modal editing left; the form's tag is refreshed.
    void hideEditor();
    bool isEditorShown() const { return mbEditorShown; }

    bool mbEditorShown = false;
    UITag *mpEditorTag = nullptr; // not owned
};

class FormWidget : public SVGWidget
{
public:
    explicit FormWidget(const char *fileName);
    ~FormWidget() override;

    SVGWidgetImpl *makeImpl() const override;
    void hideEditor();
    FormWidgetImpl *formImpl() const { return static_cast<FormWidgetImpl *>(mImpl); }
};
