#include "core/i18n.h"

#include "core/node.h"
#include "core/variant.h"

QString DefaultI18NTranslator::translate(const variant &value)
{
    switch (value.type()) {
    case VARIANT_TYPE_INT:
        return translate(value.intValue());
    case VARIANT_TYPE_BOOL:
        return translate(value.boolValue());
    case VARIANT_TYPE_DOUBLE:
        return translate(value.doubleValue());
    case VARIANT_TYPE_NODE:
        return translate(VARIANT_TO_NODE(value));
    default:
        return value.text();
    }
}

QString DefaultI18NTranslator::translate(int value)
{
    return QString::asprintf("%d", value);
}

QString DefaultI18NTranslator::translate(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString DefaultI18NTranslator::translate(double value)
{
    return QString::asprintf("%f", value);
}

QString DefaultI18NTranslator::translate(Node *node)
{
    return node ? node->toString() : QString();
}

std::atomic<I18NManager *> I18NManager::mpI18NManager{nullptr};

I18NManager *I18NManager::getI18NManager()
{
    // A function-local static is built exactly once even when several threads
    // convert their first value at the same moment.
    static I18NManager *const holder = [] {
        auto *made = new I18NManager(new DefaultI18NTranslator);
        mpI18NManager.store(made);
        return made;
    }();
    return holder;
}
