// The site's field services: a combo field's drop-down measured from its
// items (as wide as the field for width -2, the widest item plus a
// scroll bar for 0, at least 10 high, within the node's height limit), and
// the images of list and colour items by kind, with the value -1 a
// transparent image and the letter kind always in Times New Roman.
#include <gtest/gtest.h>
#include "ExtBarTextFieldButton.h"
#include "ExtCmdIcon.h"
#include "ExtColorIcons.h"
#include "ExtCustomizeCmdTreeNode.h"
#include "ExtCustomizeFieldItemIcon.h"
#include "ExtCustomizeSite.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "WindowTestSupport.h"

#include <vector>

namespace {

// Every answered item gets this height, so the expected list heights are multiples of it: three
// items give 45.
const int kItemHeight = 15;

// A parent that measures its list's items: the item data is the width; an
// item with data 0 is not answered.
class CMeasuringParent : public CWnd {
public:
    int nMeasured = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MEASUREITEM) {
            MEASUREITEMSTRUCT* pMis = (MEASUREITEMSTRUCT*)lParam;
            // Returning 0 leaves the structure as it came. A list with only such items is measured
            // like an empty one, down to the least size of 10 by 10 before the scroll bar.
            if (pMis->itemData == 0)
                return 0;
            nMeasured++;
            pMis->itemWidth = (UINT)pMis->itemData;
            pMis->itemHeight = kItemHeight;
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A drop-down width of -2 or 0 selects a rule and 50 is taken as it stands; a height of 0 means no
// limit.
struct MeasureCase_t {
    const char* pszName;
    int nDropDownWidth;
    int nDropDownHeight;
    bool bWithButton;
    std::vector<int> itemWidths;
    CSize expected;
};

} // namespace

// With a height limit of 40, five items of 15 would need 75 and are cut to 40, and the width still
// follows the widest item. Width -2 without a button has no field to copy and falls back to the
// widest item: 90 plus the scroll bar. A lone item 4 wide is raised to 10, but its height stays
// 15.
TEST(FieldServices, TheDropDownIsMeasuredFromTheNodeAndTheItems)
{
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    // Differs from the 100 given to the button's constructor and from the list's own width of 100,
    // so a result taken from either would show.
    const int nButtonWidth = 137;
    const MeasureCase_t cases[] = {
        {"as wide as the field", -2, 250, true, {40, 300, 60}, CSize(nButtonWidth, 3 * kItemHeight)},
        {"the widest item", 0, 250, true, {40, 300, 60}, CSize(300 + cxScroll, 3 * kItemHeight)},
        {"as the field, without a field", -2, 250, false, {40, 90}, CSize(90 + cxScroll, 2 * kItemHeight)},
        {"no items", 0, 250, true, {}, CSize(10 + cxScroll, 10)},
        {"no items, as the field", -2, 250, true, {}, CSize(nButtonWidth, 10)},
        {"items nobody measures", 0, 250, true, {0, 0}, CSize(10 + cxScroll, 10)},
        {"a narrow item", 0, 250, true, {4}, CSize(10 + cxScroll, kItemHeight)},
        {"a width setting limits", 50, 250, true, {40, 300}, CSize(50, 2 * kItemHeight)},
        {"a height limit", 0, 40, true, {10, 20, 30, 400, 50}, CSize(400 + cxScroll, 40)},
        {"a height limit, as the field", -2, 40, true, {10, 20, 30, 400, 50}, CSize(nButtonWidth, 40)},
        {"no height limit", 0, 0, true, {10, 20, 30, 40, 50}, CSize(50 + cxScroll, 5 * kItemHeight)},
    };
    CExtCustomizeSite site;
    CMeasuringParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 400, 300, NULL, NULL));
    CExtBarTextFieldButton button(true, 100);
    button.SetSize(CSize(nButtonWidth, 22));
    for (const MeasureCase_t& c : cases) {
        SCOPED_TRACE(c.pszName);
        CListBox list;
        // An owner-drawn list without LBS_HASSTRINGS stores the pointer passed to AddString as
        // item data and reads no text through it. That is why a width can be cast to a string
        // pointer below.
        ASSERT_TRUE(list.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 100, 100), &parent, 77));
        for (int nWidth : c.itemWidths)
            list.SetItemData(list.AddString((LPCTSTR)(INT_PTR)nWidth), (DWORD_PTR)nWidth);
        CExtCustomizeCmdTreeNode node(5, 5);
        node.SetDropDownWidth(c.nDropDownWidth);
        node.SetDropDownHeight(c.nDropDownHeight);
        // Starts at an impossible size, so a call that leaves it unset fails the comparison.
        CSize size(-1, -1);
        EXPECT_TRUE(site.MeasureTextFieldListBox(c.bWithButton ? &button : NULL, &node, list, size));
        EXPECT_EQ(c.expected, size);
        list.DestroyWindow();
    }
    parent.DestroyWindow();
}

