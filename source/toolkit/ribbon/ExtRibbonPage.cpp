// The ribbon page as it is built: construction and destruction, building
// the buttons from a node tree, the four button lists, the command
// categories, the expanded and quick-access states and their stored form.
#include "ExtRibbonPage.h"

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomizeCategory.h"
#include "ExtCustomizeCmdTreeNode.h"
#include "ExtPaintManager.h"
#include "ExtResourceManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPopupMenuWnd.h"

namespace {

// The customize-site options of a page: toolbars, commands, user toolbars,
// keyboard and options pages.
const DWORD kPageCustomizeOptions = 0x2F;
// The category name of a tab page's or first-level group's commands.
const UINT kIdsTabCategory = 30545;

// Compares addresses, so a list of a derived button class can be searched with a plain bar button
// pointer. The first match wins, and -1 means not found.
template <class TArray, class TButton>
int IndexIn(const TArray& arr, const TButton* pButton)
{
    for (INT_PTR i = 0; i < arr.GetSize(); i++) {
        if (arr[i] == pButton)
            return (int)i;
    }
    return -1;
}

// An index outside the list, negative ones included, gives null instead of an assertion, so
// callers may probe with the -1 of a failed search.
template <class TElement>
TElement* ElementOf(const CArray<TElement*, TElement*>& arr, int nIndex)
{
    if (nIndex < 0 || nIndex >= arr.GetSize())
        return NULL;
    return arr[nIndex];
}

// Tests the style bit, not the current visibility. SetRibbonExpanded relies on the difference: a
// collapsed group is invisible without having this style.
bool HasHiddenStyle(const CExtBarButton* pButton)
{
    return (pButton->GetStyle() & CExtBarButton::styleHidden) != 0;
}

// Takes the pointer by reference so that the caller's member is null afterwards and a second call
// does nothing. The window is destroyed before its object is deleted.
void DestroyPopup(CExtRibbonPopupMenuWnd*& pPopup)
{
    if (pPopup == NULL)
        return;
    if (pPopup->GetSafeHwnd() != NULL)
        pPopup->DestroyWindow();
    delete pPopup;
    pPopup = NULL;
}

}  // namespace

CExtRibbonPage::CExtRibbonPage()
{
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    // Arrows in all four directions and key tips.
    m_nInputFlags |= inputNavigateLeftRight | inputNavigateUpDown;
    m_nToolbarOptions |= optionKeyTipsEnabled;
}

CExtRibbonPage::~CExtRibbonPage()
{
    if (IsPopupHosted()) {
        delete m_pRootNode;
        m_pRootNode = NULL;
    }
    // The buttons refer to the node tree: they go while it is still there.
    SetButtonsFromNode(NULL);
    m_arrGroupButtons.RemoveAll();
    m_arrTabButtons.RemoveAll();
    DestroyPopup(m_pGroupPopup);
    DestroyPopup(m_pTabPopup);
}

// ---- button lists ----

int CExtRibbonPage::FindRightButton(const CExtBarButton* pButton) const { return IndexIn(m_arrRightButtons, pButton); }

CExtBarButton* CExtRibbonPage::GetRightButton(int nIndex) const { return ElementOf(m_arrRightButtons, nIndex); }

int CExtRibbonPage::FindTabButton(const CExtBarButton* pButton) const { return IndexIn(m_arrTabButtons, pButton); }

CExtRibbonButtonTabPage* CExtRibbonPage::GetTabButton(int nIndex) const { return ElementOf(m_arrTabButtons, nIndex); }

int CExtRibbonPage::FindGroupButton(const CExtBarButton* pButton) const
{
    return IndexIn(m_arrGroupButtons, pButton);
}

CExtRibbonButtonGroup* CExtRibbonPage::GetGroupButton(int nIndex) const
{
    return ElementOf(m_arrGroupButtons, nIndex);
}

// With bVisibleOnly the index counts only buttons without the hidden style. For a list of A
// (hidden), B and C, looking for C gives 1 instead of 2, and looking for A gives -1.
int CExtRibbonPage::FindQatbButton(const CExtBarButton* pButton, bool bVisibleOnly) const
{
    if (!bVisibleOnly)
        return IndexIn(m_arrQatbButtons, pButton);
    int nVisible = 0;
    for (INT_PTR i = 0; i < m_arrQatbButtons.GetSize(); i++) {
        if (HasHiddenStyle(m_arrQatbButtons[i]))
            continue;
        if (m_arrQatbButtons[i] == pButton)
            return nVisible;
        nVisible++;
    }
    return -1;
}

