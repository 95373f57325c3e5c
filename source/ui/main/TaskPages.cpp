/*
 * Scans the pages in order and returns the first whose tab holds the same task pointer.
 */
#include "TaskPages.h"

#include "ExtTabPageContainerWnd.h"
#include "FrameTab.h"

int FindTaskPage(const CExtTabPageContainerWnd& tabs, const STask* pTask)
{
    // A null task would otherwise match a tab without one.
    if (pTask == nullptr)
        return -1;
    for (int nPage = 0; nPage < tabs.GetPageCount(); ++nPage) {
        const CFrameTab* pTab = dynamic_cast<const CFrameTab*>(tabs.GetPageWnd(nPage));
        if (pTab != nullptr && pTab->m_pTask == pTask)
            return nPage;
    }
    return -1;
}
