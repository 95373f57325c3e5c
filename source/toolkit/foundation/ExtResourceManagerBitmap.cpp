// The resource manager's bitmap loaders over the toolkit's bitmap reader.
#include "ExtBitmap.h"
#include "ExtResourceManager.h"

// Loads bitmap resources by id or by name, with or without language selection. With selection off,
// the application's resource module is read directly; with it on, the id goes through the module
// and language search, which yields the module and resource handle the bitmap is then read from.
// Both ways end with an emptiness check, so a load that leaves no image returns false.
bool CExtResourceManager::LoadBitmapWithFallback(CExtBitmap& bitmap, UINT nID, WORD nLangId, WORD nLangIdFallback,
                                                 WORD* pnLangIdOut)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    bitmap.Empty();
    HRSRC hResource = NULL;
    HINSTANCE hModule = FindResourceHandleWithFallback(RT_BITMAP, MAKEINTRESOURCE(nID), nLangId, nLangIdFallback,
                                                       pnLangIdOut, &hResource);
    if (hModule == NULL || !bitmap.LoadFromResourceHandle(hModule, hResource))
        return false;
    return !bitmap.IsEmpty();
}

bool CExtResourceManager::LoadBitmap(CExtBitmap& bitmap, UINT nID, WORD* pnLangIdOut)
{
    return LoadBitmap(bitmap, MAKEINTRESOURCE(nID), pnLangIdOut);
}

bool CExtResourceManager::LoadBitmap(CExtBitmap& bitmap, LPCTSTR lpszName, WORD* pnLangIdOut)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (pnLangIdOut != NULL)
        *pnLangIdOut = GetDefaultLanguage();
    if (!IsLanguageSelectionAllowed()) {
        bitmap.Empty();
        return bitmap.LoadFromResource(lpszName, RT_BITMAP, AfxGetResourceHandle()) && !bitmap.IsEmpty();
    }
    // With selection only names in id form are found.
    if (!IS_INTRESOURCE(lpszName)) {
        bitmap.Empty();
        return false;
    }
    // MAKEINTRESOURCE keeps an id in the pointer's low word, so LOWORD gets it back: 200 for
    // MAKEINTRESOURCE(200).
    return LoadBitmapWithFallback(bitmap, LOWORD((UINT_PTR)lpszName), GetLanguage(), GetDefaultLanguage(),
                                  pnLangIdOut);
}
