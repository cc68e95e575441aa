#pragma once
// What one parse of a VESK document handed to the document builder's SAX
// callbacks, in order: element starts (name, attributes, and the line the parser
// was on), element ends and runs of characters. Replayed into the same callbacks it
// builds what the parse built, without running the library again.
//
// Pieces of characters delivered one after another (the library splits a run at
// references, comments and its buffer's ends) are held and replayed as one run: a
// receiver that joins the pieces of a run, as the builder does, sees no difference.
//
// Each distinct element or attribute name is held once, so a replay hands out the
// same pointer for every occurrence of a name, as the library's dictionary does.
// The strings a replay hands out stay unchanged until it ends.
//
// A record stops growing past the size it was given: it is then incomplete and not
// worth keeping (the parse that made it goes on unaffected).
#include <libxml/xmlstring.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class SaxRecord
{
public:
    // What a replay calls, in the order of the record.
    class Receiver
    {
    public:
        virtual ~Receiver() = default;
        // attributes: name and value pairs ending with a null name, or null; a value
        // may be null. line: the parser's line when the start was delivered.
        virtual void startElement(const xmlChar *name, const xmlChar **attributes, long line) = 0;
        virtual void endElement(const xmlChar *name) = 0;
        virtual void characters(const xmlChar *chars, int length) = 0;
    };

    // documentBytes: the size of the document recorded, from which the record's
    // size is guessed so that recording rarely grows its storage.
    SaxRecord(size_t maxBytes, size_t documentBytes);

    void startElement(const xmlChar *name, const xmlChar **attributes, long line);
    void endElement(const xmlChar *name);
    void characters(const xmlChar *chars, int length);
    // Ends the recording: drops what only recording needs.
    void seal();

    // Whether every event fitted in the size given.
    bool isComplete() const { return !mOverflowed; }
    // The memory the record holds.
    size_t heldBytes() const;

    void replay(Receiver &receiver) const;

private:
    enum class Kind : uint8_t { Start, End, Characters };

    // Start: the name and how many attributes follow in mAttributes; End: the name;
    // Characters: where the run starts in the pool and its length.
    struct Event
    {
        Kind kind;
        uint32_t offset;
        uint32_t count;
        int32_t line;
    };

    static constexpr uint32_t kNoValue = UINT32_MAX;

    uint32_t internName(const xmlChar *name);
    uint32_t addString(const xmlChar *text);
    uint32_t addBytes(const xmlChar *bytes, size_t length);
    bool fits(size_t moreBytes);

    std::string mPool;                  // every string, each name once, ended by NUL
    std::vector<Event> mEvents;
    std::vector<uint32_t> mAttributes;  // pool offsets: name, value (kNoValue: null)
    std::unordered_map<std::string, uint32_t> mNames; // while recording
    // The names met lately, by a few bits of their pointer (the library hands
    // each name out of its dictionary, one pointer per name): a hit costs one
    // comparison of the text, where mNames hashes it.
    struct RecentName
    {
        const xmlChar *pointer = nullptr;
        uint32_t offset = 0;
    };
    static constexpr int kRecentBits = 6;
    std::array<RecentName, 1 << kRecentBits> mRecentNames{};
    size_t mMaxBytes;
    size_t mMaxAttributes = 0;          // the most attributes of one element
    bool mOverflowed = false;
};
