#include "player/document/dombuilder.h"

#include "player/document/parseddocuments.h"
#include "player/document/saxrecord.h"
#include "player/document/tag.h"
#include "player/document/tagmaker.h"
#include "player/document/viewcontrol.h"
#include "player/document/vocabulary.h"

#include "core/aplogprintf.h"

#include "platform/files/outsidefile.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QVector>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

QString internedName(const char *bytes)
{
    if (const QString *word = findVocabularyString(QLatin1String(bytes)))
        return *word;
    return getInternedString(bytes);
}

const QString kGeneratedScript = QStringLiteral("generatedScript");
const QString kField = QStringLiteral("field");

// What one parse has built so far. It is the parse's user data, so every callback
// receives it; the parser context is reached from it.
struct BuilderState
{
    xmlParserCtxtPtr parser = nullptr;
    Tag *root = nullptr;
    QVector<Tag *> open;  // the open tags, innermost last
    Tag *view = nullptr;  // the first tag named "view"
    QString generatedScript = QStringLiteral(""); // empty, not null: a view always gets one
    // The current run of text of the innermost open tag, as the library delivered
    // it (UTF-8), waiting to be stored when the run ends.
    QByteArray text;
    // Element and attribute names, each made once per parse: the vocabulary's own
    // string when the name is one of its words (copies of those cost nothing: no
    // reference is counted, and every tag and attribute keeps a copy of its name),
    // else as getInternedString answers it. The library
    // hands its names out of its dictionary, one pointer per distinct name, so the
    // pointer finds the entry quickly; the bytes are compared all the same.
    struct Name
    {
        // What an attribute of this name is stored as.
        enum Role { OtherAttribute, IdAttribute, ClassAttribute };

        QByteArray bytes;
        QString text;
        Role role = OtherAttribute;
        // Whether the entry's pointer lives in the parser's dictionary, which keeps
        // its text unchanged until the parse ends: then the pointer alone finds it.
        bool inDictionary = false;
        // For element names: the factory's maker, looked up on first use.
        bool makerKnown = false;
        TagMaker::Maker maker = nullptr;
    };
    QHash<const char *, Name> names;
    // The entries of dictionary names met lately, by a few bits of the pointer: the
    // same few names come again and again, and a hit costs one comparison. An entry
    // is replaced when another name falls on its slot; names keeps them all.
    struct RecentName
    {
        const char *bytes = nullptr;
        Name *name = nullptr;
    };
    static constexpr int kRecentBits = 6;
    std::array<RecentName, 1 << kRecentBits> recent{};
    // Names that "field" elements give, by their text (they are attribute values,
    // which the library does not keep in its dictionary).
    std::unordered_map<std::string, QString> fieldNames;
    // The element name of each open tag as the library's dictionary holds it (null
    // when it did not), innermost last: the library ends an element with the very
    // pointer it started it with, so the end-tag check rarely compares the text.
    QVector<const char *> openNames;
    // Set when a tag would have been opened deeper than kMaxTagDepth: the parse is
    // stopped and the document refused.
    bool tooDeep = false;
    // Set when the library reported an error: the parse is not kept.
    bool reported = false;
    // Where the parse's events are recorded, if anywhere.
    SaxRecord *recording = nullptr;
    // Set while a record is replayed in place of a parse (there is no parser): the
    // line its start event was delivered on.
    bool replaying = false;
    long replayLine = 0;

    BuilderState() { text.reserve(256); }

    Name &entry(const char *bytes)
    {
        RecentName &slot = recent[recentSlot(bytes)];
        if (slot.bytes == bytes)
            return *slot.name;
        Name &found = lookUp(bytes);
        if (found.inDictionary)
            slot = RecentName{bytes, &found};
        return found;
    }

    static size_t recentSlot(const char *bytes)
    {
        // Fibonacci hashing: the top bits of the product mix every bit of the pointer.
        return size_t((quintptr(bytes) * quint64(0x9E3779B97F4A7C15)) >> (64 - kRecentBits));
    }

