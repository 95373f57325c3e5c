// Text field buttons without input: the size from the sample text, the
// text, drop-down and edit rectangles, the text and width with and without
// a customize site (verification, the node's value), the initial and final
// drop-down list sizes, the list's content and choices, painting through
// the paint manager, the vertical layout and the field in a popup menu.
#include <gtest/gtest.h>

#include <memory>

#include "CanvasTestSupport.h"
#include "ExtBarDateFieldButton.h"
#include "ExtBarTextFieldButton.h"
#include "ExtCustomize.h"
#include "ExtPaintManager.h"
#include "ExtPopupListBoxMenuWnd.h"
#include "ExtPopupMenuWnd.h"
#include "TextFieldTestSite.h"
#include "ToolbarTestFrame.h"

using namespace bartest;
using namespace fieldtest;

namespace {

// The field button with its protected state reachable.
class CLayoutField : public CExtBarTextFieldButton {
public:
    using CExtBarTextFieldButton::CExtBarTextFieldButton;
    // Turns on by hand the state in which filling the list also selects the item that matches the
    // field's text. The list test needs both states without sending any key.
    void SetSelectTextInList(bool bOn) { m_bSelectTextInList = bOn; }
    // Switches an existing field between plain and combo, so one field in the bar can serve both
    // passes of the field node test. That test has to set it back to true, the state SetUp
    // created.
    void SetComboField(bool bOn) { m_bComboField = bOn; }
};

// Measures a button against the screen DC, so it needs neither a bar nor a window. CalculateLayout
// also leaves its result in the button, which is why GetSize can be compared with it afterwards.
CSize MeasureOnScreen(CExtBarTextFieldButton& button, bool bHorz = true)
{
    CWindowDC dc(NULL);
    return button.CalculateLayout(dc, CSize(0, 0), bHorz);
}

// Works out the expected text height independently of the button, from the same sample string and
// the paint manager's normal font. DT_CALCRECT draws nothing; it only grows the rectangle to fit
// the text.
int SampleHeight()
{
    CWindowDC dc(NULL);
    CFont* pOld = dc.SelectObject(&g_PaintManagerHolder->m_FontNormal);
    CRect rc(0, 0, 0, 0);
    dc.DrawText(CExtBarTextFieldButton::GetMeasureSample(), &rc, DT_CALCRECT | DT_SINGLELINE);
    // The old font goes back before the DC is released, because the paint manager's font is shared
    // and must not stay selected in a DC that is going away.
    dc.SelectObject(pOld);
    return rc.Height();
}

// Gives the width and height of one list item's text in the font the list is measured with. The
// caller adds the item padding: 4 pixels across and 2 down.
CSize TextSize(LPCTSTR sText)
{
    CWindowDC dc(NULL);
    CFont* pOld = dc.SelectObject(&g_PaintManagerHolder->m_FontNormal);
    CRect rc(0, 0, 0, 0);
    dc.DrawText(sText, &rc, DT_CALCRECT | DT_SINGLELINE);
    dc.SelectObject(pOld);
    return rc.Size();
}

TEST(TextFieldModel, TheSampleHas82CharactersAndTheHeightIgnoresTheText)
{
    EXPECT_EQ(82, CExtBarTextFieldButton::GetMeasureSample().GetLength());
    CExtBarTextFieldButton empty(false, 120), tall(false, 120);
    // Descenders, a bar and a ringed capital would make the field taller if its own text were
    // measured. Verification is turned off with false.
    ASSERT_TRUE(tall.SetFieldText(L"gjpqy|\u00c5", false));
    const CSize sizeEmpty = MeasureOnScreen(empty);
    EXPECT_EQ(sizeEmpty, MeasureOnScreen(tall));
    // The width is the field's 120 plus a 2 pixel margin on each side, so 124.
    EXPECT_EQ(124, sizeEmpty.cx);
    // The height is the sample's plus 4, but never below 22. A 13 pixel sample gives 17 and ends
    // at 22, while a 20 pixel one gives 24.
    EXPECT_EQ(std::max(22, SampleHeight() + 4), sizeEmpty.cy);
    EXPECT_EQ(sizeEmpty, empty.GetSize());
}

TEST(TextFieldModel, TextRectLeavesTheMarginsAndTheComboButton)
{
    const int nDropDown = g_PaintManagerHolder->GetDropDownButtonWidth();
    CExtBarTextFieldButton plain(false, 100), combo(true, 100);
    // The rectangle is 104 by 22, which is a field width of 100 and its two margins of 2.
    const CRect rc(10, 5, 114, 27);
    plain.SetRect(rc);
    combo.SetRect(rc);
    // Each side moves in by 2: 10 to 12, 5 to 7, 114 to 112 and 27 to 25. The combo's text then
    // gives up the drop-down button's width on the right as well.
    EXPECT_EQ(CRect(12, 7, 112, 25), plain.CalcTextRect(rc));
    EXPECT_EQ(CRect(12, 7, 112 - nDropDown, 25), combo.CalcTextRect(rc));
    EXPECT_TRUE(plain.CalcDropDownButtonRect(rc).IsRectEmpty());
    EXPECT_EQ(CRect(114 - nDropDown, 5, 114, 27), combo.CalcDropDownButtonRect(rc));
    EXPECT_TRUE(plain.GetDropDownRect().IsRectEmpty());
    // GetDropDownRect works from the rectangle stored by SetRect and starts 2 pixels further left
    // than the painted button. It therefore meets the text's right edge at 112 - nDropDown, and no
    // gap is left between the two parts.
    EXPECT_EQ(CRect(112 - nDropDown, 5, 114, 27), combo.GetDropDownRect());
    EXPECT_TRUE(combo.IsSeparatedDropDown());
    // For a combo field the setter has no effect: the drop-down part stays separate whatever is
    // asked for. The answer follows from the kind of field, so the plain one says false.
    combo.SetSeparatedDropDown(false);
    EXPECT_TRUE(combo.IsSeparatedDropDown());
    EXPECT_FALSE(plain.IsSeparatedDropDown());
    EXPECT_EQ(NULL, combo.GetMenu());
}

TEST(TextFieldModel, DynamicCreationMakesAPlainTextFieldAndAComboDateField)
{
    // CreateObject builds through the runtime class, so these checks pin down what the default
    // constructors set. The returned object belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CObject> pText(RUNTIME_CLASS(CExtBarTextFieldButton)->CreateObject());
    std::unique_ptr<CObject> pDate(RUNTIME_CLASS(CExtBarDateFieldButton)->CreateObject());
    auto* pTextField = DYNAMIC_DOWNCAST(CExtBarTextFieldButton, pText.get());
    auto* pDateField = DYNAMIC_DOWNCAST(CExtBarDateFieldButton, pDate.get());
    ASSERT_NE(nullptr, pTextField);
    ASSERT_NE(nullptr, pDateField);
    EXPECT_FALSE(pTextField->IsComboField());
    EXPECT_TRUE(pDateField->IsComboField());
    EXPECT_EQ(100, pTextField->GetFieldWidth());
    EXPECT_EQ(100, pDateField->GetFieldWidth());
    EXPECT_EQ(DWORD(0x50200160), pTextField->m_dwListBoxStyle);
    // The value -2 asks for a list as wide as the field with its drop-down button; the widest-fit
    // test below shows the resulting width.
    EXPECT_EQ(-2, pTextField->m_nDropDownWidth);
    EXPECT_EQ(250, pTextField->m_nDropDownHeightMax);
    // The date field's list operations are stubs.
    EXPECT_EQ(CSize(0, 0), pDateField->CalcDropDownSize());
    EXPECT_EQ(nullptr, pDateField->CreateDropDownMenu(false));
}

TEST(TextFieldModel, TextAndWidthWithoutASite)
{
    CExtBarTextFieldButton field(false, 80);
    // A NULL text is accepted and stored as an empty string.
    EXPECT_TRUE(field.SetFieldText(NULL));
    EXPECT_EQ(CString(), field.GetFieldText());
    EXPECT_TRUE(field.SetFieldText(L"abc"));
    EXPECT_EQ(CString(L"abc"), field.GetFieldText());
    EXPECT_TRUE(field.SetFieldTextNoVerify(NULL, L"xyz"));
    EXPECT_EQ(CString(L"xyz"), field.GetFieldText());
    // The setter returns the width it replaces, here 80, not the new one.
    EXPECT_EQ(80, field.SetFieldWidth(140));
    EXPECT_EQ(140, field.GetFieldWidth());
    // A node's width wins and follows the setter.
    CExtCustomizeCmdTreeNode node(kCmdFirst, kCmdFirst);
    // While a node is active, its 60 hides the button's own 140. SetFieldWidth then writes to the
    // node, so 90 can be read back from it.
    node.TextFieldWidthSet(60);
    field.SetCmdNodeActive(&node);
    EXPECT_EQ(60, field.GetFieldWidth());
    field.SetFieldWidth(90);
    EXPECT_EQ(90, node.TextFieldWidthGet());
    // The node is a local declared after the field and is destroyed first. Clearing the pointer
    // keeps the field from holding the address of a dead node.
    field.SetCmdNodeActive(NULL);
}

// With no items there is nothing to measure, so fixed values stand in. Both -2 and 0 give a width
// of 150, a zero height limit gives 100, and positive values such as 220 by 180 are taken as they
// are.
TEST(TextFieldModel, EmptyAndNarrowListsTakeTheDefaultOrGivenSize)
{
    CExtBarTextFieldButton field(true, 100);
    // The default width (-2) and height (250) of an empty list.
    EXPECT_EQ(CSize(150, 250), field.CalcDropDownSize());
    field.m_nDropDownWidth = 0;
    field.m_nDropDownHeightMax = 0;
    EXPECT_EQ(CSize(150, 100), field.CalcDropDownSize());
    field.m_nDropDownWidth = 220;
    field.m_nDropDownHeightMax = 180;
    EXPECT_EQ(CSize(220, 180), field.CalcDropDownSize());
}

// A width of -1 fits the list to its widest item. The test repeats the arithmetic: each text gets
// 4 pixels of width and 2 of height, the list 2 more in height, and a list over its limit is cut
// to 250 and widened for the scroll bar.
TEST(TextFieldModel, AWidestFitListTallerThanItsLimitAddsFramesAndScrollBarRoom)
{
    CExtBarTextFieldButton field(true, 100);
    field.m_nDropDownWidth = -1;
    int nWidest = 0, nSum = 0;
    for (int i = 0; i < 40; i++) {
        // Only item 17 gets the long tail, so the widest item is neither first nor last and the
        // measuring has to visit them all.
        CString s;
        s.Format(L"Item number %d %s", i, i == 17 ? L"with a much longer tail" : L"");
        field.m_arrLbItems.Add(s);
        const CSize size = TextSize(s);
        nWidest = std::max(nWidest, (int)size.cx + 4);
        nSum += (int)size.cy + 2;
    }
    // Guards the premise of the test: if the items fitted into 250 pixels, the scroll bar room
    // expected below would not apply. With 13 pixel text the sum is 40 * 15 = 600.
    ASSERT_GT(nSum + 2, 250);
    const int nFrame = ::GetSystemMetrics(SM_CXFRAME);
    // The width is the widest item, a frame on both sides, and then the scroll bar room, taken as
    // the drop-down button's width plus one more frame.
    const int nExpected = nWidest + 2 * nFrame + g_PaintManagerHolder->GetDropDownButtonWidth() + nFrame;
    EXPECT_EQ(CSize(nExpected, 250), field.CalcDropDownSize());
    // The button-wide list: the field and its drop-down button.
    field.m_nDropDownWidth = -2;
    EXPECT_EQ(100 + g_PaintManagerHolder->GetDropDownButtonWidth(), field.CalcDropDownSize().cx);
    // A short list is as high as its items and two more pixels.
    field.m_arrLbItems.SetSize(2);
    // An empty item would measure as nothing, so its height comes from a sample string. With 13
    // pixel text the two rows take 15 each, and 2 more make 32, well below the limit.
    field.m_arrLbItems[1] = L"";
    const int nShort = (int)TextSize(field.m_arrLbItems[0]).cy + 2 + (int)TextSize(L"AaWwPpQqRrWwZz").cy + 2 + 2;
    EXPECT_EQ(nShort, field.CalcDropDownSize().cy);
}

// Puts a combo field into the toolbar of a host window shared by the tests. What a test changes on
// that bar has to be undone, or the next one starts from a different layout.
class TextFieldInBar : public SharedHostTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns only from that function. The wrapper stops
        // here too, so the lines below never use a host that was not made.
        ASSERT_NO_FATAL_FAILURE(SharedHostTest::SetUp());
        // The bar takes the field over once the insertion succeeds, so no test deletes it;
        // TearDown removes it by index.
        m_pField = new CLayoutField(true, 120, Bar(), kCmdFirst + 3);
        ASSERT_TRUE(Bar()->InsertButtonObject(0, m_pField, false));
        s_pHost->LayoutNow();
    }
    void TearDown() override
    {
        // The site is detached before the field is removed and before the m_site member is
        // destroyed, so the bar keeps no pointer to it.
        Bar()->SetCustomizeSite(NULL);
        Bar()->RemoveButton(Bar()->GetButtonIndex(m_pField), false);
        s_pHost->LayoutNow();
    }
    CLayoutField* m_pField = NULL;
    // Outlives the test body: the bar forgets it in TearDown.
    CRecordingFieldSite m_site;
};

