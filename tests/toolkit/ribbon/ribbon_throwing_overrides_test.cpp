// Test runs alone: real clicks and keys reach the ribbon through the thread's hooks, and key tips show only in the active window.
//
// An application's override of the ribbon bar that throws: while the bar
// passes caption-band clicks to the frame, while key tips are shown or
// typed, and while a minimized ribbon's page popup opens or is used. The
// exception never leaves the ribbon's window procedures and hooks, the
// program goes on, and afterwards no key-tip window, no page popup, no
// tracked menu and no hook of the popup is left. Then, the override quiet
// again, the bar does the same thing as if nothing had happened.
#include <gtest/gtest.h>

#include "ExtHookSpy.h"
#include "ExtNCW.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "RibbonCaptionFrame.h"
#include "RibbonInputTestSupport.h"
#include "RibbonKeyTipFrame.h"
#include "RibbonTestPaintManager.h"
// After the ribbon bar, which its header needs first.
#include "ExtRibbonPopupMenuWnd.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace ribbonharness;
using controlstest::KeyEvent;
using controlstest::KeyPress;
using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

namespace {

// Where the bar's application override throws.
enum class Failing {
    nothing,
    captionForwarding, // ForwardCaptionMouseMessage, before it passes anything on
    showingTopLevel,   // ShowKeyTipLevels, once the top level's tips show
    showingPageLevel,  // ShowKeyTipLevels, once the page level's tips show
    numberingQatb,     // AssignQatbKeyTips
    tabSelecting,      // OnTabPageSelecting
    pagePopup,         // ShowPagePopup, once the popup is open
    buttonContextMenu, // OnButtonContextMenu
};

class CThrowingRibbonBar : public CRibbonTestBar {
public:
    Failing m_failing = Failing::nothing;
    int m_nThrown = 0;

    bool ForwardCaptionMouseMessage(UINT nMessage, UINT nFlags, CPoint point) override
    {
        ThrowIf(Failing::captionForwarding);
        return CRibbonTestBar::ForwardCaptionMouseMessage(nMessage, nFlags, point);
    }
    void ShowKeyTipLevels(bool bTopLevel, bool bPageLevel) override
    {
        CRibbonTestBar::ShowKeyTipLevels(bTopLevel, bPageLevel);
        if (bTopLevel)
            ThrowIf(Failing::showingTopLevel);
        if (bPageLevel)
            ThrowIf(Failing::showingPageLevel);
    }
    void AssignQatbKeyTips() override
    {
        ThrowIf(Failing::numberingQatb);
        CRibbonTestBar::AssignQatbKeyTips();
    }
    bool OnTabPageSelecting(int nOldIndex, int nNewIndex, bool& bAnimate) override
    {
        ThrowIf(Failing::tabSelecting);
        return CRibbonTestBar::OnTabPageSelecting(nOldIndex, nNewIndex, bAnimate);
    }
    bool ShowPagePopup(CExtBarButton* pTabButton, bool bFromKeyboard) override
    {
        const bool bShown = CRibbonTestBar::ShowPagePopup(pTabButton, bFromKeyboard);
        if (bShown)
            ThrowIf(Failing::pagePopup);
        return bShown;
    }
    bool OnButtonContextMenu(CExtBarButton* pButton, UINT nFlags, CPoint point) override
    {
        ThrowIf(Failing::buttonContextMenu);
        return CRibbonTestBar::OnButtonContextMenu(pButton, nFlags, point);
    }

private:
    void ThrowIf(Failing where)
    {
        if (m_failing != where)
            return;
        m_nThrown++;
        throw std::runtime_error("the application's override failed");
    }
};

// A shown frame with a command profile and the throwing bar built from the
// harness tree, with key tips on the file button, the tabs and the buttons
// of the "Home" and "Insert" pages. TFrame is the plain frame or the
// skinned one whose caption the ribbon takes over. The frame handles the
// harness commands (so their buttons are enabled) and swallows the right
// button's non-client messages it is sent (so no system menu opens).
template <class TFrame>
class CThrowingHost : public TFrame {
public:
    RibbonTestTree m_tree = BuildRibbonTestTree();
    CThrowingRibbonBar m_wndRibbon;
    HWND m_hWndProfile = NULL;
    std::vector<UINT> m_commands;
    std::vector<UINT> m_ncMessages;

