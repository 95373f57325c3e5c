// Skinned window frames of the Office 2007 skins: whether a window gets the
// skin's frame (only an edition with a frame image draws one), its region
// with the image's cut corners, the caption height and border widths, the
// hit-test areas and caption-button places, and the frame painted from the
// active or inactive image with icon, caption text and button glyphs.
#include "ExtPaintManagerOffice2007.h"

#include "ExtCmdIcon.h"
#include "ExtOffice2007FrameShape.h"
#include "ExtOffice2007SkinDraw.h"

#include <utility>

namespace {

// Reads the style from the window at the time of the call, so a style changed while the window
// lives is seen at the next layout or painting.
DWORD StyleOf(const CWnd* pWnd) { return DWORD(::GetWindowLongW(pWnd->GetSafeHwnd(), GWL_STYLE)); }
DWORD ExStyleOf(const CWnd* pWnd) { return DWORD(::GetWindowLongW(pWnd->GetSafeHwnd(), GWL_EXSTYLE)); }

// A maximized MDI child carries WS_CHILD and does not count here, so it keeps the frame's borders
// and its sizing areas are not taken away.
bool IsZoomedTopLevel(const CWnd* pWnd)
{
    return (StyleOf(pWnd) & WS_CHILD) == 0 && ::IsZoomed(pWnd->GetSafeHwnd());
}

// The rectangle mirrored across a window cx wide.
void Mirror(RECT& rc, int cx)
{
    // An empty rectangle stands for a part that is not shown. It must stay empty, because moving
    // it would give it a place of its own.
    if (::IsRectEmpty(&rc))
        return;
    // The width has to be read before left is overwritten. In a window 200 wide, a rectangle from
    // 150 to 170 moves to 29 through 49 and stays 20 wide.
    const int nWidth = rc.right - rc.left;
    rc.left = cx - rc.right - 1;
    rc.right = rc.left + nWidth;
}

// Whether the window may be sized in each direction: its minimum tracking
// size lies below its maximum.
void SizingFlags(const CWnd* pWnd, const MINMAXINFO* pMinMaxInfo, bool& bHorizontal, bool& bVertical)
{
    // Without a sizing border neither direction can be sized. With one, both flags start out true,
    // and that is also the answer when the monitor cannot be queried below.
    bHorizontal = bVertical = (StyleOf(pWnd) & WS_THICKFRAME) != 0;
    if (!bHorizontal)
        return;
    // The caller's limits are taken when given. Otherwise defaults are built from the monitor's
    // work area and the system's minimum tracking size, and the window is then asked to adjust
    // them through WM_GETMINMAXINFO. The defaults must be filled in first, since a window may
    // change just some of the fields.
    MINMAXINFO mmi = {};
    if (pMinMaxInfo != NULL)
        mmi = *pMinMaxInfo;
    else {
        MONITORINFO mi = {};
        mi.cbSize = sizeof(mi);
        HMONITOR hMonitor = ::MonitorFromWindow(pWnd->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST);
        if (hMonitor == NULL || !::GetMonitorInfoW(hMonitor, &mi))
            return;
        const CRect rcWork(mi.rcWork);
        mmi.ptMaxSize = CPoint(rcWork.Width(), rcWork.Height());
        mmi.ptMaxPosition = rcWork.TopLeft();
        mmi.ptMaxTrackSize = mmi.ptMaxSize;
        mmi.ptMinTrackSize = CPoint(::GetSystemMetrics(SM_CXMINTRACK), ::GetSystemMetrics(SM_CYMINTRACK));
        ::SendMessageW(pWnd->GetSafeHwnd(), WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    }
    // The comparison is strict, so equal limits fix a direction: a minimum and maximum width of
    // 300 rule out horizontal sizing while the height may still vary.
    bHorizontal = mmi.ptMinTrackSize.x < mmi.ptMaxTrackSize.x;
    bVertical = mmi.ptMinTrackSize.y < mmi.ptMaxTrackSize.y;
}

// Caption-button glyph rows of the frame: state 0 disabled, 2 hovered, 3
// pressed, else enabled.
const int kStateDisabled = 0, kStateHovered = 2, kStatePressed = 3;

}  // namespace

bool CExtPaintManagerOffice2007_Impl::NcFrameIsSupported(const CWnd* pWnd, LPARAM lParam)
{
    // An edition without a frame image keeps the system's frame.
    if (IsHighContrastFace() || m_bmpNcFrameActive.IsEmpty())
        return CExtPaintManagerOffice2003::NcFrameIsSupported(pWnd, lParam);
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL;
}

// Gives the window region from the active image, whichever state the window is in. NULL for a
// maximized top-level window means no region, so the window stays a plain rectangle.
HRGN CExtPaintManagerOffice2007_Impl::NcFrameGetRegion(const RECT& rcWnd, const CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace() || m_bmpNcFrameActive.IsEmpty() || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return CExtPaintManagerOffice2003::NcFrameGetRegion(rcWnd, pWnd, lParam);
    if (IsZoomedTopLevel(pWnd))
        return NULL;
    // A new region each time: the window takes it over.
    RECT rcCorners = m_rcNcFramePaddingActive;
    // The top corners reach down through the caption as well as the top border. A top padding of 4
    // and a caption height of 26 would give corners 30 rows deep.
    rcCorners.top += m_nNcCaptionHeightActive;
    return m_bmpNcFrameActive.CreateSkinCornerRegionWhole(false, rcWnd, rcCorners, 0, 0);
}

// This height follows the active state, whereas GetNcFrameBorderRects and GetNcFrameButtonRects
// lay out with the active height for both states, so their results do not move when the window
// loses activation.
int CExtPaintManagerOffice2007_Impl::NcFrameGetCaptionMetric(bool bActive, const CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::NcFrameGetCaptionMetric(bActive, pWnd, lParam);
    return ScaleDpi(bActive ? m_nNcCaptionHeightActive : m_nNcCaptionHeightInactive, 1);
}

// The results are widths for the four sides, not places on the screen. The second one differs from
// the first in its top member, which has the caption height added.
void CExtPaintManagerOffice2007_Impl::GetNcFrameBorderRects(RECT& rcBorders, RECT& rcBordersAndCaption,
                                                            const CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::GetNcFrameBorderRects(rcBorders, rcBordersAndCaption, pWnd, lParam);
        return;
    }
    // The borders keep their width at every DPI; a maximized top-level
    // window has none.
    rcBorders = rcBordersAndCaption = m_rcNcFramePaddingActive;
    // The borders must be emptied before the caption is added, so that a maximized window still
    // has its caption. With a top padding of 4 and a scaled caption of 26, the second top is 30
    // normally and 26 when maximized.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && IsZoomedTopLevel(pWnd))
        ::SetRectEmpty(&rcBorders), ::SetRectEmpty(&rcBordersAndCaption);
    rcBordersAndCaption.top += ScaleDpi(m_nNcCaptionHeightActive, 1);
}

