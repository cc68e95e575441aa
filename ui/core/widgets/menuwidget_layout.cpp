// The menu widget's placement (a popup on the bottom of its menu area, its frame
// grown to the rows that fit) and its layout (the focused row kept among the
// visible rows, the others moved out of sight).
#include "ui/core/widgets/menuwidget.h"

#include "ui/core/domelement.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/menus/menuimpltag.h"

#include "graphics2d/math/mmregion.h"
#include "svg/namespaces/core/host/mmgmeasure.h"

#include <cstdio>
#include <cstring>

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMFixedRegion;
using TIRN::MMS::MMLayoutData;

namespace {

constexpr MMFixed kOne = 0x10000;
const char kSvgNamespace[] = "http://www.w3.org/2000/svg";

struct Box
{
    MMFixed x = 0, y = 0, width = 0, height = 0;
};

Box measure(DOMElement *element)
{
    MMFixedRegion region = {0, 0, 0, 0};
    Box box;
    if (element && element->getElementBBox(&region))
        box = {region.x1, region.y1, region.x2 - region.x1, region.y2 - region.y1};
    return box;
}

void translate(DOMElement *element, MMFixed x, MMFixed y)
{
    if (element)
        element->scaleAndTranslate(kOne, kOne, x, y);
}

void setVisibility(DOMElement *element, bool visible)
{
    unsigned int error = 0;
    if (element)
        element->setTraitNS(kSvgNamespace, "visibility", visible ? "visible" : "hidden", error);
}

void setHeight(DOMElement *element, MMFixed height)
{
    unsigned int error = 0;
    if (element)
        element->setFloatTrait("height", height, error);
}

} // namespace

// The frame parts of a popup skin and what placement works out from them.
struct MenuWidgetImpl::Frame
{
    NodeRef<DOMElement> menubbox;
    NodeRef<DOMElement> bbox;
    NodeRef<DOMElement> menuborder;
    NodeRef<DOMElement> menu;
    NodeRef<DOMElement> menuarea;
    NodeRef<DOMElement> background;
    NodeRef<DOMElement> uparrow;
    NodeRef<DOMElement> downarrow;
    Box margins, row, area, up, down;
    bool arrows = false;
    MMFixed available = 0;
    quint32 rows = 0;
    MMFixed arrowOffset = 0;
    MMFixed height = 0;
    qint32 top = 0;
};

bool MenuWidgetImpl::lookUpFrame(Frame &frame, bool warn)
{
    frame.menubbox = getElementByName("menubbox");
    frame.bbox = getElementByName("bbox");
    frame.menuborder = getElementByName("menuborder");
    frame.menu = getElementByName("menu");
    frame.menuarea = getElementByName("menuarea");
    frame.background = getElementByName("background");
    frame.uparrow = getElementByName("uparrow");
    frame.downarrow = getElementByName("downarrow");
    if (!frame.bbox || !frame.menubbox || !frame.menuarea || !frame.menuborder) {
        if (warn)
            std::printf("%s\n", kMissingIdsWarning);
        return false;
    }
    frame.margins = measure(frame.menubbox.get());
    frame.row = measure(frame.bbox.get());
    frame.area = measure(frame.menuarea.get());
    frame.arrows = frame.uparrow && frame.downarrow;
    frame.available = frame.area.height;
    if (frame.arrows) {
        frame.up = measure(frame.uparrow.get());
        frame.down = measure(frame.downarrow.get());
        frame.available -= frame.up.height + frame.down.height;
    }
    // Mend: a row without height fits no count of rows; nothing is placed.
    if (frame.row.height <= 0) {
        if (warn)
            std::printf("%s\n", kMissingIdsWarning);
        return false;
    }
    const qint64 needed = qint64(frame.row.height) * mInstanceCount;
    if (needed > frame.available) {
        frame.rows = frame.available > 0 ? quint32(frame.available / frame.row.height) : 0;
        frame.arrowOffset = frame.arrows ? frame.up.height : 0;
    } else {
        frame.rows = mInstanceCount;
        frame.arrowOffset = 0;
    }
    frame.height = MMFixed(qint64(frame.row.height) * frame.rows) + frame.margins.y + frame.margins.height;
    frame.top = (frame.area.y + frame.area.height - frame.height + 0x8000) >> 16;
    return true;
}

// Mend: the focused row is scrolled into the rows' own extent, the same bound the
// row clipping uses. Against the whole frame (rows and margins) a skin with margins
// scrolled the focused row past the last visible one, where the clipping hid it.
TIRN::Graphics2D::MMFixed MenuWidgetImpl::visibleRows(const Frame &frame, MMFixed rowHeight)
{
    return MMFixed(qint64(frame.rows) * rowHeight);
}

void MenuWidgetImpl::releaseFrame(Frame &frame)
{
    frame = Frame();
}

