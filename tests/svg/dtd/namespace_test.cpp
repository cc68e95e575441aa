// The namespace table: lookups take the first matching row.
#include "svg/namespaces/core/dtd/namespace.h"

#include <gtest/gtest.h>
#include <string.h>

using TIRN::XML::Namespace;

namespace {
uint8_t idOf(const char *text)
{
    return Namespace::getNamespace(text, strlen(text));
}
} // namespace

TEST(Namespace, ByIdTheFirstRowWins)
{
    EXPECT_STREQ(Namespace::getNamespace(0x01), "http://www.w3.org/2000/svg");
    EXPECT_STREQ(Namespace::getNamespace(0x10), "http://www.w3.org/2000/svg");
    EXPECT_STREQ(Namespace::getNamespace(0x02), "http://www.w3.org/2001/SMIL20/");
    EXPECT_STREQ(Namespace::getNamespaceCommonPrefix(0x22), "xlink");
    EXPECT_STREQ(Namespace::getNamespaceCommonPrefix(0x28), "zind");
    EXPECT_STREQ(Namespace::getNamespace(0x99), "");
    EXPECT_STREQ(Namespace::getNamespaceCommonPrefix(0), "");
}

TEST(Namespace, ByUriThePrefixRuleInTableOrder)
{
    EXPECT_EQ(idOf("http://www.w3.org/2000/svg"), 0x01);
    EXPECT_EQ(idOf("http://www.w3.org/2001/SMIL20/"), 0x02);
    EXPECT_EQ(idOf("http://www.w3.org/2000/SMIL20/"), 0x02);
    EXPECT_EQ(idOf("http://www.w3.org/2001/SMIL20/Language"), 0x02); // the row's URI is a prefix
    EXPECT_EQ(idOf("http://www.w3.org/1999/xhtml"), 0x04);
    EXPECT_EQ(idOf("http://www.w3.org/2001/xml-events"), 0x24);
    EXPECT_EQ(idOf("http://www.w3.org/2000/sv"), 0);   // shorter than every row
    EXPECT_EQ(idOf("http://example.org/"), 0);
    // The length bounds the text: a URI cut short is not matched.
    EXPECT_EQ(Namespace::getNamespace("http://www.w3.org/2000/svg", 10), 0);
    EXPECT_EQ(Namespace::getNamespace(nullptr, 0), 0);
}
