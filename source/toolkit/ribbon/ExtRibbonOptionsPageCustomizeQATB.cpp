// The quick access toolbar page: the source and toolbar lists, the editing
// buttons, the keyboard form and writing the list into the ribbon at OK.
#include "ExtRibbonOptionsPageCustomizeQATB.h"

#include "ExtCustomizeArchiveObjects.h"
#include "ExtCustomizeCmdScreenTip.h"
#include "ExtCustomizeForm.h"
#include "ExtCustomizePageKeyboard.h"
#include "ExtMsgBox.h"
#include "ExtPaintManager.h"
#include "ExtResourceManager.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonOptionsDialog.h"

#include <algorithm>
#include <memory>

// Lets the user edit a private copy of the quick access toolbar and writes it to the ribbon at OK.
// InitFromRibbon fills the source combo and clones the live collection into m_pWorkingCollection;
// the editing handlers then change that clone and the toolbar list together, and ApplyToRibbon
// turns it into buttons. The rule that holds it together is that row n of the toolbar list stands
// for child n of the working collection. UpdateButtons follows each edit and enables what is
// possible next. The keyboard form is apart from this and does not wait for OK.
IMPLEMENT_DYNCREATE(CExtRibbonOptionsPageCustomizeQATB, CExtRibbonOptionsPage)

BEGIN_MESSAGE_MAP(CExtRibbonOptionsPageCustomizeQATB, CExtRibbonOptionsPage)
ON_BN_CLICKED(CExtRibbonOptionsPageCustomizeQATB::idAdd, OnAdd)
ON_BN_CLICKED(CExtRibbonOptionsPageCustomizeQATB::idRemove, OnRemove)
ON_BN_CLICKED(CExtRibbonOptionsPageCustomizeQATB::idReset, OnReset)
ON_BN_CLICKED(CExtRibbonOptionsPageCustomizeQATB::idUp, OnUp)
ON_BN_CLICKED(CExtRibbonOptionsPageCustomizeQATB::idDown, OnDown)
ON_BN_CLICKED(CExtRibbonOptionsPageCustomizeQATB::idCustomize, OnCustomizeKeyboard)
ON_CBN_SELENDOK(CExtRibbonOptionsPageCustomizeQATB::idSourceCombo, OnSourceChosen)
ON_CBN_SELENDOK(CExtRibbonOptionsPageCustomizeQATB::idToolbarCombo, OnListOrComboChanged)
ON_LBN_SELCHANGE(CExtRibbonOptionsPageCustomizeQATB::idCommandList, OnListOrComboChanged)
ON_LBN_SELCHANGE(CExtRibbonOptionsPageCustomizeQATB::idToolbarList, OnListOrComboChanged)
END_MESSAGE_MAP()

namespace {

const wchar_t kTitleFallback[] = L"Customize";
const wchar_t kTabFormatFallback[] = L"%s Tab";
const wchar_t kAllCommandsFallback[] = L"All commands";
const DWORD kUserAddedFlag = CExtRibbonBar::nodeFlagUserQatb;
// WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE.
const DWORD kListEdgeStylesEx = 0x20201;

CString LoadText(UINT nID, LPCTSTR lpszFallback)
{
    CString strText;
    // A string that is missing and one that is present but empty are treated alike, so the page
    // never shows a blank name.
    if (!g_ResourceManager->LoadString(strText, nID) || strText.IsEmpty())
        strText = lpszFallback;
    return strText;
}

void EnableControl(CWnd& wnd, bool bEnable)
{
    // Compares first and calls EnableWindow on a real change, which spares the buttons needless
    // repaints when UpdateButtons runs after each selection.
    if (wnd.GetSafeHwnd() != NULL && (::IsWindowEnabled(wnd.m_hWnd) != FALSE) != bEnable)
        ::EnableWindow(wnd.m_hWnd, bEnable ? TRUE : FALSE);
}

bool IsUserAdded(const CExtCustomizeCmdTreeNode* pNode)
{
    return pNode != NULL && (pNode->GetFlags() & kUserAddedFlag) != 0;
}

} // namespace

CExtRibbonOptionsPageCustomizeQATB::CExtRibbonOptionsPageCustomizeQATB() : CExtRibbonOptionsPage(IDD)
{
    // Both lists highlight the selected row; only the toolbar list's rows
    // may be dragged.
    m_wndCommandList.SetListOptions(CExtCustomizeCommandListBox::optionHighlightSelected);
    m_wndToolbarList.SetListOptions(CExtCustomizeCommandListBox::optionDragCommands |
                                    CExtCustomizeCommandListBox::optionHighlightSelected);
}

