// Tab strips: item colours per state and the one content painter both looks
// share, the strip's client area and border line, its buttons, the
// separators between items, item spacing and the tab page container frame.
#include "ExtPaintManager.h"

#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtControlBar.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintTabButtonGlyph.h"
#include "ExtTabWnd.h"
#include "ExtUxTheme.h"

#include <algorithm>
#include <string>

namespace {

// Colour-table indexes of the system colours used here.
enum : int {
    // GetColor takes these and the numbers below through the same parameter, so one conditional
    // can choose between a system colour and an index of the manager's own.
    kFace = COLOR_3DFACE,
    kShadow = COLOR_3DSHADOW,
    kBtnText = COLOR_BTNTEXT,
    kHilight = COLOR_3DHILIGHT,
    kDkShadow = COLOR_3DDKSHADOW,
    kLight = COLOR_3DLIGHT,
};
const int kDisabledText = 1017;
const int kBarFace = 1000;
const int kPageFrame = 1033;
const int kXpTabFace = 2000;

// Hit codes of the strip's buttons.
enum : LONG {
    kButtonPrevious = -4,
    kButtonNext = -5,
    kButtonHelp = -6,
    kButtonClose = -7,
    kButtonTabList = -8,
    kButtonHome = -9,
    kButtonEnd = -10,
};

// A one-pixel line from one point toward another, the end point left out
// (as a pen's LineTo draws it); lines run along one axis only.
void LineTo(HDC hDC, POINT& pt, int x, int y, COLORREF clr)
{
    RECT rc;
    if (pt.y == y) {
        rc.top = y;
        rc.bottom = y + 1;
        if (x >= pt.x) {
            rc.left = pt.x;
            rc.right = x;
        } else {
            // Drawn backwards, the start pixel is kept and the end left out: from 10 to 4 the line
            // covers 5 to 10.
            rc.left = x + 1;
            rc.right = pt.x + 1;
        }
    } else {
        rc.left = pt.x;
        rc.right = pt.x + 1;
        if (y >= pt.y) {
            rc.top = pt.y;
            rc.bottom = y;
        } else {
            rc.top = y + 1;
            rc.bottom = pt.y + 1;
        }
    }
    ExtFillSolid(hDC, rc, clr);
    // The point moves to the end that was left out, so the next call starts on that pixel and
    // closes the corner.
    pt.x = x;
    pt.y = y;
}

// Selects a font for the call and puts the old one back; a font made for
// the call is deleted then.
class TabFont {
public:
    // The font is in the DC from here until the object goes out of scope. With bOwned set, the
    // object also takes over deleting it.
    TabFont(HDC hDC, HFONT hFont, bool bOwned)
        : m_hDC(hDC), m_hFont(hFont), m_bOwned(bOwned), m_hOld(::SelectObject(hDC, hFont))
    {
    }
    ~TabFont()
    {
        ::SelectObject(m_hDC, m_hOld);
        // Deleted only after the old font is back, since GDI does not delete a selected font.
        if (m_bOwned)
            ::DeleteObject(m_hFont);
    }
    // A copy would put the old font back twice and delete an owned font twice.
    TabFont(const TabFont&) = delete;
    TabFont& operator=(const TabFont&) = delete;

private:
    HDC m_hDC;
    HFONT m_hFont;
    bool m_bOwned;
    HGDIOBJ m_hOld;
};

// Keeps the DC's text alignment.
class TextAlignKeeper {
public:
    // Only reads the setting; the caller changes it afterwards, and the destructor sets it back.
    explicit TextAlignKeeper(HDC hDC) : m_hDC(hDC), m_nAlign(::GetTextAlign(hDC)) {}
    ~TextAlignKeeper() { ::SetTextAlign(m_hDC, m_nAlign); }

private:
    HDC m_hDC;
    UINT m_nAlign;
};

// The caption-button glyph of a strip button, or -1 for a code that has
// none.
int TabButtonGlyphNumber(LONG nHitTest, bool bHorizontal, bool bEnabled)
{
    // The previous and next buttons have separate glyphs for the disabled state, the others look
    // the same in both. An enabled previous button gives 4 on a horizontal strip and 2 on a
    // vertical one.
    switch (nHitTest) {
    case kButtonPrevious:
        return bHorizontal ? (bEnabled ? 4 : 19) : (bEnabled ? 2 : 17);
    case kButtonNext:
        return bHorizontal ? (bEnabled ? 5 : 20) : (bEnabled ? 3 : 18);
    case kButtonHelp:
        return 9;
    case kButtonClose:
        return 1;
    case kButtonTabList:
        return 45;
    case kButtonHome:
        return bHorizontal ? 53 : 52;
    case kButtonEnd:
        return bHorizontal ? 55 : 54;
    default:
        return -1;
    }
}

// The text with every "&" taken out; nMnemonic gets the index of the letter
// the first one marked, or -1.
std::wstring WithoutAmpersands(LPCTSTR lpszText, int& nMnemonic)
{
    std::wstring text;
    nMnemonic = -1;
    for (const TCHAR* p = lpszText; *p != 0; ++p) {
        if (*p == _T('&')) {
            // The index counts in the stripped text, so it can be used directly to measure it:
            // "Sa&ve" gives "Save" and 2. An "&" at the very end marks nothing.
            if (nMnemonic < 0 && p[1] != 0 && p[1] != _T('&'))
                nMnemonic = (int)text.size();
            continue;
        }
        text += *p;
    }
    return text;
}

// Colours of an item for its state, where the caller left them to the look.
struct TabColors {
    // A field of -1 is still open and is filled in by ResolveTabColors.
    COLORREF clrText, clrBk, clrLight, clrShadow, clrDark;
};

// Replaces only the fields that are still -1, so colours set by the caller or by an attached bar
// stay as they are. The two looks differ in their choices through bXp alone.
void ResolveTabColors(CExtPaintManager& pm, bool bXp, bool bSelected, bool bGroupedMode, bool bEnabled,
                      CObject* pHelper, LPARAM lParam, TabColors& colors)
{
    auto color = [&](int n) { return pm.GetColor(n, pHelper, lParam); };
    // In group mode the unselected items get the same text colour as the selected one.
    const bool bStrong = bSelected || bGroupedMode;
    if (colors.clrText == COLORREF(-1)) {
        if (!bEnabled)
            colors.clrText = color(bXp || bStrong ? kDisabledText : kFace);
        else if (bXp)
            colors.clrText = color(bStrong ? kBtnText : kShadow);
        else
            colors.clrText = color(bStrong ? kBtnText : kHilight);
    }
    // The separate XP face is for ordinary strips; in group mode both looks use the button face.
    if (colors.clrBk == COLORREF(-1))
        colors.clrBk = color(bXp && !bGroupedMode ? kXpTabFace : kFace);
    if (colors.clrLight == COLORREF(-1))
        colors.clrLight = color(bGroupedMode ? kShadow : kHilight);
    // With the line before it, group mode gives light and shadow the same colour, so the item's
    // frame comes out in one colour.
    if (colors.clrShadow == COLORREF(-1))
        colors.clrShadow = color(bGroupedMode ? kShadow : kDkShadow);
    if (colors.clrDark == COLORREF(-1))
        colors.clrDark = color(bXp || bGroupedMode ? kShadow : kLight);
}

// The common path of both PaintTabItem methods. It reads from the helper object what the
// parameters do not carry, such as the close button, the enabled state and the strip's styles,
// then settles the open colours and calls PaintTabItemContent. TabColors comes by value, so the
// changes stay in this call.
void PaintTabItemWithColors(CExtPaintManager& pm, bool bXp, CDC& dc, bool bTopLeft, bool bHorizontal,
                            bool bSelected, bool bCenteredText, bool bGroupedMode, bool bInGroupActive,
                            bool bInvertedVerticalText, const RECT& rcEntireItem, CSize sizeTextMeasured,
                            CFont* pFont, LPCTSTR lpszText, CExtCmdIcon* pIcon, CObject* pHelperSrc, LPARAM lParam,
                            TabColors colors, bool bCompositedText)
{
    // These values hold when the helper is neither a tab strip nor a bar button, or when the strip
    // has no item for lParam: enabled, no close button, icons and mnemonics allowed.
    CExtCmdIcon* pIconClose = NULL;
    int nCloseState = CExtCmdIcon::stateNormal;
    RECT rcClose = {0, 0, 0, 0};
    bool bNoPrefix = false;
    bool bEnabled = true;
    bool bNoIcons = false;
    const bool bBarButton = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarButton));
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtTabWnd))) {
        CExtTabWnd* pStrip = static_cast<CExtTabWnd*>(pHelperSrc);
        bNoPrefix = (pStrip->GetTabStyleEx() & CExtTabWnd::tabExNoMnemonics) != 0;
        bNoIcons = (pStrip->GetTabStyle() & CExtTabWnd::tabNoIcons) != 0;
        // For a tab strip lParam is the item's index.
        if (CExtTabWnd::TAB_ITEM_INFO* pItem = pStrip->GetItem((int)lParam)) {
            pIconClose = pStrip->GetItemCloseButtonIcon(pItem);
            nCloseState = pStrip->GetItemCloseButtonState(pItem);
            rcClose = pItem->GetCloseButtonRect();
            bEnabled = pItem->IsEnabled();
            CObject* pAttached = pItem->GetAttachedObject();
            if (pAttached != NULL && pAttached->IsKindOf(RUNTIME_CLASS(CExtDynamicControlBar))) {
                CExtDynamicControlBar* pBar = static_cast<CExtDynamicControlBar*>(pAttached);
                bool bUseCustom = false;
                // The bar must both answer the query and set the flag. Its item is then painted as
                // selected, whether it is or not, and a colour of -1 from the bar is still
                // resolved below.
                if (pBar->QueryCustomTabColors(bUseCustom) && bUseCustom) {
                    bSelected = true;
                    colors.clrText = pBar->m_clrTabText;
                    colors.clrBk = pBar->m_clrTabBk;
                }
            }
        }
    } else if (bBarButton)
        bEnabled = static_cast<CExtBarButton*>(pHelperSrc)->IsEnabled();
    // Has to come after the helper lookups, because they may change bEnabled, bSelected and two of
    // the colours.
    ResolveTabColors(pm, bXp, bSelected, bGroupedMode, bEnabled, pHelperSrc, lParam, colors);
    // Without an icon to draw, the content painter reserves no room for one.
    const bool bDrawIcon = pIcon != NULL && !pIcon->IsEmpty() && !bNoIcons;
    pm.PaintTabItemContent(dc, bTopLeft, bHorizontal, bSelected, bCenteredText, bGroupedMode, bInGroupActive,
                           bInvertedVerticalText, rcEntireItem, sizeTextMeasured, pFont, lpszText, bEnabled, bDrawIcon,
                           pIcon, colors.clrText, colors.clrBk, colors.clrLight, colors.clrShadow, colors.clrDark,
                           bCompositedText, pIconClose, nCloseState, rcClose, bNoPrefix, !bBarButton, pHelperSrc,
                           lParam);
}

