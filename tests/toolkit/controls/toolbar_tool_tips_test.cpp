// Edits and combo boxes sitting on a toolbar ask the toolbar for their tool
// tip: the toolbar's hit test gets the point and the tool rectangle in its
// own client coordinates, the control shows the text the toolbar gives in its
// own tooltip and answers -1; without a toolbar parent the toolbar is never
// asked. The toolbar here is a minimal test window of the toolbar class that
// answers the hit test with a text of its own.
#include <gtest/gtest.h>

#include "ExtComboBox.h"
#include "ExtEdit.h"
#include "ExtToolControlBar.h"
#include "WindowTestSupport.h"

#include <cstdlib>
#include <cwchar>

using namespace controlstest;

namespace {

class CAnsweringToolbar : public CExtToolControlBar {
public:
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        auto* pThis = const_cast<CAnsweringToolbar*>(this);
        ++pThis->m_nAsked;
        pThis->m_ptAsked = point;
        if (pTI != NULL) {
            pThis->m_rcAsked = pTI->rect;
            if (!m_strTip.IsEmpty()) {
                // The caller frees the text, as with any tool hit test.
                const size_t nChars = (size_t)m_strTip.GetLength() + 1;
                pTI->lpszText = (LPWSTR)::malloc(nChars * sizeof(wchar_t));
                ::wcscpy(pTI->lpszText, m_strTip);
            }
        }
        return 7;
    }
    CString m_strTip;
    int m_nAsked = 0;
    CPoint m_ptAsked;
    CRect m_rcAsked;
};

class ToolbarToolTips : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"Parent", WS_POPUP | WS_CLIPCHILDREN,
                                      CRect(0, 0, 400, 200), NULL, 0));
        ASSERT_TRUE(m_bar.CWnd::CreateEx(0, AfxRegisterWndClass(0), L"Bar", WS_CHILD | WS_VISIBLE,
                                         CRect(10, 20, 390, 60), &m_parent, 0xE800));
    }
    void TearDown() override
    {
        if (m_bar.GetSafeHwnd() != NULL)
            m_bar.DestroyWindow();
        m_parent.DestroyWindow();
        PumpPending();
    }
    // The point and rectangle the toolbar should be asked with.
    CPoint InBar(CWnd& control, CPoint pt)
    {
        control.ClientToScreen(&pt);
        m_bar.ScreenToClient(&pt);
        return pt;
    }
    static CString TipText(CToolTipCtrl& tip, CWnd* pControl)
    {
        if (tip.GetSafeHwnd() == NULL)
            return L"<no tip>";
        wchar_t szText[256] = {};
        TOOLINFOW ti = {};
        ti.cbSize = sizeof ti;
        ti.hwnd = pControl->GetSafeHwnd();
        ti.uId = 1;
        ti.lpszText = szText;
        tip.SendMessage(TTM_GETTEXTW, 256, (LPARAM)&ti);
        return szText;
    }

    CWnd m_parent;
    CAnsweringToolbar m_bar;
};

} // namespace

TEST_F(ToolbarToolTips, EditAsksTheToolbarAndShowsItsText)
{
    CExtEdit edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(50, 5, 200, 30), &m_bar,
                              101));
    m_bar.m_strTip = L"Find the text";
    TOOLINFO ti = {};
    ti.cbSize = sizeof ti;
    ti.rect = CRect(0, 0, 40, 10);
    EXPECT_EQ(-1, edit.OnToolHitTest(CPoint(4, 3), &ti));
    EXPECT_EQ(1, m_bar.m_nAsked);
    EXPECT_EQ(InBar(edit, CPoint(4, 3)), m_bar.m_ptAsked);
    EXPECT_EQ(CRect(InBar(edit, CPoint(0, 0)), CSize(40, 10)), m_bar.m_rcAsked);
    EXPECT_EQ(CString(L"Find the text"), TipText(edit.m_wndToolTip, &edit));

    // A toolbar with no text for the point: no tip, still -1.
    CExtEdit second;
    ASSERT_TRUE(second.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(210, 5, 300, 30), &m_bar,
                                102));
    m_bar.m_strTip.Empty();
    EXPECT_EQ(-1, second.OnToolHitTest(CPoint(2, 2), &ti));
    EXPECT_EQ(2, m_bar.m_nAsked);
    EXPECT_EQ(nullptr, second.m_wndToolTip.GetSafeHwnd());
    second.DestroyWindow();
    edit.DestroyWindow();
}

TEST_F(ToolbarToolTips, ComboBoxAsksTheToolbarAndShowsItsText)
{
    CExtComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL, CRect(50, 5, 250, 150), &m_bar, 103));
    m_bar.m_strTip = L"Pick a size";
    TOOLINFO ti = {};
    ti.cbSize = sizeof ti;
    ti.rect = CRect(1, 2, 30, 12);
    EXPECT_EQ(-1, combo.OnToolHitTest(CPoint(6, 5), &ti));
    EXPECT_EQ(1, m_bar.m_nAsked);
    EXPECT_EQ(InBar(combo, CPoint(6, 5)), m_bar.m_ptAsked);
    EXPECT_EQ(CRect(InBar(combo, CPoint(1, 2)), CSize(29, 10)), m_bar.m_rcAsked);
    EXPECT_EQ(CString(L"Pick a size"), TipText(combo.m_wndToolTip, &combo));
    combo.DestroyWindow();
}

TEST_F(ToolbarToolTips, ControlsOutsideAToolbarNeverAskIt)
{
    CExtEdit edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(10, 100, 200, 125),
                              &m_parent, 104));
    CExtComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL, CRect(210, 100, 390, 190), &m_parent,
                             105));
    m_bar.m_strTip = L"Never";
    TOOLINFO ti = {};
    ti.cbSize = sizeof ti;
    edit.OnToolHitTest(CPoint(3, 3), &ti);
    combo.OnToolHitTest(CPoint(3, 3), &ti);
    EXPECT_EQ(0, m_bar.m_nAsked);
    EXPECT_EQ(nullptr, edit.m_wndToolTip.GetSafeHwnd());
    EXPECT_EQ(nullptr, combo.m_wndToolTip.GetSafeHwnd());
    if (ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK)
        ::free(ti.lpszText);
    combo.DestroyWindow();
    edit.DestroyWindow();
}