    // The entry in names (whose values never move), made when the name is new.
    Name &lookUp(const char *bytes)
    {
        auto known = names.find(bytes);
        if (known != names.end() &&
            (known->inDictionary || std::strcmp(known->bytes.constData(), bytes) == 0))
            return *known;
        Name &added = names[bytes];
        added = Name{QByteArray(bytes), internedName(bytes)};
        added.inDictionary = isInDictionary(bytes);
        if (ATTR_ID == added.text)
            added.role = Name::IdAttribute;
        else if (ATTR_CLASS == added.text)
            added.role = Name::ClassAttribute;
        return added;
    }

    const QString &fieldName(const char *bytes)
    {
        auto [known, added] = fieldNames.try_emplace(bytes);
        if (added)
            known->second = internedName(bytes);
        return known->second;
    }

    bool isInDictionary(const char *bytes) const
    {
        // A replay hands in the record's one copy of each name, kept until it ends.
        if (replaying)
            return true;
        return parser && parser->dict &&
               xmlDictOwns(parser->dict, reinterpret_cast<const xmlChar *>(bytes)) == 1;
    }

    // A new tag for the element, as TagMaker::createTag makes it; null for none.
    Tag *createTag(Name &element)
    {
        if (!element.makerKnown) {
            element.maker = TagMaker::instance().findMaker(element.text);
            element.makerKnown = true;
        }
        return element.maker ? element.maker() : nullptr;
    }
};

BuilderState *stateOf(void *userData)
{
    return static_cast<BuilderState *>(userData);
}

// The line the parser is on: where the start tag being delivered ends.
long currentLine(const BuilderState &state)
{
    if (state.replaying)
        return state.replayLine;
    const xmlParserCtxtPtr parser = state.parser;
    return parser && parser->input ? parser->input->line : 0;
}

// ---- text

bool isBlank(const char *chars, int length)
{
    return std::all_of(chars, chars + length, [](char c) {
        return c == ' ' || c == '\n' || c == '\t' || c == '\r';
    });
}

// Stores the run of text gathered for the innermost open tag, if it is more than
// white space. Called whenever the run ends: at every element start or end, and
// when the parse is over.
void flushText(BuilderState &state)
{
    if (state.text.isEmpty())
        return;
    // A run of blanks is dropped without decoding.
    const bool blank = isBlank(state.text.constData(), state.text.size());
    if (!blank && !state.open.isEmpty()) {
        QString text = QString::fromUtf8(state.text).trimmed();
        if (!text.isEmpty())
            state.open.last()->setAttribute(ATTR_CDATA, std::move(text));
    }
    state.text.resize(0); // keeps the reserved buffer
}

void onCharacters(void *context, const xmlChar *chars, int length)
{
    BuilderState *state = stateOf(context);
    if (state && state->recording)
        state->recording->characters(chars, length);
    if (!state || state->open.isEmpty() || length <= 0)
        return;
    const char *bytes = reinterpret_cast<const char *>(chars);
    // Blanks that start a run are trimmed away in the end anyway: most runs are the
    // blanks between elements, which are so never copied.
    if (state->text.isEmpty() && isBlank(bytes, length))
        return;
    state->text.append(bytes, length);
}

// ---- tags that are not part of the tree

bool isInSubtree(Tag *tag, Tag *subtreeRoot)
{
    for (; tag; tag = tag->getParent()) {
        if (tag == subtreeRoot)
            return true;
    }
    return false;
}

// Frees a top-level tag that is not the root, with its subtree. When it held the
// view tag, the view and the script text gathered for it go too.
void discardStray(BuilderState &state, Tag *stray)
{
    if (state.view && isInSubtree(state.view, stray)) {
        state.view = nullptr;
        state.generatedScript = QStringLiteral("");
    }
    Tag::discard(stray);
}

bool isStray(const BuilderState &state, Tag *tag)
{
    return tag != state.root && !tag->getParent();
}

// Frees everything built when the document is refused: the root's tree and any
// top-level tags still open.
void discardAll(BuilderState &state)
{
    // The open tags below a stray are freed with it: pick the strays out first.
    QVector<Tag *> strays;
    for (Tag *tag : std::as_const(state.open)) {
        if (isStray(state, tag))
            strays.append(tag);
    }
    state.open.clear();
    state.openNames.clear();
    for (Tag *stray : std::as_const(strays))
        discardStray(state, stray);
    Tag::discard(state.root);
    state.root = nullptr;
    state.view = nullptr;
}

