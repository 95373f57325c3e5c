// The skins' images drawn at build time from res/skins/skin-art.csv: every
// listed bitmap is in the resources at its listed size, depth and rows, the
// stored sizes the skins rely on are the manifest's, and once prepared the
// way the skins prepare them the outside of each image is transparent, its
// stretched parts stay the same along the way they stretch, and the frame
// shapes cut the same corners as the frames. A sheet per edition shows the
// images together for a person to look at.
#include <gtest/gtest.h>

#include "ExtBitmap.h"
#include "ExtPaintManagerSkins.h"
#include "PngWriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ArtRow {
    int id = 0;
    std::string name;
    int width = 0, height = 0, bpp = 0, frames = 0;
    RECT padding = {};
    std::string key, colourSet, element;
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
        r.colourSet = f[10];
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

const ArtRow* FindRow(int id)
{
    for (const ArtRow& r : Manifest())
        if (r.id == id)
            return &r;
    return nullptr;
}

bool IsKeyedByColour(const ArtRow& row) { return row.key == "magenta"; }

// Loaded from the test program's resources and prepared as the skins do:
// 24-bit and 8-bit images become 32-bit with magenta made transparent;
// 32-bit images stored premultiplied are marked so.
bool LoadPrepared(const ArtRow& row, CExtBitmap& bmp)
{
    if (!bmp.LoadFromResource(MAKEINTRESOURCEW(row.id), RT_BITMAP, ::GetModuleHandleW(NULL)))
        return false;
    if (row.bpp != 32) {
        bmp.ConvertTo32Bit();
        if (IsKeyedByColour(row))
            bmp.SetAlphaByColorRange(RGB(255, 0, 255), 0, 0);
    }
    bmp.SetPremultipliedFlag(row.key == "premultiplied");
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

// How each kind of element is drawn, so what its pixels must show: which
// corners are cut out (opaque images fill them), and along which way a
// nine-part draw stretches its middle, which must then hold one colour per
// row (or per column).
enum class Corners { all, top, filled, any };
enum class Stretch { rows, columns, none };

struct ElementRule {
    const char* element;
    Corners corners;
    Stretch stretch;
};

const ElementRule kRules[] = {
    {"box", Corners::all, Stretch::rows},         {"frame", Corners::all, Stretch::rows},
    {"close-box", Corners::all, Stretch::rows},   {"menu", Corners::all, Stretch::rows},
    {"file-menu", Corners::all, Stretch::rows},   {"page", Corners::all, Stretch::rows},
    {"group", Corners::all, Stretch::rows},       {"group-top", Corners::all, Stretch::rows},
    {"nc-frame", Corners::top, Stretch::rows},    {"tab", Corners::top, Stretch::rows},
    {"file-tab", Corners::top, Stretch::none},    {"band", Corners::filled, Stretch::rows},
    {"track", Corners::filled, Stretch::columns}, {"picture", Corners::filled, Stretch::none},
    {"separator-h", Corners::any, Stretch::rows}, {"separator-v", Corners::any, Stretch::columns},
    {"glass", Corners::any, Stretch::rows},       {"band-key", Corners::any, Stretch::rows},
    {"caption-left", Corners::any, Stretch::rows}, {"caption-right", Corners::any, Stretch::rows},
    {"radio", Corners::all, Stretch::none},       {"orb", Corners::all, Stretch::none},
};

// Glyphs, marks, grips and the other small pictures: drawn unscaled.
const ElementRule kPicture = {"", Corners::any, Stretch::none};

const ElementRule& RuleOf(const ArtRow& row)
{
    for (const ElementRule& rule : kRules)
        if (row.element == rule.element)
            return rule;
    return kPicture;
}

}  // namespace