CExtBarButton* CExtRibbonPage::GetQatbButton(int nIndex, bool bVisibleOnly) const
{
    if (!bVisibleOnly)
        return ElementOf(m_arrQatbButtons, nIndex);
    if (nIndex < 0)
        return NULL;
    for (INT_PTR i = 0; i < m_arrQatbButtons.GetSize(); i++) {
        if (HasHiddenStyle(m_arrQatbButtons[i]))
            continue;
        // The index counts down over the buttons that are not hidden. With A hidden, index 1 skips
        // A, drops to 0 at B and returns C, which mirrors FindQatbButton.
        if (nIndex-- == 0)
            return m_arrQatbButtons[i];
    }
    return NULL;
}

// The overflow button is an element of the same list, so it is counted too.
int CExtRibbonPage::GetQatbButtonCount(bool bVisibleOnly) const
{
    if (!bVisibleOnly)
        return (int)m_arrQatbButtons.GetSize();
    int nCount = 0;
    for (INT_PTR i = 0; i < m_arrQatbButtons.GetSize(); i++) {
        if (!HasHiddenStyle(m_arrQatbButtons[i]))
            nCount++;
    }
    return nCount;
}

// The base class inserts the button first; then a top-level button is filed in at most one of the
// four lists. The order of the tests decides which: a group button whose node lies in the quick
// access collection is listed there and not among the groups.
bool CExtRibbonPage::InsertButtonObject(int nPos, CExtBarButton* pButton, bool bDoRecalcLayout)
{
    if (!CExtMenuControlBar::InsertButtonObject(nPos, pButton, bDoRecalcLayout))
        return false;
    // A button inside another one is reached through its parent and belongs in none of the page's
    // lists.
    if (pButton->GetParentButton() != NULL)
        return true;
    if (pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonTabPage))) {
        m_arrTabButtons.Add(static_cast<CExtRibbonButtonTabPage*>(pButton));
        return true;
    }
    CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode();
    // Right-hand and quick access buttons are told apart by the class of their node's parent,
    // since the button's own class does not say where it belongs.
    CExtCustomizeCmdTreeNode* pParentNode = pNode != NULL ? pNode->GetParentNode() : NULL;
    if (pParentNode != NULL && pParentNode->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeRightButtonsCollection))) {
        m_arrRightButtons.Add(pButton);
        return true;
    }
    if (pParentNode != NULL && pParentNode->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeQuickAccessButtonsCollection))) {
        if (m_pQatbExpandButton == NULL) {
            m_arrQatbButtons.Add(pButton);
            // The overflow button follows the first quick access button.
            CExtRibbonButtonQuickAccessContentExpand* pExpand = new CExtRibbonButtonQuickAccessContentExpand(this);
            // The base version is called directly so that the overflow button skips the sorting
            // here and is listed by hand below. If the insertion fails, the quick access button
            // stays in place and the next one tries again, because m_pQatbExpandButton is still
            // null.
            if (!CExtMenuControlBar::InsertButtonObject(0, pExpand, false)) {
                delete pExpand;
                return true;
            }
            m_pQatbExpandButton = pExpand;
            m_arrQatbButtons.Add(pExpand);
        } else {
            // Inserting at the overflow button's own index pushes it back and keeps it last: with
            // A and the overflow button listed, B goes in at index 1, giving A, B, overflow.
            // Should it not be found, the button is appended.
            const int nExpand = FindQatbButton(m_pQatbExpandButton);
            m_arrQatbButtons.InsertAt(nExpand >= 0 ? nExpand : m_arrQatbButtons.GetSize(), pButton);
        }
        return true;
    }
    if (pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup)))
        m_arrGroupButtons.Add(static_cast<CExtRibbonButtonGroup*>(pButton));
    return true;
}

