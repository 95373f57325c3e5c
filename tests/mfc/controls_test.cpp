// The control wrappers on real controls: each member the program uses
// reaches its control and reads back what it set.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include <vector>

namespace {

// Drives the control wrappers against real Windows controls: a value goes in through a wrapper and
// is read back through it or by a raw message. SetUp creates a new host window for each test, the
// controls are made as its children with kChild and mostly with Box, and TearDown destroys the
// host. Ids therefore need to differ only within one test. Handles and objects lent to a control,
// such as icons and image lists, must outlive their use there.
class Controls : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can rely on host.
    void SetUp() override
    {
        // Window classes such as the progress bar's must be registered before a control of that
        // class can be created.
        AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
        ASSERT_TRUE(mfctest::CreateHost(host));
    }
    void TearDown() override { host.DestroyWindow(); }
    // Boxes are 200 wide and 100 high, so Box(100) lies directly below Box(0) without overlap.
    CRect Box(int y) const { return CRect(0, y, 200, y + 100); }
    const DWORD kChild = WS_CHILD | WS_VISIBLE;
    CWnd host;
};

TEST_F(Controls, StaticKeepsItsIcon)
{
    CStatic label;
    ASSERT_TRUE(label.Create(L"Label", kChild | SS_ICON, Box(0), &host, 10));
    // An icon loaded from the system is shared and must not be destroyed by the test.
    HICON hIcon = ::LoadIconW(NULL, IDI_INFORMATION);
    label.SetIcon(hIcon);
    EXPECT_EQ(hIcon, label.GetIcon());
}

TEST_F(Controls, ButtonChecksStatesAndStyles)
{
    CButton check;
    // BS_3STATE is what lets the button take BST_INDETERMINATE.
    ASSERT_TRUE(check.Create(L"Check", kChild | BS_3STATE, Box(0), &host, 11));
    for (int nCheck : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
        check.SetCheck(nCheck);
        EXPECT_EQ(nCheck, check.GetCheck());
    }
    check.SetState(TRUE);
    EXPECT_TRUE(check.GetState() & BST_PUSHED);
    check.SetButtonStyle(BS_AUTOCHECKBOX);
    // The style word carries other bits besides the button type, so the mask isolates the type.
    EXPECT_EQ((UINT)BS_AUTOCHECKBOX, check.GetButtonStyle() & BS_TYPEMASK);
    CButton icon;
    ASSERT_TRUE(icon.Create(L"", kChild | BS_ICON, Box(0), &host, 1117));
    HICON hIcon = ::LoadIconW(NULL, IDI_WARNING);
    icon.SetIcon(hIcon);
    EXPECT_EQ(hIcon, icon.GetIcon());
}

// Owner-drawn controls get their drawing through the virtual members.
class CDrawnButton : public CButton {
public:
    int nDrawn = 0;
    // Windows sends WM_DRAWITEM to the parent. This member runs because the host hands the message
    // on to the child's wrapper.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        nDrawn++;
        EXPECT_EQ((UINT)ODT_BUTTON, lpDIS->CtlType);
    }
};

class CDrawnList : public CListBox {
public:
    int nMeasured = 0, nDrawn = 0, nDeleted = 0;
    // With LBS_OWNERDRAWVARIABLE the list asks for a height when an item is added, so this must
    // already work at the first AddString. The 18 is read back with GetItemHeight.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        nMeasured++;
        lpMIS->itemHeight = 18;
    }
    void DrawItem(LPDRAWITEMSTRUCT) override { nDrawn++; }
    void DeleteItem(LPDELETEITEMSTRUCT) override { nDeleted++; }
};

TEST_F(Controls, OwnerDrawMessagesReachTheControlsVirtuals)
{
    // Children of a hidden window are not painted, so the host has to be shown before drawing can
    // be counted.
    host.ShowWindow(SW_SHOWNA);
    CDrawnButton button;
    ASSERT_TRUE(button.Create(L"Drawn", kChild | BS_OWNERDRAW, Box(0), &host, 12));
    button.UpdateWindow();
    button.Invalidate();
    // Paints at once instead of waiting for a message loop, which this test does not run.
    button.UpdateWindow();
    EXPECT_GE(button.nDrawn, 1);

    CDrawnList list;
    ASSERT_TRUE(list.Create(kChild | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, Box(100), &host, 13));
    list.AddString(L"one");
    EXPECT_GE(list.nMeasured, 1);
    EXPECT_EQ(18, list.GetItemHeight(0));
    // Item data is pointer-wide, and the value uses the upper half too.
    list.SetItemData(0, (DWORD_PTR)0x123456789ABCDEF0ull);
    list.DeleteString(0);
    EXPECT_EQ(1, list.nDeleted);
}