TEST(SkinArt, ManifestHoldsTheStoredSizesTheSkinsUse)
{
    // Stored size, depth and rows as the skins' constructors load them (0:
    // not fixed). The Office 2007 first release's sizes are derived from its
    // row heights and paddings and are checked through the rows below.
    struct Stored {
        int id, width, height, bpp, frames;
    };
    const Stored kStored[] = {
        // Studio 2008 highlights, the tip frame, the progress strip and frame.
        {30616, 7, 22, 24, 1}, {30617, 7, 22, 24, 1}, {30618, 7, 22, 24, 1}, {30619, 7, 22, 24, 1},
        {30620, 7, 22, 24, 1}, {30621, 7, 22, 24, 1}, {29238, 10, 10, 24, 1}, {29515, 182, 8, 0, 1},
        {29516, 0, 0, 0, 1},
        // Office 2007 R2 and R3: frames, caption buttons and glyphs, client pictures.
        {29331, 135, 50, 24, 1}, {29332, 135, 50, 24, 1}, {29333, 135, 50, 24, 1}, {29335, 135, 50, 24, 1},
        {29336, 135, 50, 24, 1}, {29337, 135, 50, 24, 1}, {29018, 17, 16, 32, 1}, {29022, 17, 16, 32, 1},
        {29006, 17, 80, 32, 5}, {29581, 17, 80, 32, 5}, {29321, 499, 157, 8, 1}, {29322, 499, 157, 8, 1},
        // Status bar, tabs, check boxes, menus.
        {29455, 27, 22, 24, 1}, {29451, 27, 22, 24, 1}, {29459, 3, 22, 24, 1}, {29460, 2, 22, 24, 1},
        {29501, 57, 120, 32, 5}, {29505, 57, 120, 32, 5}, {29508, 78, 89, 32, 1}, {29511, 1, 24, 24, 1},
        {29513, 1, 24, 32, 1}, {29260, 13, 156, 32, 12}, {29087, 13, 104, 32, 8}, {29554, 90, 176, 32, 4},
        {29557, 24, 88, 32, 4}, {29558, 4, 7, 32, 1}, {29046, 16, 32, 32, 2}, {29048, 20, 40, 32, 2},
        {29201, 12, 12, 24, 1}, {29266, 8, 11, 24, 1}, {29267, 8, 7, 24, 1}, {29268, 9, 8, 24, 1},
        {29269, 18, 3, 24, 1}, {29249, 11, 11, 32, 1}, {29281, 8, 23, 24, 1}, {29432, 56, 390, 24, 1},
        // Controls and scroll bars.
        {29053, 15, 95, 24, 5}, {29254, 18, 54, 32, 3}, {29252, 11, 45, 32, 3}, {29055, 21, 45, 32, 3},
        {29058, 15, 63, 32, 3}, {29059, 8, 24, 32, 3}, {29061, 7, 4, 32, 1}, {29065, 18, 32, 24, 1},
        {29481, 18, 32, 24, 1}, {29099, 20, 132, 32, 6}, {29100, 23, 132, 32, 6}, {29101, 10, 132, 32, 6},
        {29535, 15, 100, 32, 5},
        // Ribbon.
        {29193, 5, 4, 24, 1}, {29371, 80, 92, 32, 1}, {29373, 80, 92, 24, 1}, {29367, 20, 85, 24, 1},
        {29364, 20, 85, 24, 1}, {29237, 20, 85, 24, 1}, {29203, 38, 38, 32, 1}, {29145, 67, 4, 24, 1},
        {29149, 4, 67, 24, 1}, {29427, 19, 22, 24, 1}, {29290, 46, 135, 32, 3}, {29228, 13, 88, 32, 4},
        {29231, 15, 56, 32, 4}, {29277, 15, 105, 32, 5}, {29272, 15, 95, 32, 5}, {29275, 15, 100, 32, 5},
        {29167, 22, 110, 32, 5}, {29174, 23, 132, 32, 6}, {29175, 11, 110, 32, 5}, {29179, 72, 224, 32, 0},
        {29180, 43, 234, 32, 6}, {29181, 43, 135, 32, 5}, {29190, 2, 22, 24, 1}, {29400, 47, 26, 32, 1},
        {29411, 47, 26, 24, 1}, {29220, 21, 26, 24, 1}, {29221, 21, 26, 24, 1},
        // Office 2007 R3: composed and plain caption pieces, file buttons and file menus.
        {29570, 67, 28, 32, 1}, {29571, 43, 28, 32, 1}, {29575, 43, 28, 32, 1}, {29412, 67, 28, 24, 1},
        {29413, 43, 28, 24, 1}, {29423, 43, 28, 24, 1}, {29292, 46, 135, 32, 3}, {29293, 46, 135, 32, 3},
        {29294, 46, 135, 32, 3}, {29434, 56, 390, 24, 1}, {29435, 56, 390, 24, 1}, {29436, 56, 390, 24, 1},
        // Office 2010.
        {29900, 135, 40, 24, 1}, {28013, 135, 40, 24, 1}, {28015, 135, 40, 24, 1}, {28000, 15, 16, 8, 1},
        {28003, 13, 16, 8, 1}, {28001, 15, 16, 24, 1}, {29905, 13, 16, 24, 1}, {29906, 13, 60, 32, 5},
        {28193, 13, 60, 32, 5}, {28181, 356, 256, 24, 1}, {29991, 13, 12, 32, 1}, {29912, 7, 23, 24, 1},
        {28070, 4, 23, 24, 1}, {29913, 2, 24, 24, 1}, {28073, 3, 23, 24, 1}, {29937, 19, 92, 32, 4},
        {28150, 13, 92, 32, 4}, {28149, 2, 23, 24, 1}, {29935, 13, 156, 24, 12}, {29936, 13, 104, 32, 8},
        {29944, 92, 176, 32, 0}, {29945, 14, 176, 32, 0}, {29946, 41, 88, 32, 0}, {29943, 4, 7, 32, 1},
        {29942, 16, 32, 32, 2}, {28179, 12, 12, 24, 1}, {28174, 11, 11, 24, 1}, {28180, 8, 24, 24, 1},
        {28215, 56, 390, 24, 1}, {28202, 32, 32, 24, 1}, {28199, 30, 30, 24, 1}, {28084, 15, 95, 32, 5},
        {28093, 11, 30, 32, 3}, {29914, 18, 54, 32, 3}, {29951, 20, 258, 24, 6}, {29949, 16, 258, 24, 6},
        {29950, 9, 258, 24, 6}, {29973, 15, 100, 32, 5}, {29974, 5, 4, 24, 1}, {29986, 140, 36, 32, 1},
        {28206, 140, 36, 32, 1}, {29960, 403, 88, 24, 1}, {28042, 32, 88, 8, 1}, {29965, 8, 88, 32, 1},
        {28039, 8, 88, 8, 1}, {28037, 42, 88, 24, 1}, {29961, 42, 88, 32, 1}, {28033, 8, 88, 24, 1},
        {29987, 10, 20, 32, 1}, {28024, 10, 20, 24, 1}, {29966, 63, 3, 24, 1}, {28141, 3, 30, 24, 1},
        {28216, 31, 26, 24, 1}, {28219, 27, 26, 24, 1}, {29985, 56, 72, 32, 3}, {28153, 13, 88, 32, 4},
        {28165, 15, 42, 32, 3}, {28162, 15, 84, 32, 4}, {28154, 15, 76, 32, 4}, {28161, 15, 80, 32, 4},
        {29975, 20, 176, 32, 8}, {29976, 18, 176, 32, 8}, {29977, 17, 176, 32, 8}, {29978, 80, 396, 32, 6},
        {29980, 43, 273, 32, 7}, {29979, 43, 189, 32, 7}, {28171, 2, 18, 32, 1}, {28170, 2, 18, 24, 1},
    };
    ASSERT_FALSE(Manifest().empty()) << "QLM_SOURCE_DIR must name the source tree";
    for (const Stored& s : kStored) {
        SCOPED_TRACE(s.id);
        const ArtRow* found = FindRow(s.id);
        ASSERT_NE(nullptr, found);
        if (s.width != 0) {
            EXPECT_EQ(s.width, found->width);
            EXPECT_EQ(s.height, found->height);
        }
        if (s.bpp != 0) {
            EXPECT_EQ(s.bpp, found->bpp);
        }
        if (s.frames != 0) {
            EXPECT_EQ(s.frames, found->frames);
        }
    }
}

