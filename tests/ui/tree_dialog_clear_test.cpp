// Clearing the results tree: a clear leaves no item and no root and tells
// the owner nothing, a refill shows the same rows as the first fill, and a
// large clear keeps answering messages sent from another thread.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "DlgTreeCtrl.h"
#include "TreeDialogTestSupport.h"

namespace {

using treetest::CHostWindow;
using treetest::COwnerRecorder;
using treetest::OpenResultsTree;
using treetest::PumpPending;

struct SShape {
    int Folders;
    int FilesPerFolder;
};

// A root with the folders, each expanded with its files, as the tabs fill it.
void Fill(CDlgTreeCtrl& dlg, const SShape& shape)
{
    CTreeCtrl& tree = dlg.Tree();
    tree.SetRedraw(FALSE);
    HTREEITEM root = dlg.InsertRootItem(L"Root\t\t", 0);
    for (int f = 0; f < shape.Folders; f++) {
        std::wstring folder = L"Folder " + std::to_wstring(f) + L"\t1|2\t";
        HTREEITEM hFolder = dlg.InsertItem(folder.c_str(), 0, root, NULL, (DWORD_PTR)(f + 1));
        for (int i = 0; i < shape.FilesPerFolder; i++) {
            std::wstring file = L"File " + std::to_wstring(f) + L"." + std::to_wstring(i) + L"\t3\t";
            dlg.InsertItem(file.c_str(), 0, hFolder, NULL, 0);
        }
        tree.Expand(hFolder, TVE_EXPAND);
    }
    tree.Expand(root, TVE_EXPAND);
    tree.SetRedraw(TRUE);
}

// Every row's text in tree order, depth marked by leading dots.
void CollectRows(CTreeCtrl& tree, HTREEITEM hFirst, int depth, std::vector<std::wstring>& rows)
{
    for (HTREEITEM h = hFirst; h != NULL; h = tree.GetNextSiblingItem(h)) {
        rows.push_back(std::wstring(depth, L'.') + std::wstring(tree.GetItemText(h)));
        CollectRows(tree, tree.GetChildItem(h), depth + 1, rows);
    }
}

std::vector<std::wstring> Rows(CDlgTreeCtrl& dlg)
{
    std::vector<std::wstring> rows;
    CollectRows(dlg.Tree(), dlg.Tree().GetRootItem(), 0, rows);
    return rows;
}

// While the clear runs, another thread sends the dialog a message over and
// over; the longest wait for an answer is the longest stretch the thread
// stopped answering.
class CProbe {
public:
    explicit CProbe(HWND hTarget) : m_hTarget(hTarget)
    {
        m_thread = std::thread([this] { Run(); });
        while (!m_bStarted)
            std::this_thread::yield();
    }
    // Stops the thread, pumping so its last send is answered; the longest
    // wait in milliseconds.
    double Stop()
    {
        m_bStop = true;
        while (!m_bDone) {
            MSG msg;
            ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE);
            std::this_thread::yield();
        }
        m_thread.join();
        return m_dLongestMs;
    }

private:
    void Run()
    {
        m_bStarted = true;
        while (!m_bStop) {
            const auto t0 = std::chrono::steady_clock::now();
            DWORD_PTR result = 0;
            ::SendMessageTimeoutW(m_hTarget, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &result);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (ms > m_dLongestMs)
                m_dLongestMs = ms;
        }
        m_bDone = true;
    }

    HWND m_hTarget;
    std::thread m_thread;
    std::atomic<bool> m_bStarted{false};
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bDone{false};
    double m_dLongestMs = 0;
};

class TreeDialogClear : public ::testing::TestWithParam<SShape> {
protected:
    static void SetUpTestSuite()
    {
        s_pHost = new CHostWindow(400, 300);
        s_pOwner = new COwnerRecorder;
    }
    static void TearDownTestSuite()
    {
        delete s_pHost;
        delete s_pOwner;
        s_pHost = nullptr;
        s_pOwner = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(OpenResultsTree(m_dlg, *s_pHost, s_pOwner, {200, 80, 80})); }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
    }

    static CHostWindow* s_pHost;
    static COwnerRecorder* s_pOwner;
    CDlgTreeCtrl m_dlg;
};

CHostWindow* TreeDialogClear::s_pHost = nullptr;
COwnerRecorder* TreeDialogClear::s_pOwner = nullptr;

