/*
 * Ties an edit control to the combo box around it. Each entry point asks GetComboBox for the
 * parent and, when there is none of the toolkit's kind, falls back to the plain edit behaviour. No
 * pointer to the combo box is stored, so there is none to keep up to date.
 */
#include "ExtComboEditCtrlHook.h"

#include "ExtComboBoxBase.h"
#include "ExtToolControlBar.h"

IMPLEMENT_DYNAMIC(CExtComboEditCtrlHook, CExtEditBase)

namespace {

// The framework's edit commands (clear to redo).
const UINT kFirstEditCommand = 0xE120;
const UINT kLastEditCommand = 0xE12C;

} // namespace

// Only the permanent handle map is searched, so a parent without a lasting MFC object gives null;
// the class check is what makes the static_cast valid.
CExtComboBoxBase* CExtComboEditCtrlHook::GetComboBox() const
{
    HWND hWndParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    CWnd* pParent = hWndParent != NULL ? CWnd::FromHandlePermanent(hWndParent) : NULL;
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtComboBoxBase))
               ? static_cast<CExtComboBoxBase*>(pParent)
               : NULL;
}

LRESULT CExtComboEditCtrlHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CExtComboBoxBase* pCombo = GetComboBox();
    switch (message) {
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        // Switched off before the base class acts on the message, so the option is already clear
        // when the text changes.
        if (pCombo != NULL)
            pCombo->SetOption(CExtComboBoxBase::optCompleteTyped, false);
        break;
    case WM_COMMAND:
        // Both ends of the range count, and the command still reaches the base class below.
        if (LOWORD(wParam) >= kFirstEditCommand && LOWORD(wParam) <= kLastEditCommand && pCombo != NULL)
            pCombo->SetOption(CExtComboBoxBase::optCompleteTyped, false);
        break;
    case WM_CONTEXTMENU:
        if (pCombo != NULL && (m_nEditOptions & optionContextMenu) != 0) {
            SyncContextMenuOption();
            SetFocus();
            const LRESULT lResult = CExtEditBase::WindowProc(message, wParam, lParam);
            // The menu runs inside the base call and its command may close the combo box's window,
            // hence the check before repainting.
            if (::IsWindow(pCombo->m_hWnd))
                pCombo->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            return lResult;
        }
        break;
    default:
        break;
    }
    return CExtEditBase::WindowProc(message, wParam, lParam);
}

void CExtComboEditCtrlHook::SyncContextMenuOption()
{
    CExtComboBoxBase* pCombo = GetComboBox();
    if (pCombo == NULL)
        return;
    if (pCombo->IsOption(CExtComboBoxBase::optEditContextMenu))
        m_nEditOptions |= optionContextMenu;
    else
        m_nEditOptions &= ~optionContextMenu;
}

COLORREF CExtComboEditCtrlHook::GetBkColor() const
{
    CExtComboBoxBase* pCombo = GetComboBox();
    return pCombo != NULL ? pCombo->GetBkColor() : CExtEditBase::GetBkColor();
}

COLORREF CExtComboEditCtrlHook::GetTextColor() const
{
    CExtComboBoxBase* pCombo = GetComboBox();
    return pCombo != NULL ? pCombo->GetTextColor() : CExtEditBase::GetTextColor();
}

BOOL CExtComboEditCtrlHook::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The combo box's colours, also when the parent reflects the edit's own.
    CExtComboBoxBase* pCombo = GetComboBox();
    if (pCombo != NULL && (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORMSGBOX)) {
        // TRUE ends the reflection here, so the base class does not choose a brush of its own; the
        // combo box's answer is passed back when the caller supplied a place for it.
        if (pResult != NULL)
            *pResult = pCombo->SendMessage(message, wParam, lParam);
        return TRUE;
    }
    return CExtEditBase::OnChildNotify(message, wParam, lParam, pResult);
}

INT_PTR CExtComboEditCtrlHook::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CExtComboBoxBase* pCombo = GetComboBox();
    CWnd* pBar = pCombo != NULL ? pCombo->GetParent() : NULL;
    if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
        return CExtEditBase::OnToolHitTest(point, pTI);
    // Goes through screen coordinates because the two client areas have different origins: with
    // the edit at (3, 3) inside the combo box, point (10, 5) becomes (13, 8). Only a combo box
    // directly on a CExtToolControlBar takes this path.
    CPoint ptCombo(point);
    ClientToScreen(&ptCombo);
    pCombo->ScreenToClient(&ptCombo);
    return pCombo->OnToolHitTest(ptCombo, pTI);
}
