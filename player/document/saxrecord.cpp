#include "player/document/saxrecord.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>

SaxRecord::SaxRecord(size_t maxBytes, size_t documentBytes) : mMaxBytes(maxBytes)
{
    // A view's document holds about one element and one attribute in 40 bytes of
    // text, and the pool holds the text less its markup.
    const size_t guess = std::min(documentBytes, maxBytes);
    mPool.reserve(guess);
    mEvents.reserve(guess / 20);
    mAttributes.reserve(guess / 20);
}

bool SaxRecord::fits(size_t moreBytes)
{
    if (!mOverflowed && heldBytes() + moreBytes > mMaxBytes)
        mOverflowed = true;
    return !mOverflowed;
}

uint32_t SaxRecord::addBytes(const xmlChar *bytes, size_t length)
{
    const auto offset = uint32_t(mPool.size());
    if (length)
        mPool.append(reinterpret_cast<const char *>(bytes), length);
    mPool.push_back('\0');
    return offset;
}

uint32_t SaxRecord::addString(const xmlChar *text)
{
    return text ? addBytes(text, std::strlen(reinterpret_cast<const char *>(text))) : kNoValue;
}

uint32_t SaxRecord::internName(const xmlChar *name)
{
    const char *text = reinterpret_cast<const char *>(name);
    // Fibonacci hashing: the top bits of the product mix every bit of the pointer.
    RecentName &recent = mRecentNames[size_t((quintptr(name) * quint64(0x9E3779B97F4A7C15)) >> (64 - kRecentBits))];
    // The text is compared too: a pointer outside the dictionary may come again
    // with another name.
    if (recent.pointer == name && std::strcmp(mPool.data() + recent.offset, text) == 0)
        return recent.offset;
    const auto [entry, added] = mNames.try_emplace(text, 0);
    if (added)
        entry->second = addString(name);
    recent = RecentName{name, entry->second};
    return entry->second;
}

void SaxRecord::startElement(const xmlChar *name, const xmlChar **attributes, long line)
{
    size_t count = 0;
    size_t textBytes = std::strlen(reinterpret_cast<const char *>(name)) + 1;
    for (; attributes && attributes[count * 2]; ++count) {
        for (const xmlChar *text : {attributes[count * 2], attributes[count * 2 + 1]})
            textBytes += text ? std::strlen(reinterpret_cast<const char *>(text)) + 1 : 0;
    }
    if (!fits(sizeof(Event) + count * 2 * sizeof(uint32_t) + textBytes))
        return;
    for (size_t i = 0; i < count; ++i) {
        mAttributes.push_back(internName(attributes[i * 2]));
        mAttributes.push_back(addString(attributes[i * 2 + 1]));
    }
    mMaxAttributes = std::max(mMaxAttributes, count);
    mEvents.push_back(Event{Kind::Start, internName(name), uint32_t(count), int32_t(line)});
}

void SaxRecord::endElement(const xmlChar *name)
{
    if (fits(sizeof(Event) + std::strlen(reinterpret_cast<const char *>(name)) + 1))
        mEvents.push_back(Event{Kind::End, internName(name), 0, 0});
}

void SaxRecord::characters(const xmlChar *chars, int length)
{
    if (length < 0)
        return;
    const bool joins = !mEvents.empty() && mEvents.back().kind == Kind::Characters;
    if (!fits((joins ? 0 : sizeof(Event) + 1) + size_t(length)))
        return;
    if (!joins) {
        mEvents.push_back(Event{Kind::Characters, addBytes(chars, size_t(length)), uint32_t(length), 0});
        return;
    }
    // The run goes on: its bytes are the last in the pool, before their NUL.
    mPool.pop_back();
    addBytes(chars, size_t(length));
    mEvents.back().count += uint32_t(length);
}

void SaxRecord::seal()
{
    mNames = {};
    mPool.shrink_to_fit();
    mEvents.shrink_to_fit();
    mAttributes.shrink_to_fit();
}

size_t SaxRecord::heldBytes() const
{
    return mPool.size() + mEvents.size() * sizeof(Event) + mAttributes.size() * sizeof(uint32_t);
}

void SaxRecord::replay(Receiver &receiver) const
{
    const auto *pool = reinterpret_cast<const xmlChar *>(mPool.data());
    const auto at = [pool](uint32_t offset) { return offset == kNoValue ? nullptr : pool + offset; };
    std::vector<const xmlChar *> attributes(mMaxAttributes * 2 + 1);
    size_t nextAttribute = 0;
    for (const Event &event : mEvents) {
        switch (event.kind) {
        case Kind::Start: {
            // An element without attributes is handed a null list, as the library does.
            const xmlChar **list = event.count ? attributes.data() : nullptr;
            for (uint32_t i = 0; i < event.count * 2; ++i)
                attributes[i] = at(mAttributes[nextAttribute++]);
            attributes[event.count * 2] = nullptr;
            receiver.startElement(pool + event.offset, list, event.line);
            break;
        }
        case Kind::End:
            receiver.endElement(pool + event.offset);
            break;
        case Kind::Characters:
            receiver.characters(pool + event.offset, int(event.count));
            break;
        }
    }
}
