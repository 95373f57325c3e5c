// Ribbon texts of the Office 2007 and 2010 skins: button texts whose
// drop-down arrow is the skin's arrow image, ribbon tabs drawn as tab items
// of the skin's tab strip (the first release one pixel lower; on a caption
// the window manager composes, through the visual style), the frame
// caption's text in two colours split at the document separator, and the
// size of a gallery's group captions.
#include "ExtPaintManagerOffice2007.h"

#include "ExtBarButton.h"
#include "ExtMemoryDC.h"
#include "ExtNcFrameImpl.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonGalleryWnd.h"
#include "ExtTextMeasure.h"

namespace {

// What the ribbon puts between the document's and the program's name.
const TCHAR kCaptionSeparator[] = _T(" - ");
// The caption text format: centred on one line.
const UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
// The paint manager's caption font.
const int kFontCaption = 9;

int TextWidth(CDC& dc, const CString& str)
{
    if (str.IsEmpty())
        return 0;
    CRect rc(0, 0, 0, 0);
    dc.DrawText(str, str.GetLength(), rc, DT_SINGLELINE | DT_CALCRECT);
    return rc.Width();
}

// An off-screen copy of the target: a top-down DIB section holding what the
// target shows.
const DWORD kOffscreenCopy = CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_DIB_SECTION |
                             CExtMemoryDC::MDCOPT_COPY_TARGET | CExtMemoryDC::MDCOPT_DIB_TOP_DOWN;

// Whether the tab's ribbon bar lies in a frame caption that the desktop
// window manager composes (Vista and later).
bool IsTabOnComposedCaption(CExtBarButton* pButton)
{
    if (pButton == NULL || !g_PaintManagerHolder.IsWinVistaOrLater() ||
        !g_PaintManagerHolder.m_DWM.IsCompositionEnabled())
        return false;
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pButton->GetBar());
    return pBar != NULL && pBar->m_pNcFrameImpl != NULL && pBar->m_pNcFrameImpl->IsDwmCaptionBridged();
}

}  // namespace

void CExtPaintManagerOffice2007_Impl::PaintRibbonButtonText(CDC& dc, LPCTSTR lpszText, const RECT& rcText,
                                                            UINT nDrawTextFlags, bool bDropDownArrow, int nReserved,
                                                            CExtBitmap* pArrowImage, CObject* pHelperSrc,
                                                            LPARAM lParam)
{
    if (!IsHighContrastFace() && bDropDownArrow && (pArrowImage == NULL || pArrowImage->IsEmpty()))
        pArrowImage = &m_bmpRibbonDropDownArrow;
    CExtPaintManagerOffice2003::PaintRibbonButtonText(dc, lpszText, rcText, nDrawTextFlags, bDropDownArrow,
                                                      nReserved, pArrowImage, pHelperSrc, lParam);
}

void CExtPaintManagerOffice2007_Impl::PaintRibbonTabPage(CDC& dc, const RECT& rcStripArea, bool bSelected,
                                                         const RECT& rcItemArg, HFONT hFont, LPCTSTR lpszText,
                                                         CExtCmdIcon* pIcon, CExtBarButton* pButton, LPARAM lParam,
                                                         COLORREF clrText, COLORREF clrBk, COLORREF clrLight,
                                                         COLORREF clrShadow, COLORREF clrDark)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintRibbonTabPage(dc, rcStripArea, bSelected, rcItemArg, hFont, lpszText, pIcon,
                                                       pButton, lParam, clrText, clrBk, clrLight, clrShadow, clrDark);
        return;
    }
    // The tab fills its rectangle; the first release's sits a pixel lower.
    CRect rcItem(rcItemArg);
    if (IsR1())
        rcItem.top += 1;
    if (rcItem.IsRectEmpty() || !dc.RectVisible(rcItem))
        return;
    const LPCTSTR pszText = lpszText != NULL ? lpszText : _T("");
    const RECT rcMeasured = MeasureTextRect(dc.GetSafeHdc(), hFont, pszText, DT_SINGLELINE);
    const CSize sizeText(rcMeasured.right - rcMeasured.left, rcMeasured.bottom - rcMeasured.top);
    CFont* pFont = hFont != NULL ? CFont::FromHandle(hFont) : NULL;
    auto paintTab = [&](CDC& dcTab, bool bComposited) {
        PaintTabItem(dcTab, rcStripArea, true, true, bSelected, true, false, false, false, rcItem, sizeText, pFont,
                     pszText, pIcon, pButton, lParam, clrText, clrBk, clrLight, clrShadow, clrDark, bComposited);
    };
    // On a caption the window manager composes, the tab's text goes through
    // the visual style onto an off-screen copy, which keeps the glass.
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    HTHEME hTheme = IsTabOnComposedCaption(pButton) ? theme.OpenThemeDataEx(::GetDesktopWindow(), L"WINDOW", 2)
                                                    : NULL;
    if (hTheme == NULL) {
        paintTab(dc, false);
        return;
    }
    {
        CExtMemoryDC dcTab(&dc, &rcItem, kOffscreenCopy);
        paintTab(dcTab.GetSafeHdc() != NULL ? static_cast<CDC&>(dcTab) : dc, true);
    }
    theme.CloseThemeData(hTheme);
}

