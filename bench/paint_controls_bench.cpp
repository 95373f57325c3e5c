// Painting speed of three control strips drawn by the toolkit's XP paint
// manager against Wine's own themed drawing of the same controls, in one
// 32-bit DIB memory DC, at the same sizes, with the same icons (AlphaBlend)
// and the same DrawText calls in the same font:
//   - a toolbar of 20 buttons with its gripper and background;
//   - a tab strip of 20 tabs;
//   - a popup menu of 30 items with its frame.
// The toolbar is also drawn with DrawFrameControl push buttons, the classic
// reference. Every contender paints whole frames for at least the given
// time, the contenders alternating; the best of the rounds counts.
//   bench_paint_controls SECONDS ROUNDS        the race, ratios last
//   bench_paint_controls parts SECONDS ROUNDS  our sub-parts beside the
//                                               platform calls they use
// Run by bench/paint_controls.sh.
#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <ExtBarButton.h>
#include <ExtBitmap.h>
#include <ExtCmdIcon.h>
#include <ExtPaintManager.h>
#include <ExtPopupMenuWnd.h>
#include <ExtTabWnd.h>
#include <ExtToolControlBar.h>

#include "BenchSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Races painters of a toolbar, a tab strip and a menu against one another on a shared in-memory
// canvas and prints the times and their ratios. The layout functions fill one Scene once, with
// positions, states and icons, and the painters for either side then read the same rectangles from
// it, so measuring stays out of the timed work. Each painter is wrapped as a Contender, which
// TimeFrames calls repeatedly while the caller keeps the lowest time per frame. The font has to be
// in the Scene before the toolbar and tabs are laid out, and the layout has to be done before
// anything is painted or timed.
typedef CExtPaintManager::PushButtonPaintData ButtonData;
typedef CExtPaintManager::PAINTMENUITEMDATA MenuItemData;
typedef CExtPaintManager::GripperPaintData GripperData;

// The strips are stacked without overlap: the toolbar ends at y = 26, the tabs take 40 to 68 and
// the menu starts at 80. The menu's rows add up to 621 pixels, so a height of 800 leaves room for
// its margins. A taller menu or more rows needs a taller canvas, because Colours reads the pixels
// without clipping.
const int kCanvasWidth = 1600, kCanvasHeight = 800;
const int kIcon = 16, kIconCount = 20;
const int kButtonCount = 20, kTabCount = 20;
const int kDropDownPart = 11; // what a drop-down part adds to a button
const int kMenuItemHeight = 22, kMenuSeparatorHeight = 9, kMenuIconArea = 24, kMenuArrowCell = 16;

// ---- The shared icons -------------------------------------------------

// One pixel of icon n: a disc of its own hue with a soft rim and a lighter
// spot, transparent outside. Straight (not premultiplied) alpha.
RGBQUAD IconPixel(int n, int x, int y)
{
    // The centre of a 16-pixel square lies between pixels 7 and 8, hence 7.5.
    const double dx = x - 7.5, dy = y - 7.5;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Opaque up to 6.8 pixels from the centre, then fading to nothing at 7.8. Pixel (7, 0) is
    // about 7.52 away, so its alpha is 0.28, stored as 72; the corner (0, 0) is 10.6 away and
    // stays transparent.
    const double a = std::max(0.0, std::min(1.0, 7.8 - d));
    // With 20 icons the hues lie 18 degrees apart. Icon 4 has hue 72, which is sector 1 with f =
    // 12 * 255 / 60 = 51, giving red 204, green 255 and blue 0.
    const int hue = (n * 360 / kIconCount) % 360;
    const int sector = hue / 60, f = (hue % 60) * 255 / 60;
    int r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = 255, g = f; break;
    case 1: r = 255 - f, g = 255; break;
    case 2: g = 255, b = f; break;
    case 3: g = 255 - f, b = 255; break;
    case 4: r = f, b = 255; break;
    default: r = 255, b = 255 - f; break;
    }
    // The spot is strongest at (5, 5) and gone five pixels away from it. At its centre each
    // channel moves 60 percent of the way to white, so a red of 204 becomes 234.
    const double spot = std::max(0.0, 1.0 - std::sqrt((x - 5.0) * (x - 5.0) + (y - 5.0) * (y - 5.0)) / 5.0);
    RGBQUAD q;
    q.rgbRed = (BYTE)(r + (255 - r) * spot * 0.6);
    q.rgbGreen = (BYTE)(g + (255 - g) * spot * 0.6);
    q.rgbBlue = (BYTE)(b + (255 - b) * spot * 0.6);
    q.rgbReserved = (BYTE)(a * 255 + 0.5);
    return q;
}

// Our command icons: the images as the command manager keeps them.
std::vector<CExtCmdIcon> MakeCmdIcons()
{
    std::vector<CExtCmdIcon> icons(kIconCount);
    for (int n = 0; n < kIconCount; ++n) {
        // The bitmap is filled in place through its row pointer, four bytes to a pixel in the
        // order blue, green, red, alpha. The colours stay straight here, while IconStrip
        // multiplies the same pixels by their alpha itself.
        CExtBitmap& image = icons[n].m_bmpNormal;
        image.CreateFilled(0, CSize(kIcon, kIcon), 0);
        BYTE* rows = image.GetRows();
        for (int y = 0; y < kIcon; ++y)
            for (int x = 0; x < kIcon; ++x) {
                const RGBQUAD q = IconPixel(n, x, y);
                BYTE* p = rows + ((size_t)(kIcon - 1 - y) * kIcon + x) * 4; // rows run bottom-up
                p[0] = q.rgbBlue, p[1] = q.rgbGreen, p[2] = q.rgbRed, p[3] = q.rgbReserved;
            }
    }
    return icons;
}

