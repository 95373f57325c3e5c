// CMenu: building, querying, resources, ownership and temporaries.
#include <afx.h>
#include <AfxHandleMap.h>
#include <AfxMenu.h>
#include <gtest/gtest.h>
#include "ResourceTestSupport.h"
#include <thread>

namespace {
// File (popup: Open, separator, Exit), Edit (id 20), Help (id 30).
HMENU BuildBar(HMENU* pFile)
{
    HMENU bar = ::CreateMenu();
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, 11, L"&Open");
    ::AppendMenuW(file, MF_SEPARATOR, 0, NULL);
    ::AppendMenuW(file, MF_STRING, 12, L"E&xit");
    ::AppendMenuW(bar, MF_POPUP, (UINT_PTR)file, L"&File");
    ::AppendMenuW(bar, MF_STRING, 20, L"&Edit");
    ::AppendMenuW(bar, MF_STRING, 30, L"&Help");
    if (pFile != NULL)
        *pFile = file;
    return bar;
}
}  // namespace

TEST(Menu, BuildsAndQueriesItems)
{
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    CMenu file;
    ASSERT_TRUE(file.CreatePopupMenu());
    EXPECT_TRUE(file.AppendMenu(MF_STRING, 11, L"&Open"));
    EXPECT_TRUE(file.AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(file.AppendMenu(MF_STRING, 12, L"E&xit"));
    EXPECT_TRUE(bar.AppendMenu(MF_POPUP, (UINT_PTR)file.Detach(), L"&File"));
    EXPECT_TRUE(bar.AppendMenu(MF_STRING, 30, L"&Help"));
    EXPECT_TRUE(bar.InsertMenu(1, MF_BYPOSITION | MF_STRING, 20, L"&Edit"));
    EXPECT_TRUE(bar.ModifyMenu(30, MF_BYCOMMAND | MF_STRING, 31, L"&About"));

    EXPECT_EQ(3, bar.GetMenuItemCount());
    EXPECT_EQ((UINT)-1, bar.GetMenuItemID(0));
    EXPECT_EQ(20u, bar.GetMenuItemID(1));
    EXPECT_EQ(31u, bar.GetMenuItemID(2));
    CMenu* sub = bar.GetSubMenu(0);
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(nullptr, bar.GetSubMenu(1));
    EXPECT_EQ(3, sub->GetMenuItemCount());
    EXPECT_EQ(0u, sub->GetMenuItemID(1));

    CString text;
    EXPECT_EQ(5, bar.GetMenuString(0, text, MF_BYPOSITION));
    EXPECT_STREQ(L"&File", (LPCWSTR)text);
    EXPECT_EQ(6, bar.GetMenuString(31, text, MF_BYCOMMAND));
    EXPECT_STREQ(L"&About", (LPCWSTR)text);
    EXPECT_EQ(0, bar.GetMenuString(99, text, MF_BYCOMMAND));
    EXPECT_TRUE(text.IsEmpty());
    wchar_t buffer[4];
    EXPECT_EQ(3, sub->GetMenuString(11, buffer, 4, MF_BYCOMMAND));
    EXPECT_STREQ(L"&Op", buffer);

    // The toolkit's probe: mask 0x3F with a 1024-character buffer.
    wchar_t itemText[1024];
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = 0x3F;
    info.dwTypeData = itemText;
    info.cch = 1024;
    ASSERT_TRUE(bar.GetMenuItemInfo(0, &info, TRUE));
    EXPECT_EQ(sub->m_hMenu, info.hSubMenu);
    EXPECT_STREQ(L"&File", itemText);
    info.dwTypeData = itemText;
    info.cch = 1024;
    ASSERT_TRUE(bar.GetMenuItemInfo(20, &info));
    EXPECT_EQ(20u, info.wID);
    EXPECT_EQ(nullptr, info.hSubMenu);
}

TEST(Menu, StatesChecksAndRadioItems)
{
    CMenu menu;
    menu.CreatePopupMenu();
    for (UINT id = 1; id <= 3; ++id)
        menu.AppendMenu(MF_STRING, id, L"Item");
    EXPECT_EQ((UINT)MF_ENABLED, menu.EnableMenuItem(2, MF_BYCOMMAND | MF_GRAYED));
    EXPECT_TRUE(menu.GetMenuState(2, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ((UINT)MF_UNCHECKED, menu.CheckMenuItem(1, MF_BYCOMMAND | MF_CHECKED));
    EXPECT_TRUE(menu.GetMenuState(1, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(menu.CheckMenuRadioItem(1, 3, 3, MF_BYCOMMAND));
    EXPECT_FALSE(menu.GetMenuState(1, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(menu.GetMenuState(3, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ((UINT)-1, menu.GetMenuState(9, MF_BYCOMMAND));
}

TEST(Menu, DeleteDestroysSubMenusRemoveKeepsThem)
{
    HMENU file = NULL;
    CMenu bar;
    bar.Attach(BuildBar(&file));
    EXPECT_TRUE(bar.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_TRUE(CMenu::IsMenu(file));
    bar.InsertMenu(0, MF_BYPOSITION | MF_POPUP, (UINT_PTR)file, L"&File");
    EXPECT_TRUE(bar.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(CMenu::IsMenu(file));
    EXPECT_TRUE(bar.DeleteMenu(20, MF_BYCOMMAND));
    EXPECT_EQ(1, bar.GetMenuItemCount());
}

TEST(Menu, LoadsFromTheResourceHandle)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(400));
    EXPECT_EQ(2, menu.GetMenuItemCount());
    EXPECT_EQ(3, menu.GetSubMenu(0)->GetMenuItemCount());
    EXPECT_EQ(402u, menu.GetSubMenu(0)->GetMenuItemID(2));
    EXPECT_EQ(403u, menu.GetMenuItemID(1));
    EXPECT_FALSE(menu.LoadMenu(400));  // already holds one

    CMenu byName;
    EXPECT_TRUE(byName.LoadMenu(MAKEINTRESOURCEW(400)));
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(401));
    {
        mfctest::ForeignResources foreign;
        EXPECT_FALSE(missing.LoadMenu(400));
    }
    AfxDeleteTempMaps();
}

TEST(Menu, OwnedMenusAreDestroyedTemporariesNever)
{
    HMENU owned;
    {
        CMenu menu;
        menu.CreateMenu();
        owned = menu.m_hMenu;
        EXPECT_EQ(&menu, CMenu::FromHandle(owned));
        std::thread([&] { EXPECT_EQ(&menu, CMenu::FromHandle(owned)); }).join();
    }
    EXPECT_FALSE(CMenu::IsMenu(owned));

    HMENU file = NULL;
    HMENU bar = BuildBar(&file);
    AfxDeleteTempMaps();
    CMenu* temporary = CMenu::FromHandle(bar);
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(temporary, CMenu::FromHandle(bar));
    EXPECT_TRUE(temporary->IsKindOf(RUNTIME_CLASS(CMenu)));
    CMenu* sub = temporary->GetSubMenu(0);
    EXPECT_EQ(file, sub->GetSafeHmenu());
    EXPECT_EQ(2, AfxGetTempMapCount(afxHandleMenu));
    AfxDeleteTempMaps();
    EXPECT_EQ(0, AfxGetTempMapCount(afxHandleMenu));
    EXPECT_TRUE(CMenu::IsMenu(bar));
    EXPECT_TRUE(CMenu::IsMenu(file));
    EXPECT_EQ(nullptr, CMenu::FromHandle(NULL));
    CMenu* volatile none = NULL;  // callers use the safe getters on null pointers
    EXPECT_EQ(nullptr, none->GetSafeHmenu());

    CMenu kept;
    EXPECT_TRUE(kept.Attach(bar));
    EXPECT_FALSE(kept.Attach(file));
    EXPECT_EQ(bar, kept.Detach());
    EXPECT_FALSE(kept.DestroyMenu());
    EXPECT_TRUE(CMenu::IsMenu(bar));
    kept.Attach(bar);
    EXPECT_TRUE(kept.DestroyMenu());
    EXPECT_FALSE(CMenu::IsMenu(bar));
}
