// Test runs alone: it presses, holds and releases the in-place scroll
// buttons with the real pointer (the bar reads the button's key state and
// the cursor position at every tick).
//
// The three-button scroll bar of an in-ribbon gallery: its bands and hit
// tests, button states at the ends of the range, the row test, and the
// auto-repeat: one press scrolls a whole row, holding reaches the last
// position, a release mid-row lets the scroll finish the row, and a release
// over another button than the pressed one is no click.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "ExtRibbonGalleryWnd.h"
#include "controls/WindowTestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace controlstest;
typedef CExtRibbonGalleryInplaceScrollBar Bar;
typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA Item;

// A gallery that records what its in-place buttons report.
// With bThrow set, the button report and the item click throw, as an
// application's override may.
class CLoggingGallery : public CExtRibbonGalleryWnd {
public:
    std::vector<std::pair<int, bool>> calls;
    int nActivated = 0;
    bool bThrow = false;
    bool OnInplaceScrollButton(int nButton, bool bPressed) override
    {
        calls.emplace_back(nButton, bPressed);
        if (bThrow)
            throw std::runtime_error("scroll button");
        return CExtRibbonGalleryWnd::OnInplaceScrollButton(nButton, bPressed);
    }
    void OnItemActivated(TOOLBOX_ITEM_DATA* pItem) override
    {
        nActivated++;
        if (bThrow)
            AfxThrowMemoryException();
        CExtRibbonGalleryWnd::OnItemActivated(pItem);
    }
};

class RibbonGalleryScroll : public ::testing::Test {
protected:
    static CWnd* s_pParent;
    std::unique_ptr<CLoggingGallery> m_pGallery;

    static void SetUpTestSuite()
    {
        s_pParent = new CWnd;
        ASSERT_TRUE(s_pParent->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)),
                                        L"Gallery", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                        CRect(100, 100, 500, 300), NULL, 0));
        PumpFor(50);
    }
    static void TearDownTestSuite()
    {
        s_pParent->DestroyWindow();
        delete s_pParent;
        s_pParent = nullptr;
    }
    void SetUp() override { ::SetForegroundWindow(s_pParent->m_hWnd); }
    void TearDown() override
    {
        MoveTo(CPoint(5, 5));
        if (m_pGallery != nullptr && m_pGallery->m_hWnd != NULL)
            m_pGallery->DestroyWindow();
        m_pGallery.reset();
        PumpPending();
    }

    // An in-place gallery of 200 x 68 pixels with groups of icon items.
    void Make(int nGroups, int nItemsPerGroup)
    {
        m_pGallery.reset(new CLoggingGallery);
        m_pGallery->m_dwGalleryFlags |= CExtRibbonGalleryWnd::galleryInplace;
        ASSERT_TRUE(m_pGallery->Create(s_pParent, CRect(10, 10, 210, 78), 100,
                                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                       CExtRibbonGalleryWnd::kGalleryToolBoxStyle));
        for (int g = 0; g < nGroups; ++g) {
            Item* pGroup = m_pGallery->InsertItem(NULL, (L"Group " + std::to_wstring(g)).c_str(), NULL, -1, false);
            pGroup->ModifyState(0, CExtToolBoxWnd::itemListView);
            for (int i = 0; i < nItemsPerGroup; ++i)
                m_pGallery->InsertItem(pGroup, (L"Item " + std::to_wstring(i)).c_str(), NULL, -1, false);
        }
        m_pGallery->ExpandAllGroups(2, false, false);
        m_pGallery->UpdateToolBox(true, false);
        UpdateNow(m_pGallery->m_hWnd);
        PumpFor(30);
    }
    Bar& Scroll() { return m_pGallery->m_wndScrollBarInplace; }
    int Pos() { return Scroll().GetScrollPos(); }
    int ViewTop()
    {
        CRect rcView;
        m_pGallery->GetViewRect(rcView);
        return rcView.top;
    }
    // The scroll positions at which the view starts on a group caption or
    // an item row, read from the layout at position 0.
    std::vector<int> RowPositions()
    {
        std::set<int> rows;
        const int nOrigin = ViewTop() - Pos();
        for (Item* g = m_pGallery->GetRootItem()->m_pFirstChild; g != NULL; g = g->m_pNext) {
            rows.insert(m_pGallery->GetItemRect(g).top - nOrigin);
            for (Item* p = g->m_pFirstChild; p != NULL; p = p->m_pNext)
                rows.insert(m_pGallery->GetItemRect(p).top - nOrigin);
        }
        return std::vector<int>(rows.begin(), rows.end());
    }
    bool IsRowPosition(int nPos)
    {
        const std::vector<int> rows = RowPositions();
        return std::find(rows.begin(), rows.end(), nPos) != rows.end();
    }
    // Two presses at one place within the double-click time make a double
    // click, which the bar ignores: clicks meant as single ones wait.
    void WaitOutDoubleClick() { PumpFor(::GetDoubleClickTime() + 50); }
    CPoint ButtonPoint(int nButton)
    {
        const CRect rc = Scroll().GetButtonRect(nButton);
        return ScreenPoint(Scroll().m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    }
    // Dispatches one message at a time until the condition holds: the
    // repeat timer keeps the queue busy, so the condition is asked after
    // every message.
    static bool PumpEachUntil(const std::function<bool()>& condition, DWORD dwTimeout = 5000)
    {
        const DWORD dwStart = ::GetTickCount();
        while (!condition()) {
            if (::GetTickCount() - dwStart >= dwTimeout)
                return condition();
            MSG msg;
            if (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            } else {
                ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
            }
        }
        return true;
    }
    // Pumps until the position is the expected one and stays there.
    bool ScrollsTo(int nExpected)
    {
        if (!PumpEachUntil([&] { return Pos() == nExpected; }))
            return false;
        PumpFor(150);
        return Pos() == nExpected;
    }
};

