/* BaseAnimation: set-up, the per-tick state machine with its events and
 * synchronisation frames, event-based and scripted instance times, the
 * event-time log, hyperlinks and resets (see the header). */
#include "svg/namespaces/svgext/animation/baseanimation.h"
#include "graphics2d/math/mmfixed.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/enginelisteners.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/worksteps.h"
#include "svg/namespaces/svgext/animation/animationlog.h"
#include "svg/namespaces/svgext/animation/colourrefs.h"
#include "svg/namespaces/svgext/animation/distance.h"
#include "svg/namespaces/svgext/animation/duration.h"
#include "svg/namespaces/svgext/animation/elementvalues.h"
#include "svg/namespaces/svgext/animation/endtimes.h"
#include "svg/namespaces/svgext/animation/interpolators.h"
#include "svg/namespaces/svgext/animation/motion.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include <new>
#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using namespace XML;

namespace {

const uint8_t kNoOpcode = 0xFF;

/* The synchronisation stack: the begin, end and repeat events being told
 * right now, outermost first. Listeners that react at once (syncbase
 * times, script handlers) run while their frame is on it. Its depth is
 * bounded: a chain deeper than this is not told further. */
struct SyncFrame {
    BaseAnimation *animation;
    uint32_t time;
    uint32_t code;
};
const uint32_t kMaxSyncDepth = 128;
SyncFrame gSyncStack[kMaxSyncDepth];
uint32_t gSyncDepth = 0;

bool onSyncStack(const BaseAnimation *animation)
{
    for (uint32_t i = 0; i < gSyncDepth; ++i)
        if (gSyncStack[i].animation == animation)
            return true;
    return false;
}

uint32_t keywordOf(const XMLElement *e, uint32_t opcode)
{
    const XMLAttrData *value = valueOfKind(e, opcode, VK_KEYWORD);
    return value ? valueWord(*value) : 0xFFFFFFFFu;
}

const XMLNumberList *numberListOf(const XMLElement *e, uint32_t opcode)
{
    const XMLAttrData *value = valueOfKind(e, opcode, VK_NUMBER_LIST);
    return value ? valuePointer<XMLNumberList>(*value) : nullptr;
}

XMLBeginEndList *beginEndOf(const XMLElement *e, uint32_t opcode)
{
    const XMLAttrData *value = valueOfKind(e, opcode, VK_BEGIN_END);
    return value ? valuePointer<XMLBeginEndList>(*value) : nullptr;
}

/* The element a key-table index names, or null. */
XMLElement *elementNamed(Document *document, uint32_t index)
{
    const XMLIdmapEntry *entry = document ? document->idMap.getEntry(index) : nullptr;
    if (!entry || entry->kind != XMLIdmapEntry::ELEMENT || !entry->object)
        return nullptr;
    return static_cast<XMLElement *>(entry->object);
}

bool isSetOrDiscard(const XMLElement *e)
{
    return e->type == ELEM_set || e->type == ELEM_discard;
}

int transformTypeOf(uint32_t keyword)
{
    switch (keyword) {
    case 0xFFFFFFFFu: /* absent: the default */
    case KW_translate:
        return Graphics2D::MMMatrix2D::TRANSLATE;
    case KW_scale:
        return Graphics2D::MMMatrix2D::SCALE;
    case KW_rotate:
        return Graphics2D::MMMatrix2D::ROTATE;
    case KW_skewX:
        return Graphics2D::MMMatrix2D::SKEW_X;
    case KW_skewY:
        return Graphics2D::MMMatrix2D::SKEW_Y;
    default:
        return -1;
    }
}

/* The from of a transform to animation: the parameters of its type that
 * change nothing (scale 1, any other 0; a rotation keeps the centre it is
 * given), as many as the to value has.
 * Mend: without a from, the first entry of the pair stays empty while the
 * second is a parameter list; entries of different kinds do not
 * interpolate, so the element showed no transform of the animation's
 * (its own replaced by the identity) for the whole interval, and the to
 * value appeared only in a frozen end. Started from the parameters that
 * change nothing, the element moves from where it stands (without a
 * transform of its own) to the to value, as a to animation of any other
 * kind does from its target's value, and as a to animateMotion does from
 * (0, 0). */
void setNeutralParameters(XMLNumberList *from, const XMLNumberList *to, int type)
{
    for (uint32_t i = 0; i < from->count; ++i) {
        Graphics2D::MMFixed v = 0;
        if (type == Graphics2D::MMMatrix2D::SCALE)
            v = Graphics2D::MM_FIX_ONE;
        else if (type == Graphics2D::MMMatrix2D::ROTATE && i > 0)
            v = to->numbers[i];
        from->numbers[i] = v;
    }
}

/* Takes every registration of the very listener object off the element. */
void removeListenerObject(XMLElement *element, EventListener *listener)
{
    Element::EventItemList *list = Element::listOf(element);
    for (uint16_t i = list ? list->items.count : 0; i-- > 0;) {
        list = Element::listOf(element);
        if (!list || i >= list->items.count)
            continue;
        const Element::EventItem *item = static_cast<const Element::EventItem *>(list->items.at(i));
        if (item->listener != listener)
            continue;
        /* The item's own name goes with it: removing compares a copy. */
        char *name = nullptr;
        if (item->name) {
            size_t length = strlen(item->name) + 1;
            name = (char *)Graphics2D::mmAlloc(length);
            if (!name)
                continue;
            memcpy(name, item->name, length);
        }
        Element::removeEventListener(element, item->code, listener, name, 0);
        Graphics2D::mmFree(name);
    }
}

void releaseListeners(EventTimeListeners *set)
{
    for (uint32_t i = 0; i < set->count; ++i)
        set->items[i].~EventTimeListener();
    Graphics2D::mmFree(set->items); /* observed is in the same block */
    memset(set, 0, sizeof *set);
}

} // namespace

