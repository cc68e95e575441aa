// Redrawing only what changed gives the pixels that drawing everything
// gives: random attributes of random elements of the reference-suite
// documents are changed, the dirty region is redrawn, and the pixmap must
// equal a full redraw of the same document, pixel for pixel.
#include "render_support.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/element.h"

#include "graphics2d/scan/mmscan.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTextStream>

#include <random>
#include <string>
#include <vector>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::XML::XMLElement;
using vesktest::Scene;

namespace {

struct Change {
    uint32_t opcode;
    const char *values[3];
};

const Change Changes[] = {
    {ATTR_fill, {"green", "none", "#80f"}},
    {ATTR_stroke, {"blue", "none", "black"}},
    {ATTR_stroke_width, {"1", "7", "0"}},
    {ATTR_x, {"0", "35", "-10"}},
    {ATTR_y, {"3", "70", "120"}},
    {ATTR_width, {"5", "60", "0"}},
    {ATTR_height, {"8", "90", "1"}},
    {ATTR_cx, {"20", "100", "150"}},
    {ATTR_r, {"3", "40", "0"}},
    {ATTR_transform, {"translate(13 -7)", "rotate(30 100 100)", "scale(0.5)"}},
    {ATTR_display, {"none", "inline", "none"}},
    {ATTR_visibility, {"hidden", "visible", "hidden"}},
};

// The engine's own attributes that move, clip or fill what the walk draws.
const Change ExtensionChanges[] = {
    {ATTR_viewport_fill, {"green", "none", "#80f"}},
    {ATTR_zind_clip, {"10 10 50 50", "0 0 30% 100%", "0 0 0 0"}},
    {ATTR_zind_transform, {"translate(9 4)", "scale(0.7)", "rotate(20)"}},
    {ATTR_x, {"0", "35", "-10"}},
};

// Nested svg elements and svg elements shown by a use: their viewports,
// viewBoxes and sizes move and clip what they hold.
const Change ViewportChanges[] = {
    {ATTR_x, {"0", "35", "-10"}},
    {ATTR_y, {"3", "50%", "120"}},
    {ATTR_width, {"50", "60%", "0"}},
    {ATTR_height, {"80", "150", "1"}},
    {ATTR_viewBox, {"0 0 50 50", "10 10 100 100", "0 0 200 100"}},
    {ATTR_preserveAspectRatio, {"none", "xMaxYMax slice", "xMidYMid meet"}},
    {ATTR_fill, {"green", "none", "#80f"}},
    {ATTR_r, {"3", "40", "0"}},
};

std::vector<std::string> listedFiles(const char *list)
{
    std::vector<std::string> names;
    QFile file(QString(VESK_REFSUITE_LISTS) + "/" + list);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine().trimmed();
        /* Each line: the name, then its figure or reason. */
        if (!line.isEmpty() && !line.startsWith('#'))
            names.push_back(line.section(' ', 0, 0).toStdString());
    }
    return names;
}

std::vector<std::string> expectedFiles()
{
    return listedFiles("refsuite-expected.txt");
}

// Every listed file with a nested svg or a use of an svg element, whether
// the engine is expected to match its reference or not.
std::vector<std::string> viewportFiles()
{
    std::vector<std::string> names;
    for (const char *list : {"refsuite-expected.txt", "refsuite-not-expected.txt"})
        for (const std::string &name : listedFiles(list))
            if (name.find("nested-svg") != std::string::npos || name.find("deeply-nested-svg") != std::string::npos ||
                (name.rfind("structure/use/", 0) == 0 && name.find("svg-element") != std::string::npos))
                names.push_back(name);
    return names;
}

std::vector<XMLElement *> elementsOf(XMLElement *root)
{
    std::vector<XMLElement *> out;
    std::vector<XMLElement *> pending = {root};
    while (!pending.empty()) {
        XMLElement *e = pending.back();
        pending.pop_back();
        if (e->flags & 0x0002)
            out.push_back(e);
        for (XMLElement *c = e->firstChild; c; c = c->nextSibling)
            pending.push_back(c);
    }
    return out;
}

using vesktest::differs;

