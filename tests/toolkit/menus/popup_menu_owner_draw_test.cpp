// Test runs alone: tracked menus close when their program loses the
// activation, which other programs on a shared desktop take.
// A tracked menu offers each item, its background and its left area to the
// command receiver, paints the rest through the paint manager's slots, and
// never paints items into the bands of its scroll buttons.
// Test cases need a fresh process: run after the others in one process under
// a loaded parallel run, the scroll-button case hung (cause not yet found).
#include <gtest/gtest.h>

#include <map>

#include "AfxWndClass.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "MenuTestSupport.h"
#include "controls/WindowTestSupport.h"

using namespace controlstest;
using namespace popupmenutest;

namespace {

const COLORREF kOwnerItem = RGB(255, 0, 255);
const COLORREF kOwnerBackground = RGB(0, 200, 0);
const COLORREF kOwnerLeftArea = RGB(0, 0, 210);

// A receiver that counts the draw records and paints the ones it is told to.
class CDrawReceiverWnd : public CWnd {
public:
    std::map<UINT, int> m_itemDraws;
    int m_nBackgrounds = 0;
    int m_nLeftAreas = 0;
    bool m_bPaintItems = false;
    bool m_bPaintBackground = false;
    bool m_bPaintLeftArea = false;
    BYTE m_nLastItemFlags = 0;

protected:
    static void Fill(CDC* pDC, const RECT& rc, COLORREF clr)
    {
        const HBRUSH hBrush = ::CreateSolidBrush(clr);
        ::FillRect(pDC->GetSafeHdc(), &rc, hBrush);
        ::DeleteObject(hBrush);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtPopupMenuWnd::g_nMsgPopupDrawItem) {
            auto* pData = reinterpret_cast<CExtPopupMenuWnd::DrawItemData*>(lParam);
            ++m_itemDraws[pData->m_pItem->GetCommandId()];
            m_nLastItemFlags = pData->m_nFlags;
            if (!m_bPaintItems)
                return 0;
            Fill(pData->m_pDC, *pData->m_pRectRow, kOwnerItem);
            return 1;
        }
        if (message == CExtPopupMenuWnd::g_nMsgPopupDrawBackground) {
            auto* pData = reinterpret_cast<CExtPopupMenuWnd::DrawBackgroundData*>(lParam);
            ++m_nBackgrounds;
            if (m_bPaintBackground) {
                Fill(pData->m_pDC, pData->m_rc, kOwnerBackground);
                pData->m_nFlags |= CExtPopupMenuWnd::DrawBackgroundData::bkPainted;
            }
            return 0;
        }
        if (message == CExtPopupMenuWnd::g_nMsgPopupDrawLeftArea) {
            auto* pData = reinterpret_cast<CExtPopupMenuWnd::DrawLeftAreaData*>(lParam);
            ++m_nLeftAreas;
            if (!m_bPaintLeftArea)
                return 0;
            Fill(pData->m_pDC, pData->m_rc, kOwnerLeftArea);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

const RECT kShortMonitor = {0, 0, 800, 300};

void ShortMonitor(const RECT&, RECT& rcMonitor, RECT& rcWorkArea)
{
    rcMonitor = kShortMonitor;
    rcWorkArea = kShortMonitor;
}

class MenuOwnerDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pfnOldBounds = CExtPopupMenuWnd::g_pfnGetMonitorBounds;
        m_receiver.CreateEx(0, AfxRegisterWndClass(0), L"receiver", WS_POPUP, 0, 0, 50, 50, NULL, NULL);
    }
    void TearDown() override
    {
        CExtPopupMenuWnd::CloseTrackedMenus();
        PumpFor(20);
        CExtPopupMenuWnd::g_pfnGetMonitorBounds = m_pfnOldBounds;
        m_receiver.DestroyWindow();
        EXPECT_EQ(CExtPopupMenuWnd::GetSite().m_hMouseHook, (HHOOK)NULL);
    }
    CExtPopupMenuWnd* NewMenu()
    {
        CExtPopupMenuWnd* pMenu =
            CExtPopupMenuWnd::InstantiatePopupMenu(m_receiver.m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
        pMenu->CreatePopupMenu(m_receiver.m_hWnd);
        pMenu->InsertItemEx(101, -1, L"&Open", L"Ctrl+O");
        pMenu->InsertItemEx(102, -1, L"&Save");
        pMenu->InsertItem(0);
        pMenu->InsertItemEx(103, -1, L"&Close");
        return pMenu;
    }
    // Paints the tracked menu once more on the screen.
    static void RedrawOnce(CExtPopupMenuWnd* pMenu)
    {
        ::RedrawWindow(pMenu->GetSafeHwnd(), NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpFor(20);
    }
    // Paints the tracked menu once more and answers its printed client area.
    static std::unique_ptr<mfctest::Canvas> Repaint(CExtPopupMenuWnd* pMenu)
    {
        RedrawOnce(pMenu);
        return PrintClientCanvas(pMenu->GetSafeHwnd(), PRF_CLIENT);
    }
    void ClearCounts()
    {
        m_receiver.m_itemDraws.clear();
        m_receiver.m_nBackgrounds = 0;
        m_receiver.m_nLeftAreas = 0;
    }

    QuietMenuOpening m_quiet;
    CDrawReceiverWnd m_receiver;
    CExtPopupMenuWnd::GetMonitorBoundsFunction m_pfnOldBounds = NULL;
};

TEST_F(MenuOwnerDraw, WithFlag0x800EachItemIsOfferedOncePerPaint)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0x800, 100, 100));
    PumpFor(30);
    ClearCounts();
    RedrawOnce(pMenu);
    EXPECT_EQ(m_receiver.m_itemDraws.size(), 3u);
    for (UINT nId : {101u, 102u, 103u})
        EXPECT_EQ(m_receiver.m_itemDraws[nId], 1) << nId;
    EXPECT_EQ(m_receiver.m_itemDraws.count(0u), 0u);
    EXPECT_EQ(m_receiver.m_nLastItemFlags & CExtPopupMenuWnd::DrawItemData::drawOwner,
              CExtPopupMenuWnd::DrawItemData::drawOwner);
    EXPECT_GE(m_receiver.m_nBackgrounds, 1);
}

