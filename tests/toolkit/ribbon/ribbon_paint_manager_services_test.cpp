// What the ribbon bar and page ask the paint manager: each question goes to
// its own paint-manager operation, and the bar or page uses the answer (a
// recording paint manager gives answers no default has and notes what it
// was asked with); the base answers keep the plain look.
#include <gtest/gtest.h>

#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonFileMenuButtonQuery.h"
#include "RibbonTestPaintManager.h"
#include "RibbonTestTree.h"
#include "controls/WindowTestSupport.h"

#include <functional>
#include <string>
#include <vector>

using namespace ribbonharness;

namespace {

// Answers no base gives, and a note of each question with the object it
// came with.
class CRecordingPaintManager : public CRibbonTestPaintManager {
public:
    // One question as it was asked. The pointer serves for comparing identity and is not followed,
    // so the note does not keep the asking object alive.
    struct Call {
        std::string strOperation;
        CObject* pAsking;
    };
    std::vector<Call> m_calls;
    // The answer to IsRibbonTabAnimationOff, chosen by the test; the rectangles and the foot
    // button fields below are filled in by the questions themselves.
    bool m_bTabAnimationOff = false;
    CRect m_rcTabArea, m_rcTabAreaExtended, m_rcTabAreaClient;
    CString m_strFootText;
    bool m_bFootIcon = true;

    // Counts the notes since m_calls was last cleared, so a test clears the list right before the
    // step it wants to count.
    int CountCalls(const std::string& strOperation) const
    {
        int n = 0;
        for (const Call& call : m_calls)
            n += call.strOperation == strOperation ? 1 : 0;
        return n;
    }
    // Searches from the newest note back. Null means either that the question was not asked or
    // that it was noted without an object, as the file menu's foot buttons are, so those are
    // checked by count.
    CObject* LastAsking(const std::string& strOperation) const
    {
        for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
            if (it->strOperation == strOperation)
                return it->pAsking;
        return NULL;
    }

