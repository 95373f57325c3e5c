// Test runs alone: it tracks menus, which take the capture and the keyboard focus.
// The two extra buttons at the bottom of a ribbon file menu: a click on one
// (or its completed key tip) closes the menu, then tells the command
// receiver and, unless the receiver handles it, the opener bar which
// button it was; their key tips sit centred under the buttons; the
// receiver measures and paints them.
#include <gtest/gtest.h>

#include "AfxWndClass.h"
#include "ExtCustomize.h"
#include "ExtPopupKeyTipWnd.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace popupmenutest;

namespace {

const DWORD kFileMenu = 0x200000;
// The two button bits serve twice: as tracking flags they ask for a button, and in the m_dwButton
// of a query or an invocation they say which button is meant.
const DWORD kFirstButton = 0x400000;
const DWORD kSecondButton = 0x800000;
const DWORD kKeyTips = 0x10000000;

// Records the extra-button records it gets; may answer them as handled.
class CButtonRecorderWnd : public CCommandRecorderWnd {
public:
    // Filled together with m_receivers and m_bars, one entry each per invocation, so the same
    // index in all three describes one message.
    std::vector<DWORD> m_buttons;
    std::vector<HWND> m_receivers, m_bars;
    bool m_bHandle = false;
    // Sampled while the message is being handled. Checking after the click would not show whether
    // the menu closed before or after the receiver was told.
    bool m_bMenuGoneWhenTold = false;
    // Measuring and painting of the buttons: the width it gives (0: does
    // not answer) and what the paint queries carried.
    int m_nButtonWidth = 0;
    // A copy of the query's fields, because the test looks at them long after the message has been
    // answered.
    struct PaintQuery {
        DWORD dwButton;
        int nWidth;
        CRect rcButton;
        BYTE nFlags;
    };
    std::vector<PaintQuery> m_paints;
    // Two different colours, so that one pixel tells which button was painted at a place.
    static constexpr COLORREF kFirstColor = RGB(200, 0, 0);
    static constexpr COLORREF kSecondColor = RGB(0, 0, 200);

protected:
    // Answers the two ribbon button messages, whose wParam is a pointer to the data, and leaves
    // the others to the base recorder. The replies go back through that data, not through the
    // return value, which is 0 in each case.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery) {
            auto* pData = reinterpret_cast<CExtPopupMenuWnd::RibbonFileMenuButtonQueryData*>(wParam);
            // Returns without setting flagHandled, so the menu learns that this window neither
            // measures nor paints the buttons.
            if (m_nButtonWidth <= 0)
                return 0;
            // The same message serves two purposes: without a device context the menu asks for the
            // width, with one it asks for the button to be painted.
            if (pData->m_pDC == NULL) {
                pData->m_nWidth = m_nButtonWidth;
            } else {
                m_paints.push_back({pData->m_dwButton, pData->m_nWidth, CRect(pData->m_rcButton), pData->m_nFlags});
                pData->m_pDC->FillSolidRect(&pData->m_rcButton,
                                            pData->m_dwButton == kFirstButton ? kFirstColor : kSecondColor);
            }
            // Set with |= to keep the other flags in the data, among them the two bits for hovered
            // and pressed.
            pData->m_nFlags |= CExtPopupMenuWnd::RibbonFileMenuButtonQueryData::flagHandled;
            return 0;
        }
        if (message == CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation) {
            auto* pData = reinterpret_cast<CExtPopupMenuWnd::RibbonFileMenuButtonData*>(wParam);
            m_buttons.push_back(pData->m_dwButton);
            m_receivers.push_back(pData->m_hWndCmdReceiver);
            m_bars.push_back(pData->m_hWndBar);
            m_bMenuGoneWhenTold = !CExtPopupMenuWnd::IsTrackingActive();
            // Only ever sets the flag; when m_bHandle is false the data stays as the menu sent it.
            if (m_bHandle)
                pData->m_bHandled = true;
            return 0;
        }
        return CCommandRecorderWnd::WindowProc(message, wParam, lParam);
    }
};

class MenuFileButtons : public ::testing::Test {
protected:
    // Both windows are recorders, so a test can see which of them was told and which was not.
    CButtonRecorderWnd m_receiver, m_bar;

