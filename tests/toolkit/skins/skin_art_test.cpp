// The skins' images drawn at build time from res/skins/skin-art.csv: every
// listed bitmap is in the resources at its listed size and depth, the stored
// sizes the skins rely on are the manifest's, and once prepared the way the
// skins prepare them the outside of each image is transparent and its
// stretched parts stay the same along each row.
#include <gtest/gtest.h>

#include "ExtBitmap.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ArtRow {
    int id = 0;
    std::string name;
    int width = 0, height = 0, bpp = 0, frames = 0;
    RECT padding = {};
    std::string key, element;
};

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ','))
        fields.push_back(field);
    return fields;
}

// The manifest, read from the source tree (Wine shows the machine's root as Z:).
std::vector<ArtRow> ReadManifest()
{
    std::vector<ArtRow> rows;
    const char* source = std::getenv("QLM_SOURCE_DIR");
    if (source == nullptr)
        return rows;
    std::ifstream in(std::string("Z:") + source + "/res/skins/skin-art.csv");
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> f = SplitFields(line);
        if (f.size() < 12)
            continue;
        ArtRow r;
        r.id = std::atoi(f[0].c_str());
        r.name = f[1];
        r.width = std::atoi(f[2].c_str());
        r.height = std::atoi(f[3].c_str());
        r.bpp = std::atoi(f[4].c_str());
        r.frames = std::atoi(f[5].c_str());
        std::istringstream(f[8]) >> r.padding.left >> r.padding.top >> r.padding.right >> r.padding.bottom;
        r.key = f[9];
        r.element = f[11];
        rows.push_back(r);
    }
    return rows;
}

const std::vector<ArtRow>& Manifest()
{
    static const std::vector<ArtRow> rows = ReadManifest();
    return rows;
}

// Loaded from the test program's resources and prepared as the skins do:
// 24-bit images become 32-bit with magenta made transparent.
bool LoadPrepared(const ArtRow& row, CExtBitmap& bmp)
{
    if (!bmp.LoadFromResource(MAKEINTRESOURCEW(row.id), RT_BITMAP, ::GetModuleHandleW(NULL)))
        return false;
    if (row.key == "magenta") {
        bmp.ConvertTo32Bit();
        bmp.SetAlphaByColorRange(RGB(255, 0, 255), 0, 0);
    }
    return true;
}

BYTE AlphaAt(const CExtBitmap& bmp, int x, int y)
{
    BYTE alpha = 0xAA;
    bmp.GetPixelColor(x, y, &alpha);
    return alpha;
}

// The bar part of the progress strip: the left 92 pixels.
const int kProgressBarWidth = 92;

}  // namespace

TEST(SkinArt, ManifestHoldsTheStoredSizesTheSkinsUse)
{
    struct Stored {
        int id, width, height, bpp;
    };
    // Studio 2008 highlights: 7 x 22, 24 bits, magenta; the tip frame 10 x 10
    // with a magenta centre; the progress strip 182 x 8.
    const Stored kStored[] = {{30616, 7, 22, 24}, {30617, 7, 22, 24}, {30618, 7, 22, 24}, {30619, 7, 22, 24},
                              {30620, 7, 22, 24}, {30621, 7, 22, 24}, {29238, 10, 10, 24}, {29515, 182, 8, 0},
                              {29516, 0, 0, 0}};
    ASSERT_FALSE(Manifest().empty()) << "QLM_SOURCE_DIR must name the source tree";
    for (const Stored& s : kStored) {
        SCOPED_TRACE(s.id);
        const ArtRow* found = nullptr;
        for (const ArtRow& r : Manifest())
            if (r.id == s.id)
                found = &r;
        ASSERT_NE(nullptr, found);
        if (s.width != 0) {
            EXPECT_EQ(s.width, found->width);
            EXPECT_EQ(s.height, found->height);
        }
        if (s.bpp != 0) {
            EXPECT_EQ(s.bpp, found->bpp);
            EXPECT_EQ("magenta", found->key);
        }
    }
}