    bool CreateHost(DWORD dwStyle, const CRect& rcScreen)
    {
        SetNodeKeyTip(m_tree.pFile, _T("F"));
        const std::pair<UINT, LPCTSTR> keyTips[] = {
            {idTabHome, _T("H")}, {idTabInsert, _T("N")}, {idTabView, _T("W")},
            {idPaste, _T("V")},   {idTable, _T("T")},     {idPicture, _T("P")},
        };
        for (const auto& keyTip : keyTips)
            if (CExtCustomizeCmdTreeNode* pNode = FindNode(m_tree.pRoot.get(), keyTip.first))
                SetNodeKeyTip(pNode, keyTip.second);
        if (!this->Create(NULL, L"Ribbon Test", dwStyle, rcScreen))
            return false;
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager == NULL || !pManager->AddProfile(kRibbonProfileName, this->m_hWnd))
            return false;
        m_hWndProfile = this->m_hWnd;
        if (!m_wndRibbon.Create(L"Ribbon", this, kRibbonBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
            !m_wndRibbon.SetButtonsFromNode(m_tree.pRoot.get()))
            return false;
        this->ShowWindow(SW_SHOWNA);
        this->RecalcLayout();
        this->UpdateWindow();
        PumpPending();
        return true;
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID >= idPaste && nID <= idQuickRedo) {
            if (nCode == (int)CN_UPDATE_COMMAND_UI) {
                if (pExtra != NULL)
                    static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
                return TRUE;
            }
            if (nCode == CN_COMMAND) {
                if (pHandlerInfo == NULL)
                    m_commands.push_back(nID);
                return TRUE;
            }
        }
        return TFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage >= WM_NCLBUTTONDOWN && nMessage <= WM_NCMBUTTONDBLCLK) {
            m_ncMessages.push_back(nMessage);
            if (nMessage == WM_NCRBUTTONDOWN || nMessage == WM_NCRBUTTONUP)
                return 0;
        }
        return TFrame::WindowProc(nMessage, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
        if (pManager != NULL && m_hWndProfile != NULL)
            pManager->RemoveProfileWindow(m_hWndProfile, true);
        TFrame::PostNcDestroy();
    }
};

// What a failure may leave behind: key-tip windows on the bar or on the
// page popup's page, a visible page popup, a tracked menu, the popup's
// hook spy, and the thread's mouse and keyboard hooks beyond those there
// were before.
struct Leftovers {
    std::vector<std::wstring> barKeyTips;
    std::vector<std::wstring> popupKeyTips;
    bool bBarKeyTipsMode = false;
    bool bBarKeyboardMode = false;
    bool bPopupShown = false;
    bool bPopupSpyRegistered = false;
    bool bMenuTracked = false;
    bool bMouseHook = false;
    bool bKeyboardHook = false;
};

struct ThreadHooks {
    HHOOK hMouse = CExtHookSpy::GetThreadHook(WH_MOUSE);
    HHOOK hKeyboard = CExtHookSpy::GetThreadHook(WH_KEYBOARD);
};

Leftovers LeftoversOf(CThrowingRibbonBar& bar, const ThreadHooks& before)
{
    Leftovers left;
    left.barKeyTips = ShownKeyTipTexts(bar);
    left.bBarKeyTipsMode = bar.IsKeyTipsModeOn();
    left.bBarKeyboardMode = bar.IsHotItemMode();
    CExtRibbonPopupMenuWnd* pPopup = bar.m_pTabPopup;
    if (pPopup != NULL) {
        if (pPopup->m_wndPage.GetSafeHwnd() != NULL)
            left.popupKeyTips = ShownKeyTipTexts(pPopup->m_wndPage);
        left.bPopupShown = pPopup->GetSafeHwnd() != NULL && pPopup->IsWindowVisible();
        left.bPopupSpyRegistered = CExtHookSpy::IsRegisteredSpy(pPopup);
    }
    left.bPopupShown = left.bPopupShown || OpenRibbonPopup() != NULL;
    left.bMenuTracked = CExtPopupMenuWnd::IsTrackingActive() || CExtPopupMenuWnd::GetSite().m_hMouseHook != NULL ||
                        CExtPopupMenuWnd::GetSite().m_hKeyboardHook != NULL;
    const ThreadHooks now;
    left.bMouseHook = now.hMouse != NULL && now.hMouse != before.hMouse;
    left.bKeyboardHook = now.hKeyboard != NULL && now.hKeyboard != before.hKeyboard;
    return left;
}

