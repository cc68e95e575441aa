#pragma once
// The byte buffers of raw-bytes variants (VARIANT_TYPE_RAW) in messages.
//
// A buffer carries its own length, so that writing one never reads past its end
// whatever count the message announces for it:
//
//   char *bytes = rawBytesCreate(5);        // 5 bytes, zeroed
//   variant raw = variant::fromRawBytes(bytes);
//   rawBytesSize(bytes);                    // 5
//   rawBytesFree(bytes);                    // the variant does not free it
//
// Whoever holds the argument array frees its buffers (unmarshallCleaner, or the
// event that carries decoded arguments).
#include <cstddef>

class variant;

// A new zeroed buffer of that many bytes; throws std::bad_alloc.
char *rawBytesCreate(std::size_t size);
// The length given when the buffer was made; 0 for null.
std::size_t rawBytesSize(const void *bytes);
// Frees a buffer made by rawBytesCreate; null is ignored.
void rawBytesFree(void *bytes);

// Frees the buffers of the raw-bytes variants among the first count entries and
// makes those entries null.
void freeRawArguments(variant *args, int count);
