// The customize dialog's Commands page in a modeless sheet beside a
// customized frame, driven by list notifications: every category listed
// with its root, the first one chosen, the refresh passed on to the page's
// children; rows only for nodes that name a command of the profile, and
// the description always the row's own command's even after skipped
// nodes; rows measured like menu items (22 pixels unless the text needs
// more, the separator row without that minimum); the highlight following
// the caret or the selection by the option; a press and a move of 2 pixels
// starting nothing and of 3 pixels starting the site's command drag; the
// release re-sending the selection; the list without flicker and with
// skinned scroll bars; and twenty openings of the page leaving no handles.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "CustomizeCommandsPageTestSupport.h"
#include "ExtCustomizeCommandListBoxNCSB.h"
#include "ExtPaintManager.h"
#include "GdiObjectCount.h"
#include "UserObjectCount.h"

#include <string>
#include <vector>

using namespace customizetest;

namespace {

// A paint manager that keeps what each menu item it paints was given.
class CRecordingPaintManager : public CExtPaintManager {
public:
    struct Item_t {
        CObject* pHelper;
        CRect rcItem, rcBackground, rcInPlace;
        int nIconAreaWidth;
        CString strText, strAccel;
        bool bIcon, bPopup, bSelected, bEnabled, bGlyphArrow, bSplit;
        int nCmdId;
    };
    std::vector<Item_t> m_items;
    void PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data) override
    {
        m_items.push_back({data.m_pHelper, data.m_rcItem, data.m_rcBackground, data.m_rcInPlace,
                           data.m_nIconAreaWidth, data.m_pszText, data.m_pszAccelText, data.m_pIcon != NULL,
                           data.m_bPopup, data.m_bSelected, data.m_bEnabled, data.m_bGlyphArrow, data.m_bSplitPopup,
                           data.m_nCmdId});
        CExtPaintManager::PaintMenuItem(dc, data);
    }
};

// A child of the page that records the refreshes reaching it.
class CRefreshRecorder : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> m_refreshes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtCustomizeSite::g_nMsgSyncContent) {
            m_refreshes.push_back({wParam, lParam});
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The height of one line of the paint manager's normal font.
int NormalTextHeight(CWnd& wnd)
{
    CWindowDC dc(&wnd);
    CFont* pOld = dc.SelectObject(&g_PaintManagerHolder->m_FontNormal);
    CRect rc(0, 0, 0, 0);
    dc.DrawText(L"  <Separator>  ", &rc, DT_CALCRECT | DT_SINGLELINE);
    dc.SelectObject(pOld);
    return rc.Height();
}

class CommandsPage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_host.Create()); }
    void TearDown() override { m_host.Destroy(); }
    CommandsPageHost m_host;
};

} // namespace

