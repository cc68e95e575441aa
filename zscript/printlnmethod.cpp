#include "zscript/printlnmethod.h"

#include "zscript/valueconversion_kjs.h"

#include <kjs/list.h>

#include <cstdio>

KJS::JSValue *PrintMethod::callAsFunction(KJS::ExecState *exec, KJS::JSObject *, const KJS::List &args)
{
    for (int i = 0; i < args.size(); ++i) {
        const QByteArray text = toQString(KJS::JSValue::toString(args.at(i), exec)).toLatin1();
        std::printf("%s", text.constData());
    }
    std::printf("%s", ending());
    return KJS::jsUndefined();
}
