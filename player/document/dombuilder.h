#pragma once
// The document builder: reads one VESK document into a tree of tags in a single pass
// over libxml2's SAX1 events (recovery mode; no library document tree is built).
//
//   Tag *root = DOMBuilder::makeDOM(path);   // null when the document did not load
//   ...
//   Tag::discard(root);                       // the caller owns the tree
//
// What becomes of the document:
// - An element with a maker in TagMaker becomes a tag of the maker's class; its "id"
//   becomes the tag's id as written, its "class" the tag's class, every other
//   attribute a stored attribute (leading dollar signs make it an expression). The
//   tag records the line on which its start tag ends.
// - An element without a maker makes no tag and is transparent: its children and
//   text go to the enclosing tag. "field" sets an attribute of the enclosing tag:
//   <field name="label" data="$user.name"/>. "handlers" makes a tag that dissolves
//   at once, so its handlers become children of the enclosing tag.
// - Text content sets the attribute "#text" of the innermost open tag, trimmed at
//   both ends; text made only of white space is ignored. Text that the library
//   delivers in pieces (around an entity or character reference or a comment, or at
//   its buffer boundaries) is joined before it is stored, so "Tom &amp; Jerry"
//   reads "Tom & Jerry"; a later run of text, after a child element, replaces an
//   earlier one.
// - The first tag made is the root. The first tag named "view" is the view tag: it
//   is entered in its own id map, and the script text that the tags started after
//   it generate is gathered into its "generatedScript" (set even when empty). Its
//   map holds the entries of the build back and takes them in one batch at the end.
// - A top-level tag after the root is not part of the tree; it is disposed and
//   freed when it closes.
//
// Failures answer null and free everything built: a file that cannot be read, is
// not a regular file or is bigger than kMaxDocumentBytes, or a document in which
// no tag was made: "Document didn't load: %s"; a tag left open at the end:
// "Incomplete parse: %s"; a tag opened inside kMaxTagDepth open tags: "Document
// nested too deep: %s (more than %d tags inside each other)", and the parse stops
// there (all at level 4). The player shows its error document in place of a
// document that failed. Well-formedness errors are printed to
// standard error as "ERROR<tag> message" or "FATAL<tag> message" (tag: the innermost
// open tag's element name, or "?") and parsing goes on in recovery mode.
//
// No entity reference is ever expanded: a reference to an entity that the document
// declares is reported like one to an undeclared entity and dropped. Nothing outside
// the document is ever loaded (no external subset, no external entities). The
// predefined entities and character references still work (but in recovery mode the
// library drops every entity reference after the first error). The builder reads the file itself and hands it to the library
// in pieces, so the library never opens anything: no URLs, no decompression.
//
// A document built again from the very same text is not parsed again: the first
// clean parse (no error, no warning) is kept as what it handed to the builder
// (parseddocuments.h) and built again from that into a fresh tree, equal to the
// one a parse builds. A document that reported anything is parsed every time.
//
// GUI thread only: the parse changes libxml2's process-wide line-number setting.
#include <QByteArray>
#include <QString>

class Tag;

class DOMBuilder
{
public:
    // Documents bigger than this are refused: views are a few kilobytes, and the tag
    // tree grows with the document.
    static constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;
    // Tags nested deeper than this are refused: views are a few dozen tags deep, and
    // a tag tree's life cycle (init, prepare, fini) walks it recursively. It is the
    // element depth that libxml2 itself allows a document it reads whole.
    static constexpr int kMaxTagDepth = 256;

    // The root tag of the document at the local file path, or null.
    static Tag *makeDOM(const QString &path);

    // The same for a document held in memory; name is used in the log lines and
    // to find the document's kept parse.
    static Tag *makeDOMFromMemory(const QByteArray &document, const QString &name);

    // How many documents the library has parsed in this process (a build from a
    // kept parse is none): what a test counts to see that a document was not
    // parsed again.
    static unsigned long documentsParsed();
};
