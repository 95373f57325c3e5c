// The paint records: what their constructors store, the menu record's own
// in-place text, and the push-button record's right-to-left rule.
#include <gtest/gtest.h>

#include "ExtBarButton.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "WindowTestSupport.h"

#include <cstring>

namespace {

// Builds paint records through their constructors and reads the members back, without painting
// anything. The arguments are positional and many are plain bools, so the tests also check the
// members that must stay neutral, to catch a value stored in the wrong place. The later tests ask
// the push-button record whether it runs right to left, using stub menus, stub buttons and bars
// over real windows as its helper object.
typedef CExtPaintManager::PushButtonPaintData PushData;
typedef CExtPaintManager::CheckRadioPaintData CheckData;
typedef CExtPaintManager::PAINTMENUITEMDATA MenuData;

// All bits set, which no RGB() value can equal because its top byte is zero, so this can mark a
// colour as not given.
const COLORREF kUnset = COLORREF(-1);
const CRect kRect(1, 2, 30, 40);

// Switches on flat, hover, enabled, border and drop-down and leaves the other flags off, so stored
// arguments can be told from defaults.
PushData FilledPush(LPCTSTR pszText, UINT nTextAlign = 8)
{
    return PushData(NULL, true, kRect, pszText, NULL, true, true, false, false, true, true, false, false, nTextAlign,
                    NULL, true, SC_CLOSE, false);
}

// A null text must turn into an empty string, which spares the code that reads a record a null
// check. The default constructor must give the same.
TEST(PaintRecords, NullTextsBecomeEmpty)
{
    PushData push = FilledPush(NULL);
    ASSERT_NE(push.m_pszText, nullptr);
    EXPECT_STREQ(push.m_pszText, L"");
    EXPECT_STREQ(PushData().m_pszText, L"");

    CheckData check(NULL, 1, false, false, kRect, NULL, false, false, true, false, 8);
    ASSERT_NE(check.m_pszText, nullptr);
    EXPECT_STREQ(check.m_pszText, L"");

    MenuData menu(NULL, kRect, kRect, 20, NULL, NULL, NULL, false, false, false, false, false, true, false, false,
                  false, 100);
    EXPECT_STREQ(menu.m_pszText, L"");
    EXPECT_STREQ(menu.m_pszAccelText, L"");
    EXPECT_STREQ(menu.m_pszExtendedText, L"");

    CExtPaintManager::GripperPaintData gripper(NULL, kRect, kRect, false, false, false, true, NULL, false);
    EXPECT_STREQ(gripper.m_pszText, L"");
}

TEST(PaintRecords, PushButtonFillingConstructorStoresArgumentsAndNeutralRest)
{
    PushData data = FilledPush(L"Go", 1 | 16);
    EXPECT_EQ(data.m_rcButton, kRect);
    EXPECT_STREQ(data.m_pszText, L"Go");
    EXPECT_TRUE(data.m_bHorizontal && data.m_bFlat && data.m_bHover && data.m_bEnabled && data.m_bDrawBorder &&
                data.m_bDropDown);
    EXPECT_FALSE(data.m_bPressed || data.m_bIndeterminate || data.m_bFocused || data.m_bDefault ||
                 data.m_bTransparent || data.m_bChecked);
    EXPECT_FALSE(data.m_bSeparatedDropDown || data.m_bNoDropDownArrow || data.m_bDropDownPressed || data.m_bWordBreak);
    EXPECT_FALSE(data.m_bPlainDisabledText || data.m_bForceRightToLeft || data.m_bRtlReading);
    EXPECT_EQ(data.m_nSysCmd, SC_CLOSE);
    EXPECT_EQ(data.m_lParam, 0);
    EXPECT_EQ(data.m_nFocusMode, 0);
    // 1 | 16 is stored unchanged as 17, while the icon alignment below keeps its own value of 8
    // whatever the text alignment is.
    EXPECT_EQ(data.m_nTextAlign, 17u);
    EXPECT_EQ(data.m_nIconAlign, 8u);
    // Paddings and margins have no constructor argument and start at zero.
    EXPECT_TRUE(data.m_rcContentPadding.IsRectNull());
    EXPECT_TRUE(data.m_rcIconMargins.IsRectNull());
    EXPECT_TRUE(data.m_rcTextMargins.IsRectNull());
    for (COLORREF clr : {data.m_clrTextDisabled, data.m_clrTextNormal, data.m_clrTextHover, data.m_clrTextPressed,
                         data.m_clrIconTint, data.m_clrBackground})
        EXPECT_EQ(clr, kUnset);
}

// The older code keeps the horizontal part, 0 to 2, and adds 4 when the text alignment contains 8:
// 2 | 8 gives 2 + 4 = 6. A horizontal part of 3 counts as 0, and 16 adds nothing, so 1 | 16 gives
// 1.
TEST(PaintRecords, LegacyIconAlignmentFollowsTheTextAlignment)
{
    struct Case {
        UINT nTextAlign, nLegacy;
    } cases[] = {{0 | 4, 0}, {1 | 4, 1}, {2 | 4, 2}, {3 | 4, 0}, {0 | 8, 4}, {1 | 8, 5}, {2 | 8, 6}, {1 | 16, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(FilledPush(L"x", c.nTextAlign).m_nIconAlignLegacy, c.nLegacy) << c.nTextAlign;
    EXPECT_EQ(PushData().m_nIconAlignLegacy, 5u);
}

TEST(PaintRecords, CheckRecordDefaultsAndFillingConstructor)
{
    CheckData empty;
    // Unlike the push-button record, this one starts with text margins of 1 on each side, and the
    // filling constructor below keeps them.
    EXPECT_EQ(empty.m_rcTextMargins, CRect(1, 1, 1, 1));
    EXPECT_EQ(empty.m_nTextAlign, 8u);
    EXPECT_EQ(empty.m_nState, 0);
    EXPECT_TRUE(empty.m_rcItem.IsRectNull());
    EXPECT_TRUE(empty.m_rcGlyph.IsRectNull());

    CheckData data(NULL, 7, true, true, kRect, L"Box", true, true, true, true, 16, NULL, true);
    EXPECT_EQ(data.m_nState, 7);
    EXPECT_EQ(data.m_rcItem, kRect);
    EXPECT_EQ(data.m_rcTextMargins, CRect(1, 1, 1, 1));
    EXPECT_EQ(data.m_lParam, 0);
    EXPECT_TRUE(data.m_bGlyphRight && data.m_bWordBreak && data.m_bHover && data.m_bPressed && data.m_bEnabled &&
                data.m_bFocused && data.m_bTransparent);
    // The glyph rectangle is no argument, so it stays null even in a filled record.
    EXPECT_TRUE(data.m_rcGlyph.IsRectNull());
    for (COLORREF clr : {data.m_clrTextDisabled, data.m_clrTextNormal, data.m_clrTextHover, data.m_clrTextPressed,
                         data.m_clrBackground})
        EXPECT_EQ(clr, kUnset);
}

TEST(PaintRecords, MenuRecordOwnsItsInPlaceText)
{
    MenuData data(NULL, kRect, kRect, 24, L"&Open", L"Ctrl+O", NULL, true, true, true, false, false, true, true, false,
                  true, 57601);
    EXPECT_TRUE(data.m_bPopup && data.m_bSelected && data.m_bChecked && data.m_bEnabled && data.m_bRarelyUsed &&
                data.m_bRarelyUsedNext);
    // Several of these members have no constructor argument and must start out false.
    EXPECT_FALSE(data.m_bRadio || data.m_bIndeterminate || data.m_bRarelyUsedPrev || data.m_bNoBackground ||
                 data.m_bGlyphArrow || data.m_bSplitPopup || data.m_bHasToggle || data.m_bToggleChecked ||
                 data.m_bPopupOpen);
    EXPECT_TRUE(data.m_rcInPlace.IsRectNull());
    EXPECT_EQ(data.m_clrIconTint, kUnset);
    EXPECT_EQ(data.m_clrText, kUnset);
    EXPECT_EQ(data.m_nCmdId, 57601);
    EXPECT_EQ(data.m_nIconAreaWidth, 24);

    wchar_t buffer[16];
    wcscpy(buffer, L"in place");
    data.m_strInPlaceText = buffer;
    // Overwriting the source buffer shows that the record holds a copy of the text and not a
    // pointer to it.
    wcscpy(buffer, L"overwritten");
    EXPECT_EQ(data.m_strInPlaceText, CString(L"in place"));
    // Emptying the original afterwards must leave the copied record alone, so the two share no
    // text that can change under one of them.
    MenuData copy = data;
    data.m_strInPlaceText.Empty();
    EXPECT_EQ(copy.m_strInPlaceText, CString(L"in place"));
}

TEST(PaintRecords, SmallRecordsStoreTheirArguments)
{
    CExtPaintManager::GripperPaintData gripper(NULL, kRect, CRect(2, 3, 4, 5), true, true, true, true, L"Bar", true);
    EXPECT_EQ(gripper.m_rcText, CRect(2, 3, 4, 5));
    EXPECT_TRUE(gripper.m_bActive && gripper.m_bFloating && gripper.m_bVertical && gripper.m_bCaption &&
                gripper.m_bRightToLeft);
    // These flags and the two custom colours below are not passed in. They have to be set after
    // construction.
    EXPECT_FALSE(gripper.m_bNoBackground || gripper.m_bCustomColors);
    EXPECT_EQ(gripper.m_clrCustomText, kUnset);
    EXPECT_EQ(gripper.m_clrCustomBackground, kUnset);

    CExtPaintManager::ControlBarBordersPaintData borders(NULL, kRect, CRect(3, 3, 9, 9), false, true, true, false);
    EXPECT_EQ(borders.m_rcClient, CRect(3, 3, 9, 9));
    EXPECT_TRUE(borders.m_bFloating && borders.m_bResizable);
    EXPECT_FALSE(borders.m_bActive || borders.m_bNoOutline);

    CExtPaintManager::ControlBarSeparatorPaintData separator(NULL, 2, CBRS_BORDER_TOP, kRect);
    EXPECT_EQ(separator.m_nKind, 2);
    EXPECT_EQ(separator.m_dwBorderStyle, (DWORD)CBRS_BORDER_TOP);
    EXPECT_EQ(separator.m_lParam, 0);

    // The flags alternate between true and false, so two neighbours stored the wrong way round
    // would fail.
    CExtPaintManager::NcAreaButtonPaintData button(NULL, kRect, 21, true, false, true, false, true, false);
    EXPECT_EQ(button.m_nGlyph, 21);
    EXPECT_TRUE(button.m_bHover && button.m_bEnabled && button.m_bBarActive);
    EXPECT_FALSE(button.m_bPressed || button.m_bBarResizable || button.m_bFloating);
}

// A menu that answers its own right-to-left query.
class CRecordsMenuStub : public CExtPopupMenuWnd {
public:
    explicit CRecordsMenuStub(bool bRightToLeft) : m_bRightToLeft(bRightToLeft) {}
    // Replaces the walk to the parent menu, so the answer depends on this object alone.
    bool IsRightToLeft() const override { return m_bRightToLeft; }
    bool m_bRightToLeft;
};

// A bar button that sits on the given bar.
class CButtonStub : public CExtBarButton {
public:
    explicit CButtonStub(CExtToolControlBar* pBar) : m_pBar(pBar) {}
    // May return NULL, which stands for a button that is on no bar.
    CExtToolControlBar* GetBar() override { return m_pBar; }
    CExtToolControlBar* m_pBar;
};

// A toolbar object over a plain child window of a host.
struct BarOnHost {
    // The host window has to exist before the child that the bar is attached to.
    CWnd host;
    CExtToolControlBar bar;
    explicit BarOnHost(DWORD dwHostExStyle)
    {
        EXPECT_TRUE(mfctest::CreateHost(host, dwHostExStyle));
        // WS_EX_NOINHERITLAYOUT keeps the child left to right even on a mirrored host. A
        // right-to-left answer can then come only from the parent's style and not from the bar's
        // own window.
        HWND hChild = ::CreateWindowExW(WS_EX_NOINHERITLAYOUT, L"STATIC", L"", WS_CHILD, 0, 0, 50, 20, host.m_hWnd,
                                        NULL, NULL, NULL);
        EXPECT_NE(hChild, nullptr);
        bar.Attach(hChild);
    }
    // The bar lets go of its handle before the window is destroyed. The child goes first, because
    // destroying the host would destroy it too.
    ~BarOnHost()
    {
        ::DestroyWindow(bar.Detach());
        host.DestroyWindow();
    }
};

// Sets just the helper and the force flag on a default record, so nothing else can influence the
// answer.
bool RightToLeftFor(CObject* pHelper, bool bForce = false)
{
    PushData data;
    data.m_pHelper = pHelper;
    data.m_bForceRightToLeft = bForce;
    return data.IsRightToLeft();
}

// The force flag wins over a menu that answers no. Without it a menu is asked through its virtual
// query, a bar button follows the layout of its bar's parent window, and other helpers, or none,
// count as left to right.
TEST(PaintRecords, RightToLeftRule)
{
    CRecordsMenuStub menuRtl(true), menuLtr(false);
    CRecordsMenuStub subMenu(false);
    // Both sub-menus have a right-to-left parent. This one overrides the query and must be
    // believed, while the plain one below has to pass the question up.
    subMenu.m_pWndParentMenu = &menuRtl;
    CExtPopupMenuWnd plainSubMenu;
    plainSubMenu.m_pWndParentMenu = &menuRtl;
    CButtonStub buttonWithoutBar(NULL);
    CWnd otherWindow;

    BarOnHost rtlHost(WS_EX_LAYOUTRTL), ltrHost(0);
    CButtonStub onRtlBar(&rtlHost.bar), onLtrBar(&ltrHost.bar);

    struct Case {
        const char* name;
        CObject* pHelper;
        bool bForce;
        bool bExpected;
    } cases[] = {
        {"no helper", NULL, false, false},
        {"forced, no helper", NULL, true, true},
        {"forced, left-to-right menu", &menuLtr, true, true},
        {"menu answering yes", &menuRtl, false, true},
        {"menu answering no", &menuLtr, false, false},
        {"sub-menu asks its parent", &plainSubMenu, false, true},
        {"sub-menu overriding the query", &subMenu, false, false},
        {"bar button without bar", &buttonWithoutBar, false, false},
        {"bar whose parent lays out right to left", &onRtlBar, false, true},
        {"bar whose parent lays out left to right", &onLtrBar, false, false},
        {"any other window", &otherWindow, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RightToLeftFor(c.pHelper, c.bForce), c.bExpected) << c.name;
}

// A dock site, once set, decides in place of the bar's parent window: the host here is left to
// right and the site right to left.
TEST(PaintRecords, RightToLeftDockSite)
{
    BarOnHost ltrHost(0);
    // A frame object over a plain window, so that nothing deletes it.
    CWnd window;
    ASSERT_TRUE(mfctest::CreateHost(window, WS_EX_LAYOUTRTL));
    CFrameWnd site;
    // The handle moves from one object to the other, so just one of them holds it at a time.
    site.Attach(window.Detach());
    CButtonStub onBar(&ltrHost.bar);
    // Checked before the site is set, so the change below can be due to nothing else.
    EXPECT_FALSE(RightToLeftFor(&onBar));
    ltrHost.bar.m_pDockSite = &site;
    EXPECT_TRUE(RightToLeftFor(&onBar));
    // The bar outlives the site, which was declared later, so the pointer is cleared before the
    // site's window and object go away.
    ltrHost.bar.m_pDockSite = NULL;
    ::DestroyWindow(site.Detach());
}

}  // namespace
