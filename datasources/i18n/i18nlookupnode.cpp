#include "datasources/i18n/i18nlookupnode.h"

#include "core/datasource.h"
#include "core/datasourcemanager.h"

I18NLookupNode::I18NLookupNode(const QString &catalog, const QString &textId)
    : mCatalog(catalog), mTextId(textId)
{
}

variant I18NLookupNode::getNativeProperty(const QString &)
{
    return VARIANT_NULL;
}

variant I18NLookupNode::callNative(const QString &name, int argc, variant *argv)
{
    if (name == QLatin1String("arg"))
        setArguments(argc, argv);
    return variant(static_cast<Node *>(this));
}

QString I18NLookupNode::getName()
{
    return QStringLiteral("I18NLookup");
}

QString I18NLookupNode::toString()
{
    return fillMarkers(lookupCatalog(mTextId), argumentTexts());
}

QString I18NLookupNode::lookupCatalog(const QString &textId) const
{
    QString answer;
    DataSource *source = DataSourceManager::getDataSource(QStringLiteral("i18n"));
    const variant root = source ? source->getRootNode(QString()) : VARIANT_NULL;
    const variant language = root.nodeValue()
                                 ? root.nodeValue()->getNativeProperty(QStringLiteral("current_lang"))
                                 : VARIANT_NULL;
    if (Node *catalogs = language.nodeValue()) {
        const int colon = textId.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return QLatin1Char('_') + textId;
        const QString catalog = colon > 0 ? textId.left(colon) : mCatalog;
        const variant texts = catalogs->getNativeProperty(catalog);
        if (Node *node = texts.nodeValue()) {
            const variant text = node->getNativeProperty(textId.mid(colon + 1));
            if (text.type() == VARIANT_TYPE_STRING)
                answer = text.toString();
        }
    }
    return answer.isEmpty() ? textId : answer;
}
