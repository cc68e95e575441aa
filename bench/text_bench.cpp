// Wide strings and text layout side by side with Qt and ICU.
//
// Conversions over 1 MB of mixed text (ASCII, accented Latin, Cyrillic,
// CJK, Arabic and emoji): UTF-8 to UTF-16 against QString::fromUtf8 and
// ICU's u_strFromUTF8 (into a buffer allocated per call, as ours and Qt's
// are), UTF-16 to UTF-8 against QString::toUtf8 and u_strToUTF8; Base64
// decoding against QByteArray::fromBase64.
//
// Layout: 1,000 labels of 20 characters, and a 2 KB paragraph wrapped to
// 240 pixels, against QTextLayout on the same text with DejaVu Sans at the
// same pixel size. Ours measures characters with the font scaler's advances
// behind a per-character cache (as the glyph cache serves them once text
// is drawn); Qt shapes with its own font engine and caches.
#include "graphics2d/strings/mmbase64.h"
#include "graphics2d/strings/mmutf.h"
#include "graphics2d/text/mmfontpath.h"
#include "graphics2d/text/mmtextlayout.h"

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QString>
#include <QTextLayout>

#include <unicode/ustring.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace TIRN::Graphics2D;

namespace {

const int kPixelSize = 16;
const MMFixed kWrapWidth = 240 * MM_FIX_ONE;

std::string mixedUtf8(size_t bytes)
{
    const std::string sample = "The quick brown fox, caf\xC3\xA9 na\xC3\xAFve; "
                               "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
                               "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E "
                               "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 "
                               "\xF0\x9F\x98\x80 12345.\n";
    std::string text;
    while (text.size() < bytes)
        text += sample;
    return text;
}

const std::string &utf8Text()
{
    static const std::string text = mixedUtf8(1 << 20);
    return text;
}

const std::vector<MMWChar> &utf16Text()
{
    static const std::vector<MMWChar> text = [] {
        const QString s = QString::fromUtf8(utf8Text().data(), (int)utf8Text().size());
        std::vector<MMWChar> units(s.utf16(), s.utf16() + s.size());
        units.push_back(0);
        return units;
    }();
    return text;
}

const QByteArray &base64Text()
{
    static const QByteArray text = QByteArray(utf8Text().data(), (int)utf8Text().size()).toBase64();
    return text;
}

void BM_Utf8ToUtf16_Ours(benchmark::State &state)
{
    for (auto _ : state) {
        MMWChar *out = MMstrUtf8ToWs(utf8Text().data(), utf8Text().size());
        benchmark::DoNotOptimize(out);
        free(out);
    }
}
BENCHMARK(BM_Utf8ToUtf16_Ours)->Unit(benchmark::kMicrosecond);

void BM_Utf8ToUtf16_Qt(benchmark::State &state)
{
    for (auto _ : state) {
        QString out = QString::fromUtf8(utf8Text().data(), (int)utf8Text().size());
        benchmark::DoNotOptimize(out.constData());
    }
}
BENCHMARK(BM_Utf8ToUtf16_Qt)->Unit(benchmark::kMicrosecond);

void BM_Utf8ToUtf16_Icu(benchmark::State &state)
{
    for (auto _ : state) {
        UChar *out = (UChar *)malloc((utf8Text().size() + 1) * sizeof(UChar));
        UErrorCode error = U_ZERO_ERROR;
        int32_t length = 0;
        u_strFromUTF8(out, (int32_t)utf8Text().size() + 1, &length, utf8Text().data(), (int32_t)utf8Text().size(),
                      &error);
        benchmark::DoNotOptimize(out);
        free(out);
    }
}
BENCHMARK(BM_Utf8ToUtf16_Icu)->Unit(benchmark::kMicrosecond);

void BM_Utf16ToUtf8_Ours(benchmark::State &state)
{
    for (auto _ : state) {
        char *out = MMutf16ToUtf8(utf16Text().data());
        benchmark::DoNotOptimize(out);
        free(out);
    }
}
BENCHMARK(BM_Utf16ToUtf8_Ours)->Unit(benchmark::kMicrosecond);

void BM_Utf16ToUtf8_Qt(benchmark::State &state)
{
    const QString text = QString::fromUtf16(utf16Text().data(), (int)utf16Text().size() - 1);
    for (auto _ : state) {
        QByteArray out = text.toUtf8();
        benchmark::DoNotOptimize(out.constData());
    }
}
BENCHMARK(BM_Utf16ToUtf8_Qt)->Unit(benchmark::kMicrosecond);

void BM_Utf16ToUtf8_Icu(benchmark::State &state)
{
    const int32_t units = (int32_t)utf16Text().size() - 1;
    for (auto _ : state) {
        const int32_t room = units * 3 + 1;
        char *out = (char *)malloc(room);
        UErrorCode error = U_ZERO_ERROR;
        int32_t length = 0;
        u_strToUTF8(out, room, &length, reinterpret_cast<const UChar *>(utf16Text().data()), units, &error);
        benchmark::DoNotOptimize(out);
        free(out);
    }
}
BENCHMARK(BM_Utf16ToUtf8_Icu)->Unit(benchmark::kMicrosecond);

void BM_Base64Decode_Ours(benchmark::State &state)
{
    const QByteArray &text = base64Text();
    for (auto _ : state) {
        uint8_t *out = (uint8_t *)malloc((size_t)text.size() * 3 / 4 + 1);
        benchmark::DoNotOptimize(MMdecodeBase64(text.constData(), (size_t)text.size(), out));
        free(out);
    }
}
BENCHMARK(BM_Base64Decode_Ours)->Unit(benchmark::kMicrosecond);

void BM_Base64Decode_Qt(benchmark::State &state)
{
    const QByteArray &text = base64Text();
    for (auto _ : state) {
        QByteArray out = QByteArray::fromBase64(text);
        benchmark::DoNotOptimize(out.constData());
    }
}
BENCHMARK(BM_Base64Decode_Qt)->Unit(benchmark::kMicrosecond);

// ---- Layout ----

FS_STATE gFontScaler{};
std::vector<MMFixed> gAdvances(0x10000, -1);

// The font scaler's advance at the benchmark's one size, cached per character.
MMFixed fontAdvance(MMContext2D *, MMWChar c)
{
    MMFixed &cached = gAdvances[c];
    if (cached < 0) {
        FS_OUTLINE *outline = FS_get_outline(&gFontScaler, c);
        cached = outline ? outline->i_dx : 0;
        FS_free_char(&gFontScaler, outline);
    }
    return cached;
}

bool startFontScaler()
{
    if (!getenv("PYM_RES_FONT_PATH"))
        setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 1);
    if (FS_init(&gFontScaler, 512000) != FS_OK || MMAddDefaultFont(&gFontScaler) != 0)
        return false;
    FS_set_scale(&gFontScaler, kPixelSize * MM_FIX_ONE, 0, 0, kPixelSize * MM_FIX_ONE);
    MMTextLayout::setGlyphAdvanceFunction(fontAdvance);
    return true;
}

