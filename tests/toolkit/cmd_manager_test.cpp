// The command manager: profiles by name with "default" built in, window
// bindings and their removal, the profile of a window through its parents,
// forwarding, and the paint-manager change reaching every profile's icons.
#include <gtest/gtest.h>

#include "ExtCmdIcon.h"
#include "ExtCmdManager.h"
#include "ExtPaintManager.h"
#include "WindowTestSupport.h"

namespace {

HWND MakeChild(HWND hWndParent)
{
    // A window without a parent has to be a popup, because creation with WS_CHILD fails when the
    // parent is null. Children are destroyed with their parent, so tests destroy only the top
    // windows.
    return ::CreateWindowExW(0, L"STATIC", L"", hWndParent != NULL ? WS_CHILD : WS_POPUP, 0, 0, 10, 10, hWndParent,
                             NULL, NULL, NULL);
}

TEST(CmdManager, DefaultProfileAndNames)
{
    CExtCmdManager manager;
    // A null name stands for the default profile. An empty one finds nothing here, yet AddProfile
    // below accepts it and binds the window to the default profile.
    CExtCmdProfile* pDefault = manager.FindProfile(NULL);
    ASSERT_NE(nullptr, pDefault);
    EXPECT_STREQ(L"default", pDefault->m_sName);
    EXPECT_EQ(nullptr, manager.FindProfile(L""));
    EXPECT_EQ(nullptr, manager.GetCommand(L"missing", 5));
    EXPECT_EQ(nullptr, manager.FindProfile(L"missing")); // nothing created
    EXPECT_EQ(nullptr, manager.AllocateCommand(L"missing"));
    // Set to true beforehand, so the check proves that the call writes false when the profile does
    // not exist.
    bool bAdded = true;
    manager.SetCommand(L"missing", CExtCmdItem(5), true, &bAdded);
    EXPECT_FALSE(bAdded);
    EXPECT_FALSE(manager.ResetUsageStatistics(L"missing"));
    EXPECT_FALSE(manager.RemoveCommandsByFlags(L"missing", 1, 0));
    EXPECT_FALSE(manager.UpdateFromMenuHandle(L"missing", NULL));

    HWND hWnd = MakeChild(NULL);
    EXPECT_TRUE(manager.AddProfile(L"", hWnd));
    EXPECT_STREQ(L"default", manager.GetProfileNameForWindow(hWnd));
    ::DestroyWindow(hWnd);
}

TEST(CmdManager, BindingsAndRemoval)
{
    CExtCmdManager manager;
    HWND hWndA = MakeChild(NULL), hWndB = MakeChild(NULL), hWndC = MakeChild(NULL);
    // Created on the heap because the manager keeps this object and deletes it when the last bound
    // window is removed.
    CExtCmdProfile* pGiven = new CExtCmdProfile(L"v2");
    EXPECT_TRUE(manager.AddProfile(L"v2", hWndA, pGiven));
    EXPECT_EQ(pGiven, manager.FindProfile(L"v2"));
    // This one lives on the stack, so the manager must not hold on to it. The name is already
    // taken, so only the window is bound and the first profile stays.
    CExtCmdProfile unused(L"v2");
    EXPECT_TRUE(manager.AddProfile(L"v2", hWndB, &unused)); // existing one stays
    EXPECT_EQ(pGiven, manager.FindProfile(L"v2"));
    EXPECT_STREQ(L"v2", manager.GetProfileNameForWindow(hWndB));
    EXPECT_TRUE(manager.AddProfile(L"other", NULL));
    EXPECT_TRUE(manager.AddProfileWindow(L"other", hWndA)); // already bound: stays with v2
    EXPECT_STREQ(L"v2", manager.GetProfileNameForWindow(hWndA));
    EXPECT_FALSE(manager.AddProfileWindow(L"nope", hWndC));
    EXPECT_FALSE(manager.AddProfileWindow(L"other", NULL));

    // With false, a profile that still has bound windows is refused, and both the profile and its
    // bindings stay as they were.
    EXPECT_FALSE(manager.RemoveProfile(L"v2", false));
    EXPECT_EQ(pGiven, manager.FindProfile(L"v2"));
    EXPECT_STREQ(L"v2", manager.GetProfileNameForWindow(hWndA));

    bool bDeleted = true;
    EXPECT_TRUE(manager.RemoveProfileWindow(hWndA, true, &bDeleted));
    EXPECT_FALSE(bDeleted); // B still uses it
    // Removing the last binding also deletes the profile, so pGiven must not be used from here on.
    EXPECT_TRUE(manager.RemoveProfileWindow(hWndB, true, &bDeleted));
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(nullptr, manager.FindProfile(L"v2"));
    EXPECT_FALSE(manager.RemoveProfileWindow(hWndB));
    EXPECT_FALSE(manager.RemoveProfileWindow(NULL));

    manager.AddProfile(L"tab1", hWndC);
    // With true, the profile goes although a window is still bound to it, and the binding goes
    // too.
    EXPECT_TRUE(manager.RemoveProfile(L"tab1", true));
    EXPECT_EQ(nullptr, manager.GetProfileNameForWindow(hWndC));
    // Neither name can remove anything, so the built-in default profile stays.
    EXPECT_FALSE(manager.RemoveProfile(L""));
    EXPECT_FALSE(manager.RemoveProfile(NULL));
    for (HWND hWnd : {hWndA, hWndB, hWndC})
        ::DestroyWindow(hWnd);
}

TEST(CmdManager, ProfileOfAWindowWalksUpParents)
{
    CExtCmdManager manager;
    HWND hWndTop = MakeChild(NULL);
    HWND hWndMid = MakeChild(hWndTop);
    HWND hWndLeaf = MakeChild(hWndMid);
    // Nothing on the way up is bound yet, so the result is null. Later the nearest bound ancestor
    // wins: the top window answers first, then the middle one once it has its own binding.
    EXPECT_EQ(nullptr, manager.GetProfileNameForWindow(hWndLeaf));
    manager.AddProfile(L"frame", hWndTop);
    EXPECT_STREQ(L"frame", manager.GetProfileNameForWindow(hWndLeaf));
    manager.AddProfile(L"mid", hWndMid);
    EXPECT_STREQ(L"mid", manager.GetProfileNameForWindow(hWndLeaf));
    EXPECT_EQ(nullptr, manager.GetProfileNameForWindow(NULL));
    ::DestroyWindow(hWndTop);
}

// An icon that counts the paint-manager changes it hears.
class CCountingIcon : public CExtCmdIcon {
public:
    explicit CCountingIcon(int* pCount) : m_pCount(pCount) {}
    // A copy counts into the same variable as its source, so the count covers both.
    CCountingIcon(const CCountingIcon& other) : CExtCmdIcon(other), m_pCount(other.m_pCount) {}
    void OnPaintManagerChanged(CExtPaintManager* pPM) override
    {
        ++*m_pCount;
        CExtCmdIcon::OnPaintManagerChanged(pPM);
    }
    // Points to a local variable of the test, so the icon must be gone before that test returns.
    int* m_pCount;
};

TEST(CmdManager, InstallingAPaintManagerReachesEveryProfilesIconsOnce)
{
    int nFirst = 0, nSecond = 0;
    // The global manager is used because installing a paint manager notifies that one, not a
    // manager local to a test.
    g_CmdManager->AddProfile(L"pm-first");
    g_CmdManager->AddProfile(L"pm-second");
    for (auto [pszName, pCount] : {std::pair<const wchar_t*, int*>{L"pm-first", &nFirst}, {L"pm-second", &nSecond}}) {
        CExtCmdProfile* pProfile = g_CmdManager->FindProfile(pszName);
        pProfile->AllocateCommand(300);
        CCountingIcon* pIcon = new CCountingIcon(pCount);
        HDC hDC = ::GetDC(NULL);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, 2, 2);
        ::ReleaseDC(NULL, hDC);
        ASSERT_TRUE(pIcon->AssignFromBitmapHandle(hBitmap, COLORREF(-1), NULL, false));
        // The profile has to hold this very object. A copy made as the base class would lose the
        // override, and the count would stay at zero.
        ASSERT_TRUE(pProfile->SetCommandIcon(300, pIcon, true));
    }
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_EQ(1, nFirst);
    EXPECT_EQ(1, nSecond);
    // The global manager outlives this test and its icons point to the two local counters, so the
    // profiles must go before the function ends.
    EXPECT_TRUE(g_CmdManager->RemoveProfile(L"pm-first"));
    EXPECT_TRUE(g_CmdManager->RemoveProfile(L"pm-second"));
}

