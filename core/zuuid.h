#pragma once
// The 128-bit identifier of an interface of the module object model.
//
// The layout is the usual GUID one: a 32-bit word, two 16-bit words and eight
// single bytes, the words in the host's byte order. Modules are separate
// binaries that compare these bytes, so the layout is part of the protocol.
#include <cstdint>
#include <cstring>

struct ZUuid
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];

    bool operator==(const ZUuid &other) const { return std::memcmp(this, &other, sizeof(ZUuid)) == 0; }
    bool operator!=(const ZUuid &other) const { return !(*this == other); }
};
static_assert(sizeof(ZUuid) == 16, "an interface identifier is 16 bytes with no padding");

// 00000000-0000-0000-c000-000000000046: every module object and data source.
inline constexpr ZUuid IID_ZUnknownInterface = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// b8813e2a-d6dd-11d9-8e2d-000d6a023690: the module object of a data-source library.
inline constexpr ZUuid IID_ZLibraryInterface = {
    0xb8813e2a, 0xd6dd, 0x11d9, {0x8e, 0x2d, 0x00, 0x0d, 0x6a, 0x02, 0x36, 0x90}};

// cddfeb1f-40b4-98aa-2031-f6ee3a6163b3: a data source.
inline constexpr ZUuid IID_DataSource = {
    0xcddfeb1f, 0x40b4, 0x98aa, {0x20, 0x31, 0xf6, 0xee, 0x3a, 0x61, 0x63, 0xb3}};
