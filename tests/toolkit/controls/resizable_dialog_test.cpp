// The resizable dialog's window level: the size gripper in the corner, the
// placement kept in the application profile (and what it refuses), the
// toolkit's system menu, the background and the control colours.
#include <gtest/gtest.h>

#include "ControlsTestSkin.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtWindowPlacementProfile.h"
#include "PointerPosition.h"
#include "RecordingPopupMenu.h"
#include "ResizableDialogTestSupport.h"
#include "WindowTestSupport.h"

using namespace resdlgtest;
using controlstest::PumpFor;
using controlstest::PumpPending;

namespace {

// The window level over a dialog base that records what reaches its
// PreTranslateMessage.
class CRecordingDialogBase : public CExtResDlg {
public:
    // The count rises when the window level hands a message down to its base. A message the window
    // level handles itself does not get here, so the tests read the count to see which of the two
    // took the key.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        ++m_nBasePreTranslate;
        return CExtResDlg::PreTranslateMessage(pMsg);
    }
    int m_nBasePreTranslate = 0;
};
typedef CExtWS<CRecordingDialogBase, 301> CWindowLevelDialog;

MSG AltSpace(HWND hWnd, UINT message = WM_SYSKEYDOWN)
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = VK_SPACE;
    // The low word is the repeat count, 1, and bit 29 is the context code that says Alt is held,
    // which gives 0x20000001. Bits 30 and 31 stay clear even for WM_SYSKEYUP, where real input
    // sets both.
    msg.lParam = 1 | (1 << 29);
    return msg;
}

// The point is relative to the window's top left corner. GetWindowRgn returns ERROR for a window
// without a region, and the answer is then false, so a missing region fails the positive checks
// instead of passing as a full rectangle.
bool RegionHas(HWND hWnd, int x, int y)
{
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const bool bHas = ::GetWindowRgn(hWnd, hRgn) != ERROR && ::PtInRegion(hRgn, x, y);
    ::DeleteObject(hRgn);
    return bHas;
}

} // namespace

TEST(ResizableDialogGripper, HiddenWithoutSizingFrame)
{
    auto pDlg = MakeDialog(kPopupStyle);
    ASSERT_TRUE(pDlg);
    // The dialog must be shown first: IsWindowVisible is also false for the child of a hidden
    // parent, and the check on the gripper would then pass for the wrong reason.
    pDlg->ShowWindow(SW_SHOWNA);
    const HWND hGripper = GripperOf(pDlg->m_hWnd);
    ASSERT_NE(nullptr, hGripper);
    EXPECT_FALSE(::IsWindowVisible(hGripper));
    EXPECT_EQ(0u, pDlg->m_nWsFlags & CExtResizableDialog::wsGripperShown);
    pDlg->DestroyWindow();
}

