// Filling a shown task area is lazy: a page inserted without selecting it
// only marks the strip's layout due, the container's layout lays the strip
// out in its band, and the strip paints once, at the next WM_PAINT. A move
// or a frame change of the strip costs no layout pass, and a layout made in
// a parent's query rectangle is not the one the next paint uses.
#include <gtest/gtest.h>

#include "ExtTabPageContainerWnd.h"
#include "../controls/WindowTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace controlstest;

// Counts the layout passes that ran (the layout was due) and the paints.
class CCountingStrip : public CExtTWPC<CExtTabOneNoteWnd> {
public:
    int nLayouts = 0;
    int nPaints = 0;
    bool RecalcLayout() override
    {
        if (m_hWnd != NULL && IsLayoutDirty())
            ++nLayouts;
        return CExtTWPC<CExtTabOneNoteWnd>::RecalcLayout();
    }
    void DoPaint(CDC* pDC, CRect& rcClient) override
    {
        ++nPaints;
        CExtTWPC<CExtTabOneNoteWnd>::DoPaint(pDC, rcClient);
    }
};

class CCountingTaskArea : public CExtTabPageContainerOneNoteWnd {
public:
    CCountingStrip* Strip() { return static_cast<CCountingStrip*>(GetTabWindow()); }
    CExtTabWnd* CreateTabStripObject() override
    {
        CCountingStrip* pStrip = new CCountingStrip;
        pStrip->m_bReflectParentSizing = true;
        return pStrip;
    }
};

class TabLazyLayout : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"P", WS_POPUP | WS_VISIBLE,
                                      CRect(0, 0, 600, 300), NULL, 0));
        ASSERT_TRUE(m_area.Create(&m_parent, CRect(0, 0, 600, 300), 0xE900));
        m_area.SetOrientation(0);
        m_area.EnableCloseButtonShown(true);
        m_area.GetTabWindow()->ModifyTabStyle(0, CExtTabWnd::tabBoldSelection);
        UpdateNow(m_parent.m_hWnd);
    }
    void TearDown() override
    {
        m_area.DeleteAllPages(true);
        m_area.DestroyWindow();
        m_parent.DestroyWindow();
    }
    void Insert(int nPages)
    {
        for (int i = 0; i < nPages; ++i) {
            m_pages.push_back(std::make_unique<CWnd>());
            CWnd* pPage = m_pages.back().get();
            pPage->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 0);
            const std::wstring sText = L"Task " + std::to_wstring(m_area.GetPageCount() + 1);
            ASSERT_TRUE(m_area.InsertPageWindow(pPage, sText.c_str(), NULL, true, -1, false));
        }
    }
    std::vector<CRect> ItemRects()
    {
        std::vector<CRect> rects;
        CExtTabWnd* pStrip = m_area.GetTabWindow();
        for (int i = 0; i < pStrip->GetItemCount(); ++i)
            rects.push_back(pStrip->GetItemClientRect(i));
        return rects;
    }
    CWnd m_parent;
    CCountingTaskArea m_area;
    std::vector<std::unique_ptr<CWnd>> m_pages;
};

TEST_F(TabLazyLayout, PagesInsertedWithoutSelectingLayTheStripOutTwiceEachAndPaintItOnceLater)
{
    Insert(1); // the first page selects itself
    UpdateNow(m_parent.m_hWnd);
    CCountingStrip* pStrip = m_area.Strip();
    ASSERT_NE(nullptr, pStrip);
    pStrip->nLayouts = pStrip->nPaints = 0;
    const int nInserted = 30;
    Insert(nInserted);
    // One pass in the container's band query, one in the strip's own
    // client rectangle; no paint until the message loop asks for one.
    EXPECT_LE(pStrip->nLayouts, 2 * nInserted);
    EXPECT_GE(pStrip->nLayouts, nInserted);
    EXPECT_EQ(0, pStrip->nPaints);
    UpdateNow(m_parent.m_hWnd);
    EXPECT_EQ(1, pStrip->nPaints);
    EXPECT_EQ(nInserted + 1, m_area.GetPageCount());
    EXPECT_EQ(0, m_area.GetCurPage());
}

TEST_F(TabLazyLayout, TheLazilyFilledStripIsLaidOutAsAFullLayoutWouldLayItOut)
{
    Insert(25);
    UpdateNow(m_parent.m_hWnd);
    CExtTabWnd* pStrip = m_area.GetTabWindow();
    EXPECT_FALSE(pStrip->IsLayoutDirty());
    const std::vector<CRect> lazy = ItemRects();
    const CRect rcArea = pStrip->GetItemAreaRect();
    pStrip->InvalidateLayout(true);
    EXPECT_EQ(lazy, ItemRects());
    EXPECT_EQ(rcArea, CRect(pStrip->GetItemAreaRect()));
    // Items past the strip's end scroll: the Next button is enabled.
    EXPECT_NE(0u, pStrip->GetTabStyle() & CExtTabWnd::tabNextEnabled);
}

TEST_F(TabLazyLayout, AMoveOrAFrameChangeOfTheStripCostsNoLayoutPass)
{
    Insert(10);
    UpdateNow(m_parent.m_hWnd);
    CCountingStrip* pStrip = m_area.Strip();
    pStrip->nLayouts = 0;
    CRect rc;
    pStrip->GetWindowRect(&rc);
    m_area.ScreenToClient(&rc);
    pStrip->SetWindowPos(NULL, rc.left + 3, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pStrip->SetWindowPos(NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(0, pStrip->nLayouts);
    // A new size does lay it out again.
    pStrip->SetWindowPos(NULL, 0, 0, rc.Width() - 40, rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(1, pStrip->nLayouts);
}

TEST_F(TabLazyLayout, ALayoutMadeInAParentsQueryRectangleIsNotTheOneThePaintUses)
{
    Insert(10);
    UpdateNow(m_parent.m_hWnd);
    CExtTabWnd* pStrip = m_area.GetTabWindow();
    const CRect rcFrame = pStrip->GetFrameRect();
    // A query pass in a taller rectangle lays the strip out there.
    AFX_SIZEPARENTPARAMS layout = {};
    layout.rect = CRect(0, 0, 600, 900);
    pStrip->SendMessage(WM_SIZEPARENT, 0, (LPARAM)&layout);
    EXPECT_NE(rcFrame, CRect(pStrip->GetFrameRect()));
    // The next paint lays it out in its own client rectangle again.
    mfctest::Canvas canvas(600, 60);
    pStrip->SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Handle(), PRF_CLIENT);
    EXPECT_EQ(rcFrame, CRect(pStrip->GetFrameRect()));
}

} // namespace
