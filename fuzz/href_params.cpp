// Arbitrary names, contexts, literal values and results as the parameters of an
// href: the parameter texts built from them must always be scripts without a
// syntax error, and running them must do only what they are for.
//
// Input: one parameter per line, its fields separated by tabs: name, context, value,
// result. A line of two fields has neither a value nor a result, of three a value.
//
// Checks, in an interpreter of its own (no data sources, no player):
//   - the IN and OUT texts pass the engine's syntax check;
//   - the texts hold one line for each parameter made of script names, and none
//     for the others;
//   - running IN with the contexts made as plain objects stores each passed value,
//     as written, under its name in the context's "_nextView", and makes no global
//     name of its own.
#include "player/document/scriptliteral.h"
#include "player/handlers/hrefparameters.h"

#include <kjs/completion.h>
#include <kjs/interpreter.h>
#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/object.h>
#include <kjs/PropertyNameArray.h>

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

KJS::UString toUString(const QString &text)
{
    return KJS::UString(reinterpret_cast<const KJS::UChar *>(text.constData()), text.size());
}

QString toQString(const KJS::UString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), text.size());
}

struct Parameter
{
    HrefParameter href;
    QString value; // the literal, when passesIn
};

QList<Parameter> parametersOf(const QByteArray &input)
{
    QList<Parameter> parameters;
    for (const QByteArray &line : input.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 2)
            continue;
        Parameter parameter;
        parameter.href.name = QString::fromUtf8(fields.at(0));
        parameter.href.context = QString::fromUtf8(fields.at(1));
        if (fields.size() >= 3) {
            parameter.href.passesIn = true;
            parameter.value = QString::fromUtf8(fields.at(2));
            parameter.href.valueCode = scriptStringLiteral(parameter.value);
        }
        if (fields.size() >= 4) {
            parameter.href.takesBack = true;
            parameter.href.result = QString::fromUtf8(fields.at(3));
        }
        parameters.append(parameter);
    }
    return parameters;
}

QString contextOf(const Parameter &parameter)
{
    return parameter.href.context.isEmpty() ? QStringLiteral("view") : parameter.href.context;
}

bool accepted(const Parameter &parameter)
{
    return isScriptIdentifier(parameter.href.name) && isScriptPropertyPath(contextOf(parameter));
}

QSet<QString> globalNames(KJS::Interpreter *interpreter)
{
    KJS::ExecState *exec = interpreter->globalExec();
    KJS::PropertyNameArray names;
    interpreter->globalObject()->getPropertyNames(exec, names, KJS::PropertyMap::IncludeDontEnumProperties);
    QSet<QString> set;
    for (int i = 0; i < names.size(); ++i)
        set.insert(toQString(names[i].ustring()));
    return set;
}

// The object at the path below the global object, made as plain objects where
// nothing is there yet; null where something else is (a built-in value).
KJS::JSObject *objectAt(KJS::Interpreter *interpreter, const QString &path)
{
    KJS::ExecState *exec = interpreter->globalExec();
    KJS::JSObject *object = interpreter->globalObject();
    for (const QString &part : path.split(QLatin1Char('.'))) {
        const KJS::Identifier name(toUString(part));
        KJS::JSValue *value = object->get(exec, name);
        if (KJS::JSValue::isUndefined(value)) {
            KJS::JSObject *made = interpreter->builtinObject()->construct(exec, KJS::List::empty());
            object->put(exec, name, made);
            value = made;
        }
        object = KJS::JSValue::getObject(value);
        if (!object)
            return nullptr;
    }
    return object;
}

void checkSyntax(KJS::Interpreter *interpreter, const QString &text)
{
    const KJS::Completion syntax = interpreter->checkSyntax("fuzz", 0, toUString(text));
    check(syntax.complType() != KJS::Throw);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QList<Parameter> parameters =
        parametersOf(QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size)));
    HrefParameterTexts texts;
    for (const Parameter &parameter : parameters)
        addHrefParameter(parameter.href, texts);

    KJS::JSLock lock;
    KJS::Interpreter *interpreter = new KJS::Interpreter;
    interpreter->ref();
    checkSyntax(interpreter, texts.in);
    checkSyntax(interpreter, texts.out);
    if (!texts.nativeIn.isEmpty())
        checkSyntax(interpreter, QStringLiteral("f(") + texts.nativeIn.chopped(1) + QStringLiteral(")"));

    // The contexts of the parameters that went in, as plain objects with a
    // "_nextView" each; then IN runs.
    bool contextsMade = true;
    int passedIn = 0;
    int takenBack = 0;
    for (const Parameter &parameter : parameters) {
        if (accepted(parameter) && parameter.href.takesBack && isScriptPropertyPath(parameter.href.result))
            ++takenBack;
        if (!accepted(parameter) || !parameter.href.passesIn)
            continue;
        ++passedIn;
        KJS::JSObject *context = objectAt(interpreter, contextOf(parameter));
        contextsMade = contextsMade && context &&
                       objectAt(interpreter, contextOf(parameter) + QStringLiteral("._nextView"));
    }
    // One line for each parameter that went in (a literal never holds a line break).
    check(texts.in.count(QLatin1Char('\n')) == passedIn);
    check(texts.out.count(QLatin1Char('\n')) == takenBack);
    const QSet<QString> namesBefore = globalNames(interpreter);
    const KJS::Completion run = interpreter->evaluate("fuzz", 0, toUString(texts.in));
    if (contextsMade && run.complType() == KJS::Normal) {
        check(globalNames(interpreter) == namesBefore);
        // The last value passed under each name is the one stored.
        for (int i = parameters.size() - 1; i >= 0; --i) {
            const Parameter &parameter = parameters.at(i);
            if (!accepted(parameter) || !parameter.href.passesIn)
                continue;
            KJS::JSObject *nextView =
                objectAt(interpreter, contextOf(parameter) + QStringLiteral("._nextView"));
            check(nextView);
            KJS::ExecState *exec = interpreter->globalExec();
            KJS::JSValue *stored = nextView->get(exec, KJS::Identifier(toUString(parameter.href.name)));
            check(KJS::JSValue::isString(stored));
            const QString text = toQString(KJS::JSValue::toString(stored, exec));
            // An earlier parameter of the same context and name was overwritten.
            bool later = false;
            for (int j = i + 1; j < parameters.size(); ++j) {
                const Parameter &other = parameters.at(j);
                later = later || (accepted(other) && other.href.passesIn &&
                                  other.href.name == parameter.href.name);
            }
            if (!later)
                check(text == parameter.value);
        }
    }
    interpreter->deref();
    KJS::Interpreter::collect();
    return 0;
}
