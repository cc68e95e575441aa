// Making references absolute by the engine's own rule, and resolving them
// through xml:base and the document's base.
#include "svg/namespaces/core/references/references.h"

#include "svg_support.h"

#include "graphics2d/memory/mmalloc.h"

#include <gtest/gtest.h>
#include <string.h>
#include <string>

namespace {

using TIRN::XML::getAbsoluteURI;
using namespace vesktest;

// The answer as text; "(null)" for null.
std::string absolute(const char *base, const char *reference)
{
    char *answer = getAbsoluteURI(base, base ? strlen(base) : 0, reference, strlen(reference));
    std::string text = answer ? answer : "(null)";
    TIRN::Graphics2D::mmFree(answer);
    return text;
}

TEST(AbsoluteUri, FollowsTheEnginesRule)
{
    const struct {
        const char *base;
        const char *reference;
        const char *expected;
    } cases[] = {
        {"/a/b", "../c.svg", "/a/c.svg"},
        {"/a/", "./c.svg", "/a/c.svg"},
        {"/a", ".x", "/a/.x"},
        {"file:///skins/", "/c.svg", "/c.svg"},                  // a root path against a non-HTTP base
        {"/a/b", "x:y", "x:y"},                                  // a scheme
        {nullptr, "x:y", "x:y"},
        {"/a/b", "C:\\skins\\c.svg", "C:\\skins\\c.svg"},        // a drive letter
        {"http://host/p/q/", "/c.svg", "http://host/c.svg"},     // keeps scheme and host
        {"http://host", "/c.svg", "/c.svg"},                     // no path: the reference as it is
        {nullptr, "c.svg", "(null)"},                            // relative without a base
        {nullptr, "/c.svg", "/c.svg"},
        {"/a/b/c", "..\\d.svg", "/a/b/d.svg"},                    // backslash after ..
        {"/a/b", "../../c.svg", "/c.svg"},
        {"../", "../x", "../../x"},                              // a base of ../ keeps the ..
        {"dir", "../x", "x"},                                    // .. removes the only segment
        {"/a/", "././/x", "/a//x"},
        {"/a/", "..", "/"},
        {"http://host/s/", "a.png", "http://host/s/a.png"},
        {"http://host/s", "a.png", "http://host/s/a.png"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(absolute(c.base, c.reference), c.expected) << c.base << " + " << c.reference;
}

TEST(AbsoluteUri, AnAbsoluteReferenceIsItselfAgainstAnyBase)
{
    const char *bases[] = {nullptr, "", "/", "http://", "http://h", "http://h/a/b/", "../../", "C:\\x\\"};
    const char *references[] = {"x:y", "http://other/a.svg#b", "C:\\a.png", "data:image/png;base64,AA"};
    for (const char *base : bases) {
        for (const char *reference : references)
            EXPECT_EQ(absolute(base, reference), reference);
    }
}

TEST(ResolveUri, AppliesXmlBasesFromTheInnermostOutThenTheDocumentBase)
{
    SvgDocument d;
    d.doc()->baseUri = (char *)TIRN::Graphics2D::mmAlloc(32);
    strcpy(d.doc()->baseUri, "http://host/skins/");
    TIRN::XML::XMLElement *outer = d.add(d.root(), ELEM_g);
    TIRN::XML::XMLElement *inner = d.add(outer, ELEM_g);
    TIRN::XML::XMLElement *image = d.add(inner, ELEM_image);

    auto resolved = [&](const char *reference) {
        char *url = image->resolveUri(reference, 0);
        std::string text = url ? url : "(null)";
        TIRN::Graphics2D::mmFree(url);
        return text;
    };
    EXPECT_EQ(resolved("a.png"), "http://host/skins/a.png");
    ASSERT_EQ(outer->setAttribute(ATTR_xml_base, TIRN::XML::VK_STRING, narrowString("themes/")), 0);
    ASSERT_EQ(inner->setAttribute(ATTR_xml_base, TIRN::XML::VK_STRING, narrowString("dark/")), 0);
    // a.png against dark/, then against themes/, then the document's base;
    // taken the other way round the segments would come out reversed.
    EXPECT_EQ(resolved("a.png"), "http://host/skins/themes/dark/a.png");
    EXPECT_EQ(resolved("../b.png"), "http://host/skins/themes/b.png");
    ASSERT_EQ(inner->setAttribute(ATTR_xml_base, TIRN::XML::VK_STRING, narrowString("http://cdn/x/")), 0);
    EXPECT_EQ(resolved("a.png"), "http://cdn/x/a.png");
    EXPECT_EQ(resolved("/a.png"), "http://cdn/a.png");
}

} // namespace
