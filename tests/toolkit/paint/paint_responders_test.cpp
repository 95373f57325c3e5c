// Which window of a real frame passes system changes on, and what a change
// sent to it does.
#include <gtest/gtest.h>

#include "ExtDockBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintManager.h"
#include "ExtPmBridge.h"
#include "ExtStatusControlBar.h"
#include "ExtTabWnd.h"
#include "FrameTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The skin and the bridge write to the same list, so their order relative to each other can be
// checked. PaintSystemChange clears it before each of its tests.
std::vector<std::string> g_heard;

// A skin that records the four system-change slots.
class CChangeCountingSkin : public CExtPaintManagerXP {
public:
    void OnSysColorChange(CWnd* pWnd) override
    {
        // Recorded before the base call, so the "pm:" entry comes ahead of anything that call
        // leads to. The base call is kept in each of the four overrides so that the skin still
        // reacts to the change.
        g_heard.push_back("pm:colors");
        CExtPaintManagerXP::OnSysColorChange(pWnd);
    }
    void OnSettingChange(CWnd* pWnd, UINT uFlags, LPCTSTR lpszSection) override
    {
        g_heard.push_back("pm:setting");
        CExtPaintManagerXP::OnSettingChange(pWnd, uFlags, lpszSection);
    }
    void OnDisplayChange(CWnd* pWnd, INT nDepthBPP, CPoint ptSizes) override
    {
        g_heard.push_back("pm:display");
        CExtPaintManagerXP::OnDisplayChange(pWnd, nDepthBPP, ptSizes);
    }
    void OnThemeChanged(CWnd* pWnd, WPARAM wParam, LPARAM lParam) override
    {
        g_heard.push_back("pm:theme");
        CExtPaintManagerXP::OnThemeChanged(pWnd, wParam, lParam);
    }
};

// A bridge that records each change with its arguments.
class CListeningBridge : public CExtPmBridge {
public:
    // Attached for exactly as long as it exists, so a test ends the listening by destroying the
    // object.
    CListeningBridge() { AttachToPaintManager(); }
    ~CListeningBridge() override { DetachFromPaintManager(); }
    HWND GetBridgeWindow() const override { return NULL; }
    void OnSysColorChange(CExtPaintManager* pPM, CWnd* pWnd) override { Heard("colors", pPM, pWnd); }
    void OnSettingChange(CExtPaintManager* pPM, CWnd* pWnd, UINT uFlags, LPCTSTR lpszSection) override
    {
        // The arguments go into the text, so one string comparison checks them too: flags 47 with
        // section "Metrics" become "setting 47 Metrics".
        Heard("setting " + std::to_string(uFlags) + " " + Narrow(lpszSection), pPM, pWnd);
    }
    void OnDisplayChange(CExtPaintManager* pPM, CWnd* pWnd, INT nDepthBPP, CPoint ptSizes) override
    {
        Heard("display " + std::to_string(nDepthBPP) + " " + std::to_string(ptSizes.x) + "x" +
                  std::to_string(ptSizes.y),
              pPM, pWnd);
    }
    void OnThemeChanged(CExtPaintManager* pPM, CWnd* pWnd, WPARAM wParam, LPARAM lParam) override
    {
        Heard("theme " + std::to_string(wParam) + " " + std::to_string(lParam), pPM, pWnd);
    }
    HWND m_hLastWnd = NULL;

private:
    // Accepts NULL and returns an empty string for it, since a setting change may carry no
    // section. Each character is simply cut to a char, which is enough for the plain ASCII names
    // used here.
    static std::string Narrow(LPCTSTR lpsz)
    {
        std::string s;
        for (; lpsz != NULL && *lpsz != 0; ++lpsz)
            s += (char)*lpsz;
        return s;
    }
    void Heard(const std::string& what, CExtPaintManager* pPM, CWnd* pWnd)
    {
        // Each notification must name the manager that is installed at that moment.
        EXPECT_EQ(g_PaintManagerHolder.GetPaintManager(), pPM);
        // Keeps the handle of the latest change only; a change without a window stores NULL.
        m_hLastWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
        g_heard.push_back("bridge:" + what);
    }
};

// Lets a test decide whether a tab window offers itself as responder, which separates the window's
// own answer from its place in the search.
class CWillingTabWnd : public CExtTabMdiWnd {
public:
    explicit CWillingTabWnd(bool bWilling) : m_bWilling(bWilling) {}
    bool IsSystemChangeResponderOfFrame() const override { return m_bWilling; }
    bool m_bWilling;
};

