// The ribbon bar's structure: its creation from a root node, the file
// button, the node lookups and the settings that exist once per ribbon.
#include "ExtRibbonBar.h"

#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPopupMenuWnd.h"

IMPLEMENT_DYNCREATE(CExtRibbonBar, CExtRibbonPage)

namespace {

// The first child of the root with the run-time class, or null.
CExtCustomizeCmdTreeNode* FindRootChild(CExtRibbonNode* pRoot, CRuntimeClass* pClass)
{
    // No root is a normal state: before the first SetButtonsFromNode and after one with a null
    // node. The lookups then answer null.
    if (pRoot == NULL)
        return NULL;
    for (int i = 0; i < pRoot->GetNodeCount(); i++) {
        CExtCustomizeCmdTreeNode* pChild = pRoot->ElementAt(i);
        // IsKindOf also accepts derived classes, which is what makes the static_cast in the node
        // getters valid. Only direct children are looked at, and the first match wins.
        if (pChild != NULL && pChild->IsKindOf(pClass))
            return pChild;
    }
    return NULL;
}

} // namespace

CExtRibbonBar::CExtRibbonBar() {}

CExtRibbonBar::~CExtRibbonBar() {}

bool CExtRibbonBar::SetPagePopupOnMinimized(bool bOn)
{
    // Answers the previous setting. An unchanged setting returns early and keeps the layout cache.
    const bool bOld = IsPagePopupOnMinimized();
    if (bOld == bOn)
        return bOld;
    m_dwRibbonBarFlags = bOn ? (m_dwRibbonBarFlags | barFlagPagePopupOnMinimized)
                             : (m_dwRibbonBarFlags & ~(DWORD)barFlagPagePopupOnMinimized);
    ResetLayoutCache();
    return bOld;
}

CExtRibbonNodeFile* CExtRibbonBar::GetFileNode()
{
    return static_cast<CExtRibbonNodeFile*>(FindRootChild(m_pRootNode, RUNTIME_CLASS(CExtRibbonNodeFile)));
}

CExtRibbonNodeTabPageCollection* CExtRibbonBar::GetTabPageCollectionNode()
{
    return static_cast<CExtRibbonNodeTabPageCollection*>(
        FindRootChild(m_pRootNode, RUNTIME_CLASS(CExtRibbonNodeTabPageCollection)));
}

int CExtRibbonBar::GetSelectedTabIndex() const
{
    // The cast is needed only because the node lookup is not const; nothing is changed here.
    CExtRibbonNodeTabPageCollection* pTabs = const_cast<CExtRibbonBar*>(this)->GetTabPageCollectionNode();
    return pTabs != NULL ? pTabs->GetSelectedPageIndex() : -1;
}

bool CExtRibbonBar::CreateFileButton()
{
    CExtRibbonButtonFile* pButton = new CExtRibbonButtonFile;
    pButton->SetBar(this);
    // Set before the insertion, so GetFileButton already answers the new button while
    // InsertButtonObject runs. A failed insertion deletes the button and clears the member again,
    // leaving no dangling pointer.
    m_pFileButton = pButton;
    if (!InsertButtonObject(0, pButton, false)) {
        delete pButton;
        m_pFileButton = NULL;
        return false;
    }
    return true;
}

bool CExtRibbonBar::SetButtonsFromNode(CExtCustomizeCmdTreeNode* pNode, bool bDoRecalcLayout)
{
    (void)bDoRecalcLayout;
    // The installed root again: the buttons stand for it already, and
    // emptying the lists under them would leave a broken bar.
    if (pNode != NULL && pNode == m_pRootNode)
        return true;
    SetResetPending(true);
    // The popups are closed first, while the buttons and the old root are still in place.
    for (CExtRibbonPopupMenuWnd* pPopup : {m_pGroupPopup, m_pTabPopup}) {
        if (pPopup != NULL && pPopup->GetSafeHwnd() != NULL)
            pPopup->DestroyWindow();
    }
    ResetLayoutCache();
    // The lists and the file button pointer are emptied before RemoveAllButtons, so that none of
    // them is left pointing at a removed button.
    m_arrGroupButtons.RemoveAll();
    m_arrTabButtons.RemoveAll();
    m_pFileButton = NULL;
    RemoveCommandSets(0, -1);
    RemoveAllCategories();
    RemoveAllButtons();
    m_pRootNode = NULL;
    if (pNode == NULL)
        return true;
    CExtRibbonNode* pRoot = DYNAMIC_DOWNCAST(CExtRibbonNode, pNode);
    // By now the old ribbon is gone, so a node of the wrong class leaves the bar empty rather than
    // as it was.
    if (pRoot == NULL)
        return false;
    // The root must be installed before the steps below, because GetTabPageCollectionNode searches
    // m_pRootNode.
    m_pRootNode = pRoot;
    if (GetSafeHwnd() != NULL)
        pRoot->SyncWithWindowProfile(GetSafeHwnd(), true);
    pRoot->CreateButtons(this);
    AddCommandSet(this, _T("Default"), true);
    if (CExtRibbonNodeTabPageCollection* pTabs = GetTabPageCollectionNode())
        RegisterCommandCategories(pTabs, NULL);
    // Each category is cleared of duplicates before BuildAllCommandsCategory runs; the pass over
    // all categories follows it.
    for (int i = 0; i < GetCategoryCount(); i++) {
        CExtCustomizeCmdTreeNode* pCategory = GetCategoryTree(i);
        if (pCategory != NULL)
            RemoveDuplicateCategoryCommands(pCategory->GetThirdText());
    }
    BuildAllCommandsCategory();
    RemoveAllDuplicateCategoryCommands();
    UpdateAccelerators(true);
    // Comes after CreateButtons, since it inserts at position 0 in front of the node's buttons.
    // Its result does not decide the answer: without a file button m_pFileButton stays null, which
    // PaintFileButtonInCaption checks for.
    CreateFileButton();
    AttachToNcFrame();
    // Reset a second time, because the buttons have been made anew since the first reset.
    ResetLayoutCache();
    RecalcLevelRange();
    RecalcButtonsLayout();
    return true;
}

