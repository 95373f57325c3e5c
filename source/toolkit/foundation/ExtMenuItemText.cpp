#include "ExtMenuItemText.h"

#include <vector>

bool ExtReadMenuItemWithText(HMENU hMenu, int nPos, UINT fMask, MENUITEMINFOW& mii, CString& strText)
{
    strText.Empty();
    ::ZeroMemory(&mii, sizeof(mii));
    mii.cbSize = sizeof(mii);
    // The type comes with the string: it tells whether there is one.
    mii.fMask = (fMask & ~UINT(MIIM_TYPE)) | MIIM_FTYPE | MIIM_STRING;
    if (!::GetMenuItemInfoW(hMenu, UINT(nPos), TRUE, &mii))
        return false;
    if (mii.cch == 0 || (mii.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) != 0)
        return true;
    std::vector<wchar_t> buffer(size_t(mii.cch) + 1, L'\0');
    mii.dwTypeData = buffer.data();
    mii.cch = UINT(buffer.size());
    if (!::GetMenuItemInfoW(hMenu, UINT(nPos), TRUE, &mii))
        return false;
    strText = buffer.data();
    // The fields read point at nothing of the caller's.
    mii.dwTypeData = NULL;
    return true;
}