CExtRibbonOptionsPageCustomizeQATB::~CExtRibbonOptionsPageCustomizeQATB()
{
    // The page owns the clone, and it may be null if the page was never filled; deleting null is
    // harmless.
    delete m_pWorkingCollection;
    m_pWorkingCollection = NULL;
}

void CExtRibbonOptionsPageCustomizeQATB::DoDataExchange(CDataExchange* pDX)
{
    CExtRibbonOptionsPage::DoDataExchange(pDX);
    DDX_Control(pDX, idChooseLabel, m_wndChooseLabel);
    DDX_Control(pDX, idSourceCombo, m_wndSourceCombo);
    DDX_Control(pDX, idAdd, m_wndAdd);
    DDX_Control(pDX, idRemove, m_wndRemove);
    DDX_Control(pDX, idToolbarLabel, m_wndToolbarLabel);
    DDX_Control(pDX, idToolbarCombo, m_wndToolbarCombo);
    DDX_Control(pDX, idReset, m_wndReset);
    DDX_Control(pDX, idModify, m_wndModify);
    DDX_Control(pDX, idUp, m_wndUp);
    DDX_Control(pDX, idDown, m_wndDown);
    DDX_Control(pDX, idBelowRibbon, m_wndBelowRibbon);
    DDX_Control(pDX, idKeyboardLabel, m_wndKeyboardLabel);
    DDX_Control(pDX, idCustomize, m_wndCustomize);
    DDX_Control(pDX, idCommandList, m_wndCommandList);
    DDX_Control(pDX, idToolbarList, m_wndToolbarList);
}

// ---- initialisation ----

void CExtRibbonOptionsPageCustomizeQATB::AnchorControls()
{
    struct Anchor {
        CWnd* pWnd;
        CSize sizeTopLeft;
        CSize sizeBottomRight;
    };
    const CSize stays(-1, -1);
    // The two halves share the width. If the page gets 100 wider, the command list's right edge
    // moves by 50, the toolbar list's left edge by 50 and its right edge by 100, so both lists
    // gain 50. Add and Remove ride on the middle line between them, and Up and Down on the right
    // edge at half height.
    const Anchor arrAnchors[] = {
        {&m_wndSourceCombo, CSize(0, 0), CSize(50, 0)},     {&m_wndCommandList, CSize(0, 0), CSize(50, 100)},
        {&m_wndAdd, CSize(50, 50), stays},                   {&m_wndRemove, CSize(50, 50), stays},
        {&m_wndToolbarLabel, CSize(50, 0), stays},           {&m_wndToolbarCombo, CSize(50, 0), CSize(100, 0)},
        {&m_wndToolbarList, CSize(50, 0), CSize(100, 100)},  {&m_wndReset, CSize(50, 100), stays},
        {&m_wndModify, CSize(50, 100), stays},               {&m_wndUp, CSize(100, 50), stays},
        {&m_wndDown, CSize(100, 50), stays},                 {&m_wndBelowRibbon, CSize(0, 100), stays},
        {&m_wndKeyboardLabel, CSize(0, 100), stays},         {&m_wndCustomize, CSize(0, 100), stays},
    };
    for (const Anchor& anchor : arrAnchors)
        AddAnchor(anchor.pWnd->GetSafeHwnd(), anchor.sizeTopLeft, anchor.sizeBottomRight);
}

void CExtRibbonOptionsPageCustomizeQATB::StyleControlsForPage()
{
    // A themed page leaves the controls' colours to the paint manager; the fixed colours below
    // match the plain background.
    if (IsPageThemed(GetPaintManager()))
        return;
    for (CExtLabel* pLabel : {static_cast<CExtLabel*>(&m_wndChooseLabel), static_cast<CExtLabel*>(&m_wndToolbarLabel),
                              &m_wndKeyboardLabel}) {
        pLabel->SetBkColor(m_clrPageBackground);
        pLabel->SetTextColor(true, m_clrCaptionText);
    }
    for (CExtButton* pButton : {static_cast<CExtButton*>(&m_wndBelowRibbon), static_cast<CExtButton*>(&m_wndAdd),
                                static_cast<CExtButton*>(&m_wndRemove), static_cast<CExtButton*>(&m_wndReset),
                                static_cast<CExtButton*>(&m_wndModify), static_cast<CExtButton*>(&m_wndCustomize)})
        pButton->SetBkColor(m_clrPageBackground);
    // All four states get the caption's colour, so the check box text does not change under the
    // mouse or when disabled.
    m_wndBelowRibbon.SetNormalTextColor(m_clrCaptionText);
    m_wndBelowRibbon.SetDisabledTextColor(m_clrCaptionText);
    m_wndBelowRibbon.SetHoverTextColor(m_clrCaptionText);
    m_wndBelowRibbon.SetPressedTextColor(m_clrCaptionText);
}

