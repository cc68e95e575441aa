// A list skin (one of a seed set, or the input's own bytes) in a list widget fed
// by a model of a random item count (0 included) and random field texts, then
// random keys (down, up, left, right, repeats, releases, digits, select), page
// steps, programmatic focus to any index, layout passes and re-skinning. Nothing
// may crash, divide by zero or hang, and the list never asks the model for an
// item at or past its count.
//
// Input: a settings byte (bit 0 carousel, bit 1 all instances, bit 2 wrap, bit 3
// infinite, bits 4-5 layout: vertical, horizontal, grid, bit 6 shortcuts), an
// item-count byte, a skin byte (below 0xF0: the seed skin of that number; else the
// next two bytes are a length and that many bytes are the skin), then operations
// of two bytes each (what, argument).
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/listwidget.h"
#include "ui/core/widgets/listwidgetimpl.h"
#include "ui/core/widgets/svgdatamodel.h"

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/style/layoutdata.h"

#include <QApplication>

#include "fuzz_support.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Templates, predefined instances, a missing "bbox", templates of no size, a
// carousel's animations and a scroll bar.
const char *const kSkins[] = {
    "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='128'>"
    "<g id='item' focusable='true'><rect id='bbox' width='90' height='20' fill='#ddd'/>"
    "<text id='label' x='4' y='14'>x</text>"
    "<set id='focusin' attributeName='fill' to='blue' begin='focusin' end='focusout'/>"
    "<set id='select' attributeName='stroke' to='green' begin='select' end='unselect'/></g>"
    "<g id='scrollbar'><rect id='scrollbar.bbox' x='92' width='4' height='128'/>"
    "<rect id='scrollbar.slider' x='92' width='4' height='16'/></g></svg>",

    "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='128'>"
    "<g id='item.0' focusable='true'><text id='label.0' y='14'>a</text></g>"
    "<g id='item.1' focusable='true'><text id='label.1' y='34'>b</text></g>"
    "<g id='item.2' focusable='true'><text id='label.2' y='54'>c</text></g>"
    "<g id='scrollbar'><rect id='scrollbar.bbox' width='4' height='128'/>"
    "<rect id='scrollbar.slider' width='4' height='0'/></g></svg>",

    "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='128'>"
    "<g id='item' focusable='true'><g id='layout'><rect width='40' height='24'/>"
    "<text id='label' y='14'>no bbox</text></g></g></svg>",

    "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='128'>"
    "<g id='item' focusable='true'><rect id='bbox' width='0' height='0'/><text id='label'/></g></svg>",

    "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='128'>"
    "<g id='item' focusable='true'><rect id='bbox' width='30' height='30'/><text id='label' y='14'>c</text>"
    "<animate id='next' attributeName='x' from='0' to='10' dur='0.1s'/>"
    "<animate id='previous' attributeName='x' from='10' to='0' dur='0.1s'/></g>"
    "<text id='alt' display='none'>empty</text><g id='scrolledlist'/></svg>",

    "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='128'><g id='item'/></svg>",
};
constexpr int kSkinCount = int(sizeof kSkins / sizeof kSkins[0]);

class RandomItems : public SVGDataModel
{
public:
    RandomItems(unsigned long count, std::string text) : mCount(count), mText(std::move(text)) {}
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override
    {
        *rows = mRows;
        *count = 2;
    }
    void *getItem(unsigned long index) override
    {
        fuzzCheck(index < mCount);
        return reinterpret_cast<void *>(quintptr(index + 1));
    }
    QString getField(void *item, char *) override
    {
        fuzzCheck(quintptr(item) >= 1 && quintptr(item) <= mCount);
        return QString::fromUtf8(mText.data(), int(mText.size())) + QString::number(quintptr(item));
    }
    unsigned long getItemCount() override { return mCount; }
    int getItemVisibility(unsigned long index) override
    {
        fuzzCheck(index < mCount);
        return int(index % 3);
    }
    void select(unsigned long index, unsigned char on) override { mSelected = on ? long(index) : -1; }
    bool isSelected(unsigned long index) override { return long(index) == mSelected; }
    void focus(unsigned long index) override { mFocused = index; }
    unsigned long focusedItem() override { return mFocused; }
    void setFocusedItem(unsigned long index) { mFocused = index; }

private:
    unsigned long mCount;
    std::string mText;
    long mSelected = -1;
    unsigned long mFocused = ~0UL;
    char mLabel[6] = "label";
    char mState[6] = "state";
    FieldMapping mRows[2] = {{FieldMapping::kContent, mLabel, mLabel, 0}, {FieldMapping::kEvent, mState, mState, 0}};
};

