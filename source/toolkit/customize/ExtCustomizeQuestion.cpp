#include "ExtCustomizeQuestion.h"

#include "ExtMsgBox.h"
#include "ExtResourceManager.h"

bool ExtCustomizeAskYesNo(HWND hWndOwner, UINT nStringID, LPCTSTR lpszFallback)
{
    CString strQuestion;
    if (!g_ResourceManager->LoadString(strQuestion, nStringID) || strQuestion.IsEmpty())
        strQuestion = lpszFallback;
    UINT nStyle = MB_YESNO;
    if (g_ResourceManager->IsRightToLeft())
        nStyle |= MB_RTLREADING;
    return CExtMsgBox::ShowMessageBox(hWndOwner, strQuestion, NULL, nStyle) == IDYES;
}
