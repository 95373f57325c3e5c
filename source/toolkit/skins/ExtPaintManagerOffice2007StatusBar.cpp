// The status bar of the Office 2007 skins: its background from the message
// and indicator pane images (the whole bar in the last pane's kind, the
// panes of the other kind over it), separator images between panes, pane
// icons and texts in the skin's colours, and the size grip from the grip
// dots image. Without the images the Office 2003 skin draws.
#include "ExtPaintManagerOffice2007.h"

#include "ExtOffice2007SkinDraw.h"
#include "ExtStatusControlBar.h"

namespace {

// Paints a status bar from the skin's images and colours: background, separators, pane icons and
// texts, and the size grip. The methods that need the bar get it from the helper object through
// AsStatusBar, and a null result, for a wrong type or a bar without a window, sends the call to
// the Office 2003 class. PaintStatusBarImages does the image work for both the full bar and a
// single pane, and returns false before drawing anything when it cannot serve. The separator and
// the grip each depend on their own image, so an edition may lack one and still show the others.
CExtStatusControlBar* AsStatusBar(CObject* pHelper)
{
    CExtStatusControlBar* pBar = DYNAMIC_DOWNCAST(CExtStatusControlBar, pHelper);
    return pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar : NULL;
}

// The pane kind drawn with the message image; any other kind takes the indicator image.
const int kMessagePane = 1;

// The size of an icon's image; the icon's bitmaps are freed again.
CSize IconSize(HICON hIcon)
{
    // The system's small icon size is the answer when the icon cannot be read or neither bitmap
    // gives its size.
    CSize size(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
    ICONINFO ii = {};
    if (!::GetIconInfo(hIcon, &ii))
        return size;
    BITMAP bm = {};
    // A colour icon is as large as its colour bitmap. A monochrome icon has only a mask, which
    // holds two masks one above the other, so its height is halved: a mask of 16 by 32 means an
    // icon of 16 by 16.
    if (ii.hbmColor != NULL && ::GetObjectW(ii.hbmColor, sizeof(bm), &bm))
        size = CSize(bm.bmWidth, bm.bmHeight);
    else if (ii.hbmMask != NULL && ::GetObjectW(ii.hbmMask, sizeof(bm), &bm))
        size = CSize(bm.bmWidth, bm.bmHeight / 2);
    // GetIconInfo creates these bitmaps for the caller; without the deletes every painted pane
    // icon would leak GDI objects.
    if (ii.hbmColor != NULL)
        ::DeleteObject(ii.hbmColor);
    if (ii.hbmMask != NULL)
        ::DeleteObject(ii.hbmMask);
    return size;
}

}  // namespace

bool CExtPaintManagerOffice2007_Impl::PaintStatusBarImages(CDC& dc, const RECT& rcBar, CExtStatusControlBar* pBar)
{
    if (IsHighContrastFace() || pBar == NULL || m_bmpStatusBarMessagePane.IsEmpty() ||
        m_bmpStatusBarIndicatorPane.IsEmpty())
        return false;
    const HDC hDC = dc.GetSafeHdc();
    office2007::StretchModeScope stretch(hDC);
    const int nCount = pBar->GetPaneCount();
    // The last pane's kind decides the image of the whole bar, so the area that no pane covers
    // continues its look. A bar without panes gets the indicator image.
    const bool bMessageLast = nCount > 0 && pBar->GetPaneKind(nCount - 1) == kMessagePane;
    CExtBitmapCache& bmpBar = bMessageLast ? m_bmpStatusBarMessagePane : m_bmpStatusBarIndicatorPane;
    CExtBitmapCache& bmpOther = bMessageLast ? m_bmpStatusBarIndicatorPane : m_bmpStatusBarMessagePane;
    bmpBar.DrawSkin(hDC, rcBar, office2007::WholeSource(bmpBar), m_rcStatusBarPadding, office2007::drawStretched);
    for (int i = 0; i < nCount; ++i) {
        // Panes of the last pane's kind already show the right image from the bar's fill. With the
        // kinds message, indicator, indicator, the bar is filled as indicator and only pane 0 is
        // painted over it.
        if ((pBar->GetPaneKind(i) == kMessagePane) == bMessageLast)
            continue;
        CRect rcPane;
        pBar->GetItemRect(i, &rcPane);
        // Item rectangles are in the bar's own coordinates, so they are shifted to where the bar
        // is being drawn. Top and bottom come from the bar, which lets the pane image cover its
        // full height.
        rcPane.OffsetRect(rcBar.left, 0);
        rcPane.top = rcBar.top;
        rcPane.bottom = rcBar.bottom;
        if (rcPane.IsRectEmpty() || !dc.RectVisible(&rcPane))
            continue;
        bmpOther.DrawSkin(hDC, rcPane, office2007::WholeSource(bmpOther), m_rcStatusBarPadding,
                          office2007::drawStretched);
    }
    return true;
}

bool CExtPaintManagerOffice2007_Impl::PaintStatusBarSkin(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (PaintStatusBarImages(dc, rc, AsStatusBar(pHelperSrc)))
        return true;
    return CExtPaintManagerOffice2003::PaintStatusBarSkin(dc, rc, pHelperSrc, lParam);
}

bool CExtPaintManagerOffice2007_Impl::PaintStatusBarPaneBackground(CDC& dc, int nPane, const RECT& rc,
                                                                   CObject* pHelperSrc, LPARAM lParam)
{
    CExtStatusControlBar* pBar = AsStatusBar(pHelperSrc);
    // The images are checked here because the result of PaintStatusBarImages is not looked at
    // below.
    if (pBar == NULL || IsHighContrastFace() || m_bmpStatusBarMessagePane.IsEmpty() ||
        m_bmpStatusBarIndicatorPane.IsEmpty())
        return CExtPaintManagerOffice2003::PaintStatusBarPaneBackground(dc, nPane, rc, pHelperSrc, lParam);
    // A pane shows its part of the bar's background; a child window of a
    // pane is handed the whole bar's rectangle.
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    const CRect rcArea(rc);
    // A rectangle at least as wide as the client area is taken as the whole bar and painted as
    // given. A narrower one only clips, and the images are still laid out over the full bar so
    // that they line up with the neighbouring panes. For a pane from 100 to 180 in a bar 400 wide,
    // the image is stretched over 400 and 80 of it show.
    const bool bWholeBar = rcArea.Width() >= rcClient.Width();
    // Saving and restoring the DC removes the clip again; otherwise it would cut off whatever is
    // drawn next on the same DC.
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(&rcArea);
    PaintStatusBarImages(dc, bWholeBar ? rcArea : rcClient, pBar);
    dc.RestoreDC(nSaved);
    return true;
}

bool CExtPaintManagerOffice2007_Impl::PaintStatusBarSeparator(CDC& dc, int nPane, const RECT& rc,
                                                              CObject* pHelperSrc, LPARAM lParam)
{
    CExtStatusControlBar* pBar = AsStatusBar(pHelperSrc);
    if (IsHighContrastFace() || pBar == NULL || m_bmpStatusBarSeparator.IsEmpty())
        return CExtPaintManagerOffice2003::PaintStatusBarSeparator(dc, nPane, rc, pHelperSrc, lParam);
    // The gap between the panes over the bar's height, narrowed to the
    // image's width in its middle.
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    CRect rcGap(rc.left, rcClient.top, rc.right, rcClient.bottom);
    const int cxImage = m_bmpStatusBarSeparator.GetSize().cx;
    // A gap from 100 to 106 with an image 2 wide becomes 102 to 104. A gap narrower than the image
    // is widened instead, by about the same amount on both sides.
    if (rcGap.Width() != cxImage) {
        rcGap.left += (rcGap.Width() - cxImage) / 2;
        rcGap.right = rcGap.left + cxImage;
    }
    if (!rcGap.IsRectEmpty() && dc.RectVisible(&rcGap))
        m_bmpStatusBarSeparator.AlphaBlendSkinWhole(dc.GetSafeHdc(), rcGap, m_rcStatusBarPadding,
                                                    office2007::drawStretched);
    return true;
}

bool CExtPaintManagerOffice2007_Impl::PaintStatusBarPaneText(CDC& dc, int nPane, const RECT& rc, LPCTSTR lpszText,
                                                             CObject* pHelperSrc, LPARAM lParam)
{
    CExtStatusControlBar* pBar = AsStatusBar(pHelperSrc);
    if (IsHighContrastFace() || pBar == NULL || nPane < 0 || nPane >= pBar->GetPaneCount())
        return CExtPaintManagerOffice2003::PaintStatusBarPaneText(dc, nPane, rc, lpszText, pHelperSrc, lParam);
    CRect rcText(rc);
    rcText.DeflateRect(1, 1);
    HICON hIcon = NULL;
    if ((pBar->m_dwStatusFlags & CExtStatusControlBar::statusNoPaneIcons) == 0)
        hIcon = (HICON)::SendMessageW(pBar->GetSafeHwnd(), SB_GETICON, nPane, 0);
    if (hIcon != NULL) {
        const CSize size = IconSize(hIcon);
        ::DrawIconEx(dc.GetSafeHdc(), rcText.left, rcText.top + (rcText.Height() - size.cy) / 2, hIcon, size.cx,
                     size.cy, 0, NULL, DI_NORMAL);
        // The text starts one pixel after the icon. Without an icon it keeps the full inset
        // rectangle.
        rcText.left += size.cx + 1;
    }
    const bool bDisabled = (pBar->GetPaneStyle(nPane) & SBPS_DISABLED) != 0;
    const bool bEmpty = lpszText == NULL || lpszText[0] == 0;
    // The icon is already drawn at this point, so a pane without text, or with its disabled text
    // hidden, still shows it.
    if (bEmpty || rcText.IsRectEmpty() ||
        (bDisabled && (pBar->m_dwStatusFlags & CExtStatusControlBar::statusHideDisabledText) != 0))
        return true;
    // The pane's own colour comes first, then the skin's for the enabled or disabled state.
    // COLORREF(-1) means not set; if both are unset, no text is drawn and the base class is not
    // asked.
    COLORREF clrText = pBar->GetPaneTextColor(nPane, !bDisabled);
    if (clrText == COLORREF(-1))
        clrText = bDisabled ? m_clrStatusBarTextDisabled : m_clrStatusBarText;
    if (clrText == COLORREF(-1))
        return true;
    const COLORREF clrOld = dc.SetTextColor(clrText);
    dc.DrawText(lpszText, -1, &rcText, pBar->GetPaneDrawTextFlags(nPane));
    dc.SetTextColor(clrOld);
    return true;
}

void CExtPaintManagerOffice2007_Impl::PaintResizingGrip(CDC& dc, const RECT& rcArg, CObject* pHelperSrc,
                                                        LPARAM lParam)
{
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8 || m_bmpMenuGripperDots.IsEmpty()) {
        CExtPaintManagerOffice2003::PaintResizingGrip(dc, rcArg, pHelperSrc, lParam);
        return;
    }
    const CRect rc(rcArg);
    const CSize size = m_bmpMenuGripperDots.GetSize();
    // The dots keep their own size and sit in the bottom right corner. An image of 12 by 12 in a
    // rectangle ending at 300, 20 is drawn from 288, 8.
    const CRect rcDots(rc.right - size.cx, rc.bottom - size.cy, rc.right, rc.bottom);
    if (!dc.RectVisible(&rcDots))
        return;
    office2007::StretchModeScope stretch(dc.GetSafeHdc());
    m_bmpMenuGripperDots.AlphaBlendWhole(dc.GetSafeHdc(), rcDots);
}