// The outline of a selected item, toward the page open.
void PaintSelectedOutline(HDC hDC, const CRect& rcItem, bool bTopLeft, bool bHorizontal, COLORREF clrLight,
                          COLORREF clrShadow, COLORREF clrBk)
{
    // Grows the item by one pixel at its left or top end and by one toward the page. A horizontal
    // item at the top, from 10 to 60 and 0 to 20, becomes 9 to 60 and 0 to 21.
    CRect rc = rcItem;
    if (bHorizontal) {
        rc.left--;
        if (bTopLeft)
            rc.bottom++;
        else
            rc.top--;
    } else {
        rc.top--;
        if (bTopLeft)
            rc.right++;
        else
            rc.left--;
    }
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    // The outline needs both colours; if one is -1, only the inside is filled.
    if (clrLight != COLORREF(-1) && clrShadow != COLORREF(-1)) {
        POINT pt;
        // Three sides are drawn and the page side is left out. For the rectangle 9 to 60 by 0 to
        // 21, the left line covers rows 1 to 21, the top line x = 9 to 59 including the corner,
        // and the right line rows 0 to 19, over the last pixel of the top line.
        if (bHorizontal && bTopLeft) {
            pt = {L, B};
            LineTo(hDC, pt, L, T, clrLight);
            LineTo(hDC, pt, R, T, clrLight);
            pt = {R - 1, T};
            LineTo(hDC, pt, R - 1, B - 1, clrShadow);
        } else if (bHorizontal) {
            pt = {L, T - 1};
            LineTo(hDC, pt, L, B, clrLight);
            pt = {L, B - 1};
            LineTo(hDC, pt, R - 1, B - 1, clrShadow);
            LineTo(hDC, pt, R - 1, T - 1, clrShadow);
        } else if (bTopLeft) {
            pt = {R - 1, T};
            LineTo(hDC, pt, L, T, clrLight);
            LineTo(hDC, pt, L, B, clrLight);
            pt = {L, B - 1};
            LineTo(hDC, pt, R - 1, B - 1, clrShadow);
        } else {
            pt = {L, T};
            LineTo(hDC, pt, R, T, clrLight);
            pt = {R - 1, T};
            LineTo(hDC, pt, R - 1, B - 1, clrShadow);
            LineTo(hDC, pt, L, B - 1, clrShadow);
        }
    }
    if (clrBk == COLORREF(-1))
        return;
    // The inside merges with the page: its page side stays open.
    CRect rcInside(L + 1, T + 1, R - 1, B - 1);
    // Takes the fill through to the page side, into the pixel the item grew by. Where the strip's
    // border line runs along the item's edge, the fill covers it, and tab and page join.
    if (bHorizontal && bTopLeft)
        rcInside.bottom = B;
    else if (bHorizontal)
        rcInside.top = T;
    else if (bTopLeft)
        rcInside.right = R;
    else
        rcInside.left = L;
    ExtFillSolid(hDC, rcInside, clrBk);
}