CWnd* RibbonGalleryScroll::s_pParent = nullptr;

TEST_F(RibbonGalleryScroll, TheBarStandsAtTheRightInThreeBandsAndHitTestsThem)
{
    Make(2, 12);
    ASSERT_NE(nullptr, m_pGallery->GetScrollBarCtrl(SB_VERT));
    EXPECT_EQ(&Scroll(), m_pGallery->GetScrollBarCtrl(SB_VERT));
    EXPECT_EQ(nullptr, m_pGallery->GetScrollBarCtrl(SB_HORZ));
    CRect rcBar;
    Scroll().GetClientRect(&rcBar);
    EXPECT_EQ(15, rcBar.Width());
    EXPECT_EQ(68, rcBar.Height());
    struct Band { int nButton; CRect rc; };
    const Band bands[] = {{0, CRect(0, 0, 15, 22)}, {1, CRect(0, 22, 15, 44)}, {2, CRect(0, 44, 15, 68)},
                          {3, CRect(0, 0, 0, 0)}, {-1, CRect(0, 0, 0, 0)}};
    for (const Band& band : bands)
        EXPECT_EQ(band.rc, Scroll().GetButtonRect(band.nButton)) << band.nButton;
    struct Hit { CPoint pt; int nButton; };
    const Hit hits[] = {{CPoint(7, 0), 0},   {CPoint(7, 21), 0}, {CPoint(7, 22), 1}, {CPoint(14, 43), 1},
                        {CPoint(7, 44), 2},  {CPoint(7, 67), 2}, {CPoint(7, 68), 3}, {CPoint(15, 10), 3}};
    for (const Hit& hit : hits)
        EXPECT_EQ(hit.nButton, Scroll().HitTestButton(hit.pt)) << hit.pt.x << "," << hit.pt.y;
    // The items stand inside the view, left of the bar.
    CRect rcView;
    m_pGallery->GetViewRect(rcView);
    EXPECT_EQ(CRect(1, 1, 185, 67), rcView);
    EXPECT_EQ(1, m_pGallery->GetItemRect(m_pGallery->GetRootItem()->m_pFirstChild).top);
}

