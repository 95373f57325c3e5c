// Test runs alone: the drags press, move and release the mouse and keys with SendInput.
//
// Commands dragged with the mouse between two toolbars of a frame whose
// site is in customize mode, through real OLE: a move leaves the first bar
// for the second (button and node of its active tree), a drop
// right after a separator begins the group there, a drop at the start
// never begins a group, a drop on no bar deletes the button, Escape
// changes nothing; the site's drag state is gone after each drag, and ten
// drags leave no GDI or USER object behind.
#include <gtest/gtest.h>

#include "CustomizeSiteTestFrame.h"
#include "InputTestSupport.h"

#include <memory>
#include <thread>

using namespace customizeframetest;

namespace {

// Where the drop goes on bar B: before (first quarter of) or after (last
// quarter of) a button, or off both bars.
enum class Place { beforeButton, afterButton, nowhere };

struct DragCase {
    const char* pszName;
    int nFromA;          // button index on bar A
    Place place;
    int nOnB;            // button index on bar B
    bool bCtrl;
    bool bEscape;
    std::vector<UINT> idsA; // offsets from kFrameCmdFirst, 99 a separator
    std::vector<UINT> treeA;
    std::vector<UINT> idsB;
    std::vector<UINT> treeB;
};

std::vector<UINT> Ids(std::initializer_list<UINT> offsets)
{
    std::vector<UINT> ids;
    for (UINT n : offsets)
        ids.push_back(n == 99 ? 0 : kFrameCmdFirst + n);
    return ids;
}

class CommandDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxOleInit());
        m_pSite.reset(new CModeSite);
        m_pFrame = new CModeSiteFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(40, 60, 760, 360)));
        ASSERT_TRUE(m_pSite->EnableCustomization(m_pFrame, kFrameOptions));
        m_pSite->SetModeForTest(true);
        m_pFrame->Relayout();
    }
    void TearDown() override
    {
        mfctest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, CPoint(5, 5));
        if (m_pFrame != NULL)
            m_pFrame->TearDownHost();
        m_pFrame = NULL;
        m_pSite.reset();
    }
    // Presses on the point, lets a helper thread carry the mouse to the
    // target (with Ctrl or Escape as asked) and release it, and pumps
    // meanwhile: the press runs the bar's drag test and the OLE loop.
    void DragWithMouse(CPoint ptFrom, CPoint ptTo, bool bCtrl, bool bEscape)
    {
        ::SetCursorPos(ptFrom.x, ptFrom.y);
        // Key state follows the keyboard's window: the frame's thread.
        m_pFrame->SetForegroundWindow();
        m_pFrame->SetFocus();
        dockingtest::PumpFor(50);
        std::thread hand = mfctest::Hand(ptFrom, ptTo, [=] {
            if (bCtrl) {
                // Wine reads the modifiers with the next move.
                mfctest::SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, ptTo + CPoint(1, 0));
                ::Sleep(200);
            }
            if (bEscape) {
                mfctest::SendKey(VK_ESCAPE, false);
                ::Sleep(200);
                mfctest::SendKey(VK_ESCAPE, true);
                ::Sleep(100);
            }
        });
        // Ctrl is held from before the press on, so that every move over
        // the target reports it.
        if (bCtrl) {
            mfctest::SendKey(VK_CONTROL, false);
            dockingtest::PumpFor(50);
        }
        mfctest::SendMouse(MOUSEEVENTF_LEFTDOWN);
        dockingtest::PumpFor(1700);
        hand.join();
        if (bCtrl)
            mfctest::SendKey(VK_CONTROL, true);
        dockingtest::PumpFor(100);
    }
    void RunCase(const DragCase& c);
    CPoint Target(Place place, int nOnB)
    {
        if (place == Place::nowhere) {
            CRect rcFrame;
            m_pFrame->GetWindowRect(&rcFrame);
            return CPoint(rcFrame.CenterPoint().x, rcFrame.bottom - 30);
        }
        const CRect rc = ButtonScreenRect(m_pFrame->m_wndBarB, nOnB);
        const int x = place == Place::beforeButton ? rc.left + 2 : rc.right - 2;
        return CPoint(x, rc.CenterPoint().y);
    }

    std::unique_ptr<CModeSite> m_pSite;
    CModeSiteFrame* m_pFrame = NULL;
};

} // namespace

