#include "ui/tags/uitag.h"

#include "ui/core/keys/keytranslator.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/models/tagdm.h"
#include "ui/tags/tagtimer.h"

#include "player/document/vocabulary.h"

#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/node.h"

#include <utility>

const QString UITag::CSS_file = QStringLiteral("file");
const QString UITag::CSS_next = QStringLiteral("next");
const QString UITag::CSS_prev = QStringLiteral("prev");
const QString UITag::CSS_nextField = QStringLiteral("nextField");
const QString UITag::CSS_prevField = QStringLiteral("prevField");
const QString UITag::CSS_select = QStringLiteral("select");
const QString UITag::CSS_enableShortcuts = QStringLiteral("enableShortcuts");
const QString UITag::CSS_wrap = QStringLiteral("wrap");
const QString UITag::CSS_wrap_none = QStringLiteral("none");
const QString UITag::CSS_wrap_loop = QStringLiteral("loop");
const QString UITag::CSS_wrap_infinite = QStringLiteral("infinite");

namespace {

const QString kAutoFocus = QStringLiteral("autoFocus");
const QString kFocusDuration = QStringLiteral("focusDuration");
const QString kI18n = QStringLiteral("i18n");
const QString kTranslate = QStringLiteral("translate");

// A decimal integer, 0 when the text is not one.
int decimalOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

bool isVisibleTag(const Tag *tag)
{
    return tag->getFlags() & Tag::kFlagVisible;
}

} // namespace

UITag::UITag()
{
    mpMetaNode = &metaUITag();
    mFlags |= kFlagVisible;
}

UITag::~UITag()
{
    delete mWidget;
    mWidget = nullptr;
    delete mTimer;
    mTimer = nullptr;
}

MetaBase::MetaNode &UITag::metaUITag()
{
    static MetaBase::MetaNode table = [] {
        MetaBase::MetaNode m;
        m.addMethod(QLatin1String(METHOD_refresh), VARIANT_TYPE_NULL, &UITag::scriptRefresh, 0, 0);
        m.addMethod(QLatin1String(METHOD_reload), VARIANT_TYPE_NULL, &UITag::scriptReload, 0, 0);
        m.addMethod(QLatin1String(METHOD_commit), VARIANT_TYPE_NULL, &UITag::scriptCommit, 0, 0);
        m.addMethod(QLatin1String(METHOD_refreshTag), VARIANT_TYPE_NULL, &UITag::scriptRefreshTag, 0, 0);
        m.addMethod(QLatin1String(METHOD_reloadTag), VARIANT_TYPE_NULL, &UITag::scriptReloadTag, 0, 0);
        m.addMethod(QLatin1String(METHOD_commitTag), VARIANT_TYPE_NULL, &UITag::scriptCommitTag, 0, 0);
        m.addProperty(QLatin1String(ATTR_cssclass), VARIANT_TYPE_STRING, &UITag::cssclass,
                      &UITag::setCssclass);
        m.addProperty(QLatin1String(ATTR_class), VARIANT_TYPE_STRING, &UITag::cssclass,
                      &UITag::setCssclass);
        return m;
    }();
    return table;
}

void UITag::setDirty(const char *reason)
{
    if (reason && (reason[0] == 'l' || reason[0] == 's'))
        mDirty = true;
    for (Tag *child : std::as_const(mChildren)) {
        if (isVisibleTag(child))
            child->setDirty(reason);
    }
}

// ---- the widget

SVGWidget *UITag::getWidget()
{
    if (!mWidget)
        createWidget();
    return mWidget;
}

SVGWidget *UITag::createWidget()
{
    const QByteArray file = getFile().toUtf8();
    mWidget = makeWidget(file.isEmpty() ? nullptr : file.constData());
    if (!mWidget)
        return nullptr;
    initializeWidget();
    SVGDataModel *model = mWidget->getDataModel();
    if (!model) {
        model = createModel();
        initializeModel(model);
    }
    mWidget->initializeWidgetData(model);
    mWidget->realize();
    startTimeoutTimer();
    return mWidget;
}

void UITag::startTimeoutTimer()
{
    const QString timeout = getAttribute(ATTR_TIMEOUT, true);
    if (timeout.isNull())
        return;
    if (!mTimer)
        mTimer = new TagTimer(this);
    // Qt refuses a negative interval, which would leave the timer silent: a negative
    // "timeout" counts as 0, like one that is not a number.
    mTimer->start(qMax(0, decimalOrZero(timeout)), true);
}

void UITag::updateWidget()
{
    if (!mWidget)
        return;
    // After the key its handler runs for, when a handler asks for it.
    mWidget->rebuild([this] {
        const QByteArray file = getFile().toUtf8();
        mWidget->recreate(file.isEmpty() ? nullptr : file.constData());
        mWidget->setTag(this);
        mWidget->realize();
        mWidget->setFocus(false, false);
        mWidget->setFocus(true, false);
        repaintWidgetPlace();
    });
}

void UITag::repaintWidgetPlace()
{
    if (mWidget && !mWidget->isHidden()) {
        const MMExtent &place = mWidget->rect();
        mWidget->update(place.x, place.y, place.width, place.height);
    }
}

SVGDataModel *UITag::getDataModel()
{
    return mWidget ? mWidget->getDataModel() : nullptr;
}

SVGWidget *UITag::makeWidget(const char *file)
{
    return new SVGWidget(file);
}

void UITag::initializeWidget()
{
    mWidget->mAutoFocus = getAttribute(kAutoFocus, true) == ENUM_TRUE;
    mWidget->mFocusDuration = quint32(qMax(0, decimalOrZero(getAttribute(kFocusDuration, true))));
}