    // The numbers given here and below differ from one another, so a question sent to the wrong
    // operation shows up as a wrong value as well as a missing note.
    int GetRibbonTabBandHeight(CExtRibbonBar* pBar, LPARAM, LPARAM) override
    {
        Note("GetRibbonTabBandHeight", pBar);
        return 31;
    }
    int GetRibbonTabBandExtraHeight(CExtRibbonBar* pBar, LPARAM, LPARAM) override
    {
        Note("GetRibbonTabBandExtraHeight", pBar);
        return 5;
    }
    int GetRibbonQatbBelowHeight(CExtRibbonPage* pPage, LPARAM) override
    {
        Note("GetRibbonQatbBelowHeight", pPage);
        return 29;
    }
    int GetRibbonQatbBandOffset(CExtRibbonPage* pPage, LPARAM) override
    {
        Note("GetRibbonQatbBandOffset", pPage);
        return 2;
    }
    // One operation answers for both sides of a group, so the side goes into the noted name and
    // each side can be counted by itself.
    int GetRibbonGroupSpacing(CExtBarButton* pButton, bool bBefore) override
    {
        Note(bBefore ? "GetRibbonGroupSpacing before" : "GetRibbonGroupSpacing after", pButton);
        return bBefore ? 7 : 4;
    }
    // Stands in for the group row when the ribbon is minimized with the quick access toolbar
    // above: 31 + 9 = 40.
    int GetRibbonMinimizedHeight(CExtRibbonPage* pPage, LPARAM) override
    {
        Note("GetRibbonMinimizedHeight", pPage);
        return 9;
    }
    int GetRibbonCaptionQatbLeft(CExtRibbonBar* pBar, LPARAM, LPARAM) override
    {
        Note("GetRibbonCaptionQatbLeft", pBar);
        return 20;
    }
    // The answer travels through the button: its size is set here, and the return value says that
    // this was done.
    bool MeasureRibbonQatbExpandButton(CDC&, CExtBarButton* pButton, LPARAM) override
    {
        Note("MeasureRibbonQatbExpandButton", pButton);
        pButton->SetSize(CSize(17, 19));
        return true;
    }
    bool PaintRibbonQatbExpandButton(CDC&, CExtBarButton* pButton, LPARAM) override
    {
        Note("PaintRibbonQatbExpandButton", pButton);
        return true;
    }
    // Notes a null object, since the query carries no asking bar. The width of 77 goes back in the
    // query, and the flag is added to those already set.
    void MeasureOrPaintRibbonFileMenuButton(CExtRibbonFileMenuButtonQuery& query, CExtCmdIcon* pIcon,
                                            LPCTSTR lpszText, LPARAM) override
    {
        Note("MeasureOrPaintRibbonFileMenuButton", NULL);
        // A missing text is written as a word of its own, so that it cannot be mistaken for an
        // empty one.
        m_strFootText = lpszText != NULL ? lpszText : _T("(null)");
        m_bFootIcon = pIcon != NULL;
        query.m_nWidth = 77;
        query.m_nFlags |= CExtRibbonFileMenuButtonQuery::flagHandled;
    }
    // Draws nothing and claims the painting as done; the base answers false, so a true result at
    // the bar must have come from here.
    bool PaintRibbonFileButtonInCaption(CDC&, CExtRibbonButtonFile* pButton, LPARAM) override
    {
        Note("PaintRibbonFileButtonInCaption", pButton);
        return true;
    }
    bool IsRibbonTabAnimationOff(CObject* pHelperSrc, LPARAM) override
    {
        Note("IsRibbonTabAnimationOff", pHelperSrc);
        return m_bTabAnimationOff;
    }
    // The rectangles are copied because they arrive as references and the test reads them after
    // the painting has returned.
    void PaintRibbonTabArea(CDC&, const RECT& rcClient, const RECT& rcTabBand, const RECT& rcTabBandExtended,
                            CExtRibbonPage* pPage, LPARAM) override
    {
        Note("PaintRibbonTabArea", pPage);
        m_rcTabAreaClient = rcClient;
        m_rcTabArea = rcTabBand;
        m_rcTabAreaExtended = rcTabBandExtended;
    }

private:
    void Note(const char* strOperation, CObject* pAsking) { m_calls.push_back({strOperation, pAsking}); }
};

// A bar that can claim to be drawn in the frame caption.
class CCaptionBar : public CExtRibbonBar {
public:
    // Set by the test, so that caption behaviour can be tried on a plain popup window without a
    // frame around it.
    bool m_bInCaption = false;
    bool IsInFrameCaption() override { return m_bInCaption; }
};

// Puts the recorder in place as the global paint manager before the bar is created, so that the
// questions asked during creation and filling reach it too.
class RibbonPaintManagerServices : public testing::Test {
protected:
    void SetUp() override
    {
        m_pPM = new CRecordingPaintManager;
        // Read before the recorder is installed. Keeping the class and not the object means
        // TearDown does not depend on the old paint manager outliving its replacement.
        m_pPrevious = g_PaintManagerHolder.GetPaintManager()->GetRuntimeClass();
        g_PaintManagerHolder.InstallPaintManager(m_pPM);
        // A popup without WS_VISIBLE: the bar has a real window to measure and draw with, but
        // nothing appears on the screen.
        ASSERT_TRUE(m_bar.CWnd::CreateEx(0, NULL, L"ribbon", WS_POPUP, 0, 0, 600, 200, NULL, NULL));
        m_tree = BuildRibbonTestTree();
        // The bar is given a plain pointer to the root; the tree stays in the fixture, which keeps
        // the nodes there while the bar's window exists.
        ASSERT_TRUE(m_bar.SetButtonsFromNode(m_tree.pRoot.get()));
    }
    void TearDown() override
    {
        // The order matters: the bar goes first and its pending messages are handled while the
        // recorder is still installed, then a new object of the earlier class takes its place for
        // the tests that follow.
        m_bar.DestroyWindow();
        controlstest::PumpPending();
        g_PaintManagerHolder.InstallPaintManager((CExtPaintManager*)m_pPrevious->CreateObject());
    }
    // The installed recorder. It is not to be used after TearDown has installed another paint
    // manager.
    CRecordingPaintManager& PM() { return *m_pPM; }

