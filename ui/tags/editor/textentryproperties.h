#pragma once
// What the text-entry flows read through their parameters, written on the current
// view context each time an editor builds its "Text Entry" submenu; every value is a
// new memory node, replacing the one of an earlier build:
//
//   _EE_EDITOR_TextInputMethods    "InputMethods": one "InputMethods" child per input
//                                  method ("content" = name, a space, identifier)
//   _EE_EDITOR_CurrentInputMethod  "_EE_EDITOR_CurrentInputMethod": the child above
//                                  at the editor's current index, if there is one
//   TI_SettingsList                "PredictiveSettingsList": "learnWord" ("Learn my
//                                  words") and "offerCompletion" ("Offer completions")
//   TI_SelectedItems               "PredictiveSelectedItems": the settings that are on,
//                                  "offerCompletion" first (none: the editor keeps no
//                                  prediction settings, so both start off)
//   _EE_EDITOR_CALLBACKS           "_EE_EDITOR_CALLBACKS": the editor's three callback
//                                  nodes (input method, prediction settings, alternate
//                                  words)
//
// GUI thread only.
#include <QString>

class EditorWidget;
class Node;

namespace textentry {

extern const QString kInputMethodsProperty;
extern const QString kCurrentInputMethodProperty;
extern const QString kSettingsListProperty;
extern const QString kSelectedItemsProperty;
extern const QString kCallbacksProperty;

// The prediction settings that are on (neither, unless a caller says otherwise).
struct PredictionSettings {
    bool learnWord = false;
    bool offerCompletion = false;
};

// Writes the five properties above on the context, in that order.
void publishProperties(Node *context, EditorWidget *editor, const PredictionSettings &settings = {});

} // namespace textentry
