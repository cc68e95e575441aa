// Text documents built from the input: text and textArea elements with
// tspan and tbreak children, random Unicode content, x, y and rotate lists of
// any length, huge, negative and percentage sizes, clip boxes, truncation,
// scrolling, line limits and alignment; drawn into a small pixmap at a few
// document times, then again while being edited with indexes from the
// input. Nothing may crash, hang or leak, nor write outside the pixmap (a
// border of sentinel pixels around it).
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/text/text.h"

#include "graphics2d/context/mmcontext.h"

#include "fuzz_support.h"
#include "svg_fuzz_host.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Input
{
public:
    Input(const uint8_t *data, size_t size) : mData(data), mSize(size) {}
    bool done() const { return mAt >= mSize; }
    uint8_t byte() { return mAt < mSize ? mData[mAt++] : 0; }
    uint16_t unit() { return (uint16_t)(byte() << 8 | byte()); }
    template <size_t N> const char *pick(const char *const (&options)[N]) { return options[byte() % N]; }

private:
    const uint8_t *mData;
    size_t mSize;
    size_t mAt = 0;
};

const char *const Numbers[] = {"0", "1", "-1", "5", "12", "20", "50", "99.5", "150", "300", "-300", "1e9", "-1e9",
                               "1e-9", "40000", "50%", "-50%", "0.5", "1", "1.0"};
const char *const Aligns[] = {"start", "center", "end", "left", "right"};
const char *const Sizes[] = {"0", "1", "0.5", "12", "20", "-12", "1e5", "1e9", "50%"};

void appendUtf8(std::string *out, uint32_t c)
{
    if (c == '<' || c == '&' || c == '>' || c == '\'' || c == '"' || c < 0x9 || (c >= 0xD800 && c < 0xE000) ||
        c == 0xFFFE || c == 0xFFFF) {
        out->push_back(' ');
    } else if (c < 0x80) {
        out->push_back((char)c);
    } else if (c < 0x800) {
        out->push_back((char)(0xC0 | c >> 6));
        out->push_back((char)(0x80 | (c & 0x3F)));
    } else {
        out->push_back((char)(0xE0 | c >> 12));
        out->push_back((char)(0x80 | ((c >> 6) & 0x3F)));
        out->push_back((char)(0x80 | (c & 0x3F)));
    }
}

/* Characters mostly from scripts the text code treats specially. */
std::string someText(Input &in)
{
    static const uint16_t Bases[] = {0x20, 0x41, 0x0E00, 0x05D0, 0x0600, 0x2026, 0x0300, 0x4E00};
    std::string text;
    const int n = in.byte() % 12;
    for (int i = 0; i < n; ++i) {
        const uint8_t kind = in.byte();
        const uint32_t c = kind < 32 ? in.unit() : Bases[kind % 8] + in.byte() % 0x80;
        appendUtf8(&text, c);
    }
    return text;
}

/* Installed families (of the font packages of scripts/packages.txt), unknown
 * ones, generic names and random text, alone or in lists. */
std::string fontFamily(Input &in)
{
    static const char *const Families[] = {"Noto Sans", "'Noto Serif'", "DejaVu Serif", "Unknown", "sans-serif",
                                           "'Mplus 1p'", "Garuda", "''", ",", "Noto Sans Display"};
    std::string list;
    const int n = 1 + in.byte() % 3;
    for (int i = 0; i < n; ++i) {
        list += i ? ", " : "";
        list += in.byte() < 32 ? someText(in) : in.pick(Families);
    }
    return list;
}

std::string numberList(Input &in)
{
    std::string list;
    const int n = in.byte() % 9;
    for (int i = 0; i < n; ++i)
        list += std::string(i ? " " : "") + in.pick(Numbers);
    return list;
}