TEST(SkinArt, EveryListedImageLoadsAtItsSizeAndDepth)
{
    ASSERT_FALSE(Manifest().empty());
    for (const ArtRow& row : Manifest()) {
        SCOPED_TRACE(row.name);
        CExtBitmap bmp;
        ASSERT_TRUE(bmp.LoadFromResource(MAKEINTRESOURCEW(row.id), RT_BITMAP, ::GetModuleHandleW(NULL)));
        EXPECT_EQ(CSize(row.width, row.height), bmp.GetSize());
        EXPECT_EQ(row.bpp, bmp.GetBitsPerPixel());
        EXPECT_EQ(0, row.height % row.frames);
    }
}

TEST(SkinArt, OutsideIsTransparentAndInsideOpaque)
{
    for (const ArtRow& row : Manifest()) {
        SCOPED_TRACE(row.name);
        CExtBitmap bmp;
        ASSERT_TRUE(LoadPrepared(row, bmp));
        const int h = row.height / row.frames, w = row.width;
        for (int frame = 0; frame < row.frames; ++frame) {
            const int top = frame * h, bottom = top + h - 1;
            // Left corners are cut in every image; the strip's right end is
            // its channel, which fills its corners.
            EXPECT_EQ(0, AlphaAt(bmp, 0, top));
            EXPECT_EQ(0, AlphaAt(bmp, 0, bottom));
            const BYTE rightAlpha = row.element == "progress-strip" ? 255 : 0;
            EXPECT_EQ(rightAlpha, AlphaAt(bmp, w - 1, top));
            EXPECT_EQ(rightAlpha, AlphaAt(bmp, w - 1, bottom));
            if (row.element == "progress-strip") {
                // The bar is opaque up to its fading leading end.
                EXPECT_EQ(255, AlphaAt(bmp, row.padding.left, top + h / 2));
                EXPECT_EQ(255, AlphaAt(bmp, kProgressBarWidth - row.padding.right - 1, top + h / 2));
                EXPECT_LT(AlphaAt(bmp, kProgressBarWidth - 1, top + h / 2), 128);
                EXPECT_GT(AlphaAt(bmp, kProgressBarWidth - 1, top + h / 2), 0);
                continue;
            }
            // The border runs along the top; a frame leaves its centre out.
            EXPECT_EQ(255, AlphaAt(bmp, w / 2, top));
            EXPECT_EQ(255, AlphaAt(bmp, w / 2, bottom));
            EXPECT_EQ(row.element == "frame" ? 0 : 255, AlphaAt(bmp, w / 2, top + h / 2));
        }
    }
}

TEST(SkinArt, MagentaIsTheOnlyTransparencyOfKeyedImages)
{
    for (const ArtRow& row : Manifest()) {
        if (row.key != "magenta")
            continue;
        SCOPED_TRACE(row.name);
        CExtBitmap raw, prepared;
        ASSERT_TRUE(raw.LoadFromResource(MAKEINTRESOURCEW(row.id), RT_BITMAP, ::GetModuleHandleW(NULL)));
        ASSERT_TRUE(LoadPrepared(row, prepared));
        int magenta = 0;
        for (int y = 0; y < row.height; ++y)
            for (int x = 0; x < row.width; ++x) {
                const bool isKey = raw.GetPixelColor(x, y) == RGB(255, 0, 255);
                magenta += isKey;
                EXPECT_EQ(isKey ? 0 : 255, AlphaAt(prepared, x, y)) << x << "," << y;
            }
        EXPECT_GE(magenta, 4);  // at least the four corners
    }
}

// Stretching a nine-part image repeats its edges and centre along each row:
// between the left and right margins every row holds one colour, so the
// border and corners never smear into the stretched middle.
TEST(SkinArt, StretchedPartsAreUniformAlongEachRow)
{
    for (const ArtRow& row : Manifest()) {
        SCOPED_TRACE(row.name);
        CExtBitmap bmp;
        ASSERT_TRUE(LoadPrepared(row, bmp));
        const int right = (row.element == "progress-strip" ? kProgressBarWidth : row.width) - row.padding.right;
        for (int y = 0; y < row.height; ++y) {
            BYTE firstAlpha = 0;
            const COLORREF first = bmp.GetPixelColor(row.padding.left, y, &firstAlpha);
            for (int x = row.padding.left + 1; x < right; ++x) {
                BYTE alpha = 0;
                const COLORREF colour = bmp.GetPixelColor(x, y, &alpha);
                EXPECT_EQ(firstAlpha, alpha) << x << "," << y;
                if (firstAlpha != 0) {
                    EXPECT_EQ(first, colour) << x << "," << y;
                }
            }
        }
    }
}
