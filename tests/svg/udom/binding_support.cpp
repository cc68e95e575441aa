#include "binding_support.h"

#include "svg/udom/methodobjects.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgmatriximp.h"
#include "svg/udom/svgpathimp.h"
#include "svg/udom/svgrectimp.h"
#include "svg/udom/svgrgbcolorimp.h"
#include "zscript/collectedcell_kjs.h"

#include <kjs/JSLock.h>
#include <kjs/collector.h>
#include <kjs/JSVariableObject.h>
#include <kjs/completion.h>
#include <kjs/ustring.h>

using TIRN::Graphics2D::MMPoint2D;
using UDom::valueToFixed;

namespace udomtest {

namespace {

typedef KJS::JSValue *(*Make)(KJS::ExecState *exec, const KJS::List &args);

class Factory : public KJS::JSObject
{
public:
    KJS_COLLECTED_CELL
    explicit Factory(Make make) : mMake(make) {}
    bool isFunctionType() const override { return true; }
    bool implementsCall() const override { return true; }
    KJS::JSValue *callAsFunction(KJS::ExecState *exec, KJS::JSObject *, const KJS::List &args) override
    {
        return mMake(exec, args);
    }

private:
    Make mMake;
};

KJS::JSValue *makeRect(KJS::ExecState *exec, const KJS::List &args)
{
    return new SVGRectImp(new SVGRect{valueToFixed(exec, args.at(0)), valueToFixed(exec, args.at(1)),
                                      valueToFixed(exec, args.at(2)), valueToFixed(exec, args.at(3))});
}

KJS::JSValue *makePoint(KJS::ExecState *exec, const KJS::List &args)
{
    return new SVGPointImp(new MMPoint2D{valueToFixed(exec, args.at(0)), valueToFixed(exec, args.at(1))});
}

KJS::JSValue *makeMatrix(KJS::ExecState *exec, const KJS::List &args)
{
    SVGMatrix *m = new SVGMatrix(SVGMatrix::identity());
    m->a = valueToFixed(exec, args.at(0));
    m->b = valueToFixed(exec, args.at(1));
    m->c = valueToFixed(exec, args.at(2));
    m->d = valueToFixed(exec, args.at(3));
    m->e = valueToFixed(exec, args.at(4));
    m->f = valueToFixed(exec, args.at(5));
    return new SVGMatrixImp(m);
}

KJS::JSValue *makePath(KJS::ExecState *, const KJS::List &)
{
    return new SVGPathImp(SVGPathImp::newPath());
}

KJS::JSValue *makeColor(KJS::ExecState *exec, const KJS::List &args)
{
    return new SVGRGBColorImp(
        new SVGRGBColor{KJS::JSValue::toUInt32(args.at(0), exec), KJS::JSValue::toUInt32(args.at(1), exec), KJS::JSValue::toUInt32(args.at(2), exec)});
}

KJS::JSValue *makePlain(KJS::ExecState *exec, const KJS::List &)
{
    KJS::JSObject *object = new KJS::JSObject();
    object->put(exec, KJS::Identifier("x"), KJS::jsNumber(1));
    return object;
}

std::string utf8(const KJS::UString &text)
{
    return text.UTF8String().c_str();
}

} // namespace

double Outcome::number() const
{
    return value && KJS::JSValue::isNumber(value) ? KJS::JSValue::getNumber(value) : -12345.678;
}

BindingHarness::BindingHarness()
{
    KJS::JSLock lock;
    UDom::initMethodObjects();
    mInterpreter = new KJS::Interpreter();
    mInterpreter->ref();
    const struct {
        const char *name;
        Make make;
    } factories[] = {{"SVGRect", makeRect},   {"SVGPoint", makePoint},       {"SVGMatrix", makeMatrix},
                     {"SVGPath", makePath},   {"SVGRGBColor", makeColor},    {"PlainObject", makePlain}};
    for (const auto &f : factories)
        defineGlobal(f.name, new Factory(f.make));
}

BindingHarness::~BindingHarness()
{
    KJS::JSLock lock;
    mInterpreter->deref();
}

KJS::ExecState *BindingHarness::exec() const
{
    return mInterpreter->globalExec();
}

void BindingHarness::defineGlobal(const char *name, KJS::JSValue *value)
{
    KJS::JSLock lock;
    mInterpreter->globalObject()->put(exec(), KJS::Identifier(name), value);
}

Outcome BindingHarness::run(const std::string &code)
{
    KJS::JSLock lock;
    const KJS::Completion c = mInterpreter->evaluate(KJS::UString("test"), 1, KJS::UString(code.c_str()));
    Outcome out;
    out.value = c.value();
    if (c.complType() == KJS::Throw) {
        out.threw = true;
        KJS::JSValue *error = c.value();
        if (error && KJS::JSValue::isObject(error))
            out.text = utf8(KJS::JSValue::toString(KJS::JSValue::getObject(error)->get(exec(), KJS::Identifier("message")), exec()));
        else if (error)
            out.text = utf8(KJS::JSValue::toString(error, exec()));
    } else if (out.value) {
        out.text = utf8(KJS::JSValue::toString(out.value, exec()));
    }
    exec()->clearException();
    return out;
}

void collectNow()
{
    KJS::JSLock lock;
    KJS::Collector::collect();
}

} // namespace udomtest
