// Test runs alone: it clicks, holds, turns the wheel and types with the real
// pointer and keyboard, and checks the focus.
//
// The tool box under the user's hand: another caption slides open in 17
// steps, group mode toggles on release, Ctrl+wheel switches groups, the
// wheel scrolls the open group, arrows move by rows and across groups, a
// held scroll button repeats and pauses off the button, and the in-place
// editor (double click opens it; Enter, a click on the tool box and Escape
// keep the new text, another window drops it).
#include <gtest/gtest.h>

#include <afxwin.h>

#include "ExtToolBoxWnd.h"
#include "controls/WindowTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace controlstest;
typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA BoxItem;

class CCountingToolBox : public CExtToolBoxWnd {
public:
    int nClicks = 0;
    int nPaints = 0;
    void OnItemClick(BoxItem* pItem) override
    {
        (void)pItem;
        nClicks++;
    }
    void PaintContent(CDC& dc) override
    {
        nPaints++;
        CExtToolBoxWnd::PaintContent(dc);
    }
};

class ToolBoxInput : public ::testing::Test {
protected:
    static CWnd* s_pParent;
    static CEdit* s_pOther;
    std::unique_ptr<CCountingToolBox> m_pWnd;
    std::map<std::string, BoxItem*> m;

    static void SetUpTestSuite()
    {
        s_pParent = new CWnd;
        ASSERT_TRUE(s_pParent->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)),
                                        L"Tools", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(100, 100, 500, 460),
                                        NULL, 0));
        s_pOther = new CEdit;
        ASSERT_TRUE(s_pOther->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(250, 10, 390, 40), s_pParent, 5));
        PumpFor(50);
    }
    static void TearDownTestSuite()
    {
        s_pParent->DestroyWindow();
        delete s_pParent;
        delete s_pOther;
        s_pParent = nullptr;
        s_pOther = nullptr;
    }
    void SetUp() override { ::SetForegroundWindow(s_pParent->m_hWnd); }
    void TearDown() override
    {
        MoveTo(CPoint(5, 5));
        if (m_pWnd != nullptr && m_pWnd->m_hWnd != NULL)
            m_pWnd->DestroyWindow();
        m_pWnd.reset();
        m.clear();
        PumpPending();
    }
    void Make(DWORD dwStyle)
    {
        m_pWnd.reset(new CCountingToolBox);
        ASSERT_TRUE(m_pWnd->Create(s_pParent, CRect(0, 0, 200, 300), 100,
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, dwStyle));
    }
    BoxItem* Group(const std::string& name, bool bList, int nItems, const std::string& prefix)
    {
        BoxItem* g = m_pWnd->InsertItem(NULL, std::wstring(name.begin(), name.end()).c_str(), NULL, -1, false);
        m[name] = g;
        if (!bList)
            g->ModifyState(0, CExtToolBoxWnd::itemListView);
        for (int i = 0; i < nItems; i++) {
            const std::string n = prefix + std::to_string(i);
            m[n] = m_pWnd->InsertItem(g, std::wstring(n.begin(), n.end()).c_str(), NULL, -1, false);
            m[n]->ModifyState(CExtToolBoxWnd::itemEditable);
        }
        return g;
    }
    void Show()
    {
        m_pWnd->UpdateToolBox(true, false);
        UpdateNow(m_pWnd->m_hWnd);
    }
    CPoint At(BoxItem* p)
    {
        const CRect rc = m_pWnd->GetItemRect(p);
        return ScreenPoint(m_pWnd->m_hWnd, rc.left + 8, rc.CenterPoint().y);
    }
    CPoint AtClient(CPoint pt) { return ScreenPoint(m_pWnd->m_hWnd, pt.x, pt.y); }
};

CWnd* ToolBoxInput::s_pParent = nullptr;
CEdit* ToolBoxInput::s_pOther = nullptr;