// A command icon that keeps each state image it draws as a premultiplied
// section in a memory DC of its own and draws it with AlphaBlend alone: what
// drawing from a kept section would give. The pixels are the plain icon's.
class CKeptSectionIcon : public CExtCmdIcon {
public:
    CKeptSectionIcon() {}
    // Each object owns GDI handles that its destructor frees, so a copy would free them twice. A
    // vector of these icons can therefore be built at its full size but not grown or copied.
    CKeptSectionIcon(const CKeptSectionIcon&) = delete;
    CKeptSectionIcon& operator=(const CKeptSectionIcon&) = delete;
    ~CKeptSectionIcon() override
    {
        for (Kept& k : m_kept)
            k.Free();
    }
    void Paint(CExtPaintManager* pPM, HDC hDC, int x, int y, int cx, int cy, int nState, BYTE nAlpha) override
    {
        // A hidden state, an empty icon or a zero size draws nothing. Negative sizes pass, because
        // further down they stand for the icon's own size.
        if (nState == stateHidden || IsEmpty() || hDC == NULL || cx == 0 || cy == 0)
            return;
        CExtBitmap& image = GetStateBitmap(nState, pPM);
        // Only a 32-bit image with an alpha channel on a left-to-right DC takes the short way.
        // Anything else goes to the base class, so the picture stays right at the price of the
        // plain icon's speed.
        if (image.IsEmpty() || image.GetBitsPerPixel() != 32 || image.GetAlphaMask() == 0 ||
            (::GetLayout(hDC) & LAYOUT_RTL) != 0) {
            CExtCmdIcon::Paint(pPM, hDC, x, y, cx, cy, nState, nAlpha);
            return;
        }
        const CSize size = GetSize(), src = image.GetSize();
        // The mask keeps the index inside the four slots whatever the state value is. Two states
        // that land in one slot are told apart by the image pointer checked next.
        Kept& k = m_kept[nState & 3];
        // The section is rebuilt when the slot holds another image or none. The test compares
        // addresses, not pixels, so an image changed in place after its first paint would still be
        // drawn from the old section.
        if (k.pImage != &image) {
            k.Free();
            // The work is done on a copy, which leaves the icon's own image as it was for the base
            // class and for later state lookups.
            CExtBitmap premultiplied(image);
            if (!premultiplied.IsPremultiplied()) {
                premultiplied.SetPremultipliedFlag(true);
                premultiplied.ConvertAlphaForm(true);
            }
            k.hDC = ::CreateCompatibleDC(hDC);
            k.hBitmap = premultiplied.CreateBitmapHandleOnDC(hDC, false);
            // The bitmap stays selected between paints, so a later paint that finds its slot
            // filled needs no GDI object of its own. The DC's first bitmap is remembered for Free.
            k.hOld = ::SelectObject(k.hDC, k.hBitmap);
            k.pImage = &image;
        }
        // AC_SRC_ALPHA expects colours already multiplied by their alpha, which is why the section
        // is kept in that form. The caller's alpha scales the whole image on top: 255 leaves it
        // alone and 128 roughly halves it.
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, nAlpha, AC_SRC_ALPHA};
        ::AlphaBlend(hDC, x, y, cx < 0 ? size.cx : cx, cy < 0 ? size.cy : cy, k.hDC, 0, 0, src.cx, src.cy, bf);
    }

private:
    struct Kept {
        const CExtBitmap* pImage = NULL;
        HDC hDC = NULL;
        HBITMAP hBitmap = NULL;
        HGDIOBJ hOld = NULL;
        // The old bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a DC. An empty slot skips the GDI calls, so the destructor can run over
        // all four, and the reset at the end lets Paint fill the slot again.
        void Free()
        {
            if (hDC != NULL) {
                ::SelectObject(hDC, hOld);
                ::DeleteObject(hBitmap);
                ::DeleteDC(hDC);
            }
            pImage = NULL, hDC = NULL, hBitmap = NULL, hOld = NULL;
        }
    };
    Kept m_kept[4];
};

// The platform side's icons: one premultiplied 32-bit strip selected into a
// memory DC once, as an image list keeps its images.
class IconStrip {
public:
    IconStrip()
    {
        BITMAPINFO info = {};
        // The negative height makes the rows run top-down, so y can index the bits directly. The
        // strip is 320 by 16 pixels with the icons side by side.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kIcon * kIconCount, -kIcon, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pvBits = NULL;
        m_hDC = ::CreateCompatibleDC(NULL);
        m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &pvBits, NULL, 0);
        RGBQUAD* bits = static_cast<RGBQUAD*>(pvBits);
        for (int n = 0; n < kIconCount; ++n)
            for (int y = 0; y < kIcon; ++y)
                for (int x = 0; x < kIcon; ++x) {
                    RGBQUAD q = IconPixel(n, x, y);
                    // AlphaBlend needs premultiplied colours. A red of 204 at alpha 72 is stored
                    // as 204 * 72 / 255 = 57, and a fully transparent pixel becomes all zero.
                    q.rgbRed = (BYTE)(q.rgbRed * q.rgbReserved / 255);
                    q.rgbGreen = (BYTE)(q.rgbGreen * q.rgbReserved / 255);
                    q.rgbBlue = (BYTE)(q.rgbBlue * q.rgbReserved / 255);
                    // One row holds the pixels of all 20 icons. Pixel (3, 1) of icon 2 goes to 1 *
                    // 320 + 2 * 16 + 3 = 355.
                    bits[y * kIcon * kIconCount + n * kIcon + x] = q;
                }
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
    }
    ~IconStrip()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    // Disabled icons are blended at half opacity, as an image list's
    // blended drawing does.
    void Draw(HDC hDC, int n, int x, int y, bool bEnabled) const
    {
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, (BYTE)(bEnabled ? 255 : 128), AC_SRC_ALPHA};
        ::AlphaBlend(hDC, x, y, kIcon, kIcon, m_hDC, (n % kIconCount) * kIcon, 0, kIcon, kIcon, bf);
    }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    // Kept so that the destructor can put it back before deleting the bitmap, which GDI refuses to
    // delete while it is selected.
    HGDIOBJ m_hOld;
};

// ---- The three strips, laid out once ----------------------------------

int TextWidth(HDC hDC, HFONT hFont, LPCTSTR pszText)
{
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    // DT_CALCRECT only measures: it widens this empty rectangle to fit the text and draws nothing.
    // The width depends on the selected font, so it has to be the font the painters use later.
    RECT rc = {0, 0, 0, 0};
    ::DrawText(hDC, pszText, -1, &rc, DT_SINGLELINE | DT_CALCRECT);
    ::SelectObject(hDC, hOld);
    return rc.right - rc.left;
}

// One button's place and state, filled by LayOutToolbar and read by the painters of both sides.
// Nothing changes it between frames, so each frame does the same work.
struct ToolbarButton {
    LPCTSTR pszText;
    CRect rc; // with the drop-down part
    bool bHover = false, bPressed = false, bChecked = false, bEnabled = true;
    bool bDropDown = false, bSeparated = false;
    CExtBarButton button; // the object the paint manager paints for
};

// The text and place of one tab. Whether it is selected or disabled is not kept here but in the
// item of the same index in Scene's tab window, so the two lists have to stay in step.
struct TabItem {
    CString strText;
    CRect rc;
    CSize sizeText;
};

// One menu row. A separator has null for both strings, and a row without a shortcut has an empty
// string, so the painters test pszText before they touch pszAccel.
struct MenuItem {
    LPCTSTR pszText; // null for a separator
    LPCTSTR pszAccel;
    int nIcon; // -1: none
    bool bPopup = false, bSelected = false, bChecked = false, bEnabled = true;
    CRect rc;
};

// Everything the painters share. The contenders' lambdas hold references to it, so it has to
// outlive them.
struct Scene {
    // Borrowed: the Scene does not delete it. It has to be set before LayOutToolbar and
    // LayOutTabs, which measure their texts with it.
    HFONT hFont; // the paint manager's default font, which both sides use
    std::vector<CExtCmdIcon> icons;
    IconStrip strip;