BaseAnimation *BaseAnimation::create(XMLElement *element)
{
    BaseAnimation *animation = (BaseAnimation *)Graphics2D::mmAlloc(sizeof(BaseAnimation));
    if (!animation)
        return nullptr;
    memset((void *)animation, 0, sizeof *animation);
    animation->element = element;
    animation->targetOpcode = kNoOpcode;
    animation->timing.begin.current = TimeIntervals::None;
    animation->timing.dispatch = dispatchThunk;
    animation->timing.user = animation;
    return animation;
}

Document *BaseAnimation::document() const
{
    return element ? element->ownerDocument : nullptr;
}

bool BaseAnimation::switchedOff() const
{
    return (element->flags & XMLElement::F_ANIMATION_OFF) != 0;
}

void BaseAnimation::switchOff()
{
    element->flags |= XMLElement::F_ANIMATION_OFF;
    removeEntry();
}

void BaseAnimation::addEntry()
{
    if (target && listener)
        Element::addEventListener(target, Event::ANIMATION_ENTRY, listener, nullptr, 0, 0);
}

void BaseAnimation::removeEntry()
{
    if (target && listener)
        Element::removeEventListener(target, Event::ANIMATION_ENTRY, listener, nullptr, 0);
}

/* Everything set-up makes; the listeners leave the elements they observe
 * (unless the document is going), and the entry its target. */
void BaseAnimation::releaseOwned(bool unregister)
{
    Document *doc = document();
    bool leaving = unregister && !(doc && doc->destroying);
    if (leaving) {
        registerBeginEndEvents(true, false);
        registerBeginEndEvents(false, false);
        removeEntry();
    }
    releaseListeners(&beginListeners);
    releaseListeners(&endListeners);
    uint32_t &f = flags();
    if (f & ANIM_OWN_BEGIN)
        releaseValue(VK_BEGIN_END, pointerData(timing.begin.list));
    if (f & ANIM_OWN_END)
        releaseValue(VK_BEGIN_END, pointerData(timing.end.list));
    timing.begin.list = timing.end.list = nullptr;
    if (f & ANIM_OWNS_BY_END)
        releaseValue(pairKinds[1], pairValues[1]);
    pairValues[1] = 0;
    keyTimes.release();
    releaseValue(VK_NUMBER_LIST, pointerData(zeroFrom));
    zeroFrom = nullptr;
    releaseMotion(motion, (f & ANIM_OWNS_PATH) != 0);
    motion = nullptr;
    values = nullptr;
    f &= ~(uint32_t)(ANIM_OWN_BEGIN | ANIM_OWN_END | ANIM_OWNS_BY_END | ANIM_OWNS_PATH | ANIM_BY_END_COMPUTED);
}

void BaseAnimation::destroy(BaseAnimation *animation, bool unregister)
{
    if (!animation)
        return;
    animation->releaseOwned(unregister);
    delete animation->listener;
    Graphics2D::mmFree(animation);
}

const XMLBeginEndList *BaseAnimation::beginList() const
{
    return beginEndOf(element, ATTR_begin);
}

int32_t BaseAnimation::activeDuration() const
{
    uint32_t simple;
    uint32_t active = getActiveDuration(element, &simple);
    return active >= (uint32_t)XMLIndefiniteTime ? XMLIndefiniteTime : (int32_t)active;
}

/* ---- set-up ---- */