// A frame with whatever children a test gives it; destroyed at the end.
struct TestFrame {
    // Declare the frame before its child objects: locals are destroyed in reverse order, so the
    // children then go first and the frame's window last.
    CFrameWnd* pFrame = mfctest::NewTestFrame();
    ~TestFrame()
    {
        // DestroyWindow is enough, as a CFrameWnd deletes itself once its window is gone; a delete
        // here would free it twice.
        if (pFrame != NULL)
            pFrame->DestroyWindow();
    }
    CWnd* Child(CWnd* pWnd, UINT nID)
    {
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and can't be
        // used in a function that returns one.
        EXPECT_TRUE(pWnd->Create(NULL, L"child", WS_CHILD, CRect(0, 0, 10, 10), pFrame, nID));
        return pWnd;
    }
    CDockBar* DockBar(CDockBar* pBar, UINT nID)
    {
        // Every bar is created with the top alignment, whichever side it stands for. The tests
        // tell the sides apart by nID alone.
        EXPECT_TRUE(pBar->Create(pFrame, WS_CHILD | CBRS_ALIGN_TOP, nID));
        return pBar;
    }
};

bool Responder(CWnd* pWnd) { return g_PaintManagerHolder.IsSystemChangeResponder(pWnd); }

TEST(PaintResponders, TheStatusBarOfTheFrameIsTheOneResponder)
{
    TestFrame f;
    ASSERT_NE(nullptr, f.pFrame);
    CExtStatusControlBar statusBar;
    ASSERT_TRUE(statusBar.Create(f.pFrame));
    // The search for the frame's status bar relies on this id, so the test first makes sure that
    // Create's default supplies it.
    ASSERT_EQ(AFX_IDW_STATUS_BAR, (UINT)statusBar.GetDlgCtrlID());
    CExtDockOuterBar outerBar;
    f.DockBar(&outerBar, AFX_IDW_DOCKBAR_TOP);
    // Willing, and still not chosen: a toolkit status bar outranks outer dock bars and tab
    // windows.
    CWillingTabWnd tabs(true);
    f.Child(&tabs, 100);
    CWnd other;
    f.Child(&other, 101);

    EXPECT_TRUE(Responder(&statusBar));
    EXPECT_FALSE(Responder(f.pFrame));
    EXPECT_FALSE(Responder(&outerBar));
    EXPECT_FALSE(Responder(&tabs));
    EXPECT_FALSE(Responder(&other));
    // A toolkit status bar under another id answers for itself.
    CExtStatusControlBar secondBar;
    ASSERT_TRUE(secondBar.Create(f.pFrame, WS_CHILD | CBRS_BOTTOM, 0xE802));
    EXPECT_TRUE(Responder(&secondBar));
    EXPECT_TRUE(Responder(&statusBar));

    // With the switch off nobody is.
    g_PaintManagerHolder.m_bSystemChangeResponder = false;
    EXPECT_FALSE(Responder(&statusBar));
    EXPECT_FALSE(Responder(&other));
    // The switch lives in the shared holder. The checks above are EXPECTs, which don't leave the
    // test on failure, so this line is reached and later tests find the switch on.
    g_PaintManagerHolder.m_bSystemChangeResponder = true;
}

TEST(PaintResponders, WithoutAStatusBarTheFirstOuterDockBarInSideOrder)
{
    TestFrame f;
    // A framework status bar and dock bar do not count.
    CStatusBar plainStatus;
    // Has the standard status bar id by default but not the toolkit's class, so the id alone must
    // not be enough.
    ASSERT_TRUE(plainStatus.Create(f.pFrame));
    CDockBar plainTop;
    // Occupies the top side's id with a framework bar. The search must pass over it and go on to
    // the next side, not stop there.
    f.DockBar(&plainTop, AFX_IDW_DOCKBAR_TOP);
    // Left is created first, bottom wins: the sides are asked top, bottom,
    // left, right.
    CExtDockOuterBar left, bottom, right;
    f.DockBar(&left, AFX_IDW_DOCKBAR_LEFT);
    f.DockBar(&right, AFX_IDW_DOCKBAR_RIGHT);
    f.DockBar(&bottom, AFX_IDW_DOCKBAR_BOTTOM);
    CWillingTabWnd tabs(true);
    f.Child(&tabs, 100);

    // Top holds no outer bar, so bottom, the second side asked, wins over left and right and over
    // the willing tab window.
    EXPECT_TRUE(Responder(&bottom));
    for (CWnd* pWnd : std::vector<CWnd*>{&plainStatus, &plainTop, &left, &right, &tabs, f.pFrame})
        EXPECT_FALSE(Responder(pWnd)) << pWnd->GetDlgCtrlID();
}