TEST_F(TextFieldInBar, TheBarLaysTheFieldOutAtItsMeasuredSize)
{
    const CRect rc = Bar()->GetButtonRect(0);
    // The field asked for 120, and the two margins make 124, the same size the button gives when
    // measured without a bar.
    EXPECT_EQ(124, rc.Width());
    EXPECT_EQ(std::max(22, SampleHeight() + 4), rc.Height());
    EXPECT_TRUE(m_pField->IsAbleToTrackMenu(false));
    EXPECT_FALSE(m_pField->IsAbleToTrackMenu(true));
}

TEST_F(TextFieldInBar, ASiteVerifiesAndStoresTheTextInTheNode)
{
    CRecordingFieldSite& site = m_site;
    Bar()->SetCustomizeSite(&site);
    CExtCustomizeCmdTreeNode root;
    // The node joins its parent as it is made.
    CExtCustomizeCmdTreeNode* pNode = new CExtCustomizeCmdTreeNode(kCmdFirst + 3, kCmdFirst + 3, &root);
    ASSERT_EQ(1, root.GetNodeCount());
    m_pField->SetCmdNodeActive(pNode);
    EXPECT_TRUE(m_pField->SetFieldText(L"first"));
    // With a node active the text lives in the node's value, and GetFieldText reads the same
    // string.
    EXPECT_EQ(CString(L"first"), pNode->GetValueString());
    EXPECT_EQ(CString(L"first"), m_pField->GetFieldText());
    // The site now refuses a text holding this character, so "no!" fails and the field keeps
    // "first".
    site.m_cRefused = L'!';
    EXPECT_FALSE(m_pField->SetFieldText(L"no!"));
    EXPECT_EQ(CString(L"first"), m_pField->GetFieldText());
    // The site was asked once for each verified call. An entry holds the old text and then the
    // proposed one, so the second reads "first" and "no!".
    ASSERT_EQ(2u, site.m_verified.size());
    EXPECT_EQ(std::wstring(L"first"), site.m_verified[1].first);
    EXPECT_EQ(std::wstring(L"no!"), site.m_verified[1].second);
    // Without verification the site still stores it.
    EXPECT_TRUE(m_pField->SetFieldText(L"yes!", false));
    EXPECT_EQ(CString(L"yes!"), m_pField->GetFieldText());
    EXPECT_EQ(2u, site.m_verified.size());
    // Two texts were stored, "first" and "yes!". The refused one never got that far, and the
    // unverified one was stored without being asked about.
    ASSERT_EQ(2u, site.m_stored.size());
    // The spacing comes from the site only when both values are positive.
    site.m_sizeSpacing = CSize(5, 3);
    EXPECT_EQ(CSize(5, 3), m_pField->GetListBoxItemSpacing());
    site.m_sizeSpacing = CSize(5, 0);
    // One zero discards the whole answer, not just that half: 5 by 0 gives the default 2 by 1.
    // Twice that default is the 4 by 2 pixels the widest-fit test adds to each text.
    EXPECT_EQ(CSize(2, 1), m_pField->GetListBoxItemSpacing());
    site.m_sizeDropDown = CSize(77, 66);
    // A size given by the site replaces the field's own measuring altogether.
    EXPECT_EQ(CSize(77, 66), m_pField->CalcDropDownSize());
    // The root and its node go with this function while the field lives on until TearDown, so the
    // node has to be let go first.
    m_pField->SetCmdNodeActive(NULL);
}