void BaseAnimation::initialize()
{
    releaseOwned(true);
    target = nullptr;
    targetOpcode = kNoOpcode;
    discardQueued = 0;
    uint32_t &f = flags();
    f = STATE_WAITING | ANIM_SET_UP | CALC_LINEAR;
    timing.iteration = timing.activeBegin = timing.iterationBegin = 0;
    if (element->type == ELEM_animateMotion)
        f |= ANIM_MOTION;
    if (element->type == ELEM_animateTransform)
        f |= ANIM_TRANSFORM;
    if (switchedOff())
        return;

    uint32_t restart = keywordOf(element, ATTR_restart);
    if (restart == KW_never)
        f |= RESTART_NEVER;
    else if (restart == KW_whenNotActive)
        f |= RESTART_WHEN_NOT_ACTIVE;
    if (keywordOf(element, ATTR_fill) == KW_freeze)
        f |= FILL_FREEZE;
    if (!isSetOrDiscard(element)) {
        if (keywordOf(element, ATTR_additive) == KW_sum)
            f |= ANIM_ADDITIVE_SUM;
        if (keywordOf(element, ATTR_accumulate) == KW_sum)
            f |= ANIM_ACCUMULATE_SUM;
    }

    if (!listener)
        listener = new (std::nothrow) AnimationListener(this, f & (ANIM_TRANSFORM | ANIM_MOTION));
    timing.begin.list = beginEndOf(element, ATTR_begin);
    if (!timing.begin.list) {
        /* No begin attribute: one begin at 0. */
        XMLBeginEndList *own = createBeginEndList(1, 0);
        if (own) {
            own->times[0] = 0;
            own->timeCount = 1;
            timing.begin.list = own;
            f |= ANIM_OWN_BEGIN;
        }
    }
    timing.end.list = beginEndOf(element, ATTR_end);
    Document *doc = document();
    if (!listener || !timing.begin.list) {
        if (doc && doc->context)
            doc->context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        switchOff();
        return;
    }
    timing.activeDuration = getActiveDuration(element, &timing.simpleDuration);
    timing.end.hasAddedOffset = 0;
    timing.reset();

    setUpValues();
    if (!switchedOff() && element->type == ELEM_animateMotion)
        initializeAnimateMotion();
    if (!switchedOff() && element->type == ELEM_animateTransform) {
        int type = transformTypeOf(keywordOf(element, ATTR_type));
        if (type < 0)
            switchOff();
        transformType = (uint8_t)(type < 0 ? 0 : type);
    }
    if (switchedOff())
        return;
    if (element->type == ELEM_discard || values) {
        updateTarget();
        if (!switchedOff() && element->type != ELEM_discard)
            setUpKeyTimes();
    }
    if (!switchedOff()) {
        registerBeginEndEvents(true, true);
        registerBeginEndEvents(false, true);
    }
}

/* The value list: the values attribute, or from, to and by as a pair over
 * the attributes' own values. */
void BaseAnimation::setUpValues()
{
    uint32_t &f = flags();
    values = nullptr;
    const XMLAttrData *givenWord = valueOfKind(element, ATTR_values, VK_ANIMATION_VALUES);
    const XMLAnimatedValues *given = givenWord ? valuePointer<XMLAnimatedValues>(*givenWord) : nullptr;
    if (given) {
        if (given->count == 0) {
            ANIMATION_LOG("pValue->l == 0\n");
        } else {
            values = given;
            f |= ANIM_VALUES_GIVEN;
            return;
        }
    }
    if (element->type == ELEM_discard) {
        f &= ~(uint32_t)(ANIM_ADDITIVE_SUM | CALC_MASK);
        f |= CALC_LINEAR;
        return;
    }
    const XMLAnimatedValues *from = animatedValuesOf(element, ATTR_from);
    const XMLAnimatedValues *to = animatedValuesOf(element, ATTR_to);
    const XMLAnimatedValues *by = animatedValuesOf(element, ATTR_by);
    if (element->type == ELEM_set)
        from = by = nullptr;
    if (!to && !by) {
        if (element->type != ELEM_animateMotion)
            switchOff();
        return;
    }
    pair.count = 2;
    pair.kinds = pairKinds;
    pair.values = pairValues;
    pair.path = nullptr;
    pairKinds[0] = pairKinds[1] = VK_UNDEFINED;
    pairValues[0] = pairValues[1] = 0;
    if (from) {
        pairKinds[0] = from->kinds[0];
        pairValues[0] = from->values[0];
        f |= ANIM_FROM_GIVEN;
    }
    if (to) {
        pairKinds[1] = to->kinds[0];
        pairValues[1] = to->values[0];
        f |= ANIM_TO_GIVEN;
    } else {
        byKind = by->kinds[0];
        byValue = by->values[0];
        pairKinds[1] = by->kinds[0];
        f |= ANIM_BY_GIVEN;
    }
    if (!from) {
        /* From the target's own value: additive makes no sense then. */
        if (!(f & (ANIM_MOTION | ANIM_TRANSFORM)))
            f &= ~(uint32_t)ANIM_ADDITIVE_SUM;
        if (to)
            f &= ~(uint32_t)ANIM_ACCUMULATE_SUM;
    }
    if (!from && (f & ANIM_TRANSFORM) && (to ? pairKinds[1] : byKind) == VK_NUMBER_LIST) {
        const XMLNumberList *end = valuePointer<XMLNumberList>(to ? pairValues[1] : byValue);
        zeroFrom = createNumberList(end ? end->count : 0);
        if (!zeroFrom) {
            switchOff();
            return;
        }
        if (to)
            setNeutralParameters(zeroFrom, end, transformTypeOf(keywordOf(element, ATTR_type)));
        else
            for (uint32_t i = 0; i < zeroFrom->count; ++i)
                zeroFrom->numbers[i] = 0; /* a transform by animation starts from parameters of 0 */
        pairKinds[0] = VK_NUMBER_LIST;
        pairValues[0] = pointerData(zeroFrom);
        /* Mend: a by animation adds to the value under it, as it does for
         * every other kind through its from taken from the target. Read
         * with the additive attribute as written, a transform by animation
         * replaced the element's own transform, which jumped away at the
         * begin and never came back to where it started. */
        if (!to)
            f |= ANIM_ADDITIVE_SUM;
    }
    values = &pair;
    noteColourReferences();
}

