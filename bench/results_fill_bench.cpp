// How fast the sync tab's results view fills and paints a large compare:
// a real sync tab compares two folder trees (the Process button), then, in
// rounds that alternate, three contenders show the same rows:
//  ours  - the tab's own fill of its column tree, every folder expanded
//          through the tab's own expansion path until all rows are in, then
//          every page painted from top to bottom;
//  tree  - the same hierarchy and texts inserted into a plain tree view,
//          expanded and painted page by page the same way;
//  list  - the same rows in a plain report list view, painted page by page.
// During "ours" a second thread keeps asking the window thread for an answer
// and records the longest wait. Then the same rows are cleared by Process
// again and by closing the tab, each timed against our fill, with the same
// probe.
// Driven by bench/results_fill.sh.
// Usage: bench_results_fill.exe <left folder> <right folder> <rounds>
#include <afxwin.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "ColumnTreeCtrl.h"
#include "FrameSync.h"
#include "FrameTreeCtrl.h"
#include "ProgramMessages.h"
#include "SyncTabIds.h"
#include "TaskStore.h"

namespace {

const int kWidth = 1000, kHeight = 700;

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Stands in for the main frame: counts finished runs.
class CMainFrameStandIn : public CWnd {
public:
    CMainFrameStandIn() { CreateEx(0, AfxRegisterWndClass(0), L"Main frame", WS_POPUP, 0, 0, 10, 10, NULL, NULL); }
    int Finished = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TASK_FINISHED) {
            Finished++;
            return 0;
        }
        if (message == WM_TASK_STARTED)
            return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Asks the window thread for an answer every few milliseconds and keeps the
// longest wait.
class CStallProbe {
public:
    explicit CStallProbe(HWND hWnd) : m_hWnd(hWnd)
    {
        m_thread = std::thread([this] {
            while (!m_stop) {
                const double start = BenchNow();
                DWORD_PTR result = 0;
                ::SendMessageTimeoutW(m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
                const double gap = BenchNow() - start;
                if (gap > m_longest)
                    m_longest = gap;
                ::Sleep(5);
            }
            m_finished = true;
        });
    }
    ~CStallProbe() { Stop(); }
    // Answers the probe's last question while it ends: a window thread
    // that only waited would leave it unanswered until its time-out.
    double Stop()
    {
        m_stop = true;
        while (!m_finished) {
            MSG msg;
            ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            ::Sleep(1);
        }
        if (m_thread.joinable())
            m_thread.join();
        return m_longest;
    }

private:
    HWND m_hWnd;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::atomic<double> m_longest{0};
    std::thread m_thread;
};

// Paints every page of a tree or list from top to bottom. Messages are
// handled between pages, as between the user's own steps. Answers the pages
// painted.
int PaintEveryPage(HWND hWnd)
{
    ::SendMessageW(hWnd, WM_VSCROLL, SB_TOP, 0);
    int last = -1, pages = 0;
    for (;;) {
        ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Pump();
        pages++;
        const int pos = ::GetScrollPos(hWnd, SB_VERT);
        if (pos == last)
            break;
        last = pos;
        ::SendMessageW(hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    }
    return pages;
}

// Expands every folder of a tree, depth first, handling messages between
// expansions as between the user's clicks; answers the rows seen.
size_t ExpandAll(HWND hTree)
{
    size_t rows = 0;
    std::vector<HTREEITEM> stack;
    for (HTREEITEM h = TreeView_GetRoot(hTree); h != NULL; h = TreeView_GetNextSibling(hTree, h))
        stack.push_back(h);
    while (!stack.empty()) {
        HTREEITEM h = stack.back();
        stack.pop_back();
        rows++;
        TVITEMW item = {};
        item.mask = TVIF_CHILDREN | TVIF_HANDLE;
        item.hItem = h;
        TreeView_GetItem(hTree, &item);
        if (item.cChildren == 0)
            continue;
        TreeView_Expand(hTree, h, TVE_EXPAND);
        Pump();
        for (HTREEITEM c = TreeView_GetChild(hTree, h); c != NULL; c = TreeView_GetNextSibling(hTree, c))
            stack.push_back(c);
    }
    return rows;
}

// One row: its parent's index (-1 for a top row) and its tab-joined texts.
struct SRow {
    int Parent;
    std::wstring Text;
};

std::vector<SRow> CollectRows(CTreeCtrl& tree)
{
    std::vector<SRow> rows;
    std::vector<std::pair<HTREEITEM, int>> stack;
    for (HTREEITEM h = tree.GetRootItem(); h != NULL; h = tree.GetNextSiblingItem(h))
        stack.push_back({h, -1});
    while (!stack.empty()) {
        auto [h, parent] = stack.back();
        stack.pop_back();
        rows.push_back(SRow{parent, (LPCWSTR)tree.GetItemText(h)});
        const int index = (int)rows.size() - 1;
        for (HTREEITEM c = tree.GetChildItem(h); c != NULL; c = tree.GetNextSiblingItem(c))
            stack.push_back({c, index});
    }
    return rows;
}

double RunOurs(CFrameSync& tab, double& longestGap, size_t& rows)
{
    CTreeCtrl& tree = tab.m_pResults->m_dlgTree.Tree();
    CStallProbe probe(tab.GetSafeHwnd());
    const double start = BenchNow();
    tab.FillResultsTree(false);
    Pump();
    const double filled = BenchNow();
    rows = ExpandAll(tree.GetSafeHwnd());
    const double expanded = BenchNow();
    const int pages = PaintEveryPage(tree.GetSafeHwnd());
    const double seconds = BenchNow() - start;
    const double gap = probe.Stop();
    longestGap = std::max(longestGap, gap);
    std::printf("ours: fill %.3f s, expand %.3f s, paint %.3f s (%d pages), longest gap %.0f ms\n", filled - start,
                expanded - filled, start + seconds - expanded, pages, gap * 1000);
    Pump();
    return seconds;
}

// The plain tree gets our tree's size, row height and lack of a horizontal
// bar, so that both paint the same pages.
double RunTree(CWnd& host, const std::vector<SRow>& rows, CTreeCtrl& ours)
{
    CRect rcOurs;
    ours.GetWindowRect(&rcOurs);
    HWND hTree = ::CreateWindowExW(0, WC_TREEVIEWW, L"",
                                   WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT |
                                       TVS_NOHSCROLL,
                                   0, 0, rcOurs.Width(), rcOurs.Height(), host.GetSafeHwnd(), NULL, NULL, NULL);
    TreeView_SetItemHeight(hTree, ours.GetItemHeight());
    const double start = BenchNow();
    ::SendMessageW(hTree, WM_SETREDRAW, FALSE, 0);
    std::vector<HTREEITEM> items(rows.size());
    for (size_t i = 0; i < rows.size(); i++) {
        TVINSERTSTRUCTW ins = {};
        ins.hParent = rows[i].Parent < 0 ? TVI_ROOT : items[rows[i].Parent];
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT;
        ins.item.pszText = const_cast<LPWSTR>(rows[i].Text.c_str());
        items[i] = TreeView_InsertItem(hTree, &ins);
    }
    ::SendMessageW(hTree, WM_SETREDRAW, TRUE, 0);
    const double filled = BenchNow();
    ExpandAll(hTree);
    const double expanded = BenchNow();
    const int pages = PaintEveryPage(hTree);
    const double seconds = BenchNow() - start;
    std::printf("tree: fill %.3f s, expand %.3f s, paint %.3f s (%d pages)\n", filled - start, expanded - filled,
                start + seconds - expanded, pages);
    ::DestroyWindow(hTree);
    Pump();
    return seconds;
}

double RunList(CWnd& host, const std::vector<SRow>& rows, int columns)
{
    HWND hList = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, kWidth, kHeight,
                                   host.GetSafeHwnd(), NULL, NULL, NULL);
    ListView_SetExtendedListViewStyle(hList, 0x10020);
    for (int c = 0; c < columns; c++) {
        LVCOLUMNW col = {};
        col.mask = LVCF_WIDTH | LVCF_TEXT;
        col.cx = kWidth / columns;
        col.pszText = const_cast<LPWSTR>(L"Column");
        ListView_InsertColumn(hList, c, &col);
    }
    const double start = BenchNow();
    ::SendMessageW(hList, WM_SETREDRAW, FALSE, 0);
    for (size_t i = 0; i < rows.size(); i++) {
        const std::wstring& text = rows[i].Text;
        size_t from = 0;
        for (int c = 0; c < columns; c++) {
            const size_t tab = text.find(L'\t', from);
            std::wstring field = text.substr(from, tab == std::wstring::npos ? std::wstring::npos : tab - from);
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = (int)i;
            item.iSubItem = c;
            item.pszText = &field[0];
            if (c == 0)
                ListView_InsertItem(hList, &item);
            else
                ListView_SetItem(hList, &item);
            if (tab == std::wstring::npos)
                break;
            from = tab + 1;
        }
    }
    ::SendMessageW(hList, WM_SETREDRAW, TRUE, 0);
    PaintEveryPage(hList);
    const double seconds = BenchNow() - start;
    ::DestroyWindow(hList);
    Pump();
    return seconds;
}

// Presses Process and times how long the tab takes to clear the rows the
// compare is about to replace (the tree is down to its new root); then
// waits for the compare to end.
double ClearByProcess(CFrameSync& tab, CMainFrameStandIn& mainFrame, double& gap)
{
    CDlgTreeCtrl& dialog = tab.m_pResults->m_dlgTree;
    const HTREEITEM oldRoot = dialog.m_hRootItem;
    const int finishedBefore = mainFrame.Finished;
    CStallProbe probe(tab.GetSafeHwnd());
    const double start = BenchNow();
    tab.SendMessage(WM_COMMAND, ID_SYNC_PROCESS, 0);
    // The clear ends with a new root (and nothing else), which the compare
    // fills at its end: either sign says the old rows are gone. The new root
    // may get the old one's handle back, and a small compare may be over
    // before a pass here sees the tree down to its root: an ended compare
    // has cleared them too.
    while (dialog.Tree().GetCount() > 1 && dialog.m_hRootItem == oldRoot && mainFrame.Finished <= finishedBefore) {
        Pump();
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 1, QS_ALLINPUT);
    }
    const double seconds = BenchNow() - start;
    gap = probe.Stop();
    while (mainFrame.Finished <= finishedBefore || tab.m_bBusy || tab.IsBusy() || tab.QueuedJobCount() != 0) {
        Pump();
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
    }
    return seconds;
}

// Closes the tab (its window goes, and its rows with it) and times it; the
// probe asks the window that holds the tab.
double ClearByClosing(HWND hTab, HWND hHost, double& gap)
{
    CStallProbe probe(hHost);
    const double start = BenchNow();
    ::DestroyWindow(hTab);
    Pump();
    const double seconds = BenchNow() - start;
    gap = probe.Stop();
    return seconds;
}

}  // namespace

