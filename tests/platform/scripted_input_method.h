#pragma once
// A fake of the phone's input method for tests: it calls an input field's
// text-editing hooks directly, through the interface the real one uses, in the
// order a test scripts, and keeps what each call answered.
//
//   ScriptedInputMethod im;
//   im.then("insert", [](ZTextEditInterface &f) { f.insertString({0, 0}, "ab", true); return QString(); })
//     .then("text", [](ZTextEditInterface &f) { return f.getText({-1, -1}, false); });
//   im.run(field);   // im.answers() == {"", "ab"}
#include "ztexteditinterface.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class ScriptedInputMethod
{
public:
    using Step = std::function<QString(ZTextEditInterface &)>;

    ScriptedInputMethod &then(QString name, Step step)
    {
        mSteps.emplace_back(std::move(name), std::move(step));
        return *this;
    }

    void run(ZTextEditInterface &field)
    {
        mAnswers.clear();
        for (auto &step : mSteps)
            mAnswers.append(step.second(field));
    }

    const QStringList &answers() const { return mAnswers; }

    static QString point(const QPoint &p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }

private:
    std::vector<std::pair<QString, Step>> mSteps;
    QStringList mAnswers;
};
