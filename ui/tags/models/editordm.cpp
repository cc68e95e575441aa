#include "ui/tags/models/editordm.h"

#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/tags/uitag.h"

#include <cstring>

QString EditorDM::getField(void *item, char *field)
{
    if (mTag && field && std::strcmp(field, "data") == 0) {
        if (auto *editor = dynamic_cast<EditorWidget *>(mTag->getWidget()))
            return editor->getDisplayText();
    }
    return TagDM::getField(item, field);
}

void EditorDM::onModified()
{
    if (mTag)
        mTag->bubbleExecuteHandler(QStringLiteral("contentChanged"), true);
}