TEST_F(RibbonGalleryScroll, UpAndDownAreDisabledAtTheirEndsAndOnADisabledBarThePopupButtonNever)
{
    Make(2, 12);
    const int nLast = Scroll().GetLastPosition();
    ASSERT_GT(nLast, 30);
    struct Case { int nPos; bool bEnabled; int up, down, popup; };
    const Case cases[] = {
        {0, true, Bar::stateDisabled, Bar::stateNormal, Bar::stateNormal},
        {10, true, Bar::stateNormal, Bar::stateNormal, Bar::stateNormal},
        {nLast, true, Bar::stateNormal, Bar::stateDisabled, Bar::stateNormal},
        {10, false, Bar::stateDisabled, Bar::stateDisabled, Bar::stateNormal},
    };
    for (const Case& c : cases) {
        Scroll().EnableWindow(c.bEnabled);
        Scroll().SetScrollPos(c.nPos, FALSE);
        Scroll().UpdateButtonStates(true, true);
        EXPECT_EQ(c.up, Scroll().m_arrButtonStates[0]) << c.nPos << " " << c.bEnabled;
        EXPECT_EQ(c.down, Scroll().m_arrButtonStates[1]) << c.nPos << " " << c.bEnabled;
        EXPECT_EQ(c.popup, Scroll().m_arrButtonStates[2]) << c.nPos << " " << c.bEnabled;
    }
    Scroll().EnableWindow(TRUE);
    // Hot and pressed states are kept unless reset.
    Scroll().SetScrollPos(10, FALSE);
    Scroll().m_arrButtonStates[1] = Bar::stateHover;
    Scroll().m_arrButtonStates[2] = Bar::statePressed;
    Scroll().UpdateButtonStates(false, false);
    EXPECT_EQ(Bar::stateHover, Scroll().m_arrButtonStates[1]);
    EXPECT_EQ(Bar::statePressed, Scroll().m_arrButtonStates[2]);
    Scroll().UpdateButtonStates(true, false);
    EXPECT_EQ(Bar::stateNormal, Scroll().m_arrButtonStates[1]);
    EXPECT_EQ(Bar::statePressed, Scroll().m_arrButtonStates[2]);
}

TEST_F(RibbonGalleryScroll, TheRowTestAnswersForCaptionsAndItemRowsAndSkipsOnceWhenAsked)
{
    Make(2, 12);
    const std::vector<int> rows = RowPositions();
    ASSERT_GE(rows.size(), 4u);
    // Row tops answer true, anything between them false.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        EXPECT_TRUE(Scroll().IsAtRowBoundary(rows[i])) << rows[i];
        EXPECT_FALSE(Scroll().IsAtRowBoundary(rows[i] + 1)) << rows[i] + 1;
    }
    Scroll().m_bSkipAlignment = true;
    EXPECT_FALSE(Scroll().IsAtRowBoundary(0));
    EXPECT_FALSE(Scroll().m_bSkipAlignment);
    EXPECT_TRUE(Scroll().IsAtRowBoundary(0));
}

TEST_F(RibbonGalleryScroll, OnePressOnAnAlignedViewScrollsToTheNextRowAndTheItemsFollow)
{
    Make(3, 12);
    const std::vector<int> rows = RowPositions();
    ASSERT_GE(rows.size(), 3u);
    ASSERT_LT(rows[2], Scroll().GetLastPosition());
    ASSERT_EQ(0, Pos());
    Click(ButtonPoint(Bar::buttonDown));
    EXPECT_TRUE(ScrollsTo(rows[1])) << Pos();
    // The gallery lays its items out from the bar's position.
    EXPECT_EQ(ViewTop(), m_pGallery->GetItemRect(m_pGallery->GetRootItem()->m_pFirstChild).top + rows[1]);
    WaitOutDoubleClick();
    Click(ButtonPoint(Bar::buttonDown));
    EXPECT_TRUE(ScrollsTo(rows[2])) << Pos();
    WaitOutDoubleClick();
    Click(ButtonPoint(Bar::buttonUp));
    EXPECT_TRUE(ScrollsTo(rows[1])) << Pos();
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{1, true}, {1, false}, {1, true}, {1, false}, {0, true}, {0, false}}),
              m_pGallery->calls);
}