TEST_F(Controls, EditSelectsReplacesLimitsAndUndoes)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(kChild | ES_AUTOHSCROLL, Box(0), &host, 14));
    edit.SetWindowText(L"abcdef");
    // Positions 1 to 3 select "bc", the end being exclusive. Replacing them with "XY" gives
    // "aXYdef".
    edit.SetSel(1, 3);
    int nStart = -1, nEnd = -1;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(1, nStart);
    EXPECT_EQ(3, nEnd);
    // The packed form holds the start in the low word and the end in the high word.
    EXPECT_EQ((DWORD)MAKELONG(1, 3), edit.GetSel());
    // TRUE records the change for undo; with FALSE the Undo below would have nothing to take back.
    edit.ReplaceSel(L"XY", TRUE);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(L"aXYdef", (LPCWSTR)text);
    EXPECT_TRUE(edit.CanUndo());
    edit.Undo();
    edit.GetWindowText(text);
    EXPECT_STREQ(L"abcdef", (LPCWSTR)text);
    edit.SetLimitText(4435);
    EXPECT_EQ(4435u, edit.GetLimitText());
    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    // 0 and -1 select the whole text, so Clear would empty the control if it were not read-only.
    edit.SetSel(0, -1);
    edit.Clear();  // read-only: nothing removed
    edit.GetWindowText(text);
    EXPECT_STREQ(L"abcdef", (LPCWSTR)text);
}

TEST_F(Controls, ListBoxItemsDataAndSearch)
{
    CListBox list;
    // Without LBS_SORT new strings go to the end, which the index checks below depend on.
    ASSERT_TRUE(list.Create(kChild | LBS_NOTIFY | WS_VSCROLL, Box(0), &host, 15));
    EXPECT_EQ(0, list.AddString(L"alpha"));
    EXPECT_EQ(1, list.AddString(L"beta"));
    EXPECT_EQ(0, list.InsertString(0, L"zero"));
    EXPECT_EQ(3, list.GetCount());
    CString text;
    list.GetText(1, text);
    EXPECT_STREQ(L"alpha", (LPCWSTR)text);
    EXPECT_EQ(5, list.GetTextLen(1));
    // Item data is pointer-wide.
    const DWORD_PTR data = (DWORD_PTR)0xFEDCBA9876543210ull;
    list.SetItemData(2, data);
    EXPECT_EQ(data, list.GetItemData(2));
    // Starting at -1 searches from the first item. FindString accepts a prefix, so "al" finds
    // "alpha", while FindStringExact below refuses it.
    EXPECT_EQ(1, list.FindString(-1, L"al"));
    EXPECT_EQ(LB_ERR, list.FindStringExact(-1, L"al"));
    EXPECT_EQ(2, list.FindStringExact(-1, L"beta"));
    list.SetCurSel(2);
    EXPECT_EQ(2, list.GetCurSel());
    CRect rect;
    ASSERT_NE(LB_ERR, list.GetItemRect(1, &rect));
    // Starts as TRUE, so that FALSE afterwards proves ItemFromPoint wrote it.
    BOOL bOutside = TRUE;
    EXPECT_EQ(1u, list.ItemFromPoint(CPoint(rect.left + 2, rect.top + 1), bOutside));
    EXPECT_FALSE(bOutside);
    list.SetTopIndex(0);
    EXPECT_EQ(0, list.GetTopIndex());
    list.DeleteString(0);
    EXPECT_EQ(2, list.GetCount());
    list.ResetContent();
    EXPECT_EQ(0, list.GetCount());
}

