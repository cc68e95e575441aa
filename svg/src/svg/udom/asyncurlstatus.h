/* URL status records and the global constructor "AsyncURLStatus".
 *
 * Plain records of a success flag, a content type and a content that scripts
 * make with new AsyncURLStatus(success, contentType, content); nothing in the
 * player produces them by itself. Only a boolean and two strings make a
 * record; any other arguments give an object without one, whose every read
 * raises 15. */
#ifndef SVG_UDOM_ASYNCURLSTATUS_H
#define SVG_UDOM_ASYNCURLSTATUS_H

#include "svg/udom/bindingobject.h"

#include <kjs/ustring.h>

struct AsyncURLStatus {
    bool success;
    KJS::UString contentType;
    KJS::UString content;
};

/* A receiver of finished URL requests. Nothing in the player requests URLs
 * for scripts, so nothing implements or calls it. */
class AsyncStatusCallback {
public:
    virtual void operationComplete(AsyncURLStatus *) {}
    virtual ~AsyncStatusCallback() = default;
};

class AsyncURLStatusImp : public UDom::BindingObject {
public:
    /* Takes over status (null: no record). */
    explicit AsyncURLStatusImp(AsyncURLStatus *status) : mStatus(status) {}
    ~AsyncURLStatusImp() override { delete mStatus; }

    const KJS::ClassInfo *classInfo() const override;

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;

private:
    AsyncURLStatus *mStatus;
};

/* The value of the global "AsyncURLStatus": it constructs, it is not called. */
class AsyncURLStatusConstructor : public KJS::JSObject {
public:
    KJS_COLLECTED_CELL
    bool implementsConstruct() const override { return true; }
    using KJS::JSObject::construct;
    KJS::JSObject *construct(KJS::ExecState *exec, const KJS::List &args) override;
};

#endif
