// The customization's resources in the toolkit's script: the drag and
// resize cursors, the button image palette (678 x 16 at 24 bits, 42 cells
// of 16 x 16 from the left, magenta where no glyph is), the colour item
// pictures with room for their colour bar, the two menus with their
// commands in order, and the texts.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>
#include <vector>

namespace {

// The pixels of a 24-bit bitmap resource, top row first, as 0xRRGGBB.
struct Pixels_t {
    int nWidth = 0, nHeight = 0, nBitCount = 0;
    std::vector<DWORD> pixels;
    // Usable only once pixels is filled, that is for 24-bit bitmaps, with x and y inside the
    // picture. In a picture 16 wide At(3, 2) reads element 2 * 16 + 3 = 35.
    DWORD At(int x, int y) const { return pixels[(size_t)y * nWidth + x]; }
};

// False means the resource was not found. A bitmap of another depth still gives true, with its
// size and bit count but no pixels, so the tests assert 24 bits before they call At.
bool ReadBitmapResource(UINT nId, Pixels_t& out)
{
    HMODULE hModule = ::GetModuleHandleW(NULL);
    HRSRC hResource = ::FindResourceW(hModule, MAKEINTRESOURCEW(nId), RT_BITMAP);
    if (hResource == NULL)
        return false;
    // This is the module's own resource memory, so nothing is freed. A bitmap resource has no file
    // header: the data starts with the info header.
    const BYTE* pBytes = (const BYTE*)::LockResource(::LoadResource(hModule, hResource));
    const BITMAPINFOHEADER* pInfo = (const BITMAPINFOHEADER*)pBytes;
    out.nWidth = pInfo->biWidth;
    out.nHeight = pInfo->biHeight < 0 ? -pInfo->biHeight : pInfo->biHeight;
    out.nBitCount = pInfo->biBitCount;
    if (out.nBitCount != 24)
        return true;
    // At 24 bits no colour table is expected between the header and the pixels.
    const BYTE* pBits = pBytes + pInfo->biSize;
    // Rows are padded to whole 4 bytes: 678 pixels take 2034 bytes and a stride of 2036, 16 pixels
    // take 48 and need no padding.
    const int nStride = (out.nWidth * 3 + 3) & ~3;
    out.pixels.resize((size_t)out.nWidth * out.nHeight);
    for (int y = 0; y < out.nHeight; y++) {
        // A positive height means the bottom row is stored first, so with 16 rows y = 0 reads
        // stored row 15; a negative one means top first.
        const int nRow = pInfo->biHeight > 0 ? out.nHeight - 1 - y : y;
        for (int x = 0; x < out.nWidth; x++) {
            const BYTE* p = pBits + nRow * nStride + x * 3;
            // The bytes lie in the order blue, green, red; red goes to the high byte, unlike in a
            // COLORREF.
            out.pixels[(size_t)y * out.nWidth + x] = (DWORD(p[2]) << 16) | (DWORD(p[1]) << 8) | p[0];
        }
    }
    return true;
}

const DWORD kMagenta = 0xFF00FF;

struct MenuItem_t {
    UINT nId;
    std::wstring strText;
};

// Reads the menu's first popup, without its separators; a menu that does not load gives an empty
// list, which then fails the size check.
std::vector<MenuItem_t> ReadPopupItems(UINT nMenuId)
{
    std::vector<MenuItem_t> items;
    HMENU hMenu = ::LoadMenuW(::GetModuleHandleW(NULL), MAKEINTRESOURCEW(nMenuId));
    if (hMenu == NULL)
        return items;
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    for (int i = 0; hPopup != NULL && i < ::GetMenuItemCount(hPopup); i++) {
        wchar_t szText[256] = {};
        ::GetMenuStringW(hPopup, (UINT)i, szText, 255, MF_BYPOSITION);
        const UINT nId = ::GetMenuItemID(hPopup, i);
        // A separator has the id 0. An item that opens a submenu would report (UINT)-1 and be
        // kept, so it would show up as a difference.
        if (nId != 0)
            items.push_back({nId, szText});
    }
    ::DestroyMenu(hMenu);
    return items;
}

} // namespace

TEST(CustomizeResources, TheCursorsLoad)
{
    for (UINT nId : {30209u, 30211u, 30212u, 30260u, 30262u}) {
        SCOPED_TRACE(nId);
        // Loaded without LR_SHARED, so the cursor is the test's own and must be destroyed below.
        HCURSOR hCursor = (HCURSOR)::LoadImageW(::GetModuleHandleW(NULL), MAKEINTRESOURCEW(nId), IMAGE_CURSOR, 0, 0,
                                                LR_DEFAULTSIZE);
        ASSERT_NE(HCURSOR(NULL), hCursor);
        ICONINFO info = {};
        EXPECT_TRUE(::GetIconInfo(hCursor, &info));
        EXPECT_FALSE(info.fIcon);
        // GetIconInfo hands out copies of the bitmaps that the caller must delete; a monochrome
        // cursor has no colour bitmap.
        if (info.hbmMask != NULL)
            ::DeleteObject(info.hbmMask);
        if (info.hbmColor != NULL)
            ::DeleteObject(info.hbmColor);
        ::DestroyCursor(hCursor);
    }
}