// The first release's images: rows of the heights its members give, the
// sizes its constructor sets and the paddings it draws with.
TEST(SkinArt, FirstReleaseSizesFollowItsRowsAndPaddings)
{
    struct Derived {
        int id, rowWidth, rowHeight, frames;
        RECT padding;
    };
    const Derived kDerived[] = {
        {29330, 135, 50, 1, {3, 4, 3, 2}},    // frame: top 4 + caption 26 + client + bottom 2
        {29008, 21, 21, 5, {0, 0, 0, 0}},     // caption glyphs: the 21 x 21 glyph size, five state rows
        {29500, 72, 25, 4, {6, 3, 6, 3}},     // tab item: m_sizeTabItem[0], rows up to 3
        {29510, 1, 25, 1, {0, 2, 0, 2}},      // tab separator: m_sizeTabItemSeparator[0]
        {29454, 27, 22, 1, {0, 2, 0, 1}},     // status pane: the status padding
        {29096, 20, 22, 6, {3, 3, 3, 3}},     // push button: six rows of 22
        {29095, 9, 22, 6, {3, 3, 3, 3}},      // split arrow part: the arrow width 9
        {29226, 13, 18, 3, {2, 2, 2, 2}},     // overflow button: row height 18, rows 0 to 2
        {29229, 15, 12, 3, {1, 1, 1, 1}},     // dialog launcher: row height 12, rows 0 to 2
        {29276, 15, 21, 4, {3, 3, 3, 3}},     // gallery scroll up: 21 when the row height is -1
        {29270, 15, 19, 4, {3, 3, 3, 3}},
        {29273, 15, 20, 4, {3, 3, 3, 3}},
        {29160, 22, 22, 4, {3, 3, 3, 3}},     // tool-group buttons: rows up to 3
        {29172, 23, 22, 5, {3, 3, 3, 3}},     // small split: rows up to 4
        {29173, 11, 22, 4, {3, 3, 3, 3}},     // its drop-down part: rows up to 3
        {29176, 72, 66, 3, {3, 3, 3, 3}},     // gallery item: row height 66, rows up to 2
        {29177, 43, 39, 7, {3, 3, 3, 3}},     // large top: rows up to 6
        {29178, 43, 27, 6, {3, 3, 3, 3}},     // large bottom: rows up to 5
        {29295, 35, 22, 2, {3, 3, 3, 3}},     // text-style file button
        {29045, 16, 16, 2, {1, 1, 1, 1}},     // check mark
        {29047, 20, 20, 2, {1, 1, 1, 1}},     // its box
        {29430, 56, 390, 1, {8, 8, 8, 26}},   // file menu: the file menu margins
        {29366, 20, 85, 1, {5, 4, 5, 4}},     // group: the group borders
        {29354, 20, 85, 1, {6, 18, 6, 4}},    // collapsed group
        {29370, 80, 92, 1, {5, 19, 5, 10}},   // page
        {29076, 21, 17, 4, {5, 3, 5, 3}},     // scroll-bar buttons: row 17, row 0 unused
        {29077, 17, 17, 4, {3, 5, 3, 5}},
    };
    for (const Derived& d : kDerived) {
        SCOPED_TRACE(d.id);
        const ArtRow* row = FindRow(d.id);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(d.rowWidth, row->width);
        EXPECT_EQ(d.rowHeight * d.frames, row->height);
        EXPECT_EQ(d.frames, row->frames);
        EXPECT_TRUE(::EqualRect(&d.padding, &row->padding));
    }
}

