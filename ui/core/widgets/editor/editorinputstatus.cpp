// The editor's input-status indicator in the status bar
// (statusbar.systeminfo.input) and its input-method callbacks.
#include "ui/core/widgets/editor/editorwidgetimpl.h"

#include "ui/core/widgets/editor/editorcallbacknodes.h"

#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "utillanguage.h"

namespace {

const QString kStatus = QStringLiteral("status");

// The values that take the indicator down, written in this order: the status bar
// sees each as a change.
const int kClearSequence[] = {20, 9, 11, 13, 15, 17, 19};

const char *const kInputMethodNames[] = {"word", "abc", "number", "symbol", "pinyin", "bopomofo", "stroke",
                                         "emoticon"};

// The node of the property `name` of the node held by `holder`.
variant childNode(const variant &holder, const QString &name)
{
    Node *node = holder.nodeValue();
    if (!node)
        return VARIANT_NULL;
    variant child = node->getNativeProperty(name);
    return child.nodeValue() ? child : VARIANT_NULL;
}

// Runs `write` on the input-status node, when there is one; the node is held for
// the length of the call.
template <typename Write>
void withStatusNode(Write write)
{
    DataSource *source = DataSourceManager::getDataSource(QStringLiteral("statusbar"));
    if (!source)
        return;
    const variant input = childNode(childNode(source->getRootNode(QString()), QStringLiteral("systeminfo")),
                                    QStringLiteral("input"));
    if (Node *node = input.nodeValue())
        write(node);
}

} // namespace

QString EditorWidgetImpl::charsetOfLanguage(int languageId)
{
    switch (languageId) {
    case 11:
        return QStringLiteral("greek");
    case 15:
        return QStringLiteral("thai");
    case 23:
    case 29:
    case 30:
    case 33:
        return QStringLiteral("cyrillic");
    case 34:
        return QStringLiteral("hebrew");
    case 35:
        return QStringLiteral("arabic");
    default:
        return QStringLiteral("roman");
    }
}

int EditorWidgetImpl::inputMethodNumber(const QString &name)
{
    for (int i = 0; i < int(sizeof kInputMethodNames / sizeof *kInputMethodNames); ++i)
        if (name == QLatin1String(kInputMethodNames[i]))
            return i;
    return -1;
}

Node *EditorWidgetImpl::getInputStatusAIANode()
{
    Node *found = nullptr;
    withStatusNode([&found](Node *node) { found = node; });
    return found;
}

void EditorWidgetImpl::updateAIA(bool flag)
{
    withStatusNode([this, flag](Node *node) {
        node->setNativeProperty(QStringLiteral("charset"),
                                variant(charsetOfLanguage(UTIL_Language::getSystemLanguageId())));
        QStringList names;
        QStringList ids;
        unsigned int index = 0;
        getInputMethodList(names, ids, index, flag);
        int status = -1;
        if (index != 0 && index < unsigned(names.size()) && !names.at(int(index)).isEmpty())
            status = inputMethodNumber(names.at(int(index)));
        node->setNativeProperty(kStatus, variant(status));
    });
}

void EditorWidgetImpl::clearAIA()
{
    withStatusNode([](Node *node) {
        for (int value : kClearSequence)
            node->setNativeProperty(kStatus, variant(value));
    });
}

void EditorWidgetImpl::getInputMethodList(QStringList &names, QStringList &ids, unsigned int &index, bool)
{
    names.clear();
    ids.clear();
    index = 0;
}

Node *EditorWidgetImpl::getInputMethodCallbackNode()
{
    if (!mInputMethodChangeCallback)
        mInputMethodChangeCallback.reset(new InputMethodChangeCallbackNode(this));
    return mInputMethodChangeCallback.get();
}

Node *EditorWidgetImpl::getPredictionSettingsCallbackNode()
{
    if (!mPredictionSettingsCallback)
        mPredictionSettingsCallback.reset(new PredictionSettingsCallbackNode(this));
    return mPredictionSettingsCallback.get();
}

Node *EditorWidgetImpl::getViewAlternateWordsCallbackNode()
{
    if (!mViewAlternateWordsCallback)
        mViewAlternateWordsCallback.reset(new ViewAlternateWordsCallbackNode(this));
    return mViewAlternateWordsCallback.get();
}
