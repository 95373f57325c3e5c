// CRC-32 of memory and of files, as the compare uses it.
#include <gtest/gtest.h>

#include <string>

#include "Crc32.h"
#include "TestSupport.h"

// Compares CRC-32 results for memory, for data fed in pieces and for files with known constants
// and with each other. The memory function is first tied to fixed values and later serves as the
// reference for files that have no constant of their own. The file cases write their input to a
// temporary folder first.
TEST(Crc32, CheckValueOfTheStandard)
{
    EXPECT_EQ(0xCBF43926u, Crc32("123456789", 9));
    EXPECT_EQ(0u, Crc32("", 0));
    EXPECT_EQ(0x414FA339u, Crc32("The quick brown fox jumps over the lazy dog", 43));
}

TEST(Crc32, UpdateInPiecesEqualsWhole)
{
    // The first call starts from 0 and the second takes the first result as it is, so each
    // intermediate value is itself a finished CRC.
    uint32_t crc = Crc32Update(0, "1234", 4);
    crc = Crc32Update(crc, "56789", 5);
    EXPECT_EQ(0xCBF43926u, crc);
}

TEST(Crc32, FileOfKnownContent)
{
    qlmtest::TempDir dir;
    ASSERT_TRUE(qlmtest::WriteFileBytes(dir / L"check.txt", "123456789"));
    uint32_t crc = 1;
    ASSERT_TRUE(FileCrc32(dir / L"check.txt", crc));
    EXPECT_EQ(0xCBF43926u, crc);
}

TEST(Crc32, EmptyFileIsZero)
{
    qlmtest::TempDir dir;
    ASSERT_TRUE(qlmtest::WriteFileBytes(dir / L"empty", ""));
    // The expected result is 0, so a nonzero start shows that the value was really stored.
    uint32_t crc = 123;
    ASSERT_TRUE(FileCrc32(dir / L"empty", crc));
    EXPECT_EQ(0u, crc);
}

TEST(Crc32, FileAcrossBlockBoundaries)
{
    // Sizes around the 20480-byte read block: exactly one block, one more byte,
    // several blocks.
    qlmtest::TempDir dir;
    for (size_t size : {20479u, 20480u, 20481u, 61440u, 100000u}) {
        std::string data(size, '\0');
        for (size_t i = 0; i < size; ++i)
            data[i] = static_cast<char>((i * 7 + size) & 0xFF);
        std::wstring path = dir / (L"f" + std::to_wstring(size));
        ASSERT_TRUE(qlmtest::WriteFileBytes(path, data));
        uint32_t crc = 0;
        ASSERT_TRUE(FileCrc32(path, crc));
        EXPECT_EQ(Crc32(data.data(), data.size()), crc) << size;
    }
}

TEST(Crc32, MissingFileLeavesValueUntouched)
{
    qlmtest::TempDir dir;
    uint32_t crc = 0xDEADBEEF;
    EXPECT_FALSE(FileCrc32(dir / L"missing.bin", crc));
    EXPECT_EQ(0xDEADBEEFu, crc);
}