// Every image the Office 2007 and 2010 editions load, as runs of ids, has its
// row: 551 images.
TEST(SkinArt, EveryImageTheOfficeEditionsLoadIsListed)
{
    struct Run {
        int first, last;
    };
    const Run kRuns[] = {
        {28000, 28044}, {28067, 28075}, {28082, 28219}, {29006, 29023}, {29045, 29048}, {29052, 29065},
        {29067, 29087}, {29094, 29102}, {29144, 29149}, {29160, 29181}, {29187, 29193}, {29200, 29203},
        {29220, 29221}, {29226, 29231}, {29237, 29237}, {29247, 29281}, {29290, 29296}, {29320, 29323},
        {29329, 29337}, {29350, 29358}, {29360, 29373}, {29400, 29423}, {29425, 29428}, {29430, 29436},
        {29450, 29461}, {29480, 29481}, {29500, 29513}, {29533, 29536}, {29550, 29558}, {29570, 29575},
        {29580, 29582}, {29900, 29930}, {29935, 29951}, {29960, 29993},
    };
    int count = 0;
    for (const Run& run : kRuns)
        for (int id = run.first; id <= run.last; ++id, ++count)
            EXPECT_NE(nullptr, FindRow(id)) << id;
    EXPECT_EQ(551, count);
}

// The paddings in the manifest are those the skins draw the images with, so
// a border is never stretched: the first release's members and the third
// release's caption and file-menu members against the rows of their images.
// (The tool-group split dividers are 2 px wide: only the top and bottom of
// their 3-px borders are kept in the manifest.)
TEST(SkinArt, PaddingsAreTheOnesTheSkinsDrawWith)
{
    CExtPaintManagerOffice2007_R1 first;
    CExtPaintManagerOffice2007_R3_LunaBlue third;
    struct Padding {
        int id;
        const RECT& member;
    };
    const Padding kPaddings[] = {
        {29330, first.m_rcNcFramePaddingActive},
        {29334, first.m_rcNcFramePaddingInactive},
        {29020, first.m_rcNcButtonPadding},
        {29454, first.m_rcStatusBarPadding},
        {29458, first.m_rcStatusBarSeparatorPadding},
        {29500, first.m_rcTabItemPadding[0]},
        {29510, first.m_rcTabItemSeparatorPadding[0]},
        {29550, first.m_rcMenuSplitPadding[0]},
        {29551, first.m_rcMenuSplitPadding[1]},
        {29552, first.m_rcMenuSplitPadding[2]},
        {29553, first.m_rcMenuSplitPadding[3]},
        {29045, first.m_rcMenuCheckMarkPadding[0]},
        {29047, first.m_rcMenuCheckBackgroundPadding[0]},
        {29052, first.m_rcComboButtonPadding},
        {29096, first.m_rcPushButtonPadding[0]},
        {29094, first.m_rcPushButtonPadding[2]},
        {29095, first.m_rcPushButtonPadding[4]},
        {29533, first.m_rcTextFieldButtonPadding},
        {29370, first.m_rcRibbonPageBorders},
        {29366, first.m_rcRibbonGroupBorders},
        {29354, first.m_rcRibbonGroupCollapsedBorders},
        {29144, first.m_rcRibbonSeparatorBordersH},
        {29147, first.m_rcRibbonSeparatorBordersV},
        {29425, first.m_rcRibbonQatBelowBorders},
        {29226, first.m_rcRibbonQatExpandBorders},
        {29229, first.m_rcRibbonDialogLauncherBorders},
        {29276, first.m_rcRibbonGalleryScrollButtonBorders},
        {29160, first.m_rcRibbonToolGroupButtonBorders},
        {29172, first.m_rcRibbonSmallButtonBorders},
        {29176, first.m_rcRibbonGalleryItemBorders},
        {29177, first.m_rcRibbonLargeButtonTopBorders},
        {29178, first.m_rcRibbonLargeButtonBottomBorders},
        {29200, first.m_rcMenuFramePadding},
        {29279, first.m_rcMenuCaptionPadding},
        {29430, first.m_rcMenuMarginsFile},
        {29238, first.m_rcTipFramePadding},
        {29515, first.m_rcProgressBarPadding},
        {29516, first.m_rcProgressFramePadding},
        {29412, third.m_rcRibbonCaptionLeftBorders},
        {29413, third.m_rcRibbonCaptionRightBorders},
        {29570, third.m_rcRibbonCaptionLeftBorders},
        {29571, third.m_rcRibbonCaptionRightBorders},
        {29434, third.m_rcMenuMarginsFile},
    };
    for (const Padding& p : kPaddings) {
        SCOPED_TRACE(p.id);
        const ArtRow* row = FindRow(p.id);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(p.member.left, row->padding.left);
        EXPECT_EQ(p.member.top, row->padding.top);
        EXPECT_EQ(p.member.right, row->padding.right);
        EXPECT_EQ(p.member.bottom, row->padding.bottom);
    }
}

