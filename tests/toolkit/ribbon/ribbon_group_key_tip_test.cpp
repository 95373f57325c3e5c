// Test runs alone: key tips show only in the active window, and Alt, letters and Escape come through SendInput.
//
// A group's own key tip belongs to its collapsed form: the "Editing" group,
// collapsed in a narrow frame, shows "ZE" among its page's key tips; once
// the frame is wide enough for the group to lay its buttons out, the page's
// key tips show the group's buttons and the group's own tip window, made
// while it was collapsed, stays hidden.
#include <gtest/gtest.h>

#include "RibbonInputTestSupport.h"
#include "RibbonKeyTipFrame.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ribbonharness;
using controlstest::KeyEvent;
using controlstest::KeyPress;
using controlstest::PumpFor;
using controlstest::PumpPending;
using controlstest::PumpUntil;

namespace {

bool KeyTipContains(const std::vector<std::wstring>& texts, const wchar_t* pszText)
{
    return std::find(texts.begin(), texts.end(), pszText) != texts.end();
}

TEST(RibbonGroupKeyTip, AnExpandedGroupHidesTheTipItShowedWhileCollapsed)
{
    CRibbonKeyTipFrame* pFrame = new CRibbonKeyTipFrame;
    ASSERT_TRUE(pFrame->CreateKeyTipHost(true, 0, CRect(20, 20, 1220, 420)));
    controlstest::MoveTo(CPoint(600, 700));
    CRibbonTestBar& bar = pFrame->Bar();
    CExtRibbonButtonGroup* pEditing = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, pFrame->ButtonOf(idGroupEditing));
    ASSERT_NE(nullptr, pEditing);

    // Collapsed: the group's tip is one of the page's.
    pFrame->SetWidth(520);
    Activate(pFrame->m_hWnd);
    ASSERT_TRUE(pEditing->IsCollapsed());
    AltAlone();
    ASSERT_TRUE(PumpUntil([&] { return bar.IsKeyTipsModeOn(); }));
    Press('H');
    const std::vector<std::wstring> collapsedPage = ShownKeyTipTexts(bar);
    EXPECT_TRUE(KeyTipContains(collapsedPage, L"ZE"));
    EXPECT_FALSE(KeyTipContains(collapsedPage, L"FD")) << "the collapsed group's buttons show no tips";
    ASSERT_NE(nullptr, pEditing->GetKeyTipWnd()) << "the group made its tip window";
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !bar.IsKeyTipsModeOn(); }));

    // Expanded: its buttons' tips show, its own does not.
    pFrame->SetWidth(1200);
    Activate(pFrame->m_hWnd);
    ASSERT_FALSE(pEditing->IsCollapsed());
    AltAlone();
    ASSERT_TRUE(PumpUntil([&] { return bar.IsKeyTipsModeOn(); }));
    Press('H');
    const std::vector<std::wstring> expandedPage = ShownKeyTipTexts(bar);
    EXPECT_TRUE(KeyTipContains(expandedPage, L"FD"));
    EXPECT_FALSE(KeyTipContains(expandedPage, L"ZE"));
    CWnd* pTip = pEditing->GetKeyTipWnd();
    EXPECT_TRUE(pTip == NULL || pTip->GetSafeHwnd() == NULL || !pTip->IsWindowVisible());

    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    if (::GetAsyncKeyState(VK_MENU) & 0x8000)
        KeyEvent(VK_MENU, true);
    bar.LeaveHotItemMode(true);
    pFrame->DestroyWindow();
    PumpPending();
}

} // namespace
