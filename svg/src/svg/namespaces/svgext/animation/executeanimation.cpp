/* Applying animations to their target: one animation's value put into the
 * target's attribute and taken back (BaseAnimation::executeAnimation), and
 * a target's animations in priority order with the composition of
 * animateTransform and animateMotion (Element::executeAnimations). */
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/events/animationhooks.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/enginelisteners.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/style/classmap.h"
#include "svg/namespaces/svgext/animation/animationlog.h"
#include "svg/namespaces/svgext/animation/baseanimation.h"
#include "svg/namespaces/svgext/animation/colourrefs.h"
#include "svg/namespaces/svgext/animation/duration.h"
#include "svg/namespaces/svgext/animation/interpolators.h"
#include "svg/namespaces/svgext/animation/sampling.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/math/mmmatrix.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using namespace XML;
using Graphics2D::MMMatrix2D;

namespace {

const uint32_t kComposing = DocumentFlags::DF_APPLYING_TRANSFORM | DocumentFlags::DF_FIRST_TRANSFORM;

/* Where a frozen animation stands at its end: the iterations completed
 * before the one it ended in, that iteration's begin, and whether it ended
 * exactly at an iteration's end (then it shows the last value). Ticks may
 * skip iterations between them, so they are counted from the end time. */
struct FrozenMoment {
    uint32_t completed;
    uint32_t iterationBegin;
    bool atBoundary;
};

FrozenMoment frozenMoment(const IntervalTiming &t)
{
    FrozenMoment m = {t.iteration ? t.iteration - 1 : 0, t.iterationBegin, false};
    uint32_t end = t.end.current;
    uint32_t simple = t.simpleDuration;
    if (simple == 0 || simple == IndefiniteDuration || end == TimeIntervals::None || end < m.iterationBegin)
        return m;
    uint32_t span = end - m.iterationBegin;
    if (span == simple) {
        m.atBoundary = true;
        return m;
    }
    if (span > simple) {
        uint32_t passed = span / simple;
        if (span % simple == 0) {
            m.completed += passed - 1;
            m.iterationBegin += (passed - 1) * simple;
            m.atBoundary = true;
        } else {
            m.completed += passed;
            m.iterationBegin += passed * simple;
        }
    }
    return m;
}

} // namespace

void BaseAnimation::takeBack(XMLAttrData *word, XMLAttribute *attribute)
{
    if (flags() & ANIM_OWNS_VALUE)
        releaseValue(attribute->kind, *word);
    flags() &= ~(uint32_t)ANIM_OWNS_VALUE;
    *word = savedValue;
    attribute->kind = savedKind;
}

