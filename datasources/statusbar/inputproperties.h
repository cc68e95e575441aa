#pragma once
// The "input" child of "systeminfo": the text-entry state that the editor writes
// for the status bar.
//
//   status    integer, -1 at first; a write of another value stores it and posts
//             status-bar update 502 with the value and this node
//   newword, charset, language
//             strings, null at first, stored as written (nothing posted)
//
// Other names read as invalid and their writes are ignored. The platform has
// nothing to poll: the editor is the only source.
#include "datasources/statusbar/statusvaluenode.h"

class InputProperties : public StatusValueNode
{
public:
    static constexpr int kEventType = StatusId::Input;

    InputProperties() : StatusValueNode(kEventType, -1, -1) {}

    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;

    void checkAndUpdateAppPropStatus() override {}

private:
    // The stored text of a text property, or null for other names.
    QString *text(const QString &name);

    QString mNewWord;
    QString mCharset;
    QString mLanguage;
};