TEST_P(TreeDialogClear, LeavesNothingAndRefillsAlike)
{
    const SShape shape = GetParam();
    Fill(m_dlg, shape);
    const std::vector<std::wstring> first = Rows(m_dlg);
    ASSERT_EQ(first.size(), (size_t)(1 + shape.Folders * (1 + shape.FilesPerFolder)));

    s_pOwner->Messages.clear();
    m_dlg.ClearItems();
    EXPECT_EQ(0u, s_pOwner->Messages.size());
    EXPECT_EQ(0u, m_dlg.Tree().GetCount());
    EXPECT_EQ(NULL, m_dlg.Tree().GetRootItem());
    EXPECT_EQ(NULL, m_dlg.m_hRootItem);
    PumpPending();

    Fill(m_dlg, shape);
    EXPECT_EQ(first, Rows(m_dlg));
    EXPECT_EQ(m_dlg.Tree().GetRootItem(), m_dlg.m_hRootItem);
}

// Before, 50 001 rows kept the thread from answering for 0.25 to 0.5 s in a
// debug build; sliced, no stretch is much longer than a slice.
TEST_P(TreeDialogClear, KeepsAnsweringSentMessages)
{
    const SShape shape = GetParam();
    if (shape.Folders * shape.FilesPerFolder < 20000)
        GTEST_SKIP() << "small trees clear in one stretch anyway";
    Fill(m_dlg, shape);
    PumpPending();

    CProbe probe(m_dlg.GetSafeHwnd());
    const auto t0 = std::chrono::steady_clock::now();
    m_dlg.ClearItems();
    const double clearMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double longestMs = probe.Stop();
    std::printf("%d rows: clear %.0f ms, longest unanswered %.0f ms\n", 1 + shape.Folders * (1 + shape.FilesPerFolder),
                clearMs, longestMs);
    EXPECT_EQ(0u, m_dlg.Tree().GetCount());
    EXPECT_LT(longestMs, 150.0);
}

// Files before folders, folders in folders, and rows a message sent from
// another thread adds while the clear runs: nothing is left, and nothing the
// clear deletes is an item the message made in place of a deleted one.
TEST_F(TreeDialogClear, AMixedTreeChangedByASentMessageMidwayEndsEmpty)
{
    CTreeCtrl& tree = m_dlg.Tree();
    tree.SetRedraw(FALSE);
    HTREEITEM root = m_dlg.InsertRootItem(L"Root\t\t", 0);
    for (int i = 0; i < 3000; i++)
        m_dlg.InsertItem((L"File " + std::to_wstring(i) + L"\t3\t").c_str(), 0, root, NULL, 0);
    HTREEITEM hOuter = m_dlg.InsertItem(L"Outer\t\t", 0, root, NULL, 1);
    for (int f = 0; f < 200; f++) {
        HTREEITEM hInner = m_dlg.InsertItem(L"Inner\t\t", 0, hOuter, NULL, 2);
        for (int i = 0; i < 60; i++)
            m_dlg.InsertItem(L"Deep\t3\t", 0, hInner, NULL, 0);
        tree.Expand(hInner, TVE_EXPAND);
    }
    tree.Expand(hOuter, TVE_EXPAND);
    tree.Expand(root, TVE_EXPAND);
    tree.SetRedraw(TRUE);
    PumpPending();

    // Each sent message adds a row under the first remaining top item.
    const UINT kAddRow = WM_APP + 77;
    static CTreeCtrl* s_pTree = nullptr;
    s_pTree = &tree;
    const HWND hDlg = m_dlg.GetSafeHwnd();
    WNDPROC pfnOld = (WNDPROC)::GetWindowLongPtrW(hDlg, GWLP_WNDPROC);
    static WNDPROC s_pfnOld = nullptr;
    s_pfnOld = pfnOld;
    ::SetWindowLongPtrW(hDlg, GWLP_WNDPROC, (LONG_PTR)+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_APP + 77) {
            HTREEITEM hTop = s_pTree->GetChildItem(TVI_ROOT);
            s_pTree->InsertItem(L"Added", hTop != NULL ? hTop : TVI_ROOT, TVI_FIRST);
            return 1;
        }
        return ::CallWindowProcW(s_pfnOld, h, m, w, l);
    });
    std::atomic<bool> bDone{false};
    std::atomic<int> nAdded{0};
    std::thread sender([&] {
        while (!bDone) {
            DWORD_PTR result = 0;
            if (::SendMessageTimeoutW(hDlg, kAddRow, 0, 0, SMTO_NORMAL, 2000, &result) && result == 1)
                nAdded++;
            ::Sleep(1);
        }
    });
    m_dlg.ClearItems();
    bDone = true;
    sender.join();
    ::SetWindowLongPtrW(hDlg, GWLP_WNDPROC, (LONG_PTR)pfnOld);
    EXPECT_EQ(0u, tree.GetCount());
    EXPECT_EQ(NULL, tree.GetRootItem());
    std::printf("rows added during the clear: %d\n", nAdded.load());
}