int main()
{
    const std::vector<std::wstring> args = BenchArguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bench_results_fill <left> <right> <rounds>\n");
        return 2;
    }
    const int rounds = std::max(1, _wtoi(args[2].c_str()));

    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring settings = std::wstring(temp) + L"qlm-results-fill-" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(settings.c_str(), NULL);

    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)), L"Results",
                  WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth, kHeight, NULL, NULL);
    CMainFrameStandIn mainFrame;
    SSyncTask task;
    task.Name = L"Bench";
    task.LogPath = settings + L"\\logs";
    task.LeftPath = args[0];
    task.RightPath = args[1];
    auto store = std::make_unique<CTaskStore>(settings + L"\\settings.dat");

    CFrameSync* tab = new CFrameSync; // deleted with its window
    tab->Task = &task;
    tab->m_pTaskStore = store.get();
    tab->m_pMainFrame = &mainFrame;
    tab->m_strCaption = task.Name.c_str();
    if (!tab->Create(NULL, task.Name.c_str(), WS_CHILD, CRect(0, 0, 0, 0), &host)) {
        std::fprintf(stderr, "the sync tab could not be made\n");
        return 1;
    }
    const HWND hTab = tab->GetSafeHwnd();
    tab->SetWindowPos(NULL, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    tab->RecalcLayout();
    Pump();

    // The compare (jobs 0 and 2) through the tab's own Process button.
    const double compareStart = BenchNow();
    tab->SendMessage(WM_COMMAND, ID_SYNC_PROCESS, 0);
    while (mainFrame.Finished < 1 || tab->m_bBusy || tab->IsBusy() || tab->QueuedJobCount() != 0) {
        Pump();
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        if (BenchNow() - compareStart > 3600) {
            std::fprintf(stderr, "the compare did not end\n");
            return 1;
        }
    }
    std::printf("compare: %.3f s (jobs 0 and 2 through the tab)\n", BenchNow() - compareStart);

    CTreeCtrl& tree = tab->m_pResults->m_dlgTree.Tree();
    const int columns = tab->m_pResults->m_dlgTree.m_ctrlTree.GetHeaderCtrl().GetItemCount();
    double best[3] = {1e9, 1e9, 1e9};
    double longestGap = 0;
    size_t rowCount = 0;
    std::vector<SRow> rows;
    for (int r = 0; r < rounds; r++) {
        best[0] = std::min(best[0], RunOurs(*tab, longestGap, rowCount));
        if (rows.empty())
            rows = CollectRows(tree);
        best[1] = std::min(best[1], RunTree(host, rows, tree));
        best[2] = std::min(best[2], RunList(host, rows, columns));
        std::fflush(stdout);
    }
    std::printf("results-fill-ours: %.3f s (best of %d; %zu rows, fill, expand all, paint every page)\n", best[0],
                rounds, rowCount);
    std::printf("results-fill-tree: %.3f s (plain tree view, same rows, size and row height)\n", best[1]);
    std::printf("results-fill-list: %.3f s (plain report list view, same rows)\n", best[2]);
    std::printf("results-fill-stall: %.0f (longest unanswered gap during the fill, ms)\n", longestGap * 1000);
    std::printf("results-fill: %.2f (ours vs native tree view)\n", best[0] / best[1]);
    std::fflush(stdout);

    // The same rows cleared by Process again and by closing the tab, each
    // after a fill of its own; as a ratio to our fill.
    double ignored = 0, processGap = 0, closeGap = 0;
    size_t rowsAgain = 0;
    RunOurs(*tab, ignored, rowsAgain);
    const double process = ClearByProcess(*tab, mainFrame, processGap);
    std::printf("results-clear-process: %.3f s (%zu rows, Process again until the old rows are gone), longest gap %.0f ms\n",
                process, rowsAgain, processGap * 1000);
    std::fflush(stdout);
    RunOurs(*tab, ignored, rowsAgain);
    const double close = ClearByClosing(hTab, host.GetSafeHwnd(), closeGap);
    std::printf("results-clear-close: %.3f s (%zu rows, the tab closed), longest gap %.0f ms\n", close, rowsAgain,
                closeGap * 1000);
    std::printf("results-clear-stall: %.0f (longest unanswered gap while clearing, ms; the fill's: %.0f)\n",
                std::max(processGap, closeGap) * 1000, longestGap * 1000);
    std::printf("results-clear: %.2f (slower clear vs our fill; goal 0.2 at most)\n",
                std::max(process, close) / best[0]);

    if (::IsWindow(hTab))
        ::DestroyWindow(hTab);
    host.DestroyWindow();
    store.reset();
    return 0;
}
