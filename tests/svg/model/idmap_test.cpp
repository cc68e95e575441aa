// The key table: equal keys share an entry, indexes never move, and every
// entry's storage is released exactly once.
#include "svg/namespaces/core/model/xmlidmap.h"
#include "test_allocator.h"

#include "graphics2d/memory/mmalloc.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string>

using namespace TIRN::XML;

namespace {

struct Table {
    XMLIdmap map;
    explicit Table(bool wide) { EXPECT_EQ(map.initialize(wide), 0); }
    ~Table() { map.deinitialize(); }
};

void countRelease(void *userData, XMLIdmapEntry *entry)
{
    ++*static_cast<int *>(userData);
    TIRN::Graphics2D::mmFree(entry->object);
}

} // namespace

TEST(IdMap, KeysAreEqualOnlyWhenLengthAndEveryByteAre)
{
    Table t(false);
    XMLIdmap &m = t.map;
    uint32_t ab = m.addId("ab", 0);
    EXPECT_EQ(ab, 0u);
    struct Case {
        const char *key;
        uint32_t length;
        bool same;
    };
    const Case cases[] = {
        {"ab", 0, true}, {"abc", 2, true}, {"ax", 0, false}, {"bb", 0, false},
        {"a", 0, false}, {"abc", 0, false}, {"AB", 0, false},
    };
    for (const Case &c : cases) {
        uint32_t index = m.addId(c.key, c.length);
        EXPECT_EQ(index == ab, c.same) << c.key << "/" << c.length;
        EXPECT_NE(index, XMLIdmap::NoIndex);
    }
    EXPECT_EQ(m.getCount(), 6u);
    XMLIdmapEntry *entry = m.getObject("ab");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry, m.getEntry(ab));
    EXPECT_EQ(entry->kind, XMLIdmapEntry::UNBOUND);
    EXPECT_EQ(entry->object, nullptr);
    EXPECT_EQ(m.getObject("zz"), nullptr);
    EXPECT_EQ(m.getEntry(m.getCount()), nullptr);
}

TEST(IdMap, WideAndNarrowKeysNeverMeet)
{
    Table narrow(false);
    Table wide(true);
    const uint16_t wideAb[] = {'a', 'b', 0};
    uint32_t inWide = wide.map.addId(wideAb, 0);
    EXPECT_EQ(wide.map.getEntry(inWide)->keyLength, 2u);
    EXPECT_EQ(wide.map.getObject(wideAb), wide.map.getEntry(inWide));
    narrow.map.addId("ab", 0);
    EXPECT_EQ(narrow.map.getObject(wideAb), nullptr);
}

TEST(IdMap, RemovingUnbindsWithoutMovingLaterIndexes)
{
    Table t(false);
    XMLIdmap &m = t.map;
    int released = 0;
    m.release = countRelease;
    m.releaseUserData = &released;
    uint32_t first = m.addId("first", 0);
    uint32_t second = m.addId("second", 0);
    uint32_t third = m.addId("third", 0);
    m.bind(second, TIRN::Graphics2D::mmAlloc(8), XMLIdmapEntry::DOCUMENT);
    m.getEntry(second)->owned = 1;
    int element = 0;
    m.bind(third, &element, XMLIdmapEntry::ELEMENT);

    EXPECT_EQ(m.removeObject(second), 1);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(m.getEntry(second)->kind, XMLIdmapEntry::UNBOUND);
    EXPECT_EQ(m.getEntry(second)->object, nullptr);
    // What later stored values point at is still there.
    EXPECT_EQ(m.getEntry(third)->object, &element);
    EXPECT_EQ(m.getObject("third"), m.getEntry(third));
    EXPECT_EQ(m.addId("second", 0), second);
    EXPECT_EQ(m.addId("first", 0), first);
    EXPECT_EQ(m.removeObject(99), 0);
    EXPECT_EQ(m.removeObject(second), 1);
    EXPECT_EQ(released, 1) << "an unbound entry has nothing to release";
}

TEST(IdMap, DeinitializeReleasesOwnedObjectsAndImages)
{
    int released = 0;
    {
        Table t(true);
        XMLIdmap &m = t.map;
        m.release = countRelease;
        m.releaseUserData = &released;
        const uint16_t doc[] = {'d', 0};
        const uint16_t img[] = {'i', 0};
        uint32_t d = m.addId(doc, 0);
        m.bind(d, TIRN::Graphics2D::mmAlloc(16), XMLIdmapEntry::DOCUMENT);
        m.getEntry(d)->owned = 1;
        uint32_t i = m.addId(img, 0);
        XMLIdmapImage *image = (XMLIdmapImage *)TIRN::Graphics2D::mmAlloc(sizeof(XMLIdmapImage));
        image->pixels = TIRN::Graphics2D::mmAlloc(64);
        m.bind(i, image, XMLIdmapEntry::IMAGE);
        m.getEntry(i)->extra = TIRN::Graphics2D::mmAlloc(4);
    }
    EXPECT_EQ(released, 1); // the image went without the callback; the sanitizer checks the rest
}

TEST(IdMap, ManyKeysStayFoundAndMemoryFailureAnswersNoIndex)
{
    Table t(false);
    XMLIdmap &m = t.map;
    char key[16];
    for (int i = 0; i < 5000; ++i) {
        snprintf(key, sizeof key, "id%d", i);
        ASSERT_EQ(m.addId(key, 0), (uint32_t)i);
    }
    for (int i = 0; i < 5000; ++i) {
        snprintf(key, sizeof key, "id%d", i);
        ASSERT_EQ(m.getObject(key), m.getEntry(i));
    }
    vesktest::TestAllocator allocator;
    allocator.failAfter(0);
    EXPECT_EQ(m.addId("new", 0), XMLIdmap::NoIndex);
    EXPECT_EQ(m.addId("id7", 0), 7u) << "an existing key needs no memory";
    allocator.allowAll();
    EXPECT_EQ(m.getObject("new"), nullptr);
}