TEST_F(CommandsPage, TheRefreshListsEveryCategoryChoosesTheFirstAndReachesTheChildren)
{
    CListBox& categories = m_host.Categories();
    ASSERT_EQ(m_host.site.GetCategoryCount(), categories.GetCount());
    for (int i = 0; i < categories.GetCount(); i++) {
        CString strText;
        categories.GetText(i, strText);
        EXPECT_EQ(m_host.site.GetCategoryTree(i)->GetThirdText(), strText) << i;
        EXPECT_EQ(m_host.site.GetCategoryTree(i), categories.GetItemDataPtr(i)) << i;
    }
    EXPECT_EQ(0, categories.GetCurSel());
    EXPECT_EQ(m_host.site.GetCategoryTree(0), m_host.pPage->GetSelectedCategory());
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, kCmdFirst + 1, kCmdFirst + 2}), m_host.RowIds());
    EXPECT_EQ(CString(m_host.pFrame->m_strProfile), m_host.pPage->GetProfileName());
    EXPECT_EQ(CString(m_host.pFrame->m_strProfile), m_host.Commands().GetProfileName());
    EXPECT_EQ(L"", m_host.Description());

    // A category added later is listed by the next refresh, which chooses
    // the first category again and passes its parameters on to the
    // page's children.
    CRefreshRecorder recorder;
    ASSERT_TRUE(recorder.Create(NULL, L"", WS_CHILD, CRect(0, 0, 1, 1), m_host.pPage.get(), 4242));
    m_host.ChooseCategory(L"Edit");
    m_host.ChooseRow(m_host.Commands(), 1);
    EXPECT_EQ(L"Prompt 4", m_host.Description());
    const UINT viewIds[] = {kCmdFirst + 10};
    m_host.site.CategoryAppendCommands(L"View", viewIds, 1);
    EXPECT_EQ(1, m_host.pPage->SendMessage(CExtCustomizeSite::g_nMsgSyncContent, 7, 9));
    EXPECT_EQ(m_host.site.GetCategoryCount(), categories.GetCount());
    EXPECT_EQ(0, categories.GetCurSel());
    EXPECT_EQ((std::vector<UINT>{kCmdFirst, kCmdFirst + 1, kCmdFirst + 2}), m_host.RowIds());
    EXPECT_EQ(L"", m_host.Description());
    ASSERT_EQ(1u, recorder.m_refreshes.size());
    EXPECT_EQ(7u, recorder.m_refreshes[0].first);
    EXPECT_EQ(9, recorder.m_refreshes[0].second);
    recorder.DestroyWindow();
}

TEST_F(CommandsPage, EachRowDescribesItsOwnCommandAfterSkippedNodes)
{
    // Mixed: 7, unknown, vetoed, 8, id 0, 9 — only 7, 8 and 9 are rows.
    m_host.ChooseCategory(L"Mixed");
    ASSERT_EQ((std::vector<UINT>{kCmdFirst + 7, kCmdFirst + 8, kCmdFirst + 9}), m_host.RowIds());
    ASSERT_EQ(3, m_host.Commands().GetCount());
    const struct {
        int nRow;
        const wchar_t* pszDescription;
    } rows[] = {{0, L"Prompt 7"}, {1, L"Prompt 8"}, {2, L"Prompt 9"}, {1, L"Prompt 8"}, {-1, L""}};
    for (const auto& row : rows) {
        m_host.ChooseRow(m_host.Commands(), row.nRow);
        EXPECT_EQ(row.pszDescription, m_host.Description()) << row.nRow;
    }
    // Each row's node is the category's node of that command.
    CExtCustomizeCmdTreeNode* pMixed = m_host.pPage->GetSelectedCategory();
    ASSERT_NE(nullptr, pMixed);
    EXPECT_EQ(pMixed->ElementAt(3), m_host.Commands().GetNodeAt(1));
    EXPECT_EQ(pMixed->ElementAt(5), m_host.Commands().GetNodeAt(2));

    // A category whose nodes the profile does not know: no rows, no
    // description, nothing to select.
    m_host.ChooseRow(m_host.Commands(), 0);
    m_host.ChooseCategory(L"Unknown");
    EXPECT_EQ(0, m_host.Commands().GetCount());
    EXPECT_EQ(0, m_host.Commands().GetNodeCount());
    EXPECT_EQ(L"", m_host.Description());
    m_host.ChooseRow(m_host.Commands(), 0);
    EXPECT_EQ(L"", m_host.Description());
}

