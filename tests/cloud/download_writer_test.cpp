// A download's writer: the pieces libcurl hands over reach the file in
// blocks of up to 256 KiB, whole and in order; a write the file refuses stops
// the download, and nothing after it lands.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "DownloadWriter.h"
#include "TestSupport.h"

namespace {

const size_t kPiece = 16 * 1024;  // libcurl's write size
const size_t kBlock = 256 * 1024;

// Byte i of a download is i % 251.
std::string Pattern(size_t from, size_t bytes)
{
    std::string text(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i) text[i] = static_cast<char>((from + i) % 251);
    return text;
}

// The bytes on disk now.
size_t OnDisk(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<size_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// A download into a new file whose stream keeps no buffer of its own: what
// is written is on disk.
class DownloadWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = _wfopen(path.c_str(), L"wb");
        ASSERT_NE(nullptr, file);
        setvbuf(file, nullptr, _IONBF, 0);
    }
    void TearDown() override
    {
        if (file)
            fclose(file);
    }
    // Once the writer has flushed what it holds and the file is closed, the
    // file holds the download's first total bytes.
    void ExpectWholeAfterFlush(CDownloadWriter& writer, size_t total)
    {
        ASSERT_TRUE(writer.Flush());
        fclose(file);
        file = nullptr;
        std::string bytes;
        ASSERT_TRUE(qlmtest::ReadFileBytes(path, bytes));
        EXPECT_TRUE(bytes == Pattern(0, total)) << bytes.size() << " bytes";
    }

    qlmtest::TempDir folder;
    const std::wstring path = folder / L"download.bin";
    FILE* file = nullptr;
};

}  // namespace

TEST_F(DownloadWriterTest, PiecesReachTheFileInBlocksWholeAndInOrder)
{
    CDownloadWriter writer(file);
    const size_t total = 2 * kBlock + 12345;  // two blocks and a tail
    size_t given = 0;
    while (given < total) {
        const size_t piece = std::min(kPiece, total - given);
        ASSERT_TRUE(writer.Write(Pattern(given, piece).data(), piece));
        given += piece;
        // Blocks go out only once the next piece would not fit beside them.
        EXPECT_EQ(0u, OnDisk(path) % kBlock) << given;
        EXPECT_LE(given - OnDisk(path), kBlock) << given;
    }
    EXPECT_EQ(2 * kBlock, OnDisk(path));
    ExpectWholeAfterFlush(writer, total);
}

TEST_F(DownloadWriterTest, APieceLargerThanABlockGoesStraightToTheFile)
{
    CDownloadWriter writer(file);
    ASSERT_TRUE(writer.Write(Pattern(0, 100).data(), 100));
    ASSERT_TRUE(writer.Write(Pattern(100, kBlock).data(), kBlock));
    EXPECT_EQ(100 + kBlock, OnDisk(path));
    ExpectWholeAfterFlush(writer, 100 + kBlock);
}

TEST(DownloadWriter, ARefusedWriteStopsTheDownload)
{
    qlmtest::TempDir folder;
    const std::wstring path = folder / L"download.bin";
    ASSERT_TRUE(qlmtest::WriteFileBytes(path, ""));
    FILE* file = _wfopen(path.c_str(), L"rb");  // a stream that refuses every write
    ASSERT_NE(nullptr, file);
    CDownloadWriter writer(file);
    EXPECT_TRUE(writer.Write(Pattern(0, kPiece).data(), kPiece));  // held
    EXPECT_FALSE(writer.Flush());
    EXPECT_FALSE(writer.Write(Pattern(0, kPiece).data(), kPiece));
    EXPECT_FALSE(writer.Flush());
    fclose(file);
    EXPECT_EQ(0u, OnDisk(path));

    CDownloadWriter none(nullptr);
    EXPECT_FALSE(none.Write("x", 1));
    EXPECT_FALSE(none.Flush());
}
