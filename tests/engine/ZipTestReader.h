// A small reader of ZIP archives for the tests: follows the central
// directory, checks every local header against it, decodes entries with zlib
// and checks their CRC. Fails the running test on any inconsistency.
#pragma once
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace qlmtest {

// Turns an archive held whole in one string into a list of decoded entries. ReadArchive starts
// from the end record at the tail, walks the central records one after another, and jumps from
// each to its local header and packed data. U16 and U32 pick little-endian fields out of the
// string by byte offset; the offset plus the field's width must lie inside the string. Mismatches
// are recorded as test failures and reading goes on, so one run can report several.
inline uint32_t U32(const std::string& s, size_t at)
{
    // The casts to uint8_t keep bytes above 0x7F from sign-extending into the higher ones. The top
    // byte is widened to uint32_t first because shifting it as an int could reach the sign bit.
    // Bytes 50 4B 05 06 give 0x06054B50.
    return (uint8_t)s[at] | (uint8_t)s[at + 1] << 8 | (uint8_t)s[at + 2] << 16 | (uint32_t)(uint8_t)s[at + 3] << 24;
}
inline uint16_t U16(const std::string& s, size_t at) { return (uint16_t)((uint8_t)s[at] | (uint8_t)s[at + 1] << 8); }

struct SReadEntry {
    std::string Name;
    uint16_t Flags, Method;
    uint32_t DosTime, Crc, CompressedSize, Size, External, Offset;
    std::string Data;  // decoded
};

// Reads an archive through its central directory; checks every local header
// against it and every entry's CRC. Fails the test on any inconsistency.
inline std::vector<SReadEntry> ReadArchive(const std::wstring& path)
{
    std::vector<SReadEntry> entries;
    std::string zip;
    EXPECT_TRUE(qlmtest::ReadFileBytes(path, zip));
    if (zip.size() < 22) {
        ADD_FAILURE() << "archive shorter than an end record";
        return entries;
    }
    // The end record is taken to be the last 22 bytes, so an archive with a trailing comment fails
    // the signature check.
    size_t end = zip.size() - 22;
    EXPECT_EQ(0x06054B50u, U32(zip, end));
    uint16_t count = U16(zip, end + 10);
    EXPECT_EQ(count, U16(zip, end + 8));
    uint32_t centralSize = U32(zip, end + 12), centralOffset = U32(zip, end + 16);
    // The central directory must end exactly where the end record begins, with no gap and no
    // overlap.
    EXPECT_EQ(end, (size_t)centralOffset + centralSize);
    size_t at = centralOffset;
    for (uint16_t i = 0; i < count; i++) {
        SReadEntry e;
        EXPECT_EQ(0x02014B50u, U32(zip, at));
        e.Flags = U16(zip, at + 8);
        e.Method = U16(zip, at + 10);
        e.DosTime = U32(zip, at + 12);
        e.Crc = U32(zip, at + 16);
        e.CompressedSize = U32(zip, at + 20);
        e.Size = U32(zip, at + 24);
        uint16_t nameLength = U16(zip, at + 28), extraLength = U16(zip, at + 30);
        e.External = U32(zip, at + 38);
        e.Offset = U32(zip, at + 42);
        e.Name = zip.substr(at + 46, nameLength);
        // Central records vary in length: 46 fixed bytes, then the name and the extra field. Entry
        // comments are not stepped over, so the archive must have none.
        at += 46 + nameLength + extraLength;

        size_t local = e.Offset;
        EXPECT_EQ(0x04034B50u, U32(zip, local)) << e.Name;
        EXPECT_EQ(e.Flags, U16(zip, local + 6)) << e.Name;
        EXPECT_EQ(e.Crc, U32(zip, local + 14)) << e.Name;
        EXPECT_EQ(e.CompressedSize, U32(zip, local + 18)) << e.Name;
        EXPECT_EQ(e.Size, U32(zip, local + 22)) << e.Name;
        EXPECT_EQ(e.Name, zip.substr(local + 30, U16(zip, local + 26)));
        // The data's start is worked out from the local header's own lengths, since its extra
        // field may differ in size from the central one.
        std::string raw = zip.substr(local + 30 + U16(zip, local + 26) + U16(zip, local + 28), e.CompressedSize);
        if (e.Method == 0) {
            e.Data = raw;
        } else {
            EXPECT_EQ(8, e.Method);
            z_stream z{};
            // Negative window bits select raw deflate data without a zlib header, which is how ZIP
            // stores it.
            inflateInit2(&z, -15);
            e.Data.resize(e.Size);
            z.next_in = (Bytef*)raw.data();
            z.avail_in = (uInt)raw.size();
            z.next_out = (Bytef*)&e.Data[0];
            z.avail_out = (uInt)e.Data.size();
            char spare;
            // An empty entry has no buffer to decode into, so inflate gets one spare byte;
            // total_out must still come out as 0.
            if (e.Size == 0) z.next_out = (Bytef*)&spare, z.avail_out = 1;
            EXPECT_EQ(Z_STREAM_END, inflate(&z, Z_FINISH)) << e.Name;
            EXPECT_EQ(0u, z.avail_in) << e.Name;
            EXPECT_EQ(e.Size, z.total_out) << e.Name;
            inflateEnd(&z);
        }
        EXPECT_EQ(e.Crc, crc32(0, (const Bytef*)e.Data.data(), (uInt)e.Data.size())) << e.Name;
        entries.push_back(e);
    }
    return entries;
}

}  // namespace qlmtest