TEST_F(CommandsPage, InsertedRowsAndTheNodeArrayStayInStep)
{
    CExtCustomizeCommandListBox& list = m_host.Commands();
    CExtCustomizeCmdTreeNode* pFile = m_host.pPage->GetSelectedCategory();
    ASSERT_NE(nullptr, pFile);
    std::unique_ptr<CExtCustomizeCmdTreeNode> pTabbed(m_host.site.NewNode(kCmdFirst + 5));
    std::unique_ptr<CExtCustomizeCmdTreeNode> pUnknown(m_host.site.NewNode(kUnknown));
    std::unique_ptr<CExtCustomizeCmdTreeNode> pVetoed(m_host.site.NewNode(kVetoed));
    std::unique_ptr<CExtCustomizeCmdTreeNode> pZero(m_host.site.NewNode(0));
    std::unique_ptr<CExtCustomizeCmdTreeNode> pTopBit(m_host.site.NewNode(0x80008401));
    g_CmdManager->GetCommand(m_host.pFrame->m_strProfile, kCmdFirst + 5)->m_sMenuText = L"Li&ne\tCtrl+L";
    const struct {
        CExtCustomizeCmdTreeNode* pNode;
        int nIndex;
        int nAnswer;
        std::vector<UINT> ids;
    } steps[] = {
        {pTabbed.get(), 1, 1, {kCmdFirst, kCmdFirst + 5, kCmdFirst + 1, kCmdFirst + 2}},
        {NULL, 0, 0, {0, kCmdFirst, kCmdFirst + 5, kCmdFirst + 1, kCmdFirst + 2}},
        {pFile->ElementAt(0), 99, 5, {0, kCmdFirst, kCmdFirst + 5, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst}},
        {pFile->ElementAt(1), -7, 6, {0, kCmdFirst, kCmdFirst + 5, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst, kCmdFirst + 1}},
        {pUnknown.get(), 0, -1, {0, kCmdFirst, kCmdFirst + 5, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst, kCmdFirst + 1}},
        {pVetoed.get(), 0, -1, {0, kCmdFirst, kCmdFirst + 5, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst, kCmdFirst + 1}},
        {pZero.get(), 0, -1, {0, kCmdFirst, kCmdFirst + 5, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst, kCmdFirst + 1}},
        {pTopBit.get(), 0, -1, {0, kCmdFirst, kCmdFirst + 5, kCmdFirst + 1, kCmdFirst + 2, kCmdFirst, kCmdFirst + 1}},
    };
    for (size_t i = 0; i < std::size(steps); i++) {
        EXPECT_EQ(steps[i].nAnswer, list.InsertCommand(steps[i].pNode, steps[i].nIndex)) << i;
        EXPECT_EQ(steps[i].ids, m_host.RowIds()) << i;
        EXPECT_EQ((int)steps[i].ids.size(), list.GetCount()) << i;
    }
    // Texts: breaks and tabs become spaces, '&' goes; the separator row's.
    CString strText;
    list.GetText(2, strText);
    EXPECT_EQ(L"Line Ctrl+L", strText);
    list.GetText(0, strText);
    EXPECT_EQ(L"  <Separator>  ", strText);
    EXPECT_EQ(L"  <Separator>  ", CExtCustomizeCommandListBox::LoadSeparatorText());
    // Other rows read the command's menu text without its '&'.
    CString strMenuText = g_CmdManager->GetCommand(m_host.pFrame->m_strProfile, kCmdFirst)->m_sMenuText;
    strMenuText.Remove(L'&');
    list.GetText(1, strText);
    EXPECT_EQ(strMenuText, strText);

    list.ClearCommands();
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(0, list.GetNodeCount());
    EXPECT_EQ(16, list.GetIconColumnWidth());
    // Without a window nothing is inserted.
    CExtCustomizeCommandListBox detached;
    EXPECT_EQ(-1, detached.InsertCommand(pFile->ElementAt(0), -1));
    EXPECT_EQ(0, detached.GetNodeCount());
    // The drag option is set and the selection option clear at first; a
    // command dragged from the list is always copied.
    EXPECT_EQ(CExtCustomizeCommandListBox::optionDragCommands, detached.GetListOptions());
    EXPECT_FALSE(detached.CanMoveCmd());
    EXPECT_EQ(CSize(16, 16), detached.GetIconSize());
}

