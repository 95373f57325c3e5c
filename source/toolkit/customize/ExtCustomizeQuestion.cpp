/*
 * Loads a message text by its id or takes the given fallback, fills in the insert, and shows the
 * result in the toolkit's message box.
 */
#include "ExtCustomizeQuestion.h"

#include "ExtMsgBox.h"
#include "ExtResourceManager.h"

int ExtCustomizeShowMessage(HWND hWndOwner, UINT nStringID, LPCTSTR lpszFallback, UINT nType, LPCTSTR lpszInsert)
{
    CString strText;
    if (!g_ResourceManager->LoadString(strText, nStringID) || strText.IsEmpty())
        strText = lpszFallback;
    if (lpszInsert != NULL) {
        // Formatted from a copy, because Format must not read its pattern from the string it
        // writes.
        CString strFormat = strText;
        strText.Format(strFormat, lpszInsert);
    }
    if (g_ResourceManager->IsRightToLeft())
        nType |= MB_RTLREADING;
    return CExtMsgBox::ShowMessageBox(hWndOwner, strText, NULL, nType);
}

bool ExtCustomizeAskYesNo(HWND hWndOwner, UINT nStringID, LPCTSTR lpszFallback, LPCTSTR lpszInsert)
{
    return ExtCustomizeShowMessage(hWndOwner, nStringID, lpszFallback, MB_YESNO, lpszInsert) == IDYES;
}
