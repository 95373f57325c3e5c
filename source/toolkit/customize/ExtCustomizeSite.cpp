// The customize site's life: construction and teardown, the lookup of the
// site of a window, enabling for a window and bar registration. The window
// hook is in ExtCustomizeSiteHook.cpp.
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtCustomizeCmdDragDrop.h"
#include "ExtMenuControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtBitmap.h"
#include "ExtOwnThreadMessage.h"
#include "ExtToolControlBar.h"

namespace {
// The toolkit's commands that enabling marks as never rarely used.
const UINT kAlwaysBasicCommands[] = {30236, 30189, 30213, 30222, 30223, 30224, 30225, 30226,
                                     30227, 30228, 30229, 30230, 30231, 30232, 30233, 30401};
// Command state bit set on the "New Menu" command.
const DWORD kStatePopup = 0x100;

// Goes through the virtual CreateCmdNode, so a derived site that makes its own kind of node also
// gets roots of that kind. Both command ids are 0 and there is no parent, because the root only
// holds the bars' trees as children.
CExtCustomizeCmdTreeNode* NewRootNode(CExtCustomizeSite* pSite)
{
    return pSite->CreateCmdNode(0, 0, NULL, 0, NULL, NULL, NULL, 0, 100, -2, 250);
}
}  // namespace

CExtCustomizeSite::CExtCustomizeSite() : CExtHookSink(true) { AttachToPaintManager(); }

CExtCustomizeSite::~CExtCustomizeSite()
{
    DetachFromPaintManager();
    // Unhooked first: no message may reach a site half torn down.
    RemoveAllWindowHooks();
    // A derived site's part is already destroyed here, so the virtual calls inside Cleanup, such
    // as UnregisterAllDropTargets, run this class's versions and not an override.
    Cleanup();
    m_pWndCustomized = NULL;
    m_nSiteState = 0;
    // Cleanup leaves this cache alone, so it outlives a failed enabling and has to be deleted
    // here.
    delete m_pButtonImagePalette;
    m_pButtonImagePalette = NULL;
}

// Unlike GetCustomizedWindow, this does not ask for the enabled bit, so the window is answered
// already while EnableCustomization is still running.
HWND CExtCustomizeSite::GetBridgeWindow() const
{
    return m_pWndCustomized != NULL ? m_pWndCustomized->GetSafeHwnd() : NULL;
}

// Climbs from the window through its parents and stops at the first one that yields a site, so the
// nearest site wins. At each step the map is looked up first, and only then is the window itself
// asked by message.
CExtCustomizeSite* CExtCustomizeSite::FindSiteForWindow(HWND hWnd)
{
    const DWORD dwThreadId = ::GetCurrentThreadId();
    for (; hWnd != NULL && ::IsWindow(hWnd); hWnd = ::GetParent(hWnd)) {
        // Fresh for each window: one that does not answer the query leaves it null, and a rejected
        // answer cannot leak into the next round.
        CExtCustomizeSite* pSite = NULL;
        if (g_mapExtCustomizeSites.Lookup(hWnd, pSite) && pSite != NULL)
            return pSite;
        // A window of another thread is never asked: it may hang, and the
        // answer would be an address in another thread's hands.
        if (::GetWindowThreadProcessId(hWnd, NULL) != dwThreadId)
            continue;
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd == NULL) {
            // The receiver writes its site through the address passed in wParam, which points at
            // this function's local variable.
            ExtSendOwnThreadMessage(hWnd, g_nMsgQueryCustomizeSite, (WPARAM)&pSite, 0);
            if (pSite != NULL) {
                // The answer came from a window without a permanent MFC object, so it counts only
                // if that site is enabled and its customized window still maps back to the same
                // CWnd object. Otherwise the climb goes on.
                CWnd* pWndCustomized = pSite->GetCustomizedWindow();
                if (pWndCustomized != NULL && CWnd::FromHandlePermanent(pWndCustomized->GetSafeHwnd()) == pWndCustomized)
                    return pSite;
            }
            continue;
        }
        // Floating frames and bars pass the question on to their parents.
        if (pWnd->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)) || pWnd->IsKindOf(RUNTIME_CLASS(CControlBar)))
            continue;
        ExtSendOwnThreadMessage(hWnd, g_nMsgQueryCustomizeSite, (WPARAM)&pSite, 0);
        if (pSite != NULL)
            return pSite;
    }
    return NULL;
}