// With no parent there is nobody to answer WM_MEASUREITEM, so the size is that of the window
// itself.
TEST(FieldServices, AListWithoutParentKeepsItsWindowSize)
{
    CExtCustomizeSite site;
    CListBox list;
    // Without LBS_NOINTEGRALHEIGHT Windows would trim the height of 45 to whole items.
    ASSERT_TRUE(list.CreateEx(0, L"LISTBOX", L"", WS_POPUP | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 123, 45), NULL, 0));
    CExtCustomizeCmdTreeNode node(5, 5);
    CSize size;
    EXPECT_TRUE(site.MeasureTextFieldListBox(NULL, &node, list, size));
    EXPECT_EQ(CSize(123, 45), size);
    list.DestroyWindow();
}

namespace {

// An icon's pixels as colour and alpha.
std::vector<DWORD> PixelsOf(CExtCmdIcon& icon)
{
    // Pixels are stored row by row, so (x, y) is found at y * width + x. A fully transparent pixel
    // becomes 0 whatever colour lies under it, while opaque black is 0xFF000000 and stays distinct
    // from it.
    std::vector<DWORD> pixels;
    const CSize size = icon.GetSize();
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++) {
            BYTE nAlpha = 0;
            const COLORREF clr = icon.m_bmpNormal.GetPixelColor(x, y, &nAlpha);
            pixels.push_back(nAlpha == 0 ? 0 : (DWORD(nAlpha) << 24) | (clr & 0xFFFFFF));
        }
    return pixels;
}

// Expected handles go through the same icon class as the results, so both sides of a comparison
// are converted alike.
std::vector<DWORD> PixelsOf(HICON hIcon)
{
    CExtCmdIcon icon;
    icon.AssignFromIconHandle(hIcon, false);
    return PixelsOf(icon);
}

// The letter sample the kind must give: "A" in a heavy Times New Roman
// half again the height of the paint manager's normal font.
HICON ExpectedLetterSample(COLORREF clr)
{
    LOGFONT lf = {};
    g_PaintManagerHolder->m_FontNormal.GetLogFont(&lf);
    // Scaling keeps the sign, which says how the height is meant: -12 becomes -18.
    lf.lfHeight = ::MulDiv(lf.lfHeight, 3, 2);
    lf.lfWeight = 900;
    lstrcpyn(lf.lfFaceName, L"Times New Roman", LF_FACESIZE);
    HFONT hFont = ::CreateFontIndirect(&lf);
    // The icon holds finished pixels, so the font can be deleted right after it is drawn.
    HICON hIcon = CreateTextColorIcon(clr, hFont);
    ::DeleteObject(hFont);
    return hIcon;
}

} // namespace

