#include "datasources/i18n/i18ntextnode.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

// How deep the text of nested node arguments is being made in this thread.
thread_local int tArgumentDepth = 0;

// The texts of the nodes made during the outermost filling of this thread, by node
// and depth (deeper, its own arguments may be keys): a node shared by many
// arguments is made into text once at each depth.
using MadeTexts = QHash<QPair<const Node *, int>, QString>;
thread_local MadeTexts *tTexts = nullptr;

struct DepthScope
{
    DepthScope()
    {
        if (tArgumentDepth++ == 0)
            tTexts = &mTexts;
    }
    ~DepthScope()
    {
        if (--tArgumentDepth == 0)
            tTexts = nullptr;
    }
    MadeTexts mTexts;
};

std::atomic<bool> gCutLogged{false};

// One place marker of a text: where it stands, how long it is and its number.
struct Marker
{
    int position;
    int length;
    int number;
};

// The markers as QString::arg reads them: "%" with an optional "L", then one or
// two digits, the number 1 to 99.
QVector<Marker> findMarkers(const QString &text)
{
    QVector<Marker> markers;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        if (text.at(i) != QLatin1Char('%'))
            continue;
        int j = i + 1;
        if (j < size && text.at(j) == QLatin1Char('L'))
            ++j;
        if (j >= size || !text.at(j).isDigit())
            continue;
        int number = text.at(j).digitValue();
        ++j;
        if (j < size && text.at(j).isDigit()) {
            number = number * 10 + text.at(j).digitValue();
            ++j;
        }
        if (number > 0 && number < 100)
            markers.append({i, j - i, number});
        i = j - 1;
    }
    return markers;
}

} // namespace

I18NTextNode::~I18NTextNode()
{
    delete[] mArgs;
}

unsigned int I18NTextNode::getSupportedTypes(const QString &name)
{
    return name == QLatin1String("arg") ? VARIANT_TYPE_METHOD : VARIANT_TYPE_STRING;
}

bool I18NTextNode::setNativeProperty(const QString &, const variant &)
{
    return false;
}

bool I18NTextNode::reaches(const I18NTextNode *target) const
{
    // The argument graph has no cycles (setArguments keeps it so), but a visited set
    // keeps the walk linear where nodes are shared.
    QSet<const I18NTextNode *> seen;
    QVector<const I18NTextNode *> pending{this};
    while (!pending.isEmpty()) {
        const I18NTextNode *node = pending.takeLast();
        if (node == target)
            return true;
        if (seen.contains(node))
            continue;
        seen.insert(node);
        for (int i = 0; i < node->mArgCount; ++i) {
            if (auto *child = dynamic_cast<const I18NTextNode *>(node->mArgs[i].nodeValue()))
                pending.append(child);
        }
    }
    return false;
}

void I18NTextNode::setArguments(int argc, const variant *argv)
{
    const int count = argv ? std::max(argc, 0) : 0;
    auto *args = count > 0 ? new variant[count] : nullptr;
    for (int i = 0; i < count; ++i) {
        auto *node = dynamic_cast<I18NTextNode *>(argv[i].nodeValue());
        // A node that leads back here would hold this node for ever: its text of the
        // moment takes its place.
        args[i] = node && node->reaches(this) ? variant(node->toString()) : argv[i];
    }
    // The old list goes only after the new one is built: an argument may be held by
    // the old list alone.
    variant *old = mArgs;
    mArgs = args;
    mArgCount = count;
    delete[] old;
}

QStringList I18NTextNode::argumentTexts() const
{
    DepthScope depth;
    QStringList texts;
    for (int i = 0; i < mArgCount; ++i) {
        auto *node = dynamic_cast<I18NTextNode *>(mArgs[i].nodeValue());
        if (node && tArgumentDepth >= kMaxArgumentDepth) {
            texts << node->key();
        } else if (node && tTexts) {
            const auto key = qMakePair(static_cast<const Node *>(node), tArgumentDepth);
            auto known = tTexts->find(key);
            if (known == tTexts->end())
                known = tTexts->insert(key, mArgs[i].toString());
            texts << known.value();
        } else {
            texts << mArgs[i].toString();
        }
    }
    return texts;
}

QString I18NTextNode::fillMarkers(const QString &text, const QStringList &arguments)
{
    if (arguments.isEmpty())
        return text;
    const QVector<Marker> markers = findMarkers(text);
    QVector<int> numbers;
    for (const Marker &marker : markers)
        numbers.append(marker.number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    QString result;
    bool cut = false;
    // Appends what fits below the length limit.
    const auto append = [&](const QStringRef &piece) {
        const int room = kMaxTextLength - result.size();
        cut = cut || piece.size() > room;
        result += piece.left(room);
    };
    int copied = 0;
    for (const Marker &marker : markers) {
        const int rank = int(std::lower_bound(numbers.begin(), numbers.end(), marker.number) - numbers.begin());
        if (rank >= arguments.size())
            continue;
        append(text.midRef(copied, marker.position - copied));
        append(QStringRef(&arguments.at(rank)));
        copied = marker.position + marker.length;
        if (cut)
            break;
    }
    if (!cut)
        append(text.midRef(copied));
    if (cut && !gCutLogged.exchange(true))
        std::fprintf(stderr, "i18n: a filled text longer than %d characters was cut there\n", kMaxTextLength);
    return result;
}