TEST_F(MenuOwnerDraw, WithoutFlag0x800NoItemIsOffered)
{
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 100, 100));
    PumpFor(30);
    ClearCounts();
    RedrawOnce(pMenu);
    EXPECT_TRUE(m_receiver.m_itemDraws.empty());
    // The background is offered either way.
    EXPECT_GE(m_receiver.m_nBackgrounds, 1);
}

TEST_F(MenuOwnerDraw, ItemsTheReceiverPaintsShowItsPaintingAndTheOthersTheDefault)
{
    m_receiver.m_bPaintItems = true;
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0x800, 100, 100));
    PumpFor(30);
    std::unique_ptr<mfctest::Canvas> canvas = Repaint(pMenu);
    const CRect rcItem = pMenu->GetItemRect(1, false);
    EXPECT_EQ(canvas->Pixel(rcItem.CenterPoint().x, rcItem.CenterPoint().y), kOwnerItem);
    // The separator is the paint manager's.
    const CRect rcSeparator = pMenu->GetItemRect(2, false);
    EXPECT_NE(canvas->Pixel(rcSeparator.CenterPoint().x, rcSeparator.CenterPoint().y), kOwnerItem);
}

TEST_F(MenuOwnerDraw, AReceiverThatPaintsTheBackgroundKeepsThePaintManagersFrame)
{
    m_receiver.m_bPaintBackground = true;
    CExtPopupMenuWnd* pMenu = NewMenu();
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 100, 100));
    PumpFor(30);
    std::unique_ptr<mfctest::Canvas> canvas = Repaint(pMenu);
    // The menu's own rectangle, without the room of a painted shadow.
    const CRect rcMenu = pMenu->GetAnimationRect();
    ASSERT_FALSE(rcMenu.IsRectEmpty());
    // Below the last item, inside the frame, lies the receiver's background.
    const CRect rcLast = pMenu->GetItemRect(3, false);
    const CRect rcMargins = pMenu->GetBorderMargins();
    if (rcMenu.bottom - rcMargins.bottom > rcLast.bottom) {
        EXPECT_EQ(canvas->Pixel(rcMenu.CenterPoint().x, rcLast.bottom), kOwnerBackground);
    }
    // The frame is the paint manager's, equal to its slot.
    mfctest::Canvas expected(rcMenu.right, rcMenu.bottom, kOwnerBackground);
    g_PaintManagerHolder.GetPaintManager()->PaintMenuFrame(expected.DC(), rcMenu, pMenu);
    for (const CPoint pt : {CPoint(rcMenu.left, rcMenu.top), CPoint(rcMenu.right - 1, rcMenu.bottom - 1),
                            CPoint(rcMenu.left, rcMenu.CenterPoint().y)})
        EXPECT_EQ(canvas->Pixel(pt.x, pt.y), expected.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
}

