#include "ui/tags/editor/textentryproperties.h"

#include "ui/core/widgets/editor/editorwidget.h"

#include "core/memnode.h"

#include <QStringList>

namespace textentry {

const QString kInputMethodsProperty = QStringLiteral("_EE_EDITOR_TextInputMethods");
const QString kCurrentInputMethodProperty = QStringLiteral("_EE_EDITOR_CurrentInputMethod");
const QString kSettingsListProperty = QStringLiteral("TI_SettingsList");
const QString kSelectedItemsProperty = QStringLiteral("TI_SelectedItems");
const QString kCallbacksProperty = QStringLiteral("_EE_EDITOR_CALLBACKS");

namespace {

const QString kContent = QStringLiteral("content");
const QString kLearnWord = QStringLiteral("learnWord");
const QString kOfferCompletion = QStringLiteral("offerCompletion");

// A new memory node held by the variant (the only reference).
variant newNode(const QString &name)
{
    return variant(static_cast<Node *>(new MemNode(name)));
}

MemNode *memNode(const variant &value)
{
    return static_cast<MemNode *>(value.nodeValue());
}

variant contentNode(const QString &name, const QString &content)
{
    variant node = newNode(name);
    memNode(node)->setNativeProperty(kContent, variant(content));
    return node;
}

} // namespace

void publishProperties(Node *context, EditorWidget *editor, const PredictionSettings &settings)
{
    if (!context || !editor)
        return;
    QStringList names;
    QStringList ids;
    unsigned int index = 0;
    editor->getInputMethodList(names, ids, index, false);
    const variant methods = newNode(QStringLiteral("InputMethods"));
    for (int i = 0; i < names.size(); ++i)
        memNode(methods)->append(contentNode(QStringLiteral("InputMethods"), names.at(i) + QLatin1Char(' ') + ids.value(i)));
    const variant current = newNode(kCurrentInputMethodProperty);
    // A value that is no node (no method at that index) adds nothing.
    memNode(current)->append(methods.nodeValue()->getChild(int(index)));

    const variant learnWord = contentNode(kLearnWord, QStringLiteral("Learn my words"));
    const variant offerCompletion = contentNode(kOfferCompletion, QStringLiteral("Offer completions"));
    const variant settingsList = newNode(QStringLiteral("PredictiveSettingsList"));
    memNode(settingsList)->append(learnWord);
    memNode(settingsList)->append(offerCompletion);
    const variant selected = newNode(QStringLiteral("PredictiveSelectedItems"));
    if (settings.offerCompletion)
        memNode(selected)->append(offerCompletion);
    if (settings.learnWord)
        memNode(selected)->append(learnWord);

    const variant callbacks = newNode(kCallbacksProperty);
    memNode(callbacks)->append(variant(editor->getInputMethodCallbackNode()));
    memNode(callbacks)->append(variant(editor->getPredictiveSettingsCallbackNode()));
    memNode(callbacks)->append(variant(editor->getViewAlternateWordsCallbackNode()));

    context->setNativeProperty(kInputMethodsProperty, methods);
    context->setNativeProperty(kCurrentInputMethodProperty, current);
    context->setNativeProperty(kSettingsListProperty, settingsList);
    context->setNativeProperty(kSelectedItemsProperty, selected);
    context->setNativeProperty(kCallbacksProperty, callbacks);
}

} // namespace textentry