// The lists hold plain pointers to the bar's buttons, so they are emptied before the base class
// removes the buttons themselves.
void CExtRibbonPage::RemoveAllButtons()
{
    m_arrGroupButtons.RemoveAll();
    m_arrTabButtons.RemoveAll();
    m_arrRightButtons.RemoveAll();
    m_arrQatbButtons.RemoveAll();
    // With this null, the next quick access button inserted creates a new overflow button.
    m_pQatbExpandButton = NULL;
    CExtMenuControlBar::RemoveAllButtons();
}

CExtBarButton* CExtRibbonPage::OnCreateBarCommandBtn(UINT nCmdID, UINT nStyle)
{
    return new CExtRibbonButton(this, nCmdID, nStyle);
}

bool CExtRibbonPage::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    (void)lpIDArray;
    (void)nIDCount;
    // A page is built from nodes, not command ids, so the array is ignored and the call just
    // empties the page.
    return SetButtonsFromNode(NULL);
}

// ---- building from a node tree ----

bool CExtRibbonPage::SetButtonsFromNode(CExtCustomizeCmdTreeNode* pNode, bool bDoRecalcLayout)
{
    (void)bDoRecalcLayout;
    SetResetPending(true);
    ResetLayoutCache();
    m_arrGroupButtons.RemoveAll();
    m_arrTabButtons.RemoveAll();
    RemoveCommandSets();
    RemoveAllCategories();
    if (pNode == NULL) {
        RemoveAllButtons();
        // A popup-hosted page owns its node tree and deletes it; any other page only refers to a
        // tree that is kept elsewhere.
        if (IsPopupHosted())
            delete m_pRootNode;
        m_pRootNode = NULL;
        return true;
    }
    if (pNode == m_pRootNode)
        return true;
    // The old buttons go before the old tree, because they point to its nodes.
    RemoveAllButtons();
    if (IsPopupHosted() && m_pRootNode != NULL) {
        delete m_pRootNode;
    }
    m_pRootNode = NULL;
    CExtRibbonNode* pRibbonNode = DYNAMIC_DOWNCAST(CExtRibbonNode, pNode);
    // A node of another class is refused only after the old content has gone, so on false the page
    // is left empty and without a root.
    if (pRibbonNode == NULL)
        return false;
    m_pRootNode = pRibbonNode;
    HWND hWndProfile = GetSafeHwnd();
    // A popup-hosted page takes over the root page's customized window, and the node tree is then
    // synchronised with the profile of that window instead of the popup's own.
    if (IsPopupHosted()) {
        CExtRibbonPage* pRoot = FindRootPage();
        CWnd* pWndRootCustomized = pRoot != NULL ? pRoot->CExtCustomizeSite::GetCustomizedWindow() : NULL;
        m_pWndCustomized = pWndRootCustomized;
        if (pWndRootCustomized != NULL)
            hWndProfile = pWndRootCustomized->GetSafeHwnd();
    }
    if (hWndProfile != NULL)
        pRibbonNode->SyncWithWindowProfile(hWndProfile, true);
    // A whole tab's page shows the tab's groups, not a button for the tab.
    const bool bCreated = (m_dwHostFlags & hostWholeTab) != 0
                              ? pRibbonNode->CExtRibbonNode::CreateButtons(this, NULL, false)
                              : pRibbonNode->CreateButtons(this);
    (void)bCreated;
    // Only a page that is not hosted in a popup offers commands for customizing. Duplicates are
    // removed within each category first; the category of all commands is then built and followed
    // by a pass over every category.
    if (!IsPopupHosted()) {
        AddCommandSet(this, _T("Default"), true);
        RegisterCommandCategories(pRibbonNode, NULL);
        for (INT_PTR i = 0; i < m_arrCategories.GetSize(); i++)
            RemoveDuplicateCategoryCommands(m_arrCategories[i]->GetName());
        BuildAllCommandsCategory();
        RemoveAllDuplicateCategoryCommands();
        UpdateAccelerators(false);
    }
    SetResetPending(true);
    ResetLayoutCache();
    RecalcLevelRange();
    RecalcButtonsLayout();
    return true;
}

