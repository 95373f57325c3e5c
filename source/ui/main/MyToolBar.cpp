/*
 * Adapts the toolkit's toolbar: passes editing keys to hosted controls, refuses resizing and
 * docking toggles while locked, reports its docked side to the owner and, with a profile set, lays
 * buttons out by texts other than those shown. That last part is a swap: RecalcButtonsLayout
 * registers the table's entries, lets the base class lay out, then registers the live texts and
 * icons again. The table's order must therefore match that of the command buttons.
 */
#include "MyToolBar.h"

#include "ExtCmdIcon.h"
#include "ExtCmdProfile.h"
#include "ExtBarButton.h"
#include "MyToolbarSep.h"
#include "ProgramWindowMessages.h"
#include "ToolbarCommands.h"

#include <string>

BOOL CMyToolBar::PreTranslateMessage(MSG* pMsg)
{
    // The editing keys go straight to a control hosted in the bar, before the
    // frame's accelerators can turn them into commands.
    if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0) {
        switch (pMsg->wParam) {
        case 'A':
        case 'C':
        case 'V':
        case 'X':
        case 'Z':
            ::TranslateMessage(pMsg);
            ::DispatchMessageW(pMsg);
            // TRUE ends the handling here: the key was already dispatched above and must not go
            // out a second time.
            return TRUE;
        }
    }
    return CExtToolControlBar::PreTranslateMessage(pMsg);
}

bool CMyToolBar::IsBarResizingAllowed() const
{
    return m_bOperationsAllowed != 0 && CExtToolControlBar::IsBarResizingAllowed();
}

bool CMyToolBar::IsDockStateToggleAllowed() const
{
    return m_bOperationsAllowed != 0 && CExtToolControlBar::IsDockStateToggleAllowed();
}

void CMyToolBar::OnRepositionNotify(CExtControlBar* pBar, INT nReason, bool bStart, bool bEnd)
{
    CExtToolControlBar::OnRepositionNotify(pBar, nReason, bStart, bEnd);
    if (m_pOwnerWnd == nullptr || m_pOwnerWnd->GetSafeHwnd() == NULL)
        return;
    // 2 stands for the bottom and 1 for the top; any other place, such as a side or floating,
    // gives 0.
    WPARAM wSide = IsDockedAtBottom() ? 2 : IsDockedAtTop() ? 1 : 0;
    m_pOwnerWnd->SendMessage(WM_TOOLBAR_DOCKED, wSide, 0);
}

CExtBarContentExpandButton* CMyToolBar::OnCreateContentExpandButton()
{
    if (m_bNoChevron != 0)
        return NULL;
    return CExtToolControlBar::OnCreateContentExpandButton();
}

CSize CMyToolBar::CalcSize(bool bVertical)
{
    CSize size = CExtToolControlBar::CalcSize(bVertical);
    // The extra width goes to cx in both orientations, so a vertical bar grows sideways too.
    if (m_pProfile != nullptr)
        size.cx += 40;
    return size;
}

void CMyToolBar::RecalcButtonsLayout()
{
    // The chevron is the last button: the table must cover the others.
    if (m_pProfile == nullptr || (int)m_arrButtonTable.size() >= GetButtonsCount()) {
        CExtToolControlBar::RecalcButtonsLayout();
        return;
    }
    struct Remembered {
        UINT nCmdId;
        std::wstring strText;
        CExtCmdIcon icon;
    };
    std::vector<Remembered> arrLive;
    arrLive.reserve(m_arrButtonTable.size());
    // Table entries belong to the command buttons in order; separators and
    // the etched separator buttons have none.
    size_t nEntry = 0;
    for (int i = 0; i < GetButtonsCount() && nEntry < m_arrButtonTable.size(); i++) {
        CExtBarButton* pButton = GetButton(i);
        if (pButton == NULL || pButton->IsSeparator() || IsContentExpandButtonAt(i))
            continue;
        const UINT nCmdId = pButton->GetCmdID(false);
        if (nCmdId == CMyToolbarSep::kCommandId || !CExtCmdItem::IsCommand(nCmdId))
            continue;
        // Moves on for command buttons alone: with a button, a separator and a second button,
        // entry 0 goes to the first and entry 1 to the second.
        const ButtonEntry& entry = m_arrButtonTable[nEntry++];
        Remembered live;
        live.nCmdId = nCmdId;
        // Text and icon are copied out before the registration below replaces them in the profile.
        live.strText = (LPCWSTR)pButton->GetText();
        live.icon = m_pProfile->GetCommandIconOrEmpty(nCmdId);
        RegisterToolbarCommand(entry.first, nCmdId, entry.second, m_pProfile, !live.strText.empty());
        arrLive.push_back(live);
    }
    // Has to stand between the two registrations, as the nominal texts are in place just for this
    // call.
    CExtToolControlBar::RecalcButtonsLayout();
    for (const Remembered& live : arrLive)
        RegisterToolbarCommandText(live.strText.c_str(), live.nCmdId, &live.icon, m_pProfile, !live.strText.empty());
}
