#include "player/navigation/hardkeys.h"

#include "player/player.h"
#include "player/dispatch/zplayer.h"

#include "core/aplogprintf.h"
#include "zscript/scripting.h"
#include "zscript/zscript_kjs.h"

namespace {

// Qt 5 numbers its special keys from here; the player from kLegacySpecialBase.
constexpr int kQt5SpecialBase = 0x01000000;
constexpr int kQt5SpecialLast = 0x01ffffff;
constexpr int kLegacySpecialBase = 0x1000;

} // namespace

// The codes after 0x1030 are the function keys F1, F2, ...: F8 (0x1037), F17 to F19
// (0x1040-0x1042), F23 and F24 (0x1046, 0x1047) have no name.
const HardKey kHardKeys[kHardKeyCount] = {
    {Keys::KEY_END, "endKey"},           {Keys::KEY_CLEAR, "backKey"},        {0x1034, "launchCamera"},
    {0x2a, "starKey"},            {0x23, "poundKey"},         {Keys::KEY_UP, "upKey"},
    {Keys::KEY_DOWN, "downKey"},          {Keys::KEY_LEFT, "leftKey"},        {Keys::KEY_RIGHT, "rightKey"},
    {Keys::KEY_CENTER_SELECT, "centerSelectKey"},  {0x1016, "sideupKey"},      {0x1017, "sidedownKey"},
    {0x1030, "sendKey"},          {0x1043, "messageKey"},     {0x1033, "carrierKey"},
    {0x1035, "vrKey"},            {0x1036, "ptxKey"},         {0x103d, "taskKey"},
    {Keys::KEY_LSK, "lskKey"},           {Keys::KEY_MSK, "mskKey"},         {Keys::KEY_RSK, "rskKey"},
    {0x103b, "homeKey"},          {0x103c, "flipKey"},        {0x103f, "powerKey"},
    {0x1044, "headsetAnswerKey"}, {0x1045, "headsetInsertKey"}, {0x1048, "jumpKey"},
    {0x1049, "playPauseKey"},     {0x104a, "stopKey"},        {0x104b, "previousKey"},
    {0x104c, "nextKey"},          {0x103e, "lockKey"},        {0x30, "zeroKey"},
    {0x31, "oneKey"},             {0x32, "twoKey"},           {0x33, "threeKey"},
    {0x34, "fourKey"},            {0x35, "fiveKey"},          {0x36, "sixKey"},
    {0x37, "sevenKey"},           {0x38, "eightKey"},         {0x39, "nineKey"},
};

const int ZPlayer::FORCE_GC_KEYS[] = {0x39, 0x31, 0x23, 0x35};
const int ZPlayer::FORCE_GC_KEYS_SIZE = 4;

int legacyKeyCode(int qtKey)
{
    if (qtKey >= kQt5SpecialBase && qtKey <= kQt5SpecialLast)
        return qtKey - kQt5SpecialBase + kLegacySpecialBase;
    return qtKey;
}

QMap<int, QString> hardKeyMap()
{
    QMap<int, QString> map;
    for (const HardKey &key : kHardKeys)
        map.insert(key.code, QString::fromLatin1(key.name));
    return map;
}

QString hardKeyName(int code)
{
    static const QMap<int, QString> map = hardKeyMap();
    return map.value(code);
}

void ZPlayer::initKeyMap()
{
    mKeyMap = hardKeyMap();
}

void ZPlayer::handleHardKeys(int keyCode)
{
    VLOG(8, "ZPlayer: Hardkey to handle: %d\n", keyCode);
    const auto key = mKeyMap.constFind(keyCode);
    if (key == mKeyMap.constEnd()) {
        VLOG(8, "ZPlayer:Hardkey %d not found\n", keyCode);
        return;
    }

    // A key out of turn starts the sequence over; it does not count as its first key.
    if (keyCode == FORCE_GC_KEYS[mGcKeyIndex]) {
        if (++mGcKeyIndex == FORCE_GC_KEYS_SIZE) {
            VLOG(5, "Forcing GC\n");
            Scripting *scripting = Scripting::getScripting();
            scripting->getZScript()->forceGC(scripting->getContext());
            mGcKeyIndex = 0;
        }
    } else {
        mGcKeyIndex = 0;
    }

    if (mPlayer)
        mPlayer->executeContextMethod(key.value(), 0, nullptr);
}