BOOL CExtRibbonOptionsPageCustomizeQATB::OnInitDialog()
{
    if (!CExtRibbonOptionsPage::OnInitDialog())
        return FALSE;
    // Runs after the base call, which attaches the controls; before it the lists have no windows
    // to restyle.
    for (CExtCustomizeCommandListBoxNCSB* pList : {&m_wndCommandList, &m_wndToolbarList}) {
        // The lists draw their own flat frame: no border, no edges.
        pList->m_rcNcInsets = CRect(0, 0, 0, 0);
        pList->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
        pList->ModifyStyleEx(kListEdgeStylesEx, 0, SWP_FRAMECHANGED);
    }
    AnchorControls();
    StyleControlsForPage();
    // These controls exist in the template but play no part in the page: they are hidden, and
    // Modify is disabled too, so its access key does nothing.
    m_wndToolbarLabel.ShowWindow(SW_HIDE);
    m_wndToolbarCombo.ShowWindow(SW_HIDE);
    m_wndModify.EnableWindow(FALSE);
    m_wndModify.ShowWindow(SW_HIDE);
    // Replaces the title that the base took from the caption static; the painted caption keeps its
    // own text.
    m_strTitle = LoadText(kStringTitle, kTitleFallback);
    return TRUE;
}

// The order of entries is a contract with OnSourceChosen, which knows an entry by its index and
// the total count alone. Three tabs with a file entry give tabs at 0 to 2, the file menu at 3 and
// all commands at 4. Without a file entry all commands are at 3. Another entry added here needs
// the same change there.
void CExtRibbonOptionsPageCustomizeQATB::FillSourceCombo()
{
    m_wndSourceCombo.ResetContent();
    CExtRibbonBar* pBar = GetRibbonBar();
    CExtRibbonNodeTabPageCollection* pTabs = pBar != NULL ? pBar->GetTabPageCollectionNode() : NULL;
    if (pTabs == NULL)
        return;
    const CString strFormat = LoadText(kStringTabFormat, kTabFormatFallback);
    for (int i = 0; i < pTabs->GetNodeCount(); ++i) {
        CExtCustomizeCmdTreeNode* pTab = pTabs->ElementAt(i);
        CString strName = pTab->GetToolbarText(NULL, false);
        if (strName.IsEmpty())
            strName = pTab->GetMenuText(NULL);
        CString strEntry;
        strEntry.Format(strFormat, (LPCTSTR)strName);
        // InsertString places the entry at exactly i even in a sorted combo, so combo index and
        // tab index agree.
        m_wndSourceCombo.InsertString(i, strEntry);
    }
    if (CExtRibbonNodeFile* pFile = pBar->GetFileNode()) {
        CString strName = pFile->GetToolbarText(NULL, true);
        if (strName.IsEmpty())
            strName = pFile->GetMenuText(NULL);
        // The screen tip's caption is the last source of a name. If that is empty as well the
        // entry is left out, and OnSourceChosen notices it by the smaller count.
        if (strName.IsEmpty()) {
            if (CExtCustomizeCmdScreenTip* pTip = pFile->ResolveScreenTip(true))
                strName = pTip->GetMainCaption();
        }
        if (!strName.IsEmpty())
            m_wndSourceCombo.AddString(strName);
    }
    m_wndSourceCombo.AddString(LoadText(CExtCustomizeSite::kStringAllCommands, kAllCommandsFallback));
}

