// Test runs alone: takes its pictures from the screen, where no other window may cover the pane.
// Pictures of the results pane for a person to look at: results with a
// selected row while scanning (marquee), while copying (percentages, rate,
// time left, elapsed) and when the job is over (no toolbar).
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ExtCmdManager.h"
#include "FrameTreeCtrl.h"
#include "TreeDialogTestSupport.h"

namespace {

using controlstest::PumpFor;
using controlstest::PumpPending;
using treetest::CHostWindow;
using treetest::COwnerRecorder;

const wchar_t kPicturesProfile[] = L"ResultsPanePictures";

// A clock set by hand. The pane reads it through m_pfnTickCount, so the times in the pictures
// don't depend on how fast the test runs.
DWORD g_dwPictureNow = 0;
DWORD PictureTickCount() { return g_dwPictureNow; }

// Puts in the columns first, then rows whose tab-separated fields follow the column order. Within
// a field, "|" parts the left side from the right: "|12 KB" has an empty left side, as fits a
// "Right only" row.
void FillResults(CDlgTreeCtrl& dlg)
{
    CHeaderCtrl& header = dlg.m_ctrlTree.GetHeaderCtrl();
    // The widths add up to 1030, so all six columns fit into the pane's 1100.
    const std::pair<const wchar_t*, int> columns[] = {{L"Name", 260}, {L"State", 130}, {L"Size", 170},
                                                      {L"Modified", 230}, {L"Action", 90}, {L"Info", 150}};
    for (int i = 0; i < 6; i++) {
        // HDITEMW takes a writable text pointer, so the literal is copied into a string that lives
        // until InsertItem returns.
        std::wstring text = columns[i].first;
        HDITEMW hdi = {};
        hdi.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        hdi.fmt = HDF_LEFT | HDF_STRING;
        hdi.cxy = columns[i].second;
        hdi.pszText = &text[0];
        header.InsertItem(i, &hdi);
    }
    dlg.m_ctrlTree.UpdateColumns();
    HTREEITEM hRoot = dlg.InsertRootItem(L"C:\\Photos | D:\\Backup\\Photos\t\t2.4 MB|2.1 MB\t\t\t\t", 3);
    HTREEITEM hSub = dlg.InsertItem(L"2026\tNewer on left\t1.2 MB|900 KB\t12/01/2026|11/30/2026\t» | -\t\t", 3, NULL,
                                    NULL, 0);
    dlg.InsertItem(L"beach.jpg\tNewer on left\t600 KB|300 KB\t12/01/2026|11/30/2026\t»\t\t", 0, hSub, NULL, 0);
    dlg.InsertItem(L"notes.txt\tRight only\t|12 KB\t|11/28/2026\t«\t\t", 0, NULL, NULL, 0);
    dlg.SetItemBold(hSub, TVIS_BOLD);
    // Expanding comes after the rows are in, since an item without children has nothing to expand.
    dlg.Tree().Expand(hRoot, TVE_EXPAND);
    dlg.Tree().Expand(hSub, TVE_EXPAND);
    dlg.Tree().SelectItem(hSub);
}

TEST(ResultsPanePictures, ScanningCopyingAndDone)
{
    CHostWindow host(1100, 320, L"Results pane");
    COwnerRecorder owner;
    g_CmdManager->AddProfile(kPicturesProfile, host.GetSafeHwnd());
    CFrameTreeCtrl* pPane = new CFrameTreeCtrl;
    pPane->m_pProfile = g_CmdManager->FindProfile(kPicturesProfile);
    pPane->m_pOwnerWnd = &owner;
    pPane->m_pfnTickCount = &PictureTickCount;
    ASSERT_TRUE(pPane->CreatePane(&host, CRect(0, 0, 1100, 320), 1200));
    FillResults(pPane->m_dlgTree);

    pPane->ResetProgress(true, true);
    pPane->ShowProgress(49, L"C:\\Photos\\2026");
    // Gives the pane time to paint before the screen is copied.
    PumpFor(300);
    // EXPECT rather than ASSERT: if one picture fails, the others are still taken and the cleanup
    // at the end still runs.
    EXPECT_TRUE(treetest::WriteTaskTabsScreenPicture(host.GetSafeHwnd(), L"results_pane_scanning.png"));

    pPane->ResetProgress(true, false);
    pPane->ShowProgress(CFrameTreeCtrl::kStepCopying, L"C:\\Photos\\2026\\beach.jpg");
    // Ticks in milliseconds with the bytes done of the file. Between the two steps 300000 bytes
    // pass in 3.5 seconds, about 85700 a second. The last step leaves the file at 400000 of 600000
    // and the job at 1600000 of 2400000, both two thirds, with 800000 bytes or some 9 seconds to
    // go.
    const std::pair<DWORD, int64_t> steps[] = {{100000, 100000}, {103500, 400000}};
    for (const auto& step : steps) {
        // The clock moves before the bytes are handed over, so each amount belongs to its own
        // tick.
        g_dwPictureNow = step.first;
        SProgressBytes bytes;
        bytes.FileSize = 600000;
        bytes.FileDone = step.second;
        bytes.JobTotal = 2400000;
        bytes.JobDone = 1200000 + step.second;
        pPane->SetProgressBytes(bytes);
        pPane->ShowProgress(CFrameTreeCtrl::kStepCopying, nullptr);
    }
    PumpFor(300);
    EXPECT_TRUE(treetest::WriteTaskTabsScreenPicture(host.GetSafeHwnd(), L"results_pane_copying.png"));

    pPane->ShowProgress(-1, nullptr);
    PumpFor(300);
    EXPECT_TRUE(treetest::WriteTaskTabsScreenPicture(host.GetSafeHwnd(), L"results_pane_done.png"));

    // Destroyed while the profile, the owner and the host window it uses still exist.
    pPane->DestroyWindow();
    g_CmdManager->RemoveProfile(kPicturesProfile);
}

}  // namespace