void ExpectNothingLeft(const Leftovers& left)
{
    EXPECT_EQ(std::vector<std::wstring>(), left.barKeyTips) << "key tips of the bar";
    EXPECT_EQ(std::vector<std::wstring>(), left.popupKeyTips) << "key tips of the page popup";
    EXPECT_FALSE(left.bBarKeyTipsMode);
    EXPECT_FALSE(left.bBarKeyboardMode);
    EXPECT_FALSE(left.bPopupShown) << "a page popup";
    EXPECT_FALSE(left.bPopupSpyRegistered) << "the page popup's hook spy";
    EXPECT_FALSE(left.bMenuTracked) << "a tracked menu";
    EXPECT_FALSE(left.bMouseHook) << "a mouse hook";
    EXPECT_FALSE(left.bKeyboardHook) << "a keyboard hook";
}

// Keys here wait a little longer than the key-tip tests': a failure's
// clean-up comes on top of the key's effects.
const DWORD kKeySettle = 60;

// ---- the caption band ----

class RibbonThrowingCaption : public ::testing::Test {
protected:
    typedef CThrowingHost<CExtNCW<CFrameWnd>> Host;

    void SetUp() override
    {
        m_pPrevious = g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass();
        g_PaintManagerHolder.InstallPaintManager(new CCaptionSkin);
        m_pFrame = new Host;
        ASSERT_TRUE(m_pFrame->CreateHost(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(20, 20, 1020, 420)));
        ASSERT_TRUE(Bar().IsInFrameCaption());
        // The menu bar's system menu would take the frame's right press
        // before the frame sees it.
        Bar().m_nMenuBarOptions &= BYTE(~CExtMenuControlBar::optionFrameSystemMenu);
        controlstest::MoveTo(CPoint(600, 700));
        Activate(m_pFrame->m_hWnd);
    }
    void TearDown() override
    {
        CloseEveryMenu();
        if (m_pFrame != NULL && m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        PumpPending();
        g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)m_pPrevious->CreateObject());
    }
    CThrowingRibbonBar& Bar() { return m_pFrame->m_wndRibbon; }

    CRuntimeClass* m_pPrevious = NULL;
    Host* m_pFrame = NULL;
};

