/*
 * Keeps a control's tooltip as a single tool whose text is replaced on each call, and fetches a
 * toolbar's tip text by translating a point from the control to the bar.
 */
#include "ExtControlTips.h"

#include "ExtToolControlBar.h"

void ShowControlTip(CToolTipCtrl& tip, CWnd* pControl, LPCTSTR lpszText, bool bActivate, int nMultiLineWidth)
{
    if (lpszText == NULL || lpszText[0] == L'\0' || pControl->GetSafeHwnd() == NULL)
        return;
    // A new tip starts inactive, so it cannot pop up before its text and width are set.
    if (tip.GetSafeHwnd() == NULL && tip.Create(pControl))
        tip.Activate(FALSE);
    if (tip.GetSafeHwnd() == NULL)
        return;
    if (tip.GetToolCount() == 0) {
        CRect rcClient;
        pControl->GetClientRect(&rcClient);
        tip.AddTool(pControl, lpszText, &rcClient, 1);
    }
    CWnd::CancelToolTips(FALSE);
    tip.UpdateTipText(lpszText, pControl, 1);
    // A width of -1 turns wrapping off.
    tip.SetMaxTipWidth(::wcschr(lpszText, L'\r') != NULL ? nMultiLineWidth : -1);
    if (tip.GetToolCount() > 0)
        tip.Activate(bActivate);
}

CWnd* ToolbarParentOf(const CWnd* pControl)
{
    CWnd* pParent = pControl->GetSafeHwnd() != NULL ? pControl->GetParent() : NULL;
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) ? pParent : NULL;
}

CString ToolbarTipText(const CWnd* pControl, CWnd* pBar, CPoint point, const TOOLINFO* pTI)
{
    CPoint ptBar(point);
    pControl->ClientToScreen(&ptBar);
    pBar->ScreenToClient(&ptBar);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    if (pTI != NULL) {
        CRect rcTool(pTI->rect);
        pControl->ClientToScreen(&rcTool);
        pBar->ScreenToClient(&rcTool);
        ti.rect = rcTool;
    }
    // The hit test returns its text in malloc memory that the caller must free. LPSTR_TEXTCALLBACK
    // is only a marker value, not such a block, so it is excluded.
    pBar->OnToolHitTest(ptBar, &ti);
    CString strText;
    if (ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK) {
        strText = ti.lpszText;
        ::free(ti.lpszText);
    }
    return strText;
}