// The tree view frees a row fastest when it is among the oldest left, so a
// clear goes in the order rows were made. Folders opened in an order unlike
// the tree's (each filled as it opens, as the tabs do: its placeholder goes,
// its rows come), nested ones opened after later top folders, and some never
// opened: the rows without children still go oldest first, and nothing is
// left.
TEST_F(TreeDialogClear, FreesRowsInTheOrderTheyWereMadeWhateverTheOrderFoldersOpened)
{
    CTreeCtrl& tree = m_dlg.Tree();
    std::vector<HTREEITEM> made;
    auto insert = [&](LPCWSTR text, HTREEITEM hParent, DWORD_PTR data) {
        const HTREEITEM h = m_dlg.InsertItem(text, 0, hParent, NULL, data);
        made.push_back(h);
        return h;
    };
    // A folder row comes with a placeholder, as the tabs make it.
    auto folder = [&](HTREEITEM hParent) {
        const HTREEITEM h = insert(L"Folder\t\t", hParent, 1);
        insert(L".", h, 0);
        return h;
    };
    // Opening: the placeholder goes, files and two folders come, it opens.
    auto open = [&](HTREEITEM hFolder, std::vector<HTREEITEM>& subfolders) {
        // A freed handle may come back for a later row.
        std::replace(made.begin(), made.end(), tree.GetChildItem(hFolder), HTREEITEM(NULL));
        m_dlg.DeleteChildren(hFolder);
        for (int i = 0; i < 30; i++)
            insert(L"File\t3\t", hFolder, 0);
        subfolders.push_back(folder(hFolder));
        subfolders.push_back(folder(hFolder));
        tree.Expand(hFolder, TVE_EXPAND);
    };
    tree.SetRedraw(FALSE);
    const HTREEITEM root = m_dlg.InsertRootItem(L"Root\t\t", 0);
    made.push_back(root);
    std::vector<HTREEITEM> level1, level2, level3;
    for (int f = 0; f < 12; f++)
        level1.push_back(folder(root));
    tree.Expand(root, TVE_EXPAND);
    // Top folders from the last to the first, every other one; then the
    // second level in an order of its own; a third never.
    for (int f = 11; f >= 0; f -= 2)
        open(level1[f], level2);
    for (size_t f = 0; f < level2.size(); f += 3)
        open(level2[(f * 7) % level2.size()], level3);
    for (int f = 10; f >= 0; f -= 2)
        open(level1[f], level2);
    tree.SetRedraw(TRUE);
    PumpPending();

    // The column tree swallows the deletion notices; a procedure in front of
    // it records them.
    static std::vector<HTREEITEM>* s_pFreed = nullptr;
    static WNDPROC s_pfnColumns = nullptr;
    std::vector<HTREEITEM> freed;
    s_pFreed = &freed;
    const HWND hColumns = m_dlg.m_ctrlTree.GetSafeHwnd();
    s_pfnColumns = (WNDPROC)::GetWindowLongPtrW(hColumns, GWLP_WNDPROC);
    ::SetWindowLongPtrW(hColumns, GWLP_WNDPROC, (LONG_PTR)+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == TVN_DELETEITEMW)
            s_pFreed->push_back(reinterpret_cast<NMTREEVIEWW*>(l)->itemOld.hItem);
        return ::CallWindowProcW(s_pfnColumns, h, m, w, l);
    });
    // Which rows had children when the clear began.
    std::vector<bool> hadChildren(made.size());
    for (size_t i = 0; i < made.size(); i++)
        hadChildren[i] = tree.GetChildItem(made[i]) != NULL;
    const size_t rows = tree.GetCount();

    m_dlg.ClearItems();
    ::SetWindowLongPtrW(hColumns, GWLP_WNDPROC, (LONG_PTR)s_pfnColumns);
    EXPECT_EQ(0u, tree.GetCount());
    EXPECT_EQ(rows, freed.size());
    // The rows without children, by when each was made, in the order freed.
    std::vector<size_t> order;
    for (HTREEITEM h : freed) {
        const size_t i = std::find(made.begin(), made.end(), h) - made.begin();
        ASSERT_LT(i, made.size()) << "a row freed twice or never made";
        if (!hadChildren[i])
            order.push_back(i);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

INSTANTIATE_TEST_SUITE_P(Shapes, TreeDialogClear,
                         ::testing::Values(SShape{0, 0}, SShape{1, 1}, SShape{40, 25}, SShape{1000, 19}, SShape{2500, 19}));

}  // namespace
