#pragma once
// The navigation keys of one tag: which key codes move the focus to the next or the
// previous item, to the next or the previous field, and which select. A tag builds
// its translator from its properties "next", "prev", "nextField", "prevField" and
// "select", each a text of key names (keycodes.h) such as "KEY_UP;KEY_LEFT"; the
// list, form, menu and view widgets consult it when a key arrives.
//
//   KeyTranslator keys;
//   KeyTranslator::parseKeyCodes(QStringLiteral("KEY_DOWN, KEY_SIDE_DOWN"), keys.mNext);
//   KeyTranslator::checkNavigationKeyList(keys.mNext, 0x1015)   == true
//
// The lists hold copies of the table's codes; a translator is a plain value that the
// widget implementation given it owns. GUI thread only, like the tags.
#include <QList>
#include <QString>

class KeyTranslator
{
public:
    // Appends the code of every known key name in `text`, in text order; unknown
    // names are skipped. Names are separated by ";", ",", blanks and control
    // characters: a name ends at the first character of code 32 or below, ";" or ",".
    // The text is read in its Latin-1 form.
    static void parseKeyCodes(const QString &text, QList<int> &codes);

    // Whether `key` is one of `codes`.
    static bool checkNavigationKeyList(QList<int> codes, unsigned long key);

    // The five lists, in their order: next, prev, nextField, prevField, select.
    QList<int> mNext;
    QList<int> mPrev;
    QList<int> mNextField;
    QList<int> mPrevField;
    QList<int> mSelect;
};
