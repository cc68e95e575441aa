// Key names from untrusted text: raw bytes through the name lookup at every length
// (the bytes sit at the very end of a readable block followed by a page that cannot
// be read, so a read past the given length faults even without the sanitizers), and
// the same bytes as a Latin-1 text of names through the parser. Checks, besides "no
// crash":
//   - a name found is exactly the bytes it was given, and a row of the table;
//   - every code the parser appends is one of the table's, and no more codes are
//     appended than the text has names.
#include "ui/core/keys/keycodes.h"
#include "ui/core/keys/keytranslator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A readable block with an unreadable page right after it.
class GuardedBlock
{
public:
    explicit GuardedBlock(size_t size)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        mReadable = (size + page - 1) / page * page + page;
        mMapped = mReadable + page;
        void *base = mmap(nullptr, mMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        check(base != MAP_FAILED);
        mBase = static_cast<char *>(base);
        check(mprotect(mBase + mReadable, page, PROT_NONE) == 0);
    }
    ~GuardedBlock() { munmap(mBase, mMapped); }
    GuardedBlock(const GuardedBlock &) = delete;
    GuardedBlock &operator=(const GuardedBlock &) = delete;

    // Copies the bytes so that their last one is the last readable byte.
    const char *placeAtEnd(const uint8_t *data, size_t size)
    {
        char *start = mBase + mReadable - size;
        if (size)
            std::memcpy(start, data, size);
        return start;
    }

private:
    char *mBase = nullptr;
    size_t mReadable = 0;
    size_t mMapped = 0;
};

bool isTableRow(const SarnKeyName *entry)
{
    return entry >= kSarnKeyNames && entry < kSarnKeyNames + kSarnKeyNameCount;
}

bool isTableCode(int code)
{
    for (const SarnKeyName &entry : kSarnKeyNames)
        if (entry.code == code)
            return true;
    return false;
}

void lookUpEveryPrefix(const uint8_t *data, size_t size)
{
    GuardedBlock block(size);
    const char *bytes = block.placeAtEnd(data, size);
    // Every length up to the whole input, each ending at the block's end, and a
    // length beyond it that must be refused before a byte is read.
    for (size_t length = 0; length <= size; ++length) {
        const char *start = bytes + size - length;
        const SarnKeyName *entry = SARN_getKeyCode(start, unsigned(length));
        if (!entry)
            continue;
        check(isTableRow(entry));
        check(std::strlen(entry->name) == length && std::memcmp(entry->name, start, length) == 0);
    }
    check(SARN_getKeyCode(bytes, 0x7fffffffu) == nullptr);
}

void parseAsText(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), int(size));
    QList<int> codes;
    KeyTranslator::parseKeyCodes(text, codes);
    check(size_t(codes.size()) <= size / kSarnKeyNameMinLength);
    for (int code : codes)
        check(isTableCode(code));
    check(KeyTranslator::checkNavigationKeyList(codes, codes.isEmpty() ? 0 : codes.last()) != codes.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    lookUpEveryPrefix(data, size);
    parseAsText(data, size);
    return 0;
}