TEST_F(TextFieldInBar, TheListTakesTheItemsSelectsTheTextOnlyFromTheKeyboardAndChoicesSetTheText)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS | LBS_NOTIFY, CRect(0, 0, 100, 100), s_pHost, 4001));
    m_pField->m_arrLbItems.Add(L"alpha");
    m_pField->m_arrLbItems.Add(L"beta");
    m_pField->m_arrLbItems.Add(L"gamma");
    m_pField->SetFieldText(L"be");
    EXPECT_TRUE(m_pField->OnListBoxInitContent(list));
    EXPECT_EQ(3, list.GetCount());
    // The items are filled in, yet nothing is selected although "be" matches "beta", because the
    // selecting state is still off.
    EXPECT_EQ(LB_ERR, list.GetCurSel());
    // Emptied so that the second fill starts from nothing and index 1 can only mean "beta".
    list.ResetContent();
    m_pField->SetSelectTextInList(true);
    EXPECT_TRUE(m_pField->OnListBoxInitContent(list));
    // "be" finds "beta" by its beginning; the whole text need not match.
    EXPECT_EQ(1, list.GetCurSel());
    // Setting the selection from code sends no LBN_SELCHANGE, so the handlers are called directly
    // below.
    list.SetCurSel(2);
    EXPECT_FALSE(m_pField->OnListBoxSelChange(list));
    // Moving through the list changes only the edit buffer. The field's text stays "be" until
    // OnListBoxSelEndOK commits the choice.
    EXPECT_EQ(CString(L"gamma"), m_pField->GetEditBuffer());
    EXPECT_EQ(CString(L"be"), m_pField->GetFieldText());
    EXPECT_FALSE(m_pField->OnListBoxSelEndOK(list));
    EXPECT_EQ(CString(L"gamma"), m_pField->GetFieldText());
    EXPECT_FALSE(m_pField->OnListBoxSelEndCancel(list));
    EXPECT_FALSE(m_pField->OnListBoxClose(list));
    m_pField->GetEditBuffer().Empty();
    list.DestroyWindow();
}