void BaseAnimation::noteColourReferences()
{
    uint32_t f = flags();
    colourReferences = 0;
    const bool given[3] = {(f & ANIM_FROM_GIVEN) != 0, (f & ANIM_TO_GIVEN) != 0, (f & ANIM_BY_GIVEN) != 0};
    const uint32_t kinds[3] = {pairKinds[0], pairKinds[1], byKind};
    const XMLAttrData words[3] = {pairValues[0], pairValues[1], byValue};
    for (int i = 0; i < 3; ++i) {
        if (given[i] && kinds[i] == VK_PAINT && isColourReference(valueWord(words[i]))) {
            colourGiven[i] = words[i];
            colourReferences |= (uint8_t)(1u << i);
        }
    }
}

int BaseAnimation::updateTarget()
{
    Document *doc = document();
    const XMLAttrData *href = valueOfKind(element, ATTR_xlink_href, VK_KEY_INDEX);
    target = href && valueWord(*href) != XMLIdmap::NoIndex ? elementNamed(doc, valueWord(*href)) : element->parent;
    if (target && target->isDocument())
        target = nullptr;
    if (element->type == ELEM_discard) {
        if (target)
            target->activity = 1;
        return 0;
    }
    uint32_t opcode = DTD::None;
    if (flags() & (ANIM_MOTION | ANIM_TRANSFORM)) {
        opcode = ATTR_transform;
    } else {
        const XMLAttrData *name = valueOfKind(element, ATTR_attributeName, VK_OPCODE);
        opcode = name ? valueWord(*name) : (uint32_t)DTD::None;
    }
    if (!target || opcode >= DTD::AttributeCount) {
        switchOff();
        target = nullptr;
        return 2;
    }
    targetOpcode = (uint8_t)opcode;
    if (!target->getAttributePair(opcode)) {
        /* The animation always works on a value word of the target. */
        XMLAttribute *pairDefault = XMLElement::getDefaultAttributeData(opcode);
        XMLAttrData *valueDefault = XMLElement::getDefaultAttribute(opcode);
        /* An effect without an amount runs at full amount: the stand-in
         * must not switch it off while the animation is not applied. */
        if (opcode == ATTR_zind_fxAmount && valueDefault)
            *valueDefault = (XMLAttrData)Graphics2D::MM_FIX_ONE;
        int status = pairDefault && valueDefault ? target->setAttribute(opcode, pairDefault->kind, *valueDefault)
                                                 : (int)XML_ATTR_NO_MEMORY;
        Graphics2D::mmFree(pairDefault);
        Graphics2D::mmFree(valueDefault);
        if (status != XML_ATTR_OK || !target->getAttributePair(opcode)) {
            switchOff();
            target = nullptr;
            return 2;
        }
    }
    if (values == &pair && !(flags() & (ANIM_FROM_GIVEN | ANIM_TRANSFORM)))
        pairKinds[0] = target->getAttributePair(opcode)->kind;
    return 0;
}

