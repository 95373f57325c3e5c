#include "ExtControlBar.h"

#include "AfxDocView.h"
#include "AfxFrameWnd.h"
#include "AfxMap.h"

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

IMPLEMENT_DYNAMIC(CExtControlBar, CControlBar)

int CExtControlBar::g_nDockMarkerStyleOverride = -1;

int CExtControlBar::GetDockMarkerStyle()
{
    if (g_nDockMarkerStyleOverride != -1)
        return g_nDockMarkerStyleOverride;
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM != NULL ? pPM->GetDockMarkerStyle() : 0;
}

// The toolkit control bars among the direct children of the window.
template <class F>
static void ForEachChildBar(CWnd* pWnd, F&& f)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    for (HWND hChild = ::GetWindow(pWnd->m_hWnd, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CExtControlBar)) &&
            f(static_cast<CExtControlBar*>(pChild)))
            return;
    }
}

bool CExtControlBar::PreTranslateMessageOfChildBars(CWnd* pWnd, MSG* pMsg)
{
    if (pMsg == NULL)
        return false;
    bool bHandled = false;
    ForEachChildBar(pWnd, [&](CExtControlBar* pBar) { return bHandled = pBar->PreTranslateMessage(pMsg) != FALSE; });
    return bHandled;
}

void CExtControlBar::UpdateCmdUIOfChildBars(CWnd* pWnd, bool bDisableIfNoHandler)
{
    ForEachChildBar(pWnd, [&](CExtControlBar* pBar) {
        // The bar's commands go to its owner frame, else its parent frame.
        CWnd* pOwner = pBar->GetOwner();
        CFrameWnd* pTarget = pOwner != NULL && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner)
                                                                    : pBar->GetParentFrame();
        if (pTarget != NULL)
            pBar->OnUpdateCmdUI(pTarget, bDisableIfNoHandler ? TRUE : FALSE);
        return false;
    });
}

HWND CExtControlBar::FindMdiClientWindow(HWND hWndFrame)
{
    if (hWndFrame == NULL || !::IsWindow(hWndFrame))
        return NULL;
    for (HWND hChild = ::GetWindow(hWndFrame, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        WCHAR szClass[256] = L"";
        ::GetClassNameW(hChild, szClass, 256);
        ::CharLowerW(szClass);
        if (::wcsstr(szClass, L"mdiclient") != NULL)
            return hChild;
    }
    return NULL;
}

bool CExtControlBar::IsOleInPlaceActive(CFrameWnd* pFrame)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return false;
    CView* pView = pFrame->GetActiveView();
    if (pView == NULL || pView->IsKindOf(RUNTIME_CLASS(CPreviewView)))
        return false;
    CDocument* pDoc = pView->GetDocument();
    return pDoc != NULL && pDoc->IsKindOf(RUNTIME_CLASS(COleDocument)) && pDoc->GetInPlaceActiveItem(pView) != NULL;
}

bool CExtControlBar::LookupFrameFlag(HWND hWndFrame, bool& bFlag)
{
    static CMap<HWND, HWND, bool, bool> s_mapFrameFlags;
    return s_mapFrameFlags.Lookup(hWndFrame, bFlag) != FALSE;
}

bool CExtControlBar::SafeGetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pWP)
{
    if (pWP == NULL || hWnd == NULL || !::IsWindow(hWnd))
        return false;
    pWP->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(hWnd, pWP) != FALSE;
}

bool CExtControlBar::SafeSetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pWP)
{
    if (pWP == NULL || hWnd == NULL || !::IsWindow(hWnd))
        return false;
    return ::SetWindowPlacement(hWnd, pWP) != FALSE;
}