// Vertical item text, turned along the strip, with its mnemonic as a line.
void PaintVerticalTabText(CDC& dc, CRect rcText, const CRect& rcContent, CSize sizeTextMeasured, HFONT hFont,
                          LPCTSTR lpszText, bool bCenteredText, bool bInverted, bool bNoPrefix, COLORREF clrText)
{
    // The text column is 6 pixels wider than the content, counted from the right edge for inverted
    // text and from the left edge otherwise: content 16 wide gives 22.
    if (bInverted)
        rcText.left = rcText.right - (rcContent.Width() + 6);
    else
        rcText.right = rcText.left + rcContent.Width() + 6;
    int nMnemonic = -1;
    // ExtTextOutW knows nothing of mnemonics, so the "&" is removed here and the underline is
    // drawn by hand at the end.
    std::wstring text = bNoPrefix ? std::wstring(lpszText) : WithoutAmpersands(lpszText, nMnemonic);
    if (text.empty())
        return;

    // The caller's font, turned for the reading direction unless it already
    // is; a turned copy lives for this call only.
    LOGFONT lf;
    bool bOwned = false;
    HFONT hTurned = hFont;
    // Escapement is in tenths of a degree: 900 reads upward, 2700 downward. A font that already
    // has an angle is used as it is, and if the copy cannot be made, the caller's font is used
    // unturned and is not deleted.
    if (::GetObject(hFont, sizeof(lf), &lf) == sizeof(lf) && lf.lfEscapement == 0) {
        lf.lfEscapement = lf.lfOrientation = bInverted ? 900 : 2700;
        if (HFONT hMade = ::CreateFontIndirect(&lf)) {
            hTurned = hMade;
            bOwned = true;
        }
    }
    // Extents along the text, in the font as it reads horizontally.
    SIZE sizeBefore = {0, 0}, sizeThrough = {0, 0}, sizeAll = {0, 0};
    {
        // The inner block puts the DC's old font back before the turned one is selected, so that
        // both guards restore the right font.
        TabFont flat(dc, hFont, false);
        ::GetTextExtentPoint32W(dc, text.c_str(), (int)text.size(), &sizeAll);
        // The two widths enclose the letter: for "Save" with index 2 they measure "Sa" and "Sav".
        if (nMnemonic >= 0) {
            ::GetTextExtentPoint32W(dc, text.c_str(), nMnemonic, &sizeBefore);
            ::GetTextExtentPoint32W(dc, text.c_str(), nMnemonic + 1, &sizeThrough);
        }
    }
    // The caller's measurement is preferred; zero or less in either direction is replaced by the
    // extent just taken.
    const int nTextHeight = sizeTextMeasured.cy > 0 ? sizeTextMeasured.cy : sizeAll.cy;
    const int nTextLength = sizeTextMeasured.cx > 0 ? sizeTextMeasured.cx : sizeAll.cx;
    CRect rcMoved = rcText;
    // The text is placed by its baseline, which runs upright here. Letters of downward text stand
    // to the right of it and those of inverted text to the left, so half the text height centres
    // them: a height of 14 moves the baseline by 7.
    rcMoved.OffsetRect(bInverted ? nTextHeight / 2 : -nTextHeight / 2, 0);
    const int x = rcMoved.CenterPoint().x;
    int y;
    UINT nAlign = TA_BASELINE;
    // Centred text is anchored at its middle. Otherwise the anchor is the start of the text, which
    // for downward text lies 4 pixels below the top.
    if (bCenteredText) {
        nAlign |= TA_CENTER;
        y = rcMoved.CenterPoint().y;
    } else
        y = rcMoved.top + (bInverted ? nTextLength - 4 : 4);

    // From here the guard deletes a turned copy. No path returns between making the copy and this
    // line, so a new early return in between would leak the font.
    TabFont turned(dc, hTurned, bOwned);
    TextAlignKeeper keepAlign(dc);
    ::SetTextAlign(dc, nAlign);
    ::SetTextColor(dc, clrText);
    ::ExtTextOutW(dc, x, y, ETO_CLIPPED, &rcText, text.c_str(), (UINT)text.size(), NULL);
    if (nMnemonic < 0)
        return;
    // Where the text starts along the strip, and the line on the side of
    // the letters' feet.
    int nStart = bCenteredText ? (bInverted ? y + sizeAll.cx / 2 : y - sizeAll.cx / 2) : y;
    // Inverted text runs upward, so the widths are subtracted from the start: start 100 with
    // widths 12 and 19 gives rows 81 to 87. Downward text adds them instead.
    RECT rcLine;
    if (bInverted)
        rcLine = {x + 1, nStart - sizeThrough.cx, x + 2, nStart - sizeBefore.cx};
    else
        rcLine = {x - 2, nStart + sizeBefore.cx, x - 1, nStart + sizeThrough.cx};
    ::IntersectRect(&rcLine, &rcLine, &rcText);
    ExtFillSolid(dc, rcLine, clrText);
}