// Null until EnableCustomization has set the enabled bit as its last step. Code that runs during
// enabling, such as RegisterBar or OnBarsRegistered, must use m_pWndCustomized instead.
CWnd* CExtCustomizeSite::GetCustomizedWindow()
{
    return (m_nSiteState & stateEnabled) != 0 ? m_pWndCustomized : NULL;
}

bool CExtCustomizeSite::IsCustomizeEnabled() { return (m_nSiteState & stateEnabled) != 0 && m_dwOptions != 0; }

// A handle whose window has been destroyed is answered as null, so callers need no IsWindow test
// of their own.
HWND CExtCustomizeSite::GetCustomizeFormHwnd()
{
    return (m_hWndCustomizeForm != NULL && ::IsWindow(m_hWndCustomizeForm)) ? m_hWndCustomizeForm : NULL;
}

// Works in stages: the clipboard format and the profile's commands come first, then the bars, then
// the hooks, and the enabled bit last. A failure in the first stage returns directly, since
// options and window are not stored yet; one in the hook stage goes through the fail lambda.
bool CExtCustomizeSite::EnableCustomization(CWnd* pWnd, DWORD dwOptions)
{
    if ((m_nSiteState & stateEnabled) != 0 || dwOptions == 0 || pWnd == NULL || pWnd->GetSafeHwnd() == NULL ||
        !::IsWindow(pWnd->GetSafeHwnd()))
        return false;
    const HWND hWnd = pWnd->GetSafeHwnd();
    if (m_cfCommand == 0) {
        m_cfCommand = RegisterClipboardFormat(hWnd);
        if (m_cfCommand == 0)
            return false;
    }
    RemoveAllCategories();
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(hWnd);
    const CString strProfile = lpszProfile != NULL ? lpszProfile : L"default";
    if (!g_CmdManager->UpdateFromMenuResource(strProfile, idMenuToolbarCommands) ||
        !g_CmdManager->UpdateFromMenuResource(strProfile, idMenuButtonContext))
        return false;
    CExtCmdItem* pNewMenu = g_CmdManager->GetCommand(strProfile, idCmdNewMenu);
    if (pNewMenu != NULL)
        pNewMenu->SetStateBit(kStatePopup);
    for (UINT nCmdID : kAlwaysBasicCommands) {
        CExtCmdItem* pCmdItem = g_CmdManager->GetCommand(strProfile, nCmdID);
        if (pCmdItem != NULL)
            pCmdItem->SetAlwaysBasic(true);
    }
    m_dwOptions = dwOptions;
    m_pWndCustomized = pWnd;
    // A child window's site is also mapped under the first ancestor without WS_CHILD. For a view
    // inside a pane inside a frame, both children are skipped and the frame is mapped, so
    // FindSiteForWindow finds the site from the frame or its other children too.
    if ((pWnd->GetStyle() & WS_CHILD) != 0) {
        HWND hWndTop = ::GetParent(hWnd);
        while (hWndTop != NULL && (::GetWindowLongW(hWndTop, GWL_STYLE) & WS_CHILD) != 0)
            hWndTop = ::GetParent(hWndTop);
        if (hWndTop != NULL) {
            m_hWndTopLevel = hWndTop;
            g_mapExtCustomizeSites.SetAt(hWndTop, this);
        }
    }
    if (pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        // The frame's own list is used because docked bars are children of dock bars and floating
        // ones sit in other frames, so a walk over the frame's direct children would miss them.
        CPtrList& listBars = static_cast<CFrameWnd*>(pWnd)->m_listControlBars;
        for (POSITION pos = listBars.GetHeadPosition(); pos != NULL;) {
            CControlBar* pBar = (CControlBar*)listBars.GetNext(pos);
            if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
                RegisterBar(static_cast<CExtToolControlBar*>(pBar));
        }
    } else {
        // Without a frame there is no bar list, so only direct children are looked at; a toolbar
        // nested deeper is not registered here.
        for (HWND hWndChild = ::GetWindow(hWnd, GW_CHILD); hWndChild != NULL;
             hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
            CWnd* pChild = CWnd::FromHandlePermanent(hWndChild);
            if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
                RegisterBar(static_cast<CExtToolControlBar*>(pChild));
        }
    }
    OnBarsRegistered();
    // Comes after OnBarsRegistered, so that whatever a derived site sets up there is in place when
    // the menu bar is rebuilt.
    if (m_pMenuBar != NULL)
        m_pMenuBar->UpdateMenuBar(true);
    // Cleanup touches neither the customized window nor the options, so both are reset here. The
    // enabled bit needs no reset because it is not set yet.
    const auto fail = [this]() {
        Cleanup();
        m_pWndCustomized = NULL;
        m_dwOptions = 0;
        return false;
    };
    if ((m_nHookOptions & hookCustomizedWindow) != 0) {
        if (!HookWindow(hWnd))
            return fail();
        if (m_hWndTopLevel != NULL && (m_nHookOptions & hookBindTopLevelProfile) != 0)
            g_CmdManager->AddProfileWindow(strProfile, m_hWndTopLevel);
    }
    if (pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        m_hWndMdiClient = ::GetDlgItem(hWnd, AFX_IDW_PANE_FIRST);
        if (m_hWndMdiClient == NULL || !HookWindow(m_hWndMdiClient)) {
            HookWindow(hWnd, true);
            // Cleanup does not clear this handle, so it is cleared before fail runs.
            m_hWndMdiClient = NULL;
            return fail();
        }
    }
    // Set only when nothing can fail any more. The accelerator update below needs it, because
    // GetFrameWindow answers null without it.
    m_nSiteState |= stateEnabled;
    if ((m_dwOptions & optionKeyboardPage) != 0)
        UpdateAccelerators(true);
    return true;
}