TEST_F(CommandsPage, RowsAreAtLeast22HighAndTheSeparatorRowIsItsTextsHeight)
{
    CExtCustomizeCommandListBox& list = m_host.Commands();
    const int nTextHeight = NormalTextHeight(list);
    const int nCommandRow = std::max(22, nTextHeight + 4);
    // File: 0, 1, 2 with icons; then a separator row and command 5 without
    // an icon; a 32-pixel icon comes scaled to the list's 16.
    CExtCmdProfile* pProfile = g_CmdManager->FindProfile(m_host.pFrame->m_strProfile);
    pProfile->AssignCommandIcon(kCmdFirst + 2, SolidIcon(RGB(9, 9, 9), 32));
    m_host.ChooseCategory(L"File");
    std::unique_ptr<CExtCustomizeCmdTreeNode> pPlain(m_host.site.NewNode(kCmdFirst + 5));
    ASSERT_EQ(3, list.AddCommand(NULL));
    ASSERT_EQ(4, list.AddCommand(pPlain.get()));
    const int heights[] = {nCommandRow, nCommandRow, nCommandRow, nTextHeight + 4, nCommandRow};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(heights[i], (int)list.GetItemHeight(i)) << i;
    EXPECT_LT(nTextHeight + 4, 22) << "the font is too tall to tell the minimum";
    // The icon column is as wide as the last measured command row is high.
    EXPECT_EQ(nCommandRow, list.GetIconColumnWidth());
    // Each row is as wide as its text, the icon column and 37 pixels; a row
    // before the first is not measured.
    CWindowDC dc(&list);
    CFont* pOld = dc.SelectObject(&g_PaintManagerHolder->m_FontNormal);
    for (int i = -1; i < 5; i++) {
        MEASUREITEMSTRUCT mis = {};
        mis.CtlType = ODT_LISTBOX;
        mis.itemID = (UINT)i;
        mis.itemWidth = 1;
        mis.itemHeight = 2;
        list.MeasureItem(&mis);
        if (i < 0) {
            EXPECT_EQ(1u, mis.itemWidth);
            EXPECT_EQ(2u, mis.itemHeight);
            continue;
        }
        CString strText;
        list.GetText(i, strText);
        CRect rcText(0, 0, 0, 0);
        dc.DrawText(strText, &rcText, DT_CALCRECT | DT_SINGLELINE);
        EXPECT_EQ(rcText.Width() + list.GetIconColumnWidth() + 37, (int)mis.itemWidth) << i;
        EXPECT_EQ(heights[i], (int)mis.itemHeight) << i;
    }
    dc.SelectObject(pOld);
}