// Horizontal item text drawn by the visual style with composition.
bool PaintCompositedTabText(CDC& dc, const CRect& rcText, LPCTSTR lpszText, COLORREF clrText, CObject* pHelperSrc)
{
    // Returns false when the theme cannot be opened or the drawing fails, and the caller then
    // draws the text with plain DrawText.
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    HWND hWnd = NULL;
    // The theme is opened for the helper's window if it has one, and for the desktop window if
    // not.
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CWnd)))
        hWnd = static_cast<CWnd*>(pHelperSrc)->GetSafeHwnd();
    if (theme.OpenThemeData(hWnd != NULL ? hWnd : ::GetDesktopWindow(), L"WINDOW") == NULL)
        return false;
    DTTOPTS options = {};
    options.dwSize = sizeof(options);
    options.dwFlags = DTT_TEXTCOLOR | DTT_GLOWSIZE | DTT_COMPOSITED;
    options.crText = clrText;
    options.iGlowSize = 0;
    return theme.DrawThemeTextExRects(dc, 0, 0, lpszText, -1, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                                      rcText, &options) == S_OK;
}

}  // namespace

// Classic look. Colours passed as -1 are chosen by ResolveTabColors, and the unnamed rectangle is
// not used.
void CExtPaintManager::PaintTabItem(CDC& dc, const RECT&, bool bTopLeft, bool bHorizontal, bool bSelected,
                                    bool bCenteredText, bool bGroupedMode, bool bInGroupActive,
                                    bool bInvertedVerticalText, const RECT& rcEntireItem, CSize sizeTextMeasured,
                                    CFont* pFont, LPCTSTR lpszText, CExtCmdIcon* pIcon, CObject* pHelperSrc,
                                    LPARAM lParam, COLORREF clrText, COLORREF clrBk, COLORREF clrLight,
                                    COLORREF clrShadow, COLORREF clrDark, bool bCompositedText)
{
    PaintTabItemWithColors(*this, false, dc, bTopLeft, bHorizontal, bSelected, bCenteredText, bGroupedMode,
                           bInGroupActive, bInvertedVerticalText, rcEntireItem, sizeTextMeasured, pFont, lpszText,
                           pIcon, pHelperSrc, lParam, TabColors{clrText, clrBk, clrLight, clrShadow, clrDark},
                           bCompositedText);
}

