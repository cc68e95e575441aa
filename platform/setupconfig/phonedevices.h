#pragma once
// The phone's network access profiles and storage devices, read from the simulated
// phone state (platform/phonestate):
//   network.profiles   profile names separated by ";"
//   storage.card       "true" while a memory card is inserted
//   storage.msim       "true" while the MSIM storage device is mounted
#include <cstddef>

// One network access profile record: the name as NUL-terminated UTF-8 text first.
constexpr std::size_t kNapiProfileRecordSize = 64;

// With a null buffer, sets *count to the number of profiles and answers 0. With a
// buffer of *count records, fills them (names cut to 63 bytes on a character
// boundary, the rest of each record zero) and answers 0; non-zero when *count is
// not the number of profiles.
int NAPI_ListAllProfile(void *buffer, int *count);

// Replaces NAPI_ListAllProfile's answers (tests only); null restores the phone state.
using NapiListAllProfileHook = int (*)(void *buffer, int *count);
void setNapiListAllProfileHook(NapiListAllProfileHook hook);

// The size of the storage information block.
constexpr std::size_t kMmcsdInfoSize = 148;

// Fills the 148-byte block of the storage device: byte 2 has the value 4 while a
// card is inserted. Answers 1 for the card device "/dev/mmca", 0 (block zeroed)
// for any other.
int UTIL_GetMMCSDInfo(void *info, const char *device);

namespace STUFF_Global {
// Storage devices: 1 the MSIM, 2 the memory card.
int isDeviceMounted(int device);
} // namespace STUFF_Global