SVGCanvas *canvas()
{
    static SVGCanvas *theCanvas = [] {
        static int argc = 1;
        static char name[] = "fuzz_list_widget";
        static char *argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
            qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
        new QApplication(argc, argv); // kept for the process
        return new SVGCanvas;
    }();
    return theCanvas;
}

void tick(GlobalContext *context, SVGCanvas *screen)
{
    QCoreApplication::sendPostedEvents(nullptr, 0);
    context->mCurrentTime += 40;
    context->attributeModified(&context->mCurrentTime);
    for (const QRect &r : screen->takeUpdates())
        screen->paintRect(r);
}

void sendKey(SVGWidget *widget, quint32 code, unsigned key)
{
    TIRN::MMS::Event event;
    event.clear();
    event.code = code;
    event.keyIdentifier = key;
    event.repeat = code == TIRN::MMS::Event::KEY_REPEAT;
    widget->propagateEvent(&event);
}

const unsigned kKeys[] = {0x1015, 0x1013, 0x1012, 0x1014, 0x1037, 0x1004, '0', '1', '5', '9'};

// The list's settings from the settings byte; the grid gets a shape from the
// item-count byte.
void configure(ListWidget *list, uint8_t settings, uint8_t shape)
{
    list->setCarouselMode(settings & 1);
    list->setAllListInstances(settings & 2);
    list->setWrapStyle(settings & 4, settings & 8);
    switch (settings >> 4 & 3) {
    case 1:
        list->listImpl()->setLayout(const_cast<char *>("hbox"));
        break;
    case 2:
    case 3:
        list->setGridLayout();
        list->listImpl()->mColumns = shape % 4;
        list->listImpl()->mGridRows = shape / 4 % 4;
        break;
    default:
        break;
    }
    list->setEnableShortcuts(settings & 64 ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzReader in(data, size);
    SVGCanvas *screen = canvas();
    fuzzCheck(screen->initGraphics(96, 128));
    GlobalContext *context = GlobalContext::getContext();
    context->mCurrentTime = 0;
    context->mScreenWidth = 96;
    context->mScreenHeight = 128;
    const uint8_t settings = in.byte();
    const uint8_t countByte = in.byte();
    // Up to 392 items: every item may be an instance, and cloning grows with the
    // document.
    const unsigned long count = countByte < 200 ? countByte : (countByte - 199) * 7UL;
    const uint8_t skinByte = in.byte();
    std::string skin;
    if (skinByte < 0xF0) {
        skin = kSkins[skinByte % kSkinCount];
    } else {
        size_t length = size_t(in.byte()) << 8;
        length |= in.byte();
        for (size_t i = 0; i < length && !in.done(); ++i)
            skin += char(in.byte());
    }
    std::unique_ptr<ListWidget> list(new ListWidget(""));
    list->load(nullptr, skin.data(), skin.size());
    const MMExtent rect = {0, 0, 96, 128};
    list->resize(&rect);
    screen->setRootWidget(list.get());
    configure(list.get(), settings, countByte);
    auto *model = new RandomItems(count, std::string(1, char('a' + settings % 26)));
    list->initializeWidgetData(model);
    list->realize();
    list->setFocus(true, false);
    tick(context, screen);

    for (int op = 0; op < 96 && !in.done(); ++op) {
        const uint8_t what = in.byte();
        const uint8_t argument = in.byte();
        const unsigned key = kKeys[argument % (sizeof kKeys / sizeof kKeys[0])];
        ListWidgetImpl *impl = list->listImpl();
        switch (what % 10) {
        case 0:
        case 1:
            sendKey(list.get(), TIRN::MMS::Event::KEYDOWN, key);
            sendKey(list.get(), TIRN::MMS::Event::KEYUP, key);
            break;
        case 2:
            sendKey(list.get(), TIRN::MMS::Event::KEY_REPEAT, key);
            break;
        case 3:
            sendKey(list.get(), TIRN::MMS::Event::KEYUP, key);
            break;
        case 4:
            if (impl)
                impl->pageScroll(argument & 1 ? SVGDocument::NAV_NEXT : SVGDocument::NAV_PREV);
            break;
        case 5:
            model->setFocusedItem(argument == 255 ? ~0UL : argument * (count / 64 + 1));
            list->refresh();
            break;
        case 6:
            if (impl)
                impl->applyLayout(argument & 1);
            break;
        case 7: {
            MMLayoutData layout;
            list->getPreferredSize(&layout);
            break;
        }
        case 8:
            list->recreate("");
            list->load(nullptr, kSkins[argument % kSkinCount], std::strlen(kSkins[argument % kSkinCount]));
            configure(list.get(), argument, countByte);
            list->realize();
            break;
        default:
            tick(context, screen);
            break;
        }
    }
    tick(context, screen);
    list.reset();
    screen->setRootWidget(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, 0);
    context->mListeners[0].initialize();
    return 0;
}
