// The native skin's bar backgrounds: the rebar background of the dock bar
// shows through docked toolbars (their borders, client areas and child
// windows), dock bars show it themselves, floating bars are framed with the
// theme's small window frame, and everything else lies on the face colour.
#include "ExtControlBar.h"
#include "ExtMenuControlBar.h"
#include "ExtNativeThemeParts.h"
#include "ExtNativeThemeScope.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerNativeXP.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPanelControlBar.h"
#include "ExtRibbonPage.h"
#include "ExtSkinWindowArea.h"
#include "ExtToolControlBar.h"

namespace {

// A fixed-size bar (a toolbar) docked in a dock bar of its frame: it shows
// the dock bar's rebar background.
CExtControlBar* DockedFixedBar(CObject* pObject)
{
    if (pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CExtControlBar)))
        return NULL;
    CExtControlBar* pBar = static_cast<CExtControlBar*>(pObject);
    if (!pBar->IsFixedMode() || pBar->m_pDockBar == NULL || pBar->m_pDockBar->GetSafeHwnd() == NULL ||
        pBar->IsFloating())
        return NULL;
    return pBar;
}

// The dock bar's window rectangle in the client or window coordinates of
// another window.
CRect DockBarRectIn(const CControlBar& bar, CWnd& wnd, bool bClientArea)
{
    CRect rc;
    bar.m_pDockBar->GetWindowRect(&rc);
    if (bClientArea) {
        wnd.ScreenToClient(&rc);
    } else {
        CRect rcWindow;
        wnd.GetWindowRect(&rcWindow);
        rc.OffsetRect(-rcWindow.TopLeft());
    }
    return rc;
}

// Draws the rebar background for the window; false when the theme does not
// open or refuses to draw.
bool PaintRebar(CDC& dc, HWND hWnd, const RECT& rc)
{
    ExtNativeThemeScope theme(hWnd, L"REBAR");
    return theme.Draw(dc.GetSafeHdc(), kRebarWhole, 0, rc);
}

bool IsRibbonPage(CObject* pObject) { return pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CExtRibbonPage)); }

// Whether the walk up the parents takes a toolbar's look or stops at it.
enum class ToolbarVerdict { passOver, take, stopWithout };

ToolbarVerdict JudgeToolbar(CExtToolControlBar& bar)
{
    if (bar.m_pDockSite == NULL)
        return (bar.m_nToolbarOptions & CExtToolControlBar::optionRibbonBar) != 0 ? ToolbarVerdict::take
                                                                                 : ToolbarVerdict::passOver;
    if (bar.IsKindOf(RUNTIME_CLASS(CExtPanelControlBar)) || bar.IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)))
        return ToolbarVerdict::passOver;
    if (bar.m_pDockBar == NULL)
        return ToolbarVerdict::passOver;
    return bar.IsFloating() ? ToolbarVerdict::stopWithout : ToolbarVerdict::take;
}

}  // namespace

void CExtPaintManagerNativeXP::PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data)
{
    const CRect rcOuter = data.m_rcBar;
    if (rcOuter.IsRectEmpty())
        return;
    if (IsRibbonPage(data.m_pHelper) && static_cast<CControlBar*>(data.m_pHelper)->m_pDockSite != NULL)
        return;
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintControlBarBorders(dc, data);
        return;
    }
    // The caller's clip region comes back at the end.
    ExtClipKeeper keepClip(dc);
    const CRect& rcInner = data.m_rcClient;
    dc.ExcludeClipRect(&rcInner);
    ExtFillSolid(dc, rcOuter, ::GetSysColor(COLOR_BTNFACE));
    const HWND hWnd = ExtNativeWindowOf(data.m_pHelper);
    CExtControlBar* pDocked = (!data.m_bFloating && !data.m_bResizable) ? DockedFixedBar(data.m_pHelper) : NULL;
    if (pDocked != NULL) {
        // The dock bar's background in the bar's window coordinates, so
        // that the border continues the dock bar around it.
        ExtNativeThemeScope theme(hWnd, L"REBAR");
        theme.Draw(dc.GetSafeHdc(), kRebarWhole, 0, DockBarRectIn(*pDocked, *pDocked, false));
        COLORREF clrShadow = 0;
        if (theme.Color(kRebarBand, 0, kPropEdgeShadowColor, clrShadow))
            ExtFrame3d(dc, rcOuter, ::GetSysColor(COLOR_BTNHIGHLIGHT), clrShadow);
    } else if (data.m_bFloating) {
        const int nState = data.m_bActive ? kWindowActive : kWindowInactive;
        const struct {
            int nPart;
            CRect rc;
        } strips[] = {
            {kWindowSmallFrameLeft, CRect(rcOuter.left, rcInner.top, rcInner.left, rcInner.bottom)},
            {kWindowSmallFrameRight, CRect(rcInner.right, rcInner.top, rcOuter.right, rcInner.bottom)},
            {kWindowSmallCaption, CRect(rcOuter.left, rcOuter.top, rcOuter.right, rcInner.top)},
            {kWindowSmallFrameBottom, CRect(rcOuter.left, rcInner.bottom, rcOuter.right, rcOuter.bottom)},
        };
        ExtNativeThemeScope theme(hWnd, L"WINDOW");
        for (const auto& strip : strips)
            if (!strip.rc.IsRectEmpty())
                theme.Draw(dc.GetSafeHdc(), strip.nPart, nState, strip.rc);
    }
}