TEST(PaintResponders, ThenTheFirstWillingMdiTabWindowInZOrder)
{
    TestFrame f;
    // The unwilling window stands first, so the search has to go past it, and it must then stop at
    // the first willing one and not reach the last.
    CWillingTabWnd unwilling(false), willing(true), laterWilling(true);
    f.Child(&unwilling, 100);
    f.Child(&willing, 101);
    f.Child(&laterWilling, 102);
    // Child windows are created at the bottom of the z-order.
    ASSERT_EQ(unwilling.m_hWnd, ::GetWindow(f.pFrame->m_hWnd, GW_CHILD));
    CWnd other;
    f.Child(&other, 103);

    EXPECT_TRUE(Responder(&willing));
    EXPECT_FALSE(Responder(&unwilling));
    EXPECT_FALSE(Responder(&laterWilling));
    EXPECT_FALSE(Responder(&other));
    EXPECT_FALSE(Responder(f.pFrame));
}

TEST(PaintResponders, WithNoneOfThemEveryWindowAnswers)
{
    TestFrame f;
    CWillingTabWnd unwilling(false);
    f.Child(&unwilling, 100);
    CWnd other;
    f.Child(&other, 101);
    // A toolkit dock bar under the top side's id, but not an outer one, so it doesn't count as a
    // candidate.
    CExtDockBar innerDockBar(1);
    f.DockBar(&innerDockBar, AFX_IDW_DOCKBAR_TOP);
    // With no candidate to defer to, each window must react for itself, or the change would be
    // lost.
    for (CWnd* pWnd : std::vector<CWnd*>{&unwilling, &other, &innerDockBar, f.pFrame})
        EXPECT_TRUE(Responder(pWnd));
    // No window, or one outside any frame, too.
    EXPECT_TRUE(Responder(NULL));
    CWnd loose;
    ASSERT_TRUE(mfctest::CreateHost(loose));
    EXPECT_TRUE(Responder(&loose));
    loose.DestroyWindow();
}

TEST(PaintResponders, AFloatingFrameDefersToItsParentFrame)
{
    TestFrame f;
    CExtStatusControlBar statusBar;
    ASSERT_TRUE(statusBar.Create(f.pFrame));
    // Created with new and later ended by DestroyWindow alone, since mini frames delete themselves
    // with their window.
    CExtMiniDockFrameWnd* pMini = new CExtMiniDockFrameWnd;
    ASSERT_TRUE(pMini->Create(f.pFrame, CBRS_ALIGN_TOP));
    EXPECT_EQ(nullptr, pMini->GetExtControlBar());
    // The search for a window in the toolkit's floating frame continues in the parent frame, finds
    // the status bar there, and so neither the dock bar nor the floating frame answers.
    EXPECT_FALSE(Responder(&pMini->m_wndDockBar));
    EXPECT_FALSE(Responder(pMini));
    EXPECT_TRUE(Responder(&statusBar));

    // A framework mini frame answers for itself and its children.
    CMiniFrameWnd* pPlainMini = new CMiniFrameWnd;
    // Owned by the same main frame, yet the search does not go on to it. The plain mini frame
    // holds no candidate, so it and its child both answer although the main frame has a status
    // bar.
    ASSERT_TRUE(pPlainMini->Create(NULL, L"mini", WS_POPUP, CRect(0, 0, 50, 50), f.pFrame));
    CWnd child;
    ASSERT_TRUE(child.Create(NULL, L"child", WS_CHILD, CRect(0, 0, 5, 5), pPlainMini, 1));
    EXPECT_TRUE(Responder(&child));
    EXPECT_TRUE(Responder(pPlainMini));
    // The child is a local object, so its window is closed while its parent still exists.
    child.DestroyWindow();
    pPlainMini->DestroyWindow();
    pMini->DestroyWindow();
}

// Installs the counting skin and a listening bridge for one test.
class PaintSystemChange : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(new CChangeCountingSkin));
        m_pBridge.reset(new CListeningBridge);
        // Cleared last, so nothing recorded while the skin was installed or the bridge attached
        // remains.
        g_heard.clear();
    }
    void TearDown() override
    {
        // The bridge goes first, so it is no longer attached when the skin is replaced.
        m_pBridge.reset();
        g_PaintManagerHolder.InstallPaintManager(NULL);
    }
    std::unique_ptr<CListeningBridge> m_pBridge;
};

