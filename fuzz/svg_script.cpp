// SVG documents with arbitrary script and handler texts: syntax errors,
// throws, huge texts, texts that close the handler wrapper early, deep
// recursion, non-ASCII and NUL units. Each document is loaded, drawn, sent a
// few clicks and keys, drawn again and destroyed. Properties:
//   - every text the engine answers 2 for is followed, on standard output,
//     by exactly its "Script Error" or "Handler Error" line, well formed
//     (its name, the record's message and the line in decimal);
//   - a handler that evaluated is registered exactly once on its parent;
//   - nothing crashes or leaks (the sanitizers' part).
// An interruption stands for the whole run, so a script that runs longer than
// the engine's check period is given up: endless loops end by it.
//
// Input: pieces of one kind byte, a two-byte length (little-endian) and that
// many bytes of text. The kind picks a script, a handler with or without an
// id, its event, and how many times the text repeats.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/document/scripthooks.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/udom/jsengine.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"
#include "zscript/scriptinterrupt.h"

#include "script_alarms.h"

#include "fuzz_support.h"

#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
#include <vector>

#include <kjs/JSLock.h>
#include <kjs/completion.h>
#include <kjs/interpreter.h>
#include <unistd.h>

// The leak checker's switches exist only in builds with AddressSanitizer;
// elsewhere (a Release tree with the tests) there are no leaks to ignore.
#if defined(__SANITIZE_ADDRESS__)
#define VESK_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESK_LEAK_CHECKS 1
#endif
#endif
#ifdef VESK_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

using TIRN::MMS::Element;
using TIRN::MMS::ScriptHooks;
using TIRN::XML::XMLElement;

namespace {

const int kMaxPieces = 8;
const size_t kMaxText = 1 << 16;
const char *const kEvents[] = {"click", "keydown", "mousedown", "focusin", "load", "myevent", "", "activate"};

// Standard output goes to a file of our own, read back after each input.
FILE *gCapture;

long captureOffset()
{
    fflush(stdout);
    return lseek(fileno(stdout), 0, SEEK_CUR);
}

void startCapture()
{
    if (!gCapture) {
        gCapture = tmpfile();
        fuzzCheck(gCapture != nullptr);
        fflush(stdout);
        dup2(fileno(gCapture), fileno(stdout));
    }
    fflush(stdout);
    fuzzCheck(ftruncate(fileno(stdout), 0) == 0);
    lseek(fileno(stdout), 0, SEEK_SET);
}

std::string captured()
{
    const long end = captureOffset();
    std::string text((size_t)(end > 0 ? end : 0), '\0');
    if (end > 0)
        fuzzCheck(pread(fileno(stdout), &text[0], (size_t)end, 0) == (ssize_t)end);
    return text;
}

// A failed text: where its answer came, and the line it must print there.
struct Failure {
    long offset;
    std::string line;
};
std::vector<Failure> gFailures;

void ignoreLeaks()
{
#ifdef VESK_LEAK_CHECKS
    __lsan_disable();
#endif
}

void watchLeaks()
{
#ifdef VESK_LEAK_CHECKS
    __lsan_enable();
#endif
}

// Whether the text (wrapped when a handler's) is no program: KJS's parser
// leaks a few bytes on some syntax errors, which are its own and not ours.
bool syntaxError(JsEngine *engine, const uint16_t *text, int length, unsigned char handler)
{
    int wrappedLength = length;
    uint16_t *wrapped = handler ? JsEngine::wrapHandler(text, length, &wrappedLength) : nullptr;
    KJS::JSLock lock;
    ignoreLeaks();
    const KJS::Completion check = engine->mInterpreter->checkSyntax(
        "check", 0, reinterpret_cast<const KJS::UChar *>(wrapped ? wrapped : text), wrappedLength);
    watchLeaks();
    free(wrapped);
    return check.complType() == KJS::Throw;
}

int watchedAddScript(JsEngine *engine, const uint16_t *text, int length, unsigned char handler, const char *name,
                     KJS::JSValue **result, TIRN::XML::JsErrorInfo_ *error)
{
    const bool parseFails = syntaxError(engine, text, length, handler);
    if (parseFails)
        ignoreLeaks();
    const int status = ScriptHooks::bindings.addScript(engine, text, length, handler, name, result, error);
    if (parseFails) {
        watchLeaks();
        fuzzCheck(status != 0);
    }
    if (status != 0) {
        char number[32];
        snprintf(number, sizeof number, "%lu", (unsigned long)error->line);
        std::string line = handler ? "Handler Error [" : "Script Error [";
        line += error->sourceName ? error->sourceName : "";
        line += "]: ";
        line += error->message ? error->message : "";
        line += " at line ";
        line += number;
        line += "\n";
        gFailures.push_back({captureOffset(), line});
    }
    return status;
}

// Text as XML character data: plain characters as they are, others as
// character references; a byte of 0x80 or more takes the next one with it
// to make a unit beyond ASCII.
void appendText(std::string &out, const uint8_t *bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = bytes[i];
        char reference[16];
        if (b >= 0x80 && i + 1 < size) {
            unsigned unit = (unsigned)(b & 0x7F) << 8 | bytes[++i];
            if (unit < 0x80)
                unit += 0x80;
            if (unit >= 0xD800 && unit < 0xE000)
                unit += 0x800;
            snprintf(reference, sizeof reference, "&#x%X;", unit);
            out += reference;
        } else if (b == '<' || b == '&' || b == '>' || b < 0x20 || b >= 0x7F) {
            snprintf(reference, sizeof reference, "&#x%X;", b);
            out += reference;
        } else {
            out += (char)b;
        }
    }
}