TEST_F(TextFieldInBar, WithoutAParentTheListKeepsItsOwnSizeAndAButtonWideListTakesTheButtonsWidth)
{
    CListBox list;
    // LBS_NOINTEGRALHEIGHT keeps the list box from rounding its height to whole items; without it
    // the 70 pixels might not survive creation.
    ASSERT_TRUE(list.CreateEx(0, L"LISTBOX", L"", WS_POPUP | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 90, 70), NULL, 0));
    EXPECT_EQ(CSize(90, 70), m_pField->OnListBoxQuerySize(list));
    list.DestroyWindow();
    CListBox child;
    ASSERT_TRUE(child.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 90, 70), s_pHost, 4002));
    // The parent answers no measuring: the least size, button-wide.
    EXPECT_EQ(CSize(m_pField->GetRect().Width(), 10), m_pField->OnListBoxQuerySize(child));
    m_pField->m_nDropDownWidth = 0;
    // A width setting of 0 no longer follows the button: it is the least width of 10 plus a
    // vertical scroll bar, so 27 where the bar is 17 wide.
    EXPECT_EQ(CSize(10 + ::GetSystemMetrics(SM_CXVSCROLL), 10), m_pField->OnListBoxQuerySize(child));
    child.DestroyWindow();
}

// Paints the field twice, through the button and straight through the paint manager, and compares
// the canvases pixel by pixel. The data passed to the paint manager must describe the same state
// the button is in.
TEST_F(TextFieldInBar, PaintingIsThePaintManagersTextFieldWithTheText)
{
    m_pField->SetFieldText(L"Painted");
    const CRect rc = m_pField->GetRect();
    // Both canvases reach 4 pixels past the field, so painting that spills over its right or
    // bottom edge is compared too.
    mfctest::Canvas viaButton(rc.right + 4, rc.bottom + 4), direct(rc.right + 4, rc.bottom + 4);
    m_pField->PaintCompound(viaButton.DC(), false, false, false);
    CExtPaintManager::TextFieldPaintData data(m_pField, L"Painted", rc, m_pField->CalcTextRect(rc), true, false,
                                              false, true);
    g_PaintManagerHolder->PaintTextField(direct.DC(), data);
    int nDifferent = 0;
    for (int y = 0; y < rc.bottom + 4; y++)
        for (int x = 0; x < rc.right + 4; x++)
            nDifferent += viaButton.Pixel(x, y) != direct.Pixel(x, y);
    EXPECT_EQ(0, nDifferent);
    // Something was painted at all.
    EXPECT_LT(viaButton.Count(RGB(255, 255, 255)), (rc.right + 4) * (rc.bottom + 4));
}