bool CExtRibbonOptionsPageCustomizeQATB::CopyLiveCollection(bool bDropUserAdded, bool bDropHidden)
{
    // The old clone and its rows go first, so a failure further down leaves an empty list and a
    // null collection, which the other methods test for.
    delete m_pWorkingCollection;
    m_pWorkingCollection = NULL;
    m_wndToolbarList.ClearCommands();
    CExtRibbonBar* pBar = GetRibbonBar();
    CExtRibbonNodeQuickAccessButtonsCollection* pLive = pBar != NULL ? pBar->GetQatbCollectionNode() : NULL;
    if (pLive == NULL)
        return false;
    // The clone is held as a plain object until its class is confirmed; an unexpected kind is
    // deleted on return.
    std::unique_ptr<CObject> pCopy(ExtCustomizeCloneObject(pLive));
    if (pCopy == NULL || !pCopy->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeQuickAccessButtonsCollection)))
        return false;
    m_pWorkingCollection = static_cast<CExtRibbonNodeQuickAccessButtonsCollection*>(pCopy.release());
    // The copy's children stand index for index for the live ones, each
    // looked at through its own button, so no index can run past either.
    const int nLiveCount = pLive->GetNodeCount();
    int nKept = 0;
    // Index i walks the live children and nKept the copy, which shrinks as children are removed.
    // For A, B, C with B hidden and dropped, A is kept and nKept becomes 1, B is removed at index
    // 1, and C, now at index 1 itself, is kept next.
    for (int i = 0; i < nLiveCount && nKept < m_pWorkingCollection->GetNodeCount(); ++i) {
        CExtCustomizeCmdTreeNode* pLiveChild = pLive->ElementAt(i);
        CExtCustomizeCmdTreeNode* pChild = m_pWorkingCollection->ElementAt(nKept);
        // Whether a button is hidden is known to the live button alone, so it is looked up by the
        // live node; the copy's node would match no button.
        CExtBarButton* pButton = FindQatbButtonOfNode(pLiveChild);
        const bool bHidden = pButton != NULL && (pButton->GetStyle() & CExtBarButton::styleHidden) != 0;
        if ((bDropUserAdded && IsUserAdded(pChild)) || (bDropHidden && bHidden)) {
            pChild->RemoveSelf(NULL, true);
            continue;
        }
        pChild->InsertToCommandListBox(&m_wndToolbarList, -1, true, false);
        // A row the list refuses (no such command) leaves no child behind:
        // the rows and the children stay in step.
        if (m_wndToolbarList.GetNodeCount() != nKept + 1) {
            pChild->RemoveSelf(NULL, true);
            continue;
        }
        ++nKept;
    }
    return true;
}

bool CExtRibbonOptionsPageCustomizeQATB::InitFromRibbon()
{
    CExtRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL)
        return false;
    // The box says "below" while the bar answers "above", hence the reversal here and again in
    // ApplyToRibbon.
    m_wndBelowRibbon.SetCheck(pBar->IsQatbAboveRibbon() ? BST_UNCHECKED : BST_CHECKED);
    FillSourceCombo();
    if (m_wndSourceCombo.GetCount() > 0) {
        m_wndSourceCombo.SetCurSel(0);
        // Setting the selection by code sends no notification, so the handler is called directly.
        // The clone does not exist yet at this point, and the UpdateButtons call at the end sets
        // the final state.
        OnSourceChosen();
    }
    // Hidden buttons are left out, so the list starts with what the toolbar can show. A failure
    // here ends the whole dialog.
    if (!CopyLiveCollection(false, true))
        return false;
    if (m_wndToolbarList.GetCount() > 0)
        m_wndToolbarList.SetCurSel(0);
    UpdateButtons();
    return true;
}

// ---- the lists and buttons ----

void CExtRibbonOptionsPageCustomizeQATB::OnSourceChosen()
{
    m_wndCommandList.ClearCommands();
    CExtRibbonBar* pBar = GetRibbonBar();
    CExtRibbonNodeTabPageCollection* pTabs = pBar != NULL ? pBar->GetTabPageCollectionNode() : NULL;
    const int nSel = m_wndSourceCombo.GetSafeHwnd() != NULL ? m_wndSourceCombo.GetCurSel() : CB_ERR;
    if (pTabs == NULL || nSel < 0)
        return;
    const int nTabs = pTabs->GetNodeCount();
    const int nEntries = m_wndSourceCombo.GetCount();
    CExtRibbonNodeFile* pFile = pBar->GetFileNode();
    // Two entries beyond the tabs mean that the file menu has one of its own; one means that there
    // is just the entry for all commands.
    const bool bHasFileEntry = nEntries == nTabs + 2;
    // Passes true as the last argument, where the toolbar list's calls pass false: a source is
    // listed with its whole subtree, a toolbar command as a single row.
    auto addSubtree = [this](CExtCustomizeCmdTreeNode* pNode) {
        if (pNode != NULL)
            pNode->InsertToCommandListBox(&m_wndCommandList, -1, true, true);
    };
    if (nSel == nTabs && bHasFileEntry) {
        addSubtree(pFile);
    } else if ((nSel == nTabs && nEntries == nTabs + 1) || (nSel == nTabs + 1 && bHasFileEntry)) {
        // All commands are the file menu's followed by those of each tab in order. A null file
        // node is skipped by the lambda, so a bar without one still lists its tabs.
        addSubtree(pFile);
        for (int i = 0; i < nTabs; ++i)
            addSubtree(pTabs->ElementAt(i));
    } else if (nSel < nTabs) {
        addSubtree(pTabs->ElementAt(nSel));
    }
    if (m_wndCommandList.GetCount() > 0)
        m_wndCommandList.SetCurSel(0);
    UpdateButtons();
}

