// The toolbar's window procedure and the window-level reactions of the
// input side: the delayed frame layout after buttons were shown or hidden,
// re-layout on moves and sizes, setting changes and the docking toggle.
// No exception leaves the window procedure: a failing handler leaves the
// bar usable instead of unwinding through the system's frames.
#include "ExtToolControlBar.h"

#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"

LRESULT CExtToolControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        switch (message) {
        case WM_TIMER:
            if (wParam == timerDelayedFrameLayout) {
                if (!CExtPopupMenuWnd::IsTrackingActive() && !g_bMenuTracking && GetDraggedBar() == NULL) {
                    KillTimer(timerDelayedFrameLayout);
                    CFrameWnd* pFrame = GetParentFrame();
                    if (pFrame != NULL) {
                        pFrame->RecalcLayout(TRUE);
                        if (pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
                            pFrame->SendMessage(WM_NCPAINT);
                    }
                }
                return 0;
            }
            break;
        case WM_WINDOWPOSCHANGED: {
            RecalcButtonsLayout();
            CExtCustomizeSite* pSite = GetCustomizeSite();
            if (pSite != NULL && IsCustomizeMode())
                pSite->RefreshCustomizeMarks(this);
            RedrawBar();
            break;
        }
        case WM_SIZE:
            RedrawBar();
            break;
        case WM_DESTROY:
        case WM_NCDESTROY:
            m_ptLastHover = CPoint(-32767, -32767);
            break;
        case WM_KEYDOWN:
            if (OnKeyboardFocusKey(UINT(wParam)))
                return 0;
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The focused button shows the focus only while the bar has it,
            // and has it again when the focus comes back (from the menu or
            // dialog the button opened).
            if (m_nKeyboardFocusButton >= 0)
                RedrawButton(m_nKeyboardFocusButton);
            break;
        default:
            break;
        }
        return CExtControlBar::WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return 0;
}

void CExtToolControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CExtControlBar::OnSettingChange(uFlags, lpszSection);
    if (IsOutsideFrame()) {
        RecalcFrameLayout();
        return;
    }
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL)
        pFrame->DelayRecalcLayout(TRUE);
}

void CExtToolControlBar::ToggleDocking()
{
    if (m_pDockSite == NULL || m_pDockBar == NULL || m_pDockContext == NULL)
        return;
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != NULL && pParentFrame != m_pDockSite)
        pParentFrame->ShowWindow(SW_HIDE);
    m_pDockContext->ToggleDocking();
    if (GetSafeHwnd() == NULL)
        return;
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL)
        pFrame->DelayRecalcLayout(TRUE);
    RefreshFrame();
}
