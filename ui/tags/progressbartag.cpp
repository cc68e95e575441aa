#include "ui/tags/progressbartag.h"

#include "ui/tags/progresslistener.h"

#include "ui/core/widgets/progresswidget.h"

#include "player/document/vocabulary.h"

#include "core/node.h"

namespace {

const QString kAddListener = QStringLiteral("addListener");
const QString kRemoveListener = QStringLiteral("removeListener");
const QString kStart = QStringLiteral("start");
const QString kFalse = QStringLiteral("false");

} // namespace

ProgressBarTag::ProgressBarTag() = default;

ProgressBarTag::~ProgressBarTag()
{
    // Mend: the listener may outlive the tag inside its node; it must not reach the
    // widget deleted with the tag, and the node's reference is not kept forever.
    releaseDataNode();
}

Tag *ProgressBarTag::createTag()
{
    return new ProgressBarTag;
}

ProgressListener *ProgressBarTag::listener() const
{
    return dynamic_cast<ProgressListener *>(mListener.nodeValue());
}

SVGWidget *ProgressBarTag::makeWidget(const char *file)
{
    return new ProgressWidget(file);
}

void ProgressBarTag::prepareToRunLocal()
{
    // Mend: one preparation, one listener: a second one first takes the first
    // listener off and releases the first node.
    releaseDataNode();
    SVGWidget *widget = getWidget();
    const variant data = getAttributeV(ATTR_DATA, true);
    mDataNode.reset(data.nodeValue());
    if (Tag *label = findChildTag(TAG_TEXT)) {
        const QString text = label->getAttribute(ATTR_LABEL, true);
        if (auto *bar = dynamic_cast<ProgressWidget *>(widget))
            bar->setText("progress-label", text.constData(), static_cast<unsigned long>(text.size()));
    }
    if (!mDataNode || getAttribute(ATTR_VISIBILITY, true) == kFalse || getAttribute(ATTR_ENABLE, true) == kFalse)
        return;
    mListener = variant(static_cast<Node *>(new ProgressListener(widget)));
    variant argument = mListener;
    mDataNode->call(kAddListener, 1, &argument);
    mDataNode->call(kStart, 0, nullptr);
}

void ProgressBarTag::disposeLocal()
{
    releaseDataNode();
}

void ProgressBarTag::releaseDataNode()
{
    if (ProgressListener *held = listener())
        held->clearWidget();
    if (!mDataNode) {
        mListener = VARIANT_NULL;
        return;
    }
    // The node may call back into this tag: hold it until the calls are done.
    const NodePtr<Node> node = std::move(mDataNode);
    if (mListener.nodeValue()) {
        variant argument = mListener;
        mListener = VARIANT_NULL;
        node->call(kRemoveListener, 1, &argument);
    }
}