std::vector<std::u16string> labels()
{
    const char16_t *words[] = { u"Messages", u"Contacts", u"Calendar", u"Settings", u"Camera",
                                u"Music", u"Clock", u"Gallery", u"Browser", u"Notes" };
    std::vector<std::u16string> result;
    for (int i = 0; i < 1000; ++i) {
        std::u16string label = std::u16string(words[i % 10]) + u" " + words[(i * 7 + 3) % 10] + u" 123456789";
        label.resize(20, u'x');
        result.push_back(label);
    }
    return result;
}

std::u16string paragraph()
{
    const std::u16string sentence = u"A text area wraps its words at the width of its box, line after line. ";
    std::u16string text;
    while (text.size() < 2048)
        text += sentence;
    text.resize(2048);
    return text;
}

QFont benchFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kPixelSize);
    return font;
}

int layOutOurs(MMContext2D &context, const std::u16string &text, MMFixed width)
{
    MMTextLayout *layout = context.textLayoutManager->createTextLayout();
    MMStyle style = context.style;
    style.fontSize = kPixelSize * MM_FIX_ONE;
    layout->appendText(reinterpret_cast<const MMWChar *>(text.c_str()), style);
    layout->compose(width);
    const int lines = layout->getLineCount();
    context.textLayoutManager->destroyTextLayout(layout);
    return lines;
}

int layOutQt(const QFont &font, const QString &text, qreal width)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (width > 0)
            line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

void BM_LayoutLabels_Ours(benchmark::State &state)
{
    MMContext2D context;
    const std::vector<std::u16string> texts = labels();
    for (auto _ : state)
        for (const std::u16string &text : texts)
            benchmark::DoNotOptimize(layOutOurs(context, text, 0));
}
BENCHMARK(BM_LayoutLabels_Ours)->Unit(benchmark::kMicrosecond);

void BM_LayoutLabels_QTextLayout(benchmark::State &state)
{
    const QFont font = benchFont();
    std::vector<QString> texts;
    for (const std::u16string &text : labels())
        texts.push_back(QString::fromUtf16(text.data(), (int)text.size()));
    for (auto _ : state)
        for (const QString &text : texts)
            benchmark::DoNotOptimize(layOutQt(font, text, 0));
}
BENCHMARK(BM_LayoutLabels_QTextLayout)->Unit(benchmark::kMicrosecond);

void BM_LayoutParagraph_Ours(benchmark::State &state)
{
    MMContext2D context;
    const std::u16string text = paragraph();
    int lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines = layOutOurs(context, text, kWrapWidth));
    state.counters["lines"] = lines;
}
BENCHMARK(BM_LayoutParagraph_Ours)->Unit(benchmark::kMicrosecond);

void BM_LayoutParagraph_QTextLayout(benchmark::State &state)
{
    const QFont font = benchFont();
    const std::u16string p = paragraph();
    const QString text = QString::fromUtf16(p.data(), (int)p.size());
    int lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines = layOutQt(font, text, 240));
    state.counters["lines"] = lines;
}
BENCHMARK(BM_LayoutParagraph_QTextLayout)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    if (!startFontScaler()) {
        fprintf(stderr, "text_bench: no DejaVu font\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FS_exit(&gFontScaler);
    return 0;
}
