#include "datasources/i18n/i18ntranslationnode.h"

#include "player/player.h"

#include <QCoreApplication>

namespace {

int gLiveNodes = 0;

} // namespace

I18NTranslationNode::I18NTranslationNode(const QString &key, const QString &comment)
    : mKey(key), mComment(comment)
{
    ++gLiveNodes;
}

I18NTranslationNode::~I18NTranslationNode()
{
    --gLiveNodes;
}

int I18NTranslationNode::liveCount()
{
    return gLiveNodes;
}

variant I18NTranslationNode::getNativeProperty(const QString &)
{
    return VARIANT_INVALID;
}

QString I18NTranslationNode::getName()
{
    return QStringLiteral("i18nTranslationNode");
}

variant I18NTranslationNode::callNative(const QString &name, int argc, variant *argv)
{
    if (name != QLatin1String("arg"))
        return VARIANT_NULL;
    setArguments(argc, argv);
    return variant(static_cast<Node *>(this));
}

QString I18NTranslationNode::toString()
{
    return translate();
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

    return fillMarkers(text, argumentTexts());
}