TEST(CmdManager, ForwardingToTheNamedProfile)
{
    CExtCmdManager manager;
    manager.AddProfile(L"fw");
    // An id of 0 lets the profile choose one, and the first it hands out is 0xFFFE, as the lookup
    // below shows.
    CExtCmdItem* pItem = manager.AllocateCommand(L"fw", 0);
    ASSERT_NE(nullptr, pItem);
    EXPECT_EQ(pItem, manager.GetCommand(L"fw", 0xFFFE));
    EXPECT_EQ(nullptr, manager.GetCommand(NULL, 0xFFFE)); // default has none
    bool bRemoved = false;
    manager.RemoveCommand(L"fw", 0xFFFE, &bRemoved);
    EXPECT_TRUE(bRemoved);
    // Returns the profile that was emptied, or null when there is none by that name.
    EXPECT_EQ(manager.FindProfile(L"fw"), manager.RemoveAllCommands(L"fw"));
    EXPECT_EQ(nullptr, manager.RemoveAllCommands(L"none"));
}

} // namespace

#include <afxext.h>

namespace {

TEST(CmdManager, ControlInAFloatingBarFindsItsProfileThroughTheDockSite)
{
    CExtCmdManager manager;
    // Allocated on the heap because an MFC frame window deletes itself when its window is
    // destroyed. DestroyWindow at the end therefore also frees it, and no delete may follow.
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, L"Docking", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, 400, 300)));
    // Docking has to be enabled on the frame and on the bar before the bar is docked or floated,
    // since MFC sets up the dock bars and the floating frame class here.
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CToolBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE805));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&bar);
    pFrame->RecalcLayout();
    pFrame->FloatControlBar(&bar, CPoint(500, 500));
    ASSERT_TRUE(bar.IsFloating());
    CFrameWnd* pMiniFrame = bar.GetDockingFrame();
    ASSERT_NE(nullptr, pMiniFrame);
    ASSERT_NE(pFrame, pMiniFrame);

    // The main frame and the mini frame get different profiles, so the name that comes back tells
    // which way the search went.
    manager.AddProfile(L"main", pFrame->GetSafeHwnd());
    manager.AddProfile(L"mini", pMiniFrame->GetSafeHwnd());
    HWND hWndControl = MakeChild(bar.GetSafeHwnd());
    // The control's parent is the bar: its dock site decides, not the mini frame.
    EXPECT_STREQ(L"main", manager.GetProfileNameForWindow(hWndControl));
    // The bar's own parent is the floating dock bar, which is not skipped.
    EXPECT_STREQ(L"mini", manager.GetProfileNameForWindow(bar.GetSafeHwnd()));
    pFrame->DestroyWindow();
}

} // namespace

