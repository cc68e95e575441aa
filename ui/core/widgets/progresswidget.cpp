#include "ui/core/widgets/progresswidget.h"

#include <QtGlobal>

ProgressWidget::ProgressWidget(const char *fileName) : SVGWidget(fileName)
{
    mClassName = "ProgressWidget";
    mImpl = makeImpl();
}

ProgressWidget::~ProgressWidget() = default;

SVGWidgetImpl *ProgressWidget::makeImpl() const
{
    return new ProgressWidgetImpl;
}

void ProgressWidget::setText(const char *element, const QChar *text, unsigned long length)
{
    if (mImpl)
        mImpl->setText(element, text, int(qMin<unsigned long>(length, INT_MAX)));
}