    CRecordingPaintManager* m_pPM = NULL;
    CRuntimeClass* m_pPrevious = NULL;
    CCaptionBar m_bar;
    RibbonTestTree m_tree;
};

// Calls each of the bar's getters and checks three things: the value, that the matching operation
// was asked once, and which object it was asked with.
TEST_F(RibbonPaintManagerServices, EachBandAndQuickAccessQuestionGoesToItsOwnOperation)
{
    // Stays null when the tree gave no groups, so the test stops at the next line and does not
    // index an empty array.
    CExtBarButton* pGroup = m_bar.m_arrGroupButtons.GetSize() > 0 ? m_bar.m_arrGroupButtons[0] : NULL;
    ASSERT_NE(nullptr, pGroup);
    struct Case {
        const char* strOperation;
        std::function<int()> ask;
        int nExpected;
        // The bar itself for the band questions, the group's button for the spacing.
        CObject* pAsking;
    };
    const Case cases[] = {
        {"GetRibbonTabBandHeight", [&] { return m_bar.GetTabBandHeight(); }, 31, &m_bar},
        {"GetRibbonTabBandExtraHeight", [&] { return m_bar.GetTabBandExtraHeight(); }, 5, &m_bar},
        {"GetRibbonQatbBelowHeight", [&] { return m_bar.GetQatbBelowBandHeight(); }, 29, &m_bar},
        {"GetRibbonQatbBandOffset", [&] { return m_bar.GetQatbBandExtra(); }, 2, &m_bar},
        {"GetRibbonGroupSpacing before", [&] { return m_bar.GetGroupSpacing(pGroup, true); }, 7, pGroup},
        {"GetRibbonGroupSpacing after", [&] { return m_bar.GetGroupSpacing(pGroup, false); }, 4, pGroup},
        {"GetRibbonCaptionQatbLeft", [&] { return m_bar.GetCaptionQatbLeft(); }, 20, &m_bar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strOperation);
        // Cleared for each case, because building the bar and the cases before have already left
        // notes of the same names.
        PM().m_calls.clear();
        EXPECT_EQ(c.nExpected, c.ask());
        EXPECT_EQ(1, PM().CountCalls(c.strOperation));
        EXPECT_EQ(c.pAsking, PM().LastAsking(c.strOperation));
    }
}

// Adds up the recorder's heights. The extra tab band height of 5 appears in none of the sums: it
// widens the painted background, not the ribbon.
TEST_F(RibbonPaintManagerServices, TheBandsTheSkinGivesMakeTheRibbonsHeight)
{
    // Quick access above and expanded: tabs and group row; below: the band
    // below too; minimized with the toolbar above: the minimized row.
    struct Case {
        const char* strName;
        bool bAbove, bExpanded;
        int nHeight;
    };
    // The group row comes from the test metrics and not from a number in this test, so the two
    // cannot drift apart.
    const int nRow = RibbonTestMetrics::kGroupRowHeight;
    const Case cases[] = {
        {"above, expanded", true, true, 31 + nRow},
        {"below, expanded", false, true, 31 + nRow + 29},
        {"above, minimized", true, false, 31 + 9},
        {"below, minimized", false, false, 31 + 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        m_bar.SetQatbAboveRibbon(c.bAbove, false);
        m_bar.SetRibbonExpanded(c.bExpanded, false);
        // Minimized with the toolbar below gives 31 + 29 = 60: the band below replaces the
        // minimized row of 9 and is not added to it.
        EXPECT_EQ(c.nHeight, m_bar.CalcFixedSize(600).cy);
        // The band below depends on the toolbar's place alone, so it is 29 whether the ribbon is
        // expanded or minimized.
        EXPECT_EQ(c.bAbove ? 0 : 29, m_bar.GetBottomBandHeight());
    }
}

TEST_F(RibbonPaintManagerServices, TheOverflowButtonIsSizedAndPaintedByThePaintManager)
{
    CExtRibbonButtonQuickAccessContentExpand* pExpand = m_bar.GetQatbExpandButton();
    ASSERT_NE(nullptr, pExpand);
    CClientDC dc(&m_bar);
    PM().m_calls.clear();
    // The 23 by 22 passed in differs from the recorder's 17 by 19, so the result shows whose size
    // is used.
    EXPECT_EQ(CSize(17, 19), pExpand->CalculateLayout(dc, CSize(23, 22), true));
    EXPECT_EQ(pExpand, PM().LastAsking("MeasureRibbonQatbExpandButton"));
    EXPECT_TRUE(m_bar.PaintQatbExpandButton(dc));
    EXPECT_EQ(pExpand, PM().LastAsking("PaintRibbonQatbExpandButton"));
}

TEST_F(RibbonPaintManagerServices, TheFileMenuFootButtonsAreMeasuredByThePaintManager)
{
    CExtRibbonFileMenuButtonQuery query;
    query.m_dwButton = CExtRibbonPage::fileMenuExit;
    CExtCmdIcon icon;
    CString strText;
    // The text goes in empty, and the bar supplies the one for the button named in the query
    // before it asks the paint manager.
    m_bar.OnFileMenuButtonQuery(&query, icon, strText);
    EXPECT_EQ(1, PM().CountCalls("MeasureOrPaintRibbonFileMenuButton"));
    EXPECT_EQ(77, query.m_nWidth);
    EXPECT_EQ(CString(_T("Exit")), PM().m_strFootText);
    // The image the bar loaded (bitmap 30520) is handed on; none when empty.
    EXPECT_FALSE(icon.IsEmpty());
    EXPECT_EQ(!icon.IsEmpty(), PM().m_bFootIcon);
}

// Outside the caption the bar answers false without asking; inside it asks once and passes the
// paint manager's answer on.
TEST_F(RibbonPaintManagerServices, TheFileButtonInTheCaptionIsLeftToThePaintManager)
{
    CExtRibbonButtonFile* pFile = m_bar.GetFileButton();
    ASSERT_NE(nullptr, pFile);
    CClientDC dc(&m_bar);
    struct Case {
        bool bInCaption;
        bool bPaintedByPM;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.bInCaption);
        m_bar.m_bInCaption = c.bInCaption;
        PM().m_calls.clear();
        EXPECT_EQ(c.bPaintedByPM, m_bar.PaintFileButtonInCaption(dc));
        EXPECT_EQ(c.bPaintedByPM ? 1 : 0, PM().CountCalls("PaintRibbonFileButtonInCaption"));
    }
    m_bar.m_bInCaption = false;
}

// The tab band is 31 high, and the extended one adds the extra 5, so it ends at 36. Both run
// across the full 600 pixels of the bar.
TEST_F(RibbonPaintManagerServices, TheTabBandBackgroundIsPaintedWithTheBandAndItsExtraHeight)
{
    m_bar.SetWindowPos(NULL, 0, 0, 600, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    // An off-screen image of the bar's size: every band is visible in it.
    CClientDC dcScreen(NULL);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcScreen, 600, 200));
    // The old bitmap is kept to be selected again at the end: a bitmap cannot be deleted while
    // selected, and bmp is destroyed before dc.
    CBitmap* pOldBitmap = dc.SelectObject(&bmp);
    for (bool bAnimationOff : {false, true}) {
        SCOPED_TRACE(bAnimationOff);
        PM().m_bTabAnimationOff = bAnimationOff;
        m_bar.m_nTransparentPainting = 0x01;
        PM().m_calls.clear();
        m_bar.DoPaintBackground(&dc);
        // The background is painted with either answer; the loop shows that the question is asked
        // once and that the rectangles do not depend on it.
        EXPECT_EQ(1, PM().CountCalls("IsRibbonTabAnimationOff"));
        // Asserted, because the rectangles checked below mean something only if this pass made the
        // call; otherwise they would be left from the pass before.
        ASSERT_EQ(1, PM().CountCalls("PaintRibbonTabArea"));
        EXPECT_EQ(&m_bar, PM().LastAsking("PaintRibbonTabArea"));
        EXPECT_EQ(CRect(0, 0, 600, 200), PM().m_rcTabAreaClient);
        EXPECT_EQ(CRect(0, 0, 600, 31), PM().m_rcTabArea);
        EXPECT_EQ(CRect(0, 0, 600, 36), PM().m_rcTabAreaExtended);
    }
    m_bar.m_nTransparentPainting = 0;
    dc.SelectObject(pOldBitmap);
}

