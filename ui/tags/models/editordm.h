#pragma once
// The data model of a text editor's tag: the field "data" is the editor's display
// text (masked in password mode), read from the tag's editor widget, which is made
// on first use; every other field is the tag's attribute (TagDM). The editor calls
// onModified after each change of its text: the "contentChanged" handlers of the
// tag and of every visible ancestor run.
//
// GUI thread only.
#include "ui/tags/models/tagdm.h"

class EditorDM : public TagDM
{
public:
    explicit EditorDM(UITag *tag) : TagDM(tag) {}

    QString getField(void *item, char *field) override;
    void onModified();
};
