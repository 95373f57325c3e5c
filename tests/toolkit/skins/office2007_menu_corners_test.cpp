// Rounded corners of popup menus under the Office 2007 skins: a menu opened
// from a menu bar has its three corner pixels (and, with a shadow, the
// shadow's three inner pixels, grey) cut from the window DC's clip before its
// buffer arrives; the buffer, menus not opened from a bar and the first
// release's ribbon menus keep square corners; and a menu's painting hands
// the paint manager both phases.
#include <gtest/gtest.h>

#include "ExtPopupMenuWnd.h"
#include "PlainColors.h"
#include "ExtRibbonPopupMenuWnd.h"
#include "Office2007PaintTest.h"

#include <vector>

namespace {

using mfctest::Canvas;
using PAINTMENUITEMDATA = CExtPaintManager::PAINTMENUITEMDATA;

class Office2007MenuCorners : public skintest::Office2007PaintTest {
protected:
    void SetUp() override
    {
        skintest::Office2007PaintTest::SetUp();
        m_bShadows = CExtPopupMenuWnd::g_bMenuShadows;
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::g_bMenuShadows = m_bShadows;
        skintest::Office2007PaintTest::TearDown();
    }

private:
    bool m_bShadows = false;
};

const int kCornerCx = 100, kCornerCy = 60;
const DWORD kNoShadows = CExtPopupMenuWnd::trackNoPaintedShadow | CExtPopupMenuWnd::trackNoLayeredShadow;
using plaincolors::kWhite;
const COLORREF kRed = RGB(255, 0, 0), kCornerGrey = RGB(0xA4, 0xA4, 0xA4);

// A menu of the given class and track flags on a plain popup window of the
// canvas's size.
template <class TMenu>
class MenuOnWindow {
public:
    explicit MenuOnWindow(DWORD dwFlags)
    {
        m_menu.SetTrackFlags(dwFlags);
        HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, kCornerCx, kCornerCy, NULL, NULL, NULL, NULL);
        m_menu.Attach(hWnd);
    }
    ~MenuOnWindow()
    {
        HWND hWnd = m_menu.Detach();
        ::DestroyWindow(hWnd);
    }
    MenuOnWindow(const MenuOnWindow&) = delete;
    MenuOnWindow& operator=(const MenuOnWindow&) = delete;

    TMenu m_menu;
};

// The canvas after the hook at that phase and a red fill through its clip.
template <class TMenu>
void CornersAfterFill(CExtPaintManager& pm, MenuOnWindow<TMenu>& menu, LPARAM nPhase, Canvas& canvas)
{
    PAINTMENUITEMDATA data;
    data.m_pHelper = &menu.m_menu;
    data.m_lParam = nPhase;
    pm.PaintMenuItemExtras(canvas.DC(), data);
    const CRect rcAll(0, 0, kCornerCx, kCornerCy);
    CBrush brush(kRed);
    canvas.DC().FillRect(rcAll, &brush);
}

}  // namespace

TEST_F(Office2007MenuCorners, BarMenusLoseTheirCornerPixelsAndTheShadowCornerTurnsGrey)
{
    for (const char* name : {"CExtPaintManagerOffice2007_R1", "CExtPaintManagerOffice2007_R2_Obsidian",
                             "CExtPaintManagerOffice2010_R2_Black"}) {
        SCOPED_TRACE(name);
        auto* pSkin = skintest::InstallOffice2007(name);
        ASSERT_NE(nullptr, pSkin);
        // Without a shadow three corners stay as they were.
        {
            MenuOnWindow<CExtPopupMenuWnd> menu(CExtPopupMenuWnd::trackBarMenu | kNoShadows);
            Canvas canvas(kCornerCx, kCornerCy);
            CornersAfterFill(*pSkin, menu, 0, canvas);
            EXPECT_EQ(kWhite, canvas.Pixel(0, 0));
            EXPECT_EQ(kWhite, canvas.Pixel(0, kCornerCy - 1));
            EXPECT_EQ(kWhite, canvas.Pixel(kCornerCx - 1, 0));
            EXPECT_EQ(kRed, canvas.Pixel(kCornerCx - 1, kCornerCy - 1));
            EXPECT_EQ(kCornerCx * kCornerCy - 3, canvas.Count(kRed));
        }
        // With a shadow the inner corner is grey and kept.
        {
            CExtPopupMenuWnd::g_bMenuShadows = true;
            MenuOnWindow<CExtPopupMenuWnd> menu(CExtPopupMenuWnd::trackBarMenu);
            ASSERT_TRUE(menu.m_menu.UsePaintedShadow() || menu.m_menu.UseLayeredShadow());
            Canvas canvas(kCornerCx, kCornerCy);
            CornersAfterFill(*pSkin, menu, 0, canvas);
            EXPECT_EQ(kCornerGrey, canvas.Pixel(kCornerCx - 1, kCornerCy - 1));
            EXPECT_EQ(kCornerGrey, canvas.Pixel(kCornerCx - 2, kCornerCy - 1));
            EXPECT_EQ(kCornerGrey, canvas.Pixel(kCornerCx - 1, kCornerCy - 2));
            EXPECT_EQ(kWhite, canvas.Pixel(0, 0));
            EXPECT_EQ(kCornerCx * kCornerCy - 6, canvas.Count(kRed));
        }
    }
}