void CExtRibbonBar::RecalcButtonsLayout()
{
    // This lets SetButtonsFromNode run before the window is created; the layout is then simply
    // left out.
    if (GetSafeHwnd() != NULL)
        CExtRibbonPage::RecalcButtonsLayout();
}

BOOL CExtRibbonBar::PreTranslateMessage(MSG* pMsg)
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    return CExtRibbonPage::PreTranslateMessage(pMsg);
}

bool CExtRibbonBar::HandleMouseMove(UINT nFlags, CPoint point)
{
    // The caption gets the move before the active-window test, so the frame hears of it even when
    // the bar goes on to ignore it.
    if (ForwardCaptionMouseMessage(WM_MOUSEMOVE, nFlags, point))
        return true;
    if (!IsInActiveWindow())
        return false;
    return CExtRibbonPage::HandleMouseMove(nFlags, point);
}

// The tab band's measures and the toolbar's left edge are asked of the paint manager on each call
// and not kept here, so they follow a change of paint manager at once.
int CExtRibbonBar::GetTabBandHeight() { return g_PaintManagerHolder->GetRibbonTabBandHeight(this); }

int CExtRibbonBar::GetTabBandExtraHeight() { return g_PaintManagerHolder->GetRibbonTabBandExtraHeight(this); }

int CExtRibbonBar::GetCaptionQatbLeft() { return g_PaintManagerHolder->GetRibbonCaptionQatbLeft(this); }

bool CExtRibbonBar::MeasureQatbExpandButton(CDC& dc)
{
    if (m_pQatbExpandButton == NULL)
        return false;
    return g_PaintManagerHolder->MeasureRibbonQatbExpandButton(dc, m_pQatbExpandButton);
}

bool CExtRibbonBar::PaintQatbExpandButton(CDC& dc)
{
    if (m_pQatbExpandButton == NULL)
        return false;
    return g_PaintManagerHolder->PaintRibbonQatbExpandButton(dc, m_pQatbExpandButton);
}

bool CExtRibbonBar::PaintFileButtonInCaption(CDC& dc)
{
    if (m_pFileButton == NULL || !IsInFrameCaption())
        return false;
    return g_PaintManagerHolder->PaintRibbonFileButtonInCaption(dc, m_pFileButton);
}

void CExtRibbonBar::PostNcDestroy()
{
    // The caption state belongs to the destroyed window. -1 marks the band's height and extra
    // value as not computed, so a window created later measures them afresh.
    m_nCaptionBandHeight = -1;
    m_nCaptionBandExtra = -1;
    m_rcCaptionQatb.SetRectEmpty();
    m_rcCaptionText.SetRectEmpty();
    m_pNcFrameImpl = NULL;
    m_nContextButtonIndex = -1;
    // The base class comes last, because in MFC a PostNcDestroy may delete the object, after which
    // no member could be touched.
    CExtRibbonPage::PostNcDestroy();
}

bool CExtRibbonBar::IsInActiveWindow() const
{
    // HandleMouseMove relies on this: a bar in the frame caption goes on handling mouse moves
    // without the page's own test being asked.
    if (const_cast<CExtRibbonBar*>(this)->IsInFrameCaption())
        return true;
    return CExtRibbonPage::IsInActiveWindow();
}

CExtRibbonNodeQuickAccessButtonsCollection* CExtRibbonBar::GetQatbCollectionNode()
{
    return static_cast<CExtRibbonNodeQuickAccessButtonsCollection*>(
        FindRootChild(m_pRootNode, RUNTIME_CLASS(CExtRibbonNodeQuickAccessButtonsCollection)));
}