std::string attributes(Input &in, bool area)
{
    std::string a;
    const int n = in.byte() % 10;
    for (int i = 0; i < n; ++i) {
        switch (in.byte() % 19) {
        case 0: a += " x='" + numberList(in) + "'"; break;
        case 1: a += " y='" + numberList(in) + "'"; break;
        case 2: a += " rotate='" + numberList(in) + "'"; break;
        case 3: a += std::string(" font-size='") + in.pick(Sizes) + "'"; break;
        case 4: a += " zind:clip='" + numberList(in) + "'"; break;
        case 5: a += std::string(" zind:truncate='") + (in.byte() & 1 ? "ellipsis" : "none") + "'"; break;
        case 6: a += std::string(" zind:scroll='") + (in.byte() % 3 == 0 ? "start" : in.byte() & 1 ? "pause" : "stop") + "'"; break;
        case 7: a += std::string(" zind:scroll-speed='") + in.pick(Numbers) + "'"; break;
        case 8: a += std::string(" zind:bidi='") + (in.byte() & 1 ? "true" : "false") + "'"; break;
        case 9: a += std::string(" text-anchor='") + (in.byte() & 1 ? "end" : "middle") + "'"; break;
        case 10: a += std::string(" width='") + in.pick(Sizes) + "'"; break;
        case 11: a += std::string(" height='") + in.pick(Sizes) + "'"; break;
        case 12: a += std::string(" zind:lines-max='") + in.pick(Numbers) + "'"; break;
        case 13: a += std::string(" line-increment='") + in.pick(Numbers) + "'"; break;
        case 14: a += std::string(" display-align='") + (in.byte() & 1 ? "center" : "after") + "'"; break;
        case 15: a += std::string(" text-align='") + in.pick(Aligns) + "'"; break;
        case 16: a += std::string(" zind:scroll-direction='") + (in.byte() & 1 ? "horizontal" : "vertical") + "'"; break;
        case 17: a += " font-family=\"" + fontFamily(in) + "\""; break;
        default: a += std::string(" fill='") + (in.byte() & 1 ? "black" : "none") + "' stroke='red'"; break;
        }
    }
    (void)area;
    return a;
}

std::string content(Input &in, int depth)
{
    std::string c;
    const int n = in.byte() % 5;
    for (int i = 0; i < n; ++i) {
        switch (in.byte() % 4) {
        case 0:
        case 1: c += someText(in); break;
        case 2: c += "<tbreak/>"; break;
        default:
            c += depth < 4 ? "<tspan" + attributes(in, false) + ">" + content(in, depth + 1) + "</tspan>" : "";
            break;
        }
    }
    return c;
}

std::string document(Input &in)
{
    std::string body;
    const int n = 1 + in.byte() % 3;
    for (int i = 0; i < n; ++i) {
        const bool area = in.byte() & 1;
        const char *name = area ? "textArea" : "text";
        body += std::string("<") + name + " id='t" + std::to_string(i) + "'" + attributes(in, area) + ">" +
                content(in, 0) + "</" + name + ">";
    }
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:zind='urn:zind' viewBox='0 0 64 48'>" + body + "</svg>";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 1);
    Input in(data, size);
    const std::string svg = document(in);
    TIRN::Graphics2D::MMContext2D context;
    BorderedTarget target(context, 64, 48);
    context.target.hasAlpha = 1;
    context.style.deviceClip = {0, 0, 64, 48};
    MMGPlayer *player = MMG_createPlayer(&context);
    if (!player)
        return 0;
    MMGDocumentInfo info;
    if (MMG_createDocument(player, "file:///fuzz/text.svg", (const uint8_t *)svg.data(), svg.size(), 1, &info) == 0) {
        TIRN::MMS::Document *doc = player->document;
        TIRN::MMS::Renderer renderer;
        memset(&renderer, 0, sizeof renderer);
        if (renderer.initialize(doc, &context) == 0) {
            doc->host.rightToLeft = in.byte() & 1;
            bool drawn = false;
            for (uint32_t t : {0u, 1000u, 1500u, 7000u}) {
                doc->sampleAnimations(t, 0);
                renderer.redraw(true, &drawn);
                target.checkBorder();
            }
            for (int i = 0; i < 3; ++i) {
                const std::string id = "t" + std::to_string(i);
                const TIRN::XML::XMLIdmapEntry *entry = doc->idMap.getObject(id.c_str());
                if (!entry || entry->kind != TIRN::XML::XMLIdmapEntry::ELEMENT)
                    continue;
                TIRN::XML::XMLElement *e = static_cast<TIRN::XML::XMLElement *>(entry->object);
                TIRN::MMS::Text::setCursorVisibility(e, 1);
                TIRN::MMS::Text::setCursorPosition(e, (int8_t)in.byte());
                TIRN::MMS::Text::setInputOffset(e, (int8_t)in.byte());
                TIRN::MMS::Text::setPredictOffset(e, (int8_t)in.byte());
                TIRN::Graphics2D::MMFixedRegion box;
                TIRN::MMS::Text::getGlyphBBox(e, (int8_t)in.byte(), &box);
            }
            renderer.redraw(false, &drawn);
            target.checkBorder();
        }
        renderer.deinitialize();
    }
    MMG_destroyPlayer(player);
    return 0;
}
