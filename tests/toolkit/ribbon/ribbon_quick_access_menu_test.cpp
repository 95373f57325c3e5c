// Test runs alone: real right clicks open the quick access menu, a real key picks its item, and the options dialog runs modally.
//
// The quick access menu driven by the real pointer and keyboard: its
// Customize item runs the options dialog on the quick access page, and
// when the menu cannot be loaded (missing, without its popup, or the load
// throws) neither a right click nor the overflow button shows anything,
// nothing leaves the window code, and the menu works again once it loads;
// the overflow button's menu closed by Escape or a click stays closed and
// opens no other menu.
#include <gtest/gtest.h>

#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonGalleryWnd.h"
#include "ExtRibbonOptionsDialog.h"
#include "RibbonQatbTestFrame.h"
#include "RibbonTestPaintManager.h"
#include "controls/ProfileTestApp.h"
#include "controls/WindowTestSupport.h"

#include <vector>

using namespace ribbonharness;
using controlstest::PumpFor;
using controlstest::PumpUntil;

namespace {

const UINT kQuickAccessMenu = 30510;
const UINT kQuickAccessPage = 30525;

// A resource manager that counts the loads of the quick access menu and
// fails them as asked; every other resource loads as usual.
class CFailingMenuManager : public CExtResourceManager {
public:
    enum Failure { menuMissing, menuWithoutPopup, menuLoadThrows, menuLoads };
    explicit CFailingMenuManager(Failure failure) : m_failure(failure) {}
    int m_nAsked = 0;

    using CExtResourceManager::LoadMenu;
    bool LoadMenu(CMenu& menu, UINT nID, WORD* pnLangIdOut = NULL) override
    {
        if (nID != kQuickAccessMenu)
            return CExtResourceManager::LoadMenu(menu, nID, pnLangIdOut);
        m_nAsked++;
        switch (m_failure) {
        case menuMissing:
            return false;
        case menuWithoutPopup:
            menu.DestroyMenu();
            return menu.CreateMenu() != FALSE;
        case menuLoadThrows:
            AfxThrowMemoryException();
        case menuLoads:
            return CExtResourceManager::LoadMenu(menu, nID, pnLangIdOut);
        }
        return false;
    }

private:
    Failure m_failure;
};

// Installs the failing manager for its life; the default one comes back.
class FailingMenuScope {
public:
    explicit FailingMenuScope(CFailingMenuManager::Failure failure) : m_pManager(new CFailingMenuManager(failure))
    {
        g_ResourceManager.InstallResourceManager(m_pManager);
    }
    ~FailingMenuScope() { g_ResourceManager.InstallResourceManager(NULL); }
    int Asked() const { return m_pManager->m_nAsked; }

private:
    CFailingMenuManager* m_pManager; // owned by the holder
};

// The visible toolkit popup menus of this thread.
int CountVisibleMenus()
{
    int nCount = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            if (::IsWindowVisible(hWnd) && DYNAMIC_DOWNCAST(CExtPopupMenuWnd, CWnd::FromHandlePermanent(hWnd)) != NULL)
                ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

// What a thread timer saw of the options dialog once it showed; it then
// cancels the dialog.
struct SeenDialog {
    bool bFound = false;
    UINT nInitialPageID = 0;
    bool bPageShown = false;
    bool bOwnerDisabled = false;
};
SeenDialog* g_pSeen = NULL;

void CALLBACK CancelShownDialog(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM) -> BOOL {
            CExtRibbonOptionsDialog* pDlg = DYNAMIC_DOWNCAST(CExtRibbonOptionsDialog, CWnd::FromHandlePermanent(hWnd));
            if (pDlg == NULL || !pDlg->IsWindowVisible() || g_pSeen == NULL || g_pSeen->bFound)
                return TRUE;
            g_pSeen->bFound = true;
            g_pSeen->nInitialPageID = pDlg->m_nInitialPageID;
            CWnd* pPage = pDlg->GetDlgItem(kQuickAccessPage);
            g_pSeen->bPageShown = pPage != NULL && pPage->IsWindowVisible();
            const HWND hWndOwner = ::GetWindow(hWnd, GW_OWNER);
            g_pSeen->bOwnerDisabled = hWndOwner != NULL && !::IsWindowEnabled(hWndOwner);
            ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)::GetDlgItem(hWnd, IDCANCEL));
            return FALSE;
        },
        0);
    if (g_pSeen != NULL && g_pSeen->bFound)
        ::KillTimer(NULL, nTimer);
}

