// Animation elements of an arbitrary document through the engine's timing
// and value pieces: each element's intervals ticked forwards and backwards
// with event instances, its durations, its key times (every calcMode,
// with its own keyTimes and keySplines) and its value sampled at moments
// forwards and backwards, with additive and accumulate. Then the document
// plays: its clock runs forwards and seeks back, elements are clicked and
// pressed, scripts begin and end animations, and every element applies
// its animations and takes them back. The first bytes choose the moments
// and flags, the rest is the document. Nothing may crash, hang, divide by
// zero or leak, and:
//  - every animation applied is taken back: the tree reads as before;
//  - the same play on a second copy of the document samples the same
//    values at every step;
//  - in a document without discard and without event- or repeat-based
//    timing, seeking back and playing forward samples, at each time, what
//    playing straight through does.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/svgext/animation/distance.h"
#include "svg/namespaces/svgext/animation/duration.h"
#include "svg/namespaces/svgext/animation/interpolators.h"
#include "svg/namespaces/svgext/animation/intervaltiming.h"
#include "svg/namespaces/svgext/animation/sampling.h"

#include "fuzz_support.h"
#include "svg_fuzz_host.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace TIRN::MMS;
using namespace TIRN::MMS::DTDNumbers;
using namespace TIRN::XML;

namespace {

const uint32_t kModes[] = {CALC_LINEAR, CALC_DISCRETE, CALC_PACED, CALC_SPLINE};
const uint32_t kTimedElements[] = {ELEM_animate, ELEM_animateColor, ELEM_animateTransform, ELEM_animateMotion,
                                   ELEM_set};

struct Choices {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    uint32_t next()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | (at < size ? data[at++] : 0);
        return v;
    }
};

bool isTimed(uint32_t type)
{
    for (uint32_t t : kTimedElements)
        if (t == type)
            return true;
    return false;
}

const XMLNumberList *numberListOf(const XMLElement *e, uint32_t opcode)
{
    const XMLAttribute *pair = e->getAttributePair(opcode);
    return pair && pair->kind == VK_NUMBER_LIST ? valuePointer<XMLNumberList>(*e->getAttribute(opcode)) : nullptr;
}

const XMLAnimatedValues *valuesOf(const XMLElement *e)
{
    const XMLAttribute *pair = e->getAttributePair(ATTR_values);
    return pair && pair->kind == VK_ANIMATION_VALUES ? valuePointer<XMLAnimatedValues>(*e->getAttribute(ATTR_values))
                                                      : nullptr;
}

const XMLBeginEndList *beginEndOf(const XMLElement *e, uint32_t opcode)
{
    const XMLAttribute *pair = e->getAttributePair(opcode);
    return pair && pair->kind == VK_BEGIN_END ? valuePointer<XMLBeginEndList>(*e->getAttribute(opcode)) : nullptr;
}

/* The element's intervals ticked at chosen times, forwards and (after a
 * reset, as a seek back does) backwards, with event instances between. */
void tickIntervals(const XMLElement *e, Choices &choices)
{
    IntervalTiming timing = {};
    timing.flags = choices.next() & (RESTART_NEVER | RESTART_WHEN_NOT_ACTIVE | FILL_FREEZE);
    timing.begin.list = beginEndOf(e, ATTR_begin);
    timing.end.list = beginEndOf(e, ATTR_end);
    timing.activeDuration = getActiveDuration(e, &timing.simpleDuration);
    timing.reset();
    uint32_t now = 0;
    for (int i = 0; i < 16; ++i) {
        uint32_t step = choices.next();
        uint32_t t = step & 0x80000000u ? (step >> 8) & 0x3FFFFF : now + (step & 0xFFFF);
        if (t < now)
            timing.reset();
        now = t;
        if (step & 0x100)
            timing.applyInstance((step & 0x200) != 0, (int32_t)choices.next() >> 8, now, (step & 0x400) != 0);
        timing.tick(now, (step & 0x800) != 0);
    }
}

/* The underlying value must be one the sampled kind can read: a fresh
 * word of 0, or a list or matrix the values themselves hold. */
