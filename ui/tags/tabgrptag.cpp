#include "ui/tags/tabgrptag.h"

#include "ui/tags/models/tabgrpdm.h"

#include "ui/core/widgets/tabwidget.h"

#include "player/document/vocabulary.h"

TabgrpTag::TabgrpTag() = default;

TabgrpTag::~TabgrpTag() = default;

Tag *TabgrpTag::createTag()
{
    TabgrpTag *group = new TabgrpTag;
    group->setItemFilter(TAG_TAB);
    group->mFlags |= kFlagContainer;
    return group;
}

int TabgrpTag::indexValue(const char *name)
{
    const QString text = getAttribute(QString::fromLatin1(name), true);
    // Only digits after an optional minus: QString::toInt alone would also read
    // " 2", "2 " and "+2".
    const int digitsFrom = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() <= digitsFrom)
        return -1;
    for (int i = digitsFrom; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return -1;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : -1;
}

SVGWidget *TabgrpTag::makeWidget(const char *file)
{
    auto *strip = new TabWidget(file);
    strip->init(getAttribute(ATTR_TYPE, true) == QLatin1String("carousel"), int(mChildList.size()),
                indexValue("beginScrollIndex"), indexValue("endScrollIndex"));
    char hbox[] = "hbox";
    strip->setLayout(hbox);
    const QByteArray layout = getAttribute(QStringLiteral("layout"), true).toUtf8();
    if (!layout.isEmpty()) {
        QByteArray name = layout;
        strip->setLayout(name.data());
    }
    if (getAttribute(QStringLiteral("sound"), true) == QLatin1String("noendlist"))
        strip->setSoundFeedback(false);
    return strip;
}

SVGDataModel *TabgrpTag::createModel()
{
    return new TabgrpDM(this);
}
