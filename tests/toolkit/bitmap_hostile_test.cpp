// BMP data from outside: malformed headers are refused, run-length data is
// decoded inside the block whatever it says, and random data never makes the
// reader write outside its block.
#include "BitmapTestSupport.h"
#include <random>
#include <string.h>

using namespace bmptest;

namespace {

// Blocks whose last byte lies just before a no-access page, so any write past
// the end of a block faults.
struct GuardedAllocator {
    // Places the block at the end of its pages, not at their start. With 4096-byte pages, 100
    // bytes take one page plus the guard page, and the caller gets base + 3996, so byte 100 is the
    // first on the guard page. The address is only as aligned as n is.
    static void* Alloc(size_t n)
    {
        SYSTEM_INFO si;
        ::GetSystemInfo(&si);
        size_t page = si.dwPageSize;
        size_t bodyPages = (n + page - 1) / page;
        BYTE* base = (BYTE*)::VirtualAlloc(NULL, (bodyPages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (base == NULL)
            return NULL;
        // VirtualProtect fails without a place for the old protection, and the guard page would
        // then stay writable.
        DWORD old;
        ::VirtualProtect(base + bodyPages * page, page, PAGE_NOACCESS, &old);
        // Counted only once the allocation has succeeded, so that live matches the blocks Free
        // will be given.
        ++live;
        return base + bodyPages * page - n;
    }
    static void Free(void* p)
    {
        // MEM_RELEASE needs the address VirtualAlloc returned and size 0. The pointer handed out
        // usually lies further in, so the start is looked up through VirtualQuery.
        MEMORY_BASIC_INFORMATION mbi;
        ::VirtualQuery(p, &mbi, sizeof(mbi));
        ::VirtualFree(mbi.AllocationBase, 0, MEM_RELEASE);
        --live;
    }
    // Blocks allocated and not yet freed; TearDown expects 0.
    static int live;
};
int GuardedAllocator::live = 0;

class HostileBmp : public ::testing::Test {
protected:
    // The allocator is set for the whole class CExtBitmap, so images must be created and destroyed
    // within the test body; a block must go back to the allocator it came from.
    void SetUp() override { CExtBitmap::SetBlockAllocator(GuardedAllocator::Alloc, GuardedAllocator::Free); }
    void TearDown() override
    {
        CExtBitmap::SetBlockAllocator(NULL, NULL);
        // The test body's local images are gone by now, so a count other than 0 means a lost block
        // or one freed twice.
        EXPECT_EQ(0, GuardedAllocator::live);
    }
};

template <class T>
void PutHostile(std::string& s, size_t offset, T value)
{
    // Copied bytewise because the header fields are not aligned in the file: the width, a LONG,
    // starts at offset 18. The value must lie wholly inside the string.
    memcpy(&s[offset], &value, sizeof(T));
}

// Offsets in a BMP with its file header.
const size_t kOffBits = 10, kSize = 14, kWidth = 18, kHeight = 22, kBitCount = 28, kCompression = 30,
             kClrUsed = 46, kMasks = 54;

bool Load(CExtBitmap& image, const std::string& data, bool noHeader = false)
{
    // Loads without the throw flag, so a refusal is seen as a false result. With noHeader the data
    // begins at the info header, without the 14-byte file header.
    return image.LoadFromBuffer(data.data(), (UINT)data.size(), false, false, noHeader);
}

}  // namespace

TEST_F(HostileBmp, MalformedHeadersAreRefusedAndLeaveTheImageEmpty)
{
    Fixture byte9 = FixtureNamed("byte9"), rgba = FixtureNamed("rgba6"), fields = FixtureNamed("rgba_fields5"),
            w565 = FixtureNamed("word565_7"), rgb = FixtureNamed("rgb11"), rle8 = FixtureNamed("rle8"),
            nibble = FixtureNamed("nibble7");
    struct Case {
        const char* rule;
        std::string data;
    };
    std::vector<Case> cases;
    // Each case starts from a fresh copy of a fixture, so a refusal comes from the change named in
    // its rule and cases do not affect each other.
    auto patched = [&](const char* rule, const Fixture& f, const std::function<void(std::string&)>& change) {
        std::string d = f.bmp;
        change(d);
        cases.push_back({rule, d});
    };
    patched("bfType not BM", rgb, [](std::string& d) { d[0] = 'X'; });
    // A 24-bit image without palette has its pixels at 14 + 40 = 54; 58 leaves four unexplained
    // bytes.
    patched("bfOffBits with a gap", rgb, [](std::string& d) { PutHostile<DWORD>(d, kOffBits, 58); });
    patched("bfOffBits short", byte9, [](std::string& d) { PutHostile<DWORD>(d, kOffBits, 54); });
    // 108 and 12 are the sizes of BITMAPV4HEADER and BITMAPCOREHEADER, real formats that this
    // loader does not take.
    patched("biSize 108", rgb, [](std::string& d) { PutHostile<DWORD>(d, kSize, 108); });
    patched("biSize 12", rgb, [](std::string& d) { PutHostile<DWORD>(d, kSize, 12); });
    patched("width 0", rgb, [](std::string& d) { PutHostile<LONG>(d, kWidth, 0); });
    patched("width negative", rgb, [](std::string& d) { PutHostile<LONG>(d, kWidth, -5); });
    patched("height 0", rgb, [](std::string& d) { PutHostile<LONG>(d, kHeight, 0); });
    // INT_MIN has no positive counterpart in 32 bits, so it cannot be turned into a row count by
    // changing its sign.
    patched("height INT_MIN", rgb, [](std::string& d) { PutHostile<LONG>(d, kHeight, INT_MIN); });
    // At 3 bytes per pixel this is 4,800,000,000 bytes, more than 32 bits hold; a wrapped product
    // would ask for a much smaller block. Only 64 - 54 = 10 bytes of pixels are present.
    patched("40000 x 40000 over ten bytes", rgb, [](std::string& d) {
        PutHostile<LONG>(d, kWidth, 40000);
        PutHostile<LONG>(d, kHeight, 40000);
        d.resize(64);
    });
    patched("16000 x 16000 raw rows missing", rgb, [](std::string& d) {
        PutHostile<LONG>(d, kWidth, 16000);
        PutHostile<LONG>(d, kHeight, 1000);
    });
    patched("bit count 2", byte9, [](std::string& d) { PutHostile<WORD>(d, kBitCount, 2); });
    patched("bit count 0", rgb, [](std::string& d) { PutHostile<WORD>(d, kBitCount, 0); });
    patched("RLE8 at 4 bits", nibble, [](std::string& d) { PutHostile<DWORD>(d, kCompression, BI_RLE8); });
    patched("RLE4 at 8 bits", byte9, [](std::string& d) { PutHostile<DWORD>(d, kCompression, BI_RLE4); });
    patched("RLE8 at 24 bits", rgb, [](std::string& d) { PutHostile<DWORD>(d, kCompression, BI_RLE8); });
    patched("JPEG payload", rgb, [](std::string& d) { PutHostile<DWORD>(d, kCompression, BI_JPEG); });
    patched("PNG payload", rgb, [](std::string& d) { PutHostile<DWORD>(d, kCompression, BI_PNG); });
    patched("bit fields at 24 bits", rgb, [](std::string& d) { PutHostile<DWORD>(d, kCompression, BI_BITFIELDS); });
    // Red and blue change places while the green mask stays, so the masks are well formed but in
    // an order the loader refuses.
    patched("swapped 32-bit masks", fields, [](std::string& d) {
        PutHostile<DWORD>(d, kMasks, 0x000000FF);
        PutHostile<DWORD>(d, kMasks + 8, 0x00FF0000);
    });
    patched("16-bit masks 4-4-4", w565, [](std::string& d) {
        PutHostile<DWORD>(d, kMasks, 0x0F00);
        PutHostile<DWORD>(d, kMasks + 4, 0x00F0);
        PutHostile<DWORD>(d, kMasks + 8, 0x000F);
    });
    // 8-bit pixels can address 256 palette entries at most.
    patched("biClrUsed 300 at 8 bits", byte9, [](std::string& d) { PutHostile<DWORD>(d, kClrUsed, 300); });
    patched("biClrUsed at 24 bits", rgb, [](std::string& d) { PutHostile<DWORD>(d, kClrUsed, 4); });
    patched("rows one byte short", rgb, [](std::string& d) { d.resize(d.size() - 1); });
    // 100 bytes hold just 25 palette entries of 4 bytes.
    patched("palette short", byte9, [](std::string& d) { d.resize(54 + 100); });
    // A negative height means top-down rows, which run-length data does not allow.
    patched("top-down RLE8", rle8, [](std::string& d) { PutHostile<LONG>(d, kHeight, -7); });
    patched("header cut", rgb, [](std::string& d) { d.resize(30); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        CExtBitmap image;
        // Filled first, so that IsEmpty below proves the refused load dropped the old pixels.
        image.CreateFilled(RGB(1, 2, 3), CSize(2, 2));
        EXPECT_FALSE(Load(image, c.data));
        EXPECT_TRUE(image.IsEmpty());
    }
    // With the throw flag the refusal is an exception, the image empty.
    CExtBitmap image;
    bool thrown = false;
    try {
        // Index 3 is the case with biSize 108.
        image.LoadFromBuffer(cases[3].data.data(), (UINT)cases[3].data.size(), false, true);
    } catch (CException* e) {
        // MFC exceptions caught by pointer have to be released with Delete.
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(image.IsEmpty());
}

TEST_F(HostileBmp, RunLengthDataPastTheEdgesStaysInsideTheBlock)
{
    // An 8-bit 4 x 3 image whose RLE8 data runs past the right edge, moves
    // past the last row, and has no end-of-bitmap code.
    std::string header = FixtureNamed("rle8").bmp.substr(0, 54 + 1024);
    PutHostile<LONG>(header, kWidth, 4);
    PutHostile<LONG>(header, kHeight, 3);
    // In the codes a non-zero count repeats the next byte, 0 0 ends a line, 0 1 ends the bitmap, 0
    // 2 moves by two offsets, and 0 with 3 or more copies that many bytes, padded to an even
    // number. In the first case 200 sevens fill the 4 pixels of the row, the rest is dropped, and
    // after the line end a single 9 starts the second row.
    struct Case {
        const char* what;
        std::vector<BYTE> ops;
        // Pixels no code reaches must read as 0. Four 8-bit pixels fill a row exactly, so the 12
        // bytes contain no padding.
        std::vector<BYTE> stored;  // stored rows, bottom first, 4 pixels each
    } cases[] = {
        {"encoded run past the edge", {200, 7, 0, 0, 1, 9, 0, 1}, {7, 7, 7, 7, 9, 0, 0, 0, 0, 0, 0, 0}},
        {"absolute run past the edge", {0, 7, 1, 2, 3, 4, 5, 6, 7, 0, 2, 8, 0, 1},
         {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"delta past the right edge", {0, 2, 250, 0, 3, 5, 0, 0, 1, 6, 0, 1}, {0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0}},
        {"delta past the last row", {1, 4, 0, 2, 0, 200, 5, 5, 0, 1}, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"end of line past the last row", {0, 0, 0, 0, 0, 0, 0, 0, 3, 9}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"missing end of bitmap", {2, 3, 0, 0, 4, 8}, {3, 3, 0, 0, 8, 8, 8, 8, 0, 0, 0, 0}},
        {"cut inside a delta", {1, 1, 0, 2, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string data = header + std::string(c.ops.begin(), c.ops.end());
        // Offset 2 is the file size field, brought into line with the shortened data.
        PutHostile<DWORD>(data, 2, (DWORD)data.size());
        CExtBitmap image;
        // Overrunning codes are clipped, not refused: the load has to succeed even where the data
        // stops inside a delta.
        ASSERT_TRUE(Load(image, data));
        ASSERT_EQ(CSize(4, 3), image.GetSize());
        std::vector<BYTE> stored(image.GetRows(), image.GetRows() + 12);
        EXPECT_EQ(c.stored, stored);
    }
    // The same at 4 bits: a run of 255 pixels into a 4-pixel row.
    std::string nibble = FixtureNamed("rle4").bmp.substr(0, 54 + 64);
    PutHostile<LONG>(nibble, kWidth, 4);
    PutHostile<LONG>(nibble, kHeight, 2);
    // The run alternates the nibbles 1 and 2, so 4 pixels become 0x12 0x12. Then 9 single pixels
    // take five bytes and a padding byte; the first four give 0x34 0x56.
    std::vector<BYTE> ops = {255, 0x12, 0, 0, 0, 9, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 0, 1};
    nibble += std::string(ops.begin(), ops.end());
    CExtBitmap image;
    ASSERT_TRUE(Load(image, nibble));
    // Four 4-bit pixels need 2 bytes, padded to 4 per row, hence 8 bytes for two rows.
    std::vector<BYTE> stored(image.GetRows(), image.GetRows() + 8);
    EXPECT_EQ((std::vector<BYTE>{0x12, 0x12, 0, 0, 0x34, 0x56, 0, 0}), stored);
}

TEST_F(HostileBmp, TopDownRawDataLoadsUpright)
{
    for (const char* name : {"byte_topdown7", "rgba_topdown3", "rgb_topdown5"}) {
        SCOPED_TRACE(name);
        Fixture f = FixtureNamed(name);
        CExtBitmap image;
        ASSERT_TRUE(image.LoadFromBuffer(f.bmp.data(), (UINT)f.bmp.size(), true));
        // The rows are turned over while loading, so the stored header has a positive height even
        // though the file's is negative.
        EXPECT_GT(image.GetBitmapInfoHeader()->biHeight, 0);
        EXPECT_TRUE(PixelsEqual(image, f.bgra, f.cx, f.cy));
    }
}

TEST_F(HostileBmp, FuzzedDataIsRefusedOrGivesAnImageOfItsHeadersSize)
{
    // The fixed seed repeats the same sequence of inputs, but the loop below runs by time, so how
    // far it gets depends on the machine.
    std::mt19937 random(20261212);
    std::vector<Fixture> fixtures = LoadFixtures();
    ASSERT_FALSE(fixtures.empty());
    int loaded = 0, refused = 0;
    auto check = [&](const std::string& data, bool noHeader) {
        CExtBitmap image;
        bool ok = Load(image, data, noHeader);
        if (!ok) {
            EXPECT_TRUE(image.IsEmpty());
            ++refused;
            return;
        }
        ++loaded;
        // Width and height follow at 4 and 8 bytes into the info header, which starts after the
        // 14-byte file header if there is one.
        size_t at = noHeader ? 0 : 14;
        LONG width, height;
        memcpy(&width, data.data() + at + 4, 4);
        memcpy(&height, data.data() + at + 8, 4);
        EXPECT_EQ(CSize(width, height < 0 ? -height : height), image.GetSize());
        // Converting makes the library go through the loaded pixels too, again with guarded
        // blocks.
        image.ConvertTo32Bit();
    };
    // Every truncation of every fixture, with and without its file header.
    for (const Fixture& f : fixtures)
        for (size_t n = 0; n < f.bmp.size(); ++n) {
            check(f.bmp.substr(0, n), false);
            // Without the file header there must be at least one byte left to load.
            if (n > 14)
                check(f.bmp.substr(14, n - 14), true);
        }
    // Random byte changes in headers and data, then random buffers.
    DWORD start = ::GetTickCount();
    // The unsigned difference stays right even if the tick count wraps to 0 during the loop.
    while (::GetTickCount() - start < 3000) {
        const Fixture& f = fixtures[random() % fixtures.size()];
        std::string d = f.bmp;
        int changes = 1 + random() % 4;
        for (int i = 0; i < changes; ++i) {
            // Two times in three the change hits the first 70 bytes, where the headers are, since
            // most pixel changes would not affect whether the data loads.
            size_t at = random() % 3 == 0 ? random() % d.size() : random() % (d.size() < 70 ? d.size() : 70);
            d[at] = (char)random();
        }
        if (random() % 8 == 0)
            d.resize(random() % (d.size() + 1));
        check(d, false);
        std::string junk(random() % 200, '\0');
        for (char& c : junk)
            c = (char)random();
        // Half of the longer buffers get the BM signature, so that they can pass that check and
        // reach the later ones.
        if (junk.size() >= 2 && random() % 2 == 0)
            junk[0] = 'B', junk[1] = 'M';
        check(junk, random() % 2 == 0);
    }
    // Guards against a test that proves nothing because nearly every input went the same way.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(refused, 100);
}
