#include "datasources/i18n/i18nrootnode.h"

#include "datasources/i18n/i18ntranslationnode.h"

#include "player/player.h"
#include "ui/core/globalcontext.h"

unsigned int I18NRootNode::getSupportedTypes(const QString &name)
{
    if (name == QLatin1String("translate") || name == QLatin1String("languageChanged")
        || name == QLatin1String("setLanguage"))
        return VARIANT_TYPE_METHOD;
    return VARIANT_TYPE_INVALID;
}

variant I18NRootNode::getNativeProperty(const QString &)
{
    return VARIANT_INVALID;
}

bool I18NRootNode::setNativeProperty(const QString &, const variant &)
{
    return false;
}

QString I18NRootNode::getName()
{
    return QStringLiteral("I18NRootNode");
}

variant I18NRootNode::callNative(const QString &name, int argc, variant *argv)
{
    if (name == QLatin1String("translate"))
        return translate(argv ? argc : 0, argv);
    if (name == QLatin1String("languageChanged"))
        languageChanged();
    return VARIANT_NULL;
}

variant I18NRootNode::translate(int argc, const variant *argv)
{
    auto isString = [](const variant &value) { return (value.type() & VARIANT_TYPE_STRING) != 0; };
    I18NTranslationNode *node;
    if (argc == 2 && isString(argv[0]) && isString(argv[1]))
        node = new I18NTranslationNode(argv[0].toString(), argv[1].toString());
    else if (argc == 1 && isString(argv[0]))
        node = new I18NTranslationNode(argv[0].toString(), QStringLiteral(""));
    else
        node = new I18NTranslationNode(QStringLiteral("Bad Arguments"), QStringLiteral(""));
    return variant(static_cast<Node *>(node));
}

void I18NRootNode::languageChanged()
{
    GlobalContext::getContext()->updateLanguage(nullptr);
    // The player as it is: a change of language before the player exists has no
    // strings to reload.
    if (Player *player = Player::instance())
        player->callNative(QStringLiteral("loadString"), 0, nullptr);
}
