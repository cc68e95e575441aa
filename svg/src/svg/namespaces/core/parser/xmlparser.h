/* XMLParser: the engine's own XML tokenizer, which builds the element tree
 * directly as it reads.
 *
 * There is no intermediate DOM, no DTD processing and no entity expansion:
 * an ampersand is an ordinary character. Names are matched against the
 * document-type tables; an unknown element is skipped with its whole
 * content (its syntax is still checked), an unknown attribute or a value
 * that does not parse is dropped, and the document keeps what was built.
 *
 * The tokenizer (xmltokenizer.cpp) calls the building callbacks
 * (document/xmlbuilder.cpp) in document order; each answers a status code,
 * and one that is not 0 ends the parse unless the tokenizer knows to go on. */
#ifndef SVG_CORE_PARSER_XMLPARSER_H
#define SVG_CORE_PARSER_XMLPARSER_H

#include "svg/namespaces/core/status/enginestatus.h"

#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/core/syntax/charclasses.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace MMS {
struct Document;
}
namespace XML {

struct XMLElement;

/* Status codes of parsing beside the shared ones of status/enginestatus.h
 * (ST_SYNTAX, ST_UNKNOWN_ELEMENT, ...). */
enum XMLParserStatus {
    XP_OK = 0,
    XP_NO_MEMORY = 1
};

/* A value that can only be read once the whole document is there. */
struct XMLPostponedValue {
    XMLElement *element;
    char *text; /* owned copy */
    size_t length;
    uint8_t opcode;
};

/* The character classes (XMLParser::isClass, XMLParser::CC_NAME, ...) come
 * from XMLCharClasses. */
struct XMLParser : XMLCharClasses {
    /* Error context kept for the report: the bytes around the error. */
    enum { ErrorContextMax = 50, ErrorTokenMax = 15 };
    /* Elements open at once; deeper documents are refused as a syntax
     * error, so the child stack stays bounded. */
    enum { MaxDepth = 1024 };

    uint32_t lineNumber;     /* set when an error is reported */
    uint32_t column;         /* reported; never computed, stays 0 */
    const char *errorText;   /* set by a callback, static text, or null */
    XMLElement *valueElement;  /* the element and opcode of the value being parsed */
    uint32_t valueOpcode;
    XMLPostponedValue *postponed; /* growable */
    uint32_t postponedCount;
    uint32_t postponedCapacity;
    char quote;              /* quote character of the value being read */
    char listSeparator;
    MMS::Document *document;
    XMLElement *current;     /* the element whose content is being read */
    XMLElement **lastChild;  /* per open element, its last child so far */
    uint32_t lastChildCapacity;
    uint32_t depth;
    uint32_t elementCount;   /* elements made by this parse (parselimits.h) */
    /* The element being opened: its attributes before the block is made.
     * Opcodes are unique on an element, so one slot per opcode is enough. */
    XMLAttribute pendingPairs[256];
    XMLAttrData pendingValues[256];
    uint32_t pendingCount;
    const char *bufferStart; /* the zero-terminated copy being read */
    const char *lastTextEnd; /* end of the last character data, for line counting */
    uint32_t errorContextLength;
    char errorContext[ErrorContextMax + 1];
    const char *read;        /* read pointer */
    const char *end;         /* end of the input */
    const char *prefixStart; /* of the last name read, or null */
    const char *tokenStart;  /* the '<' of the tag being read */

    /* Sets up an empty parser. Answers 0. */
    int initialize();
    /* Releases what the parser holds (postponed value texts included). */
    void deinitialize();

    /* Parses a whole buffer into the empty document; the flag is not used.
     * The bytes are read from a zero-terminated copy, so no scan runs past
     * the caller's buffer. Answers a status code. */
    int parse(MMS::Document *document, const char *buffer, size_t length, int flag);

    /* 1 plus the line feeds between the buffer start and the end of the last
     * character data. */
    uint32_t getCurrentLineNum() const;

    /* ---- building callbacks (document/xmlbuilder.cpp) ---- */
    /* Whether the document already has its root element. */
    static bool hasRoot(const MMS::Document *document);
    int onBeginDocument();
    int onBeginElement(const char *prefix, size_t prefixLength, const char *name, size_t nameLength);
    int onAttribute(const char *prefix, size_t prefixLength, const char *name, size_t nameLength, const char *value,
                    size_t valueLength);
    int onEndAttributes();
    int onCharacterData(const char *text, size_t length, int flag);
    int onEndElement(const char *prefix, size_t prefixLength, const char *name, size_t nameLength);
    int onEndElement();
    /* Resolves the postponed values when postponed is set (a parse that ended
     * normally), then sets up the document's animations. Answers 1 after an
     * out-of-memory failure, else the graphics context's interrupt bit. */
    int onEndDocument(bool postponed);

    /* Keeps a value to be parsed again at the end of the document. Answers
     * 0, or 1 when memory runs out. */
    int postponeValue(XMLElement *element, uint32_t opcode, const char *text, size_t length);
    /* Parses the postponed values again; answers 0 or 1. */
    int processPostponedAttributes();

    /* The name looked up for prefix:name: as written, except that a prefix
     * bound to the SVG namespace is dropped. Writes at most size - 1 bytes
     * and a zero into out; answers the length, or 0 when it does not fit. */
    static size_t checkNamespaceAndGetFullName(const char *prefix, size_t prefixLength, const char *name,
                                               size_t nameLength, char *out, size_t size);

private:
    int tokenize();
    int readName(const char **name, size_t *nameLength, const char **prefix, size_t *prefixLength);
    int readValue(const char **value, size_t *length);
    int readStartTag(uint32_t *skipDepth, uint32_t *tagDepth);
    int readEndTag(uint32_t *skipDepth, uint32_t *tagDepth);
    int readProcessingInstruction();
    int readMarkupDeclaration(uint32_t skipDepth);
    int readComment();
    int readCdata(uint32_t skipDepth);
    int readDeclaration();
    void setErrorContext(int status);
    int pushOpenElement();
    int addPending(uint32_t opcode, uint32_t kind, XMLAttrData value);
    void fillRequiredDefaults();
    void releasePending();
    int applyStyle(const char *text, size_t length);
    int storeAttribute(uint32_t opcode, const char *value, size_t valueLength);
};

} // namespace XML
} // namespace TIRN

#endif
