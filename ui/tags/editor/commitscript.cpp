#include "ui/tags/editor/commitscript.h"

#include "zscript/scripting.h"
#include "zscript/valueconversion_kjs.h"
#include "zscript/zscript_kjs.h"

#include <kjs/completion.h>
#include <kjs/interpreter.h>

namespace commitscript {

namespace {

// The words a dot cannot be followed by in the engine's grammar (keywords, future
// reserved words and the literals).
bool isReservedWord(const QString &id)
{
    static const QStringList kWords = {
        QStringLiteral("break"),    QStringLiteral("case"),       QStringLiteral("catch"),
        QStringLiteral("continue"), QStringLiteral("default"),    QStringLiteral("delete"),
        QStringLiteral("do"),       QStringLiteral("else"),       QStringLiteral("finally"),
        QStringLiteral("for"),      QStringLiteral("function"),   QStringLiteral("if"),
        QStringLiteral("in"),       QStringLiteral("instanceof"), QStringLiteral("new"),
        QStringLiteral("return"),   QStringLiteral("switch"),     QStringLiteral("this"),
        QStringLiteral("throw"),    QStringLiteral("try"),        QStringLiteral("typeof"),
        QStringLiteral("var"),      QStringLiteral("void"),       QStringLiteral("while"),
        QStringLiteral("with"),     QStringLiteral("abstract"),   QStringLiteral("boolean"),
        QStringLiteral("byte"),     QStringLiteral("char"),       QStringLiteral("class"),
        QStringLiteral("const"),    QStringLiteral("debugger"),   QStringLiteral("double"),
        QStringLiteral("enum"),     QStringLiteral("export"),     QStringLiteral("extends"),
        QStringLiteral("final"),    QStringLiteral("float"),      QStringLiteral("goto"),
        QStringLiteral("implements"), QStringLiteral("import"),   QStringLiteral("int"),
        QStringLiteral("interface"), QStringLiteral("long"),      QStringLiteral("native"),
        QStringLiteral("package"),  QStringLiteral("private"),    QStringLiteral("protected"),
        QStringLiteral("public"),   QStringLiteral("short"),      QStringLiteral("static"),
        QStringLiteral("super"),    QStringLiteral("synchronized"), QStringLiteral("throws"),
        QStringLiteral("transient"), QStringLiteral("volatile"),  QStringLiteral("null"),
        QStringLiteral("true"),     QStringLiteral("false"),      QStringLiteral("let"),
        QStringLiteral("yield"),
    };
    return kWords.contains(id);
}

bool isIdentifierStart(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == '$';
}

bool isIdentifierPart(QChar c)
{
    const ushort u = c.unicode();
    return isIdentifierStart(c) || (u >= '0' && u <= '9');
}

// Whether the engine would read the name as an array index (decimal, no leading
// zero, below 2^32 - 1).
bool isArrayIndex(const QString &id)
{
    if (id.isEmpty() || id.size() > 10 || (id.size() > 1 && id.at(0) == QLatin1Char('0')))
        return false;
    for (QChar c : id)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return id.toULongLong() < 0xFFFFFFFFull;
}

} // namespace

bool isPlainIdentifier(const QString &id)
{
    if (id.isEmpty() || !isIdentifierStart(id.at(0)))
        return false;
    for (QChar c : id)
        if (!isIdentifierPart(c))
            return false;
    return !isReservedWord(id);
}

QString quoted(const QString &id)
{
    QString out = QStringLiteral("\"");
    for (QChar c : id) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029 || c.isSurrogate()) {
            // Line ends and controls cannot stand in a string literal.
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

bool path(const QStringList &ids, QString &out, QString &reason)
{
    out = QStringLiteral("view.tags");
    for (const QString &id : ids) {
        if (id.isEmpty()) {
            reason = QStringLiteral("a tag on its path has no id");
            return false;
        }
        if (isArrayIndex(id)) {
            reason = QStringLiteral("the id '%1' reads as an index").arg(id);
            return false;
        }
        if (isPlainIdentifier(id))
            out += QLatin1Char('.') + id;
        else
            out += QLatin1Char('[') + quoted(id) + QLatin1Char(']');
    }
    return true;
}

QString text(const QString &path, const QString &expression)
{
    if (expression.isNull())
        return path + QStringLiteral(".commit = function () {};\n\n");
    // One pass: the expression is never searched for placeholders.
    return path + QStringLiteral(".commit = function () {\n\t ") + expression + QStringLiteral(" = ") + path +
           QStringLiteral(".value;\n};\n\n");
}

bool parses(const QString &text)
{
    ZScriptContext *context = Scripting::getScripting()->getContext();
    if (!context || !context->mInterpreter)
        return false;
    const KJS::Completion check =
        context->mInterpreter->checkSyntax(KJS::UString("commit"), 0, toUString(text));
    return check.complType() != KJS::Throw;
}

} // namespace commitscript