// The same path with bXp set, which changes only how the open colours are resolved.
void CExtPaintManagerXP::PaintTabItem(CDC& dc, const RECT&, bool bTopLeft, bool bHorizontal, bool bSelected,
                                      bool bCenteredText, bool bGroupedMode, bool bInGroupActive,
                                      bool bInvertedVerticalText, const RECT& rcEntireItem, CSize sizeTextMeasured,
                                      CFont* pFont, LPCTSTR lpszText, CExtCmdIcon* pIcon, CObject* pHelperSrc,
                                      LPARAM lParam, COLORREF clrText, COLORREF clrBk, COLORREF clrLight,
                                      COLORREF clrShadow, COLORREF clrDark, bool bCompositedText)
{
    PaintTabItemWithColors(*this, true, dc, bTopLeft, bHorizontal, bSelected, bCenteredText, bGroupedMode,
                           bInGroupActive, bInvertedVerticalText, rcEntireItem, sizeTextMeasured, pFont, lpszText,
                           pIcon, pHelperSrc, lParam, TabColors{clrText, clrBk, clrLight, clrShadow, clrDark},
                           bCompositedText);
}

// Paints in a fixed order, because the fill of step 1 covers the item: border and fill, icon,
// text, close button. Step 2 cuts the text area down by the icon and the close button. A border or
// fill colour that is still -1 leaves its step out.
void CExtPaintManager::PaintTabItemContent(CDC& dc, bool bTopLeft, bool bHorizontal, bool bSelected,
                                           bool bCenteredText, bool bGroupedMode, bool bInGroupActive,
                                           bool bInvertedVerticalText, const RECT& rcEntireItem,
                                           CSize sizeTextMeasured, CFont* pFont, LPCTSTR lpszText, bool bEnabled,
                                           bool bDrawIcon, CExtCmdIcon* pIcon, COLORREF clrText, COLORREF clrBk,
                                           COLORREF clrLight, COLORREF clrShadow, COLORREF clrDark,
                                           bool bCompositedText, CExtCmdIcon* pIconCloseButton,
                                           int nCloseButtonState, const RECT& rcCloseButton, bool bNoPrefix,
                                           bool bNotBarButton, CObject* pHelperSrc, LPARAM)
{
    CRect rcItem = ExtNormalizedRect(rcEntireItem);
    if (rcItem.IsRectEmpty())
        return;
    // The outline and the group frame reach beyond the item, so the clip test uses a larger
    // rectangle. With the item alone, a repaint of just that edge would be skipped.
    CRect rcVisible = rcItem;
    rcVisible.InflateRect(2, 2);
    if (!dc.RectVisible(rcVisible))
        return;

    // 1. Border.
    if (bGroupedMode) {
        CRect rc = rcItem;
        // Along the strip the frame grows by one pixel at the far end only, so touching items
        // share an edge: items 0 to 50 and 50 to 90 both draw column 50. Across the strip it grows
        // on both sides.
        if (bHorizontal) {
            rc.right++;
            rc.InflateRect(0, 1);
        } else {
            rc.bottom++;
            rc.InflateRect(1, 0);
        }
        if (clrBk != COLORREF(-1))
            ExtFillSolid(dc, rc, clrBk);
        if (clrLight != COLORREF(-1) && clrShadow != COLORREF(-1))
            ExtFrame3d(dc, rc, clrLight, clrShadow);
    } else if (bSelected)
        PaintSelectedOutline(dc, rcItem, bTopLeft, bHorizontal, clrLight, clrShadow, clrBk);
    else if (clrDark != COLORREF(-1)) {
        // An unselected item has no outline, only a line at its far edge that stops 2 pixels short
        // at both ends: 16 pixels for an item 20 high.
        RECT rcLine;
        if (bHorizontal)
            rcLine = {rcItem.right - 1, rcItem.top + 2, rcItem.right, rcItem.bottom - 2};
        else
            rcLine = {rcItem.left + 2, rcItem.bottom - 1, rcItem.right - 2, rcItem.bottom};
        ExtFillSolid(dc, rcLine, clrDark);
    }

    // 2.-3. Content and text rectangles.
    CRect rcContent = rcItem;
    rcContent.DeflateRect(2, 2);
    CRect rcText = rcContent;
    // pIcon may be null when bDrawIcon is false, so its size is read only after the test. An icon
    // 16 wide moves the text 19 pixels along.
    const CSize sizeIcon = bDrawIcon ? pIcon->GetSize() : CSize(0, 0);
    if (bDrawIcon) {
        if (bHorizontal)
            rcText.left += sizeIcon.cx + 3;
        else
            rcText.top += sizeIcon.cy + 3;
    }
    const bool bCloseButton = pIconCloseButton != NULL && !pIconCloseButton->IsEmpty();
    if (bCloseButton && !::IsRectEmpty(&rcCloseButton)) {
        // The text stops at the close button. The minimum keeps a button that lies beyond the
        // content from widening the text area.
        if (bHorizontal)
            rcText.right = std::min(rcText.right, rcCloseButton.left);
        else
            rcText.bottom = std::min(rcText.bottom, rcCloseButton.top);
    }
    const bool bHasText = lpszText != NULL && lpszText[0] != 0;

    // 4. Icon, only where it fits along the strip.
    if (bDrawIcon &&
        (bHorizontal ? rcContent.Width() >= sizeIcon.cx : rcContent.Height() >= sizeIcon.cy)) {
        UINT nAlign;
        // An icon with text beside it sits at the start of the item, and so does that of an
        // inactive group item even without text. Otherwise an icon alone is centred.
        if (bHasText || (bGroupedMode && !bInGroupActive))
            nAlign = ExtAlign::Start | ExtAlign::Top;
        else if (bCenteredText)
            nAlign = ExtAlign::Center | ExtAlign::Middle;
        else
            nAlign = ExtAlign::Center | ExtAlign::Top;
        PaintIconOnButton(dc, bHorizontal, pIcon, rcContent, false, bEnabled, false, nAlign, false, NULL, NULL, NULL);
    }

    // 5. Text.
    if (bHasText && rcText.left < rcText.right && rcText.top < rcText.bottom) {
        // Without a usable font from the caller, the manager's own is taken.
        HFONT hFont = pFont != NULL && pFont->GetSafeHandle() != NULL ? (HFONT)pFont->GetSafeHandle()
                                                                       : (HFONT)FontAt(3).GetSafeHandle();
        ExtDcTextStateKeeper keepText(dc);
        ::SetBkMode(dc, TRANSPARENT);
        if (!bHorizontal)
            PaintVerticalTabText(dc, rcText, rcContent, sizeTextMeasured, hFont, lpszText, bCenteredText,
                                 bInvertedVerticalText, bNoPrefix, clrText);
        else {
            // Not owned: the font belongs to the caller or the manager and must outlive this call.
            TabFont font(dc, hFont, false);
            // Composited drawing is tried only on request. If it reports failure, the text is
            // drawn here in the ordinary way.
            if (!bCompositedText || !PaintCompositedTabText(dc, rcText, lpszText, clrText, pHelperSrc)) {
                UINT nFormat = DT_SINGLELINE | DT_VCENTER;
                // Text on a bar button is cut off without an ellipsis.
                if (bNotBarButton)
                    nFormat |= DT_END_ELLIPSIS;
                if (bNoPrefix)
                    nFormat |= DT_NOPREFIX;
                if (bCenteredText) {
                    // Measured without the ellipsis flag to get the full width. Text is centred
                    // only if it fits: 80 pixels in a space of 60 stay left-aligned, so that the
                    // beginning remains readable.
                    CRect rcCalc(0, 0, 0, 0);
                    ::DrawText(dc, lpszText, -1, &rcCalc, DT_CALCRECT | (nFormat & ~DT_END_ELLIPSIS));
                    if (rcCalc.Width() <= rcText.Width())
                        nFormat |= DT_CENTER;
                }
                ::SetTextColor(dc, clrText);
                CRect rcDraw = rcText;
                ::DrawText(dc, lpszText, -1, &rcDraw, nFormat);
            }
        }
    }

    // 6. Close button.
    if (bCloseButton && !::IsRectEmpty(&rcCloseButton) && dc.RectVisible(&rcCloseButton))
        pIconCloseButton->PaintInRect(this, dc, rcCloseButton, nCloseButtonState, 255);
}