CExtBarButton* CExtRibbonOptionsPageCustomizeQATB::FindQatbButtonOfNode(const CExtCustomizeCmdTreeNode* pNode)
{
    CExtRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL || pNode == NULL)
        return NULL;
    // Matches by node address, not by command id, so two buttons for the same command are told
    // apart. A null result means that no button shows this node.
    for (int i = 0; i < pBar->GetQatbButtonCount(false); ++i) {
        CExtBarButton* pButton = pBar->GetQatbButton(i, false);
        if (pButton != NULL && pButton->GetCmdNode(true) == pNode)
            return pButton;
    }
    return NULL;
}

// Compares the working list with the bar's built-in buttons by command id and in order, hidden
// ones included and user-added ones skipped. For built-ins 10, 20, 30 the list 10, 30 fails at the
// second place, and 10, 20, 30, 40 passes the loop but fails on the final count. Without a bar or
// a clone the answer is true, which keeps Reset disabled.
bool CExtRibbonOptionsPageCustomizeQATB::IsWorkingListDefault()
{
    CExtRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL || m_pWorkingCollection == NULL)
        return true;
    int nChild = 0;
    for (int i = 0; i < pBar->GetQatbButtonCount(false); ++i) {
        CExtBarButton* pButton = pBar->GetQatbButton(i, false);
        if (pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonQuickAccessContentExpand)))
            continue;
        CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode(true);
        if (pNode == NULL || IsUserAdded(pNode))
            continue;
        if (nChild >= m_pWorkingCollection->GetNodeCount() ||
            m_pWorkingCollection->ElementAt(nChild)->GetCmdID(false) != pButton->GetCmdID(false))
            return false;
        ++nChild;
    }
    return nChild == m_pWorkingCollection->GetNodeCount();
}

void CExtRibbonOptionsPageCustomizeQATB::UpdateButtons()
{
    CExtRibbonBar* pBar = GetRibbonBar();
    const bool bReady = m_pWorkingCollection != NULL && pBar != NULL && pBar->GetQatbCollectionNode() != NULL;
    const int nCommand = m_wndCommandList.GetSafeHwnd() != NULL ? m_wndCommandList.GetCurSel() : LB_ERR;
    const int nRow = m_wndToolbarList.GetSafeHwnd() != NULL ? m_wndToolbarList.GetCurSel() : LB_ERR;
    const int nRows = m_wndToolbarList.GetSafeHwnd() != NULL ? m_wndToolbarList.GetCount() : 0;
    bool bAdd = false;
    // Add stays off for a command that is already in the list when the bar refuses duplicates.
    // OnAdd repeats this test, since it must not rely on the button's state.
    if (bReady && nCommand >= 0) {
        CExtCustomizeCmdTreeNode* pNode = m_wndCommandList.GetNodeAt(nCommand);
        bAdd = pNode != NULL &&
               !(pBar->IsQatbDuplicateCheck() && m_pWorkingCollection->SearchNodeByCmdID(pNode->GetCmdID(false)) >= 0);
    }
    EnableControl(m_wndAdd, bAdd);
    EnableControl(m_wndRemove, bReady && nRow >= 0);
    // Up needs a row above and Down a row below: of three rows, row 0 offers Down, row 1 both and
    // row 2 Up.
    EnableControl(m_wndUp, bReady && nRow > 0);
    EnableControl(m_wndDown, bReady && nRow >= 0 && nRow < nRows - 1);
    EnableControl(m_wndReset, bReady && !IsWorkingListDefault());
}