// Walks the tree and hands the category name down. The name is empty at the root; a tab page, or a
// group directly below the root, sets it, and every node beneath that is not a group adds its
// command to it. A group inside a tab adds nothing and passes the tab's name on to its children.
void CExtRibbonPage::RegisterCommandCategories(CExtCustomizeCmdTreeNode* pNode, LPCTSTR strCategory)
{
    if (IsPopupHosted() || pNode == NULL)
        return;
    CString strChildren = strCategory != NULL ? strCategory : _T("");
    // Without a window there is no profile, so no command can be looked up and none is added.
    LPCTSTR lpszProfile = GetSafeHwnd() != NULL ? g_CmdManager->GetProfileNameForWindow(GetSafeHwnd()) : NULL;
    if (!strChildren.IsEmpty() && !pNode->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeGroup))) {
        const UINT nCmdID = pNode->GetCmdID(false);
        // The cast to int keeps out id 0 and ids with the top bit set, which are negative as an
        // int.
        CExtCmdItem* pCmdItem = (int)nCmdID > 0 && lpszProfile != NULL ? g_CmdManager->GetCommand(lpszProfile, nCmdID)
                                                                        : NULL;
        CString strTip;
        CExtCmdIcon icon;
        // The text and icon are thrown away; the call serves only as a test, so that a command for
        // which no tooltip can be built stays out of the category.
        if (pCmdItem != NULL && pNode->BuildTooltipText(NULL, this, pCmdItem, &strTip, &icon, 16, 16))
            CategoryAppendCommands(strChildren, &nCmdID, 1);
    } else if (pNode->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeTabPage)) ||
               (pNode->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeGroup)) && m_pRootNode != NULL &&
                pNode->GetParentNode() == m_pRootNode)) {
        CExtCmdItem* pCmdItem = lpszProfile != NULL ? g_CmdManager->GetCommand(lpszProfile, pNode->GetCmdID(false))
                                                    : NULL;
        CString strName = pNode->GetToolbarText(pCmdItem);
        if (strName.IsEmpty())
            strName = pNode->GetMenuText(pCmdItem);
        CString strFormat;
        // If the string resource is missing or empty the built-in format is used, so a tab named
        // Home gives "Home Tab".
        if (!g_ResourceManager->LoadString(strFormat, kIdsTabCategory) || strFormat.IsEmpty())
            strFormat = _T("%s Tab");
        strChildren.Format(strFormat, (LPCTSTR)strName);
    }
    // Children are visited whichever branch ran, so commands nested under another command land in
    // the same category.
    for (int i = 0; i < pNode->GetNodeCount(); i++)
        RegisterCommandCategories(pNode->ElementAt(i), strChildren);
}

// ---- ribbon states ----

void CExtRibbonPage::SetRibbonExpanded(bool bExpand, bool bRecalc)
{
    if (IsRibbonExpanded() == bExpand)
        return;
    ResetLayoutCache();
    m_nRibbonFlags = bExpand ? (BYTE)(m_nRibbonFlags | ribbonFlagExpanded)
                             : (BYTE)(m_nRibbonFlags & ~ribbonFlagExpanded);
    for (INT_PTR i = 0; i < m_arrGroupButtons.GetSize(); i++) {
        CExtBarButton* pGroup = m_arrGroupButtons[i];
        // Expanding does not reveal groups that carry the hidden style, while collapsing makes
        // every group invisible.
        pGroup->SetVisible(bExpand && !HasHiddenStyle(pGroup));
    }
    if (bExpand)
        DestroyPopup(m_pTabPopup);
    if (bRecalc)
        RecalcAndRedraw();
}

void CExtRibbonPage::SetQatbAboveRibbon(bool bAbove, bool bRecalc)
{
    if (IsQatbAboveRibbon() == bAbove)
        return;
    m_nRibbonFlags = bAbove ? (BYTE)(m_nRibbonFlags | ribbonFlagQatbAbove)
                            : (BYTE)(m_nRibbonFlags & ~ribbonFlagQatbAbove);
    ResetLayoutCache();
    if (bRecalc)
        RecalcAndRedraw();
}

void CExtRibbonPage::RecalcAndRedraw()
{
    // Without a window there is nothing to lay out; the callers have already changed the state
    // flags.
    if (GetSafeHwnd() == NULL)
        return;
    RecalcButtonsLayout();
    // The page's height may have changed, so its surroundings are laid out again: by the frame if
    // there is one, otherwise by having the parent reposition its control bars over the whole id
    // range.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
    else if (CWnd* pParent = GetParent())
        pParent->RepositionBars(0, 0xFFFF, 0);
    Invalidate();
}