void BaseAnimation::executeAnimation(bool apply)
{
    Document *doc = document();
    if (element->type == ELEM_discard) {
        if (apply && !discardQueued && target && doc) {
            XMLElement *gone = target;
            if (doc->discardList.push(&gone) == 0)
                discardQueued = 1;
        }
        return;
    }
    if (!target) {
        ANIMATION_LOG("**ERROR** mpTarget is invalid \n");
        return;
    }
    if (targetOpcode == 0xFF)
        return;
    XMLAttrData *word = target->getAttribute(targetOpcode);
    XMLAttribute *attribute = target->getAttributePair(targetOpcode);
    if (!word || !attribute)
        return;
    if (!apply) {
        takeBack(word, attribute);
        return;
    }
    savedValue = *word;
    savedKind = attribute->kind;
    flags() &= ~(uint32_t)ANIM_OWNS_VALUE;
    if (switchedOff())
        return;
    if (!values) {
        ANIMATION_LOG("**ERROR** mpValues is invalid \n");
        return;
    }
    uint32_t &f = flags();
    if (values == &pair) {
        if (colourReferences)
            resolveColourReferences();
        if (!(f & ANIM_FROM_GIVEN) && !(f & (ANIM_MOTION | ANIM_TRANSFORM))) {
            pairValues[0] = savedValue;
            pairKinds[0] = savedKind;
        }
        /* The end of a by animation: from + by, once; from the target's
         * value at every application, which may be another animation's
         * value of this frame only (an end that is that very value must not
         * outlive it). */
        if ((f & ANIM_BY_GIVEN) && !(f & ANIM_TO_GIVEN) &&
            (!(f & ANIM_BY_END_COMPUTED) || !(f & ANIM_FROM_GIVEN))) {
            if (f & ANIM_OWNS_BY_END)
                releaseValue(pairKinds[1], pairValues[1]);
            f &= ~(uint32_t)ANIM_OWNS_BY_END;
            uint32_t kind = f & ANIM_TRANSFORM ? (uint32_t)VK_MATRIX : pairKinds[0];
            /* Only values of one kind add up; otherwise the end is by. */
            Interpolator add = f & ANIM_TRANSFORM || kind == byKind ? interpolatorOf(kind) : nullptr;
            AnimationValueContext c = {};
            c.flags = f & ~(uint32_t)(ANIM_OWNS_VALUE | ANIM_OWNS_BY_END);
            c.documentFlags = doc ? &doc->documentFlags : nullptr;
            c.transformType = transformType;
            XMLAttrData end = byValue;
            if (add)
                add(&c, ADD_VALUES, &end, pairValues[0], byValue, 0);
            pairValues[1] = end;
            pairKinds[1] = (uint8_t)(f & ANIM_TRANSFORM ? (uint32_t)VK_NUMBER_LIST : add ? kind : byKind);
            f |= ANIM_BY_END_COMPUTED | (c.flags & ANIM_OWNS_BY_END);
        }
    }
    animateAttribute(word, attribute);
}

void BaseAnimation::resolveColourReferences()
{
    XMLAttrData *resolved[3] = {&pairValues[0], &pairValues[1], &byValue};
    for (int i = 0; i < 3; ++i)
        if (colourReferences & (1u << i))
            *resolved[i] = resolveColourReference(target, targetOpcode, valueWord(colourGiven[i]));
    /* The end of a by animation follows the colours of this application. */
    flags() &= ~(uint32_t)ANIM_BY_END_COMPUTED;
}

void BaseAnimation::animateAttribute(XMLAttrData *word, XMLAttribute *attribute)
{
    Document *doc = document();
    uint32_t &f = flags();
    AnimationValueContext c = {};
    c.flags = f & ~(uint32_t)ANIM_OWNS_VALUE;
    c.documentFlags = doc ? &doc->documentFlags : nullptr;
    c.outKind = attribute->kind;
    c.attributeFlags = DTD::aAttributeFlags[targetOpcode];
    c.transformType = transformType;
    c.motion = motion;
    if (doc && doc->context) {
        const Graphics2D::MMViewportRect &v = doc->context->style.workingViewport;
        c.viewport[0] = v.x;
        c.viewport[1] = v.y;
        c.viewport[2] = v.width;
        c.viewport[3] = v.height;
    }
    bool byAnimation = values == &pair && (f & ANIM_BY_GIVEN) && !(f & ANIM_TO_GIVEN);
    c.accumulateKind = byAnimation ? byKind : values->kinds ? values->kinds[values->count - 1] : (uint32_t)VK_UNDEFINED;
    c.accumulateValue = byAnimation ? byValue : values->values[values->count - 1];

    SampleMoment moment = {0, false, timing.simpleDuration == IndefiniteDuration};
    uint32_t iterationBegin = timing.iterationBegin;
    uint32_t now = doc ? doc->clock : 0;
    c.completedIterations = timing.iteration;
    if (state() & STATE_FROZEN) {
        FrozenMoment frozen = frozenMoment(timing);
        c.completedIterations = frozen.completed;
        iterationBegin = frozen.iterationBegin;
        moment.lastValue = frozen.atBoundary;
        now = timing.end.current;
    }
    if (isSetOrDiscardElement())
        moment.lastValue = true;
    moment.elapsed = now > iterationBegin ? now - iterationBegin : 0;
    /* A class animation replaces the class: the target leaves its class
     * first, so that the class's rules no longer reach it. */
    if (targetOpcode == ATTR_class && attribute->kind == VK_NUMBER && doc && doc->classMap)
        doc->classMap->removeElementFromClass(word, attribute, target);
    uint32_t kind = attribute->kind;
    sampleAnimatedValue(&c, &keyTimes, values, moment, word, &kind);
    attribute->kind = (uint8_t)(f & (ANIM_TRANSFORM | ANIM_MOTION) ? (uint32_t)VK_MATRIX : kind);
    f = (f & ~(uint32_t)ANIM_OWNS_VALUE) | (c.flags & ANIM_OWNS_VALUE);
    /* A value that cannot be made switches the animation off; its entry
     * leaves the target at the next tick, not while the target walks it. */
    if (c.flags & ANIM_SWITCHED_OFF)
        element->flags |= XMLElement::F_ANIMATION_OFF;
}