void sample(const XMLElement *e, Choices &choices)
{
    const XMLAnimatedValues *values = valuesOf(e);
    if (!values || values->count == 0)
        return;
    uint32_t simple = 0;
    uint32_t active = getActiveDuration(e, &simple);
    (void)active;
    bool transform = e->type == ELEM_animateTransform;
    std::vector<uint32_t> cumulative(values->count);
    cumulativeDistances(values, transform, cumulative.data());

    KeyTimeline timeline = {};
    uint32_t mode = kModes[choices.next() % 4];
    if (timeline.initKeyTimes(mode, values->count, simple, numberListOf(e, ATTR_keyTimes),
                              numberListOf(e, ATTR_keySplines), cumulative.data()) != KEYTIMES_OK) {
        timeline.release();
        return;
    }
    uint32_t documentFlags = 0;
    for (int i = 0; i < 8; ++i) {
        uint32_t flags = choices.next();
        AnimationValueContext c = {};
        c.flags = flags & (ANIM_ADDITIVE_SUM | ANIM_ACCUMULATE_SUM);
        if (transform)
            c.flags |= ANIM_TRANSFORM;
        c.documentFlags = &documentFlags;
        documentFlags = DocumentFlags::DF_APPLYING_TRANSFORM | (flags & DocumentFlags::DF_FIRST_TRANSFORM);
        c.completedIterations = flags >> 24;
        c.accumulateKind = values->kinds ? values->kinds[values->count - 1] : (uint32_t)VK_UNDEFINED;
        c.accumulateValue = values->values[values->count - 1];
        c.attributeFlags = (uint8_t)(flags >> 16);
        c.viewport[2] = (int32_t)choices.next();
        c.viewport[3] = (int32_t)choices.next();
        c.transformType = (flags >> 8) % 6;
        /* The underlying value: the list's own first value (never released
         * here), so every kind reads a value of its own kind. */
        XMLAttrData out = values->values[0];
        uint32_t kind = transform ? (uint32_t)VK_UNDEFINED : values->kinds ? values->kinds[0] : (uint32_t)VK_UNDEFINED;
        SampleMoment moment = {choices.next() % (simple == IndefiniteDuration ? 100000 : simple + 2),
                               (flags & 0x40) != 0, simple == IndefiniteDuration};
        sampleAnimatedValue(&c, &timeline, values, moment, &out, &kind);
        if (c.flags & (ANIM_OWNS_VALUE | ANIM_OWNS_BY_END))
            releaseValue(kind, out);
    }
    timeline.release();
}

void walk(const XMLElement *e, Choices &choices, int depth)
{
    for (const XMLElement *child = e->firstChild; child && depth < 64; child = child->nextSibling) {
        if (isTimed(child->type)) {
            tickIntervals(child, choices);
            sample(child, choices);
        }
        walk(child, choices, depth + 1);
    }
}

void collect(XMLElement *e, std::vector<XMLElement *> &out, int depth)
{
    for (XMLElement *child = e->firstChild; child && depth < 64 && out.size() < 512; child = child->nextSibling) {
        out.push_back(child);
        collect(child, out, depth + 1);
    }
}

/* Every element's attributes as the writer writes their values now. The
 * class is left out: a class that an animation set holds no class item,
 * which the writer reads it as. */
std::string textOf(const XMLElement *root)
{
    std::string text;
    std::vector<const XMLElement *> pending = {root};
    while (!pending.empty()) {
        const XMLElement *e = pending.back();
        pending.pop_back();
        text += "<" + std::to_string(e->type);
        const XMLAttribute *pairs = e->getAttributePairs();
        for (unsigned i = 0; pairs && i < e->getAttributeCount(); ++i) {
            if (pairs[i].opcode == ATTR_class)
                continue;
            char buffer[4096];
            size_t length = 0;
            text += " " + std::to_string(pairs[i].opcode) + "=";
            if (e->valueToString(&pairs[i], &e->attributes[i], buffer, &length, sizeof buffer) == 0)
                text.append(buffer, length);
            else
                text += "?";
        }
        for (const XMLElement *child = e->firstChild; child; child = child->nextSibling)
            pending.push_back(child);
    }
    return text;
}

/* What the animations sample now: the tree written with every element's
 * animations applied. Taken back in the opposite order, they must leave the
 * tree as it was. */
std::string sampled(Document *doc, const std::vector<XMLElement *> &elements)
{
    const std::string before = textOf(doc);
    for (XMLElement *x : elements)
        Element::executeAnimations(x, 1);
    const std::string applied = textOf(doc);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        Element::executeAnimations(*it, 0);
    fuzzCheck(textOf(doc) == before);
    return applied;
}

uint64_t seedOf(const uint8_t *head, size_t size)
{
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < size; ++i)
        state = (state ^ head[i]) * 0x100000001B3ull;
    return state;
}

/* The document plays: a few dozen steps chosen by a generator seeded from
 * the head; what it samples after each step is recorded. */
