// Clearing the results tree: a clear leaves no item and no root and tells
// the owner nothing, a refill shows the same rows as the first fill, and a
// large clear keeps answering messages sent from another thread.
#include <afxwin.h>
#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Shapes, TreeDialogClear,
                         ::testing::Values(SShape{0, 0}, SShape{1, 1}, SShape{40, 25}, SShape{1000, 19}, SShape{2500, 19}));

}  // namespace
