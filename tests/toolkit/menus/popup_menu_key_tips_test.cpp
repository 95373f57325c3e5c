// Test runs alone: it tracks menus, which take the capture and the keyboard focus.
// Key tips of menu items: a menu tracked with key tips shows its items'
// key tips (taken from their command tree nodes) at the item's icon-area end
// and right edge, half transparent for a disabled command; typed keys
// complete a key tip and activate its item; closing the menu removes them.
#include <gtest/gtest.h>

#include "AfxWndClass.h"
#include "ExtCustomize.h"
#include "ExtPopupKeyTipWnd.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace popupmenutest;

namespace {

// Passed on to TrackPopupMenu. Without this bit the same menu opens with no key tip windows.
const DWORD kTrackKeyTips = 0x10000000;

// A node with up to two key tips.
class CKeyTipNode : public CExtCustomizeCmdTreeNode {
public:
    CKeyTipNode(UINT nId, LPCTSTR sText, LPCTSTR sFirst, LPCTSTR sSecond = NULL, DWORD dwFlags = 0)
        : CExtCustomizeCmdTreeNode(nId, nId, NULL, dwFlags, NULL, sText), m_first(sFirst), m_second(sSecond)
    {
    }
    // Returns a pointer into the node itself, so it is valid only as long as the node. An empty
    // key tip is reported as NULL, which is how a text left out in the constructor comes to mean
    // no key tip.
    CExtCustomizeCmdKeyTip* CmdKeyTipGet(bool bFirst) override
    {
        CExtCustomizeCmdKeyTip& keyTip = bFirst ? m_first : m_second;
        return keyTip.IsEmpty() ? NULL : &keyTip;
    }
    CExtCustomizeCmdKeyTip m_first, m_second;
};

// SetUp builds a small command tree, and Track loads a menu from it and opens it. The items take
// their key tips from the nodes, so m_root has to outlive the menu; TearDown closes the menus
// before the fixture's members are destroyed.
class MenuKeyTips : public ::testing::Test {
protected:
    CCommandRecorderWnd m_receiver;
    CExtCustomizeCmdTreeNode m_root;

    void SetUp() override
    {
        ASSERT_TRUE(m_receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP | WS_VISIBLE, 40, 40, 300,
                                        200, NULL, NULL));
        // The order of insertion gives the item indexes: 0 Open, 1 Save, 2 the separator, 3 Print,
        // 4 Close.
        Add(new CKeyTipNode(301, L"&Open", L"O", L"F"));
        Add(new CKeyTipNode(302, L"&Save", L"SA"));
        Add(new CKeyTipNode(0, NULL, L"Z"));            // a separator
        Add(new CKeyTipNode(303, L"&Print", NULL));     // no key tip
        Add(new CKeyTipNode(304, L"&Close", L"C"));
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        controlstest::PumpFor(10);
        m_receiver.DestroyWindow();
    }
    void Add(CExtCustomizeCmdTreeNode* pNode) { m_root.InsertNode(NULL, pNode); }
    // Returns NULL after deleting the menu when tracking fails; otherwise the tests leave the menu
    // to CloseTrackedMenus or to the invoked command.
    CExtPopupMenuWnd* Track(DWORD dwFlags)
    {
        QuietMenuOpening quiet;
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        EXPECT_TRUE(pMenu->CreateRootMenu(m_receiver.m_hWnd));
        EXPECT_TRUE(pMenu->LoadFromCmdTreeNode(NULL, &m_root));
        // The last command is disabled.
        pMenu->SetItemEnabled(4, false);
        if (!pMenu->TrackPopupMenu(dwFlags | 0x400, 80, 80)) {
            delete pMenu;
            return NULL;
        }
        controlstest::PumpFor(10);
        return pMenu;
    }
    // Accepts NULL, which an item without a key tip returns. The checks run in order: the object,
    // its window, then the window's visibility.
    static bool Shown(CExtPopupKeyTipWnd* pWnd)
    {
        return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && ::IsWindowVisible(pWnd->GetSafeHwnd());
    }
    // Hands the key straight to the menu instead of injecting system input, and returns whether it
    // was handled. A key that completes a key tip closes the menu, so after such a call the tests
    // ask only the static IsTrackingActive and the receiver.
    static bool Type(CExtPopupMenuWnd* pMenu, WCHAR cKey)
    {
        bool bNoEat = false;
        const bool bHandled = pMenu->TranslateKeyboardEvent(cKey, 1, 0, bNoEat);
        controlstest::PumpFor(10);
        return bHandled;
    }
};