void BaseAnimation::setUpKeyTimes()
{
    uint32_t &f = flags();
    uint32_t n = values ? values->count : 0;
    uint32_t mode = f & ANIM_MOTION ? CALC_PACED : CALC_LINEAR;
    switch (keywordOf(element, ATTR_calcMode)) {
    case KW_discrete:
        mode = CALC_DISCRETE;
        break;
    case KW_spline:
        mode = CALC_SPLINE;
        break;
    case KW_paced:
        mode = CALC_PACED;
        break;
    case KW_linear:
        mode = CALC_LINEAR;
        break;
    default:
        break;
    }
    if (!(f & (ANIM_MOTION | ANIM_TRANSFORM)) && values && values->kinds && n) {
        /* Keywords and strings, or values of several kinds, only jump. */
        Interpolator first = interpolatorOf(values->kinds[0]);
        bool mixed = false;
        for (uint32_t i = 1; i < n; ++i)
            mixed |= values->kinds[i] != values->kinds[0];
        if (!first || first == animateEnumerationOrString || mixed)
            mode = CALC_DISCRETE;
    }
    /* The parsed list counts groups of four. */
    const XMLNumberList *groups = numberListOf(element, ATTR_keySplines);
    splines.count = groups && groups->count <= 0x3FFFFFFF ? groups->count * 4 : 0;
    splines.numbers = groups ? groups->numbers : nullptr;
    uint32_t *cumulative = nullptr;
    if (mode == CALC_PACED && n >= 2) {
        cumulative = (uint32_t *)Graphics2D::mmAlloc(n * sizeof(uint32_t));
        if (cumulative && motion) {
            uint64_t running = 0;
            cumulative[0] = 0;
            for (uint32_t i = 1; i < n; ++i) {
                int64_t step = (int64_t)motion->distances[i] - motion->distances[i - 1];
                running += (uint64_t)(step < 0 ? -step : step);
                cumulative[i] = running > 0x7FFFFFFF ? 0x7FFFFFFF : (uint32_t)running;
            }
        } else if (cumulative) {
            cumulativeDistances(values, (f & ANIM_TRANSFORM) != 0, cumulative);
        }
    }
    int status = (mode == CALC_PACED && n >= 2 && !cumulative)
                     ? (int)KEYTIMES_NO_MEMORY
                     : keyTimes.initKeyTimes(mode, n, timing.simpleDuration, numberListOf(element, ATTR_keyTimes),
                                             splines.numbers ? &splines : nullptr, cumulative);
    Graphics2D::mmFree(cumulative);
    f = (f & ~(uint32_t)CALC_MASK) | mode;
    if (status == KEYTIMES_NO_MEMORY) {
        Document *doc = document();
        if (doc && doc->context)
            doc->context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
    }
    if (status != KEYTIMES_OK)
        switchOff();
}

void BaseAnimation::registerBeginEndEvents(bool beginList, bool doRegister)
{
    const XMLBeginEndList *list = beginList ? timing.begin.list : timing.end.list;
    EventTimeListeners &set = beginList ? beginListeners : endListeners;
    if (!doRegister) {
        /* By the listener alone: the list its record came from may have
         * been replaced meanwhile. */
        for (uint32_t i = 0; i < set.count; ++i) {
            if (set.observed[i])
                removeListenerObject(set.observed[i], &set.items[i]);
            set.observed[i] = nullptr;
        }
        return;
    }
    if (!list || list->eventTimeCount == 0)
        return;
    if (set.count == 0) {
        uint32_t n = list->eventTimeCount;
        /* The listeners and where each is registered share one block. */
        const size_t itemBytes =
            ((size_t)n * sizeof(EventTimeListener) + alignof(XMLElement *) - 1) & ~(alignof(XMLElement *) - 1);
        char *block = (char *)Graphics2D::mmAlloc(itemBytes + n * sizeof(XMLElement *));
        if (!block)
            return;
        set.items = (EventTimeListener *)(void *)block;
        set.observed = (XMLElement **)(void *)(block + itemBytes);
        for (uint32_t i = 0; i < n; ++i) {
            new (&set.items[i]) EventTimeListener(this, &list->eventTimes[i]);
            set.observed[i] = nullptr;
        }
        set.count = n;
    }
    Document *doc = document();
    for (uint32_t i = 0; i < set.count; ++i) {
        const EventTime &record = list->eventTimes[i];
        XMLElement *observed =
            record.elementIndex == XMLIdmap::NoIndex ? target : elementNamed(doc, record.elementIndex);
        if (!observed || observed->isDocument() || set.observed[i])
            continue;
        Element::addEventListener(observed, record.eventCode, &set.items[i], record.name, 0, 0);
        set.observed[i] = observed;
        /* load goes to the listed event targets only. */
        if (record.eventCode == Event::LOAD && doc && !doc->eventTargets.contains(observed) &&
            doc->eventTargets.push(&observed) != 0 && doc->context)
            doc->context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
    }
}