// The same for the later Office 2007 editions and the Office 2010 ones:
// each edition's image rows against the paddings its constructor sets.
TEST(SkinArt, EditionPaddingsAreTheOnesTheEditionsDrawWith)
{
    CExtPaintManagerOffice2007_R2_LunaBlue blue;
    CExtPaintManagerOffice2007_R2_Silver silver;
    CExtPaintManagerOffice2007_R2_Obsidian obsidian;
    CExtPaintManagerOffice2010_R1 r1;
    CExtPaintManagerOffice2010_R2_Blue blue2010;
    CExtPaintManagerOffice2010_R2_Silver silver2010;
    CExtPaintManagerOffice2010_R2_Black black2010;
    struct Padding {
        int id;
        const RECT& member;
    };
    const Padding kPaddings[] = {
        {29331, blue.m_rcNcFramePaddingActive},
        {29337, silver.m_rcNcFramePaddingInactive},
        {29455, blue.m_rcStatusBarPadding},
        {29456, obsidian.m_rcStatusBarPadding},
        {29461, silver.m_rcStatusBarSeparatorPadding},
        {29501, blue.m_rcTabItemPadding[0]},
        {29509, silver.m_rcTabStripBorderPadding[0]},
        {29508, obsidian.m_rcTabStripBorderPadding[0]},
        {29512, obsidian.m_rcTabItemSeparatorPadding[0]},
        {29554, blue.m_rcMenuSplitPadding[0]},
        {29046, blue.m_rcMenuCheckMarkPadding[0]},
        {29048, silver.m_rcMenuCheckBackgroundPadding[0]},
        {29201, obsidian.m_rcMenuFramePadding},
        {29280, blue.m_rcMenuCaptionPadding},
        {29431, blue.m_rcMenuMarginsFile},
        {29053, blue.m_rcComboButtonPadding},
        {29099, blue.m_rcPushButtonPadding[0]},
        {29534, blue.m_rcTextFieldButtonPadding},
        {29371, blue.m_rcRibbonPageBorders},
        {29367, blue.m_rcRibbonGroupBorders},
        {29355, obsidian.m_rcRibbonGroupCollapsedBorders},
        {29145, silver.m_rcRibbonSeparatorBordersH},
        {29426, blue.m_rcRibbonQatBelowBorders},
        {29230, blue.m_rcRibbonDialogLauncherBorders},
        {29277, blue.m_rcRibbonGalleryScrollButtonBorders},
        {29400, blue.m_rcRibbonCaptionLeftBorders},
        {29401, blue.m_rcRibbonCaptionRightBorders},
        {29900, r1.m_rcNcFramePaddingActive},
        {28012, black2010.m_rcNcFramePaddingActive},
        {29902, r1.m_rcNcButtonPadding},
        {29912, r1.m_rcStatusBarPadding},
        {28071, blue2010.m_rcStatusBarPadding},
        {29913, r1.m_rcStatusBarSeparatorPadding},
        {28142, blue2010.m_rcTabItemPadding[0]},
        {29938, r1.m_rcTabItemSeparatorPadding[0]},
        {29944, r1.m_rcMenuSplitPadding[0]},
        {29947, r1.m_rcMenuSplitPadding[3]},
        {29939, r1.m_rcMenuFramePadding},
        {29940, r1.m_rcMenuCaptionPadding},
        {29990, r1.m_rcMenuMarginsFile},
        {28202, r1.m_rcStateBoxFramedPadding[0]},
        {28197, r1.m_rcStateBoxPadding[0]},
        {29951, r1.m_rcPushButtonPadding[0]},
        {29973, r1.m_rcTextFieldButtonPadding},
        {29964, r1.m_rcRibbonGroupBorders},
        {28038, silver2010.m_rcRibbonGroupBorders},
        {28219, black2010.m_rcRibbonQatBelowBorders},
        {28216, r1.m_rcRibbonQatBelowBorders},
        {29968, r1.m_rcRibbonQatExpandBorders},
        {29975, r1.m_rcRibbonToolGroupButtonBorders},
        {29978, r1.m_rcRibbonGalleryItemBorders},
        {29986, r1.m_rcRibbonTabRowGlassBorders},
    };
    for (const Padding& p : kPaddings) {
        SCOPED_TRACE(p.id);
        const ArtRow* row = FindRow(p.id);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(CRect(p.member), CRect(row->padding));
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
        const bool opaque = row.key == "none" || row.key == "mask";
        const ElementRule& rule = RuleOf(row);
        for (int frame = 0; frame < row.frames; ++frame) {
            const int top = frame * h, bottom = top + h - 1;
            if (row.element == "progress-strip") {
                // The strip's right end is its channel, which fills its
                // corners; the bar is opaque up to its fading leading end.
                EXPECT_EQ(0, AlphaAt(bmp, 0, top));
                EXPECT_EQ(255, AlphaAt(bmp, w - 1, top));
                EXPECT_EQ(255, AlphaAt(bmp, row.padding.left, top + h / 2));
                EXPECT_EQ(255, AlphaAt(bmp, kProgressBarWidth - row.padding.right - 1, top + h / 2));
                EXPECT_LT(AlphaAt(bmp, kProgressBarWidth - 1, top + h / 2), 128);
                EXPECT_GT(AlphaAt(bmp, kProgressBarWidth - 1, top + h / 2), 0);
                continue;
            }
            if (opaque) {
                // Nothing is cut out of an image without a key.
                for (int x : {0, w - 1})
                    for (int y : {top, bottom})
                        EXPECT_EQ(255, AlphaAt(bmp, x, y)) << x << "," << y;
                continue;
            }
            if (rule.corners == Corners::all || rule.corners == Corners::top) {
                EXPECT_EQ(0, AlphaAt(bmp, 0, top));
                EXPECT_EQ(0, AlphaAt(bmp, w - 1, top));
            }
            if (rule.corners == Corners::all) {
                EXPECT_EQ(0, AlphaAt(bmp, 0, bottom));
                EXPECT_EQ(0, AlphaAt(bmp, w - 1, bottom));
            }
            if (rule.corners != Corners::any) {
                // Shapes have an opaque middle; a frame leaves its centre out.
                EXPECT_EQ(row.element == "frame" ? 0 : 255, AlphaAt(bmp, w / 2, top + h / 2));
                EXPECT_EQ(255, AlphaAt(bmp, w / 2, row.element == "frame" ? top : top + 1));
            }
        }
    }
}