// Fills the client area, then the area near the border, then draws one line along an edge of the
// latter. Group mode stops after the first fill.
void CExtPaintManager::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT&,
                                          const RECT& rcTabNearBorderArea, DWORD dwOrientation, bool bGroupedMode,
                                          CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rcClient))
        return;
    const int nClient = bGroupedMode || IsHighContrastFace() ? kFace : kShadow;
    ExtFillSolid(dc, rcClient, GetColor(nClient, pHelperSrc, lParam));
    if (bGroupedMode)
        return;
    ExtFillSolid(dc, rcTabNearBorderArea, GetColor(kFace, pHelperSrc, lParam));
    // Orientations 1 and 3 put a dark line on the bottom or right edge, 0 and 2 a light one on the
    // top or left edge. Any other value leaves the fills without a line.
    const int nLine = dwOrientation == 1 || dwOrientation == 3 ? kDkShadow : kHilight;
    const CRect rc = rcTabNearBorderArea;
    RECT rcLine;
    switch (dwOrientation) {
    case 0: rcLine = {rc.left, rc.top, rc.right, rc.top + 1}; break;
    case 1: rcLine = {rc.left, rc.bottom - 1, rc.right, rc.bottom}; break;
    case 2: rcLine = {rc.left, rc.top, rc.left + 1, rc.bottom}; break;
    case 3: rcLine = {rc.right - 1, rc.top, rc.right, rc.bottom}; break;
    default: return;
    }
    ExtFillSolid(dc, rcLine, GetColor(nLine, pHelperSrc, lParam));
}

