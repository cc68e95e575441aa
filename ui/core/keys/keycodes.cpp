#include "ui/core/keys/keycodes.h"

#include "ui/core/keys/keys.h"

#include <cstring>

const SarnKeyName kSarnKeyNames[kSarnKeyNameCount] = {
    {"KEY_0", 0x30}, {"KEY_1", 0x31},
    {"KEY_2", 0x32}, {"KEY_3", 0x33},
    {"KEY_4", 0x34}, {"KEY_5", 0x35},
    {"KEY_6", 0x36}, {"KEY_7", 0x37},
    {"KEY_8", 0x38}, {"KEY_9", 0x39},
    {"KEY_STAR", 0x2A}, {"KEY_POUND", 0x23},
    {"KEY_LSK", Keys::KEY_LSK}, {"KEY_MSK", 0x1039},
    {"KEY_RSK", Keys::KEY_RSK}, {"KEY_HOME", 0x103B},
    {"KEY_FLIP", 0x103C}, {"KEY_TASK", 0x103D},
    {"KEY_LOCK", 0x103E}, {"KEY_POWER", 0x103F},
    {"KEY_STOP", 0x104A}, {"KEY_NEXT", 0x104C},
    {"KEY_UP", Keys::KEY_UP}, {"KEY_DOWN", Keys::KEY_DOWN},
    {"KEY_LEFT", Keys::KEY_LEFT}, {"KEY_RIGHT", Keys::KEY_RIGHT},
    {"KEY_SIDE_UP", 0x1016}, {"KEY_SIDE_DOWN", 0x1017},
    {"KEY_SIDE_SELECT", Keys::KEY_SIDE_SELECT}, {"KEY_CENTER_SELECT", Keys::KEY_CENTER_SELECT},
    {"KEY_SEND", 0x1030}, {"KEY_END", Keys::KEY_END},
    {"KEY_CLEAR", Keys::KEY_CLEAR}, {"KEY_CARRIER", 0x1033},
    {"KEY_IMAGING", 0x1034}, {"KEY_VR", 0x1035},
    {"KEY_PTX", 0x1036}, {"KEY_MSG", 0x1043},
    {"KEY_HEADSET_ANSWER", 0x1044}, {"KEY_HEADSET_INSERT", 0x1045},
    {"KEY_JUMP", 0x1048}, {"KEY_PLAY_PAUSE", 0x1049},
    {"KEY_PREV", 0x104B},
};

namespace {

// The rows grouped by name length: a lookup compares only names of its own length.
struct LengthIndex
{
    // rows[first[n] .. first[n + 1]) are the rows whose names have n characters.
    unsigned char first[kSarnKeyNameMaxLength + 2] = {};
    unsigned char rows[kSarnKeyNameCount] = {};
    unsigned char lengths[kSarnKeyNameCount] = {};

    LengthIndex()
    {
        for (int row = 0; row < kSarnKeyNameCount; ++row)
            lengths[row] = static_cast<unsigned char>(std::strlen(kSarnKeyNames[row].name));
        unsigned char next = 0;
        for (unsigned int length = 0; length <= kSarnKeyNameMaxLength; ++length) {
            first[length] = next;
            for (int row = 0; row < kSarnKeyNameCount; ++row)
                if (lengths[row] == length)
                    rows[next++] = static_cast<unsigned char>(row);
        }
        first[kSarnKeyNameMaxLength + 1] = next;
    }
};

const LengthIndex &lengthIndex()
{
    static const LengthIndex index;
    return index;
}

} // namespace

const SarnKeyName *SARN_getKeyCode(const char *name, unsigned int length)
{
    // The length decides before any character is read.
    if (length < kSarnKeyNameMinLength || length > kSarnKeyNameMaxLength)
        return nullptr;
    const LengthIndex &index = lengthIndex();
    for (unsigned int i = index.first[length]; i < index.first[length + 1]; ++i) {
        const SarnKeyName &entry = kSarnKeyNames[index.rows[i]];
        if (std::memcmp(entry.name, name, length) == 0)
            return &entry;
    }
    return nullptr;
}
