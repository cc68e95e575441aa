#include "zscript/printlnmethod.h"

#include "zscript/valueconversion_kjs.h"

#include <kjs/list.h>

#include <cstdio>

KJS::JSValue *PrintMethod::callAsFunction(KJS::ExecState *exec, KJS::JSObject *, const KJS::List &args)
{
    for (int i = 0; i < args.size(); ++i) {
        // 8-bit text: each character keeps its low byte (U+0141 prints 0x41).
        const QString unicode = toQString(KJS::JSValue::toString(args.at(i), exec));
        QByteArray text(unicode.size(), Qt::Uninitialized);
        for (int k = 0; k < unicode.size(); ++k)
            text[k] = char(unicode.at(k).unicode() & 0xFF);
        std::printf("%s", text.constData());
    }
    std::printf("%s", ending());
    return KJS::jsUndefined();
}