// Uses one face colour for both fills, so the area near the border does not stand out from the
// client area, and a softer shadow than the classic look for orientations 1 and 3.
void CExtPaintManagerXP::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT&,
                                            const RECT& rcTabNearBorderArea, DWORD dwOrientation, bool bGroupedMode,
                                            CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rcClient))
        return;
    const COLORREF clrFace = GetColor(kXpTabFace, pHelperSrc, lParam);
    ExtFillSolid(dc, rcClient, clrFace);
    if (bGroupedMode)
        return;
    ExtFillSolid(dc, rcTabNearBorderArea, clrFace);
    const int nLine = dwOrientation == 1 || dwOrientation == 3 ? kShadow : kHilight;
    const CRect rc = rcTabNearBorderArea;
    RECT rcLine;
    switch (dwOrientation) {
    case 0: rcLine = {rc.left, rc.top, rc.right, rc.top + 1}; break;
    case 1: rcLine = {rc.left, rc.bottom - 1, rc.right, rc.bottom}; break;
    case 2: rcLine = {rc.left, rc.top, rc.left + 1, rc.bottom}; break;
    case 3: rcLine = {rc.right - 1, rc.top, rc.right, rc.bottom}; break;
    default: return;
    }
    ExtFillSolid(dc, rcLine, GetColor(nLine, pHelperSrc, lParam));
}