void CExtRibbonOptionsPageCustomizeQATB::OnAdd()
{
    CExtRibbonBar* pBar = GetRibbonBar();
    const int nCommand = m_wndCommandList.GetCurSel();
    CExtCustomizeCmdTreeNode* pSource = nCommand >= 0 ? m_wndCommandList.GetNodeAt(nCommand) : NULL;
    if (pBar == NULL || m_pWorkingCollection == NULL || pSource == NULL)
        return;
    const int nSelected = m_wndToolbarList.GetCurSel();
    // The new row goes below the selected one, so with row 1 of 4 selected it gets index 2.
    // Without a selection it goes to the end.
    const int nIndex = nSelected >= 0 ? nSelected + 1 : m_wndToolbarList.GetCount();
    if (pBar->IsQatbDuplicateCheck() && m_pWorkingCollection->SearchNodeByCmdID(pSource->GetCmdID(false)) >= 0)
        return;
    // The source node belongs to the ribbon, so a copy is added and the original stays where it
    // is.
    std::unique_ptr<CObject> pCopy(ExtCustomizeCloneObject(pSource));
    std::unique_ptr<CExtRibbonNode> pNode;
    if (pCopy != NULL && pCopy->IsKindOf(RUNTIME_CLASS(CExtRibbonNode))) {
        pNode.reset(static_cast<CExtRibbonNode*>(pCopy.release()));
    } else {
        pCopy.reset();
        // A source of another class, or one that could not be cloned, is replaced by a plain
        // ribbon node with the same command ids, flags and parameter.
        pNode.reset(new CExtRibbonNode(pSource->GetCmdID(false), pSource->GetCmdID(true), NULL, pSource->GetFlags(),
                                       NULL, NULL, NULL, pSource->GetLParam(), 100, -2, 250));
    }
    pNode->SetLevelRules(CArray<DWORD, DWORD>());
    // Marks the node as the user's, which lets CopyLiveCollection drop it at a reset and
    // IsWorkingListDefault pass over it once it is on the bar.
    pNode->ModifyFlags(kUserAddedFlag, 0);
    const int nRowsBefore = m_wndToolbarList.GetNodeCount();
    CExtRibbonNode* pAdded = pNode.get();
    pAdded->InsertToCommandListBox(&m_wndToolbarList, nIndex, true, false);
    // The list is asked first and the collection changed afterwards. If the row was refused, pNode
    // still owns the copy and frees it, and both sides are unchanged.
    if (m_wndToolbarList.GetNodeCount() != nRowsBefore + 1)
        return; // the list shows no such command: nothing is added
    // Ownership passes to the collection, at the same index as the row.
    m_pWorkingCollection->InsertNode(NULL, pNode.release(), nIndex);
    m_wndToolbarList.SetCurSel(nIndex);
    UpdateButtons();
}

void CExtRibbonOptionsPageCustomizeQATB::OnRemove()
{
    const int nRow = m_wndToolbarList.GetCurSel();
    const int nRows = m_wndToolbarList.GetCount();
    if (m_pWorkingCollection == NULL || nRow < 0 || nRows <= 0 || nRow >= m_pWorkingCollection->GetNodeCount())
        return;
    // The row goes before its node, so the list does not refer to a deleted node in between.
    m_wndToolbarList.DeleteCommand(nRow);
    m_pWorkingCollection->RemoveNodes(nRow, 1);
    const int nLeft = m_wndToolbarList.GetCount();
    // The selection stays at the same place, or moves up if the last row went: removing row 4 of 5
    // leaves 4 rows and selects min(4, 3) = 3. Repeated clicks therefore keep removing.
    if (nLeft > 0)
        m_wndToolbarList.SetCurSel(std::min(nRow, nLeft - 1));
    UpdateButtons();
}

void CExtRibbonOptionsPageCustomizeQATB::MoveSelectedRow(bool bUp)
{
    const int nRows = m_wndToolbarList.GetCount();
    const int nRow = m_wndToolbarList.GetCurSel();
    // Differing counts would mean that rows and children are out of step, and a move would then
    // hit the wrong node, so nothing is done.
    if (m_pWorkingCollection == NULL || nRows < 2 || nRow < 0 || nRows != m_pWorkingCollection->GetNodeCount())
        return;
    const int nTarget = bUp ? nRow - 1 : nRow + 1;
    if (nTarget < 0 || nTarget >= nRows)
        return;
    // The node moves itself: nothing is copied, so nothing can fail half
    // way and no row loses its node.
    m_pWorkingCollection->SwapNodes(nRow, nTarget, 0);
    // After the swap the moved node is at nTarget, and its row alone is rebuilt. Moving A down in
    // A, B, C makes the children B, A, C; deleting row 0 leaves B, C, and inserting A at 1 gives
    // B, A, C in the list too.
    m_wndToolbarList.DeleteCommand(nRow);
    m_pWorkingCollection->ElementAt(nTarget)->InsertToCommandListBox(&m_wndToolbarList, nTarget, true, false);
    m_wndToolbarList.SetCurSel(nTarget);
    m_wndToolbarList.Invalidate();
    UpdateButtons();
}

