// Resetting a toolbar to the buttons the application gave it, and the
// question asked before.
#include "ExtCustomize.h"
#include "ExtCustomizeQuestion.h"
#include "ExtMenuControlBar.h"
#include "ExtPaintMessages.h"
#include "ExtToolControlBar.h"

namespace {
// The toolbar flag of a bar that is shown only while customize mode runs:
// its frame is laid out when the mode ends, not on a reset.
const BYTE kBarShownForCustomizeMode = 0x04;
const UINT kStringConfirmToolbarReset = 30220;
} // namespace

bool CExtCustomizeSite::ResetToolbar(CControlBar* pControlBar, bool bRedraw)
{
    CExtToolControlBar* pBar = DYNAMIC_DOWNCAST(CExtToolControlBar, pControlBar);
    CExtCustomizeCmdTreeNode* pNodeActive = NULL;
    CExtCustomizeCmdTreeNode* pNodeInitial = NULL;
    bool bUserToolbar = false;
    if (pBar == NULL || !IsRegisteredBar(pBar) || !GetBarInfo(pBar, &pNodeActive, &pNodeInitial, NULL, &bUserToolbar) ||
        pNodeActive == NULL || pNodeInitial == NULL)
        return false;
    SetCustomizeMenuState(-2);
    pBar->RemoveAllButtons();
    // A user toolbar has no initial buttons of its own: it keeps its active
    // tree, so it never resets to empty.
    if (!bUserToolbar) {
        pNodeActive->RemoveNodes(0, -1);
        pNodeActive->CopyChildrenFrom(this, pNodeInitial);
    }
    pBar->SetButtonsFromNode(pNodeActive, false);
    if (pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)))
        static_cast<CExtMenuControlBar*>(pBar)->UpdateMenuBar(bRedraw);
    if (!bRedraw || pBar->GetSafeHwnd() == NULL)
        return true;
    if ((pBar->m_nCustomizeFlags & kBarShownForCustomizeMode) == 0) {
        if (CFrameWnd* pParentFrame = pBar->GetParentFrame()) {
            pParentFrame->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
            pBar->SetWindowPos(NULL, 0, 0, 0, 0,
                               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
            pBar->RecalcButtonsLayout();
            pParentFrame->RecalcLayout();
        }
    }
    pBar->Invalidate(TRUE);
    pBar->PostMessage(WM_NCPAINT);
    DispatchWindowPaintMessages(pBar->m_hWnd);
    return true;
}

bool CExtCustomizeSite::ConfirmToolbarReset(CControlBar* pBarWnd)
{
    if (pBarWnd == NULL || pBarWnd->GetSafeHwnd() == NULL)
        return false;
    CString strBarText;
    pBarWnd->GetWindowText(strBarText);
    return ExtCustomizeAskYesNo(pBarWnd->m_hWnd, kStringConfirmToolbarReset, L"Reset changes made to '%s' toolbar?",
                                strBarText);
}
