// Test runs alone: reads the screen while the view menu is open.
// The sync tab's view menu as the user sees it over the results: each
// filter with its count, the empty ones unavailable, the chosen one checked;
// its picture goes to build/pictures/tasktabs.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "PngWriter.h"
#include "SyncTabTestSupport.h"

namespace {

using namespace synctabtest;

struct SMenuLook {
    std::vector<std::wstring> Texts;
    std::vector<bool> Enabled;
    bool Pictured = false;
};

SMenuLook* g_look = nullptr;

// While the menu is open: reads its items, takes the screen, closes it.
void CALLBACK LookAtMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND menuWindow = ::FindWindowW(L"#32768", NULL);
    if (menuWindow == NULL || g_look == nullptr)
        return;
    ::KillTimer(NULL, id);
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, 0x01E1 /* MN_GETHMENU */, 0, 0));
    for (int i = 0; menu != NULL && i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        ::GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
        g_look->Texts.push_back(text);
        g_look->Enabled.push_back((::GetMenuState(menu, i, MF_BYPOSITION) & (MF_DISABLED | MF_GRAYED)) == 0);
    }
    ::RedrawWindow(menuWindow, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    ::Sleep(200);
    HDC screen = ::GetDC(NULL);
    HDC copy = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 1100, 700);
    HGDIOBJ old = ::SelectObject(copy, bitmap);
    ::BitBlt(copy, 0, 0, 1100, 700, screen, 0, 0, SRCCOPY);
    g_look->Pictured =
        qlmtest::WritePngFromDC(qlmtest::PicturePath(L"tasktabs", L"sync_view_menu.png"), copy, 1100, 700);
    ::SelectObject(copy, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(copy);
    ::ReleaseDC(NULL, screen);
    ::EndMenu();
}

class SyncTabViewMenu : public SyncTabTest {};

TEST_F(SyncTabViewMenu, ShowsEachFilterWithItsCountOverTheResults)
{
    Put(Left() + L"\\report.docx", "newer report", kNewer);
    Put(Right() + L"\\report.docx", "older report");
    Put(Left() + L"\\notes.txt", "notes");
    Put(Right() + L"\\photo.jpg", "photo");
    Put(Left() + L"\\same.txt", "same");
    Put(Right() + L"\\same.txt", "same");
    Open();
    Process();
    const SRow row = Find(L"report.docx");
    ASSERT_TRUE(row);
    Tree().SelectItem(row.Item);
    tab->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpFor(200);

    SMenuLook look;
    g_look = &look;
    CRect button;
    tab->m_wndToolBar2.GetWindowRect(&button);
    ::SetTimer(NULL, 0, 100, LookAtMenu);
    tab->SetForegroundWindow();
    tab->m_menuView.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, button.left, button.bottom, tab);
    g_look = nullptr;

    const std::vector<std::wstring> expected = {
        L"&All", L"&Differences (3)", L"Copy &Left to Right (2)", L"Copy &Right to Left (1)",
        L"&Delete Left (0)", L"D&elete Right (0)", L"Delete &Both (0)", L"&Exceptions (0)",
    };
    EXPECT_EQ(expected, look.Texts);
    const std::vector<bool> enabled = {true, true, true, true, false, false, false, false};
    EXPECT_EQ(enabled, look.Enabled);
    EXPECT_TRUE(look.Pictured);
}

}  // namespace