TEST_F(RibbonThrowingCaption, AThrowWhileAClickIsPassedToTheFrameStaysInTheBar)
{
    struct Case {
        const char* strName;
        void (*click)(POINT);
        UINT nFrameGetsWhenQuiet;
    };
    const Case cases[] = {
        {"a right click", &controlstest::RightClick, UINT(WM_NCRBUTTONDOWN)},
        {"a middle click",
         [](POINT pt) {
             controlstest::MouseEventAt(MOUSEEVENTF_MIDDLEDOWN, pt);
             controlstest::MouseEventAt(MOUSEEVENTF_MIDDLEUP, pt);
         },
         UINT(WM_NCMBUTTONDOWN)},
    };
    // A point of the caption band outside the quick access toolbar and the
    // frame's caption buttons.
    CRect rcClient;
    Bar().GetClientRect(&rcClient);
    const CPoint ptBand =
        controlstest::ScreenPoint(Bar().m_hWnd, rcClient.right - 150, kCaptionMetric + kBorderTop + 8);
    const ThreadHooks before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        WaitOutDoubleClick();
        // The keyboard mode with its key tips is on when the click comes.
        Bar().SetHotItemMode(true);
        Bar().ShowKeyTips();
        ASSERT_TRUE(Bar().IsKeyTipsModeOn());
        m_pFrame->m_ncMessages.clear();
        Bar().m_failing = Failing::captionForwarding;
        Bar().m_nThrown = 0;
        controlstest::MoveTo(ptBand);
        PumpFor(50);
        c.click(ptBand);
        PumpFor(150);
        Bar().m_failing = Failing::nothing;
        EXPECT_GE(Bar().m_nThrown, 1);
        EXPECT_TRUE(::IsWindow(Bar().m_hWnd));
        EXPECT_EQ(std::vector<UINT>(), m_pFrame->m_ncMessages) << "the frame heard nothing";
        ExpectNothingLeft(LeftoversOf(Bar(), before));

        // Quiet again, the same click reaches the frame.
        WaitOutDoubleClick();
        c.click(ptBand);
        PumpFor(150);
        ASSERT_FALSE(m_pFrame->m_ncMessages.empty());
        EXPECT_EQ(c.nFrameGetsWhenQuiet, m_pFrame->m_ncMessages.front());
        CloseEveryMenu();
    }
    // And a click on a tab selects it.
    controlstest::Click(ButtonCentre(Bar(), *Bar().GetTabButton(2)));
    EXPECT_TRUE(PumpUntil([&] { return Bar().GetSelectedTabIndex() == 2; }));
}

// ---- key tips ----

class RibbonThrowingKeyTips : public ::testing::Test {
protected:
    typedef CThrowingHost<CFrameWnd> Host;

    void SetUp() override
    {
        m_pFrame = new Host;
        ASSERT_TRUE(m_pFrame->CreateHost(WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(20, 20, 1220, 420)));
        controlstest::MoveTo(CPoint(600, 700));
        Activate(m_pFrame->m_hWnd);
    }
    void TearDown() override
    {
        if (::GetAsyncKeyState(VK_MENU) & 0x8000)
            KeyEvent(VK_MENU, true);
        CloseEveryMenu();
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->m_hWnd)) {
            Bar().LeaveHotItemMode(true);
            m_pFrame->DestroyWindow();
        }
        PumpPending();
    }
    CThrowingRibbonBar& Bar() { return m_pFrame->m_wndRibbon; }
    bool IsPagePopupOpen()
    {
        return Bar().m_pTabPopup != NULL && Bar().m_pTabPopup->GetSafeHwnd() != NULL &&
               Bar().m_pTabPopup->IsWindowVisible();
    }
    void ExpectTheKeyTipsWorkAgain()
    {
        Bar().m_failing = Failing::nothing;
        AltAlone(kKeySettle);
        ASSERT_TRUE(PumpUntil([&] { return Bar().IsKeyTipsModeOn(); }));
        const std::vector<std::wstring> shown = ShownKeyTipTexts(Bar());
        EXPECT_EQ((std::vector<std::wstring>{L"1", L"2", L"3", L"F", L"H", L"N", L"W"}), shown);
        Press(VK_ESCAPE, kKeySettle);
        EXPECT_FALSE(Bar().IsHotItemMode());
        EXPECT_EQ(std::vector<std::wstring>(), ShownKeyTipTexts(Bar()));
    }

    RibbonTestPaintManagerScope m_pm;
    Host* m_pFrame = NULL;
};