/* ---- ticks ---- */

void BaseAnimation::dispatchThunk(void *user, uint32_t code, uint32_t time)
{
    BaseAnimation *animation = static_cast<BaseAnimation *>(user);
    if (code == INTERVAL_BEGIN) {
        Document *doc = animation->document();
        if (doc && doc->seekTimes)
            animation->recordTime(doc->seekTimes, animation->timing.end.current);
        if (doc)
            animation->recordTime(&doc->upcomingEndTimes, animation->timing.end.current);
        animation->dispatchFrame(code, time);
        animation->addEntry();
        animation->element->activity = 1;
        return;
    }
    animation->dispatchFrame(code, time);
    if (code == INTERVAL_END && !(animation->state() & (STATE_FROZEN | STATE_ACTIVE))) {
        animation->removeEntry();
        animation->element->activity = 0;
    }
}

void BaseAnimation::dispatchFrame(uint32_t code, uint32_t time)
{
    if (gSyncDepth >= kMaxSyncDepth)
        return;
    gSyncStack[gSyncDepth++] = {this, time, code};
    Event event;
    event.clear();
    event.time = time;
    event.code = code;
    Element::executeListeners(element, &event);
    --gSyncDepth;
}

void BaseAnimation::computeState(uint32_t t, bool force)
{
    if (switchedOff() || timing.begin.current == TimeIntervals::None || (state() & STATE_FINISHED))
        return;
    Document *doc = document();
    if (doc && (doc->documentFlags & Document::DF_POST_PROCESSED) && !resolveTargetAgain())
        return;
    uint32_t segmentBefore = keyTimes.currentSegment;
    int change = timing.tick(t, force);
    bool redraw = (change & (TICK_STARTED | TICK_STOPPED)) != 0;
    if (change & TICK_REPEATED)
        keyTimes.currentSegment = 1;
    if (!redraw && (state() & STATE_ACTIVE) && !isSetOrDiscard(element)) {
        if ((flags() & CALC_MASK) != CALC_DISCRETE) {
            redraw = true;
        } else if (timing.simpleDuration != IndefiniteDuration && t >= timing.iterationBegin) {
            Graphics2D::MMFixed fraction;
            redraw = keyTimes.getCurrentSegment(t - timing.iterationBegin, &fraction) != segmentBefore;
        }
    }
    if (redraw && target && doc && !(doc->firstChild && (doc->firstChild->flags & XMLElement::F_REDRAW)))
        target->attributeMutation(true);
}

/* Elements were post-processed since the last sample: the element the
 * animation names (or its parent) may be another one now. The entry and
 * the listeners that observe the target move with it; false when no target
 * can be found any more (the animation is switched off then). */
bool BaseAnimation::resolveTargetAgain()
{
    XMLElement *before = target;
    int status = updateTarget();
    XMLElement *now = target;
    if (status == 0 && now == before)
        return true;
    target = before;
    removeEntry();
    registerBeginEndEvents(true, false);
    registerBeginEndEvents(false, false);
    target = now;
    if (status != 0 || switchedOff())
        return false;
    registerBeginEndEvents(true, true);
    registerBeginEndEvents(false, true);
    if (state() & (STATE_ACTIVE | STATE_FROZEN))
        addEntry();
    return true;
}

void BaseAnimation::evaluateSyncChain()
{
    Document *doc = document();
    BaseAnimation *first = gSyncStack[0].animation;
    bool walking = false;
    for (uint16_t i = 0; doc && first && first->document() == doc && i < doc->animations.count; ++i) {
        const AnimationEntry *entry = (const AnimationEntry *)doc->animations.at(i);
        if (entry->kind != AnimationEntry::ANIMATION)
            continue;
        BaseAnimation *other = static_cast<BaseAnimation *>(entry->pointer);
        if (other == this)
            break;
        if (other == first) {
            walking = true;
            continue;
        }
        /* Those being told right now are in the middle of their tick. */
        if (walking && !onSyncStack(other))
            other->computeState(doc->clock, false);
    }
    if (doc)
        computeState(doc->clock, false);
}