bool BaseAnimation::isSetOrDiscardElement() const
{
    return element->type == ELEM_set || element->type == ELEM_discard;
}

/* ---- the listeners' calls ---- */

void animationApplyEventTime(BaseAnimation *animation, EventTime *record, uint32_t time, uint16_t accessKey)
{
    if (animation)
        animation->applyEventTime(record, time, accessKey);
}

void animationExecute(BaseAnimation *animation, bool apply)
{
    if (animation)
        animation->executeAnimation(apply);
}

/* ---- the target's side ---- */

namespace {

BaseAnimation *animationOf(const Element::EventItem *item)
{
    if (item->code != Event::ANIMATION_ENTRY)
        return nullptr;
    AnimationListener *listener = dynamic_cast<AnimationListener *>(item->listener);
    if (!listener) {
        ANIMATION_LOG("ERROR : pItem->mpListener is invalid\n");
        return nullptr;
    }
    if (!listener->mAnimation)
        ANIMATION_LOG("ERROR : pBaseAnimation is invalid\n");
    return listener->mAnimation;
}

MMMatrix2D *matrixIn(const XMLElement *element)
{
    const XMLAttribute *pair = element->getAttributePair(ATTR_transform);
    if (!pair || pair->kind != VK_MATRIX)
        return nullptr;
    return valuePointer<MMMatrix2D>(*element->getAttribute(ATTR_transform));
}

} // namespace

void Element::executeAnimations(XMLElement *target, int apply)
{
    EventItemList *list = target ? listOf(target) : nullptr;
    if (!list)
        return;
    Document *doc = target->ownerDocument;
    if (!doc) {
        ANIMATION_LOG("ERROR: mpDocument is invalid\n");
        return;
    }
    if (!apply) {
        for (uint16_t i = list->items.count; i-- > 0;) {
            BaseAnimation *animation = animationOf(static_cast<const EventItem *>(list->items.at(i)));
            if (animation)
                animation->executeAnimation(false);
        }
        doc->documentFlags &= ~kComposing;
        return;
    }
    bool haveT0 = false, haveM0 = false, applyingBeforeMotion = false;
    const MMMatrix2D *t0 = nullptr;
    MMMatrix2D *m0 = nullptr;
    for (uint16_t i = 0; i < list->items.count; ++i) {
        BaseAnimation *animation = animationOf(static_cast<const EventItem *>(list->items.at(i)));
        if (!animation)
            continue;
        if (!animation->target) {
            ANIMATION_LOG("ERROR : pBaseAnimation->mpTarget is invalid\n");
            continue;
        }
        uint32_t kind = animation->flags() & (ANIM_TRANSFORM | ANIM_MOTION);
        if (kind == ANIM_TRANSFORM && !haveT0) {
            t0 = matrixIn(target);
            haveT0 = true;
            doc->documentFlags |= kComposing;
        }
        if (kind == ANIM_MOTION && !haveM0) {
            XMLAttrData *word = target->getAttribute(ATTR_transform);
            if (!word) {
                ANIMATION_LOG("ERROR: pTransformAttribute is invalid\n");
                continue;
            }
            /* The motion writes its own matrix; what was there comes back
             * with it when it is taken back. */
            m0 = matrixIn(target);
            XMLAttrData detached = *word;
            uint8_t detachedKind = target->getAttributePair(ATTR_transform)->kind;
            *word = 0;
            applyingBeforeMotion = (doc->documentFlags & DocumentFlags::DF_APPLYING_TRANSFORM) != 0;
            doc->documentFlags |= DocumentFlags::DF_APPLYING_TRANSFORM;
            haveM0 = true;
            animation->executeAnimation(true);
            animation->savedValue = detached;
            animation->savedKind = detachedKind;
        } else {
            animation->executeAnimation(true);
        }
        doc->documentFlags &= ~(uint32_t)DocumentFlags::DF_FIRST_TRANSFORM;
    }
    MMMatrix2D *v = matrixIn(target);
    if (haveT0 && !haveM0 && (doc->documentFlags & DocumentFlags::DF_APPLYING_TRANSFORM)) {
        /* Additive transforms apply on top of the target's own. */
        if (v && t0)
            *v *= *t0;
    } else if (haveM0 && v && m0) {
        if (!haveT0) {
            *v *= *m0;
        } else {
            MMMatrix2D composed = *m0;
            composed *= *v;
            if (applyingBeforeMotion && t0)
                composed *= *t0;
            *v = composed;
        }
    }
    doc->documentFlags &= ~kComposing;
}