// The plain look's answers keep the ribbon as it was before skins could
// change them.
TEST(RibbonPaintManagerBase, ThePlainAnswers)
{
    // Made directly and not installed, so the base class answers for itself. Most questions are
    // asked with a null bar, page or button, which the plain answers have to accept.
    CExtPaintManagerXP pm;
    CClientDC dcScreen(NULL);
    EXPECT_EQ(pm.RibbonGetTabHeight(), pm.GetRibbonTabBandHeight(NULL));
    EXPECT_EQ(0, pm.GetRibbonTabBandExtraHeight(NULL));
    EXPECT_EQ(0, pm.GetRibbonQatbBandOffset(NULL));
    // The second argument of ScaleDpi is 1 for heights and 0 for the width further down, so the
    // expected values follow the screen's scaling.
    EXPECT_EQ(pm.ScaleDpi(24, 1), pm.GetRibbonQatbBelowHeight(NULL));
    EXPECT_EQ(1, pm.GetRibbonGroupSpacing(NULL, true));
    EXPECT_EQ(0, pm.GetRibbonMinimizedHeight(NULL));
    EXPECT_FALSE(pm.IsRibbonTabAnimationOff(NULL));
    // Starts away from zero, so the zeros expected below prove that the call writes the offset and
    // does not just leave it alone.
    POINT pt = {5, 5};
    pm.GetRibbonQatbMenuOffset(&pt, &dcScreen, NULL);
    EXPECT_EQ(0, pt.x);
    EXPECT_EQ(0, pt.y);
    EXPECT_EQ(-1, pm.GetRibbonCaptionQatbLeft(NULL));
    EXPECT_EQ(0, pm.GetRibbonCaptionQatbEndWidth(true));
    // Four different numbers, so that any side the call moved or swapped would show.
    CRect rc(1, 2, 3, 4);
    pm.AdjustRibbonCaptionQatbButtonRect(NULL, rc, NULL);
    EXPECT_EQ(CRect(1, 2, 3, 4), rc);
    EXPECT_EQ(nullptr, pm.CreateNcFrameRegionEx(CRect(0, 0, 100, 100), NULL));
    EXPECT_FALSE(pm.LayoutRibbonFileButtonInCaption(dcScreen, NULL, NULL));
    EXPECT_FALSE(pm.PaintRibbonFileButtonInCaption(dcScreen, NULL));
    // The overflow button: 13 by 22 (scaled); nothing without a button.
    CExtRibbonButtonQuickAccessContentExpand expand(NULL);
    EXPECT_TRUE(pm.MeasureRibbonQatbExpandButton(dcScreen, &expand));
    EXPECT_EQ(CSize(pm.ScaleDpi(13, 0), pm.ScaleDpi(22, 1)), expand.GetSize());
    EXPECT_FALSE(pm.MeasureRibbonQatbExpandButton(dcScreen, NULL));
    EXPECT_FALSE(pm.PaintRibbonQatbExpandButton(dcScreen, NULL));
    // A frame with the ribbon in its caption: no glass over the tab band,
    // no icon, the caption text centred on one line; option pages unthemed.
    EXPECT_FALSE(pm.IsRibbonGlassOverTabBand(NULL));
    EXPECT_FALSE(pm.IsNcFrameIconShownWithRibbon(NULL));
    EXPECT_EQ(UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE), pm.GetNcFrameCaptionTextFormat(NULL));
    EXPECT_FALSE(pm.IsRibbonOptionsPageThemed());
    // MARGINS lists left, right, top and bottom, so the 3 is the top margin, and it stays 3
    // because the plain look has no glass over the tab band.
    MARGINS margins = {1, 2, 3, 4};
    pm.AdjustRibbonGlassMargins(margins, NULL);
    EXPECT_EQ(3, margins.cyTopHeight);
}