TEST_F(CommandsPage, TheHighlightFollowsTheCaretUnlessTheOptionAsksForTheSelection)
{
    CExtCustomizeCommandListBox& list = m_host.Commands();
    ASSERT_EQ(3, list.GetCount());
    CRect rcRow;
    list.GetItemRect(0, &rcRow);
    // Each state drawn on its own canvas; the pictures are compared.
    auto draw = [&](BYTE nOptions, UINT nState) {
        list.SetListOptions(nOptions);
        mfctest::Canvas canvas(rcRow.right, rcRow.bottom);
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = list.GetDlgCtrlID();
        dis.itemID = 0;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = nState;
        dis.hwndItem = list.m_hWnd;
        dis.hDC = canvas.Handle();
        dis.rcItem = rcRow;
        list.DrawItem(&dis);
        std::vector<COLORREF> pixels;
        for (int y = rcRow.top; y < rcRow.bottom; y++)
            for (int x = rcRow.left; x < rcRow.right; x++)
                pixels.push_back(canvas.Pixel(x, y));
        return pixels;
    };
    const BYTE nDrag = CExtCustomizeCommandListBox::optionDragCommands;
    const BYTE nBySelection = nDrag | CExtCustomizeCommandListBox::optionHighlightSelected;
    const auto plain = draw(nDrag, 0);
    const auto caret = draw(nDrag, ODS_FOCUS);
    ASSERT_NE(plain, caret) << "a highlighted row looks like any other";
    EXPECT_EQ(plain, draw(nDrag, ODS_SELECTED));
    EXPECT_EQ(caret, draw(nDrag, ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(caret, draw(nBySelection, ODS_SELECTED));
    EXPECT_EQ(plain, draw(nBySelection, ODS_FOCUS));
    // A row past the nodes gets only the background.
    list.SetListOptions(nDrag);
}

TEST_F(CommandsPage, A3PixelMoveStartsTheDragAndTheReleaseResendsTheSelection)
{
    CExtCustomizeCommandListBox& list = m_host.Commands();
    CRect rcRow;
    list.GetItemRect(1, &rcRow);
    const CPoint ptPress = rcRow.CenterPoint();
    auto press = [&](CPoint pt) { list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); };
    auto move = [&](CPoint pt) { list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); };
    auto release = [&](CPoint pt) { list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); };

    const struct {
        CPoint offset;
        bool bDrag;
    } moves[] = {{{2, 0}, false}, {{0, -2}, false}, {{2, 2}, false}, {{3, 0}, true}, {{0, 3}, true}, {{-3, 1}, true}};
    for (const auto& m : moves) {
        m_host.site.m_drags.clear();
        press(ptPress);
        EXPECT_TRUE(list.IsTrackingDrag());
        EXPECT_EQ(list.m_hWnd, ::GetCapture());
        move(ptPress + m.offset);
        ASSERT_EQ(m.bDrag ? 1u : 0u, m_host.site.m_drags.size()) << m.offset.x << "," << m.offset.y;
        if (m.bDrag) {
            const CPageSite::Drag_t& drag = m_host.site.m_drags[0];
            EXPECT_EQ(static_cast<CExtCustomizeSite::ICustomizeDropSource*>(&list), drag.pSource);
            EXPECT_EQ(nullptr, drag.pNodeInitial);
            EXPECT_EQ(list.GetNodeAt(1), drag.pNode);
            CRect rcScreen(rcRow);
            list.ClientToScreen(&rcScreen);
            EXPECT_EQ(rcScreen, drag.rcStart);
            EXPECT_FALSE(list.IsTrackingDrag());
        } else {
            EXPECT_TRUE(list.IsTrackingDrag());
        }
        // The release ends the tracking and the page hears the selection
        // again, though it did not change.
        m_host.pPage->GetDescription().SetWindowText(L"stale");
        release(ptPress + m.offset);
        EXPECT_FALSE(list.IsTrackingDrag());
        EXPECT_NE(list.m_hWnd, ::GetCapture());
        EXPECT_EQ(L"Prompt 1", m_host.Description());
    }

    // Another window taking the capture ends the tracking.
    press(ptPress);
    ASSERT_TRUE(list.IsTrackingDrag());
    m_host.pPage->SetCapture();
    EXPECT_FALSE(list.IsTrackingDrag());
    ::ReleaseCapture();
    m_host.site.m_drags.clear();
    move(ptPress + CPoint(10, 0));
    EXPECT_TRUE(m_host.site.m_drags.empty());
    release(ptPress);

    // Below the last row, and without the drag option, nothing is tracked.
    CRect rcClient;
    list.GetClientRect(&rcClient);
    press(CPoint(rcClient.CenterPoint().x, rcClient.bottom - 2));
    EXPECT_FALSE(list.IsTrackingDrag());
    release(CPoint(rcClient.CenterPoint().x, rcClient.bottom - 2));
    list.SetListOptions(0);
    press(ptPress);
    EXPECT_FALSE(list.IsTrackingDrag());
    move(ptPress + CPoint(10, 0));
    release(ptPress);
    EXPECT_TRUE(m_host.site.m_drags.empty());
    list.SetListOptions(CExtCustomizeCommandListBox::optionDragCommands);

    // A separator row is tracked, but the site gets no node to drag.
    ASSERT_EQ(3, list.AddCommand(NULL));
    list.GetItemRect(3, &rcRow);
    press(rcRow.CenterPoint());
    EXPECT_TRUE(list.IsTrackingDrag());
    move(rcRow.CenterPoint() + CPoint(5, 0));
    release(rcRow.CenterPoint());
    ASSERT_EQ(1u, m_host.site.m_drags.size());
    EXPECT_EQ(nullptr, m_host.site.m_drags[0].pNode);
}