TEST(SkinArt, MagentaIsTheOnlyTransparencyOfKeyedImages)
{
    for (const ArtRow& row : Manifest()) {
        // A frame shape's magenta is a marking colour read into a region.
        if (row.bpp == 32 || row.key == "mask")
            continue;
        SCOPED_TRACE(row.name);
        CExtBitmap raw, prepared;
        ASSERT_TRUE(raw.LoadFromResource(MAKEINTRESOURCEW(row.id), RT_BITMAP, ::GetModuleHandleW(NULL)));
        ASSERT_TRUE(raw.ConvertTo32Bit());  // pixels of palette images are read through 32 bits
        ASSERT_TRUE(LoadPrepared(row, prepared));
        int magenta = 0;
        for (int y = 0; y < row.height; ++y)
            for (int x = 0; x < row.width; ++x) {
                const bool isKey = raw.GetPixelColor(x, y) == RGB(255, 0, 255);
                magenta += isKey;
                EXPECT_EQ(isKey ? 0 : 255, AlphaAt(prepared, x, y)) << x << "," << y;
            }
        // Keyed images show their outside, at least the four corners of a
        // shape; the others have no key colour at all.
        if (IsKeyedByColour(row)) {
            EXPECT_GE(magenta, RuleOf(row).corners == Corners::any ? 1 : 4);
        } else {
            EXPECT_EQ(0, magenta);
        }
    }
}

