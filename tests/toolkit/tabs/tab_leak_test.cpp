// Handles stay flat: rounds of inserting, deleting, selecting, moving and
// painting on an 80-tab notebook strip, and containers with 80 pages made
// and destroyed, leave the GDI and USER object counts where they were. The
// round counts keep each test well inside the time limit under Wine.
#include <gtest/gtest.h>

#include "ExtTabPageContainerWnd.h"
#include "../controls/WindowTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The parent has no WS_VISIBLE, so the strip is never on screen and its painting has to be asked
// for by message.
TEST(TabLeaks, NotebookStripRounds)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"P", WS_POPUP, CRect(0, 0, 1000, 60),
                                NULL, 0));
    CExtTabOneNoteWnd strip;
    ASSERT_TRUE(strip.Create(&parent, CRect(0, 0, 1000, 40), 10, WS_CHILD | WS_VISIBLE,
                             CExtTabWnd::tabBoldSelection | CExtTabWnd::tabShowClose));
    strip.ModifyTabStyleEx(0, CExtTabWnd::tabExItemCloseButtons);
    for (int i = 0; i < 80; ++i)
        strip.InsertItem((L"Task " + std::to_wstring(i + 1)).c_str());
    // Made once, outside the rounds, so its own handles do not enter the comparison.
    mfctest::Canvas canvas(1000, 40);
    int nRound = 0;
    controlstest::ExpectRoundsLeaveNothingBehind([&] {
        ++nRound;
        // One insert and one delete per round keep the strip at 80 items. In round 12 the new item
        // goes in at 12, item 84 % 81 = 3 is selected, item 12 moves to 36 and item 12 is deleted.
        strip.InsertItem(L"Extra", NULL, 0, nRound % 80);
        strip.SetCurSel((nRound * 7) % 81, true, false);
        strip.MoveItem(nRound % 81, (nRound * 3) % 81);
        strip.DeleteItems(nRound % 80, 1);
        strip.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Handle(), PRF_CLIENT);
    },
        1, 60);
    EXPECT_EQ(80, strip.GetItemCount());
    strip.DestroyWindow();
    parent.DestroyWindow();
}

TEST(TabLeaks, ContainersWithEightyPages)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"P", WS_POPUP, CRect(0, 0, 800, 400),
                                NULL, 0));
    controlstest::ExpectRoundsLeaveNothingBehind(
        [&] {
            // Built inside the round, so construction and destruction are both measured.
            CExtTabPageContainerOneNoteWnd area;
            ASSERT_TRUE(area.Create(&parent, CRect(0, 0, 800, 400), 0xE900));
            area.SetOrientation(0);
            area.EnableCloseButtonShown(true);
            for (int i = 0; i < 80; ++i) {
                CWnd* pPage = new CWnd;
                pPage->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), &parent, 0);
                area.InsertPageWindow(pPage, L"Task", NULL, true, -1, false);
            }
            area.SetCurPage(40);
            // The page pointers are collected before DeleteAllPages, because afterwards the
            // container can no longer list them. The CWnd objects belong to the test, which
            // deletes them itself; without that each round would leak 80 of them.
            std::vector<CWnd*> pages;
            for (int i = 0; i < area.GetPageCount(); ++i)
                pages.push_back(area.GetPageWnd(i));
            area.DeleteAllPages(true);
            for (CWnd* p : pages)
                delete p;
            area.DestroyWindow();
        },
        1, 8);
    parent.DestroyWindow();
}

} // namespace