class RibbonQuickAccessMenu : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CQatbTestFrame;
        ASSERT_TRUE(m_pFrame->CreateHost());
        Bar().m_bTrackContextMenus = true;
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        PumpFor(50);
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        controlstest::PumpPending();
    }
    CQatbTestBar& Bar() { return m_pFrame->m_wndRibbon; }

    CPoint ScreenCentreOf(UINT nCmdID, bool bInQatb)
    {
        for (int i = 0; i < Bar().GetButtonsCount(); i++) {
            CExtBarButton* pButton = Bar().GetButton(i);
            if (pButton->GetCmdID(false) == nCmdID && (Bar().FindQatbButton(pButton) >= 0) == bInQatb) {
                const CPoint pt = pButton->GetRect().CenterPoint();
                return controlstest::ScreenPoint(Bar().m_hWnd, pt.x, pt.y);
            }
        }
        ADD_FAILURE() << "no button " << nCmdID;
        return CPoint(0, 0);
    }
    // A point of the group row right of every group: the bar itself.
    CPoint ScreenPointOfEmptyBar()
    {
        CRect rc;
        Bar().GetClientRect(&rc);
        return controlstest::ScreenPoint(Bar().m_hWnd, rc.right - 60, rc.bottom - 30);
    }
    CPoint ScreenCentreOfOverflowButton()
    {
        const CPoint pt = Bar().m_pQatbExpandButton->GetRect().CenterPoint();
        return controlstest::ScreenPoint(Bar().m_hWnd, pt.x, pt.y);
    }
    // A click after the double-click time (each is a click of its own).
    void ClickAt(const CPoint& pt, bool bRight)
    {
        PumpFor(::GetDoubleClickTime() + 50);
        if (bRight)
            controlstest::RightClick(pt);
        else
            controlstest::Click(pt);
        PumpFor(150);
    }
    void RightClickAt(const CPoint& pt) { ClickAt(pt, true); }

    controlstest::CProfileTestApp m_app{L"RibbonQuickAccessMenu"};
    RibbonTestPaintManagerScope m_pm;
    CQatbTestFrame* m_pFrame = NULL;
};

TEST_F(RibbonQuickAccessMenu, CustomizeOpensTheOptionsDialogOnTheQuickAccessPage)
{
    const QatbSnapshot before = SnapshotOf(Bar());
    RightClickAt(ScreenCentreOf(idQuickUndo, true));
    ASSERT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    const std::vector<QatbMenuRow> offered = Bar().m_lastMenu;
    EXPECT_TRUE(std::find(offered.begin(), offered.end(), QatbMenuRow{30513, false}) != offered.end());

    SeenDialog seen;
    g_pSeen = &seen;
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 100, &CancelShownDialog);
    // "&Customize Quick Access Toolbar": its mnemonic picks it.
    controlstest::KeyPress('C');
    PumpUntil([&] { return seen.bFound; }, 5000);
    PumpFor(150);
    ::KillTimer(NULL, nTimer);
    g_pSeen = NULL;

    EXPECT_TRUE(seen.bFound);
    EXPECT_EQ(kQuickAccessPage, seen.nInitialPageID);
    EXPECT_TRUE(seen.bPageShown);
    EXPECT_TRUE(seen.bOwnerDisabled) << "the dialog is modal";
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(0, CountVisibleMenus());
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    // Cancelled: the toolbar is as it was.
    EXPECT_TRUE(before == SnapshotOf(Bar()));
}