// Stretching a nine-part image repeats its edges and centre along the way
// it stretches: between the margins every row (or column) holds one
// colour, so the border and corners never smear into the stretched middle.
TEST(SkinArt, StretchedPartsAreUniformAlongTheStretch)
{
    for (const ArtRow& row : Manifest()) {
        const Stretch stretch = RuleOf(row).stretch;
        if (stretch == Stretch::none)
            continue;
        SCOPED_TRACE(row.name);
        CExtBitmap bmp;
        ASSERT_TRUE(LoadPrepared(row, bmp));
        const bool alongRows = stretch == Stretch::rows;
        const int rowHeight = row.height / row.frames;
        const int right = (row.element == "progress-strip" ? kProgressBarWidth : row.width) - row.padding.right;
        for (int frame = 0; frame < row.frames; ++frame) {
            const int top = frame * rowHeight;
            // Lines across the stretch, and the stretched range along each.
            const int lines = alongRows ? rowHeight : row.width;
            const int first = alongRows ? row.padding.left : row.padding.top;
            const int last = alongRows ? right : rowHeight - row.padding.bottom;
            for (int line = 0; line < lines; ++line) {
                auto pixel = [&](int along, BYTE* alpha) {
                    return alongRows ? bmp.GetPixelColor(along, top + line, alpha)
                                     : bmp.GetPixelColor(line, top + along, alpha);
                };
                BYTE firstAlpha = 0;
                const COLORREF firstColour = pixel(first, &firstAlpha);
                for (int along = first + 1; along < last; ++along) {
                    BYTE alpha = 0;
                    const COLORREF colour = pixel(along, &alpha);
                    EXPECT_EQ(firstAlpha, alpha) << line << "," << along;
                    if (firstAlpha != 0) {
                        EXPECT_EQ(firstColour, colour) << line << "," << along;
                    }
                }
            }
        }
    }
}

// A frame shape lies on the window's top-left corner: pure magenta exactly
// where the edition's active frame image is transparent at that corner,
// pure green on the rest of the corner's 4 x 4 square, neither elsewhere.
TEST(SkinArt, FrameShapesMarkTheFramesTopLeftCornerAndSizingSpot)
{
    int shapes = 0;
    for (const ArtRow& shape : Manifest()) {
        if (shape.element != "shape")
            continue;
        SCOPED_TRACE(shape.name);
        ++shapes;
        EXPECT_EQ("mask", shape.key);
        const ArtRow* frame = nullptr;
        for (const ArtRow& r : Manifest())
            if (r.colourSet == shape.colourSet && r.element == "nc-frame" && r.name.find("inactive") == std::string::npos)
                frame = &r;
        ASSERT_NE(nullptr, frame);
        CExtBitmap mask, frameImage;
        ASSERT_TRUE(mask.LoadFromResource(MAKEINTRESOURCEW(shape.id), RT_BITMAP, ::GetModuleHandleW(NULL)));
        ASSERT_TRUE(LoadPrepared(*frame, frameImage));
        const int corner = 4;
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x) {
                const COLORREF colour = mask.GetPixelColor(x, y);
                const bool inCorner = x < corner && y < corner;
                const bool cut = inCorner && AlphaAt(frameImage, x, y) == 0;
                EXPECT_EQ(cut, colour == RGB(255, 0, 255)) << x << "," << y;
                EXPECT_EQ(inCorner && !cut, colour == RGB(0, 255, 0)) << x << "," << y;
            }
    }
    EXPECT_EQ(2, shapes);
}