TEST_F(Controls, ComboBoxItemsSelectionAndEdit)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, Box(0), &host, 16));
    combo.AddString(L"pear");
    combo.AddString(L"apple");
    // AddString sorts "apple" before "pear". InsertString ignores CBS_SORT and takes the given
    // index, so the order is apple, middle, pear.
    EXPECT_EQ(1, combo.InsertString(1, L"middle"));
    EXPECT_EQ(3, combo.GetCount());
    CString text;
    combo.GetLBText(0, text);
    EXPECT_STREQ(L"apple", (LPCWSTR)text);
    EXPECT_EQ(5, combo.GetLBTextLen(0));
    combo.SetItemData(0, (DWORD_PTR)0x1122334455667788ull);
    EXPECT_EQ((DWORD_PTR)0x1122334455667788ull, combo.GetItemData(0));
    EXPECT_EQ(2, combo.SelectString(-1, L"pe"));
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_EQ(CB_ERR, combo.FindStringExact(-1, L"pe"));
    EXPECT_EQ(0, combo.FindString(-1, L"app"));
    combo.LimitText(20);
    // The child of a CBS_DROPDOWN combo box is its edit control. Reading the limit there shows
    // that LimitText got through.
    CEdit* pComboEdit = (CEdit*)combo.GetWindow(GW_CHILD);
    ASSERT_NE(nullptr, pComboEdit);
    EXPECT_EQ(20u, pComboEdit->GetLimitText());
    EXPECT_TRUE(combo.SetEditSel(0, 2));
    EXPECT_EQ((DWORD)MAKELONG(0, 2), combo.GetEditSel());
    EXPECT_FALSE(combo.GetDroppedState());
    combo.DeleteString(0);
    EXPECT_EQ(2, combo.GetCount());
    combo.ResetContent();
    EXPECT_EQ(0, combo.GetCount());
}

TEST_F(Controls, ScrollBarRangePositionAndLimit)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(kChild | SBS_HORZ, CRect(0, 0, 200, 16), &host, 17));
    SCROLLINFO info = {};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 5;
    bar.SetScrollInfo(&info);
    // A thumb of one page stops before the end: 99 - (10 - 1) = 90.
    EXPECT_EQ(90, bar.GetScrollLimit());
    EXPECT_EQ(5, bar.GetScrollPos());
    bar.SetScrollPos(40);
    EXPECT_EQ(40, bar.GetScrollPos());
    int nMin = -1, nMax = -1;
    bar.GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(0, nMin);
    EXPECT_EQ(99, nMax);
    // Sets the range alone; the read below asks for SIF_RANGE and checks the new maximum.
    bar.SetScrollRange(0, 50);
    SCROLLINFO read = {};
    EXPECT_TRUE(bar.GetScrollInfo(&read, SIF_RANGE));
    EXPECT_EQ(50, read.nMax);
    EXPECT_TRUE(bar.EnableScrollBar(ESB_DISABLE_BOTH));
}

TEST_F(Controls, SpinBuddyRangeAndPosition)
{
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(kChild, Box(0), &host, 18));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(kChild | UDS_SETBUDDYINT, CRect(0, 0, 16, 20), &host, 19));
    spin.SetBuddy(&buddy);
    EXPECT_EQ(buddy.m_hWnd, spin.GetBuddy()->m_hWnd);
    // The negative lower bound and the upper bound of 500 must come back unchanged, and 123 below
    // lies between them.
    spin.SetRange32(-5, 500);
    int nLower = 0, nUpper = 0;
    spin.GetRange32(nLower, nUpper);
    EXPECT_EQ(-5, nLower);
    EXPECT_EQ(500, nUpper);
    spin.SetPos(123);
    EXPECT_EQ(123, spin.GetPos());
    // SetRange uses the older 16-bit message, but the control has one range, so GetRange32 sees
    // the new upper limit.
    spin.SetRange(0, 10);
    spin.GetRange32(nLower, nUpper);
    EXPECT_EQ(10, nUpper);
}