// An ordinary button with a drop-down part that opens a menu, as a combo
// field in a horizontal bar can.
class CDropDownButton : public CExtBarButton {
public:
    using CExtBarButton::CExtBarButton;
    bool IsAbleToTrackMenu(bool bForCustomize = false) const override { return !bForCustomize; }
};

// In a vertical bar the field loses its text and drop-down rectangles and measures like an
// ordinary button. The expected size comes from a plain button set up the same way, since no fixed
// number would hold for every font.
TEST_F(TextFieldInBar, OnAVerticalBarWithoutTheFieldOptionItIsAnOrdinaryButton)
{
    m_pField->SetVertDocked(true);
    EXPECT_TRUE(m_pField->IsFieldHiddenInVerticalLayout());
    EXPECT_TRUE(m_pField->CalcTextRect(m_pField->GetRect()).IsRectEmpty());
    EXPECT_TRUE(m_pField->GetDropDownRect().IsRectEmpty());
    // An ordinary button with the combo's separate drop-down part, which
    // counts into its length.
    CDropDownButton plain(Bar(), kCmdFirst + 3);
    plain.SetSeparatedDropDown(true);
    plain.SetVertDocked(true);
    CWindowDC dc(NULL);
    EXPECT_EQ(plain.CalculateLayout(dc, CSize(0, 0), false), m_pField->CalculateLayout(dc, CSize(0, 0), false));
    // With this option the field stays a field when vertical, and its width is again 120 + 4.
    m_pField->SetCtrlVisibleVertically(true);
    EXPECT_FALSE(m_pField->IsFieldHiddenInVerticalLayout());
    EXPECT_EQ(124, m_pField->CalculateLayout(dc, CSize(0, 0), false).cx);
    // Both settings go back before TearDown lays the bar out again.
    m_pField->SetCtrlVisibleVertically(false);
    m_pField->SetVertDocked(false);
}