void CExtPaintManagerOffice2007_Impl::PaintNcFrameCaptionText(CDC& dc, const RECT& rcTextArg, LPCTSTR lpszText,
                                                              bool bActive, const CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintNcFrameCaptionText(dc, rcTextArg, lpszText, bActive, pWnd, lParam);
        return;
    }
    if (lpszText == NULL || lpszText[0] == _T('\0') || !dc.RectVisible(&rcTextArg))
        return;
    CRect rc(rcTextArg);
    const bool bRightToLeft = pWnd != NULL && pWnd->GetSafeHwnd() != NULL &&
                              (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (bRightToLeft && !IsR1()) {
        CRect rcClient;
        pWnd->GetClientRect(&rcClient);
        rc.OffsetRect(rcClient.right - rc.right - rc.left, 0);
    }
    UINT nFormat = kCaptionFormat;
    if (bRightToLeft && (nFormat & DT_CENTER) == 0)
        nFormat ^= DT_RIGHT;

    // The program's part after the first separator, if anything follows it.
    CString strFirst(lpszText), strSecond;
    const int nSeparator = strFirst.Find(kCaptionSeparator);
    if (nSeparator >= 0) {
        strSecond = strFirst.Mid(nSeparator + lstrlen(kCaptionSeparator));
        strFirst = strFirst.Left(nSeparator);
    }
    const CString strSeparator = strSecond.IsEmpty() ? CString() : CString(kCaptionSeparator);
    if (strSecond.IsEmpty())
        strFirst = lpszText;

    ExtDcTextStateKeeper keep(dc);
    CFont* pOldFont = dc.SelectObject(&FontAt(kFontCaption));
    dc.SetBkMode(TRANSPARENT);
    const int nFirst = TextWidth(dc, strFirst), nSeparatorWidth = TextWidth(dc, strSeparator),
              nSecond = TextWidth(dc, strSecond);
    const UINT nLine = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX;
    const int nTotal = nFirst + nSeparatorWidth + nSecond;
    if (!strSecond.IsEmpty() && nTotal <= rc.Width()) {
        CRect rcPart(rc);
        if ((nFormat & DT_RIGHT) != 0)
            rcPart.left = rc.right - nTotal;
        else if ((nFormat & DT_CENTER) != 0)
            rcPart.left = rc.left + (rc.Width() - nTotal) / 2;
        dc.SetTextColor(m_clrRibbonCaptionText);
        const CString strLeading = strFirst + strSeparator;
        dc.DrawText(strLeading, strLeading.GetLength(), rcPart, nLine);
        rcPart.left += nFirst + nSeparatorWidth;
        dc.SetTextColor(m_clrRibbonCaptionTextApp);
        dc.DrawText(strSecond, strSecond.GetLength(), rcPart, nLine | DT_END_ELLIPSIS);
    } else {
        // Too long: the first part ends in an ellipsis, the rest follows
        // while there is room.
        const UINT nFlags = nLine | DT_END_ELLIPSIS | (bRightToLeft ? DT_RTLREADING : 0);
        CRect rcPart(rc);
        dc.SetTextColor(m_clrRibbonCaptionText);
        dc.DrawText(strFirst, strFirst.GetLength(), rcPart, nFlags);
        if (!strSecond.IsEmpty()) {
            rcPart.left += nFirst;
            if (rcPart.Width() > 0) {
                dc.DrawText(strSeparator, strSeparator.GetLength(), rcPart, nFlags);
                rcPart.left += nSeparatorWidth;
                if (rcPart.Width() > 0) {
                    dc.SetTextColor(m_clrRibbonCaptionTextApp);
                    dc.DrawText(strSecond, strSecond.GetLength(), rcPart, nFlags);
                }
            }
        }
    }
    dc.SelectObject(pOldFont);
}

CSize CExtPaintManagerOffice2007_Impl::MeasureRibbonGalleryItem(CDC& dc, CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return CExtPaintManagerOffice2003::MeasureRibbonGalleryItem(dc, pHelperSrc, lParam);
    CExtRibbonGalleryWnd* pGallery = DYNAMIC_DOWNCAST(CExtRibbonGalleryWnd, pHelperSrc);
    auto* pItem = reinterpret_cast<CExtToolBoxWnd::TOOLBOX_ITEM_DATA*>(lParam);
    // Only a group's caption is measured here; the gallery measures items.
    if (pGallery == NULL || pItem == NULL || !pItem->IsGroup())
        return CSize(-1, -1);
    if ((pGallery->GetToolBoxStyle() & 0x10000) != 0)
        return CSize(0, 0);
    const HFONT hFont = GetRibbonGalleryItemFont(pHelperSrc, lParam);
    const RECT rc = MeasureTextRect(dc.GetSafeHdc(), hFont, pItem->GetText(), DT_SINGLELINE);
    return CSize(rc.right - rc.left + 20, rc.bottom - rc.top + 8);
}
