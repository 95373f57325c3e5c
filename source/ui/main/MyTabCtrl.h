// The tab container of the task tabs: at most 80 pages, a Close button on
// the strip that is enabled only while more than one page is open, and a
// question before a page closes.
#pragma once
#include <afxwin.h>

#include "ExtTabPageContainerWnd.h"

class CMyTabCtrl : public CExtTabPageContainerOneNoteWnd {
public:
    enum : int { kMaxPages = 80 };
    // Whether the page belongs to a stored task (closing it deletes the
    // task); called with the close callback's context.
    typedef bool (*PageTaskQuery)(int nPage, void* pContext);

    CMyTabCtrl() = default;
    ~CMyTabCtrl() override = default;

    // Adds the tab as the last page and selects it (unless bSelect is false);
    // false, after telling the user, when 80 pages are open already.
    bool AddTaskPage(CWnd* pTab, LPCWSTR pszTitle, bool bSelect = true);
    // Closes the current page after the user agreed; the last page stays.
    void CloseCurrentPage();
    void SetPageTaskQuery(PageTaskQuery pfn) { m_pfnPageTask = pfn; }
    // While held, the container lays its strip and pages out once when
    // released instead of after every page added: each layout visits every
    // page, and the stored tasks' pages are added in a row.
    void HoldLayout(bool bHold);

    bool OnTabStripButtonClick(int nHitCode, bool bPress, int nMouseButton, UINT nFlags) override;
    void RecalcLayout() override;

private:
    PageTaskQuery m_pfnPageTask = nullptr;
    bool m_bLayoutHeld = false;
    bool m_bLayoutDue = false;
};