TEST_F(Controls, ProgressRangeStepAndMarquee)
{
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(kChild | PBS_SMOOTH, CRect(0, 0, 200, 16), &host, 20));
    progress.SetRange32(0, 1000);
    int nLower = -1, nUpper = -1;
    progress.GetRange(nLower, nUpper);
    EXPECT_EQ(0, nLower);
    EXPECT_EQ(1000, nUpper);
    progress.SetPos(100);
    EXPECT_EQ(100, progress.GetPos());
    progress.SetStep(50);
    // StepIt adds the step to the position: 100 + 50 = 150, well inside the range, so it does not
    // wrap.
    progress.StepIt();
    EXPECT_EQ(150, progress.GetPos());
    progress.SetRange(0, 100);
    progress.GetRange(nLower, nUpper);
    EXPECT_EQ(100, nUpper);
    // Marquee mode needs PBS_MARQUEE, so it gets a bar of its own. The 30 is the time between
    // steps in milliseconds.
    CProgressCtrl marquee;
    ASSERT_TRUE(marquee.Create(kChild | PBS_MARQUEE, CRect(0, 20, 200, 36), &host, 21));
    marquee.SetMarquee(TRUE, 30);
    marquee.SetMarquee(FALSE, 0);
}

TEST_F(Controls, ToolTipToolsAndTexts)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host, TTS_ALWAYSTIP));
    CButton button;
    ASSERT_TRUE(button.Create(L"Tip", kChild, Box(0), &host, 22));
    EXPECT_TRUE(tip.AddTool(&button, L"First text"));
    // This tool is a rectangle of the host, known by id 1, while the one before is the whole
    // button window.
    EXPECT_TRUE(tip.AddTool(&host, L"Area", CRect(0, 100, 50, 150), 1));
    EXPECT_EQ(2, tip.GetToolCount());
    tip.UpdateTipText(L"Second text", &button);
    TOOLINFOW ti;
    tip.FillInToolInfo(ti, &button, 0);
    // 64 bytes is the structure up to and including lParam in a 64-bit build; with the later
    // lpReserved member it would be 72. The control judges the structure by this size.
    EXPECT_EQ(64u, ti.cbSize);
    WCHAR szText[64] = {};
    // The buffer is set after FillInToolInfo, which fills the structure. The 64 in the message is
    // the buffer's length in characters.
    ti.lpszText = szText;
    ::SendMessageW(tip.m_hWnd, TTM_GETTEXTW, 64, (LPARAM)&ti);
    EXPECT_STREQ(L"Second text", szText);
    tip.SetMaxTipWidth(300);
    EXPECT_EQ(300, (int)::SendMessageW(tip.m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0));
    tip.Activate(TRUE);
    MSG msg = {};
    msg.hwnd = button.m_hWnd;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(2, 2);
    // The hand-made mouse message gives the tip something to examine; the test does not expect a
    // tip to appear.
    tip.RelayEvent(&msg);
    tip.DelTool(&button);
    EXPECT_EQ(1, tip.GetToolCount());
    tip.DestroyWindow();
}

