// Pictures of the sync tab for people to look at, in build/pictures/tasktabs:
// idle, scanning, the results with a selected row, applying, and the log of
// a finished run.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "SyncTabTestSupport.h"
#include "WindowPicture.h"

namespace {

using namespace synctabtest;

class SyncTabPictures : public SyncTabTest {
protected:
    void WriteSides()
    {
        Put(Left() + L"\\report.docx", "newer report", kNewer);
        Put(Right() + L"\\report.docx", "older report");
        Put(Left() + L"\\notes.txt", "notes");
        Put(Right() + L"\\photo.jpg", "photo");
        Put(Left() + L"\\music\\song.mp3", "song");
        Put(Left() + L"\\same.txt", "same");
        Put(Right() + L"\\same.txt", "same");
        Put(Left() + L"\\large.bin", std::string(12 * 1024 * 1024, 'x'));
    }
    void Picture(const wchar_t* name)
    {
        tab->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpFor(100);
        EXPECT_TRUE(uitest::WriteWindowPicture(host.GetSafeHwnd(), name, L"tasktabs")) << WideToUtf8(name);
    }
};

TEST_F(SyncTabPictures, EachStateOfARun)
{
    WriteSides();
    auto* gated = new CGatedSync;
    Open(gated);
    Picture(L"sync_idle.png");

    gated->CloseGate(EGate::kScanEntry);
    Press(ID_SYNC_PROCESS);
    ASSERT_TRUE(PumpUntil([&] { return gated->Arrived(); }, 10000));
    PumpFor(300);
    Picture(L"sync_scanning.png");
    gated->OpenGate();
    ASSERT_TRUE(WaitFinished(1));
    ASSERT_TRUE(WaitIdle());

    const SRow row = Find(L"report.docx");
    ASSERT_TRUE(row);
    Tree().SelectItem(row.Item);
    Tree().SetFocus();
    Picture(L"sync_results.png");

    gated->CloseGate(EGate::kCopyProgress);
    Press(ID_SYNC_APPLY);
    ASSERT_TRUE(PumpUntil([&] { return gated->Arrived(); }, 10000));
    PumpFor(300);
    Picture(L"sync_applying.png");
    gated->OpenGate();
    ASSERT_TRUE(WaitFinished(3));
    ASSERT_TRUE(WaitIdle());
    // The log pane taller, its summary line in view.
    tab->m_wndLogBar.m_sizeDockedH = CSize(80, 260);
    tab->RecalcLayout();
    const HWND log = tab->m_pLogView->RichEdit().GetSafeHwnd();
    const long summary = static_cast<long>(LogPaneText(tab).find(L"----- Completed"));
    ASSERT_GE(summary, 0);
    const LRESULT line = ::SendMessageW(log, EM_EXLINEFROMCHAR, 0, summary);
    const LRESULT first = ::SendMessageW(log, EM_GETFIRSTVISIBLELINE, 0, 0);
    ::SendMessageW(log, EM_LINESCROLL, 0, line - first - 8);
    Picture(L"sync_finished_log.png");
}

}  // namespace

namespace {

using namespace synctabtest;

class SyncTabResize : public SyncTabTest {};

// A new width sizes the path bars and moves the toolbar's buttons: the bars
// and the toolbar draw themselves again whole, so nothing of their old
// pictures (the other path, a button's text, the gear) stays on the screen.
TEST_F(SyncTabResize, ANewWidthRepaintsThePathBarsAndTheToolbarWhole)
{
    Open();
    CRect rcTab;
    tab->GetClientRect(&rcTab);
    for (const int width : {rcTab.Width() - 120, rcTab.Width()}) {
        tab->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        tab->SetWindowPos(NULL, 0, 0, width, rcTab.Height(), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        for (CWnd* pWnd : {(CWnd*)&tab->m_dlgLeftPath, (CWnd*)&tab->m_dlgRightPath, (CWnd*)&tab->m_wndToolBar}) {
            CRect rcClient, rcUpdate;
            pWnd->GetClientRect(&rcClient);
            ::GetUpdateRect(pWnd->GetSafeHwnd(), &rcUpdate, FALSE);
            EXPECT_EQ(rcClient, rcUpdate) << width;
        }
    }
}

}  // namespace