bool CExtRibbonOptionsPageCustomizeQATB::ConfirmReset()
{
    CString strQuestion, strCaption;
    // If the question or its caption cannot be loaded, the answer is no: the list is not thrown
    // away without asking.
    if (!g_ResourceManager->LoadString(strQuestion, kStringResetQuestion) ||
        !g_ResourceManager->LoadString(strCaption, kStringResetCaption))
        return false;
    UINT nType = MB_YESNO | MB_ICONEXCLAMATION;
    if (g_ResourceManager->IsRightToLeft())
        nType |= MB_RTLREADING;
    return CExtMsgBox::ShowMessageBox(m_hWnd, strQuestion, strCaption, nType) == IDYES;
}

void CExtRibbonOptionsPageCustomizeQATB::OnReset()
{
    CExtRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL || m_pWorkingCollection == NULL || pBar->GetQatbCollectionNode() == NULL)
        return;
    // Nothing has been changed up to here, so a "no" leaves list and clone as they were.
    if (!ConfirmReset())
        return;
    // The built-in buttons come back, hidden ones too; the ribbon itself
    // changes only at OK.
    CopyLiveCollection(true, false);
    if (m_wndToolbarList.GetCount() > 0)
        m_wndToolbarList.SetCurSel(0);
    UpdateButtons();
}

