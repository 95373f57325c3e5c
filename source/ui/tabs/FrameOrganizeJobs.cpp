// The organize tab's worker side and its results: every callback that shows
// something is sent to the tab and done on its thread.
#include "FrameOrganize.h"

#include "FormatSize.h"
#include "FrameTreeCtrl.h"
#include "LangStrings.h"
#include "ProgramMessages.h"
#include "TabMessages.h"
#include "TimeFormat.h"

// Turns the engine's callbacks into log lines, progress and result rows. A scan (Kind 0) first
// empties the tree, then lets the engine prepare, inserts the root row and, once finished, asks
// the tab to fill in the results; a move job leaves the rows alone here. VisitResultItem makes one
// row from one item, and folders below the first level get a placeholder child instead of their
// content. The rows keep plain pointers to the engine's items, so clearing the tree has to come
// before the engine's own preparation.
bool CFrameOrganize::PrepareJob(STaskJob* job)
{
    // A job not stopped since it was queued runs even when the cancel
    // event still holds the stop of the job before it.
    if (SOrganizeTabJob* tabJob = dynamic_cast<SOrganizeTabJob*>(job)) {
        // The comparison and the reset share one lock, so the stop count cannot change between
        // them. A job queued at count 3 clears the event while the count is still 3; if it has
        // reached 4, the event is left as it is.
        CXSectionLock lock(m_stopLock);
        if (tabJob->StopCount == m_nStopCount)
            ResetCancel();
    }
    // The tree lets go of the items before the scan frees them.
    if (job->Kind == 0)
        CallOnTabThread([this] { ClearResultsTree(); });
    COrganize::PrepareJob(job);
    SendToTab(WM_JOB_STARTED, static_cast<WPARAM>(job->Kind), reinterpret_cast<LPARAM>(job));
    if (job->Kind == 0) {
        const std::wstring path = job->Path + L"\\";
        // The lambda holds path by reference, so the call has to be over before this block ends.
        CallOnTabThread([this, &path] { InsertResultsRoot(path); });
        LogAction(49, path.c_str());
    }
    return true;
}

void CFrameOrganize::FinishJob(STaskJob* job)
{
    // Set ahead of the cancelled branch, so the number names this job in either outcome. A job of
    // another type leaves the previous number standing.
    if (SOrganizeTabJob* tabJob = dynamic_cast<SOrganizeTabJob*>(job))
        m_nFinishedSerial = tabJob->Serial;
    // A cancelled job skips the engine's FinishJob and asks for no rows. The tab tells the two
    // endings apart by WPARAM: 1 here, 0 with the job's kind below.
    if (job->Result == JOB_RESULT_CANCELLED) {
        LogAction(56);
        SendToTab(WM_JOB_FINISHED, 1, 0);
        return;
    }
    COrganize::FinishJob(job);
    if (job->Kind == 0) {
        SendToTab(WM_TAB_FILL_RESULTS, 0, reinterpret_cast<LPARAM>(job));
        LogAction(51);
    } else {
        LogAction(53);
    }
    SendToTab(WM_JOB_FINISHED, 0, static_cast<LPARAM>(job->Kind));
}

void CFrameOrganize::OnCreateFolder(const wchar_t* path, bool done)
{
    if (done)
        LogAction(51);
    else
        LogAction(65, path);
}

void CFrameOrganize::OnMoveProgress(const int64_t* total, const int64_t* done)
{
    // The figures go in first, because SendProgress is handed only the step and no path.
    m_workerBytes.FileSize = *total;
    m_workerBytes.FileDone = *done;
    SendProgress(CFrameTreeCtrl::kStepMoving, nullptr);
}

void CFrameOrganize::OnMoveFile(const wchar_t* source, const wchar_t* destination, bool done)
{
    if (done) {
        LogAction(51);
        return;
    }
    LogAction(59, source, destination);
    SendProgress(59, source);
}

void CFrameOrganize::OnMoveItem(const wchar_t* source, const wchar_t* destination, bool done)
{
    if (done) {
        LogAction(51);
        return;
    }
    LogAction(58, source, destination);
    SendProgress(58, source);
}

void CFrameOrganize::OnSkipped(const wchar_t* path) { LogAction(52); }

void CFrameOrganize::OnError(const std::wstring& text, DWORD code)
{
    // With a code the system's message is logged and text is not used; text counts only when the
    // code is 0.
    if (code != 0)
        LogSystemError(code);
    else
        LogError(text.c_str());
}

void CFrameOrganize::ClearResultsTree()
{
    if (m_pResults == nullptr)
        return;
    m_pResults->m_dlgTree.ClearItems();
}

HTREEITEM CFrameOrganize::InsertResultsRoot(const std::wstring& path)
{
    if (m_pResults == nullptr)
        return NULL;
    return m_pResults->m_dlgTree.InsertPathsRootItem(path, std::wstring(), ShellIconIndex(path, FILE_ATTRIBUTE_DIRECTORY));
}

void CFrameOrganize::FillResults(STaskJob* job)
{
    if (m_pResults == nullptr)
        return;
    CDlgTreeCtrl& dlg = m_pResults->m_dlgTree;
    HTREEITEM hInsertAfter = NULL;
    ForEachResultItem(dlg.m_hRootItem, &hInsertAfter, nullptr, &Items(), false);
    if (dlg.m_hRootItem != NULL)
        dlg.Tree().Expand(dlg.m_hRootItem, TVE_EXPAND);
}

bool CFrameOrganize::VisitResultItem(const std::wstring& path, SFileItem* item, SFileItem* parentItem,
                                     HTREEITEM hParentTree, HTREEITEM* pInsertAfter)
{
    if (m_pResults == nullptr)
        return true;
    CDlgTreeCtrl& dlg = m_pResults->m_dlgTree;
    // The cast is unchecked, so each item passed in must really be an SOrganizeItem.
    const SOrganizeMarks& marks = *static_cast<SOrganizeItem*>(item);

    // Name, size, file count, modified, type: each column followed by a tab.
    STextBuffer size(64), modified(128);
    FormatSize(&item->Size, size);
    SYSTEMTIME utc;
    const wchar_t* modifiedText =
        ::FileTimeToSystemTime(&item->LastWrite, &utc) ? FormatSystemTime(utc, modified) : GetLangString(138);
    std::wstring text = item->Name + L"\t" + size.Text + L"\t";
    // A file leaves this column empty but its tab still follows, otherwise the date and the
    // category would move one column to the left.
    if (item->IsFolder())
        text += std::to_wstring(item->FileCount);
    text += std::wstring(L"\t") + modifiedText + L"\t" +
            (marks.CategoryName.empty() ? std::wstring(GetLangString(138)) : marks.CategoryName) + L"\t";

    const int icon = ShellIconIndex(item->Name, item->Attributes);
    const DWORD_PTR data = reinterpret_cast<DWORD_PTR>(item);
    if (item->IsFolder()) {
        // Folders first, in their order.
        const HTREEITEM hAfter = *pInsertAfter != NULL ? *pInsertAfter : TVI_FIRST;
        const HTREEITEM hItem = dlg.InsertItem(text.c_str(), icon, hParentTree, hAfter, data);
        *pInsertAfter = hItem;
        // The "." child gives the folder an expand button without inserting its content yet. Its
        // data is 0, so it stands for no item.
        if (hItem != NULL && item->HasChildren())
            dlg.InsertItem(L".", -1, hItem, NULL, 0);
    } else {
        dlg.InsertItem(text.c_str(), icon, hParentTree, NULL, data);
    }
    return true;
}