// Registering a bar twice is harmless: the second call finds the record and makes no new trees.
// The two roots are made with the first bar and shared by the later ones. A menu bar gets a record
// with null nodes, since its trees come from a command set.
bool CExtCustomizeSite::RegisterBar(CExtToolControlBar* pBar)
{
    if (pBar == NULL)
        return false;
    BarRecord_t* pRecord = NULL;
    if (m_mapBars.Lookup(pBar, pRecord))
        return true;
    if (!pBar->SetCustomizeSite(this))
        return false;
    if (m_pNodeToolbarsInitial == NULL)
        m_pNodeToolbarsInitial = NewRootNode(this);
    if (m_pNodeToolbarsActive == NULL)
        m_pNodeToolbarsActive = NewRootNode(this);
    if (m_pNodeToolbarsInitial == NULL || m_pNodeToolbarsActive == NULL)
        return false;
    CExtCustomizeCmdTreeNode* pNodeInitial = NULL;
    if (pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar))) {
        m_pMenuBar = static_cast<CExtMenuControlBar*>(pBar);
    } else {
        // The control id becomes both the basic and the effective command id of the bar's node: a
        // toolbar with id 59392 gets 59392 twice. A bar without a window gets 0.
        const UINT nBarID = pBar->GetSafeHwnd() != NULL ? (UINT)pBar->GetDlgCtrlID() : 0;
        pNodeInitial = CreateCmdNode(nBarID, nBarID, NULL, 0, NULL, NULL, NULL, 0, 100, -2, 250);
        if (pNodeInitial == NULL)
            return false;
        m_pNodeToolbarsInitial->AddNode(this, pNodeInitial, -1);
    }
    pRecord = new BarRecord_t;
    pRecord->m_pNodeInitial = pNodeInitial;
    pBar->GetBarCaption(pRecord->m_strName, pNodeInitial);
    if (pNodeInitial != NULL)
        pNodeInitial->SetTextUser(pRecord->m_strName);
    m_mapBars.SetAt(pBar, pRecord);
    RegisterDropTarget(static_cast<ICustomizeDropTarget*>(pBar), pBar);
    if (pNodeInitial != NULL) {
        // Copied only after the caption and user text are set, so the active tree starts with the
        // same name as the initial one. If no copy can be made, the bar stays registered with its
        // present buttons and a null active tree.
        CExtCustomizeCmdTreeNode* pNodeActive = pNodeInitial->CloneNode(NULL, true);
        if (pNodeActive != NULL) {
            pRecord->m_pNodeActive = pNodeActive;
            m_pNodeToolbarsActive->AddNode(this, pNodeActive, -1);
            pBar->ResetButtonsToNodes(pNodeActive);
        }
    }
    return true;
}