TEST_F(TextFieldInBar, AFieldWithoutANodeGoesIntoAMenuAsACommandItem)
{
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreatePopupMenu(s_pHost->GetSafeHwnd()));
    // Without a node there is nothing to bind an edit part or a list to, so the menu gets a single
    // item with just the command id.
    ASSERT_TRUE(m_pField->PutToPopupMenu(pMenu));
    ASSERT_EQ(1, pMenu->GetItemCount());
    EXPECT_EQ(UINT(kCmdFirst + 3), pMenu->GetItemCommandId(0));
    // The menu is never shown, so nothing else ends its life and the test deletes it.
    delete pMenu;
}

// The hit test answers -1 for the left edge, 1 for the right and 0 for no edge. It needs both a
// site and a node flagged resizable, so the same point is tried with neither, with an unflagged
// node and then with the flag.
TEST_F(TextFieldInBar, CustomizeResizeEdgesNeedASiteAndAResizableNode)
{
    const CRect rc = m_pField->GetRect();
    EXPECT_EQ(0, m_pField->OnCustomizeResizeHitTest(CPoint(rc.left + 1, rc.top + 3)));
    CRecordingFieldSite& site = m_site;
    Bar()->SetCustomizeSite(&site);
    CExtCustomizeCmdTreeNode node(kCmdFirst + 3, kCmdFirst + 3);
    m_pField->SetCmdNodeActive(&node);
    EXPECT_EQ(0, m_pField->OnCustomizeResizeHitTest(CPoint(rc.left + 1, rc.top + 3)));
    node.ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagResizable);
    EXPECT_EQ(-1, m_pField->OnCustomizeResizeHitTest(CPoint(rc.left, rc.top + 3)));
    // The left edge is 3 pixels wide: offsets 0 to 2 hit and 3 misses. On the other side right - 1
    // hits, while right itself lies outside, because a CRect excludes its right side.
    EXPECT_EQ(-1, m_pField->OnCustomizeResizeHitTest(CPoint(rc.left + 2, rc.top + 3)));
    EXPECT_EQ(0, m_pField->OnCustomizeResizeHitTest(CPoint(rc.left + 3, rc.top + 3)));
    EXPECT_EQ(1, m_pField->OnCustomizeResizeHitTest(CPoint(rc.right - 1, rc.top + 3)));
    EXPECT_EQ(0, m_pField->OnCustomizeResizeHitTest(CPoint(rc.right, rc.top + 3)));
    EXPECT_EQ(0, m_pField->OnCustomizeResizeHitTest(CPoint(rc.CenterPoint())));
    m_pField->SetCmdNodeActive(NULL);
}

// The site may choose the list box's style; the date field's picker grid
// and style.
class CStyleSite : public CRecordingFieldSite {
public:
    bool m_bStyle = false;
    bool m_bGrid = false;
    bool OnTextFieldListBoxQueryStyle(CExtBarTextFieldButton*, CExtCustomizeCmdTreeNode*, DWORD& dwStyle) override
    {
        // The style is written only when the answer is true. With false the caller's value stays,
        // and the test expects the field's default.
        if (m_bStyle)
            dwStyle = WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED;
        return m_bStyle;
    }
    bool OnDateFieldQueryGridAndStyle(CExtBarTextFieldButton*, CExtCustomizeCmdTreeNode*, CSize& sizeMin,
                                      CSize& sizeMax, DWORD& dwStyle) override
    {
        if (m_bGrid) {
            // The smallest and largest grid are made equal, so the picker has one possible size.
            // Neither it nor the style equals the default, which shows where the values came from.
            sizeMin = sizeMax = CSize(2, 1);
            dwStyle = 7;
        }
        return m_bGrid;
    }
};

// Creates the drop-down without showing it and checks what was handed over. The first pass has no
// site and expects the field's own style; the second expects the style the site answered.
TEST_F(TextFieldInBar, TheDropDownIsAListBoxMenuWiredToTheField)
{
    m_pField->m_arrLbItems.Add(L"alpha");
    m_pField->m_lParamCookie = 0x77;
    CStyleSite site;
    for (bool bSiteStyle : {false, true}) {
        Bar()->SetCustomizeSite(bSiteStyle ? &site : NULL);
        site.m_bStyle = bSiteStyle;
        std::unique_ptr<CExtPopupMenuWnd> pMenu(m_pField->CreateDropDownMenu(false));
        auto* pList = DYNAMIC_DOWNCAST(CExtPopupListBoxMenuWnd, pMenu.get());
        ASSERT_NE(nullptr, pList) << bSiteStyle;
        // Commands from the list go to the bar's owner, not to the bar itself.
        EXPECT_EQ(Bar()->GetOwner()->GetSafeHwnd(), pList->GetCommandTargetHwnd()) << bSiteStyle;
        EXPECT_EQ(LPARAM(0x77), pList->m_lParamListCookie);
        EXPECT_EQ(bSiteStyle ? DWORD(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED) : DWORD(0x50200160),
                  pList->m_dwListBoxStyles);
        EXPECT_EQ(m_pField->CalcDropDownSize(), pList->m_sizeChildControl);
        // All four cookies are the field itself, which is how a callback finds the button it works
        // for. One wrong cookie would send a callback to another object.
        for (LPVOID pCookie : {pList->m_pSelectionCookie, pList->m_pInitListBoxCookie,
                               pList->m_pListBoxItemCookie, pList->m_pListBoxContentSizeCookie})
            EXPECT_EQ((LPVOID)m_pField, pCookie);
        EXPECT_NE(nullptr, pList->m_pCbListBoxSelection);
        EXPECT_NE(nullptr, pList->m_pCbInitListBoxContent);
        EXPECT_NE(nullptr, pList->m_pCbListBoxContentSize);
        EXPECT_NE(nullptr, pList->m_pCbListBoxItemDraw);
        EXPECT_NE(nullptr, pList->m_pCbListBoxItemMeasure);
        // No item-click callback: the receiver's answer decides a click.
        EXPECT_EQ(nullptr, pList->m_pCbListBoxItemClick);
    }
}