    void SetUp() override
    {
        ASSERT_TRUE(m_receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP | WS_VISIBLE, 40, 40, 300,
                                        200, NULL, NULL));
        // The bar is never shown; it only has to have a window handle that messages can be sent
        // to.
        ASSERT_TRUE(m_bar.CreateEx(0, AfxRegisterWndClass(0), L"bar", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    }
    void TearDown() override
    {
        // Closes whatever a test left open, then checks that closing released both the mouse and
        // the keyboard hook. The receiver and the bar are destroyed last, since an open menu still
        // refers to them.
        CExtPopupMenuWnd::CloseTrackedMenus();
        controlstest::PumpFor(10);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hKeyboardHook, (HHOOK)NULL);
        m_receiver.DestroyWindow();
        m_bar.DestroyWindow();
    }
    // Opens a menu with two plain items and the asked-for buttons. On failure the menu is deleted
    // and NULL returned; after success the tests leave it to the closing of tracked menus.
    CExtPopupMenuWnd* Track(DWORD dwFlags, LPCTSTR sFirstKeyTip = NULL, LPCTSTR sSecondKeyTip = NULL)
    {
        // Lives only until this function returns, and no end of the opening is awaited here. Tests
        // that look at painting therefore wait for IsAnimationFinished themselves.
        QuietMenuOpening quiet;
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        EXPECT_TRUE(pMenu->CreateRootMenu(m_receiver.m_hWnd));
        pMenu->InsertItem(401, -1, L"&New");
        pMenu->InsertItem(402, -1, L"&Open");
        // This is how the menu knows the bar: the handle set here comes back as m_hWndBar in the
        // invocation data.
        pMenu->m_hWndNotifyMenuClosed = m_bar.m_hWnd;
        pMenu->SetRibbonFileMenuButtonKeyTip(true, sFirstKeyTip);
        pMenu->SetRibbonFileMenuButtonKeyTip(false, sSecondKeyTip);
        if (!pMenu->TrackPopupMenu(dwFlags | 0x400, 80, 80)) {
            delete pMenu;
            return NULL;
        }
        controlstest::PumpFor(10);
        return pMenu;
    }
    static CPoint ButtonCentre(CExtPopupMenuWnd* pMenu, int nHitCode)
    {
        return pMenu->GetItemRect(nHitCode).CenterPoint();
    }
    // Hands the event straight to the menu, so neither the real pointer nor its position matters.
    // The point is in client coordinates. Pumping afterwards delivers what the click has posted.
    static bool Click(CExtPopupMenuWnd* pMenu, UINT nMessage, CPoint ptClient)
    {
        bool bNoEat = false;
        const bool bHandled = pMenu->TranslateMouseClickEvent(nMessage, ptClient, bNoEat);
        controlstest::PumpFor(10);
        return bHandled;
    }
    // The character is passed as a virtual-key code. For letters the two agree only in upper case,
    // so pass L'X' and not L'x'.
    static bool Type(CExtPopupMenuWnd* pMenu, WCHAR cKey)
    {
        bool bNoEat = false;
        const bool bHandled = pMenu->TranslateKeyboardEvent(cKey, 1, 0, bNoEat);
        controlstest::PumpFor(10);
        return bHandled;
    }
    static bool Shown(CExtPopupKeyTipWnd* pWnd)
    {
        return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && ::IsWindowVisible(pWnd->GetSafeHwnd());
    }
};

TEST_F(MenuFileButtons, BothButtonsAreHitAtTheBottom)
{
    CExtPopupMenuWnd* pMenu = Track(kFileMenu | kFirstButton | kSecondButton);
    ASSERT_NE(pMenu, nullptr);
    const CRect rcFirst = pMenu->GetItemRect(CExtPopupMenuWnd::areaRibbonFirst);
    const CRect rcSecond = pMenu->GetItemRect(CExtPopupMenuWnd::areaRibbonSecond);
    ASSERT_FALSE(rcFirst.IsRectEmpty());
    ASSERT_FALSE(rcSecond.IsRectEmpty());
    // Strictly less: the buttons do not overlap, and the first lies to the left of the second.
    EXPECT_LT(rcFirst.right, rcSecond.left);
    // The area code used to fetch the rectangle must come back from a hit test in its middle, so
    // the two functions agree on the layout.
    EXPECT_EQ(pMenu->HitTest(rcFirst.CenterPoint()), CExtPopupMenuWnd::areaRibbonFirst);
    EXPECT_EQ(pMenu->HitTest(rcSecond.CenterPoint()), CExtPopupMenuWnd::areaRibbonSecond);
}

// The press is taken by the menu, hence true, but it invokes nothing. The button acts on release.
TEST_F(MenuFileButtons, PressOnAButtonKeepsTheMenuOpen)
{
    CExtPopupMenuWnd* pMenu = Track(kFileMenu | kFirstButton | kSecondButton);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_TRUE(Click(pMenu, WM_LBUTTONDOWN, ButtonCentre(pMenu, CExtPopupMenuWnd::areaRibbonSecond)));
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(m_receiver.m_buttons.empty());
}