bool CExtPaintManagerNativeXP::PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (!IsControlsThemed())
        return CExtPaintManager::PaintWindowBackground(bClientArea, dc, pWnd, lParam);
    if (PaintInheritedBackground(bClientArea, dc, pWnd, lParam))
        return true;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || dc.GetSafeHdc() == NULL)
        return false;
    // Up through the parents to the first window that is not a child or is
    // a frame, or to a toolbar that lends its look or ends the walk.
    CWnd* pReached = NULL;
    CExtToolControlBar* pTaken = NULL;
    for (CWnd* pWalk = pWnd; pWalk != NULL && pReached == NULL; pWalk = pWalk->GetParent()) {
        if ((pWalk->GetStyle() & WS_CHILD) == 0 || pWalk->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            pReached = pWalk;
        } else if (pWalk != pWnd && pWalk->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) && !IsRibbonPage(pWalk)) {
            CExtToolControlBar* pBar = static_cast<CExtToolControlBar*>(pWalk);
            const ToolbarVerdict verdict = JudgeToolbar(*pBar);
            if (verdict != ToolbarVerdict::passOver)
                pReached = pBar;
            if (verdict == ToolbarVerdict::take)
                pTaken = pBar;
        }
    }
    // A window on a floating toolbar whose rows the skin paints shows them.
    CExtToolControlBar::ROW_LAYOUT_DATA rows;
    if (rows.AttachToWindow(pWnd->GetSafeHwnd())) {
        if (bClientArea)
            rows.RectsToClient();
        else
            rows.RectsToWindow();
        rows.PaintRows(dc);
        return true;
    }
    if (pReached == NULL)
        return false;
    const CRect rcArea = ExtWindowAreaIn(*pReached, *pWnd, bClientArea);
    if (rcArea.IsRectEmpty() || !dc.RectVisible(&rcArea))
        return true;
    CExtControlBar* pDocked = DockedFixedBar(pTaken);
    // Where the rebar cannot be drawn the window still gets the face.
    if (pDocked == NULL || !PaintRebar(dc, pWnd->GetSafeHwnd(), DockBarRectIn(*pDocked, *pWnd, bClientArea)))
        ExtFillSolid(dc, rcArea, ::GetSysColor(COLOR_BTNFACE));
    return true;
}

void CExtPaintManagerNativeXP::PaintControlBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc,
                                                         LPARAM lParam)
{
    if (::IsRectEmpty(&rc) || !dc.RectVisible(&rc))
        return;
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintControlBarClientArea(dc, rc, pHelperSrc, lParam);
        return;
    }
    if (IsRibbonPage(pHelperSrc) && PaintInheritedBackground(true, dc, pHelperSrc, lParam))
        return;
    if (CExtControlBar* pDocked = DockedFixedBar(pHelperSrc)) {
        PaintRebar(dc, pDocked->GetSafeHwnd(), DockBarRectIn(*pDocked, *pDocked, true));
        return;
    }
    ExtFillSolid(dc, rc, ::GetSysColor(COLOR_BTNFACE));
}

void CExtPaintManagerNativeXP::PaintDockBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (::IsRectEmpty(&rc) || !dc.RectVisible(&rc))
        return;
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintDockBarClientArea(dc, rc, pHelperSrc, lParam);
        return;
    }
    if (PaintInheritedBackground(true, dc, pHelperSrc, lParam))
        return;
    // A dock bar without the rebar's background keeps the classic one.
    if (!PaintRebar(dc, ExtNativeWindowOf(pHelperSrc), rc))
        CExtPaintManager::PaintDockBarClientArea(dc, rc, pHelperSrc, lParam);
}