TEST_F(MenuOwnerDraw, TheLeftAreaIsOfferedToTheReceiver)
{
    m_receiver.m_bPaintLeftArea = true;
    CExtPopupMenuWnd* pMenu = NewMenu();
    pMenu->SetLeftAreaWidth(12);
    ASSERT_TRUE(pMenu->TrackPopupMenu(0, 100, 100));
    PumpFor(30);
    ClearCounts();
    RedrawOnce(pMenu);
    EXPECT_EQ(m_receiver.m_nLeftAreas, 1);
    std::unique_ptr<mfctest::Canvas> canvas = Repaint(pMenu);
    const CRect rcMargins = pMenu->GetBorderMargins();
    const CRect rcItem = pMenu->GetItemRect(0, false);
    EXPECT_EQ(canvas->Pixel(rcMargins.left + 5, rcItem.CenterPoint().y), kOwnerLeftArea);
    // The items start to the right of the area.
    EXPECT_GE(rcItem.left, rcMargins.left + 12);
}

TEST_F(MenuOwnerDraw, ItemsScrolledUnderAScrollButtonAreNeverPaintedThere)
{
    CExtPopupMenuWnd::g_pfnGetMonitorBounds = &ShortMonitor;
    m_receiver.m_bPaintItems = true;
    CExtPopupMenuWnd* pMenu =
        CExtPopupMenuWnd::InstantiatePopupMenu(m_receiver.m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd));
    pMenu->CreatePopupMenu(m_receiver.m_hWnd);
    for (int i = 0; i < 40; ++i) {
        CString s;
        s.Format(L"Item %d", i);
        pMenu->InsertItemEx(300 + i, -1, s);
    }
    ASSERT_TRUE(pMenu->TrackPopupMenu(0x800, 100, 0));
    PumpFor(30);
    CRect rcClient;
    ::GetClientRect(pMenu->GetSafeHwnd(), &rcClient);
    ASSERT_LE(rcClient.Height(), 300);
    // Scroll part of the way down, so that both buttons show and an item
    // lies half under each.
    pMenu->SelectItem(20, false);
    PumpFor(30);
    for (int nStep = 0; nStep < 3; ++nStep) {
        std::unique_ptr<mfctest::Canvas> canvas = Repaint(pMenu);
        const int x = rcClient.CenterPoint().x;
        int nButtonRows = 0;
        for (int y = 0; y < rcClient.bottom; ++y) {
            const int nHit = pMenu->HitTest(CPoint(x, y));
            if (nHit != -2 && nHit != -3)
                continue;
            ++nButtonRows;
            EXPECT_NE(canvas->Pixel(x, y), kOwnerItem) << "y " << y << " hit " << nHit;
        }
        EXPECT_GT(nButtonRows, 0);
        pMenu->SelectItem(20 + 7 * (nStep + 1), false);
        PumpFor(20);
    }
}

} // namespace
