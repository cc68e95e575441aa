#include "datasources/i18n/i18ntranslationnode.h"

#include "player/player.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

int gLiveNodes = 0;
// How deep translate() is nested through node arguments in this thread.
thread_local int tArgumentDepth = 0;

struct DepthScope
{
    DepthScope() { ++tArgumentDepth; }
    ~DepthScope() { --tArgumentDepth; }
};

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

I18NTranslationNode::I18NTranslationNode(const QString &key, const QString &comment)
    : mKey(key), mComment(comment)
{
    ++gLiveNodes;
}

I18NTranslationNode::~I18NTranslationNode()
{
    delete[] mArgs;
    --gLiveNodes;
}

int I18NTranslationNode::liveCount()
{
    return gLiveNodes;
}

unsigned int I18NTranslationNode::getSupportedTypes(const QString &name)
{
    return name == QLatin1String("arg") ? VARIANT_TYPE_METHOD : VARIANT_TYPE_STRING;
}

variant I18NTranslationNode::getNativeProperty(const QString &)
{
    return VARIANT_INVALID;
}

bool I18NTranslationNode::setNativeProperty(const QString &, const variant &)
{
    return false;
}

QString I18NTranslationNode::getName()
{
    return QStringLiteral("i18nTranslationNode");
}

bool I18NTranslationNode::reaches(const I18NTranslationNode *target) const
{
    // The argument graph has no cycles (arg keeps it so), but a visited set keeps the
    // walk linear where nodes are shared.
    QSet<const I18NTranslationNode *> seen;
    QVector<const I18NTranslationNode *> pending{this};
    while (!pending.isEmpty()) {
        const I18NTranslationNode *node = pending.takeLast();
        if (node == target)
            return true;
        if (seen.contains(node))
            continue;
        seen.insert(node);
        for (int i = 0; i < node->mArgCount; ++i) {
            if (auto *child = dynamic_cast<const I18NTranslationNode *>(node->mArgs[i].nodeValue()))
                pending.append(child);
        }
    }
    return false;
}

variant I18NTranslationNode::callNative(const QString &name, int argc, variant *argv)
{
    if (name != QLatin1String("arg"))
        return VARIANT_NULL;
    const int count = argv ? std::max(argc, 0) : 0;
    auto *args = count > 0 ? new variant[count] : nullptr;
    for (int i = 0; i < count; ++i) {
        auto *node = dynamic_cast<I18NTranslationNode *>(argv[i].nodeValue());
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
    return variant(static_cast<Node *>(this));
}

QString I18NTranslationNode::toString()
{
    return translate();
}

QString I18NTranslationNode::argumentText(const variant &value) const
{
    auto *node = dynamic_cast<I18NTranslationNode *>(value.nodeValue());
    if (node && tArgumentDepth >= kMaxArgumentDepth)
        return node->mKey;
    return value.toString();
}

QString I18NTranslationNode::translate() const
{
    Player *player = Player::instance();
    if (!player)
        return QStringLiteral("Error: I18NTranslationNode failed to get a valid Player");
    if (!player->getApp())
        return QStringLiteral("Error: I18NTranslationNode failed to get a valid ZApplication");

    // UTF-8 both ways: an application name in any script comes back as it went.
    const QString text = QCoreApplication::translate("QObject", mKey.toUtf8().constData(),
                                                     mComment.toUtf8().constData());
    if (text.isEmpty())
        return mComment.isEmpty() ? mKey : mComment;

    DepthScope depth;
    QStringList arguments;
    for (int i = 0; i < mArgCount; ++i)
        arguments << argumentText(mArgs[i]);
    return fillMarkers(text, arguments);
}

QString I18NTranslationNode::fillMarkers(const QString &text, const QStringList &arguments)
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
    int copied = 0;
    for (const Marker &marker : markers) {
        const int rank = int(std::lower_bound(numbers.begin(), numbers.end(), marker.number) - numbers.begin());
        if (rank >= arguments.size())
            continue;
        result += text.midRef(copied, marker.position - copied);
        result += arguments.at(rank);
        copied = marker.position + marker.length;
    }
    result += text.midRef(copied);
    return result;
}