TEST_F(CommandsPage, TheFlickerFreeListWithSkinnedScrollBarsShowsTheSameRows)
{
    const BYTE nOldFlags = g_PaintManagerHolder.GetDisplayFlags();
    g_PaintManagerHolder.SetDisplayFlags(BYTE(nOldFlags | 0x08));
    {
        CExtCustomizeCommandListBoxNCSB wrapped;
        wrapped.SetProfileName(m_host.pFrame->m_strProfile);
        ASSERT_TRUE(wrapped.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_OWNERDRAWVARIABLE |
                                       LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                   CRect(10, 10, 200, 60), m_host.pPage.get(), 4243));
        CExtCustomizeCmdTreeNode* pFile = m_host.pPage->GetSelectedCategory();
        for (int i = 0; i < 3; i++)
            pFile->InsertToCommandListBox(&wrapped, -1, true, true);
        EXPECT_EQ(9, wrapped.GetCount());
        EXPECT_EQ(m_host.Commands().GetItemHeight(0), wrapped.GetItemHeight(0));
        wrapped.UpdateWindow();
        PumpPending();
        // More rows than fit: the skinned vertical bar stands in for the
        // list's own.
        EXPECT_NE(nullptr, wrapped.GetNcWindow(CExtNCSB_ScrollContainer::kindVertBar));
        wrapped.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        wrapped.DestroyWindow();
    }
    g_PaintManagerHolder.SetDisplayFlags(nOldFlags);
}

TEST_F(CommandsPage, OpeningUsingAndClosingThePageTwentyTimesLeavesNoHandles)
{
    auto round = [&] {
        ASSERT_TRUE(m_host.OpenSheet());
        for (LPCTSTR strName : {L"Edit", L"Mixed", L"Unknown", L"File"})
            m_host.ChooseCategory(strName);
        m_host.Commands().AddCommand(NULL);
        CRect rcRow;
        m_host.Commands().GetItemRect(1, &rcRow);
        const CPoint pt = rcRow.CenterPoint();
        m_host.Commands().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_host.Commands().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x + 4, pt.y));
        m_host.Commands().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x + 4, pt.y));
        m_host.pSheet->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        m_host.CloseSheet();
    };
    m_host.CloseSheet();
    for (int i = 0; i < 2; i++)
        round();
    const qlmtest::UserObjectCounts users = qlmtest::CountUserObjects();
    const int nGdi = qlmtest::CountGdiObjects();
    m_host.site.m_drags.clear();
    for (int i = 0; i < 20; i++)
        round();
    EXPECT_EQ(20u, m_host.site.m_drags.size());
    EXPECT_EQ(users, qlmtest::CountUserObjects());
    EXPECT_EQ(nGdi, qlmtest::CountGdiObjects());
}

