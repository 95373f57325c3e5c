// Test runs alone: it clicks gallery items and popups with the real pointer
// (only SendInput reaches the popups' hooks).
//
// A click on a gallery item reaches the ribbon bar as OnGalleryItemInvoke:
// from the in-ribbon gallery without a popup, from a gallery popup with it.
// An OnGalleryItemInvoke that throws leaves the program going: the popups
// close, no hook of theirs stays, and the next click on another window
// reaches that window.
#include <gtest/gtest.h>

#include "ExtHookSpy.h"
#include "ExtRibbonButton.h"
#include "RibbonInputTestSupport.h"
#include "RibbonTestFrame.h"
#include "RibbonTestPaintManager.h"
#include "menus/MenuTestSupport.h"

#include <memory>
#include <string>

using namespace ribbonharness;
using namespace controlstest;
using namespace popupmenutest;

namespace {

typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA Item;

// A plain window away from the ribbon that counts the left presses it gets.
class CClickCountingWnd : public CWnd {
public:
    int m_nPresses = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            m_nPresses++;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The screen point at the centre of the gallery's first item.
CPoint FirstItemPoint(CExtRibbonGalleryWnd& wndGallery)
{
    Item* pRoot = wndGallery.GetRootItem();
    Item* pGroup = pRoot != NULL ? pRoot->m_pFirstChild : NULL;
    Item* pItem = pGroup != NULL ? pGroup->m_pFirstChild : NULL;
    if (pItem == NULL)
        return CPoint(-1, -1);
    const CRect rcItem = wndGallery.GetItemRect(pItem);
    return ScreenPoint(wndGallery.m_hWnd, rcItem.CenterPoint().x, rcItem.CenterPoint().y);
}

class RibbonGalleryInvoke : public testing::Test {
protected:
    void Open(int cx)
    {
        m_pFrame = new CCommandHandlingFrame;
        m_pFrame->m_wndRibbon.m_fillGallery = [](CExtRibbonGalleryWnd& wndGallery) {
            FillStyleRows(wndGallery, 12);
        };
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(0, 0, 1200, 400)));
        m_pFrame->SetWidth(cx);
        m_other.m_nPresses = 0;
        ASSERT_TRUE(m_other.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), L"other",
                                     WS_POPUP | WS_VISIBLE, 900, 500, 200, 150, NULL, NULL));
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        PumpFor(50);
    }
    void TearDown() override
    {
        MoveTo(CPoint(1000, 700));
        CloseEveryMenu();
        if (m_pFrame != NULL)
            m_pFrame->DestroyWindow();
        m_pFrame = NULL;
        if (m_other.GetSafeHwnd() != NULL)
            m_other.DestroyWindow();
        PumpPending();
    }
    CRibbonTestBar& Bar() { return m_pFrame->m_wndRibbon; }

    // The gallery button of "Quick Styles": in the bar when its group is
    // expanded, else in the group's popup, opened by a click on the group.
    CExtRibbonButtonGallery* QuickGallery()
    {
        CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, FindBarButton(Bar(), idGroupQuick));
        if (pGroup == NULL)
            return NULL;
        if (!pGroup->IsCollapsed())
            return DYNAMIC_DOWNCAST(CExtRibbonButtonGallery, FindBarButton(Bar(), idQuickGallery));
        QuietMenuOpening quiet;
        const CPoint pt = ButtonCentre(Bar(), *pGroup);
        MoveTo(pt);
        Click(pt);
        PumpUntil([] { return OpenRibbonPopup() != NULL; });
        CExtRibbonPopupMenuWnd* pPopup = OpenRibbonPopup();
        if (pPopup == NULL)
            return NULL;
        return DYNAMIC_DOWNCAST(CExtRibbonButtonGallery, FindBarButton(pPopup->m_wndPage, idQuickGallery));
    }
    // Opens the gallery popup with the in-ribbon gallery's third scroll
    // button.
    CExtRibbonGalleryPopupMenuWnd* DropDown(CExtRibbonButtonGallery& button)
    {
        CExtRibbonGalleryInplaceScrollBar& scroll = button.m_wndGallery.m_wndScrollBarInplace;
        if (scroll.GetSafeHwnd() == NULL)
            return NULL;
        const CRect rc = scroll.GetButtonRect(CExtRibbonGalleryInplaceScrollBar::buttonPopup);
        QuietMenuOpening quiet;
        WaitOutDoubleClick();
        Click(ScreenPoint(scroll.m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y));
        PumpUntil([] { return OpenGalleryPopup() != NULL; });
        PumpFor(30);
        return OpenGalleryPopup();
    }
    // The bar's logged item invocations.
    std::vector<RibbonBarLogEntry> Invocations()
    {
        std::vector<RibbonBarLogEntry> invocations;
        for (const RibbonBarLogEntry& entry : Bar().m_log)
            if (entry.strOperation == "OnGalleryItemInvoke")
                invocations.push_back(entry);
        return invocations;
    }

    RibbonTestPaintManagerScope m_pm;
    CCommandHandlingFrame* m_pFrame = NULL;
    CClickCountingWnd m_other;
};