bool CExtCustomizeSite::IsRegisteredBar(CControlBar* pBar)
{
    if (pBar == NULL)
        return false;
    // The null test above matters here: without it, a null bar would match a site that has no menu
    // bar.
    if (pBar == (CControlBar*)m_pMenuBar)
        return true;
    BarRecord_t* pRecord = NULL;
    return m_mapBars.Lookup(pBar, pRecord) != FALSE;
}

// Each output may be null. Those given are cleared before the first test, so a false answer never
// leaves old values behind; GetBarTrees relies on this to answer null for an unknown bar.
bool CExtCustomizeSite::GetBarInfo(CControlBar* pBar, CExtCustomizeCmdTreeNode** ppNodeActive,
                                   CExtCustomizeCmdTreeNode** ppNodeInitial, CString* pStrName, bool* pbUserToolbar)
{
    if (ppNodeActive != NULL)
        *ppNodeActive = NULL;
    if (ppNodeInitial != NULL)
        *ppNodeInitial = NULL;
    if (pStrName != NULL)
        pStrName->Empty();
    if (pbUserToolbar != NULL)
        *pbUserToolbar = false;
    BarRecord_t* pRecord = NULL;
    if (pBar == NULL || !m_mapBars.Lookup(pBar, pRecord) || pRecord == NULL)
        return false;
    if (pBar == (CControlBar*)m_pMenuBar) {
        // The menu bar's own choice of command set comes first and the primary set is the
        // fallback. With neither, the answer is false even though the bar has a record.
        CommandSet_t* pSet = (CommandSet_t*)m_pMenuBar->GetCustomizeMenuInfo();
        if (pSet == NULL)
            pSet = GetPrimaryCommandSet();
        if (pSet == NULL)
            return false;
        if (ppNodeActive != NULL)
            *ppNodeActive = pSet->GetCommandTree(false);
        if (ppNodeInitial != NULL)
            *ppNodeInitial = pSet->GetCommandTree(true);
    } else {
        if (ppNodeActive != NULL)
            *ppNodeActive = pRecord->m_pNodeActive;
        if (ppNodeInitial != NULL)
            *ppNodeInitial = pRecord->m_pNodeInitial;
    }
    if (pStrName != NULL)
        *pStrName = pRecord->m_strName;
    if (pbUserToolbar != NULL)
        *pbUserToolbar = (pRecord->m_dwFlags & BarRecord_t::flagUserToolbar) != 0;
    return true;
}

CExtCustomizeCmdTreeNode* CExtCustomizeSite::GetBarTrees(CControlBar* pBar, bool bInitial)
{
    CExtCustomizeCmdTreeNode* pNode = NULL;
    if (bInitial)
        GetBarInfo(pBar, NULL, &pNode);
    else
        GetBarInfo(pBar, &pNode);
    return pNode;
}

