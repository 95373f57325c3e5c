// A choice accepted in the drop-down list of a menu's field item becomes
// the item node's text through the site's default; a toolbar field (which
// takes the text itself), a list without strings, an empty list and a list
// without a selection change nothing, and the default always lets the
// caller go on.
#include <gtest/gtest.h>

#include "ExtBarTextFieldButton.h"
#include "ExtCustomize.h"
#include "controls/WindowTestSupport.h"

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