TEST_F(RibbonGalleryScroll, HoldingReachesTheLastPositionAndAReleaseMidRowFinishesTheRow)
{
    Make(3, 12);
    const int nLast = Scroll().GetLastPosition();
    const CPoint ptDown = ButtonPoint(Bar::buttonDown);
    MoveTo(ptDown);
    LeftDown(ptDown);
    EXPECT_TRUE(PumpEachUntil([&] { return Pos() > 0; }));
    EXPECT_EQ(Bar::statePressed, Scroll().m_arrButtonStates[Bar::buttonDown]);
    EXPECT_TRUE(PumpEachUntil([&] { return Pos() == nLast; }));
    LeftUp(ptDown);
    EXPECT_TRUE(ScrollsTo(nLast));
    EXPECT_EQ(Bar::stateDisabled, Scroll().m_arrButtonStates[Bar::buttonDown]);

    // Up, released as soon as the view left a row: the scroll runs on to
    // the next row above.
    const CPoint ptUp = ButtonPoint(Bar::buttonUp);
    MoveTo(ptUp);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, ptUp);
    ASSERT_TRUE(PumpEachUntil([&] { return Pos() < nLast && !IsRowPosition(Pos()); }))
        << Pos() << " of " << nLast << ", pressed " << Scroll().m_bPressed << ", button " << Scroll().m_nCurrentButton;
    LeftUp(ptUp);
    const int nReleasedAt = Pos();
    // The row at or above the release point (the release itself may come a
    // tick or two later than the pointer's button, and a loaded machine may
    // already have scrolled on to a row when the position is read).
    const std::vector<int> rows = RowPositions();
    int nRowAbove = 0;
    for (int nRow : rows)
        if (nRow <= nReleasedAt)
            nRowAbove = nRow;
    EXPECT_TRUE(PumpEachUntil([&] { return !Scroll().m_bPressed && IsRowPosition(Pos()); })) << Pos();
    PumpFor(150);
    EXPECT_TRUE(IsRowPosition(Pos())) << Pos();
    EXPECT_LE(Pos(), nRowAbove);
    EXPECT_FALSE(Scroll().m_bPressed);
}

TEST_F(RibbonGalleryScroll, AReleaseOverAnotherButtonIsNoClickAndDropsThePress)
{
    Make(2, 12);
    const CPoint ptPopup = ButtonPoint(Bar::buttonPopup);
    const CPoint ptUp = ButtonPoint(Bar::buttonUp);
    MoveTo(ptPopup);
    LeftDown(ptPopup);
    EXPECT_TRUE(Scroll().m_bPressed);
    EXPECT_EQ(Bar::statePressed, Scroll().m_arrButtonStates[Bar::buttonPopup]);
    MoveTo(ptUp);
    LeftUp(ptUp);
    PumpFor(50);
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{2, true}}), m_pGallery->calls);
    EXPECT_FALSE(Scroll().m_bPressed);
    EXPECT_EQ(0, Pos());
    // Pressed and released on the popup button: the release is reported.
    m_pGallery->calls.clear();
    WaitOutDoubleClick();
    Click(ptPopup);
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{2, true}, {2, false}}), m_pGallery->calls);
}

TEST_F(RibbonGalleryScroll, AThrowingOverrideLeavesNothingPressedOrRepeating)
{
    Make(3, 12);
    m_pGallery->bThrow = true;
    const CPoint ptDown = ButtonPoint(Bar::buttonDown);
    MoveTo(ptDown);
    LeftDown(ptDown);
    EXPECT_TRUE(PumpEachUntil([&] { return !m_pGallery->calls.empty() && !Scroll().m_bPressed; }));
    PumpFor(100);
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{1, true}}), m_pGallery->calls);
    // (The bar may hold the capture for the hover over the button.)
    EXPECT_FALSE(Scroll().m_bPressed);
    EXPECT_NE(Bar::statePressed, Scroll().m_arrButtonStates[Bar::buttonDown]);
    LeftUp(ptDown);
    PumpFor(100);
    EXPECT_EQ(0, Pos());
    // An item click whose notification throws: the gallery goes on.
    Item* pItem = m_pGallery->GetRootItem()->m_pFirstChild->m_pFirstChild;
    const CRect rcItem = m_pGallery->GetItemRect(pItem);
    WaitOutDoubleClick();
    Click(ScreenPoint(m_pGallery->m_hWnd, rcItem.CenterPoint().x, rcItem.CenterPoint().y));
    // The click is handled once its button-up has come through (later on a
    // loaded machine); then a moment more shows it is handled once only.
    EXPECT_TRUE(PumpEachUntil([&] { return m_pGallery->nActivated > 0 && ::GetCapture() != m_pGallery->m_hWnd; }));
    PumpFor(50);
    EXPECT_EQ(1, m_pGallery->nActivated);
    EXPECT_NE(m_pGallery->m_hWnd, ::GetCapture());
    m_pGallery->bThrow = false;
    WaitOutDoubleClick();
    Click(ButtonPoint(Bar::buttonDown));
    EXPECT_TRUE(ScrollsTo(RowPositions()[1])) << Pos();
}

}  // namespace
