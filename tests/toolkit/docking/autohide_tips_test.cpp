// Test runs alone: hovering a tab strip needs its window active and takes
// the mouse capture.
//
// Tip windows are made on first use: a frame given its auto-hide areas and
// slider makes none, sliding a bar out and back makes none, and a tab strip
// makes its own tip when an item's tip is first shown, holding that text.
#include <gtest/gtest.h>

#include "AutoHideTestSupport.h"
#include "ExtTabWnd.h"

#include <vector>

using namespace dockingtest;

namespace {

const UINT kTipsTasksId = 0xE800 + 0x40;

// The thread's top-level tooltip windows.
std::vector<HWND> ThreadTipWindows()
{
    std::vector<HWND> tips;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            wchar_t szClass[64] = {};
            ::GetClassNameW(hWnd, szClass, 64);
            if (wcscmp(szClass, TOOLTIPS_CLASSW) == 0)
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
            return TRUE;
        },
        (LPARAM)&tips);
    return tips;
}

// A strip that shows whether it has made its own tip control.
class CTipStrip : public CExtTabWnd {
public:
    HWND OwnTip() const { return m_wndToolTip.m_hWnd; }
    // The text of the tip's one tool, empty when it holds none.
    CString ToolText()
    {
        if (OwnTip() == NULL || m_wndToolTip.GetToolCount() != 1)
            return CString();
        wchar_t szText[256] = {};
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        if (!m_wndToolTip.SendMessage(TTM_ENUMTOOLSW, 0, (LPARAM)&info))
            return CString();
        info.lpszText = szText;
        m_wndToolTip.SendMessage(TTM_GETTEXTW, 256, (LPARAM)&info);
        return szText;
    }
};

TEST(AutoHideTips, AFrameWithAutoHideAreasMakesNoTipWindowUntilOneIsNeeded)
{
    CDockingTestFrame* pFrame = NewTopLevelFrame(CRect(100, 80, 740, 560));
    ASSERT_NE(nullptr, pFrame);
    PumpFor(30);
    const size_t nBefore = ThreadTipWindows().size();
    ASSERT_TRUE(CExtControlBar::FrameInjectAutoHideAreas(pFrame));
    CDockingTestPane tasks;
    ASSERT_TRUE(tasks.CreatePane(pFrame, kTipsTasksId, L"Tasks"));
    pFrame->DockControlBar(&tasks, AFX_IDW_DOCKBAR_LEFT);
    pFrame->LayoutNow();
    PumpFor(30);
    EXPECT_EQ(nBefore, ThreadTipWindows().size());

    // Pinned away, slid out and back: still no tip window of their own.
    ASSERT_TRUE(tasks.SetAutoHideMode(true, false, true, true));
    pFrame->LayoutNow();
    CExtDynAutoHideSlider* pSlider = AreaOf(pFrame, AFX_IDW_DOCKBAR_LEFT)->GetSlider();
    ASSERT_NE(nullptr, pSlider);
    pSlider->Slide(&tasks, true, false);
    PumpFor(30);
    pSlider->Slide(&tasks, false, false);
    PumpFor(30);
    EXPECT_EQ(nBefore, ThreadTipWindows().size());
    pFrame->DestroyWindow();
    PumpPending();
}

struct TipCase {
    const char* name;
    bool bSharedTip;     // the toolkit's shared tip window shows strip tips
    bool bOwnTipExpected;
};

class StripTips : public ::testing::TestWithParam<TipCase> {
protected:
    void SetUp() override
    {
        m_bSharedBefore = CExtTabWnd::g_bUseSharedTipWnd;
        CExtTabWnd::g_bUseSharedTipWnd = GetParam().bSharedTip;
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"Tips", WS_POPUP | WS_VISIBLE,
                                      CRect(100, 100, 500, 300), NULL, 0));
        ::SetForegroundWindow(m_parent.m_hWnd);
        m_parent.SetActiveWindow();
        ASSERT_TRUE(m_strip.Create(&m_parent, CRect(0, 0, 400, 30), 0x101, WS_CHILD | WS_VISIBLE,
                                   CExtTabWnd::tabShowClose));
        m_strip.InsertItem(L"First")->SetTooltip(L"Tip of the first item");
        m_strip.InsertItem(L"Second");
        m_strip.InvalidateLayout(true);
        PumpFor(30);
    }
    void TearDown() override
    {
        if (m_strip.GetSafeHwnd() != NULL)
            m_strip.DestroyWindow();
        m_parent.DestroyWindow();
        PumpPending();
        CExtTabWnd::g_bUseSharedTipWnd = m_bSharedBefore;
    }
    CPoint ItemCentre(int nIndex) { return m_strip.GetItemClientRect(nIndex).CenterPoint(); }

    CWnd m_parent;
    CTipStrip m_strip;
    bool m_bSharedBefore = true;
};

TEST_P(StripTips, TheOwnTipIsMadeWhenAnItemTipIsFirstShown)
{
    EXPECT_EQ(nullptr, m_strip.OwnTip());
    // An item without a tip text shows none and makes nothing.
    const CPoint ptSecond = ItemCentre(1);
    m_strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptSecond.x, ptSecond.y));
    EXPECT_EQ(nullptr, m_strip.OwnTip());
    const CPoint ptFirst = ItemCentre(0);
    m_strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptFirst.x, ptFirst.y));
    if (!GetParam().bOwnTipExpected) {
        EXPECT_EQ(nullptr, m_strip.OwnTip());
        return;
    }
    ASSERT_NE(nullptr, m_strip.OwnTip());
    EXPECT_STREQ(L"Tip of the first item", m_strip.ToolText());
    // Leaving the items removes the tool; the control stays for next time.
    const HWND hTip = m_strip.OwnTip();
    m_strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptSecond.x, ptSecond.y));
    EXPECT_EQ(hTip, m_strip.OwnTip());
    EXPECT_STREQ(L"", m_strip.ToolText());
    m_strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptFirst.x, ptFirst.y));
    EXPECT_EQ(hTip, m_strip.OwnTip());
    EXPECT_STREQ(L"Tip of the first item", m_strip.ToolText());
}

INSTANTIATE_TEST_SUITE_P(Cases, StripTips,
                         ::testing::Values(TipCase{"OwnTip", false, true}, TipCase{"SharedTip", true, false}),
                         [](const ::testing::TestParamInfo<TipCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