void BaseAnimation::applyEventTime(EventTime *record, uint32_t t, uint16_t accessKey)
{
    Document *doc = document();
    if (!element || !doc || !record) {
        ANIMATION_LOG("**ERROR** Either of mpAnimation, mpAnimation->mpDocument, or pTime is invalid \n");
        return;
    }
    if (switchedOff() || !(flags() & ANIM_SET_UP))
        return;
    if (t == Event::TIME_UNSET)
        t = doc->clock;
    uint32_t code = record->eventCode;
    if ((code & Event::TARGET_BITS) && !(code & Event::MASK) && record->parameter != (int32_t)accessKey)
        return;
    if (code == Event::REPEAT && record->parameter >= 0 && gSyncDepth > 0 &&
        gSyncStack[gSyncDepth - 1].animation->timing.iteration != (uint32_t)record->parameter)
        return;
    bool toBegin;
    if (code == ANIMATION_BEGIN)
        toBegin = true;
    else if (code == ANIMATION_END)
        toBegin = false;
    else
        toBegin = timing.begin.list && record >= timing.begin.list->eventTimes &&
                  record < timing.begin.list->eventTimes + timing.begin.list->eventTimeCount;
    const bool beginWaiting = timing.begin.pending && !timing.begin.used;
    /* An instance without a delay for an animation that is being told
     * already would start the same chain again: chains that loop end. */
    if (!timing.applyInstance(toBegin, record->offset, t, onSyncStack(this))) {
        /* An end that cancelled a begin still waiting is logged with it:
         * a replay (a seek, or the next sample taking what arrived ahead
         * of the clock) that told the begin alone started the animation
         * the end had called off. */
        if (!toBegin && beginWaiting && !timing.begin.pending)
            recordEvent(t, record, accessKey);
        return;
    }
    if (target && targetOpcode == ATTR_display)
        doc->documentFlags |= Document::DF_TARGETS_STALE;
    recordEvent(t, record, accessKey);
    if (gSyncDepth > 0)
        evaluateSyncChain();
}

/* ---- logs ---- */

void BaseAnimation::recordEvent(uint32_t t, EventTime *record, uint16_t accessKey)
{
    Document *doc = document();
    /* An instance told inside a synchronisation frame comes from another
     * animation's begin, end or repeat, which a replay tells again: logging
     * it too would deliver it twice and grow the log with every repeat of
     * a long run. */
    if (!doc || (doc->documentFlags & Document::DF_SEEKING) || t < doc->clock || gSyncDepth > 0)
        return;
    if (doc->logEventTime(t, EventTimeItem::EVENT_TIME, record, this, accessKey) != 0)
        return;
    /* Taken already: the next sample must not deliver it again. */
    while (doc->eventQueueRead < doc->eventQueueCount && doc->eventQueue[doc->eventQueueRead].time <= doc->clock)
        ++doc->eventQueueRead;
}

void BaseAnimation::recordTime(TimeList *times, uint32_t time)
{
    Document *doc = document();
    if (doc && times == &doc->upcomingEndTimes) {
        /* A seek or a script's time change records nothing on its way. */
        if (!(doc->documentFlags & Document::DF_SEEKING))
            insertUpcomingTime(times, time, doc->clock);
        return;
    }
    /* A seek stops at each end on its way; past this many it goes in
     * coarser steps (chains of very short intervals). */
    const uint32_t kMostTimes = 4096;
    if (!times || !doc || time == TimeIntervals::None || time <= doc->clock || times->count >= kMostTimes)
        return;
    for (uint32_t i = 0; i < times->count; ++i)
        if (times->times[i] == time)
            return;
    doc->recordSeekTime(time);
}

void BaseAnimation::recordBeginTimes(Document *doc)
{
    const XMLBeginEndList *list = timing.begin.list;
    for (uint32_t i = 0; list && i < list->timeCount; ++i) {
        if (list->times[i] > 0 && list->times[i] != XMLIndefiniteTime)
            doc->recordSeekTime((uint32_t)list->times[i]);
    }
}

void BaseAnimation::hyperlink()
{
    Document *doc = document();
    if (!doc || switchedOff())
        return;
    TimeIntervals &begin = timing.begin;
    if (begin.pending && !begin.used && begin.current != TimeIntervals::None) {
        doc->seekTime((int32_t)(begin.current > 0x7FFFFFFF ? 0x7FFFFFFF : begin.current), false);
        return;
    }
    begin.setInstance(doc->clock);
    if (!(state() & STATE_ACTIVE))
        flags() = (flags() & ~(uint32_t)STATE_MASK) | STATE_WAITING;
    if (doc->documentFlags & Document::DF_SEEKING)
        return;
    for (uint32_t i = 0; i < doc->eventQueueCount; ++i) {
        const EventTimeItem &item = doc->eventQueue[i];
        if (item.kind == EventTimeItem::HYPERLINK && item.animation == this && item.time == doc->clock)
            return;
    }
    if (doc->logEventTime(doc->clock, EventTimeItem::HYPERLINK, this, this, 0) == 0)
        while (doc->eventQueueRead < doc->eventQueueCount &&
               doc->eventQueue[doc->eventQueueRead].time <= doc->clock)
            ++doc->eventQueueRead;
}