TEST_F(TextFieldInBar, TheDateFieldsDropDownIsADatePickerMenu)
{
    CExtBarDateFieldButton* pDate = new CExtBarDateFieldButton(90, Bar(), kCmdFirst + 5);
    ASSERT_TRUE(Bar()->InsertButtonObject(1, pDate, false));
    pDate->m_lParamCookie = 0x99;
    CStyleSite site;
    struct Case {
        bool bSite;
        CSize sizeGrid;
        DWORD dwStyle;
    };
    // Without a site the field's own 1 by 1 grid and its default style apply; with one, the 2 by 1
    // grid and style 7 from CStyleSite replace them.
    for (const Case& c : {Case{false, CSize(1, 1), 7703}, Case{true, CSize(2, 1), 7}}) {
        Bar()->SetCustomizeSite(c.bSite ? &site : NULL);
        site.m_bGrid = c.bSite;
        std::unique_ptr<CExtPopupMenuWnd> pMenu(pDate->CreateDropDownMenu(false));
        auto* pPicker = DYNAMIC_DOWNCAST(CExtPopupDatePickerMenuWnd, pMenu.get());
        ASSERT_NE(nullptr, pPicker) << c.bSite;
        EXPECT_EQ(LPARAM(0x99), pPicker->m_lParamCookie);
        EXPECT_EQ(c.sizeGrid, pPicker->m_sizeMonthGrid);
        EXPECT_EQ(c.dwStyle, pPicker->m_dwDatePickerStyle);
        EXPECT_EQ(DWORD(0x52000000), pPicker->m_dwDatePickerWindowStyle);
        EXPECT_EQ((LPVOID)pDate, pPicker->m_pDatePickerInitCookie);
        EXPECT_EQ((LPVOID)pDate, pPicker->m_pDatePickerSelectionCookie);
        EXPECT_NE(nullptr, pPicker->m_pCbDatePickerInit);
        EXPECT_NE(nullptr, pPicker->m_pCbDatePickerSelection);
    }
    // The site is a local, so the bar lets go of it here. The date field is removed here as well,
    // because TearDown takes out only m_pField.
    Bar()->SetCustomizeSite(NULL);
    Bar()->RemoveButton(Bar()->GetButtonIndex(pDate), false);
}

// The site sizes the list by the service's name (or the older one) and
// hears of every drop-down a field makes.
class CPopupSite : public CRecordingFieldSite {
public:
    // Holds plain pointers for comparing only; the menus belong to whoever called
    // CreateDropDownMenu.
    std::vector<std::pair<CExtBarTextFieldButton*, CExtPopupMenuWnd*>> m_created;
    CSize m_sizeMeasured = CSize(0, 0);
    void OnFieldPopupCreated(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode*,
                             CExtPopupMenuWnd* pPopup) override
    {
        m_created.emplace_back(pButton, pPopup);
    }
    CSize MeasureFieldListBoxMenu(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode) override
    {
        // A width of 0 means no answer of its own, and the call falls back to the base site, which
        // supplies m_sizeDropDown. That lets one site object exercise both ways of sizing the
        // list.
        return m_sizeMeasured.cx > 0 ? m_sizeMeasured : CRecordingFieldSite::MeasureFieldListBoxMenu(pButton, pNode);
    }
};