void Element::removeAnimations(XMLElement *element)
{
    EventItemList *list = element ? listOf(element) : nullptr;
    for (uint16_t i = list ? list->items.count : 0; i-- > 0;) {
        list = listOf(element);
        if (!list || i >= list->items.count)
            continue;
        const EventItem *item = static_cast<const EventItem *>(list->items.at(i));
        if (!(item->code & Event::ANIMATED_BITS))
            continue;
        EventItem gone = *item;
        Element::removeEventListener(element, gone.code, gone.listener, nullptr, 0);
    }
    if (element)
        element->flags &= (uint16_t)~XMLElement::F_ANIMATED;
}

void Element::controlAnimation(XMLElement *element, uint32_t command, int32_t offset)
{
    Document *doc = element ? element->ownerDocument : nullptr;
    if (!doc || !(command & (ANIMATION_BEGIN | ANIMATION_END | Event::MASK)))
        return;
    BaseAnimation *animation = doc->getBaseAnimation(element);
    if (animation)
        animation->control(command, offset, doc->clock);
}

void Element::animationValuesChanged(XMLElement *element)
{
    Document *doc = element ? element->ownerDocument : nullptr;
    BaseAnimation *animation = doc ? doc->getBaseAnimation(element) : nullptr;
    if (!animation || !(animation->flags() & ANIM_SET_UP))
        return;
    /* Drawn before that step, the animation applies nothing rather than
     * values that are gone. */
    animation->values = nullptr;
    doc->reinitializeAnimations = 1;
}

void BaseAnimation::control(uint32_t command, int32_t offset, uint32_t t)
{
    Document *doc = document();
    if (!doc)
        return;
    if (!(flags() & ANIM_SET_UP)) {
        if (earlyControlCount == EarlyControlRoom) {
            ANIMATION_LOG("more begin and end calls before the animations start than are kept; this one is dropped\n");
            return;
        }
        earlyControls[earlyControlCount++] = {command, offset, t};
        return;
    }
    EventTime record = {command, nullptr, XMLIdmap::NoIndex, offset, 0};
    uint32_t seeking = doc->documentFlags & Document::DF_SEEKING;
    doc->documentFlags |= Document::DF_SEEKING;
    applyEventTime(&record, t, 0);
    doc->documentFlags = (doc->documentFlags & ~(uint32_t)Document::DF_SEEKING) | seeking;
}

void BaseAnimation::tellEarlyControls()
{
    const uint32_t count = earlyControlCount;
    earlyControlCount = 0;
    for (uint32_t i = 0; i < count; ++i)
        control(earlyControls[i].command, earlyControls[i].offset, earlyControls[i].time);
}

} // namespace MMS
} // namespace TIRN
