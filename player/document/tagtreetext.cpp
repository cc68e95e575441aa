#include "player/document/tagtreetext.h"

#include "player/document/tag.h"
#include "player/document/vocabulary.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace {

QString attributeText(const TagAttr &attribute)
{
    return QString::number(int(attribute.getMode())) + QLatin1Char(':') + attribute.getExpr();
}

// A handler filed under a menu without "data" ends its event key in the process's
// running number (Tag::attachHandler): two builds of one document differ there.
bool hasRunningNumber(const Tag &tag)
{
    const Tag *parent = tag.getParent();
    return tag.getName() == TAG_HANDLER && parent && parent->getName() == TAG_MENU &&
           !parent->getAttributes().count(ATTR_DATA);
}

QString withoutRunningNumber(QString key)
{
    while (!key.isEmpty() && key.back().isDigit())
        key.chop(1);
    return key + QLatin1Char('#');
}

QString tagLine(const Tag &tag, int depth)
{
    QString line = QString(depth * 2, QLatin1Char(' '));
    line += QLatin1String(typeid(tag).name()) + QLatin1Char(' ') + tag.getName();
    line += QStringLiteral(" id=") + tag.getId() + QStringLiteral(" class=") + attributeText(tag.getClassAttr());
    line += QStringLiteral(" line=") + QString::number(tag.getLine()) + QStringLiteral(" flags=") +
            QString::number(tag.getFlags());
    for (const auto &[name, value] : tag.getAttributes()) {
        QString text = attributeText(value);
        if (name == ATTR_EVENT && hasRunningNumber(tag))
            text = withoutRunningNumber(std::move(text));
        line += QLatin1Char(' ') + name + QLatin1Char('=') + text;
    }
    return line + QLatin1Char('\n');
}

} // namespace

QString tagTreeText(const Tag *root)
{
    QString text;
    // Without recursion: a tree may be as deep as the builder allows.
    std::vector<std::pair<const Tag *, int>> pending;
    if (root)
        pending.emplace_back(root, 0);
    while (!pending.empty()) {
        const auto [tag, depth] = pending.back();
        pending.pop_back();
        text += tagLine(*tag, depth);
        const QList<Tag *> &children = tag->getChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back(*child, depth + 1);
    }
    return text;
}
