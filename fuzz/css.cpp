// Arbitrary bytes as one style sheet: scanned and parsed, then looked up. Nothing may
// crash, hang, leak or end the process, whatever the bytes. Besides, what was parsed
// must be found again as it was written:
//   - every name in a stored key (element, id, class) and every property name occurs
//     in the text;
//   - no more rulesets are stored than the text opens blocks;
//   - under every key, each property of its rulesets is found, with the value of
//     the most recently added ruleset that sets it.
#include "player/css/cssfile.h"
#include "player/css/cssparser.h"
#include "player/css/ruleset.h"
#include "player/css/selectorset.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The names that a key joins: the element ("*" when the selector names none), then
// an id after "#" or a class after "."; compared without case (element names may be
// stored in lower case).
void checkKeyNames(const QByteArray &key, const QByteArray &lowerText)
{
    check(!key.isEmpty());
    int start = 0;
    for (int i = 0; i <= key.size(); ++i) {
        if (i < key.size() && key.at(i) != '#' && key.at(i) != '.')
            continue;
        const QByteArray name = key.mid(start, i - start).toLower();
        if (!name.isEmpty() && !(start == 0 && name == "*"))
            check(lowerText.contains(name));
        start = i + 1;
    }
}

void checkLookups(const SelectorSet &sheet, const QByteArray &key)
{
    const SelectorSet::RulesetList rulesets = sheet.rulesets(key);
    check(!rulesets.isEmpty());
    for (const auto &ruleset : rulesets) {
        const auto &properties = ruleset->properties();
        for (auto property = properties.cbegin(); property != properties.cend(); ++property) {
            QByteArray newest;
            for (auto later = rulesets.crbegin(); later != rulesets.crend() && newest.isNull(); ++later)
                newest = (*later)->value(property.key());
            check(!newest.isNull());
            check(sheet.findProperty(key, property.key()) == newest);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                    static_cast<int>(size));
    CSSFile file(QStringLiteral("fuzz.css"));
    parseStyleSheet(text, file);
    const SelectorSet &sheet = file.selectorSet();

    const QByteArray lowerText = text.toLower();
    QSet<const Ruleset *> distinct;
    for (const QByteArray &key : sheet.keys()) {
        checkKeyNames(key, lowerText);
        checkLookups(sheet, key);
        for (const auto &ruleset : sheet.rulesets(key)) {
            distinct.insert(ruleset.data());
            check(!ruleset->isEmpty());
            for (const QByteArray &name : ruleset->properties().keys())
                check(!name.isEmpty() && lowerText.contains(name.toLower()));
        }
    }
    check(distinct.size() <= text.count('{'));

    // Keys that the text itself is likely to have produced, and ones it cannot have.
    for (const char *key : {"*", "list", "*.a", "list#a", "a", ""})
        for (const char *property : {"a", "b", "color", ""})
            (void)sheet.findProperty(key, property);
    return 0;
}