template <size_t N>
void checkDirtyEqualsFull(uint8_t antiAliasing, int tolerance, const Change (&changes)[N],
                          const std::vector<std::string> &files = expectedFiles())
{
    ASSERT_FALSE(files.empty());
    int changed = 0;
    for (const std::string &name : files) {
        const QString base = QString(VESK_REFSUITE_DIR) + "/svg/" + QString::fromStdString(name);
        QImage reference(base + ".png");
        QFile source(base + ".svg");
        if (reference.isNull() || !source.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = source.readAll();
        Scene s(reference.width(), reference.height());
        s.context.style.antiAliasing = antiAliasing;
        if (s.load(std::string(text.constData(), (size_t)text.size()),
                   (base + ".svg").toLocal8Bit().constData()) != 0)
            continue;
        ASSERT_EQ(0, s.drawAll()) << name;
        std::vector<uint32_t> before = s.pixels;
        std::mt19937 random((uint32_t)std::hash<std::string>()(name));
        std::vector<XMLElement *> elements = elementsOf(s.doc()->firstChild);
        for (int round = 0; round < 4 && !elements.empty(); round++) {
            const int count = 1 + (int)(random() % 3);
            std::string what;
            for (int i = 0; i < count; i++) {
                XMLElement *e = elements[random() % elements.size()];
                const Change &c = changes[random() % N];
                const char *value = c.values[random() % 3];
                if (!static_cast<TIRN::MMS::Element *>(e)->isValidAttribute(c.opcode))
                    continue;
                s.set(e, c.opcode, value);
                what += std::string(" ") + TIRN::MMS::DTD::attributeName(c.opcode) + "=" + value;
            }
            ASSERT_EQ(0, s.redraw()) << name;
            const std::vector<uint32_t> dirty = s.pixels;
            ASSERT_EQ(0, s.drawAll()) << name;
            size_t differing = 0, first = 0;
            for (size_t p = 0; p < dirty.size(); p++) {
                if (differs(dirty[p], s.pixels[p], tolerance) && differing++ == 0)
                    first = p;
            }
            EXPECT_EQ(0u, differing) << name << " after" << what << ": first at (" << first % s.width << ", "
                                     << first / s.width << "): " << std::hex << dirty[first] << " instead of "
                                     << s.pixels[first];
            // Only a round whose change shows checks anything: an unchanged
            // picture is equal to itself without any dirty region.
            if (s.pixels != before)
                changed++;
            before = s.pixels;
        }
    }
    EXPECT_GT(changed, 0) << "no change of any round showed";
}

// Exact area coverage: what a pixel gets does not depend on the clip.
TEST(DirtyRedraw, EqualsAFullRedraw)
{
    checkDirtyEqualsFull(TIRN::Graphics2D::MM_ANTIALIAS_EXACT, 0, Changes);
}

// The default four sub-scanlines: the guard clamp makes a stroke outline cut
// by a dirty rectangle into edges that run along the rectangle's border and
// back, whose rows must come out as in a full redraw. To the last bit: an
// edge that starts above the dirty rectangle is taken on at its top with the
// x its samples above would have had.
TEST(DirtyRedraw, EqualsAFullRedrawWithSubScanlines)
{
    checkDirtyEqualsFull(2, 0, Changes);
}

// Nested svg elements and uses of svg elements: their viewports, viewBoxes
// and sizes, changed on them and on what they hold.
TEST(DirtyRedraw, EqualsAFullRedrawOverNestedSvgAndUsesOfSvg)
{
    const std::vector<std::string> files = viewportFiles();
    ASSERT_GE(files.size(), 10u);
    checkDirtyEqualsFull(TIRN::Graphics2D::MM_ANTIALIAS_EXACT, 0, ViewportChanges, files);
    checkDirtyEqualsFull(2, 0, Changes, files);
}

// Viewport fills, extension clips and transforms: boxes follow them too.
TEST(DirtyRedraw, EqualsAFullRedrawAfterExtensionAttributes)
{
    checkDirtyEqualsFull(TIRN::Graphics2D::MM_ANTIALIAS_EXACT, 0, ExtensionChanges);
}

} // namespace