TEST_F(RibbonQuickAccessMenu, AMenuThatCannotBeLoadedShowsNothingAndTheNextLoadWorks)
{
    struct Case {
        const char* name;
        CFailingMenuManager::Failure failure;
    };
    const Case cases[] = {
        {"the menu is missing", CFailingMenuManager::menuMissing},
        {"the menu has no popup", CFailingMenuManager::menuWithoutPopup},
        {"loading the menu throws", CFailingMenuManager::menuLoadThrows},
    };
    enum Target { pageButton, emptyBar, overflowButton };
    const auto pointOf = [&](Target target) {
        return target == pageButton ? ScreenCentreOf(idPaste, false)
               : target == emptyBar ? ScreenPointOfEmptyBar()
                                    : ScreenCentreOfOverflowButton();
    };
    const char* const targetNames[] = {", right click on a page button", ", right click on the empty bar",
                                       ", click on the overflow button"};
    const QatbSnapshot before = SnapshotOf(Bar());
    for (const Case& c : cases) {
        for (Target target : {pageButton, emptyBar, overflowButton}) {
            SCOPED_TRACE(std::string(c.name) + targetNames[target]);
            const int nBuilt = Bar().m_nMenusBuilt;
            {
                FailingMenuScope failing(c.failure);
                ClickAt(pointOf(target), target != overflowButton);
                EXPECT_LE(1, failing.Asked()) << "the click reached the menu's loading";
            }
            EXPECT_EQ(nBuilt, Bar().m_nMenusBuilt);
            EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
            EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
            EXPECT_EQ(0, CountVisibleMenus());
            EXPECT_TRUE(before == SnapshotOf(Bar()));
        }
    }
    // The bar is unharmed: with the menu back, each way opens it.
    for (Target target : {pageButton, emptyBar, overflowButton}) {
        SCOPED_TRACE(targetNames[target]);
        ClickAt(pointOf(target), target != overflowButton);
        EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
        EXPECT_EQ(1, CountVisibleMenus());
        CExtPopupMenuWnd::CloseTrackedMenus();
        CExtToolControlBar::CancelAllTracking();
        PumpFor(100);
        EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    }
}

// The overflow button's menu closed by Escape or by a second click on the
// button stays closed: the bar looks at the pointer again as the menu
// closes, which neither reopens this menu (pointer still on the button
// after the opening click) nor opens the menu of the button under the
// pointer (at rest on the in-ribbon gallery, which lies over its gallery
// button, while the keys opened the menu). Only the opening loaded a menu,
// and Escape leaves the overflow button highlighted for the keys, which a
// second Escape ends.
TEST_F(RibbonQuickAccessMenu, TheOverflowButtonsMenuClosedByEscapeOrAClickStaysClosed)
{
    struct Case {
        const char* name;
        bool bOpenedByKeys; // the pointer then rests on the in-ribbon gallery
        bool bByEscape;
    };
    const Case cases[] = {
        {"clicked open, Escape", false, true},
        {"clicked open, a click on the button", false, false},
        {"opened by the keys with the pointer on the in-ribbon gallery, Escape", true, true},
    };
    const int nOverflow = Bar().GetButtonIndex(Bar().m_pQatbExpandButton);
    ASSERT_LE(0, nOverflow);
    const CPoint ptGallery = ScreenCentreOf(idQuickGallery, false);
    ASSERT_TRUE(DYNAMIC_DOWNCAST(CExtRibbonGalleryWnd, CWnd::FromHandlePermanent(::WindowFromPoint(ptGallery))) != NULL)
        << "the in-ribbon gallery lies over its button";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingMenuScope counting(CFailingMenuManager::menuLoads);
        if (c.bOpenedByKeys) {
            controlstest::MoveTo(ptGallery);
            PumpFor(150);
            // What the keyboard's Down or the button's key tip asks for.
            Bar().CExtToolControlBar::TrackButtonMenu(nOverflow, true, false, true);
            PumpFor(150);
        } else {
            ClickAt(ScreenCentreOfOverflowButton(), false);
        }
        ASSERT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
        ASSERT_EQ(1, CountVisibleMenus());
        if (c.bByEscape) {
            controlstest::KeyPress(VK_ESCAPE);
            PumpFor(300);
        } else {
            ClickAt(ScreenCentreOfOverflowButton(), false);
            PumpFor(150);
        }
        EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
        EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
        EXPECT_EQ(0, CountVisibleMenus());
        EXPECT_EQ(1, counting.Asked()) << "the menu was loaded again";
        EXPECT_EQ(c.bByEscape, Bar().IsHotItemMode());
        if (c.bByEscape) {
            EXPECT_EQ(nOverflow, Bar().GetHotItemIndex());
            controlstest::KeyPress(VK_ESCAPE);
            PumpFor(100);
            EXPECT_FALSE(Bar().IsHotItemMode());
            EXPECT_EQ(0, CountVisibleMenus());
        }
    }
}

} // namespace
