// Test runs alone: it presses, moves and releases the mouse with SendInput and drags through real OLE.
//
// Commands dragged out of the Commands page's list with the mouse: a press
// and a 2-pixel move start nothing, 3 pixels start the site's drag and the
// release tells the page the selection again; through real OLE a command
// dropped on a toolbar in customize mode becomes a button and a node of
// the toolbar's active tree while the list keeps its row (a copy), and one
// dropped back onto the dialog changes nothing; the same from the page in
// the customize dialog while the site runs customize mode. The page's
// picture is taken from the screen.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "CmdTreeIds.h"
#include "CustomizeCommandsPageTestSupport.h"
#include "ExtCustomizeForm.h"
#include "InputTestSupport.h"
#include "PngWriter.h"

#include <functional>
#include <thread>
#include <vector>

using namespace customizetest;

namespace {

std::vector<UINT> BarIds(CExtToolControlBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetButtonsCount(); i++) {
        if (!bar.IsContentExpandButtonAt(i))
            ids.push_back(bar.GetButton(i)->IsSeparator() ? 0 : bar.GetButton(i)->GetCmdID(false));
    }
    return ids;
}

void PumpFor(DWORD dwMilliseconds)
{
    const DWORD dwEnd = ::GetTickCount() + dwMilliseconds;
    do {
        PumpPending();
        ::Sleep(10);
    } while ((int)(dwEnd - ::GetTickCount()) > 0);
}

class CommandListDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_host.Create());
    }
    void TearDown() override
    {
        mfctest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, CPoint(5, 5));
        m_host.Destroy();
    }
    CPoint RowOnScreen(int nRow)
    {
        CRect rc;
        m_host.Commands().GetItemRect(nRow, &rc);
        m_host.Commands().ClientToScreen(&rc);
        return rc.CenterPoint();
    }
    // Presses on the point; a helper thread carries the mouse to the
    // target and lets go while this thread runs the OLE loop.
    void DragWithMouse(CPoint ptFrom, CPoint ptTo)
    {
        mfctest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, ptFrom);
        PumpFor(100);
        std::thread hand = mfctest::Hand(ptFrom, ptTo);
        mfctest::SendMouse(MOUSEEVENTF_LEFTDOWN);
        PumpFor(1700);
        hand.join();
        PumpFor(150);
    }
    CommandsPageHost m_host;
};

} // namespace

TEST_F(CommandListDrag, ThreePixelsStartTheDragAndTheReleaseResendsTheSelection)
{
    CExtCustomizeCommandListBox& list = m_host.Commands();
    const CPoint pt = RowOnScreen(2);
    mfctest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt);
    PumpFor(100);
    mfctest::SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpFor(150);
    EXPECT_TRUE(list.IsTrackingDrag());
    EXPECT_EQ(2, list.GetCurSel());
    mfctest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt + CPoint(2, 0));
    PumpFor(150);
    mfctest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt + CPoint(2, 2));
    PumpFor(150);
    EXPECT_TRUE(m_host.site.m_drags.empty());
    EXPECT_TRUE(list.IsTrackingDrag());
    mfctest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt + CPoint(2, 3));
    PumpFor(150);
    ASSERT_EQ(1u, m_host.site.m_drags.size());
    EXPECT_EQ(list.GetNodeAt(2), m_host.site.m_drags[0].pNode);
    EXPECT_FALSE(list.IsTrackingDrag());
    m_host.pPage->GetDescription().SetWindowText(L"stale");
    mfctest::SendMouse(MOUSEEVENTF_LEFTUP);
    PumpFor(150);
    EXPECT_EQ(L"Prompt 2", m_host.Description());
    EXPECT_EQ(1u, m_host.site.m_drags.size());
}

