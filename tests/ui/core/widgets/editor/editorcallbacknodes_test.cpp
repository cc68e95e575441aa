// The editor's script callback nodes.
#include "editor_support.h"

#include "ui/core/widgets/editor/editorcallbacknodes.h"

using namespace editortest;

namespace {

TEST_F(EditorTest, CallbackNodesAreMadeOnceNamedByTheirClassAndOfferAction)
{
    Node *nodes[] = {editor->getInputMethodCallbackNode(), editor->getPredictiveSettingsCallbackNode(),
                     editor->getViewAlternateWordsCallbackNode()};
    const char *names[] = {"InputMethodChangeCallbackNode", "PredictionSettingsCallbackNode",
                           "ViewAlternateWordsCallbackNode"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(nodes[i], nullptr);
        EXPECT_EQ(nodes[i]->getName(), QLatin1String(names[i]));
        EXPECT_EQ(nodes[i]->getSupportedTypes(QStringLiteral("action")), unsigned(VARIANT_TYPE_METHOD));
        EXPECT_EQ(nodes[i]->getSupportedTypes(QStringLiteral("other")),
                  MemNode(QString()).getSupportedTypes(QStringLiteral("other")));
    }
    EXPECT_EQ(editor->getInputMethodCallbackNode(), nodes[0]);
    variant one(5);
    EXPECT_EQ(nodes[1]->callNative(QStringLiteral("action"), 1, &one).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(nodes[2]->callNative(QStringLiteral("action"), 0, nullptr).type(), VARIANT_TYPE_NULL);
}

TEST_F(EditorTest, InputMethodActionWantsAListAndAnItem)
{
    Node *node = editor->getInputMethodCallbackNode();
    variant list(static_cast<Node *>(new MemNode(QStringLiteral("list"))));
    variant item(static_cast<Node *>(new MemNode(QStringLiteral("item"))));
    variant stranger(static_cast<Node *>(new MemNode(QStringLiteral("stranger"))));
    static_cast<MemNode *>(list.nodeValue())->append(item);

    variant found[] = {list, item};
    EXPECT_EQ(node->callNative(QStringLiteral("action"), 2, found).type(), VARIANT_TYPE_NULL);
    variant missing[] = {list, stranger};
    EXPECT_EQ(node->callNative(QStringLiteral("action"), 2, missing).type(), VARIANT_TYPE_NULL);
    variant wrongType[] = {list, variant(1)};
    EXPECT_EQ(node->callNative(QStringLiteral("action"), 2, wrongType).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(node->callNative(QStringLiteral("action"), 1, found).type(), VARIANT_TYPE_INVALID);
    variant three[] = {list, item, item};
    EXPECT_EQ(node->callNative(QStringLiteral("action"), 3, three).type(), VARIANT_TYPE_INVALID);

    // A script keeps the node after its editor went: it answers as without one.
    variant kept(node);
    mCanvas.canvas()->setRootWidget(nullptr);
    Tag::discard(mForm);
    mForm = new FormTag("form", &log, "plain.svg");
    auto *orphan = static_cast<EditorCallbackNode *>(kept.nodeValue());
    EXPECT_EQ(orphan->editor(), nullptr);
    EXPECT_EQ(orphan->callNative(QStringLiteral("action"), 2, found).type(), VARIANT_TYPE_NULL);
}

} // namespace