TEST_F(TextFieldInBar, TheSiteSizesTheListAndHearsOfEveryDropDownMade)
{
    CExtBarDateFieldButton* pDate = new CExtBarDateFieldButton(90, Bar(), kCmdFirst + 5);
    ASSERT_TRUE(Bar()->InsertButtonObject(1, pDate, false));
    CPopupSite site;
    Bar()->SetCustomizeSite(&site);
    site.m_sizeMeasured = CSize(222, 111);
    EXPECT_EQ(CSize(222, 111), m_pField->CalcDropDownSize());
    site.m_sizeMeasured = CSize(0, 0);
    site.m_sizeDropDown = CSize(150, 60);
    EXPECT_EQ(CSize(150, 60), m_pField->CalcDropDownSize());
    // The casts give both entries the same base pointer type, which the braced list needs to be
    // deduced.
    for (CExtBarTextFieldButton* pButton : {static_cast<CExtBarTextFieldButton*>(m_pField),
                                            static_cast<CExtBarTextFieldButton*>(pDate)}) {
        site.m_created.clear();
        std::unique_ptr<CExtPopupMenuWnd> pMenu(pButton->CreateDropDownMenu(false));
        ASSERT_NE(nullptr, pMenu.get());
        // Exactly one report for each drop-down, and it names the very menu that the caller
        // receives.
        ASSERT_EQ(1u, site.m_created.size());
        EXPECT_EQ(pButton, site.m_created[0].first);
        EXPECT_EQ(pMenu.get(), site.m_created[0].second);
    }
    Bar()->SetCustomizeSite(NULL);
    Bar()->RemoveButton(Bar()->GetButtonIndex(pDate), false);
}

TEST_F(TextFieldInBar, AComboWithANodeGoesIntoAMenuAsAListBoxSubMenu)
{
    CExtCustomizeCmdTreeNode root;
    CExtCustomizeCmdTreeNode* pNode = new CExtCustomizeCmdTreeNode(kCmdFirst + 3, kCmdFirst + 3, &root);
    m_pField->SetCmdNodeActive(pNode);
    CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreatePopupMenu(s_pHost->GetSafeHwnd()));
    ASSERT_TRUE(m_pField->PutToPopupMenu(pMenu));
    ASSERT_EQ(1, pMenu->GetItemCount());
    // A node alone turns the combo into an item that opens a submenu. The list menu already exists
    // when the item is added, before anything is opened.
    EXPECT_TRUE(pMenu->GetItemData(0).IsPopup());
    EXPECT_EQ(pNode, pMenu->GetItemData(0).m_pCmdNode);
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CExtPopupListBoxMenuWnd, pMenu->GetItemSubMenu(0)));
    delete pMenu;
    m_pField->SetCmdNodeActive(NULL);
}

// A field whose node is a field node becomes an item with an edit part bound
// to the node's text; a combo's then drops down the node's list.
TEST_F(TextFieldInBar, AFieldNodeGoesIntoAMenuWithItsEditPart)
{
    for (DWORD dwFlags : {DWORD(CExtCustomizeCmdTreeNode::nodeFlagTextField),
                          DWORD(CExtCustomizeCmdTreeNode::nodeFlagTextField |
                                CExtCustomizeCmdTreeNode::nodeFlagTextFieldListBox)}) {
        const bool bCombo = (dwFlags & CExtCustomizeCmdTreeNode::nodeFlagTextFieldListBox) != 0;
        CExtCustomizeCmdTreeNode root;
        CExtCustomizeCmdTreeNode* pNode =
            new CExtCustomizeCmdTreeNode(kCmdFirst + 3, kCmdFirst + 3, NULL, dwFlags);
        // The node is built without a parent and joins the root here, unlike the other tests,
        // where the constructor is given the root.
        root.InsertNode(NULL, pNode);
        pNode->TextFieldWidthSet(77);
        // Keeps the button's kind in step with the node's flags, since each pass describes either
        // a plain field or a combo.
        m_pField->SetComboField(bCombo);
        m_pField->SetCmdNodeActive(pNode);
        CExtPopupMenuWnd* pMenu = new CExtPopupMenuWnd;
        ASSERT_TRUE(pMenu->CreatePopupMenu(s_pHost->GetSafeHwnd()));
        ASSERT_TRUE(m_pField->PutToPopupMenu(pMenu));
        ASSERT_EQ(1, pMenu->GetItemCount());
        const CExtPopupMenuWnd::MENUITEMDATA& item = pMenu->GetItemData(0);
        EXPECT_TRUE(item.IsInplaceEdit()) << bCombo;
        // The item points at the node's own string, not at a copy, so the node has to outlive the
        // menu. That is why the menu is deleted before the root leaves its scope.
        EXPECT_EQ(&pNode->GetValueString(), item.m_pInplaceEditStr) << bCombo;
        EXPECT_EQ(77, item.m_nInplaceEditWidth) << bCombo;
        EXPECT_EQ(bCombo, item.IsPopup());
        EXPECT_EQ(bCombo, DYNAMIC_DOWNCAST(CExtPopupListBoxMenuWnd, pMenu->GetItemSubMenu(0)) != NULL);
        delete pMenu;
        m_pField->SetCmdNodeActive(NULL);
    }
    m_pField->SetComboField(true);
}

} // namespace
