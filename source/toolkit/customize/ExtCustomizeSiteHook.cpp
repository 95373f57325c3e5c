// The customize site's window hook: it answers the lookup of bars and menus,
// starts customize mode when asked, keeps closing, exiting and printing
// away from the customized window while the customize dialog is open, finds
// the bar a torn-off menu floats as, follows the MDI client's children for
// the accelerators, and lets go of everything when the window ends.
#include "ExtControlBar.h"
#include "ExtCustomize.h"
#include "ExtOwnThreadMessage.h"
#include "ExtPopupMenuWnd.h"

namespace {
// The framework's print setup, print, print preview, exit and context help.
const UINT kCommandsBlockedInCustomizeMode[] = {0xE106, 0xE107, 0xE109, 0xE141, 0xE145};
// The framework's layout message to its children.
const UINT kMsgSizeParent = 0x0361;

bool IsBlockedCommand(UINT nCmdID)
{
    for (UINT nBlocked : kCommandsBlockedInCustomizeMode) {
        if (nCmdID == nBlocked)
            return true;
    }
    return false;
}
}  // namespace

void CExtCustomizeSite::OnHookedNcDestroy()
{
    // The customized window or its MDI client ends: the bars and trees of
    // the window go with it.
    Cleanup();
}

bool CExtCustomizeSite::DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                                              LPARAM& lParam)
{
    if (nMessage == g_nMsgQueryCustomizeSite && nMessage != 0) {
        // The answer goes to an address: only a lookup of this thread gets
        // it; a post or a send from elsewhere goes on unanswered.
        if (wParam == 0 || !ExtIsSentFromOwnThread() || !ExtIsOwnThreadSend(nMessage, wParam, lParam))
            return CExtHookSink::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
        *reinterpret_cast<CExtCustomizeSite**>(wParam) = this;
        lResult = 1;
        return true;
    }
    const HWND hWndCustomized = GetBridgeWindow();
    if (hWndHooked == m_hWndTopLevel && hWndHooked != hWndCustomized) {
        if (nMessage == WM_CLOSE || nMessage == WM_DESTROY) {
            RemoveAllWindowHooks();
            CancelCustomize();
            CExtPopupMenuWnd::PumpPendingMessages(false);
            Cleanup();
        }
        return CExtHookSink::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
    }
    if ((hWndHooked == hWndCustomized || (hWndHooked == m_hWndMdiClient && m_hWndMdiClient != NULL)) &&
        DispatchCustomizedWindowMessage(lResult, hWndHooked, nMessage, wParam, lParam))
        return true;
    return CExtHookSink::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
}