TEST_F(CommandListDrag, ACommandDroppedOnAToolbarIsCopiedAndOneDroppedOnTheDialogChangesNothing)
{
    m_host.site.m_bRecordDrags = false;
    m_host.site.SetModeForTest(true);
    CExtToolControlBar& bar = m_host.pFrame->m_wndToolBarB;
    CExtToolControlBar& barA = m_host.pFrame->m_wndToolBarA;
    const std::vector<UINT> idsA = BarIds(barA);
    ASSERT_EQ((std::vector<UINT>{kCmdFirst + 3, kCmdFirst + 4}), BarIds(bar));
    const std::vector<UINT> rowsBefore = m_host.RowIds();

    // Command 1 onto the right half of B's last button: it goes after it.
    CRect rcButton = bar.GetButton(1)->GetRect();
    bar.ClientToScreen(&rcButton);
    DragWithMouse(RowOnScreen(1), CPoint(rcButton.right - 2, rcButton.CenterPoint().y));
    EXPECT_EQ((std::vector<UINT>{kCmdFirst + 3, kCmdFirst + 4, kCmdFirst + 1}), BarIds(bar));
    EXPECT_EQ((std::vector<UINT>{kCmdFirst + 3, kCmdFirst + 4, kCmdFirst + 1}),
              ChildCmdIds(m_host.site.GetBarTrees(&bar, false)));
    // The dropped node is a copy; the list keeps its row and node.
    EXPECT_EQ(rowsBefore, m_host.RowIds());
    EXPECT_NE(m_host.Commands().GetNodeAt(1), m_host.site.GetBarTrees(&bar, false)->ElementAt(2));
    EXPECT_EQ(idsA, BarIds(barA));
    EXPECT_EQ(nullptr, m_host.site.GetDraggedNode());

    // Command 2 dropped back onto the dialog's description.
    CRect rcDescription;
    m_host.pPage->GetDescription().GetWindowRect(&rcDescription);
    DragWithMouse(RowOnScreen(2), rcDescription.CenterPoint());
    EXPECT_EQ((std::vector<UINT>{kCmdFirst + 3, kCmdFirst + 4, kCmdFirst + 1}), BarIds(bar));
    EXPECT_EQ(idsA, BarIds(barA));
    EXPECT_EQ(rowsBefore, m_host.RowIds());
    m_host.site.SetModeForTest(false);
}

TEST_F(CommandListDrag, Picture)
{
    // A category with icons, a command without one and the separator row.
    m_host.ChooseCategory(L"File");
    std::unique_ptr<CExtCustomizeCmdTreeNode> pPlain(m_host.site.NewNode(kCmdFirst + 5));
    m_host.Commands().AddCommand(NULL);
    m_host.Commands().AddCommand(pPlain.get());
    m_host.ChooseRow(m_host.Commands(), 1);
    m_host.Commands().SetFocus();
    m_host.pSheet->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_FRAME);
    PumpFor(300);
    CRect rc;
    m_host.pSheet->GetWindowRect(&rc);
    mfctest::Canvas canvas(rc.Width(), rc.Height());
    HDC hScreen = ::GetDC(NULL);
    ::BitBlt(canvas.Handle(), 0, 0, rc.Width(), rc.Height(), hScreen, rc.left, rc.top, SRCCOPY);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"customize", L"customize-commands.png"),
                                        canvas.Handle(), rc.Width(), rc.Height()));
}

namespace {

// A site whose customize dialog holds the Commands page, and which runs
// the test's script inside customize mode once the dialog is shown.
class CFormSite : public CPageSite {
public:
    std::function<void()> m_script;
    HWND CreateCustomizeForm() override
    {
        CExtCustomizeForm* pForm = new CExtCustomizeForm;
        pForm->AddCustomizePage(new CExtCustomizePageCommands);
        if (!pForm->Create(GetCustomizedWindow(), (DWORD)-1, 0)) {
            delete pForm;
            return NULL;
        }
        s_pRunning = this;
        ::SetTimer(NULL, 0, 300, &RunScript);
        return pForm->GetSafeHwnd();
    }

private:
    static void CALLBACK RunScript(HWND, UINT, UINT_PTR nIDEvent, DWORD)
    {
        ::KillTimer(NULL, nIDEvent);
        CFormSite* pSite = s_pRunning;
        s_pRunning = NULL;
        if (pSite == NULL)
            return;
        if (pSite->m_script)
            std::move(pSite->m_script)();
        pSite->CancelCustomize();
    }
    static CFormSite* s_pRunning;
};
CFormSite* CFormSite::s_pRunning = NULL;

} // namespace