    CExtToolControlBar bar;
    CRect rcToolbar, rcGripper;
    ToolbarButton buttons[kButtonCount];

    CExtTabWnd tabs;
    CRect rcTabClient, rcTabItems, rcTabBorder;
    TabItem tabItems[kTabCount];

    CExtPopupMenuWnd menu;
    CRect rcMenu, rcMenuInner;
    std::vector<MenuItem> menuItems;

    // The icons drawn kept as sections instead (the sub-parts' comparison).
    std::vector<CKeptSectionIcon> keptIcons;
    // TimeParts switches this between parts, so the same three painters can be timed with either
    // kind of icon.
    bool bKeptIcons = false;
    // Both kinds come back as the base class, and the virtual Paint picks the way of drawing. The
    // index wraps around, so icon 20 would be icon 0 again.
    CExtCmdIcon* Icon(int n) { return bKeptIcons ? &keptIcons[n % kIconCount] : &icons[n % kIconCount]; }

    // Only the images are copied here. Their sections are made at the first paint, when a target
    // DC is known.
    Scene() : icons(MakeCmdIcons()), keptIcons(kIconCount)
    {
        for (int n = 0; n < kIconCount; ++n)
            keptIcons[n].m_bmpNormal = icons[n].m_bmpNormal;
    }
};

// Places the buttons from left to right, each as wide as its text needs. The widths are measured,
// so a change of font moves every button after the first and the toolbar's right edge.
void LayOutToolbar(Scene& s, HDC hDC)
{
    static LPCTSTR texts[kButtonCount] = {L"New",  L"Open",  L"Save",  L"Print",  L"Cut",  L"Copy",  L"Paste",
                                          L"Undo", L"Redo",  L"Find",  L"Sync",   L"Stop", L"Pause", L"Resume",
                                          L"Log",  L"Tasks", L"Rules", L"Filter", L"Options", L"Help"};
    const int nTop = 2, nHeight = 22;
    s.rcGripper.SetRect(2, nTop, 10, nTop + nHeight);
    int x = s.rcGripper.right + 2;
    for (int i = 0; i < kButtonCount; ++i) {
        ToolbarButton& b = s.buttons[i];
        b.pszText = texts[i];
        // Each special state falls on a button of its own, so one frame covers the hovered,
        // pressed, checked, disabled and drop-down looks among mostly idle buttons. Only button 12
        // combines two: a drop-down with a separated part.
        b.bHover = i == 2;
        b.bPressed = i == 4;
        b.bChecked = i == 6;
        b.bEnabled = i != 8;
        b.bDropDown = i == 10 || i == 12;
        b.bSeparated = i == 12;
        // The fixed part is 3 before the icon, 16 for it, 3 between icon and text and 6 after the
        // text. A 30-pixel text gives a button 58 wide, or 69 with a drop-down part.
        // PaintButtonContent repeats the same offsets and has to change along with them.
        const int nWidth = 3 + kIcon + 3 + TextWidth(hDC, s.hFont, b.pszText) + 6 + (b.bDropDown ? kDropDownPart : 0);
        b.rc.SetRect(x, nTop, x + nWidth, nTop + nHeight);
        x += nWidth;
    }
    s.rcToolbar.SetRect(0, 0, x + 4, nTop + nHeight + 2);
}

// Lays the tabs edge to edge and fills the tab window alongside, because the tab painters on both
// sides ask that window for each item's state.
void LayOutTabs(Scene& s, HDC hDC)
{
    const int nTop = 40, nItemsTop = nTop + 2, nItemHeight = 22;
    int x = 2;
    for (int i = 0; i < kTabCount; ++i) {
        TabItem& t = s.tabItems[i];
        t.strText.Format(L"Task %d", i + 1);
        const int cx = TextWidth(hDC, s.hFont, t.strText);
        t.sizeText = CSize(cx, 13);
        // Room for a 2-pixel inset, the icon, a 3-pixel gap, the text and 8 more pixels. A
        // 34-pixel text makes a tab 63 wide.
        const int nWidth = 2 + kIcon + 3 + cx + 8;
        t.rc.SetRect(x, nItemsTop, x + nWidth, nItemsTop + nItemHeight);
        x += nWidth;
        DWORD dwStyle = 0;
        if (i == 3)
            dwStyle = CExtTabWnd::TAB_ITEM_INFO::styleSelected;
        else if (i == 7)
            dwStyle = CExtTabWnd::TAB_ITEM_INFO::styleDisabled;
        // One item goes in for each round of the loop, in order. The painters use the same index
        // for GetItem and for tabItems, so skipping one would shift the states against the texts.
        s.tabs.InsertItem(dwStyle);
    }
    s.rcTabItems.SetRect(0, nItemsTop, x + 2, nItemsTop + nItemHeight);
    // A band 4 pixels high directly below the tabs. The client area reaches from just above the
    // tabs to the bottom of this band.
    s.rcTabBorder.SetRect(0, s.rcTabItems.bottom, s.rcTabItems.right, s.rcTabItems.bottom + 4);
    s.rcTabClient.SetRect(0, nTop, s.rcTabItems.right, s.rcTabBorder.bottom);
}

// Stacks the rows downwards from y = 80. The frame's margins come from the paint manager, and the
// themed side uses the resulting rectangles too, so both draw their rows in the same places.
void LayOutMenu(Scene& s)
{
    struct Entry {
        LPCTSTR pszText, pszAccel;
        int nIcon;
    } entries[30] = {
        {L"&New task", L"Ctrl+N", 0},      {L"&Open...", L"Ctrl+O", 1},      {L"&Save", L"Ctrl+S", 2},
        {NULL, NULL, -1},                  {L"Cu&t", L"Ctrl+X", 4},          {L"&Copy", L"Ctrl+C", 5},
        {L"&Paste", L"Ctrl+V", 6},         {L"&Delete", L"Del", 7},          {L"Select &all", L"Ctrl+A", 8},
        {NULL, NULL, -1},                  {L"Show &hidden files", L"Ctrl+H", -1},
        {L"Show &toolbar", L"Ctrl+T", 9},  {L"&Recent tasks", L"", 10},      {L"E&xport", L"", 11},
        {L"&Find...", L"Ctrl+F", 12},      {L"Find &next", L"F3", 13},       {L"&Replace...", L"Ctrl+R", 14},
        {L"Re&fresh", L"F5", 15},          {L"Sync &now", L"Ctrl+Enter", 16}, {L"Pa&use sync", L"Ctrl+P", 17},
        {L"Zoom &in", L"Ctrl++", 18},      {L"Zoom o&ut", L"Ctrl+-", 19},    {L"&Log", L"Ctrl+L", 3},
        {L"&Compare", L"Ctrl+M", 0},       {L"Ru&les...", L"Alt+R", 1},      {L"&Properties", L"Alt+Enter", 2},
        {NULL, NULL, -1},                  {L"&Options...", L"Ctrl+,", 4},   {L"&Help", L"F1", 5},
        {L"E&xit", L"Alt+F4", 6},
    };
    const int nWidth = 260;
    // Top and bottom start out equal because the height is known only once the rows are placed;
    // the bottom is set after the loop.
    s.rcMenu.SetRect(0, 80, nWidth, 80);
    RECT rcMargins;
    g_PaintManagerHolder->GetMenuMargins(rcMargins, &s.menu);
    int y = s.rcMenu.top + rcMargins.top;
    for (int i = 0; i < 30; ++i) {
        MenuItem m;
        m.pszText = entries[i].pszText;
        m.pszAccel = entries[i].pszAccel;
        m.nIcon = entries[i].nIcon;
        m.bPopup = i == 12 || i == 13;
        m.bSelected = i == 5;
        m.bChecked = i == 10 || i == 11; // one without an icon, one with
        m.bEnabled = i != 6 && i != 19;
        // The list has 27 items and 3 separators, so the rows take 27 * 22 + 3 * 9 = 621 pixels.
        const int nHeight = m.pszText == NULL ? kMenuSeparatorHeight : kMenuItemHeight;
        m.rc.SetRect(s.rcMenu.left + rcMargins.left, y, s.rcMenu.right - rcMargins.right, y + nHeight);
        y += nHeight;
        s.menuItems.push_back(m);
    }
    s.rcMenu.bottom = y + rcMargins.bottom;
    s.rcMenuInner.SetRect(s.rcMenu.left + rcMargins.left, s.rcMenu.top + rcMargins.top,
                          s.rcMenu.right - rcMargins.right, s.rcMenu.bottom - rcMargins.bottom);
}

