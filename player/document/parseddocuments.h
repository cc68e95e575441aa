#pragma once
// VESK documents whose parse is kept, as what the parse handed to the document
// builder (saxrecord.h): a document shown again whose text did not change is built
// from its record, without the library, into a fresh tree of tags equal to the one
// a fresh parse builds. Only a parse that reported no error or warning is kept, so
// a malformed document is parsed (and its messages given) on every show.
//
// A record is found by the document's path (or name) and served only when the text
// just read is the very text it was recorded from: a changed file is parsed afresh.
// A record is never changed once kept: builds share it read-only.
//
// Bound: kMaxDocuments documents, kBudgetBytes in all (each document's text and
// record), none of more than kMaxEntryBytes; past it the document used longest ago
// goes. A new skin empties it with the other caches.
#include "player/document/saxrecord.h"

#include <QByteArray>
#include <QString>

#include <memory>

class ParsedDocuments
{
public:
    static constexpr int kMaxDocuments = 32;
    static constexpr size_t kBudgetBytes = size_t(1) << 20;
    static constexpr size_t kMaxEntryBytes = size_t(256) << 10;

    // The record of this text at path; null when none is kept.
    static std::shared_ptr<const SaxRecord> find(const QString &path, const QByteArray &text);
    // Keeps the record of a clean parse of text at path, in place of an earlier one
    // (nothing is kept when it does not fit the bound).
    static void keep(const QString &path, const QByteArray &text, std::shared_ptr<const SaxRecord> record);

    static int count();
    static size_t heldBytes();
    static void clear();
};
