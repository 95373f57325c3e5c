// What a skin decides for a tab strip: the places of the strip's buttons
// (each button asked once per layout, by its hit code) and whether the
// strip repaints as the hovered item changes.
#include <gtest/gtest.h>

#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtTabWnd.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Moves every strip button by a fixed offset, notes the hit codes it was
// asked for, and answers a set value to the hover question.
class CButtonMovingSkin : public CExtPaintManagerXP {
public:
    CPoint m_ptMove = CPoint(5, 2);
    bool m_bHoverRepaint = false;
    std::vector<LPARAM> m_codes;
    void AdjustTabButtonRect(RECT& rcButton, CObject* pTabWnd, LPARAM lParam) override
    {
        EXPECT_TRUE(pTabWnd != NULL && pTabWnd->IsKindOf(RUNTIME_CLASS(CExtTabWnd)));
        m_codes.push_back(lParam);
        ::OffsetRect(&rcButton, m_ptMove.x, m_ptMove.y);
    }
    bool QueryTabStripSkin(CObject*, LPARAM) override { return m_bHoverRepaint; }
};

const int kButtonCodes[] = {CExtTabWnd::hitPrevious, CExtTabWnd::hitNext, CExtTabWnd::hitHelp,
                            CExtTabWnd::hitClose,    CExtTabWnd::hitTabList, CExtTabWnd::hitHome,
                            CExtTabWnd::hitEnd};
const DWORD kAllButtons = CExtTabWnd::tabShowHelp | CExtTabWnd::tabShowClose | CExtTabWnd::tabShowTabList |
                          CExtTabWnd::tabShowHome | CExtTabWnd::tabShowEnd;

class TabSkinSlots : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP,
                                      CRect(0, 0, 800, 400), NULL, 0));
    }
    void TearDown() override
    {
        if (m_strip.GetSafeHwnd() != NULL)
            m_strip.DestroyWindow();
        m_parent.DestroyWindow();
        g_PaintManagerHolder.InstallPaintManager(NULL);
    }
    // Every button's rectangle after a fresh layout, by hit code.
    std::map<int, CRect> ButtonRects()
    {
        m_strip.InvalidateLayout(false);
        m_strip.RecalcLayout();
        std::map<int, CRect> rects;
        for (int nCode : kButtonCodes)
            rects[nCode] = m_strip.GetButtonRect(nCode);
        return rects;
    }
    CWnd m_parent;
    CExtTabWnd m_strip;
};

TEST_F(TabSkinSlots, TheSkinMovesEachShownButtonOnceAndLeavesTheOthersEmpty)
{
    struct Case {
        DWORD dwStyle;
        CRect rc;
        int nShown;  // buttons with a place
    } cases[] = {
        {DWORD(0) | kAllButtons, CRect(0, 0, 400, 30), 7},
        {DWORD(2) | kAllButtons, CRect(0, 0, 30, 400), 7},
        {DWORD(0) | CExtTabWnd::tabShowClose | CExtTabWnd::tabNoScrolling, CRect(0, 0, 400, 30), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwStyle);
        ASSERT_TRUE(m_strip.Create(&m_parent, c.rc, 10, WS_CHILD, c.dwStyle));
        for (int i = 0; i < 12; ++i)
            m_strip.InsertItem(L"A rather long item");
        const std::map<int, CRect> before = ButtonRects();
        CButtonMovingSkin* pSkin = new CButtonMovingSkin;
        ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pSkin));
        const std::map<int, CRect> after = ButtonRects();
        int nShown = 0;
        for (int nCode : kButtonCodes) {
            SCOPED_TRACE(nCode);
            const CRect& rcBefore = before.at(nCode);
            if (rcBefore.IsRectEmpty()) {
                EXPECT_TRUE(after.at(nCode).IsRectEmpty());
                continue;
            }
            ++nShown;
            EXPECT_EQ(rcBefore + pSkin->m_ptMove, after.at(nCode));
        }
        EXPECT_EQ(c.nShown, nShown);
        // Asked once for each button with a place, by its own hit code.
        std::vector<LPARAM> expected;
        for (int nCode : kButtonCodes)
            if (!before.at(nCode).IsRectEmpty())
                expected.push_back(nCode);
        std::vector<LPARAM> asked = pSkin->m_codes;
        std::sort(asked.begin(), asked.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, asked);
        g_PaintManagerHolder.InstallPaintManager(NULL);
        m_strip.DestroyWindow();
    }
}

TEST_F(TabSkinSlots, TheStripRepaintsOnHoverWhenTheSkinSaysItsItemsChangeOrItsItemsHaveCloseButtons)
{
    ASSERT_TRUE(m_strip.Create(&m_parent, CRect(0, 0, 400, 30), 10, WS_CHILD, 0));
    CButtonMovingSkin* pSkin = new CButtonMovingSkin;
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pSkin));
    const struct {
        bool bSkinSays;
        bool bCloseButtons;
        bool bRepaint;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        pSkin->m_bHoverRepaint = c.bSkinSays;
        const DWORD dwClose = CExtTabWnd::tabExItemCloseButtons;
        m_strip.ModifyTabStyleEx(c.bCloseButtons ? 0 : dwClose, c.bCloseButtons ? dwClose : 0, false);
        EXPECT_EQ(c.bRepaint, m_strip.IsHoverRepaintNeeded()) << c.bSkinSays << c.bCloseButtons;
    }
    // The program's own skin keeps a plain strip still under the pointer.
    g_PaintManagerHolder.InstallPaintManager(NULL);
    m_strip.ModifyTabStyleEx(CExtTabWnd::tabExItemCloseButtons, 0, false);
    EXPECT_FALSE(m_strip.IsHoverRepaintNeeded());
}

} // namespace