int CExtRibbonPage::GetQatbBelowBandHeight() { return g_PaintManagerHolder->GetRibbonQatbBelowHeight(this); }

int CExtRibbonPage::GetQatbBandExtra() { return g_PaintManagerHolder->GetRibbonQatbBandOffset(this); }

DWORD CExtRibbonPage::GetNodeLayoutFlags(CExtBarButton* pButton)
{
    CExtCustomizeCmdTreeNode* pNode = pButton != NULL ? pButton->GetCmdNode() : NULL;
    // Keeps bits 21 and 22 of the node's flags. GetNodeLayoutFlags3 keeps bit 23 as well, so node
    // flags of 0x800000 give 0 here and 0x800000 there.
    return pNode != NULL ? (pNode->GetFlags() & 0x600000) : 0;
}

DWORD CExtRibbonPage::GetNodeLayoutFlags3(CExtBarButton* pButton)
{
    CExtCustomizeCmdTreeNode* pNode = pButton != NULL ? pButton->GetCmdNode() : NULL;
    return pNode != NULL ? (pNode->GetFlags() & 0xE00000) : 0;
}

// The customize site's part comes first in the archive, followed by one DWORD with the page's own
// states. Loading must read in the same order as storing writes.
bool CExtRibbonPage::ArchiveState(CArchive& ar, bool bThrowOnError)
{
    // The site treats the page as its menu bar, whose buttons a loaded state
    // rebuilds from the command tree; a page's buttons come from its node
    // tree, so the site's part loads with the page kept out of that.
    struct MenuBarAside {
        // A reference to the site's own pointer, so that the destructor can put the kept value
        // back on every way out, including an early return or an exception.
        CExtMenuControlBar*& m_rpMenuBar;
        CExtMenuControlBar* m_pKept;
        MenuBarAside(CExtMenuControlBar*& rpMenuBar, bool bAside) : m_rpMenuBar(rpMenuBar), m_pKept(rpMenuBar)
        {
            if (bAside)
                m_rpMenuBar = NULL;
        }
        ~MenuBarAside() { m_rpMenuBar = m_pKept; }
    };
    {
        // The inner block ends the guard's life before the page's own states are read, so
        // m_pMenuBar is valid again by then. When storing, nothing is set aside.
        MenuBarAside aside(m_pMenuBar, ar.IsLoading() != FALSE);
        if (!CExtCustomizeSite::ArchiveState(ar, bThrowOnError))
            return false;
    }
    try {
        if (ar.IsStoring()) {
            // Bit 0 is the toolbar above the ribbon and bit 1 the expanded ribbon, so a page with
            // both stores 3 and a collapsed one with the toolbar below stores 0.
            DWORD dwState = (IsQatbAboveRibbon() ? 0x1 : 0) | (IsRibbonExpanded() ? 0x2 : 0);
            ar << dwState;
        } else {
            ResetLayoutCache();
            DWORD dwState = 0;
            ar >> dwState;
            // Both states are set without a new layout, so whoever loads a state into a visible
            // page has to lay it out afterwards.
            SetQatbAboveRibbon((dwState & 0x1) != 0, false);
            SetRibbonExpanded((dwState & 0x2) != 0, false);
        }
        return true;
    } catch (CException* pException) {
        // A rethrown exception stays alive for the caller, who must delete it; a swallowed one is
        // deleted here and reported as false.
        if (bThrowOnError)
            throw;
        pException->Delete();
    }
    return false;
}

// ---- window creation ----

void CExtRibbonPage::PreSubclassWindow()
{
    CExtMenuControlBar::PreSubclassWindow();
    // Popup-hosted pages stay out of the profile and of customization; SetButtonsFromNode gives
    // them the root page's customized window instead. A page without a profile name is still
    // enabled for customization.
    if (!IsPopupHosted()) {
        LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
        if (lpszProfile != NULL)
            g_CmdManager->AddProfileWindow(lpszProfile, m_hWnd);
        EnableCustomization(this, kPageCustomizeOptions);
    }
    // The page follows paint-manager changes through its control-bar part.
    CExtCustomizeSite::DetachFromPaintManager();
}
