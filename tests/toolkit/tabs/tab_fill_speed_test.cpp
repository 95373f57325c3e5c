// Test runs alone: it compares the thread's processor time of two phases, which
// other programs' load would shift apart.
// Filling a task area with 80 pages stays cheap: a page inserted without
// selecting it only marks the strip's layout due, the container's layout lays
// the strip out in its band, and the strip paints once, at the next WM_PAINT;
// an item whose text and fonts did not change is not measured again. The
// bound is relative to full relayouts measured in the same run, in the
// thread's own processor time (waits for the system's server left out).
#include <gtest/gtest.h>

#include "ExtTabPageContainerWnd.h"
#include "../controls/WindowTestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

double Seconds()
{
    FILETIME ftCreation, ftExit, ftKernel, ftUser;
    ::GetThreadTimes(::GetCurrentThread(), &ftCreation, &ftExit, &ftKernel, &ftUser);
    auto ticks = [](const FILETIME& ft) { return (double(ft.dwHighDateTime) * 4294967296.0 + ft.dwLowDateTime); };
    return (ticks(ftKernel) + ticks(ftUser)) / 1e7;
}

struct TaskArea {
    CExtTabPageContainerOneNoteWnd area;
    std::vector<CWnd*> pages;

    explicit TaskArea(CWnd& parent)
    {
        EXPECT_TRUE(area.Create(&parent, CRect(0, 0, 1000, 400), 0xE900));
        area.SetOrientation(0);
        area.EnableCloseButtonShown(true);
        area.GetTabWindow()->ModifyTabStyle(0, CExtTabWnd::tabBoldSelection);
    }
    void Fill(CWnd& parent, int nPages)
    {
        for (int i = 0; i < nPages; ++i) {
            CWnd* pPage = new CWnd;
            pPage->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), &parent, 0);
            pages.push_back(pPage);
            area.InsertPageWindow(pPage, (L"Task " + std::to_wstring(i + 1)).c_str(), NULL, true, -1, false);
        }
    }
    ~TaskArea()
    {
        area.DeleteAllPages(true);
        for (CWnd* p : pages)
            delete p;
        area.DestroyWindow();
    }
};

TEST(TabFillSpeed, EightyPagesCostLessThanRelayingOutTheFullStripPerPage)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"P", WS_POPUP | WS_VISIBLE,
                                CRect(0, 0, 1000, 400), NULL, 0));
    controlstest::PumpPending();
    { // warm-up: fonts, skin, classes
        TaskArea warm(parent);
        warm.Fill(parent, 4);
        controlstest::UpdateNow(parent.m_hWnd);
    }

    double dFill = 0;
    {
        TaskArea task(parent);
        const double t0 = Seconds();
        task.Fill(parent, 80);
        controlstest::UpdateNow(parent.m_hWnd);
        dFill = Seconds() - t0;
        EXPECT_EQ(80, task.area.GetPageCount());
    }

    // The reference: the full 80-tab strip laid out and painted again.
    TaskArea full(parent);
    full.Fill(parent, 80);
    controlstest::UpdateNow(parent.m_hWnd);
    CExtTabWnd* pStrip = full.area.GetTabWindow();
    const int nRounds = 60;
    const double t1 = Seconds();
    for (int i = 0; i < nRounds; ++i) {
        pStrip->SendMessage(WM_SETTINGCHANGE, 0, 0);
        pStrip->OnPaintManagerChanged(pStrip->GetPaintManager());
        pStrip->InvalidateLayout(true);
        controlstest::UpdateNow(parent.m_hWnd);
    }
    const double dFull = (Seconds() - t1) / nRounds;
    std::printf("fill 80 pages: %.1f ms; one full relayout and paint: %.1f ms (%.1f relayouts)\n", dFill * 1000,
                dFull * 1000, dFill / dFull);
    // Creating the 80 page windows is part of the fill. Two layout passes per
    // page and one paint at the end cost about 65 full relayouts; a strip
    // that lays out or paints more often per insert ends far above the bound.
    EXPECT_LT(dFill, 160 * dFull);
}

} // namespace
