// The ribbon bar's mouse rules and its painting outside the frame caption:
// the right button never opens the control bar's menu of bars, the caption
// band sees clicks first, and the file button paints after the page. Every
// step of its window procedure runs guarded: one that throws (an
// application's override) closes the menus and popups and ends the keyboard
// mode with its key tips.
#include "ExtRibbonBar.h"

#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonGuardedCall.h"

namespace {

CPoint PointOf(LPARAM lParam)
{
    return CPoint((short)LOWORD(lParam), (short)HIWORD(lParam));
}

} // namespace

LRESULT CExtRibbonBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    bool bHandled = false;
    // Every step runs guarded; after a failure the message is answered 0.
    const auto guarded = [this](auto fn) {
        if (RibbonGuardedCall(fn))
            return true;
        EndKeyboardModeAfterFailure();
        return false;
    };
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        if (!guarded([&] { bHandled = ForwardCaptionMouseMessage(message, (UINT)wParam, PointOf(lParam)); }))
            return 0;
        // A double click may have ended the window.
        if (bHandled || GetSafeHwnd() == NULL)
            return 0;
        break;
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        // Offered to the caption only: the control bar's menu of bars never
        // opens on the ribbon.
        guarded([&] { ForwardCaptionMouseMessage(message, (UINT)wParam, PointOf(lParam)); });
        return 0;
    case WM_RBUTTONDOWN:
        if (!guarded([&] { bHandled = HandleRightButtonDown((UINT)wParam, PointOf(lParam)); }))
            return 0;
        if (bHandled)
            return 0;
        break;
    case WM_MOUSEWHEEL:
        if (!guarded([&] { bHandled = HandleMouseWheel(wParam, lParam); }))
            return 0;
        if (bHandled)
            return 0;
        return DefWindowProc(message, wParam, lParam);
    default:
        if (!guarded([&] { bHandled = HandleCaptionNcMessage(message, wParam, lParam, lResult); }))
            return 0;
        if (bHandled)
            return lResult;
        break;
    }
    // The page's handling (clicks on tabs open page popups, posted key-tip
    // requests show key tips) is guarded the same way.
    if (!guarded([&] { lResult = CExtRibbonPage::WindowProc(message, wParam, lParam); }))
        return 0;
    return lResult;
}

BOOL CExtRibbonBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A click on a tab may open its page popup, a posted request show the
    // key tips: when a handler throws, they go again.
    BOOL bHandled = FALSE;
    if (RibbonGuardedCall([&] { bHandled = CExtRibbonPage::OnWndMsg(message, wParam, lParam, pResult); }))
        return bHandled;
    EndKeyboardModeAfterFailure();
    if (pResult != NULL)
        *pResult = 0;
    return TRUE;
}

void CExtRibbonBar::EndKeyboardModeAfterFailure() noexcept
{
    try {
        if (GetSafeHwnd() == NULL)
            return;
        // The toolbar's own hiding of every button's tip window: the bar's
        // key-tip levels may be the step that failed.
        CExtToolControlBar::HideKeyTips();
        CExtToolControlBar::SetKeyTipsMode(false);
        m_keyTipRecord.Empty();
        m_bTopLevelKeyTips = true;
        if (IsHotItemMode()) {
            CExtMenuControlBar::SetHotItemMode(false);
            CExtMenuControlBar::UpdateHotItem(true);
        }
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

bool CExtRibbonBar::HandleRightButtonDown(UINT nFlags, CPoint point)
{
    if (ForwardCaptionMouseMessage(WM_RBUTTONDOWN, nFlags, point))
        return true;
    const int nIndex = HitTestButton(point);
    CExtBarButton* pButton = nIndex >= 0 ? GetButton(nIndex) : NULL;
    if (pButton != NULL && OnButtonContextMenu(pButton, nFlags, point))
        return true;
    return OnBarContextMenu(nFlags, point);
}

void CExtRibbonBar::PaintFileButtonIfVisible(CDC& dc)
{
    if (m_pFileButton == NULL || IsInFrameCaption() || !m_pFileButton->IsVisible())
        return;
    const CRect rc = m_pFileButton->GetRect();
    if (!rc.IsRectEmpty() && dc.RectVisible(&rc))
        m_pFileButton->PaintCompound(dc, false, true, false);
}

void CExtRibbonBar::DoPaintBackground(CDC* pDC)
{
    if (IsFrameUpdateLocked()) {
        CExtControlBar::DoPaintBackground(pDC);
        return;
    }
    if (!m_bBridgePainting)
        CExtRibbonPage::DoPaintBackground(pDC);
    if (pDC != NULL) {
        PaintCaptionBand(*pDC);
        PaintFileButtonIfVisible(*pDC);
    }
}

void CExtRibbonBar::DoPaint(CDC* pDC)
{
    if (IsFrameUpdateLocked()) {
        CExtControlBar::DoPaintBackground(pDC);
        return;
    }
    CExtRibbonPage::DoPaint(pDC);
    if (pDC == NULL || IsFrameUpdateLocked())
        return;
    PaintFileButtonIfVisible(*pDC);
    if (!IsRibbonExpanded() && IsQatbAboveRibbon()) {
        CRect rcClient;
        GetClientRect(&rcClient);
        g_PaintManagerHolder->PaintRibbonBarBackground(*pDC, rcClient, this);
    }
}