bool CExtCustomizeSite::DispatchCustomizedWindowMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage,
                                                        WPARAM wParam, LPARAM lParam)
{
    if (nMessage == WM_DESTROY) {
        CancelCustomize();
        CExtPopupMenuWnd::PumpPendingMessages(false);
    }
    if (nMessage == g_nMsgDelayCustomization && nMessage != 0) {
        DoCustomize(false);
        lResult = 1;
        return true;
    }
    if (nMessage == g_nMsgSyncAccelTable && nMessage != 0) {
        UpdateAccelerators(false);
        lResult = 0;
        return true;
    }
    if (nMessage == CExtPopupMenuWnd::g_nMsgTearOff && nMessage != 0)
        return DispatchTearOffRequest(lResult, wParam, lParam);
    if (hWndHooked == m_hWndMdiClient) {
        if ((nMessage == WM_MDICREATE || nMessage == WM_MDIDESTROY || nMessage == WM_MDIACTIVATE ||
             nMessage == WM_MDINEXT) &&
            (m_dwOptions & optionKeyboardPage) != 0 && m_pWndCustomized != NULL &&
            m_pWndCustomized->GetSafeHwnd() != NULL)
            UpdateAccelerators(true);
        return false;
    }
    switch (nMessage) {
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
        // The caption's close button and system menu; any click while a
        // customize menu is open.
        if (wParam == HTCLOSE || wParam == HTSYSMENU ||
            (nMessage != WM_NCMOUSEMOVE && GetCustomizeMenu() != NULL)) {
            if (BlockInCustomizeMode(lResult))
                return true;
        }
        break;
    case WM_CLOSE:
        if (BlockInCustomizeMode(lResult))
            return true;
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE && BlockInCustomizeMode(lResult))
            return true;
        return false;
    case WM_COMMAND: {
        const UINT nCmdID = LOWORD(wParam);
        if (nCmdID == idCmdCustomize) {
            if (!IsCustomizeMode())
                DoCustomize(false);
            lResult = 0;
            return true;
        }
        if (IsBlockedCommand(nCmdID) && BlockInCustomizeMode(lResult))
            return true;
        break;
    }
    default:
        break;
    }
    if (nMessage == WM_SIZE || nMessage == WM_ACTIVATEAPP || nMessage == kMsgSizeParent) {
        if (GetDraggedNode() == NULL)
            SetCustomizeMenuState(-2);
        return false;
    }
    if (nMessage == WM_COMMAND) {
        const UINT nCmdID = LOWORD(wParam);
        if (nCmdID == idCmdResetToolbar) {
            CControlBar* pBar = GetTargetBar();
            if (pBar != NULL && ConfirmToolbarReset(pBar))
                ResetToolbar(pBar, true);
            lResult = 0;
            return true;
        }
        CControlBar* pUserBar = nCmdID != 0 ? GetUserToolbar(nCmdID) : NULL;
        if (pUserBar != NULL) {
            CFrameWnd* pDockSite = pUserBar->m_pDockSite;
            if (pDockSite != NULL)
                pDockSite->ShowControlBar(pUserBar, !pUserBar->IsVisible(), FALSE);
            lResult = 0;
            return true;
        }
    }
    (void)lParam;
    return false;
}

bool CExtCustomizeSite::BlockInCustomizeMode(LRESULT& lResult)
{
    HideCustomizeMenus();
    if (!IsCustomizeMode())
        return false;
    lResult = 0;
    return true;
}

bool CExtCustomizeSite::DispatchTearOffRequest(LRESULT& lResult, WPARAM wParam, LPARAM lParam)
{
    // The request is a record at an address: only a send of this thread's
    // own menus is followed; anything else goes on unanswered.
    if (wParam == 0 || !ExtIsSentFromOwnThread() ||
        !ExtIsOwnThreadSend(CExtPopupMenuWnd::g_nMsgTearOff, wParam, lParam))
        return false;
    CExtPopupMenuWnd::TEAROFFNOTIFICATON* pRequest = reinterpret_cast<CExtPopupMenuWnd::TEAROFFNOTIFICATON*>(wParam);
    CWnd* pWnd = GetCustomizedWindow();
    CFrameWnd* pFrame = (pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
                            ? static_cast<CFrameWnd*>(pWnd)
                            : NULL;
    if (pFrame == NULL) {
        pRequest->m_nFlags |= CExtPopupMenuWnd::TEAROFFNOTIFICATON::flagCancelled;
    } else if (pRequest->m_hWndTarget == NULL) {
        CExtPopupMenuWnd* pMenu = pRequest->m_pMenu;
        CExtCustomizeCmdTreeNode* pNode =
            (pMenu != NULL && CExtPopupMenuWnd::IsMenuAlive(pMenu)) ? pMenu->GetCmdTreeNode() : NULL;
        CExtControlBar* pBar =
            pNode != NULL ? CExtControlBar::FindFrameBarByTag(pFrame, (INT)pNode->GetCmdID(false)) : NULL;
        if (pBar != NULL && pBar->m_pDockSite == pFrame && pBar->GetSafeHwnd() != NULL) {
            pRequest->m_hWndTarget = pBar->GetSafeHwnd();
            pRequest->m_pBar = pBar;
        } else {
            pRequest->m_nFlags |= CExtPopupMenuWnd::TEAROFFNOTIFICATON::flagCancelled;
        }
    }
    lResult = 0;
    return true;
}