std::string documentOf(const uint8_t *data, size_t size)
{
    std::string doc = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:ev='http://www.w3.org/2001/xml-events' "
                      "version='1.2' baseProfile='tiny' width='80' height='80'>";
    size_t at = 0;
    for (int piece = 0; piece < kMaxPieces && at + 3 <= size; ++piece) {
        const uint8_t kind = data[at];
        size_t length = (size_t)data[at + 1] | (size_t)data[at + 2] << 8;
        at += 3;
        if (length > size - at)
            length = size - at;
        std::string text;
        const int repeats = (kind >> 5) == 7 ? 64 : 1;
        for (int r = 0; r < repeats && text.size() < kMaxText; ++r)
            appendText(text, data + at, length);
        at += length;
        char head[160];
        if ((kind & 3) == 0) {
            doc += "<script>" + text + "</script>";
            continue;
        }
        const char *event = kEvents[(kind >> 2) & 7];
        snprintf(head, sizeof head, "<rect id='r%d' x='%d' y='%d' width='10' height='10' focusable='true'>",
                 piece, piece * 10, piece * 10);
        doc += head;
        if ((kind & 3) == 1)
            snprintf(head, sizeof head, "<handler id='h%d' ev:event='%s'>", piece, event);
        else
            snprintf(head, sizeof head, "<handler ev:event='%s'>", event);
        doc += head;
        doc += text + "</handler></rect>";
    }
    return doc + "</svg>";
}

// Every handler whose text evaluated holds a listener, registered once on
// its parent (when it names an event).
void checkHandlers(XMLElement *element)
{
    for (; element; element = element->nextSibling) {
        if (element->type == TIRN::MMS::DTDNumbers::ELEM_handler) {
            void *listener = TIRN::MMS::extraRecord<TIRN::MMS::ListenerWords>(element)->listener;
            const char *name = nullptr;
            const uint32_t code = TIRN::MMS::Document::eventOf(element, &name);
            if (listener && code && element->parent) {
                int registrations = 0;
                if (Element::EventItemList *list = Element::listOf(element->parent)) {
                    for (uint32_t i = 0; i < list->items.count; ++i) {
                        auto *item = static_cast<Element::EventItem *>(list->items.at((uint16_t)i));
                        registrations += item->listener == listener;
                    }
                }
                fuzzCheck(registrations == 1);
            }
        }
        checkHandlers(element->firstChild);
    }
}

void checkErrorLines(const std::string &out)
{
    for (const Failure &failure : gFailures) {
        fuzzCheck(failure.offset >= 0 && (size_t)failure.offset <= out.size());
        if (out.compare((size_t)failure.offset, failure.line.size(), failure.line) != 0) {
            fprintf(stderr, "svg_script: expected the line %s", failure.line.c_str());
            abort();
        }
    }
}

void sendEvents(MMGPlayer *player, TIRN::Graphics2D::MMPixmap *pixmap)
{
    MMG_redraw(player, nullptr);
    for (int piece = 0; piece < kMaxPieces; ++piece) {
        MMG_mouseEvent(player, MMG_CLICK, piece * 10 + 5, piece * 10 + 5);
        MMG_mouseEvent(player, MMG_MOUSEDOWN, piece * 10 + 5, piece * 10 + 5);
    }
    MMG_keyEvent(player, 0, 0x1012);
    MMG_keyEvent(player, 0, '5');
    MMG_updatePixmap(player, pixmap);
    MMG_redraw(player, nullptr);
}

uint32_t timeSource(void *)
{
    return 1;
}

void requestNothing(void *, const char *, int, TIRN::MMS::Document *) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    takeScriptAlarms();
    ScriptInterrupt::request();
    ScriptHooks::active.addScript = watchedAddScript;
    const std::string doc = documentOf(data, size);
    std::vector<uint32_t> pixels(80 * 80, 0);
    TIRN::Graphics2D::MMPixmap pixmap = {};
    pixmap.width = 80;
    pixmap.height = 80;
    pixmap.bytesPerLine = 80 * 4;
    pixmap.pixels = pixels.data();
    pixmap.hasAlpha = 1;
    TIRN::Graphics2D::MMContext2D *context = MMG_createGC();
    MMGPlayer *player = context ? MMG_createPlayer(context, &pixmap) : nullptr;
    if (!player) {
        MMG_destroyGC(context);
        return 0;
    }
    MMGCallbacks callbacks = {};
    callbacks.requestResource = requestNothing;
    callbacks.timeSource = timeSource;
    MMG_registerCallbacks(player, &callbacks, nullptr);
    gFailures.clear();
    startCapture();
    MMGDocumentInfo info;
    MMG_createDocument(player, "file:///fuzz/script.svg", (const uint8_t *)doc.data(), doc.size(), 1, &info);
    const std::string out = captured();
    checkErrorLines(out);
    if (TIRN::MMS::Document *document = MMG_getDocument(player)) {
        checkHandlers(document->firstChild);
        sendEvents(player, &pixmap);
    }
    MMG_destroyPlayer(player);
    MMG_destroyGC(context);
    return 0;
}
