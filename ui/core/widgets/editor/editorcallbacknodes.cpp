#include "ui/core/widgets/editor/editorcallbacknodes.h"

#include "ui/core/widgets/editor/editorwidgetimpl.h"

unsigned int EditorCallbackNode::getSupportedTypes(const QString &name)
{
    if (name == QLatin1String(METHOD_action))
        return VARIANT_TYPE_METHOD;
    return MemNode::getSupportedTypes(name);
}

variant EditorCallbackNode::callNative(const QString &name, int argc, variant *argv)
{
    if (name == QLatin1String(METHOD_action))
        return action(argc, argv);
    return MemNode::callNative(name, argc, argv);
}

variant EditorCallbackNode::action(int, variant *)
{
    return VARIANT_NULL;
}

variant InputMethodChangeCallbackNode::action(int argc, variant *argv)
{
    if (argc != 2 || !argv || !argv[0].nodeValue() || !argv[1].nodeValue())
        return VARIANT_INVALID;
    if (!mEditor)
        return VARIANT_NULL;
    Node *list = argv[0].nodeValue();
    Node *item = argv[1].nodeValue();
    const int count = list->getChildCount();
    for (int i = 0; i < count; ++i) {
        if (list->getChild(i).nodeValue() == item) {
            mEditor->setInputMethod(i);
            break;
        }
    }
    return VARIANT_NULL;
}