TEST_F(Controls, TreeItemsNavigationStateAndData)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(kChild | TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS, Box(0), &host, 1111));
    HTREEITEM hRoot = tree.InsertItem(L"All");
    // The numbers are the normal and the selected image. The finished tree is All with First and
    // Second, and Leaf below Second, four items in all.
    HTREEITEM hFirst = tree.InsertItem(L"First", 1, 2, hRoot);
    HTREEITEM hSecond = tree.InsertItem(L"Second", hRoot);
    TVINSERTSTRUCTW tvis = {};
    tvis.hParent = hSecond;
    tvis.hInsertAfter = TVI_LAST;
    // The control reads the fields named by the mask, so without TVIF_PARAM the 2 in lParam would
    // be ignored.
    tvis.item.mask = TVIF_TEXT | TVIF_PARAM;
    tvis.item.pszText = (LPWSTR)L"Leaf";
    tvis.item.lParam = 2;
    HTREEITEM hLeaf = tree.InsertItem(&tvis);
    ASSERT_NE(nullptr, hLeaf);
    EXPECT_EQ(4u, tree.GetCount());
    EXPECT_EQ(hRoot, tree.GetRootItem());
    EXPECT_EQ(hFirst, tree.GetChildItem(hRoot));
    EXPECT_EQ(hSecond, tree.GetNextSiblingItem(hFirst));
    EXPECT_EQ(hFirst, tree.GetPrevSiblingItem(hSecond));
    EXPECT_EQ(hSecond, tree.GetParentItem(hLeaf));
    EXPECT_EQ(hRoot, tree.GetParentItem(hSecond));
    EXPECT_STREQ(L"Leaf", (LPCWSTR)tree.GetItemText(hLeaf));
    EXPECT_EQ(2u, tree.GetItemData(hLeaf));
    tree.SetItemData(hFirst, (DWORD_PTR)0xABCDEF0123456789ull);
    EXPECT_EQ((DWORD_PTR)0xABCDEF0123456789ull, tree.GetItemData(hFirst));
    tree.SetItemText(hFirst, L"Renamed");
    EXPECT_STREQ(L"Renamed", (LPCWSTR)tree.GetItemText(hFirst));
    tree.SetItemState(hFirst, TVIS_BOLD, TVIS_BOLD);
    EXPECT_EQ((UINT)TVIS_BOLD, tree.GetItemState(hFirst, TVIS_BOLD));
    EXPECT_TRUE(tree.Expand(hRoot, TVE_EXPAND));
    EXPECT_TRUE(tree.GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.SelectItem(hSecond));
    EXPECT_EQ(hSecond, tree.GetSelectedItem());
    EXPECT_TRUE(tree.ItemHasChildren(hSecond));
    // GetItemRect fails for an item that is not visible, so the item is brought into view first.
    tree.EnsureVisible(hSecond);
    CRect rect;
    // TRUE asks for the rectangle of the text alone, so a point just inside it hits the label and
    // not the button or the lines.
    ASSERT_TRUE(tree.GetItemRect(hSecond, &rect, TRUE));
    UINT nFlags = 0;
    EXPECT_EQ(hSecond, tree.HitTest(CPoint(rect.left + 2, rect.top + 2), &nFlags));
    EXPECT_TRUE(nFlags & TVHT_ONITEM);
    tree.SetItemHeight(20);
    EXPECT_EQ(20, tree.GetItemHeight());
    // Label editing needs the tree to have the focus.
    tree.SetFocus();
    CEdit* pEdit = tree.EditLabel(hSecond);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(pEdit->m_hWnd, tree.GetEditControl()->m_hWnd);
    // TRUE cancels the edit. It has to end before the items are deleted.
    tree.SendMessage(TVM_ENDEDITLABELNOW, TRUE);
    EXPECT_TRUE(tree.DeleteItem(hLeaf));
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(0u, tree.GetCount());
}

TEST_F(Controls, ListColumnsItemsSelectionAndData)
{
    CListCtrl list;
    // Columns and sub-items show in report view, which the column and item text checks are about.
    ASSERT_TRUE(list.Create(kChild | LVS_REPORT | LVS_SHOWSELALWAYS, Box(0), &host, 23));
    list.SetExtendedStyle(0x10020);
    // Masked, so that other extended styles cannot disturb the comparison.
    EXPECT_EQ(0x10020u, list.GetExtendedStyle() & 0x10020);
    EXPECT_EQ(0, list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100));
    EXPECT_EQ(1, list.InsertColumn(1, L"Size", LVCFMT_RIGHT, 60));
    list.SetColumnWidth(1, 80);
    EXPECT_EQ(80, list.GetColumnWidth(1));
    EXPECT_EQ(0, list.InsertItem(0, L"one"));
    EXPECT_EQ(1, list.InsertItem(1, L"two"));
    EXPECT_EQ(2, list.InsertItem(2, L"three"));
    EXPECT_TRUE(list.SetItemText(1, 1, L"2 KB"));
    EXPECT_STREQ(L"2 KB", (LPCWSTR)list.GetItemText(1, 1));
    EXPECT_STREQ(L"three", (LPCWSTR)list.GetItemText(2, 0));
    list.SetItemData(2, (DWORD_PTR)0x0102030405060708ull);
    EXPECT_EQ((DWORD_PTR)0x0102030405060708ull, list.GetItemData(2));
    EXPECT_EQ(3, list.GetItemCount());
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> selected;
    // Items 0 and 2 are selected with a gap between them, so the loop must skip item 1 and end
    // with NULL after item 2.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != NULL;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ((std::vector<int>{0, 2}), selected);
    list.SetSelectionMark(2);
    EXPECT_EQ(2, list.GetSelectionMark());
    EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount());
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(2, list.GetItemCount());
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());
}