TEST(CommandListDragInTheDialog, ACommandDraggedFromTheCustomizeDialogBecomesAToolbarButton)
{
    ASSERT_TRUE(AfxOleInit());
    CSiteTestFrame* pFrame = new CSiteTestFrame;
    CFormSite site;
    ASSERT_TRUE(pFrame->CreateHost(CRect(40, 60, 620, 380)));
    ASSERT_TRUE(site.AddCommandSet(pFrame, L"Default", true));
    ASSERT_TRUE(site.EnableCustomization(pFrame, kSiteOptions));
    site.m_bRecordDrags = false;
    const UINT toolIds[] = {kCmdFirst + 7, kCmdFirst + 8};
    site.CategoryAppendCommands(L"Tools", toolIds, 2);
    CExtToolControlBar& bar = pFrame->m_wndToolBarB;
    bool bRan = false;
    site.m_script = [&] {
        bRan = true;
        CWnd* pForm = CWnd::FromHandle(site.GetCustomizeFormHwnd());
        ASSERT_NE(nullptr, pForm);
        pForm->SetWindowPos(NULL, 640, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        HWND hPage = (HWND)pForm->SendMessage(PSM_GETCURRENTPAGEHWND);
        CExtCustomizePageCommands* pPage =
            dynamic_cast<CExtCustomizePageCommands*>(CWnd::FromHandlePermanent(hPage));
        ASSERT_NE(nullptr, pPage);
        // The customize mode's own categories come with the application's.
        const int nTools = pPage->GetCategoryList().FindStringExact(-1, L"Tools");
        ASSERT_GE(nTools, 0);
        pPage->GetCategoryList().SetCurSel(nTools);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(CExtCustomizePageCommands::kCategoryList, LBN_SELCHANGE),
                           (LPARAM)pPage->GetCategoryList().m_hWnd);
        CExtCustomizeCommandListBox& list = pPage->GetCommandList();
        ASSERT_EQ(2, list.GetCount());
        pForm->UpdateWindow();
        PumpFor(200);
        CRect rcRow;
        list.GetItemRect(1, &rcRow);
        list.ClientToScreen(&rcRow);
        CRect rcButton = bar.GetButton(0)->GetRect();
        bar.ClientToScreen(&rcButton);
        const CPoint ptFrom = rcRow.CenterPoint(), ptTo(rcButton.left + 2, rcButton.CenterPoint().y);
        mfctest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, ptFrom);
        PumpFor(100);
        std::thread hand = mfctest::Hand(ptFrom, ptTo);
        mfctest::SendMouse(MOUSEEVENTF_LEFTDOWN);
        PumpFor(1700);
        hand.join();
        PumpFor(150);
        EXPECT_EQ(2, list.GetCount());
    };
    site.DoCustomize(false);
    EXPECT_TRUE(bRan);
    EXPECT_EQ(nullptr, site.GetCustomizeFormHwnd());
    EXPECT_EQ((std::vector<UINT>{kCmdFirst + 8, kCmdFirst + 3, kCmdFirst + 4}), BarIds(bar));
    EXPECT_EQ((std::vector<UINT>{kCmdFirst + 8, kCmdFirst + 3, kCmdFirst + 4}),
              ChildCmdIds(site.GetBarTrees(&bar, false)));
    mfctest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, CPoint(5, 5));
    const CString strProfile = pFrame->m_strProfile;
    pFrame->DestroyWindow();
    PumpPending();
    g_CmdManager->RemoveProfile(strProfile, true);
}