// Works out one area from the window's rectangle and the border widths, for GetNcFrameHitAreaRect
// and GetNcFrameButtonRects. The window must exist, as both callers check first. The result is
// empty for a hit code not handled here, for a direction that cannot be sized, and for sizing
// areas of a maximized top-level window.
RECT CExtPaintManagerOffice2007_Impl::NcFrameHitArea(UINT nHitTest, bool bScreen, bool bHorizontal, bool bVertical,
                                                     const CExtCmdIcon* pIcon, const CWnd* pWnd)
{
    CRect W;
    ::GetWindowRect(pWnd->GetSafeHwnd(), &W);
    // Without bScreen the areas are relative to the window's own top left corner, which is what
    // the button layout and the painting work with.
    if (!bScreen)
        W.OffsetRect(-W.left, -W.top);
    RECT B = {}, K = {};
    GetNcFrameBorderRects(B, K, pWnd);
    const DWORD dwStyle = StyleOf(pWnd);
    const bool bZoomed = ::IsZoomed(pWnd->GetSafeHwnd()) != FALSE;
    const bool bZoomedTop = bZoomed && (dwStyle & WS_CHILD) == 0;
    // Without desktop composition the caption of a maximized top-level window is lifted by the top
    // padding. NcFramePaint moves the title text down again to make up for it.
    const int nMoveUp = bZoomedTop && !g_PaintManagerHolder.m_DWM.IsCompositionEnabled() ? m_rcNcFramePaddingActive.top
                                                                                          : 0;
    CRect rc(0, 0, 0, 0);
    switch (nHitTest) {
    case HTCAPTION:
        // Sizing borders are left out of the caption so that they keep their own hit areas. With
        // borders 4 high and a caption ending 30 below the window's top, the area runs from 4 to
        // 30, or from 0 to 30 when the height is fixed.
        rc.SetRect(W.left + (bHorizontal ? B.left : 0), W.top + (bVertical ? B.top : 0),
                   W.right - (bHorizontal ? B.right : 0), W.top + K.top);
        rc.OffsetRect(0, -nMoveUp);
        break;
    case HTSYSMENU:
        if ((dwStyle & WS_SYSMENU) != 0) {
            // The area is as wide as the icon and 2 more, then scaled: 18 for a 16 pixel icon at
            // normal scale. Without an icon the width is 0 and the area is empty.
            const int nSide = pIcon != NULL && !pIcon->IsEmpty() ? ScaleDpi(pIcon->GetSize().cx + 2, 1) : 0;
            rc.SetRect(W.left, W.top, W.left + nSide, W.top + K.top);
            rc.OffsetRect(0, -nMoveUp);
            // In a right-to-left window the area moves to the other end. In a window from 100 to
            // 500, an area from 100 to 118 becomes 482 to 500.
            if ((ExStyleOf(pWnd) & WS_EX_LAYOUTRTL) != 0)
                rc.SetRect(W.left + W.right - rc.right, rc.top, W.left + W.right - rc.left, rc.bottom);
        }
        break;
    case HTLEFT:
    case HTRIGHT:
        if (bHorizontal && !bZoomedTop) {
            // The side strips stop short of the corners when the height can be sized too, so they
            // do not overlap the diagonal areas. With a fixed height they run along the whole
            // side.
            const int nTop = W.top + (bVertical ? B.top : 0), nBottom = W.bottom - (bVertical ? B.bottom : 0);
            rc = nHitTest == HTLEFT ? CRect(W.left, nTop, W.left + B.left, nBottom)
                                    : CRect(W.right - B.right, nTop, W.right, nBottom);
        }
        break;
    case HTTOP:
    case HTBOTTOM:
        if (bVertical && !bZoomedTop) {
            // The same rule for the top and bottom strips: they give up their ends to the corners
            // if the width can be sized.
            const int nLeft = W.left + (bHorizontal ? B.left : 0), nRight = W.right - (bHorizontal ? B.right : 0);
            rc = nHitTest == HTTOP ? CRect(nLeft, W.top, nRight, W.top + B.top)
                                   : CRect(nLeft, W.bottom - B.bottom, nRight, W.bottom);
        }
        break;
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // A corner sizes both ways at once, so it needs both directions. Its size is the width of
        // the side border by the height of the top or bottom border.
        if (bHorizontal && bVertical && !bZoomedTop) {
            const bool bLeft = nHitTest == HTTOPLEFT || nHitTest == HTBOTTOMLEFT;
            const bool bTop = nHitTest == HTTOPLEFT || nHitTest == HTTOPRIGHT;
            const int x = bLeft ? W.left : W.right - B.right, cx = bLeft ? B.left : B.right;
            const int y = bTop ? W.top : W.bottom - B.bottom, cy = bTop ? B.top : B.bottom;
            rc.SetRect(x, y, x + cx, y + cy);
        }
        break;
    default:
        break;
    }
    return rc;
}

