// The developer tool's picture of a view skin, against the one made once and
// looked at.
#include "widget_support.h"

#include "skinshotrender.h"

#include <gtest/gtest.h>

using namespace widgettest;

TEST(Skinshot, AViewSkinLooksAsReviewed)
{
    QImage image;
    std::string error;
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"clock", "12:45"},   {"title", "Settings"},         {"icon", "red.png"},  {"item1", "Display"},
        {"item2", "Sounds"}, {"item3", "Network & Wi-Fi"}, {"left", "Select"}, {"right", "Back"}};
    ASSERT_EQ(renderSkin(skin("view.svg").c_str(), 240, 320, fields, &image, &error), 0) << error;
    const QImage reference(QString::fromStdString(skin("view-skinshot.png")));
    ASSERT_FALSE(reference.isNull());
    const QImage a = image.convertToFormat(QImage::Format_ARGB32);
    const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// The project's list skins in a list widget, against pictures made once by
// skinshot and looked at: the list at its first item, the list scrolled to its
// 12th with the slider moved down, and the tab strip on its second tab.
TEST(Skinshot, ListSkinsLookAsReviewed)
{
    struct Case
    {
        const char *skin;
        int height;
        int items;
        const char *layout;
        const char *keys;
        const char *reference;
    };
    const Case cases[] = {
        {"list.svg", 236, 100, "", "", "list-first.png"},
        {"list.svg", 236, 100, "", "down,down,down,down,down,down,down,down,down,down,down", "list-twelfth.png"},
        {"strip.svg", 40, 5, "hbox", "right", "strip-second.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reference);
        SkinshotList list;
        list.items = c.items;
        list.layout = c.layout;
        for (const QByteArray &name : QByteArray(c.keys).split(',')) {
            if (!name.isEmpty())
                list.keys.push_back(skinshotKeyCode(name.toStdString()));
        }
        QImage image;
        std::string error;
        const std::string file = std::string(VESK_CONTENT_DIR) + "/skins/default/list/" + c.skin;
        ASSERT_EQ(renderSkin(file.c_str(), 240, c.height, {}, &image, &error, &list), 0) << error;
        const QImage reference(QString::fromStdString(skin("list/") + c.reference));
        ASSERT_FALSE(reference.isNull());
        const QImage a = image.convertToFormat(QImage::Format_ARGB32);
        const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(a.size(), b.size());
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(Skinshot, KeyNamesOfTheListOptions)
{
    EXPECT_EQ(skinshotKeyCode("down"), 0x1015u);
    EXPECT_EQ(skinshotKeyCode("right"), 0x1014u);
    EXPECT_EQ(skinshotKeyCode("select"), 0x1037u);
    EXPECT_EQ(skinshotKeyCode("7"), unsigned('7'));
    EXPECT_EQ(skinshotKeyCode("sideways"), 0u);
}

TEST(Skinshot, AMissingSkinIsReported)
{
    QImage image;
    std::string error;
    EXPECT_NE(renderSkin(skin("absent.svg").c_str(), 240, 320, {}, &image, &error), 0);
    EXPECT_NE(error.find("absent.svg"), std::string::npos);
}