// ---- Ours: records filled per paint, the manager reached per paint ------

void PaintToolbarOurs(CDC& dc, Scene& s, bool bIcons = true)
{
    // The manager and the paint records are fetched and built anew in every frame, so their cost
    // is part of the measured time. The background goes first, since it would cover the gripper
    // and the buttons.
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    pPM->PaintControlBarClientArea(dc, s.rcToolbar, &s.bar);
    GripperData gripper(&s.bar, s.rcGripper, CRect(0, 0, 0, 0), false, false, false);
    pPM->PaintGripper(dc, gripper);
    for (int i = 0; i < kButtonCount; ++i) {
        ToolbarButton& b = s.buttons[i];
        // Without icons the record gets a null icon but keeps its text. The difference between the
        // two timings is then what the icons cost.
        ButtonData data(&b.button, true, b.rc, b.pszText, bIcons ? s.Icon(i) : NULL, true,
                        b.bHover, b.bPressed || b.bChecked, false, b.bEnabled, true, false, false,
                        ExtAlign::Start | ExtAlign::Middle, NULL, b.bDropDown);
        // Pressed and checked buttons share one argument of the record above; this flag is what
        // marks the checked one.
        data.m_bChecked = b.bChecked;
        data.m_bSeparatedDropDown = b.bSeparated;
        data.m_nIconAlign = ExtAlign::Start | ExtAlign::Middle;
        // The 3 pixels on either side of the icon and after the text match the offsets
        // PaintButtonContent uses for the platform side.
        data.m_rcIconMargins.SetRect(3, 0, 3, 0);
        data.m_rcTextMargins.SetRect(0, 0, 3, 0);
        g_PaintManagerHolder->PaintPushButton(dc, data);
    }
}

void PaintTabsOurs(CDC& dc, Scene& s, bool bIcons = true)
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // The area behind the tabs has to be painted before them, or it would cover them.
    pPM->PaintTabClientArea(dc, s.rcTabClient, s.rcTabItems, s.rcTabBorder, 0, false, &s.tabs);
    for (int i = 0; i < kTabCount; ++i) {
        const TabItem& t = s.tabItems[i];
        g_PaintManagerHolder->PaintTabItem(dc, s.rcTabItems, true, true, s.tabs.GetItem(i)->IsSelected(), false,
                                           false, false, false, t.rc, t.sizeText, NULL, t.strText,
                                           bIcons ? s.Icon(i) : NULL, &s.tabs, i);
    }
}

void PaintMenuOurs(CDC& dc, Scene& s, bool bIcons = true)
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    pPM->PaintMenuFrame(dc, s.rcMenu, &s.menu);
    for (size_t i = 0; i < s.menuItems.size(); ++i) {
        const MenuItem& m = s.menuItems[i];
        // Separators leave here, before a record is built, because their texts are null and they
        // have no icon.
        if (m.pszText == NULL) {
            g_PaintManagerHolder->PaintMenuSeparatorItem(dc, m.rc, kMenuIconArea, false, false, &s.menu);
            continue;
        }
        MenuItemData data(&s.menu, m.rc, m.rc, kMenuIconArea, m.pszText, m.pszAccel,
                          bIcons && m.nIcon >= 0 ? s.Icon(m.nIcon) : NULL, m.bPopup, m.bSelected, m.bChecked,
                          false, false, m.bEnabled, false, false, false, 1000 + (int)i);
        g_PaintManagerHolder->PaintMenuItem(dc, data);
    }
}

// ---- Wine's themed drawing, themes opened once ---------------------------

struct Themes {
    // A handle is null when the active theme lacks the class. CheckThemes reports that before any
    // painter uses one, and the destructor skips it.
    HTHEME hToolbar, hTab, hMenu;
    Themes()
        : hToolbar(::OpenThemeData(NULL, L"TOOLBAR")), hTab(::OpenThemeData(NULL, L"TAB")),
          hMenu(::OpenThemeData(NULL, L"MENU"))
    {
    }
    ~Themes()
    {
        for (HTHEME h : {hToolbar, hTab, hMenu})
            if (h != NULL)
                ::CloseThemeData(h);
    }
};

// The rectangle is taken by value because DrawText wants a writable one. The text colour is left
// set afterwards, so each text passes its own; font and background mode are up to the caller.
void DrawPlatformText(HDC hDC, LPCTSTR pszText, RECT rc, UINT nFlags, COLORREF clr)
{
    ::SetTextColor(hDC, clr);
    ::DrawText(hDC, pszText, -1, &rc, nFlags);
}

// The order of the tests decides when states overlap: disabled beats pressed, pressed beats
// checked, and hovering only picks the hot variant of what is left. Button 6, checked and not
// hovered, gives TS_CHECKED.
int ToolbarState(const ToolbarButton& b)
{
    if (!b.bEnabled)
        return TS_DISABLED;
    if (b.bPressed)
        return TS_PRESSED;
    if (b.bChecked)
        return b.bHover ? TS_HOTCHECKED : TS_CHECKED;
    return b.bHover ? TS_HOT : TS_NORMAL;
}