TEST_F(PaintSystemChange, EachMessageToTheStatusBarReachesTheManagerAndTheBridges)
{
    TestFrame f;
    CExtStatusControlBar statusBar;
    ASSERT_TRUE(statusBar.Create(f.pFrame));
    // SendMessage returns only after the message has been handled, so the entries are complete and
    // in order when they are compared.
    statusBar.SendMessage(WM_SYSCOLORCHANGE);
    statusBar.SendMessage(WM_SETTINGCHANGE, 47, (LPARAM)L"Metrics");
    // The low word holds the width and the high word the height, which is why the bridge reports
    // "1280x800".
    statusBar.SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 800));
    statusBar.SendMessage(WM_THEMECHANGED, 5, 6);
    EXPECT_EQ((std::vector<std::string>{"pm:colors", "bridge:colors", "pm:setting", "bridge:setting 47 Metrics",
                                        "pm:display", "bridge:display 32 1280x800", "pm:theme", "bridge:theme 5 6"}),
              g_heard);
    EXPECT_EQ(statusBar.m_hWnd, m_pBridge->m_hLastWnd);
}

TEST_F(PaintSystemChange, AChangeOfAnotherWindowOfTheFrameChangesNothing)
{
    TestFrame f;
    CExtStatusControlBar statusBar;
    ASSERT_TRUE(statusBar.Create(f.pFrame));
    CExtDockOuterBar otherBar;
    f.DockBar(&otherBar, AFX_IDW_DOCKBAR_TOP);
    // The holder's functions return false when the window is not the responder, and neither the
    // skin nor the bridge may hear of it. The status bar's call further down returns true.
    EXPECT_FALSE(g_PaintManagerHolder.OnSysColorChange(&otherBar));
    EXPECT_FALSE(g_PaintManagerHolder.OnSettingChange(&otherBar, 0, NULL));
    EXPECT_FALSE(g_PaintManagerHolder.OnDisplayChange(&otherBar, 32, CPoint(1, 1)));
    EXPECT_FALSE(g_PaintManagerHolder.OnThemeChanged(&otherBar, 0, 0));
    otherBar.SendMessage(WM_SETTINGCHANGE, 0, 0);
    EXPECT_TRUE(g_heard.empty());
    EXPECT_TRUE(g_PaintManagerHolder.OnSettingChange(&statusBar, 0, NULL));
    // One entry comes from the skin and one from the bridge. As the list was empty before, this
    // also shows that the refused calls left nothing behind.
    EXPECT_EQ(2u, g_heard.size());
}

TEST(PaintSystemChangeXp, SettingChangeRebuildsFontsAndAppendsTheSkinsColours)
{
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    TestFrame f;
    CExtStatusControlBar statusBar;
    ASSERT_TRUE(statusBar.Create(f.pFrame));
    CExtDockOuterBar otherBar;
    f.DockBar(&otherBar, AFX_IDW_DOCKBAR_TOP);
    // Takes the raw handles of the 22 fonts, so that a rebuilt font shows up as a different handle
    // in the same place.
    auto Fonts = [&]() {
        std::vector<HGDIOBJ> fonts;
        for (int i = 0; i < 22; ++i)
            fonts.push_back(pPM->FontAt(i).GetSafeHandle());
        return fonts;
    };
    const std::vector<HGDIOBJ> before = Fonts();
    const INT_PTR nColors = pPM->m_colors.GetSize();
    for (HGDIOBJ hFont : before)
        EXPECT_NE(nullptr, hFont);

    // Another bar's message changes nothing.
    otherBar.SendMessage(WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(before, Fonts());
    EXPECT_EQ(nColors, pPM->m_colors.GetSize());

    statusBar.SendMessage(WM_SETTINGCHANGE, 0, 0);
    // The same manager object is still installed: its fonts are rebuilt in place, so pointers to
    // the manager stay good. Font handles read before the change do not match the new ones.
    EXPECT_EQ(pPM, g_PaintManagerHolder.GetPaintManager());
    const std::vector<HGDIOBJ> after = Fonts();
    for (int i = 0; i < 22; ++i) {
        EXPECT_NE(nullptr, after[i]) << i;
        EXPECT_NE(before[i], after[i]) << i;
    }
    // The colours are added behind the existing ones and don't replace them: with n entries
    // before, this one change leaves n + 18.
    EXPECT_EQ(nColors + 18, pPM->m_colors.GetSize());
}

}  // namespace