TEST_F(MenuFileButtons, ReleaseOnTheSecondButtonClosesThenTellsTheReceiverAndTheBar)
{
    CExtPopupMenuWnd* pMenu = Track(kFileMenu | kFirstButton | kSecondButton);
    ASSERT_NE(pMenu, nullptr);
    // No press comes first; the release alone is enough to invoke the button.
    EXPECT_TRUE(Click(pMenu, WM_LBUTTONUP, ButtonCentre(pMenu, CExtPopupMenuWnd::areaRibbonSecond)));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    // Fatal, because the lines below read entry 0 of the parallel vectors.
    ASSERT_EQ(m_receiver.m_buttons, (std::vector<DWORD>{kSecondButton}));
    EXPECT_TRUE(m_receiver.m_bMenuGoneWhenTold);
    EXPECT_EQ(m_receiver.m_receivers[0], m_receiver.m_hWnd);
    EXPECT_EQ(m_receiver.m_bars[0], m_bar.m_hWnd);
    // The receiver did not handle it: the bar is told too.
    EXPECT_EQ(m_bar.m_buttons, (std::vector<DWORD>{kSecondButton}));
    // A button is reported by its own message and must not also arrive as a menu command.
    EXPECT_TRUE(m_receiver.m_commands.empty());
}

TEST_F(MenuFileButtons, AReceiverThatHandlesTheButtonKeepsItFromTheBar)
{
    m_receiver.m_bHandle = true;
    CExtPopupMenuWnd* pMenu = Track(kFileMenu | kFirstButton | kSecondButton);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_TRUE(Click(pMenu, WM_LBUTTONUP, ButtonCentre(pMenu, CExtPopupMenuWnd::areaRibbonFirst)));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(m_receiver.m_buttons, (std::vector<DWORD>{kFirstButton}));
    EXPECT_TRUE(m_bar.m_buttons.empty());
}

TEST_F(MenuFileButtons, KeyTipsSitCentredUnderTheButtons)
{
    CExtPopupMenuWnd* pMenu = Track(kFileMenu | kFirstButton | kSecondButton | kKeyTips, L"X", L"Q");
    ASSERT_NE(pMenu, nullptr);
    for (int i = 0; i < 2; ++i) {
        const bool bFirst = i == 0;
        CExtPopupKeyTipWnd* pWnd = pMenu->GetRibbonFileMenuButtonKeyTipWnd(bFirst);
        ASSERT_TRUE(Shown(pWnd)) << i;
        CRect rc = pMenu->GetItemRect(bFirst ? CExtPopupMenuWnd::areaRibbonFirst : CExtPopupMenuWnd::areaRibbonSecond);
        // The item rectangle is in client coordinates while the key tip's point is on the screen.
        // A button from 100 to 130 with its bottom at 300 on the screen expects the point (115,
        // 300).
        pMenu->ClientToScreen(&rc);
        EXPECT_EQ(pWnd->m_ptCentre, CPoint(rc.CenterPoint().x, rc.bottom)) << i;
    }
}

// Both key tips have text, but only the second button is asked for. The first then gets no key tip
// window, and its X matches nothing and leaves the menu open.
TEST_F(MenuFileButtons, NoKeyTipForAButtonTheMenuDoesNotShow)
{
    CExtPopupMenuWnd* pMenu = Track(kFileMenu | kSecondButton | kKeyTips, L"X", L"Q");
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->GetRibbonFileMenuButtonKeyTipWnd(true), nullptr);
    EXPECT_TRUE(Shown(pMenu->GetRibbonFileMenuButtonKeyTipWnd(false)));
    int nIndex = 0;
    EXPECT_FALSE(pMenu->MatchKeyTip(L'X', nIndex));
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
}

TEST_F(MenuFileButtons, TwoCharacterKeyTipInvokesItsButton)
{
    CExtPopupMenuWnd* pMenu = Track(kFileMenu | kFirstButton | kSecondButton | kKeyTips, L"XA", L"XB");
    ASSERT_NE(pMenu, nullptr);
    // Fetched before any typing, because the completed key tip closes the menu and its pointer
    // must not be used after that.
    const HWND hWndTip = pMenu->GetRibbonFileMenuButtonKeyTipWnd(false)->GetSafeHwnd();
    // X begins both XA and XB, so it is taken but invokes nothing yet. The B then leaves only XB,
    // the second button.
    EXPECT_TRUE(Type(pMenu, L'X'));
    EXPECT_TRUE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_TRUE(m_receiver.m_buttons.empty());
    EXPECT_TRUE(Type(pMenu, L'B'));
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
    EXPECT_EQ(m_receiver.m_buttons, (std::vector<DWORD>{kSecondButton}));
    // The key tip window must disappear together with its menu.
    EXPECT_FALSE(::IsWindow(hWndTip));
}