// ---- elements

// <field name="N" data="V"/> stores V as the attribute N of the innermost open tag.
void applyField(BuilderState &state, const xmlChar **attributes)
{
    if (state.open.isEmpty() || !attributes)
        return;
    const xmlChar *name = nullptr;
    const xmlChar *data = nullptr;
    for (int i = 0; attributes[i]; i += 2) {
        const char *key = reinterpret_cast<const char *>(attributes[i]);
        if (!attributes[i + 1])
            continue;
        if (std::strcmp(key, "name") == 0)
            name = attributes[i + 1];
        else if (std::strcmp(key, "data") == 0)
            data = attributes[i + 1];
    }
    if (name && data)
        state.open.last()->setAttribute(state.fieldName(reinterpret_cast<const char *>(name)),
                                        reinterpret_cast<const char *>(data));
}

using Name = BuilderState::Name;

void storeAttributes(BuilderState &state, Tag *tag, const xmlChar **attributes)
{
    if (!attributes)
        return;
    for (int i = 0; attributes[i]; i += 2) {
        const Name &name = state.entry(reinterpret_cast<const char *>(attributes[i]));
        const xmlChar *rawValue = attributes[i + 1];
        const char *value = rawValue ? reinterpret_cast<const char *>(rawValue) : "";
        switch (name.role) {
        case Name::IdAttribute:
            tag->setId(QString::fromLatin1(value));
            break;
        case Name::ClassAttribute:
            tag->setClass(QString::fromLatin1(value));
            break;
        case Name::OtherAttribute:
            tag->setAttribute(name.text, value);
            break;
        }
    }
}

// The view's id map takes the document's tags in one batch at the end of the build
// (a view tag of a class that keeps no id map has nothing to hold).
void holdTagEntries(Tag *view)
{
    if (auto *control = dynamic_cast<ViewControl *>(view))
        control->holdTagEntries();
}

void enterHeldTags(Tag *view)
{
    if (auto *control = dynamic_cast<ViewControl *>(view))
        control->enterHeldTags();
}

void gatherScript(BuilderState &state, Tag *tag)
{
    if (!state.view)
        return;
    const QString script = tag->generateScript();
    if (script.isEmpty())
        return;
    state.generatedScript += QStringLiteral("<!-- ") + tag->getName() + QStringLiteral(" -->\n");
    state.generatedScript += script;
}

// Stops the parse for good: no callback comes after this one.
void refuseTooDeep(BuilderState &state)
{
    state.tooDeep = true;
    if (state.parser)
        xmlStopParser(state.parser);
}

void onStartElement(void *context, const xmlChar *elementName, const xmlChar **attributes)
{
    BuilderState *state = stateOf(context);
    if (!state)
        return;
    if (state->recording)
        state->recording->startElement(elementName, attributes, currentLine(*state));
    flushText(*state);
    const char *elementBytes = reinterpret_cast<const char *>(elementName);
    Name &element = state->entry(elementBytes);
    // The end tag's name is matched by this pointer when it lives in the dictionary.
    const char *dictionaryName = element.inDictionary ? elementBytes : nullptr;
    const QString name = element.text;
    Tag *tag = state->createTag(element);
    if (!tag) {
        if (name == kField)
            applyField(*state, attributes);
        else
            VLOG(kAplogTraceLevel, "*** WARNING: unable to make node: %s on line %ld\n",
                 qPrintable(name), currentLine(*state));
        return;
    }
    if (tag->eliminateAsContainerDuringDOMLoad()) {
        delete tag;
        return;
    }
    if (state->open.size() >= DOMBuilder::kMaxTagDepth) {
        delete tag;
        refuseTooDeep(*state);
        return;
    }
    if (!state->root)
        state->root = tag;
    tag->setName(name);
    tag->setLine(int(currentLine(*state)));
    storeAttributes(*state, tag, attributes);

    Tag *parent = state->open.isEmpty() ? nullptr : state->open.last();
    state->open.append(tag);
    state->openNames.append(dictionaryName);
    if (parent)
        parent->addChild(tag);
    if (!state->view && name == TAG_VIEW) {
        state->view = tag;
        holdTagEntries(tag);
        tag->addTag2map(tag);
    }
    gatherScript(*state, tag);
}