TEST_F(Controls, TreeAndListTakeImageListsAndHandBackWrappers)
{
    // Declared before the controls, so it is destroyed after them and they do not outlive their
    // images.
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 3));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(kChild, Box(0), &host, 27));
    // SetImageList returns the previous list, and a new tree has none.
    EXPECT_EQ(nullptr, tree.SetImageList(&images, TVSIL_NORMAL));
    ASSERT_NE(nullptr, tree.GetImageList(TVSIL_NORMAL));
    // Compares handles rather than wrapper pointers, since the wrapper handed back may be a
    // temporary one.
    EXPECT_EQ(images.GetSafeHandle(), tree.GetImageList(TVSIL_NORMAL)->GetSafeHandle());
    CListCtrl list;
    // LVS_SHAREIMAGELISTS keeps the list control from destroying the image list when it goes;
    // images still owns it.
    ASSERT_TRUE(list.Create(kChild | LVS_REPORT | LVS_SHAREIMAGELISTS, Box(100), &host, 28));
    EXPECT_EQ(nullptr, list.SetImageList(&images, LVSIL_SMALL));
    EXPECT_EQ(images.GetSafeHandle(), list.GetImageList(LVSIL_SMALL)->GetSafeHandle());
    // The tree lets go of the list before the list goes.
    tree.SetImageList(NULL, TVSIL_NORMAL);
    EXPECT_EQ(nullptr, tree.GetImageList(TVSIL_NORMAL));
}

TEST_F(Controls, HeaderItemsAndLayout)
{
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(kChild | HDS_HORZ, CRect(0, 0, 200, 20), &host, 24));
    HDITEMW item = {};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = (LPWSTR)L"Column";
    item.cxy = 120;
    EXPECT_EQ(0, header.InsertItem(0, &item));
    EXPECT_EQ(1, header.InsertItem(1, &item));
    EXPECT_EQ(2, header.GetItemCount());
    HDITEMW read = {};
    read.mask = HDI_WIDTH;
    EXPECT_TRUE(header.GetItem(1, &read));
    EXPECT_EQ(120, read.cxy);
    read.cxy = 70;
    // The mask is still HDI_WIDTH, so the text of the column stays as it was.
    EXPECT_TRUE(header.SetItem(1, &read));
    CRect rect;
    EXPECT_TRUE(header.GetItemRect(1, &rect));
    EXPECT_EQ(70, rect.Width());
    RECT rectArea = {0, 0, 300, 200};
    WINDOWPOS pos = {};
    // Layout reads the area and writes the header's place into pos. The height depends on the
    // font, so the check asks merely for more than 0.
    HDLAYOUT layout = {&rectArea, &pos};
    EXPECT_TRUE(header.Layout(&layout));
    EXPECT_GT(pos.cy, 0);
    EXPECT_TRUE(header.DeleteItem(0));
    EXPECT_EQ(1, header.GetItemCount());
}