TEST_F(ToolBoxInput, AnotherCaptionSlidesOpenInSeventeenStepsAndTheSameCaptionDoesNot)
{
    Make(CExtToolBoxWnd::tbsDefault);
    Group("One", true, 4, "a");
    Group("Two", true, 4, "b");
    Group("Three", true, 4, "c");
    ASSERT_TRUE(m_pWnd->SelectItem(m["One"], false, false));
    Show();
    const int nBefore = m_pWnd->nPaints;
    Click(At(m["Three"]));
    PumpFor(20);
    EXPECT_EQ(m["Three"], m_pWnd->GetActiveGroup());
    EXPECT_EQ(CExtToolBoxWnd::itemActive, m["Three"]->GetState() & CExtToolBoxWnd::itemActive);
    EXPECT_EQ(0u, m["One"]->GetState() & (CExtToolBoxWnd::itemActive | CExtToolBoxWnd::itemLeaving));
    EXPECT_EQ(-1, m_pWnd->m_nSwitchPercent);
    // 17 steps painted at once, then the final state.
    EXPECT_GE(m_pWnd->nPaints - nBefore, 17);
    EXPECT_EQ(1, m_pWnd->nClicks);
    // The same caption again: no slide. A slide paints its 17 steps; the
    // click itself repaints the caption's pressed and hover looks, and on a
    // loaded machine a repaint more may come between them.
    const int nAgain = m_pWnd->nPaints;
    Click(At(m["Three"]));
    PumpFor(20);
    EXPECT_LT(m_pWnd->nPaints - nAgain, 10);
    EXPECT_EQ(m["Three"], m_pWnd->GetActiveGroup());
}

TEST_F(ToolBoxInput, InGroupModeReleasingOverACaptionTogglesIt)
{
    Make(CExtToolBoxWnd::tbsDefault | CExtToolBoxWnd::tbsGroupMode);
    Group("One", true, 3, "a");
    Group("Two", true, 3, "b");
    Show();
    Click(At(m["Two"]));
    EXPECT_TRUE(m_pWnd->IsGroupExpanded(m["Two"]));
    // Away from the first click, so that it is no double click.
    Click(At(m["Two"]) + CSize(40, 0));
    EXPECT_FALSE(m_pWnd->IsGroupExpanded(m["Two"]));
    // A release elsewhere does nothing.
    MoveTo(At(m["One"]));
    LeftDown(At(m["One"]));
    LeftUp(At(m["Two"]));
    EXPECT_FALSE(m_pWnd->IsGroupExpanded(m["One"]));
    EXPECT_EQ(nullptr, m_pWnd->m_pPressedItem);
}

TEST_F(ToolBoxInput, CtrlWheelSwitchesGroupsAndTheWheelScrollsTheOpenGroup)
{
    Make(CExtToolBoxWnd::tbsDefault);
    Group("One", true, 30, "a");
    Group("Two", true, 3, "b");
    ASSERT_TRUE(m_pWnd->SelectItem(m["One"], false, false));
    Show();
    const CPoint pt = At(m["a2"]);
    MoveTo(pt);
    Wheel(pt, -WHEEL_DELTA);
    PumpFor(20);
    EXPECT_EQ(m["a0"]->GetSize().cy + 1, m_pWnd->GetGroupScrollPos());
    Wheel(pt, WHEEL_DELTA);
    PumpFor(20);
    EXPECT_EQ(0, m_pWnd->GetGroupScrollPos());
    KeyEvent(VK_CONTROL, false);
    Wheel(pt, -WHEEL_DELTA);
    KeyEvent(VK_CONTROL, true);
    PumpFor(50);
    EXPECT_EQ(m["Two"], m_pWnd->GetActiveGroup());
}