// Glass that reaches over the tab band adds the band's height to the top
// margin, and only then.
class CGlassOverTabsPaintManager : public CExtPaintManagerXP {
public:
    // Switched between the two passes of the test, so that one object is checked both with and
    // without glass over the tabs.
    bool m_bOverTabs = false;
    bool IsRibbonGlassOverTabBand(CExtRibbonBar*) override { return m_bOverTabs; }
};

TEST(RibbonPaintManagerBase, GlassOverTheTabBandGrowsTheTopMargin)
{
    CGlassOverTabsPaintManager pm;
    // Has no window; the tab band's height can be asked for without one.
    CExtRibbonBar bar;
    // With a height of 0 both passes would expect the same margin and the test would prove
    // nothing.
    ASSERT_LT(0, bar.GetTabBandHeight());
    for (const bool bOverTabs : {false, true}) {
        pm.m_bOverTabs = bOverTabs;
        // Starts at 5, so the band's height must be added and not just assigned: a band of 24
        // would give 29.
        MARGINS margins = {0, 0, 5, 0};
        pm.AdjustRibbonGlassMargins(margins, &bar);
        EXPECT_EQ(bOverTabs ? 5 + bar.GetTabBandHeight() : 5, margins.cyTopHeight) << bOverTabs;
    }
}

