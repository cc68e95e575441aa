#pragma once
// The script callback nodes an editor hands to the text-entry flows, through which
// those flows report back: a chosen input method, changed prediction settings and
// the alternate-word view. Each is a memory node named by its class with one script
// method, "action":
//
//   InputMethodChangeCallbackNode.action(list, item)
//       exactly two node arguments (else VARIANT_INVALID); the item's index among
//       the list's children becomes the editor's input method; answers null
//   PredictionSettingsCallbackNode.action(...), ViewAlternateWordsCallbackNode.action(...)
//       answer null
//
// The editor holds one reference to each node it made. A node that outlives its
// editor (a script keeps it) answers as if it had none.
#include "core/memnode.h"

class EditorWidgetImpl;

class EditorCallbackNode : public MemNode
{
public:
    EditorCallbackNode(const QString &name, EditorWidgetImpl *editor) : MemNode(name), mEditor(editor) {}

    static constexpr char METHOD_action[] = "action";

    // 512 (a method) for "action", else MemNode's answer.
    unsigned int getSupportedTypes(const QString &name) override;
    variant callNative(const QString &name, int argc, variant *argv) override;

    // The editor goes: from now on the node has none.
    void forgetEditor() { mEditor = nullptr; }
    EditorWidgetImpl *editor() const { return mEditor; }

protected:
    // "action": null, whatever the arguments.
    virtual variant action(int argc, variant *argv);

    EditorWidgetImpl *mEditor; // not owned
};

class InputMethodChangeCallbackNode : public EditorCallbackNode
{
public:
    explicit InputMethodChangeCallbackNode(EditorWidgetImpl *editor)
        : EditorCallbackNode(QStringLiteral("InputMethodChangeCallbackNode"), editor)
    {
    }

protected:
    variant action(int argc, variant *argv) override;
};

class PredictionSettingsCallbackNode : public EditorCallbackNode
{
public:
    explicit PredictionSettingsCallbackNode(EditorWidgetImpl *editor)
        : EditorCallbackNode(QStringLiteral("PredictionSettingsCallbackNode"), editor)
    {
    }
};

class ViewAlternateWordsCallbackNode : public EditorCallbackNode
{
public:
    explicit ViewAlternateWordsCallbackNode(EditorWidgetImpl *editor)
        : EditorCallbackNode(QStringLiteral("ViewAlternateWordsCallbackNode"), editor)
    {
    }
};