TEST_F(ToolBoxInput, ArrowsMoveByRowsAndWithOneSelectionAcrossGroups)
{
    Make(CExtToolBoxWnd::tbsDefault | CExtToolBoxWnd::tbsGroupMode | CExtToolBoxWnd::tbsOneSelection);
    Group("One", false, 6, "a");
    Group("Two", false, 6, "b");
    Group("List", true, 3, "c");
    m_pWnd->m_sizeItemMargins = CSize(19, 5); // 44-pixel cells: 4 in a row of 200
    m_pWnd->ExpandAllGroups(2, false, false);
    ASSERT_TRUE(m_pWnd->SelectItem(m["a1"], true, true));
    Show();
    m_pWnd->SetFocus();
    PumpFor(20);
    KeyPress(VK_DOWN);
    EXPECT_EQ(CExtToolBoxWnd::itemSelected, m["a5"]->GetState() & CExtToolBoxWnd::itemSelected);
    KeyPress(VK_DOWN);
    EXPECT_EQ(CExtToolBoxWnd::itemSelected, m["b1"]->GetState() & CExtToolBoxWnd::itemSelected);
    EXPECT_EQ(0u, m["a5"]->GetState() & CExtToolBoxWnd::itemSelected);
    EXPECT_EQ(m["Two"], m_pWnd->GetActiveGroup());
    KeyPress(VK_RIGHT);
    EXPECT_EQ(CExtToolBoxWnd::itemSelected, m["b2"]->GetState() & CExtToolBoxWnd::itemSelected);
    // Left and Right do nothing in a list.
    ASSERT_TRUE(m_pWnd->SelectItem(m["c1"], true, true));
    KeyPress(VK_RIGHT);
    EXPECT_EQ(CExtToolBoxWnd::itemSelected, m["c1"]->GetState() & CExtToolBoxWnd::itemSelected);
    KeyPress(VK_DOWN);
    EXPECT_EQ(CExtToolBoxWnd::itemSelected, m["c2"]->GetState() & CExtToolBoxWnd::itemSelected);
}

TEST_F(ToolBoxInput, AHeldScrollButtonRepeatsAndPausesOffTheButton)
{
    Make(CExtToolBoxWnd::tbsDefault);
    Group("One", true, 40, "a");
    Group("Two", true, 3, "b");
    ASSERT_TRUE(m_pWnd->SelectItem(m["One"], false, false));
    Show();
    ASSERT_FALSE(m_pWnd->m_rcDownButton.IsRectEmpty());
    const int nStep = m["a0"]->GetSize().cy + 1;
    const CPoint ptDown = AtClient(m_pWnd->m_rcDownButton.CenterPoint());
    MoveTo(ptDown);
    LeftDown(ptDown);
    // The repeats come from a timer: they are waited for, not timed.
    PumpUntil([&] { return m_pWnd->GetGroupScrollPos() >= 2 * nStep; }, 5000);
    const int nHeld = m_pWnd->GetGroupScrollPos();
    EXPECT_GE(nHeld, 2 * nStep);
    EXPECT_EQ(0, nHeld % nStep);
    // Off the button: it pauses but stays held.
    MoveTo(AtClient(CPoint(20, 100)));
    PumpFor(40);
    const int nPaused = m_pWnd->GetGroupScrollPos();
    PumpFor(200);
    EXPECT_EQ(nPaused, m_pWnd->GetGroupScrollPos());
    EXPECT_NE(0, m_pWnd->m_nWindowFlags & CExtToolBoxWnd::wndDownButtonHeld);
    // Back on it: it goes on.
    MoveTo(ptDown);
    PumpUntil([&] { return m_pWnd->GetGroupScrollPos() > nPaused; }, 5000);
    EXPECT_GT(m_pWnd->GetGroupScrollPos(), nPaused);
    LeftUp(ptDown);
    EXPECT_EQ(0, m_pWnd->m_nWindowFlags & CExtToolBoxWnd::wndDownButtonHeld);
    EXPECT_NE(m_pWnd->m_hWnd, ::GetCapture());
}

