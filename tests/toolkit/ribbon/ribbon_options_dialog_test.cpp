// The file menu's Options button runs the ribbon's options dialog: the
// dialog takes the page to show first, the bar and the bar as parent, and
// starts with no page classes; until its template exists, running it
// returns at once and leaves no window behind.
#include <gtest/gtest.h>

#include "ExtRibbonBar.h"
#include "ExtRibbonOptionsDialog.h"
#include "controls/WindowTestSupport.h"

#include <memory>

using controlstest::PumpFor;

namespace {

TEST(RibbonOptionsDialog, TakesThePageTheBarAndTheParent)
{
    CExtRibbonBar bar;
    CExtRibbonOptionsDialog dlg(30525, &bar, &bar);
    EXPECT_EQ(30525u, dlg.m_nInitialPageID);
    EXPECT_EQ(&bar, dlg.m_pRibbonBar);
    EXPECT_EQ(0, dlg.m_arrPageClasses.GetSize());
    EXPECT_TRUE(dlg.IsKindOf(RUNTIME_CLASS(CExtResizableDialog)));
    // The ribbon page registers no page classes of its own.
    bar.RegisterOptionsPages(&dlg);
    EXPECT_EQ(0, dlg.m_arrPageClasses.GetSize());
    std::unique_ptr<CObject> pMade(RUNTIME_CLASS(CExtRibbonOptionsDialog)->CreateObject());
    ASSERT_NE(nullptr, pMade.get());
    EXPECT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(CExtRibbonOptionsDialog)));
}

int CountThreadWindows()
{
    int nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(),
                        [](HWND, LPARAM lParam) -> BOOL {
                            ++*reinterpret_cast<int*>(lParam);
                            return TRUE;
                        },
                        reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

TEST(RibbonOptionsDialog, TheFileMenusOptionsButtonRunsItAndComesBack)
{
    CExtRibbonBar bar;
    ASSERT_TRUE(bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP, 0, 0, 400, 120, NULL, NULL));
    PumpFor(20);
    const int nWindowsBefore = CountThreadWindows();
    CExtPopupMenuWnd::RibbonFileMenuButtonData record;
    record.m_dwButton = CExtRibbonPage::fileMenuOptions;
    EXPECT_EQ(0, ::SendMessage(bar.m_hWnd, CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation,
                               reinterpret_cast<WPARAM>(&record), 0));
    PumpFor(20);
    EXPECT_EQ(nWindowsBefore, CountThreadWindows());
    EXPECT_TRUE(::IsWindow(bar.m_hWnd));
    EXPECT_TRUE(bar.IsWindowEnabled());
    bar.DestroyWindow();
}

}  // namespace