namespace {

// Counts the colour changes it hears.
class CColorIcon : public CExtCmdIcon {
public:
    explicit CColorIcon(int* pCount) : m_pCount(pCount) {}
    void OnSystemNotify(CExtPaintManager* pPM, WPARAM wParam, LPARAM lParam) override
    {
        ++*m_pCount;
        CExtCmdIcon::OnSystemNotify(pPM, wParam, lParam);
    }
    // Points to a local of the test, which removes the command at its end for that reason.
    int* m_pCount;
};

TEST(CmdManager, SystemChangesPassOnlyThroughTheResponder)
{
    int nCount = 0;
    CExtCmdProfile* pProfile = g_CmdManager->FindProfile(NULL);
    pProfile->AllocateCommand(310);
    CColorIcon* pIcon = new CColorIcon(&nCount);
    HDC hDC = ::GetDC(NULL);
    ASSERT_TRUE(pIcon->AssignFromBitmapHandle(::CreateCompatibleBitmap(hDC, 2, 2), COLORREF(-1), NULL, false));
    ::ReleaseDC(NULL, hDC);
    ASSERT_TRUE(pProfile->SetCommandIcon(310, pIcon, true));
    g_CmdManager.OnSysColorChange(g_PaintManagerHolder.GetPaintManager(), NULL);
    EXPECT_EQ(1, nCount);
    // The flag gates both notifications: while it is false, neither a colour change nor a setting
    // change reaches the icon, and the count stays at 1.
    g_PaintManagerHolder.m_bSystemChangeResponder = false;
    g_CmdManager.OnSysColorChange(g_PaintManagerHolder.GetPaintManager(), NULL);
    g_CmdManager.OnSettingChange(g_PaintManagerHolder.GetPaintManager(), NULL, 0, NULL);
    EXPECT_EQ(1, nCount);
    // Lets the next change through and also puts the shared holder back for the tests that follow.
    g_PaintManagerHolder.m_bSystemChangeResponder = true;
    // A setting change arrives at the icon through the same OnSystemNotify as a colour change, so
    // one counter covers both.
    g_CmdManager.OnSettingChange(g_PaintManagerHolder.GetPaintManager(), NULL, 0, NULL);
    EXPECT_EQ(2, nCount);
    pProfile->RemoveCommand(310);
}

} // namespace
