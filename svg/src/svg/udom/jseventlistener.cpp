#include "svg/udom/jseventlistener.h"

JsEventListener::JsEventListener(KJS::Interpreter *interpreter, KJS::JSValue *value)
    : mInterpreter(interpreter), mValue(value)
{
}

JsEventListener::~JsEventListener()
{
}

void JsEventListener::handleEvent(TIRN::MMS::Event *)
{
}

bool JsEventListener::equals(TIRN::XML::EventListener *other)
{
    if (!other || other->getType() != SCRIPT_LISTENER)
        return false;
    return static_cast<JsEventListener *>(other)->mValue == mValue;
}