void onEndElement(void *context, const xmlChar *elementName)
{
    BuilderState *state = stateOf(context);
    if (!state)
        return;
    if (state->recording)
        state->recording->endElement(elementName);
    flushText(*state);
    if (state->open.isEmpty())
        return;
    Tag *innermost = state->open.last();
    const char *name = reinterpret_cast<const char *>(elementName);
    if (name != state->openNames.last() && innermost->getName() != QLatin1String(name))
        return;
    state->open.removeLast();
    state->openNames.removeLast();
    if (isStray(*state, innermost))
        discardStray(*state, innermost);
}

// ---- errors

const char *innermostName(void *context, QByteArray &storage)
{
    BuilderState *state = stateOf(context);
    if (!state || state->open.isEmpty())
        return "?";
    storage = state->open.last()->getName().toLatin1();
    return storage.constData();
}

void report(void *context, const char *prefix, const char *format, va_list arguments)
{
    if (BuilderState *state = stateOf(context))
        state->reported = true;
    QByteArray name;
    std::fprintf(stderr, "%s<%s> ", prefix, innermostName(context, name));
    std::vfprintf(stderr, format, arguments);
}

// The library's messages carry their own line ends.
void merror(void *context, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    report(context, "ERROR", format, arguments);
    va_end(arguments);
}

void mfatalError(void *context, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    report(context, "FATAL", format, arguments);
    va_end(arguments);
}

// A SAX1 handler (not marked for SAX2) with exactly five callbacks: no entity,
// subset, DTD, comment, processing-instruction, CDATA or warning callbacks, so the
// library neither keeps entity declarations nor loads anything from outside, and
// CDATA sections arrive as character data.
xmlSAXHandler makeHandler()
{
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = onStartElement;
    handler.endElement = onEndElement;
    handler.characters = onCharacters;
    handler.error = merror;
    handler.fatalError = mfatalError;
    return handler;
}

// One SAX1 parse in recovery mode, fed in pieces: nothing outside the parser holds
// the whole document, and the library never opens a file itself (so it neither
// follows URLs nor decompresses).
class PushParse
{
public:
    PushParse(BuilderState &state, const QByteArray &name) : mState(state), mName(name)
    {
        xmlLineNumbersDefault(1);
        xmlSAXHandler handler = makeHandler();
        // The state is the user data, so the user data is not the parser context.
        // That keeps entity references unexpanded: without entity callbacks the
        // library keeps the document's entity declarations for itself all the same,
        // and expands them only for a parse whose user data is its own context. A
        // reference to a declared entity is then an error like an undeclared one.
        mContext = xmlCreatePushParserCtxt(&handler, &state, nullptr, 0, mName.constData());
        state.parser = mContext;
        ++sParses;
        if (mContext) {
            mContext->recovery = 1;
            // References in attribute values become their characters: otherwise the
            // library writes an ampersand ("&amp;", "&#38;") as the text "&#38;".
            // No entity is found to replace (see above), so this expands nothing.
            mContext->replaceEntities = 1;
        }
    }
    ~PushParse()
    {
        if (!mContext)
            return;
        if (mContext->myDoc)
            xmlFreeDoc(mContext->myDoc);
        mContext->myDoc = nullptr;
        xmlFreeParserCtxt(mContext);
        mState.parser = nullptr;
    }
    PushParse(const PushParse &) = delete;
    PushParse &operator=(const PushParse &) = delete;

    // Whether the library found nothing to report: the document is well-formed and
    // gave no warning either (the handler has no warning callback, but the context
    // keeps the last message of any level).
    bool reportedNothing() const
    {
        return mContext && !mState.reported && mContext->wellFormed && mContext->lastError.code == XML_ERR_OK;
    }

    static unsigned long parses() { return sParses; }

    // Hands the next piece to the parser; the last call ends the document.
    void feed(const char *data, int size, bool last)
    {
        if (mContext && !mState.tooDeep)
            xmlParseChunk(mContext, data, size, last ? 1 : 0);
    }

private:
    // The parses made so far: atomic, so that reading it never races with a parse.
    static std::atomic<unsigned long> sParses;

    BuilderState &mState;
    QByteArray mName;
    xmlParserCtxtPtr mContext = nullptr;
};

