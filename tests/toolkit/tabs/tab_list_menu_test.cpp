// The tab-list menu: only visible items are listed, each with the id
// 0xFFFF + its index, and the entry chosen (through the tracking's
// out-parameter, never a WM_COMMAND) selects the right item even after
// hidden ones. A stand-in menu answers the tracking with a chosen id.
#include <gtest/gtest.h>

#include "ExtPopupMenuWnd.h"
#include "ExtTabWnd.h"
#include "../controls/WindowTestSupport.h"

#include <vector>

namespace {

struct Chooser {
    std::vector<UINT> ids;
    UINT nFlags = 0;
    UINT nChoose = 0;
    int nCommands = 0;
};
Chooser g_chooser;

// Records its items and answers the tracking with the chosen id.
class CChoosingMenu : public CExtPopupMenuWnd {
public:
    bool TrackPopupMenu(UINT nTrackFlags, int, int, LPCRECT, LPVOID, pCbPaintCombinedContent, UINT* pResultCmdID,
                        bool) override
    {
        g_chooser.nFlags = nTrackFlags;
        for (int i = 0; i < GetItemCount(); ++i)
            g_chooser.ids.push_back(GetItemCommandId(i));
        if (pResultCmdID != NULL)
            *pResultCmdID = g_chooser.nChoose;
        delete this; // a tracked menu belongs to the menu machinery
        return true;
    }
};

// Supplies the menu and counts any command that would arrive.
class CMenuParent : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtPopupMenuWnd::g_nMsgInstantiatePopupMenu && message != 0) {
            auto* pData = (CExtPopupMenuWnd::InstantiatePopupMenuData*)wParam;
            pData->m_pResult = new CChoosingMenu;
            return 1;
        }
        if (message == WM_COMMAND)
            ++g_chooser.nCommands;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(TabListMenu, ListsVisibleItemsAndSelectsTheChosenOneByItsIndex)
{
    CMenuParent parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"P", WS_POPUP, CRect(0, 0, 400, 100),
                                NULL, 0));
    CExtTabWnd strip;
    ASSERT_TRUE(strip.Create(&parent, CRect(0, 0, 400, 40), 10, WS_CHILD | WS_VISIBLE,
                             CExtTabWnd::tabShowTabList | CExtTabWnd::tabTabListEnabled));
    for (int i = 0; i < 5; ++i)
        strip.InsertItem(L"Tab");
    strip.GetItem(1)->ModifyStyle(0, CExtTabWnd::TAB_ITEM_INFO::styleHidden);
    strip.GetItem(2)->ModifyStyle(0, CExtTabWnd::TAB_ITEM_INFO::styleHidden);
    strip.InvalidateLayout(false);
    strip.RecalcLayout();
    g_chooser = Chooser();
    g_chooser.nChoose = 0xFFFF + 3;
    strip.OnButtonClick(CExtTabWnd::hitTabList, false, CExtTabWnd::mouseLeft, 0);
    controlstest::PumpPending();
    EXPECT_EQ((std::vector<UINT>{0xFFFF, 0xFFFF + 3, 0xFFFF + 4}), g_chooser.ids);
    EXPECT_EQ(0xFA4u, g_chooser.nFlags);
    EXPECT_EQ(3, strip.GetCurSel());
    EXPECT_EQ(0, g_chooser.nCommands);
    strip.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