TEST(ResizableDialogGripper, TriangleInTheCornerOnTopOfTheChildren)
{
    dlgtest::DialogTemplate tpl(kSizingStyle, 200, 120);
    tpl.Add(L"Button", L"OK", BS_PUSHBUTTON, IDOK, 140, 100, 50, 14);
    auto pDlg = MakeDialog(tpl);
    ASSERT_TRUE(pDlg);
    pDlg->ShowWindow(SW_SHOWNA);
    const HWND hGripper = GripperOf(pDlg->m_hWnd);
    ASSERT_NE(nullptr, hGripper);
    EXPECT_TRUE(::IsWindowVisible(hGripper));
    // GW_CHILD gives the child at the top of the z-order. The OK button is in the template so that
    // there is a sibling to lie above; with no other child this would always hold.
    EXPECT_EQ(hGripper, ::GetWindow(pDlg->m_hWnd, GW_CHILD));

    wchar_t szClass[64] = L"";
    ::GetClassNameW(hGripper, szClass, 64);
    EXPECT_STREQ(L"DaraVUD-SizeGripper", szClass);
    EXPECT_EQ(0x4008u, (UINT)::GetClassLongW(hGripper, GCL_STYLE));
    EXPECT_EQ(0x7FFE, ::GetDlgCtrlID(hGripper));
    EXPECT_EQ((DWORD)(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE),
              (DWORD)::GetWindowLongW(hGripper, GWL_STYLE));

    CRect rcClient;
    pDlg->GetClientRect(&rcClient);
    EXPECT_EQ(CRect(rcClient.right - 16, rcClient.bottom - 16, rcClient.right, rcClient.bottom),
              RectInParent(hGripper));
    // The triangle (left, bottom), (right, bottom), (right, top).
    EXPECT_TRUE(RegionHas(hGripper, 14, 14));
    // In the 16 by 16 square the slanted edge runs where x + y is 16. This point and (2, 14) lie
    // on it and (14, 14) is well inside, while (2, 2) and (6, 6) add up to 4 and 12 and are
    // outside.
    EXPECT_TRUE(RegionHas(hGripper, 14, 2));
    EXPECT_TRUE(RegionHas(hGripper, 2, 14));
    EXPECT_FALSE(RegionHas(hGripper, 2, 2));
    EXPECT_FALSE(RegionHas(hGripper, 6, 6));

    EXPECT_EQ(4, ::SendMessageW(hGripper, WM_SETCURSOR, (WPARAM)hGripper, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(0, ::SendMessageW(hGripper, WM_ERASEBKGND, 0, 0));

    // It follows the corner.
    pDlg->SetWindowPos(NULL, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pDlg->GetClientRect(&rcClient);
    EXPECT_EQ(CRect(rcClient.right - 16, rcClient.bottom - 16, rcClient.right, rcClient.bottom),
              RectInParent(hGripper));
    pDlg->DestroyWindow();
}

TEST(ResizableDialogGripper, HitTestsAsTheCornerExceptOverAMaximisedDialog)
{
    auto pDlg = MakeDialog(kSizingStyle);
    ASSERT_TRUE(pDlg);
    pDlg->ShowWindow(SW_SHOWNA);
    const HWND hGripper = GripperOf(pDlg->m_hWnd);
    const CPoint pt = controlstest::ScreenPoint(hGripper, 12, 12);
    EXPECT_EQ(HTBOTTOMRIGHT, ::SendMessageW(hGripper, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
    pDlg->ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(controlstest::PumpUntil([&] { return pDlg->IsZoomed() != FALSE; }));
    EXPECT_EQ(HTNOWHERE, ::SendMessageW(hGripper, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
    pDlg->DestroyWindow();

    auto pRtl = MakeDialog(kSizingStyle, 200, 120, WS_EX_LAYOUTRTL);
    ASSERT_TRUE(pRtl);
    EXPECT_TRUE(pRtl->m_bGripperRTL);
    const HWND hRtlGripper = GripperOf(pRtl->m_hWnd);
    // The point sent is 0, 0 and not a place inside the gripper, so on a dialog that is not
    // maximised the answer must come from the layout direction and not from the coordinates.
    EXPECT_EQ(HTBOTTOMLEFT, ::SendMessageW(hRtlGripper, WM_NCHITTEST, 0, 0));
    // In the mirrored layout the client's right end is on the screen's left.
    CRect rcDlg, rcGripper;
    pRtl->GetWindowRect(&rcDlg);
    ::GetWindowRect(hRtlGripper, &rcGripper);
    // GetWindowRect gives screen coordinates that mirroring does not change, so a gripper on the
    // left has the smaller gap there. A dialog from 100 to 400 with a gripper from 108 to 124 has
    // gaps of 8 and 276.
    EXPECT_LT(rcGripper.left - rcDlg.left, rcDlg.right - rcGripper.right);
    pRtl->DestroyWindow();
}

// The same handle is checked through hiding and showing, so ShowSizeGripper must keep the window
// and switch its visibility. CreateSizeGripper makes a new window and destroys the old one, after
// which a saved handle is stale.
TEST(ResizableDialogGripper, ShowingAndHidingFollowsTheFlag)
{
    auto pDlg = MakeDialog(kSizingStyle);
    ASSERT_TRUE(pDlg);
    pDlg->ShowWindow(SW_SHOWNA);
    const HWND hGripper = GripperOf(pDlg->m_hWnd);
    pDlg->ShowSizeGripper(false);
    EXPECT_FALSE(::IsWindowVisible(hGripper));
    EXPECT_EQ(0u, pDlg->m_nWsFlags & CExtResizableDialog::wsGripperShown);
    pDlg->ShowSizeGripper(true);
    EXPECT_TRUE(::IsWindowVisible(hGripper));
    // A second gripper replaces the first.
    EXPECT_TRUE(pDlg->CreateSizeGripper());
    EXPECT_FALSE(::IsWindow(hGripper));
    EXPECT_NE(nullptr, GripperOf(pDlg->m_hWnd));
    pDlg->DestroyWindow();
}

TEST(ResizableDialogPlacement, SavedAsSixNumbersAndLoadedHidden)
{
    // The application object is declared before the dialog and must outlive its window, because
    // DestroyWindow still writes the placement to the profile.
    CProfileApp app;
    auto pDlg = MakeDialog(kSizingStyle);
    ASSERT_TRUE(pDlg);
    // Nothing stored yet: nothing to restore.
    EXPECT_FALSE(pDlg->EnableSaveRestore(L"Placements", L"Test"));
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = {10, 20, 410, 320};
    ASSERT_TRUE(::SetWindowPlacement(pDlg->m_hWnd, &wp));
    // EnableSaveRestore answered false because there was nothing to load, yet it kept the section
    // and entry names: this call takes no arguments and writes under them.
    EXPECT_TRUE(pDlg->SaveWindowPlacement());
    EXPECT_STREQ(L"10,20,410,320,1,0", (LPCWSTR)app.GetProfileString(L"Placements", L"Test"));

    pDlg->SetWindowPos(NULL, 50, 60, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPlacement with SW_SHOWNORMAL has made the dialog visible, so the check below proves
    // that loading with true hides it even though the stored show command is 1.
    EXPECT_TRUE(pDlg->LoadWindowPlacement(true));
    EXPECT_FALSE(pDlg->IsWindowVisible());
    WINDOWPLACEMENT wpNow = {};
    wpNow.length = sizeof(wpNow);
    ::GetWindowPlacement(pDlg->m_hWnd, &wpNow);
    EXPECT_EQ(CRect(10, 20, 410, 320), CRect(wpNow.rcNormalPosition));

    // Destroying the window saves where it is.
    pDlg->SetWindowPos(NULL, 30, 40, 500, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    ::GetWindowPlacement(pDlg->m_hWnd, &wpNow);
    const CString strExpected = FormatPlacementText(wpNow);
    // The 14 characters compared are the four edges with their commas: 30 + 500 is 530 and 40 +
    // 300 is 340. The show command and flags after them are left as GetWindowPlacement reported
    // them.
    EXPECT_EQ(0, wcsncmp(L"30,40,530,340,", strExpected, 14)) << (LPCWSTR)strExpected;
    pDlg->DestroyWindow();
    EXPECT_STREQ((LPCWSTR)strExpected, (LPCWSTR)app.GetProfileString(L"Placements", L"Test"));
}

TEST(ResizableDialogPlacement, NamesAndWindowAreChecked)
{
    CProfileApp app;
    auto pDlg = MakeDialog(kSizingStyle);
    ASSERT_TRUE(pDlg);
    EXPECT_FALSE(SavePlacementToProfile(pDlg->m_hWnd, NULL, L"Entry"));
    EXPECT_FALSE(SavePlacementToProfile(pDlg->m_hWnd, L"Section", L""));
    EXPECT_FALSE(SavePlacementToProfile(NULL, L"Section", L"Entry"));
    EXPECT_FALSE(LoadPlacementFromProfile(pDlg->m_hWnd, L"", L"Entry", false));
    app.WriteProfileString(L"Section", L"Empty", L"");
    EXPECT_FALSE(LoadPlacementFromProfile(pDlg->m_hWnd, L"Section", L"Empty", false));
    // Switched off: destroying saves nothing.
    pDlg->EnableSaveRestore(L"Section", L"Off");
    // This has to come before DestroyWindow, which would otherwise store the placement under these
    // names.
    pDlg->DisableSaveRestore();
    pDlg->DestroyWindow();
    EXPECT_STREQ(L"", (LPCWSTR)app.GetProfileString(L"Section", L"Off"));
}

struct MalformedCase {
    const wchar_t* pszText;
};

class ResizableDialogMalformedPlacement : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ResizableDialogMalformedPlacement, ChangesNothing)
{
    CProfileApp app;
    auto pDlg = MakeDialog(kSizingStyle);
    ASSERT_TRUE(pDlg);
    // 50 + 500 and 60 + 300 give the rectangle (50, 60, 550, 360) expected at the end. The window
    // is shown because the load below asks for hiding, and a rejected text must not even do that.
    pDlg->SetWindowPos(NULL, 50, 60, 500, 300, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    app.WriteProfileString(L"Placements", L"Bad", GetParam().pszText);
    RECT rc;
    UINT nShow = 99, nFlags = 99;
    EXPECT_FALSE(ParsePlacementText(GetParam().pszText, rc, nShow, nFlags));
    // A malformed text still answers true, unlike an empty one, which answers false. A caller
    // therefore cannot take true to mean that a placement was applied.
    EXPECT_TRUE(LoadPlacementFromProfile(pDlg->m_hWnd, L"Placements", L"Bad", true));
    CRect rcNow;
    pDlg->GetWindowRect(&rcNow);
    EXPECT_EQ(CRect(50, 60, 550, 360), rcNow);
    EXPECT_TRUE(pDlg->IsWindowVisible());
    pDlg->DestroyWindow();
}

// The texts have too few or too many fields, an empty field, stray characters or numbers out of
// range. 4294967706 is 2^32 + 410, so a parser that wrapped at 32 bits would read a valid 410. A
// right edge equal to the left one, or a bottom above the top, is refused as an empty rectangle.
// Show commands 12 and -1 are refused, while 11 is accepted in the test that follows.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResizableDialogMalformedPlacement,
    ::testing::Values(MalformedCase{L"10,20,410,320,1"}, MalformedCase{L"10,20,410,320,1,0,7"},
                      MalformedCase{L"a,b,c,d,e,f"}, MalformedCase{L"10,20,410,320,1,x"},
                      MalformedCase{L"10,20,410,320,1,0x"},
                      MalformedCase{L"1234567890123456789012345678901234567890,20,410,320,1,0"},
                      MalformedCase{L"10,20,4294967706,320,1,0"}, MalformedCase{L"10,20,10,320,1,0"},
                      MalformedCase{L"10,320,410,20,1,0"}, MalformedCase{L"10,20,410,320,12,0"},
                      MalformedCase{L"10,20,410,320,-1,0"}, MalformedCase{L"10,,410,320,1,0"},
                      MalformedCase{L"10,20,410,320,1,0,"}, MalformedCase{L" 10,20,410,320,1,0"},
                      MalformedCase{L"-,20,410,320,1,0"}));

TEST(ResizableDialogPlacement, TextsThatParse)
{
    RECT rc;
    UINT nShow = 0, nFlags = 0;
    ASSERT_TRUE(ParsePlacementText(L"-10,-20,410,320,3,2", rc, nShow, nFlags));
    EXPECT_EQ(CRect(-10, -20, 410, 320), CRect(rc));
    EXPECT_EQ(3u, nShow);
    EXPECT_EQ(2u, nFlags);
    // The edges may use the whole range of a 32-bit LONG. The width here is 4294967295, which does
    // not fit in a LONG, so left and right cannot be checked by a plain 32-bit subtraction. The
    // flags are unsigned and take -1 as 0xFFFFFFFF, although the same text is refused as a show
    // command.
    ASSERT_TRUE(ParsePlacementText(L"-2147483648,0,2147483647,1,11,-1", rc, nShow, nFlags));
    EXPECT_EQ(LONG(-2147483647 - 1), rc.left);
    EXPECT_EQ(0xFFFFFFFFu, nFlags);
    WINDOWPLACEMENT wp = {};
    wp.rcNormalPosition = {1, 2, 3, 4};
    wp.showCmd = 5;
    wp.flags = 6;
    EXPECT_STREQ(L"1,2,3,4,5,6", (LPCWSTR)FormatPlacementText(wp));
}

TEST(ResizableDialogPlacement, OffScreenRectangleComesBackOnAMonitor)
{
    CProfileApp app;
    auto pDlg = MakeDialog(kSizingStyle);
    ASSERT_TRUE(pDlg);
    app.WriteProfileString(L"Placements", L"Far", L"9000,7000,9400,7300,1,0");
    EXPECT_TRUE(LoadPlacementFromProfile(pDlg->m_hWnd, L"Placements", L"Far", false));
    CRect rcNow;
    pDlg->GetWindowRect(&rcNow);
    EXPECT_EQ(CSize(400, 300), rcNow.Size());
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromRect(&rcNow, MONITOR_DEFAULTTONULL), &mi));
    CRect rcInter;
    EXPECT_TRUE(rcInter.IntersectRect(&rcNow, &mi.rcWork));
    // The intersection equals the window only if the window lies wholly inside the work area; the
    // check above would also pass for a partial overlap. The unchanged size of 400 by 300 shows
    // that the rectangle was moved, not clipped.
    EXPECT_EQ(rcNow, rcInter);
    pDlg->DestroyWindow();

    // Larger than the work area: shrunk to it.
    RECT rcHuge = {-30000, -30000, 30000, -20000};
    BringRectOntoMonitor(rcHuge);
    EXPECT_NE(nullptr, ::MonitorFromRect(&rcHuge, MONITOR_DEFAULTTONULL));
    // On a monitor already: unchanged.
    RECT rcOn = {10, 10, 50, 50};
    BringRectOntoMonitor(rcOn);
    EXPECT_EQ(CRect(10, 10, 50, 50), CRect(rcOn));
}

TEST(ResizableDialogSystemMenu, AltSpaceTracksTheSystemMenuWhileTheTimerRuns)
{
    // The stand-in menu has no window, and the site resets a menu whose
    // window is gone at its next mouse event: the pointer (where an earlier
    // program left it) stays off the dialog, which would get a move when it
    // appears under it.
    qlmtest::MovePointerTo(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    auto pDlg = MakeDialog(kSizingStyle);
    ASSERT_TRUE(pDlg);
    pDlg->ShowWindow(SW_SHOWNA);
    menutest::Recorded().Clear();
    menutest::ScopedMenuSupplier supplier(pDlg->m_hWnd);
    // By default the recording menu answers false, as if tracking had not started. It has to stay
    // open here, because the test watches the open flag before and after the menu closes.
    menutest::Recorded().bStayTracking = true;
    MSG msg = AltSpace(pDlg->m_hWnd);
    EXPECT_TRUE(pDlg->PreTranslateMessage(&msg));
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    const menutest::RecordedTrack& track = menutest::Recorded().tracks[0];
    EXPECT_EQ(4u | 0x40u | 0x40000000u, track.nFlags);
    EXPECT_EQ(pDlg->m_hWnd, track.hWndCmdRecv);
    CRect rcWindow;
    pDlg->GetWindowRect(&rcWindow);
    CPoint ptClient(0, 0);
    pDlg->ClientToScreen(&ptClient);
    // The menu opens one frame width in from the window's left edge, at the top of the client
    // area. With the window's left at 100, a frame of 4 and the client top at 123, that is (104,
    // 123).
    EXPECT_EQ(CPoint(rcWindow.left + ::GetSystemMetrics(SM_CXFRAME), ptClient.y), CPoint(track.pt));
    // The system menu's items, in order.
    HMENU hSysMenu = ::GetSystemMenu(pDlg->m_hWnd, FALSE);
    std::vector<UINT> ids;
    for (int i = 0; i < ::GetMenuItemCount(hSysMenu); ++i)
        ids.push_back(::GetMenuItemID(hSysMenu, i));
    std::vector<UINT> tracked;
    for (const auto& item : track.items)
        tracked.push_back(item.nCmdId);
    EXPECT_FALSE(tracked.empty());
    EXPECT_EQ(ids, tracked);
    EXPECT_NE(0u, pDlg->m_nWsFlags & CExtResizableDialog::wsSystemMenuOpen);
    // The timer sees the menu close.
    PumpFor(60);
    EXPECT_NE(0u, pDlg->m_nWsFlags & CExtResizableDialog::wsSystemMenuOpen);
    CExtPopupMenuWnd::CloseTrackedMenus();
    // The flag is cleared from the timer and not inside CloseTrackedMenus, so the test has to pump
    // messages until it falls.
    EXPECT_TRUE(controlstest::PumpUntil(
        [&] { return (pDlg->m_nWsFlags & CExtResizableDialog::wsSystemMenuOpen) == 0; }, 1000));
    // The key's release is handled too, without a second menu.
    MSG up = AltSpace(pDlg->m_hWnd, WM_SYSKEYUP);
    EXPECT_TRUE(pDlg->PreTranslateMessage(&up));
    EXPECT_EQ(1u, menutest::Recorded().tracks.size());
    pDlg->DestroyWindow();
    EXPECT_EQ(0, menutest::Recorded().nMenusAlive);
}

TEST(ResizableDialogSystemMenu, RightToLeftAndMouseOpenings)
{
    auto pDlg = MakeDialog(kSizingStyle, 200, 120, WS_EX_LAYOUTRTL);
    ASSERT_TRUE(pDlg);
    pDlg->ShowWindow(SW_SHOWNA);
    menutest::Recorded().Clear();
    menutest::ScopedMenuSupplier supplier(pDlg->m_hWnd);
    MSG msg = AltSpace(pDlg->m_hWnd, WM_KEYDOWN);
    EXPECT_TRUE(pDlg->PreTranslateMessage(&msg));
    ASSERT_EQ(1u, menutest::Recorded().tracks.size());
    EXPECT_EQ(3u | 0x40u | 0x40000000u, menutest::Recorded().tracks[0].nFlags);
    CRect rcWindow;
    pDlg->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow.right - ::GetSystemMetrics(SM_CXFRAME), menutest::Recorded().tracks[0].pt.x);
    // Not tracked (the recording menu answers false): the flag stays clear.
    EXPECT_EQ(0u, pDlg->m_nWsFlags & CExtResizableDialog::wsSystemMenuOpen);
    pDlg->DestroyWindow();

    auto pLtr = MakeDialog(kSizingStyle);
    ASSERT_TRUE(pLtr);
    menutest::Recorded().Clear();
    menutest::ScopedMenuSupplier supplierLtr(pLtr->m_hWnd);
    ::SendMessageW(pLtr->m_hWnd, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(123, 45));
    ::SendMessageW(pLtr->m_hWnd, WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(0, 0));
    ::SendMessageW(pLtr->m_hWnd, WM_NCRBUTTONDOWN, HTSYSMENU, MAKELPARAM(0, 0));
    // Three messages must give two menus: the release over the caption, known by its point (123,
    // 45), and one of the two presses on the system menu icon. Their flags lack the 0x40 that the
    // keyboard openings carry.
    ASSERT_EQ(2u, menutest::Recorded().tracks.size());
    EXPECT_EQ(4u | 0x40000000u, menutest::Recorded().tracks[0].nFlags);
    EXPECT_EQ(CPoint(123, 45), CPoint(menutest::Recorded().tracks[0].pt));
    EXPECT_EQ(4u | 0x40000000u, menutest::Recorded().tracks[1].nFlags);
    pLtr->DestroyWindow();
    EXPECT_EQ(0, menutest::Recorded().nMenusAlive);
}

TEST(ResizableDialogSystemMenu, ChildDialogPassesAltSpaceToTheBase)
{
    // A CFrameWnd deletes itself when its window is destroyed, so it is made with new and ended by
    // DestroyWindow, without a delete.
    CFrameWnd* pHost = new CFrameWnd;
    ASSERT_TRUE(pHost->Create(NULL, L"host", WS_POPUP, CRect(0, 0, 400, 300)));
    CWindowLevelDialog child;
    // The child has WS_SYSMENU, so it is being a child that keeps the menu away, not the lack of a
    // system menu.
    dlgtest::DialogTemplate tpl(WS_CHILD | WS_SYSMENU, 100, 60);
    ASSERT_TRUE(child.CreateIndirect(tpl.Get(), pHost));
    menutest::Recorded().Clear();
    menutest::ScopedMenuSupplier supplier(child.m_hWnd);
    MSG msg = AltSpace(child.m_hWnd);
    child.PreTranslateMessage(&msg);
    EXPECT_EQ(1, child.m_nBasePreTranslate);
    EXPECT_TRUE(menutest::Recorded().tracks.empty());
    EXPECT_FALSE(child.ShowSystemMenu());
    // Other keys of a popup dialog go to the base as well.
    CWindowLevelDialog popup;
    dlgtest::DialogTemplate tplPopup(kSizingStyle, 100, 60);
    ASSERT_TRUE(popup.CreateIndirect(tplPopup.Get(), NULL));
    MSG other = AltSpace(popup.m_hWnd);
    other.wParam = 'A';
    popup.PreTranslateMessage(&other);
    EXPECT_EQ(1, popup.m_nBasePreTranslate);
    popup.DestroyWindow();
    child.DestroyWindow();
    pHost->DestroyWindow();
}

TEST(ResizableDialogBackground, OwnColourAndTheSharedDialogBrush)
{
    auto pDlg = MakeDialog(kSizingStyle);
    ASSERT_TRUE(pDlg);
    pDlg->m_clrBackground = RGB(10, 200, 30);
    EXPECT_EQ(RGB(10, 200, 30), pDlg->GetBkColor());
    auto canvas = controlstest::PrintClientCanvas(pDlg->m_hWnd);
    EXPECT_EQ(RGB(10, 200, 30), canvas->Pixel(20, 20));

    HDC hDC = ::GetDC(pDlg->m_hWnd);
    const HBRUSH hBrush = (HBRUSH)::SendMessageW(pDlg->m_hWnd, WM_CTLCOLORDLG, (WPARAM)hDC, (LPARAM)pDlg->m_hWnd);
    LOGBRUSH lb = {};
    ASSERT_EQ((int)sizeof(lb), ::GetObjectW(hBrush, sizeof(lb), &lb));
    // The brush has the paint manager's colour although the dialog was given its own above.
    // m_clrBackground decides what the dialog paints, not what it answers to the colour messages.
    EXPECT_EQ(g_PaintManagerHolder.GetPaintManager()->GetColor(1000), lb.lbColor);
    // The same brush every time.
    EXPECT_EQ(hBrush, (HBRUSH)::SendMessageW(pDlg->m_hWnd, WM_CTLCOLORMSGBOX, (WPARAM)hDC, (LPARAM)pDlg->m_hWnd));

    HWND hStatic = ::CreateWindowExW(0, L"Static", L"x", WS_CHILD, 0, 0, 10, 10, pDlg->m_hWnd, NULL, NULL, NULL);
    HWND hEdit = ::CreateWindowExW(0, L"Edit", L"x", WS_CHILD, 0, 0, 10, 10, pDlg->m_hWnd, NULL, NULL, NULL);
    ::SetBkMode(hDC, OPAQUE);
    EXPECT_EQ(hBrush, (HBRUSH)::SendMessageW(pDlg->m_hWnd, WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)hStatic));
    // The mode was set to OPAQUE just before the message, so TRANSPARENT can only have come from
    // the handler.
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(hDC));
    ::SetBkMode(hDC, OPAQUE);
    // A read-only edit asks as a static; it keeps the default answer.
    EXPECT_NE(hBrush, (HBRUSH)::SendMessageW(pDlg->m_hWnd, WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)hEdit));
    EXPECT_EQ(OPAQUE, ::GetBkMode(hDC));
    ::ReleaseDC(pDlg->m_hWnd, hDC);
    pDlg->DestroyWindow();
}

TEST(ResizableDialogBackground, Picture)
{
    dlgtest::DialogTemplate tpl(kSizingStyle, 200, 110, L"Resizable dialog");
    tpl.Add(L"Static", L"A resizable dialog with its gripper.", SS_LEFT, 100, 10, 10, 180, 12)
        .Add(L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 90, 88, 50, 14)
        .Add(L"Button", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 144, 88, 50, 14);
    auto pDlg = MakeDialog(tpl);
    ASSERT_TRUE(pDlg);
    pDlg->SetWindowPos(&CWnd::wndTopMost, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    controlstest::UpdateNow(pDlg->m_hWnd);
    // The check covers the writing of the picture; what it shows is not compared.
    EXPECT_TRUE(controlstest::WriteWindowPicture(L"resizable-dialog.png", pDlg->m_hWnd, 2));
    pDlg->DestroyWindow();
}