TEST_F(ToolBoxInput, TheEditorKeepsTheTextOnEnterAClickOnTheToolBoxAndEscapeButNotElsewhere)
{
    Make(CExtToolBoxWnd::tbsDefault);
    Group("One", true, 4, "a");
    Group("Two", true, 2, "b");
    ASSERT_TRUE(m_pWnd->SelectItem(m["One"], false, false));
    Show();
    // A double click opens the editor.
    const CPoint pt = At(m["a1"]);
    MoveTo(pt);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    SendMouseAt(MOUSEEVENTF_LEFTUP, pt);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, pt);
    SendMouseAt(MOUSEEVENTF_LEFTUP, pt);
    PumpUntil([&] { return m_pWnd->GetItemTextEditor() != NULL; }, 5000);
    HWND hEditor = m_pWnd->GetItemTextEditor();
    ASSERT_NE((HWND)NULL, hEditor);
    EXPECT_EQ(hEditor, ::GetFocus());
    KeyPress(VK_END);
    KeyPress('X'); // typed without Shift
    KeyPress(VK_RETURN);
    PumpUntil([&] { return !::IsWindow(hEditor); }, 5000);
    EXPECT_STREQ(L"a1x", m["a1"]->GetText());
    EXPECT_FALSE(::IsWindow(hEditor));
    EXPECT_EQ(m_pWnd->m_hWnd, ::GetFocus());

    // Escape keeps the new text too.
    ASSERT_TRUE(m_pWnd->EditItemText(m["a2"]));
    hEditor = m_pWnd->GetItemTextEditor();
    KeyPress(VK_END);
    KeyPress('Y');
    KeyPress(VK_ESCAPE);
    PumpUntil([&] { return !::IsWindow(hEditor); }, 5000);
    EXPECT_STREQ(L"a2y", m["a2"]->GetText());
    EXPECT_FALSE(::IsWindow(hEditor));
    EXPECT_EQ(m_pWnd->m_hWnd, ::GetFocus());

    // A click on the tool box keeps the new text.
    ASSERT_TRUE(m_pWnd->EditItemText(m["a0"]));
    hEditor = m_pWnd->GetItemTextEditor();
    KeyPress(VK_END);
    KeyPress('W');
    Click(At(m["Two"]));
    PumpUntil([&] { return !::IsWindow(hEditor); }, 5000);
    EXPECT_STREQ(L"a0w", m["a0"]->GetText());
    EXPECT_FALSE(::IsWindow(hEditor));
    ASSERT_TRUE(m_pWnd->SelectItem(m["One"], false, false));
    Show();

    // Another window takes the focus: the text is dropped.
    ASSERT_TRUE(m_pWnd->EditItemText(m["a3"]));
    hEditor = m_pWnd->GetItemTextEditor();
    KeyPress(VK_END);
    KeyPress('Z');
    Click(ScreenPoint(s_pOther->m_hWnd, 10, 10));
    PumpUntil([&] { return !::IsWindow(hEditor); }, 5000);
    EXPECT_STREQ(L"a3", m["a3"]->GetText());
    EXPECT_FALSE(::IsWindow(hEditor));
    EXPECT_EQ(nullptr, m_pWnd->GetItemTextEditor());

    // Items of an icon view and items that may not be edited get no editor.
    m["a0"]->ModifyState(0, CExtToolBoxWnd::itemEditable);
    EXPECT_FALSE(m_pWnd->EditItemText(m["a0"]));
}

TEST_F(ToolBoxInput, HoverShowsAClippedCaptionWholeAndAnIconItemsTextAsATip)
{
    Make(CExtToolBoxWnd::tbsDefault);
    Group("A caption far too long to fit into the tool box", true, 2, "a");
    Group("Icons", false, 3, "b");
    ASSERT_TRUE(m_pWnd->SelectItem(m["Icons"], false, false));
    Show();
    BoxItem* pCaption = m["A caption far too long to fit into the tool box"];
    ASSERT_TRUE(pCaption->IsTextClipped());
    // Each step waits for the hot item it brings: the pointer's moves arrive
    // as the machine allows, and the leaving is seen by the hover timer.
    const auto hotBecomes = [&](BoxItem* pItem) { return PumpUntil([&] { return m_pWnd->m_pHotItem == pItem; }, 5000); };
    MoveTo(At(pCaption));
    hotBecomes(pCaption);
    EXPECT_EQ(pCaption, m_pWnd->m_pHotItem);
    EXPECT_TRUE(::IsWindowVisible(m_pWnd->GetContentExpandWnd().GetSafeHwnd()));
    // An icon item with the tips-on-icons style always gets its text as a
    // tip.
    MoveTo(At(m["b1"]));
    hotBecomes(m["b1"]);
    EXPECT_EQ(m["b1"], m_pWnd->m_pHotItem);
    EXPECT_FALSE(::IsWindowVisible(m_pWnd->GetContentExpandWnd().GetSafeHwnd()));
    EXPECT_EQ(1, (int)m_pWnd->GetToolTipCtrl().SendMessage(TTM_GETTOOLCOUNT));
    // Away from the tool box: no hot item, no tip.
    MoveTo(CPoint(5, 5));
    hotBecomes(nullptr);
    EXPECT_EQ(nullptr, m_pWnd->m_pHotItem);
    EXPECT_EQ(0, (int)m_pWnd->GetToolTipCtrl().SendMessage(TTM_GETTOOLCOUNT));
}

} // namespace