TEST_F(MenuFileButtons, AButtonsKeyTipTakesAKeyNoItemTakes)
{
    CExtPopupMenuWnd* pMenu = Track(kFileMenu | kFirstButton | kKeyTips, L"N");
    ASSERT_NE(pMenu, nullptr);
    // The items have no nodes, hence no key tips: the button takes N.
    int nIndex = 0;
    // A full match does more than report: it invokes the button, as the record shows after
    // pumping. The index returned is the button's area code, not an item's position.
    EXPECT_TRUE(pMenu->MatchKeyTip(L'N', nIndex));
    EXPECT_EQ(nIndex, CExtPopupMenuWnd::areaRibbonFirst);
    controlstest::PumpFor(10);
    EXPECT_EQ(m_receiver.m_buttons, (std::vector<DWORD>{kFirstButton}));
    EXPECT_TRUE(m_receiver.m_commands.empty());
}

TEST_F(MenuFileButtons, TheReceiverMeasuresAndPaintsTheButtons)
{
    // Set before Track, because the menu asks for the widths when it lays itself out for opening.
    m_receiver.m_nButtonWidth = 30;
    CExtPopupMenuWnd* pMenu = Track(kFileMenu | kFirstButton | kSecondButton);
    ASSERT_NE(pMenu, nullptr);
    const CRect rcFirst = pMenu->GetItemRect(CExtPopupMenuWnd::areaRibbonFirst);
    const CRect rcSecond = pMenu->GetItemRect(CExtPopupMenuWnd::areaRibbonSecond);
    EXPECT_EQ(rcFirst.Width(), 30);
    EXPECT_EQ(rcSecond.Width(), 30);
    ASSERT_GE(rcFirst.left, 0);
    // Until the opening's frame is shown the menu paints that frame, not
    // its items.
    ASSERT_TRUE(controlstest::PumpUntil([&] { return pMenu->IsAnimationFinished(); }));
    // Throws away the paints made during opening, so that entries 0 and 1 belong to the redraw
    // below, which RDW_UPDATENOW carries out before it returns.
    m_receiver.m_paints.clear();
    pMenu->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // The second button is painted first, as it was measured first.
    ASSERT_GE(m_receiver.m_paints.size(), 2u);
    EXPECT_EQ(m_receiver.m_paints[0].dwButton, kSecondButton);
    // The rectangle to paint is the one that hit testing and key tips use too, so the picture and
    // the active area match.
    EXPECT_EQ(m_receiver.m_paints[0].rcButton, rcSecond);
    EXPECT_EQ(m_receiver.m_paints[0].nWidth, 30);
    EXPECT_EQ(m_receiver.m_paints[1].dwButton, kFirstButton);
    EXPECT_EQ(m_receiver.m_paints[1].rcButton, rcFirst);
    // Neither is hovered or pressed while no item is current.
    EXPECT_EQ(m_receiver.m_paints[0].nFlags & 3, 0);
    EXPECT_EQ(m_receiver.m_paints[1].nFlags & 3, 0);
    // What the receiver paints is in the menu's picture (printed, as the
    // window may be layered).
    CRect rcClient;
    pMenu->GetClientRect(&rcClient);
    CClientDC dcScreen(NULL);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    // Made to match the screen, since a new memory context holds only a one-pixel monochrome
    // bitmap in which the colours would be lost.
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcScreen, rcClient.Width(), rcClient.Height()));
    CBitmap* pOld = dc.SelectObject(&bmp);
    pMenu->SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
    // The middle of each button must show its own colour, which proves that the receiver's
    // painting landed in the right rectangle.
    EXPECT_EQ(dc.GetPixel(rcFirst.CenterPoint()), CButtonRecorderWnd::kFirstColor);
    EXPECT_EQ(dc.GetPixel(rcSecond.CenterPoint()), CButtonRecorderWnd::kSecondColor);
    // The bitmap is destroyed before the context, being declared later, so it must be deselected
    // first; a bitmap still selected cannot be deleted.
    dc.SelectObject(pOld);
}

TEST_F(MenuFileButtons, OnlyTheButtonsTheMenuShowsArePainted)
{
    m_receiver.m_nButtonWidth = 20;
    CExtPopupMenuWnd* pMenu = Track(kFileMenu | kSecondButton);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(controlstest::PumpUntil([&] { return pMenu->IsAnimationFinished(); }));
    m_receiver.m_paints.clear();
    pMenu->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // Without this the loop below would pass on an empty record and prove nothing.
    ASSERT_FALSE(m_receiver.m_paints.empty());
    for (const auto& paint : m_receiver.m_paints)
        EXPECT_EQ(paint.dwButton, kSecondButton);
}

} // namespace
