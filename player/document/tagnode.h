#pragma once
// The script face of one tag: the node through which scripts read a child tag by its
// id, the tag's own properties, and any attribute, evaluated.
//
// A property read answers, in this order: the node of a direct child whose id is
// the name (so a child "title" hides the tag's own "title" attribute), the tag's
// own property, the tag's attribute or style-sheet value; VARIANT_INVALID when none
// answers. Writes and method calls go straight to the tag; indexed access reaches
// the children's nodes.
//
// The tag makes its face on first demand and holds one reference; scripts may hold
// more, so the face can outlive the tag. The tag's destructor clears the face's
// pointer first, and from then on the face answers like an empty node: mask 1,
// VARIANT_INVALID, false, no children. It never reaches the freed tag.
#include "core/node.h"

#include <QString>

class Tag;

class TagNode : public Node
{
public:
    // The node's name is the tag's id as it reads now ("id", evaluated).
    explicit TagNode(Tag *tag);
    ~TagNode() override;

    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;
    variant callNative(const QString &name, int argc, variant *argv) override;

    QString getName() override;
    int getChildCount() override;
    // The node of the child at that index; VARIANT_INVALID outside the children.
    variant getChild(int index) override;

    // The tag faced, or null once it is gone.
    Tag *getTag() const { return mTag; }
    // Called by the tag's destructor.
    void clearTag() { mTag = nullptr; }

private:
    Tag *mTag; // not owned
    QString mName;
};