SVGDataModel *UITag::createModel()
{
    return new TagDM(this);
}

void UITag::initializeModel(SVGDataModel *)
{
}

QString UITag::getFile()
{
    return getAttribute(CSS_file, true);
}

// ---- refresh, reload, commit

void UITag::refreshTag()
{
    if (!mWidget)
        return;
    if (mDirty)
        updateWidget();
    mWidget->refresh();
    mWidget->setEnabled(getAttribute(ATTR_ENABLE, true) != ENUM_FALSE);
    mDirty = false;
}

void UITag::reloadTag()
{
    updateWidget();
}

void UITag::commitTag()
{
}

void UITag::refresh()
{
    refreshTag();
    for (Tag *child : std::as_const(mChildren)) {
        if (isVisibleTag(child))
            static_cast<UITag *>(child)->refresh();
    }
}

void UITag::reload()
{
    for (Tag *child : std::as_const(mChildren)) {
        if (isVisibleTag(child))
            static_cast<UITag *>(child)->reload();
    }
    reloadTag();
}

void UITag::commit()
{
    for (Tag *child : std::as_const(mChildren)) {
        if (isVisibleTag(child))
            static_cast<UITag *>(child)->commit();
    }
    commitTag();
}

variant UITag::scriptRefresh(int, variant *)
{
    refresh();
    return VARIANT_NULL;
}

variant UITag::scriptReload(int, variant *)
{
    reload();
    return VARIANT_NULL;
}

variant UITag::scriptCommit(int, variant *)
{
    commit();
    return VARIANT_NULL;
}

variant UITag::scriptRefreshTag(int, variant *)
{
    refreshTag();
    return VARIANT_NULL;
}

variant UITag::scriptReloadTag(int, variant *)
{
    reloadTag();
    return VARIANT_NULL;
}

variant UITag::scriptCommitTag(int, variant *)
{
    commitTag();
    return VARIANT_NULL;
}

// ---- the other virtual operations

bool UITag::bubbleExecuteHandler(const QString &event, bool defer)
{
    bool ran = false;
    for (Tag *tag = this; tag; tag = tag->getParent()) {
        if (isVisibleTag(tag) && tag->executeHandler(event, defer))
            ran = true;
    }
    return ran;
}

bool UITag::isVisible()
{
    return getAttribute(ATTR_VISIBILITY, true) != ENUM_FALSE;
}

bool UITag::isFocusable()
{
    return true;
}

void UITag::augmentMenu(const QString &, Tag *)
{
}

void UITag::onTimeOut()
{
}

void UITag::focusedIn(QString)
{
}

void UITag::focusedOut()
{
}

// ---- controls, keys, children, class, translation

void UITag::readUIControls(QString &shortcuts, bool &wrap, bool &infinite)
{
    shortcuts = getAttribute(CSS_enableShortcuts, true);
    wrap = false;
    infinite = false;
    const QString mode = getAttribute(CSS_wrap, true);
    if (mode == CSS_wrap_loop) {
        wrap = true;
    } else if (mode == CSS_wrap_infinite) {
        wrap = true;
        infinite = true;
    }
}

KeyTranslator *UITag::createKeyTranslator()
{
    const QString texts[] = {getAttribute(CSS_next, true), getAttribute(CSS_prev, true),
                             getAttribute(CSS_nextField, true), getAttribute(CSS_prevField, true),
                             getAttribute(CSS_select, true)};
    bool any = false;
    for (const QString &text : texts)
        any = any || !text.isEmpty();
    if (!any)
        return nullptr;
    auto *translator = new KeyTranslator;
    QList<int> *lists[] = {&translator->mNext, &translator->mPrev, &translator->mNextField,
                           &translator->mPrevField, &translator->mSelect};
    for (int i = 0; i < 5; ++i)
        KeyTranslator::parseKeyCodes(texts[i], *lists[i]);
    return translator;
}

bool UITag::isUIChild(const Tag *child)
{
    return isVisibleTag(child) && child->getName() != TAG_MENU && child->getName() != TAG_MENUITEM;
}

int UITag::getChildCount() const
{
    int count = 0;
    for (const Tag *child : mChildren)
        count += isUIChild(child) ? 1 : 0;
    return count;
}

UITag *UITag::getChildAt(int index) const
{
    if (index < 0)
        index = 0;
    for (Tag *child : mChildren) {
        if (!isUIChild(child))
            continue;
        if (index-- == 0)
            return static_cast<UITag *>(child);
    }
    return nullptr;
}

variant UITag::cssclass()
{
    return variant(mClass.getValueAsString(true));
}

void UITag::setCssclass(variant value)
{
    const QString text = value.toString();
    if (text == mClass.getValueAsString(true))
        return;
    setClass(text);
    reloadTag();
}

QString UITag::translate(const QString &id, const QString &text)
{
    DataSource *source = DataSourceManager::getDataSource(kI18n);
    if (!source)
        return text;
    const variant root = source->getRootNode(QString());
    Node *node = root.nodeValue();
    if (!node)
        return text;
    variant args[] = {variant(id), variant(text)};
    const variant answer = node->callNative(kTranslate, 2, args);
    // A root that cannot answer leaves the text as it is rather than blanking it.
    if (answer.type() != VARIANT_TYPE_STRING && answer.type() != VARIANT_TYPE_NODE)
        return text;
    // Mend: a source without a text for the id answers the id itself (or nothing);
    // the caller's default text is shown then, never the raw id.
    const QString translated = answer.toString();
    if (translated.isEmpty() || translated == id)
        return text;
    return translated;
}
