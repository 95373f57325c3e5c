// The skinned frame's caption-button tips and the availability of the
// caption buttons' commands, as tables over windows with and without a
// system menu, with and without the boxes, zoomed, iconic and restored.
#include <gtest/gtest.h>

#include "ControlsTestSkin.h"
#include "ExtNCW.h"
#include "WindowTestSupport.h"

#include <string>
#include <vector>

using namespace controlstest;

namespace {

typedef CExtNCW<CFrameWnd> CSkinnedFrame;

// This style carries a system menu and both boxes, so frames made with it read their tips from the
// menu; kNoBoxes and kNoSysMenu below each take one of those away.
const DWORD kFullStyle = WS_OVERLAPPEDWINDOW;

// A frame window of the given style, never shown (other tests' windows may
// be on the screen); zoomed and iconic states are set as style bits, which
// is what the frame reads. Destroyed (and deleted) with the fixture.
class FrameLogic : public testing::Test {
protected:
    // Records a failure and returns NULL when the window can't be created, so each test asserts on
    // the result before using it.
    CSkinnedFrame* CreateFrame(DWORD dwStyle, DWORD dwExStyle = 0)
    {
        CSkinnedFrame* pFrame = new CSkinnedFrame;
        if (!pFrame->Create(NULL, L"Frame logic", dwStyle, CRect(60, 60, 460, 360), NULL, NULL, dwExStyle)) {
            ADD_FAILURE() << "frame not created";
            return NULL;
        }
        // The handle is kept rather than the pointer, because the frame object is deleted along
        // with its window and some tests destroy the window themselves.
        m_frames.push_back(pFrame->GetSafeHwnd());
        return pFrame;
    }
    // Runs after a failed assertion too, so an aborted test leaves no frame behind. Handles whose
    // window a test already destroyed are passed over by IsWindow.
    void TearDown() override
    {
        for (HWND hWnd : m_frames)
            if (::IsWindow(hWnd))
                ::DestroyWindow(hWnd);
        PumpPending();
    }
    // WS_MAXIMIZE or WS_MINIMIZE, without showing the window.
    static void SetShowState(CSkinnedFrame* pFrame, DWORD dwStateStyle)
    {
        // Bits are only added here, so a state can't be taken back on the same frame; 0 leaves it
        // restored.
        if (dwStateStyle != 0)
            pFrame->ModifyStyle(0, dwStateStyle);
    }
    // Turns a null tip into the text "<null>", so that the tables can list a missing tip as an
    // ordinary expected string and a failure prints it.
    static CString Tip(CSkinnedFrame* pFrame, UINT nCmd)
    {
        LPCTSTR lpszTip = pFrame->GetCaptionButtonTip(nCmd);
        return lpszTip != NULL ? CString(lpszTip) : CString(L"<null>");
    }
    // The assertions inside leave only this helper, not the calling test; a failed change then
    // shows up as a failure here and again in the tip comparison that follows.
    static void SetSystemMenuText(HWND hWnd, UINT nCmd, LPCWSTR lpszText)
    {
        // Asking with FALSE gives the window its own copy of the system menu, so the edited texts
        // stay with this one frame.
        HMENU hMenu = ::GetSystemMenu(hWnd, FALSE);
        ASSERT_NE(hMenu, (HMENU)NULL);
        // The command is passed a second time as the new identifier, which keeps the item findable
        // by command. The call fails if the menu has no such item.
        ASSERT_TRUE(::ModifyMenuW(hMenu, nCmd, MF_BYCOMMAND | MF_STRING, nCmd, lpszText));
    }

