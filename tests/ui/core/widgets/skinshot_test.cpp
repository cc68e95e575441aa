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

TEST(Skinshot, AMissingSkinIsReported)
{
    QImage image;
    std::string error;
    EXPECT_NE(renderSkin(skin("absent.svg").c_str(), 240, 320, {}, &image, &error), 0);
    EXPECT_NE(error.find("absent.svg"), std::string::npos);
}
