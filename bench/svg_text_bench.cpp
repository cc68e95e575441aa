// Text in the engine: 1,000 one-line labels and a 2 KB text area 240 pixels
// wide, laid out and drawn from a document (the layouts dropped each time,
// so every pass lays out again), beside QPainter::drawText into a QImage and
// pango with cairo's image surface, all in DejaVu Sans at 12 pixels.
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/text/text.h"

#include "graphics2d/context/mmcontext.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

const int Width = 240, Height = 320;
const int Labels = 1000;
const char *const FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string label(int i)
{
    return "Contact number " + std::to_string(i);
}

// About 2 KB of words.
std::string paragraph()
{
    static const char *const words[] = {"message", "from", "the", "network", "arrived", "while", "you", "were",
                                        "away", "please", "call", "back", "when", "convenient", "thanks"};
    std::string text;
    for (int i = 0; text.size() < 2048; ++i)
        text += std::string(words[(i * 7) % 15]) + " ";
    return text;
}

std::string labelsDocument()
{
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='320' viewBox='0 0 240 320' "
                    "font-size='12' fill='black'>";
    for (int i = 0; i < Labels; ++i)
        s += "<text x='" + std::to_string(4 + (i % 2) * 120) + "' y='" + std::to_string(12 + (i / 2) % 26 * 12) +
             "'>" + label(i) + "</text>";
    return s + "</svg>";
}

std::string areaDocument()
{
    return "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='320' viewBox='0 0 240 320'>"
           "<textArea x='0' y='0' width='240' height='320' font-size='12' fill='black'>" +
           paragraph() + "</textArea></svg>";
}

struct OurScene {
    std::vector<uint32_t> pixels;
    TIRN::Graphics2D::MMContext2D context;
    MMGPlayer *player = nullptr;
    TIRN::MMS::Renderer renderer{};

    OurScene() : pixels((size_t)Width * Height)
    {
        context.target.width = Width;
        context.target.height = Height;
        context.target.bytesPerLine = Width * 4;
        context.target.pixels = pixels.data();
        context.target.hasAlpha = 1;
        context.style.deviceClip = {0, 0, Width, Height};
        context.style.viewportMatrix.translate(-0x8000, -0x8000);
        player = MMG_createPlayer(&context);
    }
    ~OurScene()
    {
        renderer.deinitialize();
        MMG_destroyPlayer(player);
    }
    bool load(const std::string &text)
    {
        memset(&renderer, 0, sizeof renderer);
        MMGDocumentInfo info;
        return MMG_createDocument(player, "file:///bench.svg", (const uint8_t *)text.data(), text.size(), 1,
                                  &info) == 0 &&
               renderer.initialize(player->document, &context) == 0;
    }
    // Every text element loses its layout, then the whole document is drawn.
    void layOutAndDraw()
    {
        for (TIRN::XML::XMLElement *e = player->document->firstChild->firstChild; e; e = e->nextSibling)
            TIRN::MMS::Text::destroyCachedTextLayout(e);
        bool drawn = false;
        renderer.redraw(true, &drawn);
    }
};

void ours(benchmark::State &state, const std::string &document)
{
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 0);
    OurScene scene;
    if (!scene.load(document)) {
        state.SkipWithError("load failed");
        return;
    }
    for (auto _ : state)
        scene.layOutAndDraw();
}

void BM_Text_Labels_Ours(benchmark::State &state)
{
    ours(state, labelsDocument());
}
BENCHMARK(BM_Text_Labels_Ours)->Name("Text/labels/ours")->Unit(benchmark::kMicrosecond);

void BM_Text_Area_Ours(benchmark::State &state)
{
    ours(state, areaDocument());
}
BENCHMARK(BM_Text_Area_Ours)->Name("Text/area/ours")->Unit(benchmark::kMicrosecond);

QFont qtFont()
{
    static int id = QFontDatabase::addApplicationFont(FontFile);
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0, "DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

void BM_Text_Labels_Qt(benchmark::State &state)
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    const QFont font = qtFont();
    std::vector<QString> texts;
    for (int i = 0; i < Labels; ++i)
        texts.push_back(QString::fromStdString(label(i)));
    for (auto _ : state) {
        image.fill(0);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int i = 0; i < Labels; ++i)
            painter.drawText(QPointF(4 + (i % 2) * 120, 12 + (i / 2) % 26 * 12), texts[i]);
    }
}
BENCHMARK(BM_Text_Labels_Qt)->Name("Text/labels/qpainter")->Unit(benchmark::kMicrosecond);

void BM_Text_Area_Qt(benchmark::State &state)
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    const QFont font = qtFont();
    const QString text = QString::fromStdString(paragraph());
    for (auto _ : state) {
        image.fill(0);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, 0, Width, Height), Qt::TextWordWrap, text);
    }
}
BENCHMARK(BM_Text_Area_Qt)->Name("Text/area/qpainter")->Unit(benchmark::kMicrosecond);

PangoFontDescription *pangoFont()
{
    PangoFontDescription *font = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
    return font;
}

void BM_Text_Labels_Pango(benchmark::State &state)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
    cairo_t *cr = cairo_create(surface);
    PangoFontDescription *font = pangoFont();
    std::vector<std::string> texts;
    for (int i = 0; i < Labels; ++i)
        texts.push_back(label(i));
    for (auto _ : state) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int i = 0; i < Labels; ++i) {
            PangoLayout *layout = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(layout, font);
            pango_layout_set_text(layout, texts[i].c_str(), -1);
            cairo_move_to(cr, 4 + (i % 2) * 120, (i / 2) % 26 * 12);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        }
    }
    pango_font_description_free(font);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_Text_Labels_Pango)->Name("Text/labels/pango")->Unit(benchmark::kMicrosecond);

void BM_Text_Area_Pango(benchmark::State &state)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
    cairo_t *cr = cairo_create(surface);
    PangoFontDescription *font = pangoFont();
    const std::string text = paragraph();
    for (auto _ : state) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgb(cr, 0, 0, 0);
        PangoLayout *layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_width(layout, Width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        pango_layout_set_text(layout, text.c_str(), -1);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }
    pango_font_description_free(font);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_Text_Area_Pango)->Name("Text/area/pango")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qpainter"}, {"ours", "pango"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
