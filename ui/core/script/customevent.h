#pragma once
// The script-visible object of an event that the user interface raises into a
// skin document (a host custom event, whose record carries it as its native
// object). The base has nothing of its own: every name is unsupported, reads and
// calls answer null, writes are ignored, it has no name and no children. Kinds
// that carry values (ProgressEvent) derive from it.
//
// Reference counting, text form and equality are Node's. GUI thread only.
#include "core/node.h"

class CustomEvent : public Node
{
public:
    CustomEvent() = default;
    ~CustomEvent() override;

    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;
    variant callNative(const QString &name, int argc, variant *argv) override;
    QString getName() override;
    int getChildCount() override;
    variant getChild(int index) override;
};
