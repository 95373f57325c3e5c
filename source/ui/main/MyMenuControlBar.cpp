#include "MyMenuControlBar.h"

#include "ExtBarButton.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "LangStrings.h"

namespace {

// Gives the command of every plain item below hMenu its loaded text.
void TranslateMenuCommands(LPCTSTR lpszProfile, HMENU hMenu, int nDepth)
{
    if (hMenu == NULL || nDepth > 16)
        return;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int nPos = 0; nPos < nCount; nPos++) {
        if (HMENU hSub = ::GetSubMenu(hMenu, nPos)) {
            TranslateMenuCommands(lpszProfile, hSub, nDepth + 1);
            continue;
        }
        const UINT nCmdId = ::GetMenuItemID(hMenu, nPos);
        if (!CExtCmdItem::IsCommand(nCmdId))
            continue;
        CExtCmdItem* pCmd = g_CmdManager->GetCommand(lpszProfile, nCmdId);
        const wchar_t* pszText = FindLoadedText((int32_t)nCmdId + kLangControlIdOffset);
        if (pCmd != NULL && pszText != nullptr)
            pCmd->m_sMenuText = pszText;
    }
}

}  // namespace

bool CMyMenuControlBar::UpdateMenuBarImpl(bool bRecalcLayout)
{
    // The toolkit's rebuild fills each command's texts from the menu item;
    // a loaded text numbered the command's id + 2000 then replaces them.
    // Popup items carry the id the command manager allocated for them.
    bool bResult = CExtMenuControlBar::UpdateMenuBarImpl(false);
    LPCTSTR lpszProfile = GetSafeHwnd() != NULL ? g_CmdManager->GetProfileNameForWindow(m_hWnd) : NULL;
    if (lpszProfile != NULL && HasLoadedTexts()) {
        for (int i = 0; i < GetButtonsCount(); i++) {
            CExtBarButton* pButton = GetButton(i);
            if (pButton == NULL || pButton->IsSeparator())
                continue;
            UINT nCmdId = pButton->GetCmdID(false);
            CExtCmdItem* pCmd = CExtCmdItem::IsCommand(nCmdId) ? g_CmdManager->GetCommand(lpszProfile, nCmdId) : NULL;
            if (pCmd == NULL)
                continue;
            const wchar_t* pszText = FindLoadedText((int32_t)nCmdId + kLangControlIdOffset);
            if (pszText == nullptr)
                continue;
            pCmd->m_sMenuText = pszText;
            pCmd->m_sToolbarText = pszText;
        }
        // The items of the bar's popup menus.
        HMENU hMenu = GetCurrentMenu();
        const int nCount = hMenu != NULL ? ::GetMenuItemCount(hMenu) : 0;
        for (int nPos = 0; nPos < nCount; nPos++)
            TranslateMenuCommands(lpszProfile, ::GetSubMenu(hMenu, nPos), 1);
    }
    if (bRecalcLayout && m_pDockSite != NULL && GetSafeHwnd() != NULL) {
        CFrameWnd* pParentFrame = GetParentFrame();
        if (pParentFrame != NULL)
            pParentFrame->RecalcLayout();
        Invalidate(TRUE);
        RecalcFrameLayout();
        UpdateWindow();
    }
    return bResult;
}
