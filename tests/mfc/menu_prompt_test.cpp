// Prompts of a native popup menu the frame tracks: the highlighted item's
// prompt shows in the message pane while the menu is open, "Ready" when it
// closes.
// Test runs alone: the tracked menu takes the mouse capture.
#include <gtest/gtest.h>
#include "FrameTestSupport.h"
#include "FrameworkTestIds.h"
#include <afxext.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// A frame that notes the message pane's text each time a menu item is
// highlighted or the menu closes.
class CPromptFrame : public CFrameWnd {
public:
    CStatusBar* pBar = NULL;
    std::vector<std::wstring> shown;
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
    {
        CFrameWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
        if (pBar != NULL)
            shown.push_back((LPCTSTR)pBar->GetPaneText(pBar->CommandToIndex(0)));
    }
    void OnOpen() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPromptFrame, CFrameWnd)
    ON_WM_MENUSELECT()
    ON_COMMAND(ID_TEST_OPEN, OnOpen)
END_MESSAGE_MAP()

void PostKey(HWND hWnd, UINT nVirtKey)
{
    ::PostMessageW(hWnd, WM_KEYDOWN, nVirtKey, 1);
    ::PostMessageW(hWnd, WM_KEYUP, nVirtKey, 0xC0000001);
}

TEST(MenuPrompts, TheHighlightedItemsPromptShowsWhileTheMenuIsOpen)
{
    CPromptFrame* pFrame = new CPromptFrame;
    ASSERT_TRUE(pFrame->Create(NULL, L"Prompts", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300)));
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(pFrame));
    const UINT ids[] = {ID_TEST_PANE_FIRST, ID_TEST_PANE_SECOND, ID_SEPARATOR, ID_INDICATOR_CAPS};
    ASSERT_TRUE(bar.SetIndicators(ids, 4));
    pFrame->pBar = &bar;
    pFrame->RecalcLayout();
    mfctest::PumpPending();

    HMENU hMenu = ::LoadMenuW(::GetModuleHandleW(NULL), MAKEINTRESOURCEW(IDR_TEST_FRAME));
    HMENU hFile = ::GetSubMenu(hMenu, 0);
    // The keys wait in the queue; the menu's own loop takes them.
    PostKey(pFrame->m_hWnd, VK_DOWN);
    PostKey(pFrame->m_hWnd, VK_DOWN);
    PostKey(pFrame->m_hWnd, VK_ESCAPE);
    ::TrackPopupMenu(hFile, TPM_RETURNCMD | TPM_LEFTALIGN, 50, 50, 0, pFrame->m_hWnd, NULL);
    mfctest::PumpPending();

    auto Shown = [&](const wchar_t* text) {
        return std::find(pFrame->shown.begin(), pFrame->shown.end(), std::wstring(text)) != pFrame->shown.end();
    };
    EXPECT_TRUE(Shown(L"Opens a file"));
    EXPECT_TRUE(Shown(L"Runs the test command"));
    ASSERT_FALSE(pFrame->shown.empty());
    EXPECT_EQ(L"Ready", pFrame->shown.back());
    EXPECT_STREQ(L"Ready", (LPCTSTR)bar.GetPaneText(2));
    ::DestroyMenu(hMenu);
    pFrame->DestroyWindow();
}

} // namespace
