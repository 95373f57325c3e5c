// The native skin's ribbon: the page lies on the tab control's pane, the
// extra background is the rebar's, tabs are the skin's themed tab items;
// the group area grows a little on high-DPI screens and the groups keep a
// little more room below under a visual style. Without themed controls the
// classic ribbon is drawn.
#include "ExtBarButton.h"
#include "ExtNativeThemeParts.h"
#include "ExtNativeThemeScope.h"
#include "ExtPaintManagerNativeXP.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonPage.h"
#include "ExtTextMeasure.h"

namespace {

bool IsVisible(CDC& dc, const RECT& rc)
{
    return dc.GetSafeHdc() != NULL && !::IsRectEmpty(&rc) && ::RectVisible(dc.GetSafeHdc(), &rc) != FALSE;
}

// A page that a popup menu shows lies on the menu's own background.
bool IsInPopupMenu(CExtRibbonPage* pPage)
{
    if (pPage == NULL || pPage->GetSafeHwnd() == NULL)
        return false;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pPage->GetSafeHwnd()));
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd));
}

}  // namespace

int CExtPaintManagerNativeXP::GetRibbonGroupAreaHeight(CExtBarButton* pButton)
{
    const int nHeight = CExtPaintManager::GetRibbonGroupAreaHeight(pButton);
    return g_PaintManagerHolder.GetDpiY() > 96 ? nHeight + 2 : nHeight;
}

void CExtPaintManagerNativeXP::GetRibbonGroupMargins(RECT* pMargins)
{
    if (pMargins == NULL)
        return;
    CExtPaintManager::GetRibbonGroupMargins(pMargins);
    const int nKind = GetVisualStyleKind();
    if (nKind >= 1 && nKind <= 6)
        pMargins->bottom += 2;
}

void CExtPaintManagerNativeXP::PaintRibbonPage(CDC& dc, const RECT& rc, CExtRibbonPage* pPage, LPARAM lParam)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintRibbonPage(dc, rc, pPage, lParam);
        return;
    }
    if (!IsVisible(dc, rc) || !g_PaintManagerHolder.m_UxTheme.IsAppThemed() || IsInPopupMenu(pPage))
        return;
    CRect rcPane(rc);
    rcPane.DeflateRect(2, 0);
    ExtNativeThemeScope theme(::GetDesktopWindow(), L"TAB");
    theme.Draw(dc.GetSafeHdc(), kTabPane, 0, rcPane);
}

void CExtPaintManagerNativeXP::PaintRibbonBackgroundExtra(CDC& dc, const RECT& rc, CObject* pHelperSrc,
                                                          LPARAM lParam)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintRibbonBackgroundExtra(dc, rc, pHelperSrc, lParam);
        return;
    }
    if (!IsVisible(dc, rc))
        return;
    ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"REBAR");
    theme.Draw(dc.GetSafeHdc(), kRebarWhole, 0, rc);
}

void CExtPaintManagerNativeXP::PaintRibbonTabPage(CDC& dc, const RECT& rcStripArea, bool bSelected,
                                                  const RECT& rcItemArg, HFONT hFont, LPCTSTR lpszText,
                                                  CExtCmdIcon* pIcon, CExtBarButton* pButton, LPARAM lParam,
                                                  COLORREF clrText, COLORREF clrBk, COLORREF clrLight,
                                                  COLORREF clrShadow, COLORREF clrDark)
{
    if (IsHighContrastFace() || !IsControlsThemed()) {
        CExtPaintManager::PaintRibbonTabPage(dc, rcStripArea, bSelected, rcItemArg, hFont, lpszText, pIcon, pButton,
                                             lParam, clrText, clrBk, clrLight, clrShadow, clrDark);
        return;
    }
    if (dc.GetSafeHdc() == NULL || !::RectVisible(dc.GetSafeHdc(), &rcItemArg))
        return;
    if (clrText == COLORREF(-1))
        clrText = GetColor(COLOR_BTNTEXT, pButton, lParam);
    if (clrDark == COLORREF(-1))
        clrDark = GetColor(COLOR_BTNTEXT, pButton, lParam);
    // The themed tab grows toward the page when selected: every tab,
    // selected or not, leaves two pixels at its top and bottom.
    CRect rcItem(rcItemArg);
    rcItem.DeflateRect(0, 2);
    const LPCTSTR pszText = lpszText != NULL ? lpszText : _T("");
    const RECT rcText = MeasureTextRect(dc.GetSafeHdc(), hFont, pszText, DT_SINGLELINE);
    const CSize sizeText(rcText.right - rcText.left, rcText.bottom - rcText.top);
    CFont* pFont = hFont != NULL ? CFont::FromHandle(hFont) : NULL;
    PaintTabItem(dc, rcStripArea, true, true, bSelected, false, false, false, false, rcItem, sizeText, pFont, pszText,
                 pIcon, pButton, lParam, clrText, clrBk, clrLight, clrShadow, clrDark);
}
