// Nothing the paint manager makes is left behind: installs, system changes
// and many runs of every helper that creates GDI objects leave the process's
// GDI object count where a warm-up round left it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ExtPaintManager.h"
#include "ExtStatusControlBar.h"
#include "FrameTestSupport.h"
#include "GdiObjectCount.h"

namespace {

using qlmtest::CountGdiObjects;

// Runs the work once to warm up (the first memory DC, font and theme make
// objects of the system's that stay), counts, runs it n times and returns
// how many objects are left over.
int ObjectsLeftAfter(int nRuns, const std::function<void()>& work)
{
    work();
    const int before = CountGdiObjects();
    for (int i = 0; i < nRuns; ++i)
        work();
    return CountGdiObjects() - before;
}

TEST(NothingLeaks, TheCounterWorksHere)
{
    ASSERT_GT(CountGdiObjects(), 0);
}

TEST(NothingLeaks, InstallingTwoHundredManagers)
{
    const int left = ObjectsLeftAfter(200, [] {
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CExtPaintManagerXP));
    });
    EXPECT_EQ(left, 0);
    // The default skin is installed again for the tests after this one.
    EXPECT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
}

TEST(NothingLeaks, TwoHundredSettingChangesThroughTheResponder)
{
    CFrameWnd* pFrame = mfctest::NewTestFrame();
    ASSERT_NE(pFrame, nullptr);
    CExtStatusControlBar statusBar;
    ASSERT_TRUE(statusBar.Create(pFrame));
    ASSERT_TRUE(g_PaintManagerHolder.IsSystemChangeResponder(&statusBar));
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pPM, nullptr);
    HGDIOBJ hFirstFont = pPM->FontAt(3).GetSafeHandle();

    const int left = ObjectsLeftAfter(200, [&statusBar] {
        statusBar.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, (LPARAM)L"WindowMetrics");
    });
    EXPECT_EQ(left, 0);
    // The changes did arrive: the fonts were made again.
    EXPECT_EQ(g_PaintManagerHolder.GetPaintManager(), pPM);
    EXPECT_NE(pPM->FontAt(3).GetSafeHandle(), hFirstFont);
    pFrame->DestroyWindow();
}

TEST(NothingLeaks, EverySystemChangeOfTheManager)
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pPM, nullptr);
    const int left = ObjectsLeftAfter(50, [pPM] {
        pPM->OnSysColorChange(NULL);
        pPM->OnSettingChange(NULL, 0, NULL);
        pPM->OnDisplayChange(NULL, 32, CPoint(1280, 800));
        pPM->OnThemeChanged(NULL, 0, 0);
        pPM->InitSegoeFonts();
    });
    EXPECT_EQ(left, 0);
}

TEST(NothingLeaks, FontQueries)
{
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pPM, nullptr);
    const int left = ObjectsLeftAfter(300, [pPM] {
        pPM->MeasureMenuFontHeights(true);
        pPM->GetMenuFontHeight(false);
        ::DeleteObject(pPM->GetMenuFont());
        ::DeleteObject(pPM->GetSmallCaptionFont());
        ::DeleteObject(CExtPaintManager::CreateSystemFont(true, false));
    });
    EXPECT_EQ(left, 0);
}

}  // namespace
