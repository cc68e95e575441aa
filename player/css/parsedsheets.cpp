#include "player/css/parsedsheets.h"

#include <QHash>

#include <mutex>

namespace {

struct Kept
{
    QByteArray text;
    std::shared_ptr<const SelectorSet> sheet;
    QList<QByteArray> imports;
    quint64 lastUse;
};

struct Store
{
    std::mutex mutex;
    QHash<QString, Kept> sheets;
    quint64 uses = 0;
};

Store &store()
{
    static Store instance;
    return instance;
}

void dropOldest(Store &s)
{
    auto oldest = s.sheets.begin();
    for (auto it = s.sheets.begin(); it != s.sheets.end(); ++it)
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    if (oldest != s.sheets.end())
        s.sheets.erase(oldest);
}

} // namespace

std::shared_ptr<const SelectorSet> ParsedSheets::find(const QString &path, const QByteArray &text,
                                                      QList<QByteArray> *imports)
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto it = s.sheets.find(path);
    if (it == s.sheets.end() || it->text != text)
        return nullptr;
    it->lastUse = ++s.uses;
    *imports = it->imports;
    return it->sheet;
}

void ParsedSheets::keep(const QString &path, const QByteArray &text, std::shared_ptr<const SelectorSet> sheet,
                        const QList<QByteArray> &imports)
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sheets.remove(path);
    if (!sheet || text.size() > kMaxTextBytes)
        return;
    while (s.sheets.size() >= kMaxSheets)
        dropOldest(s);
    s.sheets.insert(path, Kept{text, std::move(sheet), imports, ++s.uses});
}

int ParsedSheets::count()
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.sheets.size();
}

void ParsedSheets::clear()
{
    Store &s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sheets.clear();
}