TEST_F(CommandsPage, EachRowIsPaintedAsAMenuItemOfItsNode)
{
    using Node = CExtCustomizeCmdTreeNode;
    const struct {
        UINT nCmd;
        DWORD dwFlags;
        bool bIcon, bPopup, bSplit, bInPlace;
    } rows[] = {
        {kCmdFirst, 0, true, false, false, false},
        {kCmdFirst + 5, Node::nodeFlagSeparatedDropDown | Node::nodeFlagMenuTracks, false, true, true, false},
        {kCmdFirst + 7, Node::nodeFlagTextField, false, false, false, true},
        {kCmdFirst + 8, Node::nodeFlagTextField | Node::nodeFlagDateField, false, true, false, true},
        {0, 0, false, false, false, false}, // the separator row
    };
    CExtCustomizeCommandListBox& list = m_host.Commands();
    list.ClearCommands();
    std::vector<std::unique_ptr<CExtCustomizeCmdTreeNode>> nodes;
    for (const auto& row : rows) {
        if (row.nCmd == 0) {
            ASSERT_GE(list.AddCommand(NULL), 0);
            continue;
        }
        nodes.emplace_back(m_host.site.NewNode(row.nCmd, row.dwFlags));
        ASSERT_GE(list.AddCommand(nodes.back().get()), 0) << row.nCmd;
    }
    CRecordingPaintManager* pPM = new CRecordingPaintManager;
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pPM));
    list.SetCurSel(0);
    list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    std::vector<CRecordingPaintManager::Item_t> items = pPM->m_items;
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    ASSERT_GE(items.size(), std::size(rows));
    // The last painting of each row counts.
    for (size_t i = 0; i < std::size(rows); i++) {
        SCOPED_TRACE(i);
        CRect rcRow;
        list.GetItemRect((int)i, &rcRow);
        const CRecordingPaintManager::Item_t* pItem = NULL;
        for (const auto& item : items) {
            if (item.rcBackground == rcRow)
                pItem = &item;
        }
        ASSERT_NE(nullptr, pItem);
        EXPECT_EQ(static_cast<CObject*>(&list), pItem->pHelper);
        EXPECT_EQ(CRect(rcRow.left + 1, rcRow.top, rcRow.right - 1, rcRow.bottom), pItem->rcItem);
        EXPECT_EQ(list.GetIconColumnWidth() + 2, pItem->nIconAreaWidth);
        CString strRow;
        list.GetText((int)i, strRow);
        EXPECT_EQ(strRow, pItem->strText);
        EXPECT_EQ(L"", pItem->strAccel);
        EXPECT_EQ(rows[i].bIcon, pItem->bIcon);
        EXPECT_EQ(rows[i].bPopup, pItem->bPopup);
        EXPECT_EQ(rows[i].bSplit, pItem->bSplit);
        EXPECT_TRUE(pItem->bGlyphArrow);
        EXPECT_TRUE(pItem->bEnabled);
        EXPECT_EQ((int)rows[i].nCmd, pItem->nCmdId);
        EXPECT_EQ(!rows[i].bInPlace, pItem->rcInPlace.IsRectEmpty());
        if (rows[i].bInPlace) {
            // Two pixels inside the row, one from the item's right edge, the
            // scroll thumb's width further for a pop-up, and 30 wide at least.
            EXPECT_EQ(rcRow.top + 2, pItem->rcInPlace.top);
            EXPECT_EQ(rcRow.bottom - 2, pItem->rcInPlace.bottom);
            const int nRight = rcRow.right - 2 - (rows[i].bPopup ? ::GetSystemMetrics(SM_CXHTHUMB) : 0);
            EXPECT_EQ(nRight, pItem->rcInPlace.right);
            EXPECT_GE(pItem->rcInPlace.Width() + (rows[i].bPopup ? ::GetSystemMetrics(SM_CXHTHUMB) : 0), 30);
        }
    }
}

TEST_F(CommandsPage, ASiteFailingWhileACategoryIsListedLeavesTheListPainting)
{
    // Mixed lists 7, then the site fails for 8: the page's handler ends, the
    // rows made so far stay and are painted.
    m_host.site.m_nThrowFor = kCmdFirst + 8;
    m_host.ChooseCategory(L"Mixed");
    m_host.site.m_nThrowFor = 0;
    EXPECT_EQ((std::vector<UINT>{kCmdFirst + 7}), m_host.RowIds());
    EXPECT_EQ(1, m_host.Commands().GetCount());
    CRecordingPaintManager* pPM = new CRecordingPaintManager;
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(pPM));
    m_host.Commands().RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const size_t nPainted = pPM->m_items.size();
    ASSERT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_GE(nPainted, 1u);
}