namespace {

// The row of an edition's image by the end of its name, or of the image
// its family shares ("o7-..." or "o10-...").
const ArtRow* FindPart(const std::string& edition, const std::string& suffix)
{
    for (const ArtRow& r : Manifest())
        if (r.colourSet == edition && r.name.size() > suffix.size() &&
            r.name.compare(r.name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            r.name[r.name.size() - suffix.size() - 1] == '-')
            return &r;
    // Obsidian loads many of Silver's images.
    if (edition == "o7black")
        return FindPart("o7silver", suffix);
    const std::string family = edition.compare(0, 3, "o10") == 0 ? "o10-" : "o7-";
    for (const ArtRow& r : Manifest())
        if (r.name == family + suffix)
            return &r;
    return nullptr;
}

// Draws one row of the image stretched into rc with its padding (the caption
// band of frames kept whole), as the skins draw it.
void DrawPart(HDC hDC, const std::string& edition, const std::string& suffix, int row, const RECT& rc,
              int extraTop = 0)
{
    const ArtRow* part = FindPart(edition, suffix);
    if (part == nullptr)
        return;
    CExtBitmap bmp;
    if (!LoadPrepared(*part, bmp))
        return;
    const int h = part->height / part->frames;
    const RECT src = {0, row * h, part->width, row * h + h};
    RECT padding = part->padding;
    padding.top += extraTop;
    bmp.AlphaBlendSkin(hDC, rc, src, padding, 2);
}

}  // namespace

// A sheet per edition for a person to look at: a window put together from
// the edition's frame, caption buttons, menu, tabs, buttons and status bar,
// then every image of the edition as stored.
TEST(SkinArt, EditionSheets)
{
    std::vector<std::string> editions;
    for (const ArtRow& r : Manifest())
        if (r.element == "nc-frame" && std::find(editions.begin(), editions.end(), r.colourSet) == editions.end())
            editions.push_back(r.colourSet);
    ASSERT_EQ(8u, editions.size());
    for (const std::string& edition : editions) {
        SCOPED_TRACE(edition);
        const int width = 640, mockHeight = 250;
        // Lay the images out in lines below the window.
        std::vector<std::pair<const ArtRow*, POINT>> placed;
        int x = 8, y = mockHeight + 8, lineHeight = 0;
        const std::string family = edition.compare(0, 3, "o10") == 0 ? "o10-" : "o7-";
        for (const ArtRow& r : Manifest()) {
            // The edition's own images and those its family shares.
            if (r.colourSet != edition && r.name.compare(0, family.size(), family) != 0)
                continue;
            if (x + r.width > width - 8) {
                x = 8;
                y += lineHeight + 6;
                lineHeight = 0;
            }
            placed.push_back({&r, POINT{x, y}});
            x += r.width + 6;
            lineHeight = std::max(lineHeight, r.height);
        }
        const int height = y + lineHeight + 8;

        HDC hDC = ::CreateCompatibleDC(NULL);
        void* bits = nullptr;
        HBITMAP hCanvas = CExtBitmap::CreateDibSection32(hDC, width, height, &bits);
        ASSERT_NE(nullptr, hCanvas);
        HGDIOBJ hOld = ::SelectObject(hDC, hCanvas);
        const RECT all = {0, 0, width, height};
        HBRUSH hBack = ::CreateSolidBrush(RGB(200, 200, 200));
        ::FillRect(hDC, &all, hBack);
        ::DeleteObject(hBack);

        // The window: frame with its caption, client picture, buttons,
        // tabs, status bar and an open menu.
        const RECT frame = {8, 8, 400, 236};
        DrawPart(hDC, edition, "frame-active", 0, frame, 26);
        DrawPart(hDC, edition, "client-picture", 0, RECT{11, 38, 397, 110});
        const char* glyphs[] = {"nc-glyph-minimize", "nc-glyph-maximize", "nc-glyph-close"};
        for (int i = 0; i < 3; ++i) {
            const int left = 322 + i * 25;
            if (i == 1)
                DrawPart(hDC, edition, "nc-button-hover", 0, RECT{left, 10, left + 24, 32});
            DrawPart(hDC, edition, glyphs[i], i == 1 ? 1 : 0, RECT{left + 4, 13, left + 21, 30});
        }
        for (int i = 0; i < 3; ++i)
            DrawPart(hDC, edition, "tab-item", i + 1, RECT{20 + i * 70, 50, 86 + i * 70, 72});
        DrawPart(hDC, edition, "tab-strip-border", 0, RECT{14, 72, 394, 120});
        for (int i = 0; i < 3; ++i)
            DrawPart(hDC, edition, "push", i, RECT{30 + i * 90, 140, 110 + i * 90, 162});
        DrawPart(hDC, edition, "combo-button", 1, RECT{300, 140, 316, 162});
        DrawPart(hDC, edition, "check-box", 4, RECT{30, 180, 43, 193});
        DrawPart(hDC, edition, "radio", 4, RECT{60, 180, 73, 193});
        DrawPart(hDC, edition, "status-message", 0, RECT{11, 212, 300, 234});
        DrawPart(hDC, edition, "status-separator", 0, RECT{300, 212, 303, 234});
        DrawPart(hDC, edition, "status-indicator", 0, RECT{303, 212, 397, 234});
        const RECT menu = {420, 30, 600, 200};
        DrawPart(hDC, edition, "menu-frame", 0, menu);
        DrawPart(hDC, edition, "menu-split-left", 0, RECT{424, 60, 560, 82});
        DrawPart(hDC, edition, "menu-split-right", 0, RECT{560, 60, 596, 82});
        DrawPart(hDC, edition, "menu-check-back", 0, RECT{426, 90, 446, 110});
        DrawPart(hDC, edition, "menu-check-mark", 0, RECT{428, 92, 444, 108});
        DrawPart(hDC, edition, "file-button", 0, RECT{420, 204, 466, 249});
        DrawPart(hDC, edition, "r3-file-button", 0, RECT{470, 204, 516, 249});

        for (const auto& p : placed) {
            CExtBitmap bmp;
            if (LoadPrepared(*p.first, bmp))
                bmp.AlphaBlendAt(hDC, p.second.x, p.second.y, p.first->width, p.first->height);
        }
        ::GdiFlush();
        const std::wstring name = L"art-" + std::wstring(edition.begin(), edition.end()) + L".png";
        EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"skins", name), hDC, width, height));
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hCanvas);
        ::DeleteDC(hDC);
    }
}