void MenuWidgetImpl::setPosition(unsigned long, unsigned long)
{
    Frame frame;
    if (!lookUpFrame(frame, true)) {
        releaseFrame(frame);
        return;
    }
    const bool scrolls = qint64(frame.row.height) * mInstanceCount > frame.available;
    setVisibility(frame.uparrow.get(), frame.arrows && scrolls);
    setVisibility(frame.downarrow.get(), frame.arrows && scrolls);
    setHeight(frame.menuborder.get(), frame.height);
    setHeight(frame.background.get(), frame.height);
    if (frame.menu && mpMenuTag) {
        const MMFixed topFixed = MMFixed(qint64(frame.top) * kOne);
        if (mpMenuTag->getLevel() == MenuImplTag::LEVEL_SUBMENU) {
            const quint32 y = mpMenuTag->getX() + mpMenuTag->getY();
            // Opening at the opener's row would pass the area's bottom: the submenu
            // sits on the bottom like a first-level popup.
            if (quint32(y + quint32(frame.height) - mpMenuTag->getZ()) >= quint32(frame.available))
                translate(frame.menu.get(), 0, topFixed - frame.arrowOffset);
            else
                translate(frame.menu.get(), 0, MMFixed(y));
        } else {
            mpMenuTag->setZ(quint32(frame.arrowOffset));
            mpMenuTag->setY(quint32(topFixed - frame.arrowOffset));
            translate(frame.menu.get(), 0, MMFixed(mpMenuTag->getY()));
            if (frame.arrows) {
                translate(frame.uparrow.get(), 0, topFixed - frame.up.height - frame.arrowOffset);
                translate(frame.downarrow.get(), 0, frame.area.y + frame.area.height - frame.arrowOffset);
            }
        }
    }
    releaseFrame(frame);
}

void MenuWidgetImpl::applyLayout(unsigned char force)
{
    // Predefined instances (the soft-key bar's two keys) stay where the skin put them.
    if (!hasInstanceStorage() || mInstanceMode == PREDEFINED_INSTANCES || mInstanceCount == 0)
        return;
    if (mLayoutType == GRID_LAYOUT) {
        applyGridLayout();
        return;
    }
    const bool vertical = mLayoutType == VERTICAL_LAYOUT;
    MMFixed x = 0, y = 0;
    if (mbCarousel && mLayout[0].bboxElement) {
        const Box first = measure(mLayout[0].bboxElement.get());
        (vertical ? y : x) = vertical ? -first.height : -first.width;
    }
    mShownCount = itemCount();
    MMLayoutData ignored;
    bool changed = false;
    // The list's accounting of nested scroll ranges does not apply to menu rows.
    const qint32 range = mScrollRange, position = mScrollPosition, shown = mShownCount;
    checkShownInstances();
    for (quint32 k = 0; k < mInstanceCount; ++k) {
        std::memset(static_cast<void *>(&ignored), 0, sizeof ignored);
        placeInstance(int(k), x, y, force, &ignored, &changed);
        (vertical ? y : x) += vertical ? mLayout[k].height : mLayout[k].width;
    }
    mScrollRange = range;
    mScrollPosition = position;
    mShownCount = shown;
    if (!changed && mPrevFocusIndex == mFocusIndex)
        return;
    if (!mWidget || !mWidget->rect().width || !mWidget->rect().height) {
        mPrevFocusIndex = mFocusIndex;
        return;
    }
    const ListLayoutEntry &focused = mLayout[qBound(0, mFocusIndex, qint32(mInstanceCount) - 1)];
    Frame frame;
    const bool clipRows = getElementByName("listitems") && lookUpFrame(frame, false);
    MMFixed sx = mScrollX, sy = mScrollY;
    if (vertical) {
        const MMFixed fy = sy + focused.y;
        const MMFixed extent = MMFixed(mWidget->rect().height) << 16;
        if (fy < 0)
            sy -= fy;
        else if (clipRows && fy + focused.height > visibleRows(frame, focused.height))
            sy += visibleRows(frame, focused.height) - fy - focused.height;
        else if (fy + focused.height > extent)
            sy += extent - fy - focused.height;
    } else {
        const MMFixed fx = sx + focused.x;
        const MMFixed extent = MMFixed(mWidget->rect().width) << 16;
        if (fx < 0)
            sx -= fx;
        else if (fx + focused.width > extent)
            sx += extent - fx - focused.width;
    }
    moveRows(sx, sy, clipRows ? &frame : nullptr, focused.height);
    releaseFrame(frame);
    mScrollX = sx;
    mScrollY = sy;
    if (mpMenuTag)
        mpMenuTag->setX(quint32(sy + focused.y));
    mPrevFocusIndex = mFocusIndex;
}

void MenuWidgetImpl::moveRows(MMFixed sx, MMFixed sy, const Frame *clip, MMFixed rowHeight)
{
    const bool offsetChanged = sx != mScrollX || sy != mScrollY;
    if (const NodeRef<DOMElement> scrolled = getElementByName("scrolledlist")) {
        translate(scrolled.get(), sx + mLayout[0].x, sy + mLayout[0].y);
        return;
    }
    const qint64 lastRow = clip ? qint64(qint32(clip->rows) - 1) * rowHeight : 0;
    for (quint32 k = 0; k < mInstanceCount; ++k) {
        ListLayoutEntry &entry = mLayout[k];
        if (!(offsetChanged || entry.moved) || !entry.layoutElement)
            continue;
        translate(entry.layoutElement.get(), sx + entry.x, sy + entry.y);
        const qint64 shownAt = qint64(entry.y) + sy;
        if (clip && (shownAt < 0 || shownAt > lastRow))
            translate(entry.layoutElement.get(), 0, -(rowHeight + MMFixed(qint64(clip->top) * kOne)));
        entry.moved = 0;
    }
}