    // Constructed before the test body and destroyed after TearDown, so the skin outlives the
    // frames.
    ScopedTestSkin m_skin;
    std::vector<HWND> m_frames;
};

// ---- caption tips ----

struct MenuTextCase {
    UINT nCmd;
    const wchar_t* pszMenuText;
    const wchar_t* pszTip;
};

TEST_F(FrameLogic, TipsComeFromTheSystemMenuWithoutAmpersandsAndCutAtTheTab)
{
    // The expected tip is the menu text with the ampersand dropped and everything from the tab on
    // cut off: "E&nlarge\tF11" gives "Enlarge". A text without a tab, such as "&Shrink", is kept
    // to its end.
    static const MenuTextCase kCases[] = {
        {SC_CLOSE, L"&Close\tAlt+F4", L"Close"},
        {SC_MINIMIZE, L"&Shrink", L"Shrink"},
        {SC_MAXIMIZE, L"E&nlarge\tF11", L"Enlarge"},
        {SC_CONTEXTHELP, L"&What's this?\tShift+F1", L"What's this?"},
    };
    CSkinnedFrame* pFrame = CreateFrame(kFullStyle, WS_EX_CONTEXTHELP);
    ASSERT_NE(pFrame, nullptr);
    // The standard system menu has no context help item, so one is appended first; otherwise
    // SetSystemMenuText would find nothing to modify for SC_CONTEXTHELP.
    HMENU hMenu = ::GetSystemMenu(pFrame->m_hWnd, FALSE);
    ASSERT_NE(hMenu, (HMENU)NULL);
    ::AppendMenuW(hMenu, MF_STRING, SC_CONTEXTHELP, L"help");
    // The texts are all in place before the first tip is read, because a tip that has been read
    // once no longer follows the menu.
    for (const MenuTextCase& c : kCases)
        SetSystemMenuText(pFrame->m_hWnd, c.nCmd, c.pszMenuText);
    for (const MenuTextCase& c : kCases)
        EXPECT_EQ(std::wstring(Tip(pFrame, c.nCmd)), std::wstring(c.pszTip)) << "command " << std::hex << c.nCmd;
}

TEST_F(FrameLogic, AFilledTipIsNeverRefreshed)
{
    CSkinnedFrame* pFrame = CreateFrame(kFullStyle);
    ASSERT_NE(pFrame, nullptr);
    // Changed after the frame was created and still picked up: the text is taken at the first
    // request for the tip, and the later change to "&Other" has no effect.
    SetSystemMenuText(pFrame->m_hWnd, SC_CLOSE, L"&Shut\tAlt+F4");
    EXPECT_EQ(std::wstring(Tip(pFrame, SC_CLOSE)), L"Shut");
    SetSystemMenuText(pFrame->m_hWnd, SC_CLOSE, L"&Other");
    EXPECT_EQ(std::wstring(Tip(pFrame, SC_CLOSE)), L"Shut");
}

struct FixedTipCase {
    UINT nCmd;
    const wchar_t* pszTip;
};

TEST_F(FrameLogic, WithoutASystemMenuTheFixedTextsAnswer)
{
    // SC_RESTORE answers "Maximize" because the frame is neither zoomed nor iconic. Commands
    // without a caption button, and 0, have no tip and give null.
    static const FixedTipCase kCases[] = {
        {SC_MINIMIZE, L"Minimize"}, {SC_MAXIMIZE, L"Maximize"},   {SC_RESTORE, L"Maximize"},
        {SC_CLOSE, L"Close"},       {SC_CONTEXTHELP, L"Help"},    {SC_MOVE, L"<null>"},
        {SC_SIZE, L"<null>"},       {0, L"<null>"},
    };
    CSkinnedFrame* pFrame = CreateFrame(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    ASSERT_NE(pFrame, nullptr);
    // The precondition of the whole table: without WS_SYSMENU there is no menu text to read.
    ASSERT_EQ(::GetSystemMenu(pFrame->m_hWnd, FALSE), (HMENU)NULL);
    for (const FixedTipCase& c : kCases)
        EXPECT_EQ(std::wstring(Tip(pFrame, c.nCmd)), std::wstring(c.pszTip)) << "command " << std::hex << c.nCmd;
}

TEST_F(FrameLogic, AnEmptyMenuTextGivesTheFixedText)
{
    CSkinnedFrame* pFrame = CreateFrame(kFullStyle);
    ASSERT_NE(pFrame, nullptr);
    // The item still exists, but its text is empty; the tip must then fall back to "Close" instead
    // of staying blank.
    SetSystemMenuText(pFrame->m_hWnd, SC_CLOSE, L"");
    EXPECT_EQ(std::wstring(Tip(pFrame, SC_CLOSE)), L"Close");
}

struct ShowStateTipCase {
    const char* pszName;
    DWORD dwStateStyle;
    UINT nCmd;
    const wchar_t* pszTip;
};

TEST_F(FrameLogic, ZoomedAndIconicWindowsGetTheRestoreTip)
{
    // The state changes only the button that would undo it: maximize on a zoomed frame and
    // minimize on an iconic one become "Restore", while the other button keeps its own text.
    static const ShowStateTipCase kCases[] = {
        {"restored maximize", 0, SC_MAXIMIZE, L"Maximize"},
        {"restored minimize", 0, SC_MINIMIZE, L"Minimize"},
        {"zoomed maximize", WS_MAXIMIZE, SC_MAXIMIZE, L"Restore"},
        {"zoomed restore", WS_MAXIMIZE, SC_RESTORE, L"Restore"},
        {"zoomed minimize", WS_MAXIMIZE, SC_MINIMIZE, L"Minimize"},
        {"iconic minimize", WS_MINIMIZE, SC_MINIMIZE, L"Restore"},
        {"iconic maximize", WS_MINIMIZE, SC_MAXIMIZE, L"Maximize"},
    };
    // Each row needs a frame of its own, since a filled tip is kept and would carry over into the
    // next row.
    for (const ShowStateTipCase& c : kCases) {
        // No system menu: the fixed texts show which tip was chosen.
        CSkinnedFrame* pFrame =
            CreateFrame(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
        ASSERT_NE(pFrame, nullptr);
        SetShowState(pFrame, c.dwStateStyle);
        EXPECT_EQ(std::wstring(Tip(pFrame, c.nCmd)), std::wstring(c.pszTip)) << c.pszName;
        ::DestroyWindow(pFrame->m_hWnd);
    }
}

TEST_F(FrameLogic, AnIconicWindowsMinimizeTipReadsTheRestoreItem)
{
    CSkinnedFrame* pFrame = CreateFrame(kFullStyle);
    ASSERT_NE(pFrame, nullptr);
    // Only the restore item is renamed, so "Back" as the minimize tip proves that the text came
    // from that item and not from the minimize item or the fixed texts.
    SetSystemMenuText(pFrame->m_hWnd, SC_RESTORE, L"&Back\tF5");
    SetShowState(pFrame, WS_MINIMIZE);
    EXPECT_EQ(std::wstring(Tip(pFrame, SC_MINIMIZE)), L"Back");
}

// ---- command availability ----

struct AvailabilityCase {
    const char* pszName;
    DWORD dwStyle;
    DWORD dwStateStyle; // WS_MAXIMIZE, WS_MINIMIZE or 0
    bool bGrayClose;    // SC_CLOSE grayed in the system menu
    bool bMinNotBelowMax; // minimum tracking size set to the maximum
    UINT nCmd;
    bool bAvailable;
};

// Keeps WS_SYSMENU, so a refused minimize or maximize is due to the missing boxes alone.
const DWORD kNoBoxes = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
// Has both boxes but no WS_SYSMENU, so a refused close is due to the missing menu alone.
const DWORD kNoSysMenu = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Close depends on its menu item, minimize and maximize on their boxes, and restore on the window
// being zoomed or iconic. Maximize and restore are also refused when the minimum tracking size is
// not below the maximum. Help is available even without WS_EX_CONTEXTHELP, and move without a
// system menu.
const AvailabilityCase kAvailability[] = {
    {"close enabled", kFullStyle, 0, false, false, SC_CLOSE, true},
    {"close grayed", kFullStyle, 0, true, false, SC_CLOSE, false},
    {"close without system menu", kNoSysMenu, 0, false, false, SC_CLOSE, false},
    {"minimize with box", kFullStyle, 0, false, false, SC_MINIMIZE, true},
    {"minimize without box", kNoBoxes, 0, false, false, SC_MINIMIZE, false},
    {"maximize with box", kFullStyle, 0, false, false, SC_MAXIMIZE, true},
    {"maximize without box", kNoBoxes, 0, false, false, SC_MAXIMIZE, false},
    {"maximize, minimum not below maximum", kFullStyle, 0, false, true, SC_MAXIMIZE, false},
    {"restore of a normal window", kFullStyle, 0, false, false, SC_RESTORE, false},
    {"restore of a zoomed window", kFullStyle, WS_MAXIMIZE, false, false, SC_RESTORE, true},
    {"restore of an iconic window", kFullStyle, WS_MINIMIZE, false, false, SC_RESTORE, true},
    {"restore, minimum not below maximum", kFullStyle, WS_MAXIMIZE, false, true, SC_RESTORE, false},
    {"help", kNoBoxes, 0, false, false, SC_CONTEXTHELP, true},
    {"move", kNoSysMenu, 0, false, false, SC_MOVE, true},
};

TEST_F(FrameLogic, SysCommandAvailabilityFollowsMenuStyleShowStateAndTrackingLimits)
{
    for (const AvailabilityCase& c : kAvailability) {
        CSkinnedFrame* pFrame = CreateFrame(c.dwStyle);
        ASSERT_NE(pFrame, nullptr) << c.pszName;
        SetShowState(pFrame, c.dwStateStyle);
        if (c.bGrayClose)
            ::EnableMenuItem(::GetSystemMenu(pFrame->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        if (c.bMinNotBelowMax) {
            // The limits are worked out in a copy, and only the stored minimum is then overwritten
            // with the resulting maximum. The two end up equal, which already counts as not below.
            MINMAXINFO mmi = pFrame->m_mmiLast;
            pFrame->GetMinMaxInfo(&mmi);
            pFrame->m_mmiLast.ptMinTrackSize = mmi.ptMaxTrackSize;
        }
        EXPECT_EQ(pFrame->IsSysCommandAvailable(c.nCmd), c.bAvailable) << c.pszName;
        ::DestroyWindow(pFrame->m_hWnd);
    }
}

TEST_F(FrameLogic, AFrameWithoutAWindowHasNoCommand)
{
    // Create is not called, so there is no window handle; even help, available without any box in
    // the table above, is refused. The object can live on the stack because no window destruction
    // will delete it.
    CSkinnedFrame frame;
    for (UINT nCmd : {SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_CONTEXTHELP})
        EXPECT_FALSE(frame.IsSysCommandAvailable(nCmd)) << std::hex << nCmd;
}

// ---- state gates ----

// Nothing sets the re-apply suppression or the placement-sizing bit; they
// start clear, and the placement gate opens for a top-level frame only
// while its bit is set.
TEST_F(FrameLogic, TheGateBitsStartClearAndThePlacementGateFollowsItsBit)
{
    CSkinnedFrame* pFrame = CreateFrame(kFullStyle);
    ASSERT_NE(pFrame, nullptr);
    // Asserted first, so that the gate results below are those of a frame that is really skinned.
    ASSERT_TRUE(pFrame->IsSkinningActive());
    // Both bits are tested through one mask, so 0 means that neither is set.
    EXPECT_EQ(0, pFrame->m_nState & (CExtNcFrameImpl::stateReapplySuppressed | CExtNcFrameImpl::statePlacementSizing));
    EXPECT_FALSE(pFrame->UsesPlacementForSizing());
    // The bit is switched directly in m_nState; the gate follows at once in both directions, so
    // its answer is not cached.
    pFrame->m_nState |= CExtNcFrameImpl::statePlacementSizing;
    EXPECT_TRUE(pFrame->UsesPlacementForSizing());
    pFrame->m_nState &= ~CExtNcFrameImpl::statePlacementSizing;
    EXPECT_FALSE(pFrame->UsesPlacementForSizing());
}

} // namespace