// The active and zoomed arguments matter just to the base class's answer. Here the zoomed state is
// read from the window itself.
RECT CExtPaintManagerOffice2007_Impl::GetNcFrameHitAreaRect(UINT nHitTest, bool bScreen, bool bActive, bool bZoomed,
                                                            const CExtCmdIcon* pIcon, const CWnd* pWnd,
                                                            const MINMAXINFO* pMinMaxInfo, LPARAM lParam)
{
    if (IsHighContrastFace() || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return CExtPaintManagerOffice2003::GetNcFrameHitAreaRect(nHitTest, bScreen, bActive, bZoomed, pIcon, pWnd,
                                                                 pMinMaxInfo, lParam);
    bool bHorizontal = false, bVertical = false;
    SizingFlags(pWnd, pMinMaxInfo, bHorizontal, bVertical);
    return NcFrameHitArea(nHitTest, bScreen, bHorizontal, bVertical, pIcon, pWnd);
}

// Lays out the caption in window coordinates from left to right and mirrors the finished
// rectangles for a right-to-left window. Parts that are not shown come back empty, and
// NcFramePaint skips them.
void CExtPaintManagerOffice2007_Impl::GetNcFrameButtonRects(const CExtCmdIcon* pIcon, LPCTSTR lpszText,
                                                            UINT nDrawTextFlags, RECT& rcIcon, RECT& rcText,
                                                            RECT& rcHelp, RECT& rcMinimize, RECT& rcMaximize,
                                                            RECT& rcClose, const CWnd* pWnd,
                                                            const MINMAXINFO* pMinMaxInfo, LPARAM lParam)
{
    if (IsHighContrastFace() || pWnd == NULL || pWnd->GetSafeHwnd() == NULL) {
        CExtPaintManagerOffice2003::GetNcFrameButtonRects(pIcon, lpszText, nDrawTextFlags, rcIcon, rcText, rcHelp,
                                                          rcMinimize, rcMaximize, rcClose, pWnd, pMinMaxInfo, lParam);
        return;
    }
    // Both directions are passed as sizable whatever the window allows, so the buttons and text of
    // a fixed-size window keep clear of the border too.
    const CRect R = NcFrameHitArea(HTCAPTION, false, true, true, pIcon, pWnd);
    RECT B = {}, K = {};
    GetNcFrameBorderRects(B, K, pWnd);
    const DWORD dwStyle = StyleOf(pWnd), dwExStyle = ExStyleOf(pWnd);
    const bool Z = ::IsZoomed(pWnd->GetSafeHwnd()) != FALSE;
    // A button is a little wider than high: a caption height of 26 gives 24 by 23 before scaling.
    const int w = ScaleDpi(m_nNcCaptionHeightActive - 2, 1), h = ScaleDpi(m_nNcCaptionHeightActive - 3, 1);
    RECT* const rects[] = {&rcIcon, &rcText, &rcHelp, &rcMinimize, &rcMaximize, &rcClose};
    for (RECT* p : rects)
        ::SetRectEmpty(p);
    CRect text = R;
    if ((dwStyle & WS_SYSMENU) != 0) {
        // The buttons from the right: close, maximize, minimize, help.
        struct Button {
            RECT* pRect;
            bool bShown;
        } buttons[] = {{&rcClose, true},
                       {&rcMaximize, (dwStyle & WS_MAXIMIZEBOX) != 0},
                       {&rcMinimize, (dwStyle & WS_MINIMIZEBOX) != 0},
                       {&rcHelp, (dwExStyle & WS_EX_CONTEXTHELP) != 0}};
        // B.right counts here for a maximized child window. A maximized top-level window has zero
        // borders from GetNcFrameBorderRects.
        int nRight = R.right - 1 - (Z ? B.right : 0);
        int nLeftmost = nRight;
        for (const Button& b : buttons) {
            if (!b.bShown)
                continue;
            // The next button starts from this one's unshifted left edge, so the shift for a
            // maximized window is not added up from button to button. Starting at 395 with a width
            // of 24, close takes 371 to 395 and maximize 347 to 371. If maximize is not shown,
            // minimize takes that place and leaves no gap.
            CRect rc(nRight - w, R.top, nRight, R.top + h);
            nRight = rc.left;
            if (Z)
                rc.OffsetRect(-2, 5);
            nLeftmost = rc.left;
            *b.pRect = rc;
        }
        // The text ends 4 pixels before the leftmost button as placed, with the maximized shift
        // included.
        text.right = nLeftmost - 4;
        const CSize sizeIcon = pIcon != NULL && !pIcon->IsEmpty() ? pIcon->GetSize() : CSize(0, 0);
        if (sizeIcon.cx > 0 && sizeIcon.cy > 0) {
            const int cx = ScaleDpi(sizeIcon.cx, 1), cy = ScaleDpi(sizeIcon.cy, 1);
            // Centres the scaled icon in the caption: 16 pixels in a height of 26 start 5 below
            // its top.
            CRect rc(R.left + (Z ? B.left : 0), R.top + (R.Height() - cy) / 2, 0, 0);
            rc.right = rc.left + cx;
            rc.bottom = rc.top + cy;
            if (Z)
                rc.OffsetRect(4, 3);
            rcIcon = rc;
            text.left = rc.right + 4;
        } else {
            text.left = R.left + 4 + (Z ? B.left + 4 : 0);
            if (Z)
                text.OffsetRect(0, 3);
        }
    } else {
        // Without a system menu there are neither buttons nor icon, so the text gets the caption's
        // width less a small margin at each end.
        text.right -= 4;
        text.left += 4 + (Z ? B.left + 4 : 0);
        if (Z)
            text.OffsetRect(0, m_rcNcFramePaddingActive.top + 3);
    }
    rcText = text;
    // Mirroring comes last because the steps above derive the text from the places of the buttons
    // and the icon in left-to-right order.
    if ((dwExStyle & WS_EX_LAYOUTRTL) != 0) {
        CRect rcWnd;
        ::GetWindowRect(pWnd->GetSafeHwnd(), &rcWnd);
        for (RECT* p : rects)
            Mirror(*p, rcWnd.Width());
    }
}

// Paints from back to front: frame image, icon, title, then the buttons. The rectangles are
// expected in the layout GetNcFrameButtonRects gives.
void CExtPaintManagerOffice2007_Impl::NcFramePaint(CDC& dc, const CExtCmdIcon* pIcon, LPCTSTR lpszText,
                                                   UINT nDrawTextFlags, const RECT& rcWnd, const RECT& rcClient,
                                                   const RECT& rcIcon, const RECT& rcText, const RECT& rcHelp,
                                                   const RECT& rcMinimize, const RECT& rcMaximize,
                                                   const RECT& rcClose, bool bActive, bool bEnabled, bool bZoomed,
                                                   int nHelpState, int nMinimizeState, int nMaximizeState,
                                                   int nCloseState, const CWnd* pWnd, LPARAM lParam)
{
    // The image of the current state decides, so an edition with an active image but no inactive
    // one falls back to the base class's frame while the window is inactive.
    CExtBitmapCache& bmpFrame = bActive ? m_bmpNcFrameActive : m_bmpNcFrameInactive;
    if (IsHighContrastFace() || bmpFrame.IsEmpty()) {
        CExtPaintManagerOffice2003::NcFramePaint(dc, pIcon, lpszText, nDrawTextFlags, rcWnd, rcClient, rcIcon, rcText,
                                                 rcHelp, rcMinimize, rcMaximize, rcClose, bActive, bEnabled, bZoomed,
                                                 nHelpState, nMinimizeState, nMaximizeState, nCloseState, pWnd, lParam);
        return;
    }
    const HDC hDC = dc.GetSafeHdc();
    office2007::StretchModeScope stretch(hDC);
    const RECT& rcPadding = bActive ? m_rcNcFramePaddingActive : m_rcNcFramePaddingInactive;
    const int nCaption = bActive ? m_nNcCaptionHeightActive : m_nNcCaptionHeightInactive;
    const int nCaptionScaled = ScaleDpi(nCaption, 1);
    CRect rcFrame(rcWnd), rcTextArea(rcText);
    // The frame is drawn larger than the window so that its left, top and right borders fall
    // outside. With paddings of 4, a width from 0 to 1000 is drawn from -4 to 1004. The bottom
    // edge is not moved.
    if (bZoomed && !g_PaintManagerHolder.m_DWM.IsCompositionEnabled()) {
        rcFrame.left -= rcPadding.left;
        rcFrame.top -= rcPadding.top;
        rcFrame.right += rcPadding.right;
        rcTextArea.OffsetRect(0, rcPadding.top);
    }
    bmpFrame.DrawPaddedWhole(hDC, rcFrame, rcPadding, nCaptionScaled, nCaption);

    if (pIcon != NULL && !pIcon->IsEmpty() && !::IsRectEmpty(&rcIcon) && dc.RectVisible(&rcIcon)) {
        const CRect rc(rcIcon);
        // An icon of the right size is painted directly. Otherwise a scaled copy is made, which
        // leaves the caller's icon untouched, and if scaling fails no icon appears.
        if (pIcon->GetSize() == rc.Size())
            const_cast<CExtCmdIcon*>(pIcon)->Paint(this, hDC, rc.left, rc.top);
        else {
            CExtCmdIcon resized;
            if (resized.AssignScaled(*pIcon, rc.Size()))
                resized.Paint(this, hDC, rc.left, rc.top);
        }
    }

    // A text colour of -1 means the edition draws no title in this state.
    const COLORREF clrText = bActive ? m_clrNcCaptionTextActive : m_clrNcCaptionTextInactive;
    if (clrText != COLORREF(-1) && lpszText != NULL && lpszText[0] != 0 && !rcTextArea.IsRectEmpty() &&
        dc.RectVisible(&rcTextArea)) {
        // In a right-to-left window the alignment is swapped, so left-aligned text becomes
        // right-aligned and the other way round. Centred text keeps its flags.
        UINT nFlags = nDrawTextFlags;
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && (ExStyleOf(pWnd) & WS_EX_LAYOUTRTL) != 0 &&
            (nFlags & DT_CENTER) == 0)
            nFlags = (nFlags ^ DT_RIGHT) | DT_RTLREADING;
        const int nOldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF clrOld = dc.SetTextColor(clrText);
        HFONT hFont = (HFONT)m_FontCaption.GetSafeHandle();
        HGDIOBJ hOldFont = ::SelectObject(hDC, hFont != NULL ? hFont : (HFONT)m_FontNormal.GetSafeHandle());
        // The added flags keep the title on one line, shorten it with dots when it is too long,
        // and show an ampersand as itself instead of underlining the next letter.
        dc.DrawText(lpszText, -1, &rcTextArea, nFlags | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        ::SelectObject(hDC, hOldFont);
        dc.SetTextColor(clrOld);
        dc.SetBkMode(nOldMode);
    }

    // A minimized window shows the restore glyph on its minimize button, as a maximized one does
    // on its maximize button.
    const bool bIconic = pWnd != NULL && pWnd->GetSafeHwnd() != NULL && ::IsIconic(pWnd->GetSafeHwnd());
    struct Button {
        const RECT& rc;
        int nState;
        CExtBitmapCache& bmpGlyph;
        bool bClose;
    } buttons[] = {
        {rcHelp, nHelpState, m_bmpNcGlyphHelp, false},
        {rcMinimize, nMinimizeState, bIconic ? m_bmpNcGlyphRestore : m_bmpNcGlyphMinimize, false},
        {rcMaximize, nMaximizeState, bZoomed ? m_bmpNcGlyphRestore : m_bmpNcGlyphMaximize, false},
        {rcClose, nCloseState, m_bmpNcGlyphClose, true},
    };
    for (const Button& b : buttons) {
        const CRect rc(b.rc);
        if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
            continue;
        // The glyph row starts from the window's state and the button's state may override it.
        // Disabled changes the row alone, while hovered and pressed also choose a background.
        int nRow = bActive ? m_nNcGlyphRowActive : m_nNcGlyphRowInactive;
        CExtBitmapCache* pBack = NULL;
        if (b.nState == kStateHovered) {
            // The close button uses its own background if the edition has one and otherwise shares
            // the common one. The pressed state below follows the same rule.
            pBack = b.bClose && !m_bmpNcCloseButtonHover.IsEmpty() ? &m_bmpNcCloseButtonHover : &m_bmpNcButtonHover;
            nRow = m_nNcGlyphRowHover;
        } else if (b.nState == kStatePressed) {
            pBack = b.bClose && !m_bmpNcCloseButtonPressed.IsEmpty() ? &m_bmpNcCloseButtonPressed
                                                                     : &m_bmpNcButtonPressed;
            nRow = m_nNcGlyphRowPressed;
        } else if (b.nState == kStateDisabled)
            nRow = m_nNcGlyphRowDisabled;
        if (pBack != NULL && !pBack->IsEmpty())
            pBack->AlphaBlendSkinWhole(hDC, rc, m_rcNcButtonPadding, office2007::drawStretched);
        RECT rcSrc;
        // The background is already drawn at this point, so a row the glyph image cannot supply
        // costs the button its glyph but not its highlight.
        if (!office2007::RowSource(b.bmpGlyph, nRow, m_sizeNcButtonGlyph.cy, rcSrc, m_sizeNcButtonGlyph.cx))
            continue;
        // While scaling leaves the glyph height as it is, the glyph is centred at its own size and
        // stays sharp. If it changes, say from 10 to 15, the glyph is stretched into the button.
        const bool bUnscaled = ScaleDpi(m_sizeNcButtonGlyph.cy, 1) == m_sizeNcButtonGlyph.cy;
        b.bmpGlyph.AlphaBlendSkin(hDC, rc, rcSrc, CRect(0, 0, 0, 0),
                                  bUnscaled ? office2007::drawCentered : office2007::drawStretched);
    }
}

HRGN CExtPaintManagerOffice2007_Impl::CreateNcFrameRegion(const RECT& rcWnd, const CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::CreateNcFrameRegion(rcWnd, pWnd, lParam);
    // Here a maximized child window gets no region either, unlike in NcFrameGetRegion, which makes
    // the exception for top-level windows.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && ::IsZoomed(pWnd->GetSafeHwnd()))
        return NULL;
    // The shape's magenta pixels: the corners the frame cuts out of its
    // window region. Built once and kept; whoever asks gets a copy to own.
    return office2007::CopyKeptShapeRegion(m_rgnNcFrame, m_bmpNcFrameShape, RGB(255, 0, 255), false);
}