TEST(CustomizeResources, TheButtonImagePaletteIsAStripOf42CellsOnMagenta)
{
    Pixels_t palette;
    ASSERT_TRUE(ReadBitmapResource(30400, palette));
    EXPECT_EQ(678, palette.nWidth);
    EXPECT_EQ(16, palette.nHeight);
    // Asserted, not expected: at another depth pixels is empty and At would read outside it.
    ASSERT_EQ(24, palette.nBitCount);
    for (int nCell = 0; nCell < 6 * 7; nCell++) {
        SCOPED_TRACE(nCell);
        int nGlyphPixels = 0;
        for (int y = 0; y < 16; y++)
            for (int x = nCell * 16; x < nCell * 16 + 16; x++)
                nGlyphPixels += palette.At(x, y) != kMagenta;
        // Every cell holds a glyph and leaves magenta around it.
        EXPECT_GT(nGlyphPixels, 16);
        EXPECT_LT(nGlyphPixels, 16 * 16);
        // The top left pixel of the cell must be free of the glyph.
        EXPECT_EQ(kMagenta, palette.At(nCell * 16, 0));
    }
    // Nothing after the last cell.
    for (int y = 0; y < 16; y++)
        for (int x = 42 * 16; x < 678; x++)
            EXPECT_EQ(kMagenta, palette.At(x, y)) << x << "," << y;
}

TEST(CustomizeResources, TheColourItemPicturesLeaveRoomForTheColourBar)
{
    for (UINT nId : {30770u, 30771u}) {
        SCOPED_TRACE(nId);
        Pixels_t picture;
        ASSERT_TRUE(ReadBitmapResource(nId, picture));
        EXPECT_EQ(16, picture.nWidth);
        EXPECT_EQ(16, picture.nHeight);
        ASSERT_EQ(24, picture.nBitCount);
        // The glyph is looked for in the upper 12 rows only.
        int nGlyphPixels = 0;
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 16; x++)
                nGlyphPixels += picture.At(x, y) != kMagenta;
        EXPECT_GT(nGlyphPixels, 0);
        // The lower four rows must be magenta in columns 1 to 14; the outermost columns 0 and 15
        // are not checked.
        for (int y = 12; y < 16; y++)
            for (int x = 1; x <= 14; x++)
                EXPECT_EQ(kMagenta, picture.At(x, y)) << x << "," << y;
    }
}

TEST(CustomizeResources, TheMenusHoldTheirCommandsInOrder)
{
    struct Case_t {
        UINT nMenuId;
        std::vector<MenuItem_t> items;
    };
    const Case_t cases[] = {
        {30188,
         {{30190, L"&Add or Remove Buttons"}, {30189, L"&Customize ..."}, {30213, L"Reset Toolbar"},
          {30236, L"New Menu"}}},
        {30221,
         {{30222, L"&Reset"},
          {30223, L"&Delete"},
          {30224, L"Name:"},
          {30225, L"&Copy Button Image"},
          {30226, L"&Paste Button Image"},
          {30227, L"&Reset Button Image"},
          {30228, L"&Edit Button Image"},
          {30401, L"Change &Button Image"},
          {30229, L"&Default Style"},
          {30230, L"&Text Only (Always)"},
          {30231, L"Text &Only (In Menus)"},
          {30232, L"Image &and Text"},
          {30233, L"&Begin a Group"}}},
    };
    for (const Case_t& c : cases) {
        SCOPED_TRACE(c.nMenuId);
        const std::vector<MenuItem_t> items = ReadPopupItems(c.nMenuId);
        // The loop indexes both lists by the same i, so a different length has to end the test
        // here.
        ASSERT_EQ(c.items.size(), items.size());
        for (size_t i = 0; i < items.size(); i++) {
            EXPECT_EQ(c.items[i].nId, items[i].nId);
            EXPECT_EQ(c.items[i].strText, items[i].strText);
        }
    }
}

TEST(CustomizeResources, TheTextsAreThere)
{
    struct Case_t {
        UINT nId;
        const wchar_t* pszText;
    };
    const Case_t cases[] = {
        {30220, L"Reset changes made to '%s' toolbar?"},
        {30235, L"All commands"},
    };
    for (const Case_t& c : cases) {
        // Zeroed first, so a text that does not load compares as empty and fails.
        wchar_t szText[256] = {};
        ::LoadStringW(::GetModuleHandleW(NULL), c.nId, szText, 255);
        EXPECT_STREQ(c.pszText, szText);
    }
}