// As a colour, -1 would be all bits set, so it has to be recognized before any kind starts to
// draw.
TEST(FieldItemIcons, TheValueMinusOneIsATransparent16x16ImageInEveryKind)
{
    for (int nKind = 0; nKind <= 5; nKind++) {
        SCOPED_TRACE(nKind);
        CExtCmdIcon icon;
        ExtBuildFieldItemIcon(nKind, -1, NULL, icon);
        ASSERT_EQ(CSize(16, 16), icon.GetSize());
        for (DWORD nPixel : PixelsOf(icon))
            EXPECT_EQ(0u, nPixel);
    }
    CExtCustomizeSite site;
    CExtCmdIcon icon;
    // The site's own way of building the image must treat -1 alike, even with a null button and
    // node.
    site.BuildTextFieldItemIcon(NULL, NULL, -1, icon);
    EXPECT_EQ(CSize(16, 16), icon.GetSize());
}

TEST(FieldItemIcons, EachKindDrawsItsPicture)
{
    // Black is among the colours because its value is 0, which must not be taken for a missing
    // colour.
    for (COLORREF clr : {RGB(200, 30, 40), RGB(0, 0, 0), RGB(10, 220, 90)}) {
        SCOPED_TRACE(clr);
        struct Case_t {
            int nKind;
            HICON hExpected;
        };
        // The value 7 lies outside the kinds 0 to 5 and falls back to the plain square.
        const Case_t cases[] = {
            {kExtFieldItemImageSquare, CreateColorIcon(clr)},
            {kExtFieldItemImageFramed, CreateColorFrameIcon(clr)},
            {kExtFieldItemImageLetter, ExpectedLetterSample(clr)},
            {7, CreateColorIcon(clr)},
        };
        for (const Case_t& c : cases) {
            SCOPED_TRACE(c.nKind);
            CExtCmdIcon icon;
            ExtBuildFieldItemIcon(c.nKind, (LONG)clr, NULL, icon);
            EXPECT_EQ(PixelsOf(c.hExpected), PixelsOf(icon));
        }
        // The site's own items are plain squares.
        CExtCustomizeSite site;
        CExtCmdIcon icon;
        site.BuildTextFieldItemIcon(NULL, NULL, (LONG)clr, icon);
        EXPECT_EQ(PixelsOf(CreateColorIcon(clr)), PixelsOf(icon));
    }
}

TEST(FieldItemIcons, ThePicturesGetTheColourBarAndLoseTheirMagenta)
{
    const COLORREF clr = RGB(12, 140, 250);
    for (int nKind : {kExtFieldItemImageBucket, kExtFieldItemImageLetterBitmap}) {
        SCOPED_TRACE(nKind);
        CExtCmdIcon icon;
        ExtBuildFieldItemIcon(nKind, (LONG)clr, NULL, icon);
        // Stops the test on another size, as the index y * 16 + x below relies on 16 by 16 pixels.
        ASSERT_EQ(CSize(16, 16), icon.GetSize());
        const std::vector<DWORD> pixels = PixelsOf(icon);
        int nOpaqueAbove = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                const DWORD nPixel = pixels[y * 16 + x];
                // The colour bar fills rows 12 to 15 and columns 1 to 14, which makes 56 pixels
                // that must be opaque and exactly the given colour.
                if (y >= 12 && x >= 1 && x <= 14) {
                    EXPECT_EQ(0xFF000000u | (clr & 0xFFFFFF), nPixel) << x << "," << y;
                } else if (nPixel != 0) {
                    // This value is opaque magenta, the background of the picture, which must have
                    // become transparent.
                    EXPECT_NE(0xFFFF00FFu, nPixel) << x << "," << y;
                }
                if (y < 12 && nPixel != 0)
                    nOpaqueAbove++;
            }
        // The picture itself, with transparent magenta around it.
        EXPECT_GT(nOpaqueAbove, 0);
        // Above the bar there are 192 pixels; if all were opaque, the background would not have
        // been removed.
        EXPECT_LT(nOpaqueAbove, 12 * 16);
    }
}