// Searches the initial trees of the command sets in their order, then those of the toolbars one by
// one; the first match wins.
CExtCustomizeCmdTreeNode* CExtCustomizeSite::FindInitialNodeByCmdID(UINT nCmdID)
{
    const auto findPopup = [nCmdID](CExtCustomizeCmdTreeNode* pTree) -> CExtCustomizeCmdTreeNode* {
        CExtCustomizeCmdTreeNode* pNode =
            pTree != NULL ? pTree->FindNodeByCmdID(nCmdID, -1, false, true) : NULL;
        // One node is taken per tree. If it lacks flag 0x8, the tree counts as having no match and
        // the search moves on to the next tree.
        return (pNode != NULL && (pNode->GetFlags() & 0x8) != 0) ? pNode : NULL;
    };
    for (int i = 0; i < GetCommandSetCount(); i++) {
        if (CExtCustomizeCmdTreeNode* pNode = findPopup(m_arrCommandSets[i]->GetCommandTree(true)))
            return pNode;
    }
    if (m_pNodeToolbarsInitial != NULL) {
        for (int i = 0; i < m_pNodeToolbarsInitial->GetNodeCount(); i++) {
            if (CExtCustomizeCmdTreeNode* pNode = findPopup(m_pNodeToolbarsInitial->ElementAt(i)))
                return pNode;
        }
    }
    return NULL;
}

bool CExtCustomizeSite::IsCommandCustomizable(const CExtCmdItem* pCmdItem)
{
    // One of these bits is enough to refuse. EnableCustomization sets 0x100 on the "New Menu"
    // command, so that one is already refused here.
    if (pCmdItem == NULL || (pCmdItem->m_dwStateFlags & (0x80 | 0x100 | 0x40)) != 0 ||
        !IsCommandIdCustomizable(pCmdItem))
        return false;
    const UINT nCmdID = pCmdItem->m_nCmdID;
    // The button commands are tested as a range with both ends included: 30222 and 30233 are
    // refused, while 30234 passes this test.
    return !(nCmdID == idCmdCustomize || nCmdID == idCmdAddRemoveButtons || nCmdID == idCmdResetToolbar ||
             (nCmdID >= idCmdButtonReset && nCmdID <= idCmdButtonBeginGroup) || nCmdID == idCmdNewMenu ||
             nCmdID == idCmdChangeButtonImage);
}

bool CExtCustomizeSite::SetCustomizeContextObject(LPVOID pObject)
{
    // Even the object already held is refused, unlike in SetActiveNode. The holder must be cleared
    // with null before the next object is set.
    if (m_pContextObject != NULL && pObject != NULL)
        return false;
    m_pContextObject = pObject;
    return true;
}

CExtCustomizeCmdTreeNode* CExtCustomizeSite::GetDraggedNode()
{
    return (m_nSiteState & stateEnabled) != 0 ? m_pDraggedNode : NULL;
}

// A null answer has two meanings: the site is not enabled and nothing was stored, or no node was
// being dragged before.
CExtCustomizeCmdTreeNode* CExtCustomizeSite::SetDraggedNode(CExtCustomizeCmdTreeNode* pNode)
{
    if ((m_nSiteState & stateEnabled) == 0)
        return NULL;
    CExtCustomizeCmdTreeNode* pOld = m_pDraggedNode;
    m_pDraggedNode = pNode;
    return pOld;
}

void CExtCustomizeSite::RecalcFrameLayout()
{
    CWnd* pWnd = GetCustomizedWindow();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pWnd);
    pFrame->RecalcLayout();
    // Floating frames are windows of their own, which laying out the main frame does not repaint.
    CExtControlBar::RedrawFloatingFrames(pFrame);
}