TEST_F(Controls, RichEditAppendsFormatsAndHasALargeLimit)
{
    // Loads the library that registers the rich edit class; without it Create would fail.
    ASSERT_TRUE(AfxInitRichEdit2());
    CRichEditCtrl log;
    ASSERT_TRUE(log.Create(kChild | ES_MULTILINE | ES_READONLY, Box(0), &host, 25));
    // Six 4-byte fields, two single bytes, a face name of 32 wide characters and two bytes of
    // padding: 24 + 2 + 64 + 2 = 92. The control recognises the structure by its size.
    EXPECT_EQ(92u, sizeof(CHARFORMATW));
    log.LimitText(10000000);
    EXPECT_EQ(10000000, log.GetLimitText());
    log.SetBackgroundColor(FALSE, RGB(255, 255, 255));
    // Past the default limit of 32,767 characters, in lines as the log writes them.
    CString line(L'x', 98);
    // 98 + 2 makes lines of 100 characters, so 400 of them come to 40,000, beyond the default
    // limit.
    line += L"\r\n";
    for (int i = 0; i < 400; i++) {
        // -1, -1 puts the caret at the end, so ReplaceSel appends. ES_READONLY stops the user's
        // typing but not this call.
        log.SetSel(-1, -1);
        log.ReplaceSel(line);
    }
    log.SetSel(-1, -1);
    CHARFORMATW cf = {};
    cf.dwMask = CFM_COLOR | CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    cf.crTextColor = RGB(200, 0, 0);
    // With an empty selection the format applies to the text inserted next, so this must come
    // before ReplaceSel.
    EXPECT_TRUE(log.SetSelectionCharFormat(cf));
    log.ReplaceSel(L"\r\nbold");
    EXPECT_GE(log.GetTextLength(), 40000);
    long nStart = 0, nEnd = 0;
    log.SetSel(-1, -1);
    log.GetSel(nStart, nEnd);
    // Positions count a line end as one character, unlike the text length above: 400 * 99 =
    // 39,600, and the last insertion adds 5.
    EXPECT_GE(nEnd, 39600);
    // Selects the last four characters, "bold", so the format read below is that of the appended
    // text.
    log.SetSel(nEnd - 4, nEnd);
    log.GetSel(nStart, nEnd);
    EXPECT_EQ(nEnd - 4, nStart);
    CHARFORMATW read = {};
    log.GetSelectionCharFormat(read);
    EXPECT_TRUE(read.dwEffects & CFE_BOLD);
    EXPECT_EQ(RGB(200, 0, 0), read.crTextColor);
    PARAFORMAT2 pf = {};
    pf.dwMask = PFM_STARTINDENT;
    pf.dxStartIndent = 100;
    EXPECT_TRUE(log.SetParaFormat(pf));
    log.SetReadOnly(FALSE);
    EXPECT_FALSE(log.GetStyle() & ES_READONLY);
    log.SetReadOnly(TRUE);
    EXPECT_TRUE(log.GetStyle() & ES_READONLY);
}

TEST_F(Controls, DateTimeFormatAndTime)
{
    CDateTimeCtrl time;
    ASSERT_TRUE(time.Create(kChild | DTS_TIMEFORMAT, CRect(0, 0, 120, 20), &host, 26));
    for (const wchar_t* format : {L"HH:mm", L"hh:mm tt", L"HH:mm:ss"})
        EXPECT_TRUE(time.SetFormat(format)) << format;
    // The third field is the day of the week, 5 for Friday, so the day of the month is 19.
    SYSTEMTIME st = {1999, 3, 5, 19, 13, 45, 30, 0};
    EXPECT_TRUE(time.SetTime(&st));
    SYSTEMTIME read = {};
    // GDT_VALID says that the control holds a time. The date fields come back too, although the
    // control shows just the time.
    EXPECT_EQ((DWORD)GDT_VALID, time.GetTime(&read));
    EXPECT_EQ(1999, read.wYear);
    EXPECT_EQ(3, read.wMonth);
    EXPECT_EQ(19, read.wDay);
    EXPECT_EQ(13, read.wHour);
    EXPECT_EQ(45, read.wMinute);
    EXPECT_EQ(30, read.wSecond);
}

TEST_F(Controls, ToolBarHandleWrapper)
{
    // Created with the plain API, so the wrapper has to take over a window it did not make.
    HWND hToolBar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", kChild, 0, 0, 200, 30, host.m_hWnd, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hToolBar);
    ::SendMessageW(hToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON button = {};
    button.idCommand = 7;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON;
    ::SendMessageW(hToolBar, TB_ADDBUTTONSW, 1, (LPARAM)&button);
    CToolBarCtrl bar;
    ASSERT_TRUE(bar.Attach(hToolBar));
    EXPECT_EQ(1, bar.GetButtonCount());
    EXPECT_EQ(nullptr, bar.GetImageList());
    TBBUTTONINFOW info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STATE;
    // Finds the button by its command id, 7, and returns its index, 0. A failure would give -1.
    EXPECT_EQ(0, bar.GetButtonInfo(7, &info));
    EXPECT_TRUE(info.fsState & TBSTATE_ENABLED);
    // Detaches before the window is destroyed, so the wrapper no longer holds the handle when it
    // goes out of scope.
    bar.Detach();
    ::DestroyWindow(hToolBar);
}

}  // namespace