// Runs a modeless form as if it were modal: the options dialog is disabled and messages are pumped
// here until the form's window is gone. The dialog has to be enabled again on each way out, or the
// user would be left with a dead window.
void CExtRibbonOptionsPageCustomizeQATB::OnCustomizeKeyboard()
{
    CExtRibbonBar* pBar = GetRibbonBar();
    CExtRibbonOptionsDialog* pDialog = GetOptionsDialog();
    if (pBar == NULL || pDialog == NULL)
        return;
    // Plain handles are kept because the loop below dispatches arbitrary messages, and the page
    // object deletes itself with its window. IsWindow on a copied handle needs no member of the
    // page.
    const HWND hWndDialog = pDialog->m_hWnd;
    const HWND hWndPage = m_hWnd;
    const HWND hWndCustomize = m_wndCustomize.m_hWnd;
    CExtCustomizeForm form;
    // The form lives on the stack, so it must not delete itself when its window goes.
    form.m_bAutoDelete = false;
    try {
        // The keyboard page finds the ribbon's profile through its owner,
        // the options dialog, which is bound to it.
        form.AddCustomizePage(new CExtCustomizePageKeyboard);
        ::EnableWindow(hWndDialog, FALSE);
        // The form takes over the dialog's right-to-left layout, as it is created with styles of
        // its own.
        const DWORD dwExStyle = (pDialog->GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? WS_EX_LAYOUTRTL : 0;
        if (form.Create(pDialog, (DWORD)-1, dwExStyle)) {
            const HWND hWndForm = form.m_hWnd;
            bool bQuit = false;
            while (!bQuit && ::IsWindow(hWndForm)) {
                ::WaitMessage();
                MSG msg;
                // The message is only looked at and stays in the queue; AfxPumpMessage below takes
                // it out and dispatches it.
                while (::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
                    // Recognises a message that is about to close the form. The dialog is enabled
                    // before that message is handled, because Windows cannot activate a disabled
                    // window and would bring another one to the front. Masking with 0xFFF0 removes
                    // the low four bits, which the system uses itself, so 0xF063 still counts as
                    // SC_CLOSE, 0xF060.
                    const bool bClosing =
                        msg.hwnd == hWndForm &&
                        ((msg.message == WM_COMMAND && (LOWORD(msg.wParam) == IDOK || LOWORD(msg.wParam) == IDCANCEL)) ||
                         msg.message == WM_DESTROY || msg.message == WM_CLOSE ||
                         (msg.message == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE));
                    if (bClosing && ::IsWindow(hWndDialog)) {
                        ::EnableWindow(hWndDialog, TRUE);
                        ::SetFocus(hWndCustomize);
                    }
                    if (!AfxPumpMessage()) {
                        ::PostQuitMessage(0);
                        // AfxPumpMessage has taken WM_QUIT out of the queue. It is posted again so
                        // that the outer message loops end as well, and this loop stops.
                        bQuit = true;
                        break;
                    }
                    // Leaves at once when the form is gone; the outer condition then ends the loop
                    // without another WaitMessage.
                    if (!::IsWindow(hWndForm))
                        break;
                }
            }
        }
    } catch (CException* pException) {
        // The exception ends here, so that the steps below still enable the dialog and destroy the
        // form.
        pException->Delete();
    } catch (...) {
    }
    if (::IsWindow(hWndDialog)) {
        ::EnableWindow(hWndDialog, TRUE);
        if (::IsWindow(hWndCustomize))
            ::SetFocus(hWndCustomize);
    }
    // The window is still there after WM_QUIT or an exception, and has to go before the form
    // object leaves the stack.
    if (form.GetSafeHwnd() != NULL && ::IsWindow(form.m_hWnd))
        form.DestroyWindow();
    // The bar is touched again only if the page's window has survived the loop. The accelerators
    // are then refreshed at once, so new keys count even if the dialog is cancelled later.
    if (::IsWindow(hWndPage)) {
        if (CExtCustomizeSite* pSite = pBar->GetCustomizeSite())
            pSite->UpdateAccelerators(false);
    }
}

// ---- OK ----

void CExtRibbonOptionsPageCustomizeQATB::ApplyToRibbon()
{
    CExtRibbonBar* pBar = GetRibbonBar();
    if (pBar == NULL)
        return;
    const bool bBelow = m_wndBelowRibbon.GetSafeHwnd() != NULL && m_wndBelowRibbon.GetCheck() == BST_CHECKED;
    // "Below" and "above" being equal means that box and bar disagree: a ticked box with the
    // toolbar above gives true and true, so the toolbar moves. A ticked box with the toolbar
    // already below gives true and false, and nothing is sent.
    if (bBelow == pBar->IsQatbAboveRibbon()) {
        if (pBar->GetSafeHwnd() != NULL)
            pBar->SendMessage(WM_COMMAND, MAKEWPARAM(bBelow ? kCmdPlaceBelow : kCmdPlaceAbove, 0), 0);
        // A bar without its window (or a handler of its own) is placed
        // directly.
        if (bBelow == pBar->IsQatbAboveRibbon())
            pBar->SetQatbAboveRibbon(!bBelow);
    }
    if (pBar->GetQatbCollectionNode() == NULL || m_pWorkingCollection == NULL)
        return;
    // Asked before the bar's buttons are changed, as the comparison reads them.
    const bool bDiffers = !IsWorkingListDefault();
    // User-added buttons go, built-in ones are shown; with a changed list
    // the built-in ones are hidden and the list's rows become new buttons.
    pBar->RestoreBuiltInQatb();
    if (bDiffers) {
        for (int i = 0; i < pBar->GetQatbButtonCount(false); ++i) {
            CExtBarButton* pButton = pBar->GetQatbButton(i, false);
            // The expand button stays visible, since it is not one of the commands in the list.
            // Built-in buttons are hidden, not removed, so that a later reset can bring them back.
            // For built-ins 10, 20, 30 and the list 10, 30, all three are hidden and two new
            // buttons for 10 and 30 appended.
            if (pButton != NULL && pButton != pBar->GetQatbExpandButton() && pButton->GetCmdNode(true) != NULL)
                pButton->ModifyStyle(CExtBarButton::styleHidden, 0);
        }
        for (int i = 0; i < m_pWorkingCollection->GetNodeCount(); ++i) {
            CExtRibbonNode* pChild = DYNAMIC_DOWNCAST(CExtRibbonNode, m_pWorkingCollection->ElementAt(i));
            if (pChild == NULL)
                continue;
            // The bar gets a copy of its own, because the working collection is deleted with the
            // page. A child that cannot be cloned is skipped and the rest still go in.
            std::unique_ptr<CObject> pCopy(ExtCustomizeCloneObject(pChild));
            if (pCopy == NULL || !pCopy->IsKindOf(RUNTIME_CLASS(CExtRibbonNode)))
                continue;
            CExtRibbonNode* pNode = static_cast<CExtRibbonNode*>(pCopy.release());
            pNode->SetLevelRules(CArray<DWORD, DWORD>());
            // Rows that came from built-in buttons have no such mark yet. They need it here, as
            // RestoreBuiltInQatb removes the user's buttons when a list is next applied.
            pNode->ModifyFlags(kUserAddedFlag, 0);
            pBar->AppendUserQatbButton(pNode);
        }
    }
    pBar->RecalcAndRedraw();
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    // A toolbar above the ribbon under a skinned frame touches the frame's non-client area, which
    // the bar's own redraw does not cover. The parent is told to paint it, with 1 standing for the
    // whole frame, unless it is itself a child window.
    if (pPM != NULL && pPM->IsNcFrameSkinned() && pBar->IsQatbAboveRibbon()) {
        CWnd* pParent = pBar->GetParent();
        if (pParent != NULL && (pParent->GetStyle() & WS_CHILD) == 0)
            pParent->SendMessage(WM_NCPAINT, 1, 0);
    }
}
