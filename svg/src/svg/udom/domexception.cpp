#include "svg/udom/domexception.h"

#include <kjs/ExecState.h>
#include <kjs/object.h>

#include <stdio.h>

namespace UDom {

namespace {

struct CodeMessage {
    unsigned int code;
    const char *message;
};

const CodeMessage kMessages[] = {
    {1, "INDEX_SIZE_ERR [The index or size is negative, or greater than the allowed value] at line "},
    {2, "SVG_MATRIX_NOT_INVERTABLE [Matrix has a determinant to zero, and therefore not invertible] at line "},
    {3, "HIERARCHY_REQUEST_ERR [Node inserted at a wrong place] at line "},
    {4, "WRONG_DOCUMENT_ERR [Node used in a different document than the one created it (that doesn't support it)] "
        "at line "},
    {5, "INVALID_CHARACTER_ERR [Invalid or illegal character specified] at line "},
    {7, "NO_MODIFICATION_ALLOWED_ERR [Attempt to modify an object that cannot be modified] at line "},
    {8, "NOT_FOUND_ERR [Attempt to reference a node that does not exist in context] at line "},
    {9, "NOT_SUPPORTED_ERR [Implementation does not support the requested type of object or operation] at line "},
    {11, "INVALID_STATE_ERR [Attempt to use an object that is not, or is no longer, usable] at line "},
    {13, "INVALID_MODIFICATION_ERR [Attempt to modify the type of the underlying object] at line "},
    {14, "NAMESPACE_ERR [Attempt to create or change an object in a way which is incorrect with regard to "
         "namespaces] at line "},
    {15, "INVALID_ACCESS_ERR [The parameter or object is not supported by the underlying object] at line "},
    {17, "TYPE_MISMATCH_ERR [The type of an object is incompatible with the expected type of the parameter "
         "associated to the object] at line "},
};

const char kOtherMessage[] = "DOMException ";

} // namespace

const char *domExceptionMessage(unsigned int code)
{
    for (const CodeMessage &row : kMessages)
        if (row.code == code)
            return row.message;
    return kOtherMessage;
}

void reportError(unsigned int code, KJS::ExecState *exec)
{
    const char *message = domExceptionMessage(code);
    if (exec->hadException())
        exec->clearException(); /* the later report decides */
    exec->setException(KJS::Error::create(exec, KJS::GeneralError, KJS::UString(message), -1, -1, KJS::UString()));
    printf("%s%s\n", "Runtime Error: ", message);
}

KJS::JSValue *reportErrorAndReturn(unsigned int code, KJS::ExecState *exec)
{
    reportError(code, exec);
    return KJS::jsUndefined();
}

bool isError(unsigned int code, KJS::ExecState *exec)
{
    if (code == 0)
        return false;
    reportError(code, exec);
    return true;
}

} // namespace UDom