TEST_F(Office2007MenuCorners, BuffersOtherMenusAndFirstReleaseRibbonMenusStaySquare)
{
    const struct {
        const char* sClass;
        bool bRibbonMenu;
        DWORD dwFlags;
        LPARAM nPhase;
        bool bCut;
    } rows[] = {
        {"CExtPaintManagerOffice2007_R2_LunaBlue", false, CExtPopupMenuWnd::trackBarMenu | kNoShadows, 1, false},
        {"CExtPaintManagerOffice2007_R2_LunaBlue", false, kNoShadows, 0, false},
        {"CExtPaintManagerOffice2007_R1", true, CExtPopupMenuWnd::trackBarMenu | kNoShadows, 0, false},
        {"CExtPaintManagerOffice2007_R2_LunaBlue", true, CExtPopupMenuWnd::trackBarMenu | kNoShadows, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.sClass << " ribbon " << row.bRibbonMenu << " flags " << row.dwFlags
                                          << " phase " << row.nPhase);
        auto* pSkin = skintest::InstallOffice2007(row.sClass);
        ASSERT_NE(nullptr, pSkin);
        Canvas canvas(kCornerCx, kCornerCy);
        if (row.bRibbonMenu) {
            MenuOnWindow<CExtRibbonPopupMenuWnd> menu(row.dwFlags);
            CornersAfterFill(*pSkin, menu, row.nPhase, canvas);
        } else {
            MenuOnWindow<CExtPopupMenuWnd> menu(row.dwFlags);
            CornersAfterFill(*pSkin, menu, row.nPhase, canvas);
        }
        EXPECT_EQ(row.bCut ? kCornerCx * kCornerCy - 3 : kCornerCx * kCornerCy, canvas.Count(kRed));
    }
    // The default skin never cuts.
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    MenuOnWindow<CExtPopupMenuWnd> menu(CExtPopupMenuWnd::trackBarMenu | kNoShadows);
    Canvas canvas(kCornerCx, kCornerCy);
    CornersAfterFill(*g_PaintManagerHolder.GetPaintManager(), menu, 0, canvas);
    EXPECT_EQ(kCornerCx * kCornerCy, canvas.Count(kRed));
}

namespace {

// Records the phases and DCs the menu hook sees.
class PhaseRecorder : public CExtPaintManagerXP {
public:
    void PaintMenuItemExtras(CDC& dc, PAINTMENUITEMDATA& data) override
    {
        m_calls.push_back({dc.GetSafeHdc(), data.m_lParam, data.m_pHelper});
    }
    struct Call {
        HDC hDC;
        LPARAM nPhase;
        CObject* pHelper;
    };
    std::vector<Call> m_calls;
};

}  // namespace

TEST_F(Office2007MenuCorners, AMenusPaintingCallsTheHookOnTheTargetThenOnTheBuffer)
{
    auto* pRecorder = new PhaseRecorder;
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pRecorder));
    MenuOnWindow<CExtPopupMenuWnd> menu(CExtPopupMenuWnd::trackBarMenu | kNoShadows);
    Canvas canvas(kCornerCx, kCornerCy);
    menu.m_menu.PaintPopup(canvas.DC(), true);
    ASSERT_EQ(2u, pRecorder->m_calls.size());
    EXPECT_EQ(0, pRecorder->m_calls[0].nPhase);
    EXPECT_EQ(canvas.Handle(), pRecorder->m_calls[0].hDC);
    EXPECT_EQ(1, pRecorder->m_calls[1].nPhase);
    EXPECT_NE(canvas.Handle(), pRecorder->m_calls[1].hDC);
    EXPECT_EQ(&menu.m_menu, pRecorder->m_calls[1].pHelper);
    // Unbuffered (an animation's picture) only the target.
    pRecorder->m_calls.clear();
    menu.m_menu.PaintPopup(canvas.DC(), false);
    ASSERT_EQ(1u, pRecorder->m_calls.size());
    EXPECT_EQ(0, pRecorder->m_calls[0].nPhase);
}