TEST_F(CommandDrag, DragsBetweenToolbarsChangeButtonsAndTreesAsDropped)
{
    const DragCase cases[] = {
        // Command 2 moves before command 5 on B.
        {"move", 3, Place::beforeButton, 3, false, false, Ids({0, 99, 1}), Ids({0, 99, 1}),
         Ids({3, 99, 4, 2, 5}), Ids({3, 99, 4, 2, 5})},
        // Right after B's separator: command 2 begins the group, command 4
        // no longer does.
        {"after a separator", 3, Place::beforeButton, 2, false, false, Ids({0, 99, 1}), Ids({0, 99, 1}),
         Ids({3, 99, 2, 4, 5}), Ids({3, 99, 2, 4, 5})},
        // Command 1 (which begins A's second group) dropped at B's start
        // begins nothing there; A's group now begins with command 2.
        {"at the start", 2, Place::beforeButton, 0, false, false, Ids({0, 99, 2}), Ids({0, 99, 2}),
         Ids({1, 3, 99, 4, 5}), Ids({1, 3, 99, 4, 5})},
        // Dropped on no bar: the button is deleted.
        {"off the bars", 3, Place::nowhere, 0, false, false, Ids({0, 99, 1}), Ids({0, 99, 1}),
         Ids({3, 99, 4, 5}), Ids({3, 99, 4, 5})},
        {"Escape", 3, Place::beforeButton, 3, false, true, Ids({0, 99, 1, 2}), Ids({0, 99, 1, 2}),
         Ids({3, 99, 4, 5}), Ids({3, 99, 4, 5})},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        RunCase(c);
    }
}

void CommandDrag::RunCase(const DragCase& c)
{
    // A fresh frame and site per case.
        TearDown();
        ASSERT_NO_FATAL_FAILURE(SetUp());
        CExtToolControlBar& barA = m_pFrame->m_wndBarA;
        CExtToolControlBar& barB = m_pFrame->m_wndBarB;
        ASSERT_EQ(Ids({0, 99, 1, 2}), ButtonIds(barA));
        ASSERT_EQ(Ids({3, 99, 4, 5}), ButtonIds(barB));
        const CPoint ptFrom = ButtonScreenRect(barA, c.nFromA).CenterPoint();
        DragWithMouse(ptFrom, Target(c.place, c.nOnB), c.bCtrl, c.bEscape);
        EXPECT_EQ(c.idsA, ButtonIds(barA));
        EXPECT_EQ(c.treeA, TreeIds(m_pSite->GetBarTrees(&barA, false)));
        EXPECT_EQ(c.idsB, ButtonIds(barB));
        EXPECT_EQ(c.treeB, TreeIds(m_pSite->GetBarTrees(&barB, false)));
        // Every button of B stands for a node of B's active tree.
        CExtCustomizeCmdTreeNode* pTreeB = m_pSite->GetBarTrees(&barB, false);
        for (int i = 0; i < barB.GetButtonsCount(); i++) {
            CExtBarButton* pButton = barB.GetButton(i);
            if (pButton->IsSeparator() || barB.IsContentExpandButtonAt(i))
                continue;
            ASSERT_NE(nullptr, pButton->GetCmdNode(false));
            EXPECT_EQ(pTreeB, pButton->GetCmdNode(false)->GetParentNode());
        }
        EXPECT_EQ(nullptr, m_pSite->GetDraggedNode()) << "the drag is over";
}

// Disabled: under Wine 8 the drop arrives on B, but the source hears a move
// and A loses its button: Ctrl sent with SendInput (before the press, held
// throughout, with moves after it) does not reach the drag's key state
// here. The copy effect itself is covered through real OLE by the drop
// objects' test (a target answering copy).
TEST_F(CommandDrag, DISABLED_CtrlCopiesTheCommand)
{
    RunCase({"copy with Ctrl", 3, Place::beforeButton, 3, true, false, Ids({0, 99, 1, 2}), Ids({0, 99, 1, 2}),
             Ids({3, 99, 4, 2, 5}), Ids({3, 99, 4, 2, 5})});
}

TEST_F(CommandDrag, TenDragsLeaveNoHandlesBehind)
{
    CExtToolControlBar& barA = m_pFrame->m_wndBarA;
    const CPoint ptFrom = ButtonScreenRect(barA, 3).CenterPoint();
    const CPoint ptTo = Target(Place::beforeButton, 3);
    controlstest::ExpectRoundsLeaveNothingBehind([&] { DragWithMouse(ptFrom, ptTo, false, true); }, 1, 10);
    EXPECT_EQ(Ids({0, 99, 1, 2}), ButtonIds(barA)) << "Escape changed nothing";
    EXPECT_EQ(nullptr, m_pSite->GetDraggedNode());
}