// Paints the whole strip's background, inherited if possible, and then the line between items and
// page. With a helper that is not a tab strip nothing is painted at all.
void CExtPaintManager::PaintTabStripBorder(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea, const RECT&,
                                           DWORD dwOrientation, bool, CObject* pHelperSrc, LPARAM lParam)
{
    if (pHelperSrc == NULL || !pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtTabWnd)) || !dc.RectVisible(&rcClient))
        return;
    if (!PaintInheritedBackground(true, dc, pHelperSrc, lParam))
        ExtFillSolid(dc, rcClient, GetColor(kBarFace, pHelperSrc, lParam));
    const RECT& rcItems = rcTabItemsArea;
    RECT rcLine;
    int nColor;
    // The line lies just outside the items' area: with the items ending at 24, orientation 0 fills
    // row 24, and with them starting at 24, orientation 1 fills row 23.
    switch (dwOrientation) {
    case 0:
        rcLine = {rcClient.left, rcItems.bottom, rcClient.right, rcItems.bottom + 1};
        nColor = kHilight;
        break;
    case 1:
        rcLine = {rcClient.left, rcItems.top - 1, rcClient.right, rcItems.top};
        nColor = kShadow;
        break;
    case 2:
        rcLine = {rcItems.right, rcClient.top, rcItems.right + 1, rcClient.bottom};
        nColor = kHilight;
        break;
    case 3:
        rcLine = {rcItems.left - 1, rcClient.top, rcItems.left, rcClient.bottom};
        nColor = kShadow;
        break;
    // Must return, because neither the line nor its colour has been set; the background stays as
    // painted.
    default:
        return;
    }
    ExtFillSolid(dc, rcLine, GetColor(nColor, pHelperSrc, lParam));
}

// Shared drawing of a strip button with the colours handed in, so that a look only has to choose
// them. It stands outside the unnamed namespace and therefore has external linkage.
void PaintTabButtonGlyph(CExtPaintManager& pm, CDC& dc, const RECT& rcButton, LONG nHitTest, bool bHorizontal,
                         bool bEnabled, bool bHover, bool bPressed, bool bNoFrame, COLORREF clrGlyph,
                         COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    const CRect rc = ExtNormalizedRect(rcButton);
    if (rc.IsRectEmpty() || !dc.RectVisible(rc))
        return;
    const PaintGlyph* pGlyph = ExtFindCaptionGlyph(TabButtonGlyphNumber(nHitTest, bHorizontal, bEnabled));
    // A hit code without a glyph draws no sign, but the frame below is still painted on hover or
    // press.
    if (pGlyph != NULL)
        ExtPaintGlyphCenteredInColor(pm, dc, rc, *pGlyph, clrGlyph);
    if ((bHover || bPressed) && !bNoFrame)
        ExtFrame3d(dc, rc, clrTopLeft, clrBottomRight);
}

void CExtPaintManager::PaintTabButton(CDC& dc, const RECT& rcButton, LONG nHitTest, bool, bool bHorizontal,
                                      bool bEnabled, bool bHover, bool bPressed, bool, CObject* pHelperSrc,
                                      LPARAM lParam, bool bNoFrame)
{
    const COLORREF clrGlyph = GetColor(bEnabled ? kBtnText : kDisabledText, pHelperSrc, lParam);
    const COLORREF clrLight = GetColor(kHilight, pHelperSrc, lParam);
    const COLORREF clrDark = GetColor(kDkShadow, pHelperSrc, lParam);
    // Pressing swaps the two frame colours, which turns the raised frame into a sunken one.
    PaintTabButtonGlyph(*this, dc, rcButton, nHitTest, bHorizontal, bEnabled, bHover, bPressed, bNoFrame, clrGlyph,
                        bPressed ? clrDark : clrLight, bPressed ? clrLight : clrDark);
}

// The separator is a frame around rc, dark at the top left and light at the bottom right, which
// looks like a groove.
void CExtPaintManager::PaintTabSeparator(CDC& dc, const RECT& rc, bool, bool, CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return;
    ExtFrame3d(dc, rc, GetColor(kShadow, pHelperSrc, lParam), GetColor(kHilight, pHelperSrc, lParam));
}

// One colour on all sides gives a flat separator.
void CExtPaintManagerXP::PaintTabSeparator(CDC& dc, const RECT& rc, bool, bool, CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return;
    const COLORREF clr = GetColor(kShadow, pHelperSrc, lParam);
    ExtFrame3d(dc, rc, clr, clr);
}

// In group mode nThird is left untouched, so the caller has to give it a value before the call.
void CExtPaintManager::GetTabItemSpacing(CObject* pHelperSrc, int& nFirst, int& nSecond, int& nThird)
{
    nFirst = 4;
    nSecond = 2;
    // Group mode strips keep their own third value.
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtTabWnd)) &&
        (static_cast<CExtTabWnd*>(pHelperSrc)->GetTabStyle() & CExtTabWnd::tabGroupMode) != 0)
        return;
    nThird = 2;
}

// Frames the page with two colours, for a slight depth; the XP version below uses the page frame
// colour on all sides.
void CExtPaintManager::PaintTabPageContainerFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return;
    ExtFrame3d(dc, rc, GetColor(kPageFrame, pHelperSrc, lParam), GetColor(kHilight, pHelperSrc, lParam));
}

void CExtPaintManagerXP::PaintTabPageContainerFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return;
    const COLORREF clr = GetColor(kPageFrame, pHelperSrc, lParam);
    ExtFrame3d(dc, rc, clr, clr);
}