// The button's face and content; the background and frames are the
// caller's (themed or DrawFrameControl).
void PaintButtonContent(HDC hDC, const Scene& s, int i, const RECT& rcMain)
{
    const ToolbarButton& b = s.buttons[i];
    // Centres the icon in the button's height: with a top of 2 and a height of 22 it lands at y =
    // 5. The caller passes the rectangle without the drop-down part, so the text cannot run under
    // the arrow.
    const int y = rcMain.top + (rcMain.bottom - rcMain.top - kIcon) / 2;
    s.strip.Draw(hDC, i, rcMain.left + 3, y, b.bEnabled);
    RECT rcText = {rcMain.left + 3 + kIcon + 3, rcMain.top, rcMain.right - 3, rcMain.bottom};
    DrawPlatformText(hDC, b.pszText, rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT,
                     ::GetSysColor(b.bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void PaintToolbarThemed(HDC hDC, Scene& s, const Themes& t)
{
    ::FillRect(hDC, &s.rcToolbar, ::GetSysColorBrush(COLOR_BTNFACE));
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    // The font and the transparent mode are set once for the whole strip and restored at the end,
    // because the canvas DC is shared with the other contenders.
    HGDIOBJ hOldFont = ::SelectObject(hDC, s.hFont);
    for (int i = 0; i < kButtonCount; ++i) {
        const ToolbarButton& b = s.buttons[i];
        const int nState = ToolbarState(b);
        RECT rcMain = b.rc;
        if (b.bDropDown) {
            rcMain.right -= kDropDownPart;
            // The drop-down part starts one pixel inside the main part, so the borders of the two
            // overlap instead of standing side by side. It is therefore 12 pixels wide, not 11.
            RECT rcDrop = {rcMain.right - 1, b.rc.top, b.rc.right, b.rc.bottom};
            if (b.bSeparated) {
                ::DrawThemeBackground(t.hToolbar, hDC, TP_SPLITBUTTON, nState, &rcMain, NULL);
                ::DrawThemeBackground(t.hToolbar, hDC, TP_SPLITBUTTONDROPDOWN, nState, &rcDrop, NULL);
            } else {
                // One face for the whole button, the arrow in its part.
                ::DrawThemeBackground(t.hToolbar, hDC, TP_BUTTON, nState, &b.rc, NULL);
                ::DrawThemeBackground(t.hToolbar, hDC, TP_SPLITBUTTONDROPDOWN, TS_NORMAL, &rcDrop, NULL);
            }
        } else
            ::DrawThemeBackground(t.hToolbar, hDC, TP_BUTTON, nState, &rcMain, NULL);
        PaintButtonContent(hDC, s, i, rcMain);
    }
    ::SelectObject(hDC, hOldFont);
    ::SetBkMode(hDC, nOldMode);
}

void PaintToolbarClassic(HDC hDC, Scene& s)
{
    ::FillRect(hDC, &s.rcToolbar, ::GetSysColorBrush(COLOR_BTNFACE));
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(hDC, s.hFont);
    for (int i = 0; i < kButtonCount; ++i) {
        const ToolbarButton& b = s.buttons[i];
        // The flags add up, unlike the theme's single state: the checked button gets both
        // DFCS_PUSHED and DFCS_CHECKED.
        UINT nFlags = DFCS_BUTTONPUSH;
        if (b.bPressed || b.bChecked)
            nFlags |= DFCS_PUSHED;
        if (b.bChecked)
            nFlags |= DFCS_CHECKED;
        if (b.bHover)
            nFlags |= DFCS_HOT;
        if (!b.bEnabled)
            nFlags |= DFCS_INACTIVE;
        // DrawFrameControl takes a writable rectangle, so it is given a copy and the layout stays
        // untouched. One frame spans the whole button, drop-down part included.
        RECT rc = b.rc;
        ::DrawFrameControl(hDC, &rc, DFC_BUTTON, nFlags);
        RECT rcMain = b.rc;
        if (b.bDropDown)
            rcMain.right -= kDropDownPart;
        PaintButtonContent(hDC, s, i, rcMain);
    }
    ::SelectObject(hDC, hOldFont);
    ::SetBkMode(hDC, nOldMode);
}

void PaintTabsThemed(HDC hDC, Scene& s, const Themes& t)
{
    ::FillRect(hDC, &s.rcTabClient, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawThemeBackground(t.hTab, hDC, TABP_PANE, 0, &s.rcTabBorder, NULL);
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(hDC, s.hFont);
    for (int i = 0; i < kTabCount; ++i) {
        const TabItem& item = s.tabItems[i];
        const CExtTabWnd::TAB_ITEM_INFO* pInfo = s.tabs.GetItem(i);
        // Both flags come from the tab window, as they do for our side. Being selected wins over
        // being disabled when the state is chosen below.
        const bool bSelected = pInfo->IsSelected(), bEnabled = pInfo->IsEnabled();
        ::DrawThemeBackground(t.hTab, hDC, bSelected ? TABP_TOPTABITEM : TABP_TABITEM,
                              bSelected ? TIS_SELECTED : (bEnabled ? TIS_NORMAL : TIS_DISABLED), &item.rc, NULL);
        const RECT& rc = item.rc;
        s.strip.Draw(hDC, i, rc.left + 2, rc.top + (rc.bottom - rc.top - kIcon) / 2, bEnabled);
        RECT rcText = {rc.left + 2 + kIcon + 3, rc.top + 2, rc.right - 2, rc.bottom - 2};
        DrawPlatformText(hDC, item.strText, rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
                         ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    ::SelectObject(hDC, hOldFont);
    ::SetBkMode(hDC, nOldMode);
}

// Draws from back to front: background, borders, gutter, then each row with its check mark, icon
// and texts. Changing that order would let a background cover what was already drawn.
void PaintMenuThemed(HDC hDC, Scene& s, const Themes& t)
{
    ::DrawThemeBackground(t.hMenu, hDC, MENU_POPUPBACKGROUND, 0, &s.rcMenu, NULL);
    ::DrawThemeBackground(t.hMenu, hDC, MENU_POPUPBORDERS, 0, &s.rcMenu, NULL);
    RECT rcGutter = {s.rcMenuInner.left, s.rcMenuInner.top, s.rcMenuInner.left + kMenuIconArea, s.rcMenuInner.bottom};
    ::DrawThemeBackground(t.hMenu, hDC, MENU_POPUPGUTTER, 0, &rcGutter, NULL);
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(hDC, s.hFont);
    for (const MenuItem& m : s.menuItems) {
        if (m.pszText == NULL) {
            RECT rcSeparator = {m.rc.left + kMenuIconArea, m.rc.top, m.rc.right, m.rc.bottom};
            ::DrawThemeBackground(t.hMenu, hDC, MENU_POPUPSEPARATOR, 0, &rcSeparator, NULL);
            continue;
        }
        const int nState =
            m.bEnabled ? (m.bSelected ? MPI_HOT : MPI_NORMAL) : (m.bSelected ? MPI_DISABLEDHOT : MPI_DISABLED);
        ::DrawThemeBackground(t.hMenu, hDC, MENU_POPUPITEM, nState, &m.rc, NULL);
        // The icon's square, centred in the 24-pixel gutter and the 22-pixel row, so 4 pixels from
        // the left and 3 from the top. Right and bottom are filled in next.
        RECT rcBox = {m.rc.left + (kMenuIconArea - kIcon) / 2, m.rc.top + (m.rc.bottom - m.rc.top - kIcon) / 2, 0, 0};
        rcBox.right = rcBox.left + kIcon;
        rcBox.bottom = rcBox.top + kIcon;
        if (m.bChecked) {
            // The check background is 20 by 20, two pixels larger on each side than the icon. It
            // is drawn before the icon so that it shows as a frame around it; a checked row
            // without an icon gets the tick instead.
            RECT rcCheck = rcBox;
            ::InflateRect(&rcCheck, 2, 2);
            ::DrawThemeBackground(t.hMenu, hDC, MENU_POPUPCHECKBACKGROUND, m.nIcon >= 0 ? MCB_BITMAP : MCB_NORMAL,
                                  &rcCheck, NULL);
            if (m.nIcon < 0)
                ::DrawThemeBackground(t.hMenu, hDC, MENU_POPUPCHECK, MC_CHECKMARKNORMAL, &rcCheck, NULL);
        }
        if (m.nIcon >= 0)
            s.strip.Draw(hDC, m.nIcon, rcBox.left, rcBox.top, m.bEnabled);
        const COLORREF clrText = ::GetSysColor(m.bEnabled ? COLOR_MENUTEXT : COLOR_GRAYTEXT);
        RECT rcText = {m.rc.left + kMenuIconArea + 8, m.rc.top + 1, m.rc.right - 3, m.rc.bottom - 1};
        DrawPlatformText(hDC, m.pszText, rcText, DT_SINGLELINE | DT_VCENTER, clrText);
        // Only the empty string has to be caught here, since separators, whose shortcut is null,
        // have already been skipped.
        if (m.pszAccel[0] != 0) {
            RECT rcAccel = rcText;
            // Together with the text's own inset of 3 this ends the shortcut 24 pixels from the
            // row's right edge, clear of the 16-pixel arrow cell.
            rcAccel.right -= 21;
            DrawPlatformText(hDC, m.pszAccel, rcAccel, DT_SINGLELINE | DT_VCENTER | DT_RIGHT, clrText);
        }
        if (m.bPopup) {
            RECT rcArrow = {m.rc.right - kMenuArrowCell, m.rc.top, m.rc.right, m.rc.bottom};
            ::DrawThemeBackground(t.hMenu, hDC, MENU_POPUPSUBMENU, m.bEnabled ? MSM_NORMAL : MSM_DISABLED, &rcArrow,
                                  NULL);
        }
    }
    ::SelectObject(hDC, hOldFont);
    ::SetBkMode(hDC, nOldMode);
}

// ---- The race --------------------------------------------------------

// The common target: a 32-bit DIB section in a memory DC.
struct Canvas {
    HDC hDC;
    HBITMAP hBitmap;
    HGDIOBJ hOld;
    // Points into the bitmap's memory, so it is valid only while the bitmap lives. GDI may still
    // hold back drawing calls, so GdiFlush has to come before any read.
    const DWORD* pBits;
    Canvas()
    {
        BITMAPINFO info = {};
        // The negative height puts the top row first, so the pixel at (x, y) is pBits[y * 1600 +
        // x].
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kCanvasWidth, -kCanvasHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pvBits = NULL;
        hDC = ::CreateCompatibleDC(NULL);
        hBitmap = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &pvBits, NULL, 0);
        pBits = static_cast<const DWORD*>(pvBits);
        hOld = ::SelectObject(hDC, hBitmap);
    }
    ~Canvas()
    {
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
    }
    void Clear() { ::PatBlt(hDC, 0, 0, kCanvasWidth, kCanvasHeight, WHITENESS); }
    // The number of different colours inside a rectangle.
    size_t Colours(const RECT& rc) const
    {
        ::GdiFlush();
        // The top byte is masked off before counting, because drawing calls may leave different
        // values there for the same visible colour.
        std::set<DWORD> colours;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                colours.insert(pBits[y * kCanvasWidth + x] & 0xFFFFFF);
        return colours.size();
    }
};

// One thing to time. The area is only used by the check for empty painting in main, so the
// sub-parts leave it zero, and they leave the side's name empty because they are listed by one
// name.
struct Contender {
    const char* pszStrip;
    const char* pszSide;
    std::function<void()> paint;
    RECT rcArea;
    // Starts far above any real frame time, so the first measurement always replaces it.
    double dBest = 1e9; // seconds per frame
};

// Paints frames until the time is up; seconds per frame.
double TimeFrames(const Contender& c, double dSeconds)
{
    const double dStart = BenchNow();
    long nFrames = 0;
    double dElapsed = 0;
    do {
        c.paint();
        ++nFrames;
        // The flush makes sure that batched drawing is finished before the clock is read. Doing
        // this at every eighth frame keeps its cost out of the result, while short runs check each
        // frame so as not to overshoot by much. At 3 ms a frame and a limit of 1 s, the loop stops
        // after 336 frames, not 334.
        if ((nFrames & 7) == 0 || dSeconds < 0.2) {
            ::GdiFlush();
            dElapsed = BenchNow() - dStart;
        }
    } while (dElapsed < dSeconds);
    // The loop can end only right after a clock reading, so the time and the frame count belong
    // together. It runs at least once, so the count is never zero.
    return dElapsed / nFrames;
}

// Finds a result by its two names instead of its position, so the list in main can be reordered. A
// name that matches nothing stops the program, since no ratio could be computed.
const Contender& Find(const std::vector<Contender>& all, const char* pszStrip, const char* pszSide)
{
    for (const Contender& c : all)
        if (std::strcmp(c.pszStrip, pszStrip) == 0 && std::strcmp(c.pszSide, pszSide) == 0)
            return c;
    std::abort();
}

bool CheckThemes(const Themes& t)
{
    struct Need {
        HTHEME hTheme;
        const char* pszName;
        int nPart;
    } needs[] = {
        {t.hToolbar, "TOOLBAR TP_BUTTON", TP_BUTTON},
        {t.hToolbar, "TOOLBAR TP_SPLITBUTTON", TP_SPLITBUTTON},
        {t.hToolbar, "TOOLBAR TP_SPLITBUTTONDROPDOWN", TP_SPLITBUTTONDROPDOWN},
        {t.hTab, "TAB TABP_PANE", TABP_PANE},
        {t.hTab, "TAB TABP_TOPTABITEM", TABP_TOPTABITEM},
        {t.hTab, "TAB TABP_TABITEM", TABP_TABITEM},
        {t.hMenu, "MENU MENU_POPUPBACKGROUND", MENU_POPUPBACKGROUND},
        {t.hMenu, "MENU MENU_POPUPBORDERS", MENU_POPUPBORDERS},
        {t.hMenu, "MENU MENU_POPUPGUTTER", MENU_POPUPGUTTER},
        {t.hMenu, "MENU MENU_POPUPITEM", MENU_POPUPITEM},
        {t.hMenu, "MENU MENU_POPUPSEPARATOR", MENU_POPUPSEPARATOR},
        {t.hMenu, "MENU MENU_POPUPCHECKBACKGROUND", MENU_POPUPCHECKBACKGROUND},
        {t.hMenu, "MENU MENU_POPUPCHECK", MENU_POPUPCHECK},
        {t.hMenu, "MENU MENU_POPUPSUBMENU", MENU_POPUPSUBMENU},
    };
    // The loop goes on after a miss, so one run names every part the theme lacks. The null test
    // comes first, which keeps an unopened theme away from IsThemePartDefined.
    bool bAll = true;
    for (const Need& n : needs)
        if (n.hTheme == NULL || !::IsThemePartDefined(n.hTheme, n.nPart, 0)) {
            std::printf("uxtheme: %s is not in the active theme\n", n.pszName);
            bAll = false;
        }
    return bAll;
}

// The sub-parts of our strips, each timed alone, beside the platform calls
// they are made of: where the time goes.
int TimeParts(Canvas& canvas, CDC& dc, Scene& s, const Themes& t, double dSeconds, int nRounds)
{
    HDC hDC = dc.GetSafeHdc();
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // Paints only the buttons, without background or gripper and with no icon. Comparing the runs
    // with and without text shows what the labels cost.
    auto buttons = [&](bool bText) {
        for (int i = 0; i < kButtonCount; ++i) {
            ToolbarButton& b = s.buttons[i];
            ButtonData data(&b.button, true, b.rc, bText ? b.pszText : L"", NULL, true, b.bHover,
                            b.bPressed || b.bChecked, false, b.bEnabled, true, false, false,
                            ExtAlign::Start | ExtAlign::Middle, NULL, b.bDropDown);
            data.m_bChecked = b.bChecked;
            data.m_bSeparatedDropDown = b.bSeparated;
            pPM->PaintPushButton(dc, data);
        }
    };
    auto iconsOnButtons = [&](bool bHover) {
        for (int i = 0; i < kButtonCount; ++i)
            pPM->PaintIconOnButton(dc, true, &s.icons[i], s.buttons[i].rc, false, true, bHover,
                                   ExtAlign::Start | ExtAlign::Middle, false, NULL, NULL, NULL);
    };
    auto drawTexts = [&](bool bSelectEach) {
        // Selecting the font once or around every text is the only difference between the two
        // modes, so their gap is the cost of the extra SelectObject calls.
        HGDIOBJ hFirst = bSelectEach ? NULL : ::SelectObject(hDC, s.hFont);
        for (int i = 0; i < kButtonCount; ++i) {
            HGDIOBJ hOld = bSelectEach ? ::SelectObject(hDC, s.hFont) : NULL;
            RECT rc = s.buttons[i].rc;
            ::DrawText(hDC, s.buttons[i].pszText, -1, &rc, DT_SINGLELINE | DT_VCENTER);
            if (bSelectEach)
                ::SelectObject(hDC, hOld);
        }
        if (!bSelectEach)
            ::SelectObject(hDC, hFirst);
    };
    // The loop below picks the entries that use kept icons by their position, so the first six
    // have to stay in this order: three without icons, then the three with kept ones.
    std::vector<Contender> parts = {
        {"toolbar, ours without icons", "", [&] { PaintToolbarOurs(dc, s, false); }, {}},
        {"tabs, ours without icons", "", [&] { PaintTabsOurs(dc, s, false); }, {}},
        {"menu, ours without icons", "", [&] { PaintMenuOurs(dc, s, false); }, {}},
        {"toolbar, ours with icons kept as sections", "", [&] { PaintToolbarOurs(dc, s); }, {}},
        {"tabs, ours with icons kept as sections", "", [&] { PaintTabsOurs(dc, s); }, {}},
        {"menu, ours with icons kept as sections", "", [&] { PaintMenuOurs(dc, s); }, {}},
        {"20 toolbar buttons, no icon, no text", "", [&] { buttons(false); }, {}},
        {"20 toolbar buttons, text, no icon", "", [&] { buttons(true); }, {}},
        {"20 PaintIconOnButton, idle", "", [&] { iconsOnButtons(false); }, {}},
        {"20 PaintIconOnButton, hovered", "", [&] { iconsOnButtons(true); }, {}},
        {"20 CExtCmdIcon::Paint", "",
         [&] {
             for (int i = 0; i < kButtonCount; ++i)
                 s.icons[i].Paint(pPM, hDC, s.buttons[i].rc.left, 4);
         },
         {}},
        {"20 AlphaBlend from a kept section", "",
         [&] {
             for (int i = 0; i < kButtonCount; ++i)
                 s.strip.Draw(hDC, i, s.buttons[i].rc.left, 4, true);
         },
         {}},
        {"20 AlphaBlend through a new DC and section", "",
         [&] {
             for (int i = 0; i < kButtonCount; ++i) {
                 // Builds and destroys everything for each icon on purpose: set against the entry
                 // that blends from a kept section, this shows the price of the setup.
                 HDC hMem = ::CreateCompatibleDC(hDC);
                 HBITMAP hSection = s.icons[i].m_bmpNormal.CreateBitmapHandleOnDC(hDC, false);
                 HGDIOBJ hOld = ::SelectObject(hMem, hSection);
                 BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
                 ::AlphaBlend(hDC, s.buttons[i].rc.left, 4, kIcon, kIcon, hMem, 0, 0, kIcon, kIcon, bf);
                 ::SelectObject(hMem, hOld);
                 ::DeleteObject(hSection);
                 ::DeleteDC(hMem);
             }
         },
         {}},
        {"20 CreateCompatibleDC and DeleteDC", "",
         [&] {
             for (int i = 0; i < kButtonCount; ++i)
                 ::DeleteDC(::CreateCompatibleDC(hDC));
         },
         {}},
        {"20 DrawText, font selected once", "", [&] { drawTexts(false); }, {}},
        {"20 DrawText, font selected and put back each", "", [&] { drawTexts(true); }, {}},
        {"20 TP_BUTTON", "",
         [&] {
             for (int i = 0; i < kButtonCount; ++i)
                 ::DrawThemeBackground(t.hToolbar, hDC, TP_BUTTON, TS_HOT, &s.buttons[i].rc, NULL);
         },
         {}},
    };
    // The kept sections give the same pixels: all three strips both ways.
    auto paintAll = [&](bool bKept) {
        // Each call sets its own mode, so the comparison below does not depend on which of the two
        // calls runs first.
        s.bKeptIcons = bKept;
        canvas.Clear();
        PaintToolbarOurs(dc, s);
        PaintTabsOurs(dc, s);
        PaintMenuOurs(dc, s);
        ::GdiFlush();
        // A copy is needed because the second pass paints over the same canvas. It holds all
        // 1,280,000 pixels, so a stray pixel outside the strips counts as a difference too.
        return std::vector<DWORD>(canvas.pBits, canvas.pBits + kCanvasWidth * kCanvasHeight);
    };
    // This runs before any timing, so sections made in the kept pass are already there when the
    // timed rounds begin.
    const bool bSamePixels = paintAll(false) == paintAll(true);
    for (int r = 0; r < nRounds; ++r)
        for (size_t k = 0; k < parts.size(); ++k) {
            // Turned on for entries 3 to 5 only. Those call the same painters as the full strips,
            // and this flag alone makes them draw from kept sections.
            s.bKeptIcons = k < 6 && k >= 3;
            // The lowest time is the one least disturbed by other work on the machine. Each round
            // goes through all the parts, so a slow spell does not hit only one of them.
            parts[k].dBest = std::min(parts[k].dBest, TimeFrames(parts[k], dSeconds));
        }
    s.bKeptIcons = false;
    for (const Contender& c : parts)
        std::printf("part %-45s %9.1f us\n", c.pszStrip, c.dBest * 1e6);
    std::printf("icons kept as sections paint the same pixels: %s\n", bSamePixels ? "yes" : "no");
    return 0;
}

}  // namespace

// Exits with 0 after a full run, 1 when there is no themed reference or a contender painted
// nothing, and 2 for unusable arguments.
int main()
{
    std::vector<std::wstring> args = BenchArguments();
    // "parts" first: the sub-parts of our strips instead of the race.
    const bool bParts = !args.empty() && args[0] == L"parts";
    // Once the word is removed, the seconds and rounds sit at the same positions in both modes.
    if (bParts)
        args.erase(args.begin());
    // A missing argument means one second and five rounds. Text that is not a number is read as 0
    // and so ends in the usage message below.
    const double dSeconds = args.size() >= 1 ? _wtof(args[0].c_str()) : 1.0;
    const int nRounds = args.size() >= 2 ? _wtoi(args[1].c_str()) : 5;
    if (dSeconds <= 0 || nRounds <= 0) {
        std::printf("usage: bench_paint_controls [parts] SECONDS ROUNDS\n");
        return 2;
    }
    Themes themes;
    if (!::IsThemeActive() || !CheckThemes(themes)) {
        std::printf("paint-controls: no themed reference (Wine's theme is not active)\n");
        return 1;
    }
    Canvas canvas;
    CDC dc;
    // Our painters want a CDC and the platform's a plain HDC. Attaching gives both the same DC,
    // and so the same bitmap.
    dc.Attach(canvas.hDC);
    Scene scene;
    scene.hFont = (HFONT)g_PaintManagerHolder->FontAt(3).GetSafeHandle();
    LayOutToolbar(scene, canvas.hDC);
    LayOutTabs(scene, canvas.hDC);
    LayOutMenu(scene);
    if (bParts) {
        const int nResult = TimeParts(canvas, dc, scene, themes, dSeconds, nRounds);
        // Gives the DC back to the canvas, which deletes it. A CDC that is still attached would
        // delete it in its own destructor, before the canvas has put its old bitmap back.
        dc.Detach();
        return nResult;
    }

    // Has to come after the layout, because the areas are copied here. The lambdas only hold
    // references and read the scene again at each call.
    std::vector<Contender> contenders = {
        {"toolbar", "ours", [&] { PaintToolbarOurs(dc, scene); }, scene.rcToolbar},
        {"toolbar", "uxtheme", [&] { PaintToolbarThemed(canvas.hDC, scene, themes); }, scene.rcToolbar},
        {"toolbar", "DrawFrameControl", [&] { PaintToolbarClassic(canvas.hDC, scene); }, scene.rcToolbar},
        {"tabs", "ours", [&] { PaintTabsOurs(dc, scene); }, scene.rcTabClient},
        {"tabs", "uxtheme", [&] { PaintTabsThemed(canvas.hDC, scene, themes); }, scene.rcTabClient},
        {"menu", "ours", [&] { PaintMenuOurs(dc, scene); }, scene.rcMenu},
        {"menu", "uxtheme", [&] { PaintMenuThemed(canvas.hDC, scene, themes); }, scene.rcMenu},
    };
    // A first frame of each: the icons' one-time work, and a check that
    // every contender really paints its strip.
    for (const Contender& c : contenders) {
        canvas.Clear();
        c.paint();
        // On the cleared canvas a strip that was not painted has one colour, and a flat fill adds
        // little to that. Text, icons and borders bring far more than four.
        if (canvas.Colours(c.rcArea) < 4) {
            std::printf("paint-controls: %s %s painted nothing\n", c.pszStrip, c.pszSide);
            return 1;
        }
    }
    // Rounds alternate the order, so that no contender always follows the
    // same one.
    for (int r = 0; r < nRounds; ++r)
        for (size_t k = 0; k < contenders.size(); ++k) {
            // Even rounds run forwards and odd ones backwards: with seven contenders, the first
            // one of round 1 is number 6.
            Contender& c = contenders[r % 2 == 0 ? k : contenders.size() - 1 - k];
            c.dBest = std::min(c.dBest, TimeFrames(c, dSeconds));
        }
    dc.Detach();

    const char* strips[] = {"toolbar", "tabs", "menu"};
    const char* descriptions[] = {"20 buttons, gripper, background", "20 tabs", "30 items, frame"};
    // The final figure divides the summed times, so a slow strip weighs more than a quick one.
    // With 1, 1 and 6 ms against 2, 2 and 3 ms it is 8 / 7 = 1.14, although the three ratios
    // average 1.00.
    double dOurs = 0, dThemed = 0;
    for (int n = 0; n < 3; ++n) {
        // Below 1.00 means that our side needs less time for the strip than the themed one.
        const double o = Find(contenders, strips[n], "ours").dBest, u = Find(contenders, strips[n], "uxtheme").dBest;
        dOurs += o, dThemed += u;
        std::printf("%s (%s): ours %.3f ms, uxtheme %.3f ms per frame (best of %d, >= %g s each): %.2f\n", strips[n],
                    descriptions[n], o * 1e3, u * 1e3, nRounds, dSeconds, o / u);
    }
    const double dOursBar = Find(contenders, "toolbar", "ours").dBest;
    // The classic toolbar is reported on its own and stays out of the totals, which cover only the
    // strips that both sides draw.
    const double dClassic = Find(contenders, "toolbar", "DrawFrameControl").dBest;
    std::printf("toolbar with DrawFrameControl push buttons: %.3f ms per frame\n", dClassic * 1e3);
    std::printf("paint-toolbar-classic: %.2f (ours vs DrawFrameControl)\n", dOursBar / dClassic);
    std::printf("paint-controls: %.2f (ours vs uxtheme)\n", dOurs / dThemed);
    return 0;
}