std::atomic<unsigned long> PushParse::sParses{0};

constexpr int kChunkBytes = 64 * 1024;

// Feeds bytes to the parse in chunks, then ends it.
void feedBytes(const QByteArray &bytes, PushParse &parse)
{
    for (int offset = 0; offset < bytes.size(); offset += kChunkBytes)
        parse.feed(bytes.constData() + offset, qMin(kChunkBytes, bytes.size() - offset), false);
    parse.feed(nullptr, 0, true);
}

// What a replay of a record hands to the builder's callbacks: what the parse that
// made the record handed them, and the line the parser was on at each start.
class Replay : public SaxRecord::Receiver
{
public:
    explicit Replay(BuilderState &state) : mState(state) { mState.replaying = true; }

    void startElement(const xmlChar *name, const xmlChar **attributes, long line) override
    {
        mState.replayLine = line;
        onStartElement(&mState, name, attributes);
    }
    void endElement(const xmlChar *name) override { onEndElement(&mState, name); }
    void characters(const xmlChar *chars, int length) override { onCharacters(&mState, chars, length); }

private:
    BuilderState &mState;
};

// What the parse left: the root tag, or null with everything built freed.
Tag *finish(BuilderState &state, bool fed, const QString &name)
{
    flushText(state);
    if (state.tooDeep) {
        VLOG(4, "Document nested too deep: %s (more than %d tags inside each other)\n",
             qPrintable(name), DOMBuilder::kMaxTagDepth);
        discardAll(state);
        return nullptr;
    }
    if (!fed || !state.root) {
        VLOG(4, "Document didn't load: %s\n", qPrintable(name));
        discardAll(state);
        return nullptr;
    }
    if (!state.open.isEmpty()) {
        VLOG(4, "Incomplete parse: %s\n", qPrintable(name));
        discardAll(state);
        return nullptr;
    }
    if (state.view) {
        state.view->setNativeProperty(kGeneratedScript, variant(state.generatedScript));
        enterHeldTags(state.view);
    }
    return state.root;
}

// Builds the document from its text: from the record of an earlier parse of the
// very same text when one is kept, else by a parse, which is kept when it reported
// nothing and built a tree.
Tag *build(const QByteArray &bytes, const QString &name, const QByteArray &parserName)
{
    BuilderState state;
    if (const std::shared_ptr<const SaxRecord> record = ParsedDocuments::find(name, bytes)) {
        Replay replay(state);
        record->replay(replay);
        return finish(state, true, name);
    }
    // A text too big to be kept is not recorded at all.
    const bool keepable = size_t(bytes.size()) < ParsedDocuments::kMaxEntryBytes;
    auto record = keepable ? std::make_shared<SaxRecord>(ParsedDocuments::kMaxEntryBytes - size_t(bytes.size()),
                                                         size_t(bytes.size()))
                           : nullptr;
    state.recording = record.get();
    bool clean = false;
    {
        PushParse parse(state, parserName);
        feedBytes(bytes, parse);
        clean = parse.reportedNothing();
    }
    state.recording = nullptr;
    Tag *root = finish(state, true, name);
    const bool kept = root && clean && record && record->isComplete();
    if (kept)
        record->seal();
    // A parse not kept still drops the record of the document's earlier text.
    ParsedDocuments::keep(name, bytes, kept ? std::move(record) : nullptr);
    return root;
}

} // namespace

Tag *DOMBuilder::makeDOM(const QString &path)
{
    QByteArray bytes;
    const OutsideRead read = loadShownFile(path, &bytes, size_t(kMaxDocumentBytes));
    if (read == OutsideRead::Missing)
        VLOG(4, "%s is not a readable document file\n", qPrintable(path));
    if (read != OutsideRead::Read) {
        BuilderState nothing;
        return finish(nothing, false, path);
    }
    return build(bytes, path, QFile::encodeName(path));
}

Tag *DOMBuilder::makeDOMFromMemory(const QByteArray &document, const QString &name)
{
    if (document.size() > kMaxDocumentBytes) {
        BuilderState nothing;
        return finish(nothing, false, name);
    }
    return build(document, name, name.toLocal8Bit());
}

unsigned long DOMBuilder::documentsParsed()
{
    return PushParse::parses();
}
