#include "player/document/parseddocuments.h"

#include <QHash>

#include <mutex>

namespace {

struct Kept
{
    QByteArray text;
    std::shared_ptr<const SaxRecord> record;
    size_t bytes;
    quint64 lastUse;
};

struct Store
{
    std::mutex mutex;
    QHash<QString, Kept> documents;
    size_t held = 0;
    quint64 uses = 0;
};

Store &store()
{
    static Store instance;
    return instance;
}

void drop(Store &s, QHash<QString, Kept>::iterator it)
{
    s.held -= it->bytes;
    s.documents.erase(it);
}

void dropOldest(Store &s)
{
    auto oldest = s.documents.begin();
    for (auto it = s.documents.begin(); it != s.documents.end(); ++it)
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    if (oldest != s.documents.end())
        drop(s, oldest);
}

} // namespace

std::shared_ptr<const SaxRecord> ParsedDocuments::find(const QString &path, const QByteArray &text)
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto it = s.documents.find(path);
    if (it == s.documents.end() || it->text != text)
        return nullptr;
    it->lastUse = ++s.uses;
    return it->record;
}

void ParsedDocuments::keep(const QString &path, const QByteArray &text, std::shared_ptr<const SaxRecord> record)
{
    const size_t bytes = size_t(text.size()) + (record ? record->heldBytes() : 0);
    const bool fits = record && bytes <= kMaxEntryBytes;
    // A copy of its own: the caller's bytes may be another's buffer, lent
    // (QByteArray::fromRawData) and changed after the build.
    const QByteArray ownText = fits ? QByteArray(text.constData(), text.size()) : QByteArray();
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto earlier = s.documents.find(path);
    if (earlier != s.documents.end())
        drop(s, earlier);
    if (!fits)
        return;
    while (!s.documents.isEmpty() && (s.documents.size() >= kMaxDocuments || s.held + bytes > kBudgetBytes))
        dropOldest(s);
    s.documents.insert(path, Kept{ownText, std::move(record), bytes, ++s.uses});
    s.held += bytes;
}

int ParsedDocuments::count()
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.documents.size();
}

size_t ParsedDocuments::heldBytes()
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.held;
}

void ParsedDocuments::clear()
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.documents.clear();
    s.held = 0;
}
