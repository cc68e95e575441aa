#pragma once
// What an editor asks before text is inserted: the text as it would be after the
// insertion, answered true to accept it. No validator ships with the player; the
// interface is the hook an application fills in.
#include <QString>

class ITextValidator
{
public:
    virtual ~ITextValidator() = default;
    virtual bool validate(QString &text) = 0;
};