TEST_F(RibbonThrowingKeyTips, AThrowWhileKeyTipsShowOrAreTypedLeavesNoKeyTipBehind)
{
    struct Case {
        const char* strName;
        Failing failing;
        std::vector<WORD> keys; // after Alt
        int nTabAfter;
    };
    const Case cases[] = {
        {"numbering the quick access buttons at Alt", Failing::numberingQatb, {}, 0},
        {"showing the top level at Alt", Failing::showingTopLevel, {}, 0},
        {"selecting the tab whose letter was typed", Failing::tabSelecting, {'N'}, 0},
        {"showing the page level of the tab typed", Failing::showingPageLevel, {'N'}, 1},
        {"showing the top level again at Escape", Failing::showingTopLevel, {'W', VK_ESCAPE}, 2},
    };
    const ThreadHooks before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        ASSERT_TRUE(Bar().SelectTabPage(0, false));
        PumpPending();
        // Alt's own display shows the top level unharmed when the failure
        // is to come later.
        const bool bFailsAtAlt = c.keys.empty();
        Bar().m_failing = bFailsAtAlt ? c.failing : Failing::nothing;
        Bar().m_nThrown = 0;
        AltAlone(kKeySettle);
        Bar().m_failing = c.failing;
        for (WORD wKey : c.keys)
            Press(wKey, kKeySettle);
        PumpFor(60);
        Bar().m_failing = Failing::nothing;
        EXPECT_EQ(1, Bar().m_nThrown);
        EXPECT_TRUE(::IsWindow(Bar().m_hWnd));
        ExpectNothingLeft(LeftoversOf(Bar(), before));
        EXPECT_EQ(c.nTabAfter, Bar().GetSelectedTabIndex());
        EXPECT_TRUE(m_pFrame->m_commands.empty());
        ExpectTheKeyTipsWorkAgain();
    }
}

// ---- the page popup of a minimized ribbon ----

TEST_F(RibbonThrowingKeyTips, AThrowWhileThePagePopupOpensOrIsUsedClosesIt)
{
    struct Case {
        const char* strName;
        Failing failing;
        bool bByKeyTip;     // the tab's key tip opens the popup, else a click on the tab
        bool bRightClickIn; // then a right click on the popup's "Table"
    };
    const Case cases[] = {
        {"opened by a click", Failing::pagePopup, false, false},
        {"opened by the tab's key tip", Failing::pagePopup, true, false},
        {"a right click on its button", Failing::buttonContextMenu, false, true},
    };
    Bar().ExpandRibbon(false);
    PumpPending();
    ASSERT_TRUE(Bar().IsPagePopupOnMinimized());
    const ThreadHooks before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        WaitOutDoubleClick();
        Bar().m_nThrown = 0;
        Bar().m_failing = c.bRightClickIn ? Failing::nothing : c.failing;
        if (c.bByKeyTip) {
            AltAlone(kKeySettle);
            Press('N', kKeySettle);
        } else {
            controlstest::Click(ButtonCentre(Bar(), *Bar().GetTabButton(1)));
            PumpFor(150);
        }
        if (c.bRightClickIn) {
            ASSERT_TRUE(PumpUntil([&] { return IsPagePopupOpen(); }));
            CExtRibbonPage& inner = Bar().m_pTabPopup->m_wndPage;
            CExtBarButton* pTable = FindBarButton(inner, idTable);
            ASSERT_NE(nullptr, pTable);
            Bar().m_failing = c.failing;
            controlstest::RightClick(ButtonCentre(inner, *pTable));
            PumpFor(150);
        }
        Bar().m_failing = Failing::nothing;
        EXPECT_EQ(1, Bar().m_nThrown);
        PumpFor(100);
        ExpectNothingLeft(LeftoversOf(Bar(), before));
        EXPECT_FALSE(Bar().IsRibbonExpanded());
        EXPECT_TRUE(m_pFrame->m_commands.empty());

        // Quiet again, a click on the tab opens its page popup, where a
        // button sends its command.
        WaitOutDoubleClick();
        controlstest::Click(ButtonCentre(Bar(), *Bar().GetTabButton(1)));
        ASSERT_TRUE(PumpUntil([&] { return IsPagePopupOpen(); }));
        CExtRibbonPage& inner = Bar().m_pTabPopup->m_wndPage;
        CExtBarButton* pTable = FindBarButton(inner, idTable);
        ASSERT_NE(nullptr, pTable);
        controlstest::Click(ButtonCentre(inner, *pTable));
        EXPECT_TRUE(PumpUntil([&] { return !m_pFrame->m_commands.empty(); }));
        EXPECT_EQ(std::vector<UINT>{idTable}, m_pFrame->m_commands);
        EXPECT_TRUE(PumpUntil([&] { return !IsPagePopupOpen(); }));
        m_pFrame->m_commands.clear();
    }
}

} // namespace