TEST_F(MenuKeyTips, ShownAtTheItemsAnchorsWithTheNodesTexts)
{
    CExtPopupMenuWnd* pMenu = Track(kTrackKeyTips);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->GetItemCount(), 5);
    const CExtPopupMenuWnd::MENUITEMDATA& open = pMenu->GetItemData(0);
    ASSERT_TRUE(Shown(open.GetKeyTipWnd(true)));
    ASSERT_TRUE(Shown(open.GetKeyTipWnd(false)));
    EXPECT_EQ(open.GetKeyTipText(0, true), CString(L"O"));
    EXPECT_EQ(open.GetKeyTipText(0, false), CString(L"F"));
    // The cached row is in client coordinates, the key tip points in screen coordinates. For a row
    // from (100, 40) to (260, 60) with an icon area of 24, the first tip belongs at (124, 60) and
    // the second at (260, 60).
    CRect rcRow(open.m_rcCacheRow);
    pMenu->ClientToScreen(&rcRow);
    EXPECT_EQ(open.GetKeyTipPoint(true), CPoint(rcRow.left + open.m_nIconAreaWidth, rcRow.bottom));
    EXPECT_EQ(open.GetKeyTipPoint(false), CPoint(rcRow.right, rcRow.bottom));
    // The window is centred on the anchor, not placed with a corner at it.
    EXPECT_EQ(open.GetKeyTipWnd(true)->m_ptCentre, open.GetKeyTipPoint(true));
    EXPECT_EQ(open.GetKeyTipWnd(true)->m_nAlpha, 255);
    // One key tip only, none for a separator or a node without one.
    EXPECT_TRUE(Shown(pMenu->GetItemData(1).GetKeyTipWnd(true)));
    // Save has a single key tip, and it takes the first place; the second stays without a window
    // object.
    EXPECT_EQ(pMenu->GetItemData(1).GetKeyTipWnd(false), nullptr);
    EXPECT_EQ(pMenu->GetItemData(2).GetKeyTipWnd(true), nullptr);
    EXPECT_EQ(pMenu->GetItemData(3).GetKeyTipWnd(true), nullptr);
    // A disabled command's key tip is half transparent.
    ASSERT_TRUE(Shown(pMenu->GetItemData(4).GetKeyTipWnd(true)));
    // 128 of 255 is about half; the enabled Open above has the full 255.
    EXPECT_EQ(pMenu->GetItemData(4).GetKeyTipWnd(true)->m_nAlpha, 128);
}

TEST_F(MenuKeyTips, NoneWithoutTheKeyTipFlag)
{
    CExtPopupMenuWnd* pMenu = Track(0);
    ASSERT_NE(pMenu, nullptr);
    for (int i = 0; i < pMenu->GetItemCount(); ++i) {
        EXPECT_EQ(pMenu->GetItemData(i).GetKeyTipWnd(true), nullptr);
        EXPECT_EQ(pMenu->GetItemData(i).GetKeyTipWnd(false), nullptr);
    }
}

TEST_F(MenuKeyTips, EitherKeyTipOfAnItemInvokesIt)
{
    CExtPopupMenuWnd* pMenu = Track(kTrackKeyTips);
    ASSERT_NE(pMenu, nullptr);
    // F is the second key tip of Open and one character long, so this key alone completes it.
    EXPECT_TRUE(Type(pMenu, L'F'));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(m_receiver.m_commands, (std::vector<UINT>{301}));
}

TEST_F(MenuKeyTips, TwoCharacterKeyTipNeedsBothKeys)
{
    CExtPopupMenuWnd* pMenu = Track(kTrackKeyTips);
    ASSERT_NE(pMenu, nullptr);
    // S is only the beginning of SA. The key is taken and remembered, but the menu stays open and
    // nothing is invoked until A follows.
    EXPECT_TRUE(Type(pMenu, L'S'));
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(m_receiver.m_commands.empty());
    EXPECT_TRUE(Type(pMenu, L'A'));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(m_receiver.m_commands, (std::vector<UINT>{302}));
}

TEST_F(MenuKeyTips, DisabledItemsKeyTipTakesNoKey)
{
    CExtPopupMenuWnd* pMenu = Track(kTrackKeyTips);
    ASSERT_NE(pMenu, nullptr);
    // Starts at 0, a valid index, so the -1 below proves that a failed match writes its result
    // too.
    int nIndex = 0;
    EXPECT_FALSE(pMenu->MatchKeyTip(L'C', nIndex));
    EXPECT_EQ(nIndex, -1);
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(m_receiver.m_commands.empty());
}

TEST_F(MenuKeyTips, ClosingTheMenuRemovesItsKeyTips)
{
    CExtPopupMenuWnd* pMenu = Track(kTrackKeyTips);
    ASSERT_NE(pMenu, nullptr);
    // The bare handle is kept because the key tip object may not be used once its menu has closed.
    const HWND hWndTip = pMenu->GetItemData(0).GetKeyTipWnd(true)->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hWndTip));
    CExtPopupMenuWnd::CloseTrackedMenus();
    controlstest::PumpFor(10);
    EXPECT_FALSE(::IsWindow(hWndTip));
}

TEST_F(MenuKeyTips, ItemWithoutNodeHasNoKeyTip)
{
    // An item outside any menu, with a command number but no tree node. Asking it to show key tips
    // creates no window.
    CExtPopupMenuWnd::MENUITEMDATA item;
    item.m_nCmdID = 305;
    EXPECT_TRUE(item.GetKeyTipText(0, true).IsEmpty());
    item.ShowKeyTips(true, 0, NULL);
    EXPECT_EQ(item.GetKeyTipWnd(true), nullptr);
}

TEST(CustomizeKeyTip, TypedCharactersAgainstAKeyTip)
{
    CExtCustomizeCmdKeyTip keyTip(L"SA"), typed;
    EXPECT_EQ(keyTip.GetLength(), 2);
    EXPECT_EQ(keyTip.GetCharAt(1), L'A');
    // Index 2 is just past the end of SA and gives 0 instead of failing.
    EXPECT_EQ(keyTip.GetCharAt(2), 0);
    // An empty input is the beginning of every key tip, so before the first key all of them are
    // candidates.
    EXPECT_TRUE(keyTip.StartsWith(typed));
    typed.Append(L'S');
    EXPECT_TRUE(keyTip.StartsWith(typed));
    typed.Append(L'X');
    EXPECT_FALSE(keyTip.StartsWith(typed));
    // The input SXY is now longer than the key tip itself, and the comparison still answers false.
    typed.Append(L'Y');
    EXPECT_FALSE(keyTip.StartsWith(typed));
    // Clearing makes the same object ready for a new attempt after a mismatch.
    typed.Clear();
    EXPECT_TRUE(typed.IsEmpty());
    CExtCustomizeCmdKeyTip copy = keyTip;
    EXPECT_EQ(copy.GetText(), CString(L"SA"));
}

} // namespace
