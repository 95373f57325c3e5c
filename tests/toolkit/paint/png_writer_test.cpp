// The picture writer used by the painting tests: its files must open in any
// viewer, so the chunks, their checksums and the pixel rows are checked here.
#include <gtest/gtest.h>
#include <windows.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "PngWriter.h"
#include "TestSupport.h"

namespace {

// Reads written picture files back and compares them with bytes worked out by hand. A test calls
// the writer, ReadBack loads the file, ReadChunks cuts it into these records and Inflate unpacks
// the pixel rows. The size checks use ASSERT because the lines after them index into the result.
struct Chunk {
    std::string type;
    std::string data;
    bool crcMatches;
};

// Joins four bytes, highest first, so 00 00 01 02 gives 258. The cast through unsigned char stops
// a byte such as 0xFF from being sign-extended over the higher bytes. The caller must have four
// bytes at the offset.
uint32_t BigEndian(const std::string& bytes, size_t at)
{
    return (uint32_t)(unsigned char)bytes[at] << 24 | (uint32_t)(unsigned char)bytes[at + 1] << 16 |
           (uint32_t)(unsigned char)bytes[at + 2] << 8 | (uint32_t)(unsigned char)bytes[at + 3];
}

std::vector<Chunk> ReadChunks(const std::string& file)
{
    std::vector<Chunk> chunks;
    size_t at = 8;
    // Twelve bytes are the smallest chunk: length, type and checksum with no data. A file under 20
    // bytes gives an empty list.
    while (at + 12 <= file.size()) {
        // The length counts the data alone. For a 13-byte header chunk at offset 8 the checksum is
        // at 8 + 8 + 13 = 29 and the next chunk at 33.
        uint32_t length = BigEndian(file, at);
        // Type and data stay together because the checksum covers both, but not the length.
        std::string body = file.substr(at + 4, 4 + length);
        uint32_t crc = BigEndian(file, at + 8 + length);
        chunks.push_back({body.substr(0, 4), body.substr(4),
                          crc == (uint32_t)crc32(0, (const Bytef*)body.data(), (uInt)body.size())});
        at += 12 + length;
    }
    return chunks;
}

std::string Inflate(const std::string& packed, size_t expected)
{
    // The 16 spare bytes let slightly too long data unpack and show up as a wrong size. Still
    // longer or damaged data gives an empty string.
    std::string raw(expected + 16, '\0');
    uLongf size = (uLongf)raw.size();
    if (uncompress((Bytef*)&raw[0], &size, (const Bytef*)packed.data(), (uLong)packed.size()) != Z_OK)
        return std::string();
    raw.resize(size);
    return raw;
}

class PngWriterTest : public ::testing::Test {
protected:
    qlmtest::TempDir m_dir;
    std::wstring Path() const { return m_dir / L"picture.png"; }
    std::string ReadBack() const
    {
        std::string bytes;
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(qlmtest::ReadFileBytes(Path(), bytes));
        return bytes;
    }
};

TEST_F(PngWriterTest, WritesSignatureHeaderDataAndEndWithValidChecksums)
{
    const DWORD pixels[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00123456, 0x00FFFFFF, 0x00000000};
    ASSERT_TRUE(qlmtest::WritePng(Path(), pixels, 3, 2, 3));
    std::string file = ReadBack();
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    std::vector<Chunk> chunks = ReadChunks(file);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    for (const Chunk& chunk : chunks)
        EXPECT_TRUE(chunk.crcMatches) << chunk.type;

    const std::string& header = chunks[0].data;
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(BigEndian(header, 0), 3u);
    EXPECT_EQ(BigEndian(header, 4), 2u);
    EXPECT_EQ(header[8], 8);  // bits per channel
    EXPECT_EQ(header[9], 2);  // RGB
    EXPECT_EQ(header.substr(10), std::string(3, '\0'));
    EXPECT_TRUE(chunks[2].data.empty());

    // Each row: filter byte 0, then R, G, B per pixel.
    std::string raw = Inflate(chunks[1].data, 2 * (1 + 3 * 3));
    // The explicit length is needed because the literal holds zero bytes: two rows of 1 + 3 * 3
    // bytes make 20.
    EXPECT_EQ(raw, std::string("\0\xFF\0\0\0\xFF\0\0\0\xFF"
                               "\0\x12\x34\x56\xFF\xFF\xFF\0\0\0",
                               20));
}

TEST_F(PngWriterTest, ScaleRepeatsEachPixelAndStrideSkipsTheRest)
{
    // Two rows of two pixels, stored with a stride of three.
    const DWORD pixels[] = {0x00010203, 0x00040506, 0x00DEAD00, 0x00070809, 0x000A0B0C, 0x00DEAD00};
    ASSERT_TRUE(qlmtest::WritePng(Path(), pixels, 2, 2, 3, 2));
    std::vector<Chunk> chunks = ReadChunks(ReadBack());
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(BigEndian(chunks[0].data, 0), 4u);
    EXPECT_EQ(BigEndian(chunks[0].data, 4), 4u);
    // One filter byte, then each pixel twice: 1 + 4 * 3 = 13 bytes.
    const std::string top("\0\1\2\3\1\2\3\4\5\6\4\5\6", 13);
    const std::string bottom("\0\7\x8\x9\7\x8\x9\xA\xB\xC\xA\xB\xC", 13);
    EXPECT_EQ(Inflate(chunks[1].data, 4 * 13), top + top + bottom + bottom);
}

TEST_F(PngWriterTest, RefusesEmptySizes)
{
    const DWORD pixel = 0;
    EXPECT_FALSE(qlmtest::WritePng(Path(), &pixel, 0, 1, 1));
    EXPECT_FALSE(qlmtest::WritePng(Path(), &pixel, 1, 0, 1));
    EXPECT_FALSE(qlmtest::WritePng(Path(), nullptr, 1, 1, 1));
    EXPECT_FALSE(qlmtest::WritePng(Path(), &pixel, 1, 1, 1, 0));
    // A refused call must not leave even an empty file behind.
    EXPECT_EQ(::GetFileAttributesW(Path().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PngWriterTest, TakesThePixelsOfADeviceContext)
{
    mfctest::Canvas canvas(5, 4, RGB(10, 20, 30));
    ::SetPixel(canvas.Handle(), 1, 2, RGB(200, 100, 50));
    ASSERT_TRUE(qlmtest::WritePngFromDC(Path(), canvas.Handle(), 3, 3));
    std::vector<Chunk> chunks = ReadChunks(ReadBack());
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(BigEndian(chunks[0].data, 0), 3u);
    std::string raw = Inflate(chunks[1].data, 3 * 10);
    ASSERT_EQ(raw.size(), 30u);
    // Row 2 starts at byte 20. The changed pixel is its second, red first: 200, 100, 50 is C8 64
    // 32.
    EXPECT_EQ(raw.substr(20, 10), std::string("\0\x0A\x14\x1E\xC8\x64\x32\x0A\x14\x1E", 10));
    // The canvas keeps its own bitmap.
    EXPECT_EQ(canvas.Pixel(1, 2), RGB(200, 100, 50));
}

TEST(PicturePath, LiesInThePicturesFolderOfTheBuild)
{
    std::wstring path = qlmtest::PicturePath(L"paint", L"check.png");
    EXPECT_NE(path.find(L"\\pictures\\paint\\check.png"), std::wstring::npos);
    std::wstring folder = path.substr(0, path.rfind(L'\\'));
    DWORD attributes = ::GetFileAttributesW(folder.c_str());
    // The failure value has all bits set, so it would pass the directory test below.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    std::string binary = qlmtest::GetEnv("QLM_BINARY_DIR");
    if (!binary.empty()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(path.rfind(qlmtest::UnixToWindowsPath(binary), 0), 0u);
    }
}

}  // namespace
