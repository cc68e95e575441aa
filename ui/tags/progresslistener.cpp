#include "ui/tags/progresslistener.h"

#include "ui/core/script/progressevent.h"

#include "ui/core/widgets/svgwidget.h"

#include "core/nodeptr.h"
#include "core/observable.h"

namespace {

const QString kProgress = QStringLiteral("progress");

} // namespace

ProgressListener::ProgressListener(SVGWidget *widget)
    : ListenerNode(Observable::handleMethodName()), mWidget(widget)
{
}

variant ProgressListener::handle(int argc, variant *argv)
{
    if (!mWidget || argc != 1 || !argv)
        return VARIANT_NULL;
    Node *reporter = argv[0].nodeValue();
    if (!reporter)
        return VARIANT_NULL;
    const variant progress = reporter->getProperty(kProgress);
    if (progress.type() != VARIANT_TYPE_INT)
        return VARIANT_NULL;
    const NodePtr<ProgressEvent> report(new ProgressEvent("progress"));
    report->setProgress(progress.intValue());
    report->setMaxValue(100);
    mWidget->processEvent(report->event());
    return VARIANT_NULL;
}
