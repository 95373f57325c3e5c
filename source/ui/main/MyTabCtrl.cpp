/*
 * Adds and closes task pages under a page limit, keeping the Close button off while a single page
 * is left. A click on that button ends in CloseCurrentPage, which asks, calls the close callback
 * and then deletes the page. RecalcLayout is the gate for batches: while held it just notes that a
 * layout is due, and HoldLayout(false) then runs it once.
 */
#include "MyTabCtrl.h"

#include "ExtTabWnd.h"
#include "LangStrings.h"

bool CMyTabCtrl::AddTaskPage(CWnd* pTab, LPCWSTR pszTitle, bool bSelect)
{
    if (GetPageCount() >= kMaxPages) {
        AfxMessageBox(GetLangString(8), MB_ICONINFORMATION);
        return false;
    }
    if (!InsertPageWindow(pTab, pszTitle, NULL, false, -1, false))
        return false;
    // Changing the strip's style lays the container out again: only once.
    if (GetPageCount() > 1 && (GetTabWindow()->GetTabStyle() & CExtTabWnd::tabCloseEnabled) == 0)
        EnableCloseButton(true);
    if (bSelect)
        SetCurPage(GetPageCount() - 1);
    return true;
}

void CMyTabCtrl::HoldLayout(bool bHold)
{
    // Must change before the call below; were it still set, RecalcLayout would just mark the
    // layout due again.
    m_bLayoutHeld = bHold;
    if (!bHold && m_bLayoutDue) {
        m_bLayoutDue = false;
        RecalcLayout();
    }
}

void CMyTabCtrl::RecalcLayout()
{
    if (m_bLayoutHeld) {
        m_bLayoutDue = true;
        return;
    }
    CExtTabPageContainerOneNoteWnd::RecalcLayout();
}

void CMyTabCtrl::CloseCurrentPage()
{
    if (GetPageCount() <= 1)
        return;
    const int nPage = GetCurPage();
    if (nPage < 0)
        return;
    // Closing the page of a stored task deletes the task: the question says so.
    const bool bDeletesTask = m_pfnPageTask != nullptr && m_pfnPageTask(nPage, GetPageCloseContext());
    CString strQuestion = GetLangString(bDeletesTask ? 174 : 9);
    strQuestion += L" \"";
    strQuestion += GetPageText(nPage);
    strQuestion += L"\"?";
    if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    // Runs before the deletion, while nPage still names the closing page; afterwards the index
    // would mean the next page or none.
    if (PageCloseCallback pfnClose = GetPageCloseCallback())
        pfnClose(nPage, GetPageCloseContext());
    DeletePages(nPage, 1, true);
    if (GetPageCount() == 1)
        EnableCloseButton(false);
}

bool CMyTabCtrl::OnTabStripButtonClick(int nHitCode, bool bPress, int nMouseButton, UINT nFlags)
{
    if (nHitCode == CExtTabWnd::hitClose && !bPress) {
        CloseCurrentPage();
        return true;
    }
    return CExtTabPageContainerOneNoteWnd::OnTabStripButtonClick(nHitCode, bPress, nMouseButton, nFlags);
}
