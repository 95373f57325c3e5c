// Test runs alone: moves the cursor.
// A rectangular tip whose item holds the cursor goes below the cursor's
// image, never above the item's bottom edge.
#include <gtest/gtest.h>

#include "ExtPopupMenuTipWnd.h"
#include "controls/WindowTestSupport.h"

namespace {

TEST(TipCursor, RectangularTipGoesBelowTheCursorImage)
{
    HWND hOwner = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 300, 300, 200, 100, NULL, NULL,
                                    ::GetModuleHandleW(NULL), NULL);
    CWnd owner;
    owner.Attach(hOwner);
    POINT ptOld;
    ::GetCursorPos(&ptOld);
    const CRect rcItem(320, 310, 420, 390);
    ASSERT_TRUE(::SetCursorPos(340, 320));
    controlstest::PumpPending();
    {
        CExtPopupMenuTipWnd tip;
        tip.SetText(L"Below the cursor");
        tip.SetTipStyle(4);
        ASSERT_TRUE(tip.ShowTip(&owner, rcItem, true));
        CRect rc;
        ::GetWindowRect(tip.m_hWnd, &rc);
        EXPECT_EQ(rc.left, 340);
        EXPECT_GT(rc.top, 320);
        EXPECT_GE(rc.top, rcItem.bottom);
        // The cursor moved away: the tip hides within its 200 ms check.
        ::SetCursorPos(100, 100);
        EXPECT_TRUE(controlstest::PumpUntil([&] { return !::IsWindowVisible(tip.m_hWnd); }, 1500));
        EXPECT_FALSE(tip.IsTipVisible());
    }
    ::SetCursorPos(ptOld.x, ptOld.y);
    owner.Detach();
    ::DestroyWindow(hOwner);
}

} // namespace
