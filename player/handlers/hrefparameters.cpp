#include "player/handlers/hrefparameters.h"

#include "core/aplogprintf.h"

#include <QSet>
#include <QStringList>
#include <QVector>

namespace {

const QString kDefaultContext = QStringLiteral("view");

// The script engine's reserved words, future ones included, and its literals.
const QSet<QString> &reservedWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char *word :
             {"break", "case", "catch", "continue", "default", "delete", "do", "else",
              "finally", "for", "function", "if", "in", "instanceof", "new", "return",
              "switch", "this", "throw", "try", "typeof", "var", "void", "while", "with",
              "abstract", "boolean", "byte", "char", "class", "const", "debugger", "double",
              "enum", "export", "extends", "final", "float", "goto", "implements", "import",
              "int", "interface", "long", "native", "package", "private", "protected",
              "public", "short", "static", "super", "synchronized", "throws", "transient",
              "volatile", "null", "true", "false", "let", "yield"})
            set.insert(QString::fromLatin1(word));
        return set;
    }();
    return words;
}

bool isIdentifierStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == '$';
}

bool isIdentifierPart(QChar c)
{
    const char16_t u = c.unicode();
    return isIdentifierStart(c) || (u >= '0' && u <= '9');
}

} // namespace

bool isScriptIdentifier(const QString &text)
{
    if (text.isEmpty() || !isIdentifierStart(text.at(0)))
        return false;
    for (const QChar c : text) {
        if (!isIdentifierPart(c))
            return false;
    }
    return !reservedWords().contains(text);
}

bool isScriptPropertyPath(const QString &text)
{
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char('.'));
    for (const QStringRef &part : parts) {
        if (!isScriptIdentifier(part.toString()))
            return false;
    }
    return true;
}

void addHrefParameter(const HrefParameter &parameter, HrefParameterTexts &texts)
{
    const QString &name = parameter.name;
    const QString context = parameter.context.isEmpty() ? kDefaultContext : parameter.context;
    if (!isScriptIdentifier(name)) {
        VLOG(4, "Href: the parameter name %s is no script name; the parameter is left out\n",
             qPrintable(name));
        return;
    }
    if (!isScriptPropertyPath(context)) {
        VLOG(4, "Href: the context %s of the parameter %s is no script name; the parameter is left out\n",
             qPrintable(context), qPrintable(name));
        return;
    }
    if (parameter.passesIn) {
        texts.in += context + QStringLiteral("._nextView.") + name + QLatin1Char('=') +
                    parameter.valueCode + QStringLiteral(";\n");
        texts.nativeIn += parameter.valueCode + QLatin1Char(',');
    }
    if (!parameter.takesBack)
        return;
    const QString &result = parameter.result;
    // "view.=..." would be a syntax error that loses every other result.
    if (result.isEmpty()) {
        VLOG(4, "Href: the parameter %s has an empty result; nothing is taken back\n",
             qPrintable(name));
        return;
    }
    if (!isScriptPropertyPath(result)) {
        VLOG(4, "Href: the result %s of the parameter %s is no script name; nothing is taken back\n",
             qPrintable(result), qPrintable(name));
        return;
    }
    texts.out += context + QLatin1Char('.') + result + QLatin1Char('=') + context +
                 QStringLiteral("._nextView.") + name + QStringLiteral(";\n");
    // A native call answers one value: only one such parameter gives a usable target.
    texts.nativeOut += context + QLatin1Char('.') + result;
}
