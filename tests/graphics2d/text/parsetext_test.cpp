// White-space normalisation, collapsed and preserved, in place and into
// another buffer.
#include "graphics2d/text/mmparsetext.h"

#include <gtest/gtest.h>

#include <string>

using namespace TIRN::Graphics2D;

TEST(ParseText, CollapsesOrPreservesWhiteSpace)
{
    struct Case {
        std::u16string source;
        bool preserve;
        std::u16string expected;
    } cases[] = {
        { u"  a\n b\t\tc", false, u"a b c" },
        { u"  a\n b\t\tc", true, u"  a  b  c" },
        { u"\r\n\t  x  ", false, u"x " },
        { u"a\r\nb", false, u"ab" },
        { u"a\r\nb\u00A0c", true, u"a b c" },
        { u"a\u00A0\u00A0b", false, u"a\u00A0\u00A0b" },
        { u" \t\r\n", false, u"" },
        { u"", true, u"" },
    };
    for (const Case &c : cases) {
        std::u16string inPlace = c.source;
        const uint32_t length = MMParseText(reinterpret_cast<MMWChar *>(&inPlace[0]),
                                            reinterpret_cast<const MMWChar *>(inPlace.c_str()), c.preserve);
        EXPECT_EQ(std::u16string(inPlace.c_str()), c.expected) << "case " << (&c - cases);
        EXPECT_EQ(length, c.expected.size());

        std::u16string copy(c.source.size() + 1, u'#');
        MMParseText(reinterpret_cast<MMWChar *>(&copy[0]), reinterpret_cast<const MMWChar *>(c.source.c_str()),
                    c.preserve);
        EXPECT_EQ(std::u16string(copy.c_str()), c.expected) << "case " << (&c - cases);
    }
}