// A skin that keeps its band height below the ribbon as a stored metric
// gets it to the ribbon; the metric's absence gives the plain height.
class CStoredMetricPaintManager : public CExtPaintManagerXP {
public:
    int m_nStored = 0;
    // Metrics other than 2 answer 0, so a height looked up under another number would fall back to
    // the plain one and fail the second check.
    int RibbonGetMetric(int nMetric, CObject*, LPARAM) override { return nMetric == 2 ? m_nStored : 0; }
};

// A stored 0 counts as no metric and gives 24 scaled to the screen; a stored 26 is used as it is,
// without scaling.
TEST(RibbonPaintManagerBase, TheBandBelowTakesAStoredHeight)
{
    CStoredMetricPaintManager pm;
    EXPECT_EQ(pm.ScaleDpi(24, 1), pm.GetRibbonQatbBelowHeight(NULL));
    pm.m_nStored = 26;
    EXPECT_EQ(26, pm.GetRibbonQatbBelowHeight(NULL));
}

// The foot buttons in the plain look: text and 10 pixels of room, 5 more
// and the icon's width with an icon; painting leaves the record handled.
TEST(RibbonPaintManagerBase, TheFootButtonsMeasureTextIconAndRoom)
{
    CExtPaintManagerXP pm;
    // Has to come before the measuring below, which selects one of the paint manager's own fonts
    // into the device context.
    pm.InitSegoeFonts();
    CClientDC dcScreen(NULL);
    // The expected width is measured with the auxiliary font, not the device context's default
    // one; the old font is put back once the text is measured.
    HGDIOBJ hOld = ::SelectObject(dcScreen.GetSafeHdc(), pm.m_FontAuxiliary0.GetSafeHandle());
    CRect rcText(0, 0, 0, 0);
    ::DrawText(dcScreen.GetSafeHdc(), _T("Options"), -1, &rcText, DT_SINGLELINE | DT_CALCRECT);
    ::SelectObject(dcScreen.GetSafeHdc(), hOld);
    CExtCmdIcon icon;
    // A real image 16 pixels wide, because its width is part of the sum expected below.
    ASSERT_TRUE(icon.m_bmpNormal.CreateFilled(RGB(10, 20, 30), CSize(16, 16)));
    struct Case {
        const char* strName;
        CExtCmdIcon* pIcon;
        int nWidth;
    };
    // 31 is the 10 pixels of room, 5 more for the icon and the icon's own 16. With a text 40 wide
    // the two cases give 50 and 71.
    const Case cases[] = {{"text only", NULL, rcText.Width() + 10}, {"with an icon", &icon, rcText.Width() + 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        // A new query for each case, so that neither the width nor the handled flag can be left
        // over from the one before.
        CExtRibbonFileMenuButtonQuery query;
        pm.MeasureOrPaintRibbonFileMenuButton(query, c.pIcon, _T("Options"));
        EXPECT_EQ(c.nWidth, query.m_nWidth);
        EXPECT_NE(0, query.m_nFlags & CExtRibbonFileMenuButtonQuery::flagHandled);
    }
}

} // namespace
