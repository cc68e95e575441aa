// What a host's element wrappers ask of one element through the door: its kind,
// the walk over the tree, a copy of a subtree, and the editing state of a text.
#include "host/screen_support.h"

#include "svg/namespaces/core/host/mmgelements.h"

#include "graphics2d/memory/mmalloc.h"

#include <gtest/gtest.h>

#include <string.h>

using vesktest::Screen;

namespace {

const char *kKinds = R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
     width="40" height="40">
  <g id="g"><text id="text" y="10">ab</text><textArea id="area" width="30">cd</textArea></g>
  <image id="image" width="4" height="4"/>
  <foreignObject id="foreign" width="4" height="4"/>
  <use id="use" xlink:href="#g"/>
  <rect id="rect" width="4" height="4"/>
</svg>)svg";

} // namespace

TEST(HostElements, EachElementHasTheKindAHostTellsApart)
{
    Screen screen(40, 40);
    ASSERT_EQ(screen.load(kKinds), 0);
    const struct {
        const char *id;
        MMGElementKind kind;
    } cases[] = {{"text", MMG_ELEMENT_TEXT},       {"area", MMG_ELEMENT_TEXT_AREA},
                 {"image", MMG_ELEMENT_IMAGE},     {"foreign", MMG_ELEMENT_FOREIGN_OBJECT},
                 {"use", MMG_ELEMENT_USE},         {"rect", MMG_ELEMENT_OTHER},
                 {"g", MMG_ELEMENT_OTHER}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MMG_elementKind(screen.byId(c.id)), c.kind);
    }
    EXPECT_EQ(MMG_elementKind(MMG_parentElement(MMG_documentRoot(screen.doc()))), MMG_ELEMENT_DOCUMENT);
    EXPECT_EQ(MMG_elementKind(nullptr), MMG_ELEMENT_OTHER);
}

TEST(HostElements, TheTreeIsWalkedAndACopyIsDetachedSuffixedAndMarkedWhole)
{
    Screen screen(40, 40);
    ASSERT_EQ(screen.load(kKinds), 0);
    TIRN::XML::XMLElement *g = screen.byId("g");
    EXPECT_EQ(MMG_elementDocument(g), screen.doc());
    EXPECT_EQ(MMG_parentElement(g), MMG_documentRoot(screen.doc()));
    EXPECT_EQ(MMG_firstChildElement(g), screen.byId("text"));
    EXPECT_EQ(MMG_nextSiblingElement(screen.byId("text")), screen.byId("area"));
    EXPECT_EQ(MMG_nextSiblingElement(screen.byId("area")), nullptr);

    TIRN::XML::XMLElement *copy = MMG_cloneElement(g, "_1", 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(MMG_parentElement(copy), nullptr);
    EXPECT_TRUE(MMG_isRedrawMarked(copy));
    EXPECT_EQ(screen.idOf(MMG_firstChildElement(copy)), "text_1");
    MMG_setRedrawMark(copy, false);
    EXPECT_FALSE(MMG_isRedrawMarked(copy));
    char *text = MMG_elementToString(copy);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(strstr(text, "area_1"), nullptr) << text;
    TIRN::Graphics2D::mmFree(text);
    MMG_destroyTrees(&copy, 1);

    // A document is never copied.
    EXPECT_EQ(MMG_cloneElement(MMG_parentElement(MMG_documentRoot(screen.doc())), "_2", 2), nullptr);
}

TEST(HostElements, OnlyTextsHaveAnEditingStateAndItsSettersClampIntoTheText)
{
    Screen screen(40, 40);
    ASSERT_EQ(screen.load(kKinds), 0);
    TIRN::XML::XMLElement *text = screen.byId("text");
    EXPECT_EQ(MMG_setCursorPosition(text, 1), MMG_TEXT_OK);
    EXPECT_EQ(MMG_cursorPosition(text), 1);
    EXPECT_EQ(MMG_setCursorPosition(text, 9), MMG_TEXT_FAILED);
    EXPECT_EQ(MMG_cursorPosition(text), 2);
    MMG_setCursorVisible(text, true);
    EXPECT_TRUE(MMG_isCursorVisible(text));

    TIRN::XML::XMLElement *rect = screen.byId("rect");
    TIRN::Graphics2D::MMFixedRegion box;
    EXPECT_EQ(MMG_setCursorPosition(rect, 1), MMG_TEXT_FAILED);
    EXPECT_EQ(MMG_cursorPosition(rect), 0);
    EXPECT_EQ(MMG_setInputOffset(rect, 1), MMG_TEXT_FAILED);
    EXPECT_EQ(MMG_glyphBox(rect, 0, &box), MMG_TEXT_FAILED);
    MMG_setCursorVisible(rect, true);
    EXPECT_FALSE(MMG_isCursorVisible(rect));
}
