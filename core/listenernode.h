#pragma once
// A node through which native code listens to an Observable as a script does.
//
// A listener is called by the name of one method: "handle" for general
// listeners, "propertyChanged" for property listeners (see Observable). A
// listener node answers its callback name as a native method and hands the
// call to its subclass's handle(). Because that name reports a method, a call
// through Node::call always runs handle(), even when a script has wrapped the
// listener.
//
//   class SkinListener : public ListenerNode {
//   public:
//       SkinListener() : ListenerNode(Observable::propertyChangedMethodName()) {}
//       variant handle(int argc, variant *argv) override { ...; return VARIANT_NULL; }
//   };
#include "core/memnode.h"

class ListenerNode : public MemNode
{
public:
    // A memory node named "" that answers the callback name.
    explicit ListenerNode(const QString &callbackName);
    ~ListenerNode() override;

    // 512 for the callback name; the memory node's answer otherwise.
    unsigned int getSupportedTypes(const QString &name) override;
    // The callback name runs handle(); any other name the memory node's method.
    variant callNative(const QString &name, int argc, variant *argv) override;

    // The reaction to one notification.
    virtual variant handle(int argc, variant *argv) = 0;

    const QString &getCallbackName() const { return mCallbackName; }

private:
    QString mCallbackName;
};