TEST_F(RibbonGalleryInvoke, AnItemClickInTheInRibbonGalleryIsLoggedWithoutAPopup)
{
    Open(1200);
    CExtRibbonButtonGallery* pButton = QuickGallery();
    ASSERT_NE(nullptr, pButton);
    ASSERT_TRUE(pButton->IsInplaceGalleryVisible());
    const CPoint ptItem = FirstItemPoint(pButton->m_wndGallery);
    ASSERT_NE(CPoint(-1, -1), ptItem);
    Bar().m_log.clear();
    MoveTo(ptItem);
    Click(ptItem);
    PumpUntil([&] { return !Invocations().empty(); });
    PumpFor(50);
    const std::vector<RibbonBarLogEntry> invocations = Invocations();
    ASSERT_EQ(1u, invocations.size());
    EXPECT_FALSE(invocations[0].bPopup);
    EXPECT_EQ((UINT)idQuickGallery, invocations[0].nId);
    EXPECT_EQ(nullptr, OpenGalleryPopup());
    EXPECT_FALSE(pButton->IsPopupOpen());
    EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
}

// Where the throwing gallery popup was opened from: the in-ribbon gallery
// of a wide frame, or that gallery in the collapsed group's popup.
struct ThrowingCase {
    const char* strName;
    int cx;
};

TEST_F(RibbonGalleryInvoke, AThrowingItemInvocationClosesThePopupsAndLeavesNoHook)
{
    const ThrowingCase cases[] = {{"in the ribbon", 1200}, {"in a group's popup", 500}};
    for (const ThrowingCase& c : cases) {
        SCOPED_TRACE(c.strName);
        Open(c.cx);
        const bool bMouseHookBefore = CExtHookSpy::GetThreadHook(WH_MOUSE) != NULL;
        const bool bKeyboardHookBefore = CExtHookSpy::GetThreadHook(WH_KEYBOARD) != NULL;
        CExtRibbonButtonGallery* pButton = QuickGallery();
        ASSERT_NE(nullptr, pButton);
        CExtRibbonPopupMenuWnd* pGroupPopup = OpenRibbonPopup();
        EXPECT_EQ(c.cx < 1200, pGroupPopup != nullptr);
        CExtRibbonGalleryPopupMenuWnd* pPopup = DropDown(*pButton);
        ASSERT_NE(nullptr, pPopup);
        const CPoint ptItem = FirstItemPoint(pPopup->m_wndGallery);
        ASSERT_NE(CPoint(-1, -1), ptItem);

        Bar().m_log.clear();
        Bar().m_bThrowOnItemInvoke = true;
        WaitOutDoubleClick();
        MoveTo(ptItem);
        Click(ptItem);
        PumpUntil([] { return OpenGalleryPopup() == NULL && OpenRibbonPopup() == NULL; });
        PumpFor(50);
        Bar().m_bThrowOnItemInvoke = false;
        const std::vector<RibbonBarLogEntry> invocations = Invocations();
        ASSERT_EQ(1u, invocations.size());
        EXPECT_TRUE(invocations[0].bPopup);
        EXPECT_EQ((UINT)idQuickGallery, invocations[0].nId);
        // Every popup closed, nothing tracked, no spy of theirs registered.
        EXPECT_EQ(nullptr, OpenGalleryPopup());
        EXPECT_EQ(nullptr, OpenRibbonPopup());
        EXPECT_FALSE(pButton->IsPopupOpen());
        EXPECT_FALSE(CExtPopupMenuWnd::IsTrackingActive());
        EXPECT_FALSE(CExtHookSpy::IsRegisteredSpy(pPopup));
        if (pGroupPopup != nullptr) {
            EXPECT_FALSE(CExtHookSpy::IsRegisteredSpy(pGroupPopup));
        }
        EXPECT_EQ(bMouseHookBefore, CExtHookSpy::GetThreadHook(WH_MOUSE) != NULL);
        EXPECT_EQ(bKeyboardHookBefore, CExtHookSpy::GetThreadHook(WH_KEYBOARD) != NULL);
        EXPECT_EQ(NULL, ::GetCapture());

        // A later click on another window reaches it.
        const CPoint ptOther = ScreenPoint(m_other.m_hWnd, 100, 75);
        WaitOutDoubleClick();
        MoveTo(ptOther);
        Click(ptOther);
        PumpUntil([&] { return m_other.m_nPresses > 0; });
        EXPECT_EQ(1, m_other.m_nPresses);

        // And the ribbon goes on: the gallery opens its popup again.
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        PumpFor(50);
        pButton = QuickGallery();
        ASSERT_NE(nullptr, pButton);
        EXPECT_NE(nullptr, DropDown(*pButton));
        TearDown();
    }
}

}  // namespace