void BaseAnimation::reset()
{
    removeEntry();
    if (target && element->type != ELEM_discard)
        element->activity = 0;
    timing.reset();
    keyTimes.currentSegment = 1;
}

uint32_t BaseAnimation::getEndTime(uint32_t begin)
{
    return timing.end.getEndTime(begin);
}

/* ---- elements that go ---- */

void forgetAnimatedElement(Document *document, XMLElement *element)
{
    if (!document || document->destroying)
        return;
    /* A load observer is listed as an event target by its animation. */
    for (int at = document->eventTargets.indexOf(element); at >= 0; at = document->eventTargets.indexOf(element))
        document->eventTargets.remove(document->eventTargets.at((uint16_t)at));
    for (uint16_t i = 0; i < document->animations.count; ++i) {
        WORKSTEP(animationEntries);
        const AnimationEntry *entry = (const AnimationEntry *)document->animations.at(i);
        if (entry->kind != AnimationEntry::ANIMATION)
            continue;
        BaseAnimation *animation = static_cast<BaseAnimation *>(entry->pointer);
        if (animation->target == element) {
            animation->target = nullptr;
            animation->targetOpcode = kNoOpcode;
        }
        EventTimeListeners *sets[2] = {&animation->beginListeners, &animation->endListeners};
        for (EventTimeListeners *set : sets)
            for (uint32_t j = 0; j < set->count; ++j)
                if (set->observed[j] == element)
                    set->observed[j] = nullptr;
    }
}

void forgetElementAnimations(Document *document, XMLElement *element)
{
    forgetAnimatedElement(document, element);
    if (element->type >= DTD::ElementCount || !(DTD::aElementFlags[element->type] & DTD::EF_TIMED))
        return;
    for (uint16_t i = document->animations.count; i-- > 0;) {
        WORKSTEP(animationEntries);
        AnimationEntry *entry = (AnimationEntry *)document->animations.at(i);
        if (entry->kind != AnimationEntry::ANIMATION)
            continue;
        BaseAnimation *animation = static_cast<BaseAnimation *>(entry->pointer);
        if (animation->element != element)
            continue;
        document->forgetEventTimes(animation);
        BaseAnimation::destroy(animation);
        document->animations.remove(entry);
    }
}

static bool going(const XMLElement *element)
{
    return element && (element->flags & XMLElement::F_GOING);
}

/* Whether an entry of the animation list goes with the going elements (then
 * its animation was destroyed); otherwise it stops naming them. */
static bool forgetGoingIn(Document *document, const AnimationEntry *entry)
{
    if (entry->kind == AnimationEntry::EV_LISTENER)
        return going(static_cast<const XMLElement *>(entry->pointer));
    if (entry->kind != AnimationEntry::ANIMATION)
        return false;
    BaseAnimation *animation = static_cast<BaseAnimation *>(entry->pointer);
    if (going(animation->element)) {
        document->forgetEventTimes(animation);
        BaseAnimation::destroy(animation);
        return true;
    }
    if (going(animation->target)) {
        animation->target = nullptr;
        animation->targetOpcode = kNoOpcode;
    }
    EventTimeListeners *sets[2] = {&animation->beginListeners, &animation->endListeners};
    for (EventTimeListeners *set : sets)
        for (uint32_t j = 0; j < set->count; ++j)
            if (going(set->observed[j]))
                set->observed[j] = nullptr;
    return false;
}

void forgetGoingAnimations(Document *document)
{
    if (!document || document->destroying)
        return;
    Graphics2D::MMVector &targets = document->eventTargets;
    uint16_t kept = 0;
    for (uint16_t i = 0; i < targets.count; ++i) {
        XMLElement *element = *(XMLElement **)targets.at(i);
        if (!going(element))
            *(XMLElement **)targets.at(kept++) = element;
    }
    targets.count = kept;
    Graphics2D::MMVector &list = document->animations;
    kept = 0;
    for (uint16_t i = 0; i < list.count; ++i) {
        WORKSTEP(animationEntries);
        AnimationEntry *entry = (AnimationEntry *)list.at(i);
        if (!forgetGoingIn(document, entry))
            *(AnimationEntry *)list.at(kept++) = *entry;
    }
    list.count = kept;
}

} // namespace MMS
} // namespace TIRN
