// Random bytes as a skin in an SVG widget, plain or gzip, then a model of random
// rows and field texts (texts, picture names, inline "data:" pictures, use ids,
// event names) bound to it, drawn and ticked. Nothing may crash or leak; a skin
// that fails to parse leaves a widget that draws nothing.
//
// Input: one byte of mode (bit 0: the skin goes in a gzip member; bits 1-2: extra
// ticks), two bytes of skin length (big-endian), the skin, then rows of four
// bytes (kind, element, kind of text, text length) each followed by its text.
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgdatamodel.h"
#include "ui/core/widgets/svgwidget.h"

#include <QApplication>

#include "fuzz_support.h"
#include "gzip_support.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {


const char *const kElements[] = {"title", "label", "state", "footer", "icon", "left", "right", "slot", "u1", "clock"};
const char kRedDot[] = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEklEQVR4nGP4"
                       "z8Dw/z8DAwMADvYC/k5hf2EAAAAASUVORK5CYII=";

class RandomModel : public SVGDataModel
{
public:
    void add(int kind, std::string element, std::string text)
    {
        mNames.push_back("f" + std::to_string(mNames.size()));
        mElements.push_back(std::move(element));
        mTexts.push_back(std::move(text));
        mKinds.push_back(kind);
    }
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override
    {
        mRows.clear();
        for (size_t i = 0; i < mNames.size(); ++i)
            mRows.push_back({mKinds[i], const_cast<char *>(mNames[i].c_str()), const_cast<char *>(mElements[i].c_str()), 0});
        *rows = mRows.empty() ? nullptr : mRows.data();
        *count = mRows.size();
    }
    void *getItem(unsigned long) override { return this; }
    QString getField(void *, char *field) override
    {
        for (size_t i = 0; i < mNames.size(); ++i) {
            if (mNames[i] == field)
                return QString::fromUtf8(mTexts[i].data(), int(mTexts[i].size()));
        }
        return QString();
    }
    unsigned long getItemCount() override { return 1; }

private:
    std::vector<std::string> mNames, mElements, mTexts;
    std::vector<int> mKinds;
    std::vector<FieldMapping> mRows;
};

SVGCanvas *canvas()
{
    static SVGCanvas *theCanvas = [] {
        static int argc = 1;
        static char name[] = "fuzz_svg_widget";
        static char *argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Texts are laid out with real glyphs, as the tests' fonts give them.
        if (qEnvironmentVariableIsEmpty("PYM_RES_FONT_PATH"))
            qputenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
        new QApplication(argc, argv); // kept for the process
        return new SVGCanvas;
    }();
    return theCanvas;
}

bool bufferIsClear(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x])
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    SVGCanvas *screen = canvas();
    fuzzCheck(screen->initGraphics(96, 128));
    GlobalContext *context = GlobalContext::getContext();
    context->mCurrentTime = 0;
    const uint8_t mode = data[0];
    size_t length = size_t(data[1]) << 8 | data[2];
    size_t at = 3;
    if (length > size - at)
        length = size - at;
    std::vector<uint8_t> skin(data + at, data + at + length);
    at += length;
    if (mode & 1)
        skin = gzipOf(skin.data(), skin.size());

    std::unique_ptr<SVGWidget> widget(
        new SVGWidget(reinterpret_cast<const char *>(skin.data()), skin.size()));
    const MMExtent rect = {0, 0, 96, 128};
    widget->resize(&rect);
    screen->setRootWidget(widget.get());

    auto *model = new RandomModel;
    while (at + 4 <= size) {
        const int kind = data[at] % 5;
        const uint8_t element = data[at + 1];
        const uint8_t textKind = data[at + 2];
        const size_t textLength = qMin<size_t>(data[at + 3], size - at - 4);
        std::string text(reinterpret_cast<const char *>(data + at + 4), textLength);
        at += 4 + textLength;
        switch (textKind % 6) {
        case 1:
            text = kRedDot;
            break;
        case 2:
            text = "data:image/png;base64," + text;
            break;
        case 3:
            text = "missing/" + text + ".png";
            break;
        case 4:
            text = element % 2 ? "show" : "hide";
            break;
        default:
            break;
        }
        model->add(kind, element < 200 ? kElements[element % 10] : text, text);
    }
    widget->initializeWidgetData(model);
    widget->realize();

    const bool parsed = widget->engineDocument() != nullptr;
    screen->paintRect(QRect(0, 0, 96, 128));
    if (!parsed)
        fuzzCheck(bufferIsClear(screen->buffer()));
    const int ticks = 1 + (mode >> 1 & 3);
    for (int i = 0; i < ticks; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        context->mCurrentTime += 40;
        context->attributeModified(&context->mCurrentTime);
        for (const QRect &r : screen->takeUpdates())
            screen->paintRect(r);
        widget->refresh();
    }
    widget.reset();
    screen->setRootWidget(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, 0);
    context->mListeners[0].initialize();
    return 0;
}
