#include "ui/core/widgets/tabwidget.h"

TabWidgetImpl::~TabWidgetImpl() = default;

void TabWidgetImpl::init(bool carousel, int instances, int first, int second)
{
    if (carousel) {
        mbWrap = true;
        mbInfinite = true;
        mbCarousel = true;
    }
    // A negative count would read as a huge one where the list sizes its storage.
    mInstanceCount = quint32(qMax(0, instances));
    mTabFirst = first;
    mTabSecond = second;
}

TabWidget::TabWidget(const char *fileName) : SVGWidget(fileName)
{
    mClassName = "TabWidget";
    mImpl = makeImpl();
}

TabWidget::~TabWidget() = default;

SVGWidgetImpl *TabWidget::makeImpl() const
{
    return new TabWidgetImpl;
}

TabWidgetImpl *TabWidget::tabImpl() const
{
    return dynamic_cast<TabWidgetImpl *>(mImpl);
}

void TabWidget::init(bool carousel, int instances, int first, int second)
{
    if (TabWidgetImpl *impl = tabImpl())
        impl->init(carousel, instances, first, second);
}

void TabWidget::setSoundFeedback(bool on) const
{
    if (TabWidgetImpl *impl = tabImpl())
        impl->mbSoundFeedback = on;
}

void TabWidget::setLayout(char *name) const
{
    if (TabWidgetImpl *impl = tabImpl())
        impl->setLayout(name);
}