// May run more than once, as each pointer is cleared after use. It leaves the hooks, the
// customized window, the options and the enabled bit to its callers. Whatever refers to tree nodes
// goes before the trees themselves.
void CExtCustomizeSite::Cleanup()
{
    if (m_hWndTopLevel != NULL) {
        if ((m_nHookOptions & hookBindTopLevelProfile) != 0)
            g_CmdManager->RemoveProfileWindow(m_hWndTopLevel);
        CExtCustomizeSite* pMapped = NULL;
        // Another site may have mapped the same top-level window since, replacing this entry, so
        // only an entry that still names this site is removed.
        if (g_mapExtCustomizeSites.Lookup(m_hWndTopLevel, pMapped) && pMapped == this)
            g_mapExtCustomizeSites.RemoveKey(m_hWndTopLevel);
        m_hWndTopLevel = NULL;
    }
    UnregisterAllDropTargets();
    // Customize menus show nodes of the trees that go below.
    DestroyCustomizeMenus();
    for (POSITION pos = m_mapBars.GetStartPosition(); pos != NULL;) {
        CControlBar* pBar = NULL;
        BarRecord_t* pRecord = NULL;
        m_mapBars.GetNextAssoc(pos, pBar, pRecord);
        // Only the record is deleted. Its nodes belong to the two toolbar roots, which are deleted
        // further down.
        delete pRecord;
    }
    m_mapBars.RemoveAll();
    m_listToolbarsPage.RemoveAll();
    m_pMenuBar = NULL;
    RemoveAllCategories();
    // Cleared before the sets are deleted, so that it never points at a deleted set.
    m_pCurrentCommandSet = NULL;
    RemoveCommandSets(0, -1);
    delete m_pNodeToolbarsInitial;
    m_pNodeToolbarsInitial = NULL;
    delete m_pNodeToolbarsActive;
    m_pNodeToolbarsActive = NULL;
    // The bars and buttons these point at are the window's, going with it.
    m_pTargetBar = NULL;
    m_pActiveButton = NULL;
    m_hWndActiveButtonBar = NULL;
}

CLIPFORMAT CExtCustomizeSite::RegisterClipboardFormat(HWND hWnd) { return ExtCustomizeRegisterCommandFormat(hWnd); }

CExtCustomizeCmdTreeNode* CExtCustomizeSite::CreateCmdNode(UINT nCmdIdBasic, UINT nCmdIdEffective,
                                                           CExtCustomizeCmdTreeNode* pParentNode, DWORD dwFlags,
                                                           LPCTSTR strTextInToolbar, LPCTSTR strTextInMenu,
                                                           LPCTSTR strTextUser, LPARAM lParam, int nTextFieldWidth,
                                                           int nDropDownWidth, int nDropDownHeightMax)
{
    // Plain new throws when memory runs out and does not answer null, so the callers' null checks
    // matter for overrides that refuse to make a node. The caller owns the node until it is added
    // to a parent.
    return new CExtCustomizeCmdTreeNode(nCmdIdBasic, nCmdIdEffective, pParentNode, dwFlags, strTextInToolbar,
                                        strTextInMenu, strTextUser, lParam, nTextFieldWidth, nDropDownWidth,
                                        nDropDownHeightMax);
}

bool CExtCustomizeSite::IsCommandIdCustomizable(const CExtCmdItem* pCmdItem)
{
    if (pCmdItem == NULL)
        return false;
    const UINT nCmdID = pCmdItem->m_nCmdID;
    // Both ends of each range are refused: 0xE110 and 0xE11F are, 0xE120 is not; 0xFF09 is, 0xFF0A
    // is not.
    return !((nCmdID >= 0xE110 && nCmdID <= 0xE11F) || (nCmdID >= 0xE210 && nCmdID <= 0xE21F) ||
             (nCmdID >= 0xF000 && nCmdID <= 0xF1EF) || (nCmdID >= 0xFF00 && nCmdID <= 0xFF09));
}
