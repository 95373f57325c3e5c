// Test runs alone: it tracks a popup menu, whose hooks serve the whole thread.
//
// A choice accepted in the drop-down list of a menu's field item becomes
// the item node's text through the site's default; a toolbar field (which
// takes the text itself), a list without strings, an empty list and a list
// without a selection change nothing, and the default always lets the
// caller go on. Taking a field's text closes the tracked drop-down.
#include <gtest/gtest.h>

#include "ExtBarTextFieldButton.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"
#include "controls/WindowTestSupport.h"
#include "menus/MenuTestSupport.h"

namespace {

struct Case {
    const char* pszName;
    bool bWithButton;
    DWORD dwListStyle;
    int nItems;
    int nSelect; // -1 none
    const wchar_t* pszExpected;
};

} // namespace

TEST(CustomizeListChoice, AnAcceptedChoiceBecomesTheMenuItemsText)
{
    const DWORD dwStrings = LBS_HASSTRINGS | LBS_NOTIFY;
    const DWORD dwNoStrings = LBS_OWNERDRAWFIXED | LBS_NOTIFY;
    const Case cases[] = {
        {"a menu item's list", false, dwStrings, 3, 1, L"Item 1"},
        {"a toolbar field", true, dwStrings, 3, 1, L"old"},
        {"a list without strings", false, dwNoStrings, 3, 1, L"old"},
        {"an empty list", false, dwStrings, 0, -1, L"old"},
        {"no selection", false, dwStrings, 3, -1, L"old"},
    };
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP, 0, 0, 200, 200, NULL, NULL));
    CExtCustomizeSite site;
    CExtBarTextFieldButton button(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CListBox list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | c.dwListStyle, CRect(0, 0, 150, 150), &parent, 1));
        for (int i = 0; i < c.nItems; i++) {
            CString strItem;
            strItem.Format(L"Item %d", i);
            if ((c.dwListStyle & LBS_HASSTRINGS) != 0)
                list.AddString(strItem);
            else
                list.AddString((LPCTSTR)(INT_PTR)(i + 1));
        }
        list.SetCurSel(c.nSelect);
        CExtCustomizeCmdTreeNode node(0x8701, 0x8701);
        node.GetValueString() = L"old";
        EXPECT_FALSE(site.OnTextFieldListBoxSelEndOK(c.bWithButton ? &button : NULL, &node, list));
        EXPECT_EQ(CString(c.pszExpected), node.GetValueString());
        list.DestroyWindow();
    }
    parent.DestroyWindow();
}

TEST(CustomizeListChoice, TakingAFieldsTextClosesTheTrackedMenu)
{
    popupmenutest::QuietMenuOpening quiet;
    CWnd receiver;
    ASSERT_TRUE(receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP | WS_VISIBLE, 40, 40, 200, 100,
                                  NULL, NULL));
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreatePopupMenu(receiver.m_hWnd));
    ASSERT_TRUE(pMenu->InsertItem(0, -1, L"Item", NULL, receiver.m_hWnd));
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 60, 60));
    ASSERT_TRUE(controlstest::PumpUntil([] { return CExtPopupMenuWnd::GetTrackedMenu() != NULL; }));
    CExtCustomizeSite site;
    CExtCustomizeCmdTreeNode node(0x8701, 0x8701);
    site.SetTextFieldText(NULL, &node, node.GetValueString(), L"typed");
    EXPECT_EQ(CString(L"typed"), node.GetValueString());
    EXPECT_TRUE(controlstest::PumpUntil([] { return CExtPopupMenuWnd::GetTrackedMenu() == NULL; }));
    CExtPopupMenuWnd::CloseTrackedMenus();
    controlstest::PumpFor(20);
    receiver.DestroyWindow();
}