std::vector<std::string> play(Document *doc, const uint8_t *head, size_t size)
{
    std::vector<XMLElement *> elements;
    collect(doc, elements, 0);
    uint64_t state = seedOf(head, size);
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return (uint32_t)(state >> 16);
    };
    const uint32_t events[] = {Event::CLICK, Event::MOUSEDOWN, Event::ACTIVATE, Event::FOCUSIN, Event::KEYDOWN};
    std::vector<std::string> record;
    for (int step = 0; step < 48; ++step) {
        uint32_t r = next();
        XMLElement *e = elements.empty() ? nullptr : elements[next() % elements.size()];
        switch (r % 8) {
        case 0:
        case 1:
        case 2:
            doc->sampleAnimations(doc->clock + (r >> 8) % 2500, 0);
            break;
        case 3:
            doc->seekTime((int32_t)(next() % (doc->clock + 1)), (r & 0x100) != 0);
            break;
        case 4:
            if (e) {
                Event event;
                event.clear();
                event.code = events[(r >> 8) % 5];
                event.time = (r & 0x800) ? Event::TIME_UNSET : doc->clock;
                event.keyIdentifier = next() & 0xFF;
                Element::dispatchEvent(e, &event, true);
            }
            break;
        case 5:
            if (e && (r & 0x200)) {
                /* An element moves elsewhere, as new content would make
                 * the animations look for their targets again. */
                elements[next() % elements.size()]->insertBefore(e, nullptr, false);
                doc->documentFlags |= Document::DF_POST_PROCESSED;
            } else if (e) {
                Element::controlAnimation(e, (r & 0x100) ? 0x200000u : 0x400000u, (int32_t)(next() % 6000) - 2000);
            }
            break;
        default:
            break;
        }
        record.push_back(sampled(doc, elements));
    }
    return record;
}

/* Whether the document's timing is a matter of listed times alone: no
 * discard, no repeating animation, and no begin or end waiting on an event,
 * a repeat or another element. */
bool timedByOffsetsAlone(const XMLElement *e, int depth)
{
    for (const XMLElement *child = e->firstChild; child && depth < 64; child = child->nextSibling) {
        if (child->type == ELEM_discard)
            return false;
        if (isTimed(child->type)) {
            if (child->getAttributePair(ATTR_repeatCount) || child->getAttributePair(ATTR_repeatDur))
                return false;
            for (uint32_t opcode : {(uint32_t)ATTR_begin, (uint32_t)ATTR_end}) {
                const XMLBeginEndList *list = beginEndOf(child, opcode);
                if (list && list->eventTimeCount)
                    return false;
            }
        }
        if (!timedByOffsetsAlone(child, depth + 1))
            return false;
    }
    return true;
}

/* Straight through a few increasing times, and again with a seek back from
 * a later time to an earlier one: from the seek on, each time samples the
 * same. */
void checkSeekBack(Document *straight, Document *seeking, const uint8_t *head, size_t size)
{
    uint32_t times[6];
    uint32_t t = 0;
    for (uint32_t &time : times) {
        time = t;
        t += (uint32_t)(seedOf(head, size) >> (8 * (&time - times))) % 2500 + 1;
    }
    std::vector<XMLElement *> straightElements, seekingElements;
    collect(straight, straightElements, 0);
    collect(seeking, seekingElements, 0);
    std::vector<std::string> expected;
    for (uint32_t time : times) {
        straight->sampleAnimations(time, 0);
        expected.push_back(sampled(straight, straightElements));
    }
    const size_t later = 1 + head[0] % 5, earlier = head[1] % later;
    for (size_t i = 0; i <= later; ++i)
        seeking->sampleAnimations(times[i], 0);
    seeking->seekTime((int32_t)times[earlier], false);
    for (size_t i = earlier; i < 6; ++i) {
        seeking->sampleAnimations(times[i], 0);
        fuzzCheck(sampled(seeking, seekingElements) == expected[i]);
    }
}

/* A copy of the document on a player of its own. */
struct Loaded {
    MMGPlayer *player = nullptr;
    Loaded(const uint8_t *data, size_t size)
    {
        player = MMG_createPlayer(nullptr);
        MMGDocumentInfo info;
        if (player && (MMG_createDocument(player, "file:///fuzz/anim.svg", data, size, 1, &info) != 0 ||
                       !player->document)) {
            MMG_destroyPlayer(player);
            player = nullptr;
        }
    }
    ~Loaded()
    {
        if (player)
            MMG_destroyPlayer(player);
    }
    Loaded(const Loaded &) = delete;
    Loaded &operator=(const Loaded &) = delete;
    Document *doc() const { return player ? player->document : nullptr; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    const size_t head = 64;
    if (size < head)
        return 0;
    Loaded first(data + head, size - head);
    if (!first.doc())
        return 0;
    const bool offsetsAlone = timedByOffsetsAlone(first.doc(), 0);
    {
        Loaded second(data + head, size - head);
        fuzzCheck(second.doc() != nullptr);
        Choices choices = {data, head};
        walk(second.doc(), choices, 0);
        fuzzCheck(play(second.doc(), data, head) == play(first.doc(), data, head));
    }
    if (offsetsAlone) {
        Loaded straight(data + head, size - head), seeking(data + head, size - head);
        fuzzCheck(straight.doc() && seeking.doc());
        checkSeekBack(straight.doc(), seeking.doc(), data, head);
    }
    return 0;
}
