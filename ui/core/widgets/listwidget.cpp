#include "ui/core/widgets/listwidget.h"

#include "ui/core/keys/keytranslator.h"
#include "ui/core/widgets/listwidgetimpl.h"

ListWidget::ListWidget(const char *fileName) : SVGWidget(fileName)
{
    mClassName = "ListWidget";
    mImpl = makeImpl();
}

ListWidget::~ListWidget() = default;

SVGWidgetImpl *ListWidget::makeImpl() const
{
    return new ListWidgetImpl;
}

ListWidgetImpl *ListWidget::listImpl() const
{
    return dynamic_cast<ListWidgetImpl *>(mImpl);
}

void ListWidget::recreate(const char *fileName)
{
    ListWidgetImpl *old = listImpl();
    if (!old) {
        SVGWidget::recreate(fileName);
        return;
    }
    const bool wrap = old->mbWrap;
    const bool infinite = old->mbInfinite;
    const bool windowed = old->mbWindowed;
    const quint32 layout = old->mLayoutType;
    const quint32 columns = old->mColumns;
    const quint32 gridRows = old->mGridRows;
    const bool shortcuts = old->mbEnableShortcuts;
    KeyTranslator *translator = old->mpKeyTranslator;
    old->mpKeyTranslator = nullptr;
    SVGWidget::recreate(fileName);
    if (ListWidgetImpl *impl = listImpl()) {
        impl->mbWrap = wrap;
        impl->mbInfinite = infinite;
        impl->mbWindowed = windowed;
        impl->mLayoutType = layout;
        impl->mColumns = columns;
        impl->mGridRows = gridRows;
        impl->mbEnableShortcuts = shortcuts;
        impl->mpKeyTranslator = translator;
    } else {
        delete translator;
    }
}

void ListWidget::setCarouselMode(bool carousel)
{
    if (ListWidgetImpl *impl = listImpl())
        impl->mbCarousel = carousel;
}

void ListWidget::setGridLayout()
{
    if (ListWidgetImpl *impl = listImpl())
        impl->mLayoutType = ListWidgetImpl::GRID_LAYOUT;
}

void ListWidget::setGridShape(quint32 columns, quint32 rows)
{
    ListWidgetImpl *impl = listImpl();
    if (!impl)
        return;
    // Either count 0 leaves the grid without a shape, as it starts.
    const bool shaped = columns > 0 && rows > 0 && columns <= kMaxGridSide && rows <= kMaxGridSide;
    impl->mColumns = shaped ? columns : 0;
    impl->mGridRows = shaped ? rows : 0;
}

void ListWidget::setVerticalLayout()
{
    if (ListWidgetImpl *impl = listImpl())
        impl->mLayoutType = ListWidgetImpl::VERTICAL_LAYOUT;
}

void ListWidget::setLayout(const QString &name)
{
    QByteArray text = name.toUtf8();
    if (ListWidgetImpl *impl = listImpl())
        impl->setLayout(text.data());
}

void ListWidget::setEnableShortcuts(QString text)
{
    if (ListWidgetImpl *impl = listImpl())
        impl->setEnableShortcuts(text);
}

void ListWidgetImpl::installKeyTranslator(ListWidgetImpl *impl, KeyTranslator *translator)
{
    if (!impl) {
        delete translator;
        return;
    }
    if (impl->mpKeyTranslator != translator)
        delete impl->mpKeyTranslator;
    impl->mpKeyTranslator = translator;
}

void ListWidget::setKeyTranslator(KeyTranslator *translator)
{
    ListWidgetImpl::installKeyTranslator(listImpl(), translator);
}

KeyTranslator *ListWidget::getKeyTranslator() const
{
    ListWidgetImpl *impl = listImpl();
    return impl ? impl->mpKeyTranslator : nullptr;
}

void ListWidget::setWrapStyle(bool wrap, bool infinite)
{
    if (ListWidgetImpl *impl = listImpl()) {
        impl->mbWrap = wrap;
        impl->mbInfinite = infinite;
    }
}

void ListWidget::setAllListInstances(bool all)
{
    if (ListWidgetImpl *impl = listImpl())
        impl->mbWindowed = !all;
}

bool ListWidget::startTransition(Tag *tag, char *element, char *handler)
{
    ListWidgetImpl *impl = listImpl();
    return impl && impl->startTransition(tag, element, handler);
}

void ListWidget::highlightSK(unsigned char select, unsigned long instance)
{
    if (ListWidgetImpl *impl = listImpl())
        impl->sendEventToSK(select, instance);
}
