// Value syntax over a parse context that is no document: the key table and
// the flags it is given are all it reaches, and a context without hooks
// keeps references to other files as written and reads event names as
// custom events.
#include "svg/namespaces/core/status/enginestatus.h"
#include "svg/namespaces/core/syntax/parsecontext.h"
#include "svg/namespaces/core/syntax/timing.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"

#include <gtest/gtest.h>
#include <string.h>

using namespace TIRN;
using namespace TIRN::XML;

namespace {

class BareContext : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(context.idMap.initialize(false), 0); }
    void TearDown() override { context.idMap.deinitialize(); }

    const char *keyOf(uint32_t index) const
    {
        const XMLIdmapEntry *entry = context.idMap.getEntry(index);
        return entry ? (const char *)entry->key : "";
    }

    XMLParseContext context{};
};

int href(XMLParseContext *context, const char *text, uint32_t *index)
{
    return parseHref(context, text, strlen(text), index);
}

} // namespace

TEST_F(BareContext, ReferencesEnterItsKeyTable)
{
    uint32_t index = XMLIdmap::NoIndex;
    ASSERT_EQ(href(&context, "#shape", &index), 0);
    EXPECT_STREQ(keyOf(index), "shape");
    uint32_t again = XMLIdmap::NoIndex;
    ASSERT_EQ(href(&context, "url(#shape)", &again), 0);
    EXPECT_EQ(again, index);

    // No way to fetch files: the reference is kept as written.
    ASSERT_EQ(href(&context, "pictures/sun.png", &index), 0);
    EXPECT_STREQ(keyOf(index), "pictures/sun.png");

    // Inline data without a host to decode it: the entry is made and the
    // bytes are freed here.
    ASSERT_EQ(href(&context, "data:image/png;base64,AAAA", &index), 0);
    EXPECT_STREQ(keyOf(index), "mmbase640");
    EXPECT_EQ(context.inlineImageCount, 1u);
}

TEST_F(BareContext, NoContextReadsOnlyWhatNeedsNone)
{
    uint32_t index = 7;
    EXPECT_EQ(href(nullptr, "#shape", &index), ST_INVALID_VALUE);
    EXPECT_EQ(index, 7u);
    uint32_t word = 0;
    ASSERT_EQ(parsePaint(nullptr, "#FF0000", 7, &word), 0);
    EXPECT_EQ(word, 0xFFFF0000u);
}

TEST_F(BareContext, WithoutEventNamesEveryEventIsCustom)
{
    EventTime time;
    ASSERT_EQ(readEventTime(&context, "button.click+2s", 15, &time), 0);
    EXPECT_EQ(time.eventCode, (uint32_t)EVENT_CUSTOM);
    ASSERT_NE(time.name, nullptr);
    EXPECT_STREQ(time.name, "click");
    EXPECT_STREQ(keyOf(time.elementIndex), "button");
    EXPECT_EQ(time.offset, 2000);
    Graphics2D::mmFree(time.name);
}
