// Finding and loading resources: the module and language rules, string
// tables, menus and accelerator tables. Resource data is read only inside its
// size; a short or damaged block counts as not found.
#include "ExtResourceManager.h"

namespace {

// Language of the buffer loaders without selection: the user's default.
const WORD kUserDefaultLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);  // 1024
// Strings per string-table block.
const UINT kStringsPerBlock = 16;
// Size of one accelerator entry in a resource.
const DWORD kAcceleratorEntrySize = 8;

// Callers may pass null when they don't need the language. FindResourceHandleInLanguage calls this
// first with the default language and again with the language of a match, so a miss leaves the
// default in the output.
void ReportLanguage(WORD* pnLangIdOut, WORD nLangId)
{
    if (pnLangIdOut != NULL)
        *pnLangIdOut = nLangId;
}

// Entry nIndex of a string-table block: false when the block ends first.
bool ReadStringTableEntry(const BYTE* pData, DWORD dwSize, UINT nIndex, CString& strOut)
{
    // A block is a run of entries, each a length word followed by that many characters without a
    // terminator, so an entry is reached only by walking over those before it. With the units 0,
    // 2, 'O', 'K', entry 0 is empty and entry 1 starts at unit 2 and reads "OK".
    const WCHAR* pUnits = (const WCHAR*)pData;
    const DWORD nUnits = dwSize / sizeof(WCHAR);
    DWORD nPos = 0;
    for (UINT i = 0;; ++i) {
        if (nPos >= nUnits)
            return false;
        const DWORD nLength = pUnits[nPos++];
        // nPos is at most nUnits here, so the subtraction can't wrap, while adding nLength to nPos
        // would need an overflow check of its own.
        if (nLength > nUnits - nPos)
            return false;
        if (i == nIndex) {
            strOut = CString(pUnits + nPos, (int)nLength);
            return true;
        }
        nPos += nLength;
    }
}

HMENU MenuFromBuffer(const CExtResourceManager::CExtResourceMemoryBuffer& buffer)
{
    // The menu template's two header words at least.
    if (buffer.IsEmpty() || buffer.GetSize() < 2 * sizeof(WORD))
        return NULL;
    // The system builds a separate menu from the template, so the buffer may be freed as soon as
    // this returns.
    return ::LoadMenuIndirectW((const MENUTEMPLATEW*)buffer.GetBuffer());
}

// The menu becomes the CMenu's; false (and the menu destroyed) when it can't.
bool AttachMenu(CMenu& menu, HMENU hMenu)
{
    // The CMenu must be empty by now, since attaching would overwrite a handle it still held; the
    // loaders call DestroyMenu first for that reason.
    if (hMenu == NULL)
        return false;
    if (!menu.Attach(hMenu)) {
        ::DestroyMenu(hMenu);
        return false;
    }
    return true;
}

HACCEL AcceleratorsFromBuffer(const CExtResourceManager::CExtResourceMemoryBuffer& buffer)
{
    // Whole entries only: 20 bytes give 2 entries and the last 4 bytes are ignored.
    const DWORD nEntries = buffer.GetSize() / kAcceleratorEntrySize;
    if (buffer.IsEmpty() || nEntries == 0)
        return NULL;
    // A resource entry takes 8 bytes but an ACCEL in memory takes 6, so the data can't be passed
    // on as an array and is copied field by field: flags at offset 0, key at 2, command at 4.
    std::vector<ACCEL> table(nEntries);
    const BYTE* pEntry = buffer.GetBuffer();
    for (DWORD i = 0; i < nEntries; ++i, pEntry += kAcceleratorEntrySize) {
        table[i].fVirt = pEntry[0];
        table[i].key = *(const WORD UNALIGNED*)(pEntry + 2);
        table[i].cmd = *(const WORD UNALIGNED*)(pEntry + 4);
    }
    return ::CreateAcceleratorTableW(table.data(), (int)nEntries);
}

}  // namespace

// Ends the life of pointers got from GetBuffer. It may be called repeatedly, as deleting null does
// nothing.
void CExtResourceManager::CExtResourceMemoryBuffer::Empty()
{
    delete[] m_pData;
    m_pData = NULL;
    m_dwSize = 0;
}

bool CExtResourceManager::CExtResourceMemoryBuffer::Alloc(DWORD dwSize, bool bZeroMemory)
{
    // The old contents go first, so they are lost even when the allocation fails.
    Empty();
    if (dwSize == 0)
        return false;
    m_pData = new (std::nothrow) BYTE[dwSize];
    if (m_pData == NULL)
        return false;
    // Set only once the memory exists, so the size is non-zero exactly when the pointer is.
    m_dwSize = dwSize;
    if (bZeroMemory)
        ::ZeroMemory(m_pData, dwSize);
    return true;
}

bool CExtResourceManager::CExtResourceMemoryBuffer::LoadResourceData(HINSTANCE hModule, HRSRC hResource)
{
    Empty();
    if (hResource == NULL)
        return false;
    const DWORD dwSize = ::SizeofResource(hModule, hResource);
    // The buffer is empty after this success just as after a failure, so callers must go by the
    // return value and not by IsEmpty.
    if (dwSize == 0)
        return true;
    // The locked pointer leads into the loaded module's own image and needs no release; copying
    // the bytes lets the buffer outlive the module.
    HGLOBAL hData = ::LoadResource(hModule, hResource);
    const void* pData = hData != NULL ? ::LockResource(hData) : NULL;
    if (pData == NULL || !Alloc(dwSize))
        return false;
    ::CopyMemory(m_pData, pData, dwSize);
    return true;
}

bool CExtResourceManager::CExtResourceMemoryBuffer::FindAndLoad(HINSTANCE hModule, LPCTSTR lpszType,
                                                                LPCTSTR lpszName, WORD nLangId)
{
    Empty();
    // The system takes a null module to mean the program's executable, so without this check the
    // wrong module would be searched.
    if (hModule == NULL)
        return false;
    HRSRC hResource = ::FindResourceExW(hModule, lpszType, lpszName, nLangId);
    return hResource != NULL && LoadResourceData(hModule, hResource);
}

bool CExtResourceManager::FindResourceBufferInModules(CExtResourceMemoryBuffer& buffer, LPCTSTR lpszType,
                                                      LPCTSTR lpszName, WORD nLangId, WORD* pnLangIdOut,
                                                      HINSTANCE* phModuleOut)
{
    for (CExtResourceModuleRecord* pRecord : m_arrResourceModules) {
        if (pRecord->m_hModule == NULL)
            continue;
        // A miss leaves the buffer empty and the search goes on in list order, so modules added
        // earlier win.
        if (buffer.FindAndLoad(pRecord->m_hModule, lpszType, lpszName, nLangId)) {
            ReportLanguage(pnLangIdOut, nLangId);
            if (phModuleOut != NULL)
                *phModuleOut = pRecord->m_hModule;
            return true;
        }
    }
    return false;
}

// Follows the same order as FindResourceBufferInModules but only locates the resource and copies
// nothing. On a miss both outputs keep what the caller put there.
HINSTANCE CExtResourceManager::FindResourceInModules(LPCTSTR lpszType, LPCTSTR lpszName, WORD nLangId,
                                                     WORD* pnLangIdOut, HRSRC* phResourceOut)
{
    for (CExtResourceModuleRecord* pRecord : m_arrResourceModules) {
        if (pRecord->m_hModule == NULL)
            continue;
        if (HRSRC hResource = ::FindResourceExW(pRecord->m_hModule, lpszType, lpszName, nLangId)) {
            ReportLanguage(pnLangIdOut, nLangId);
            if (phResourceOut != NULL)
                *phResourceOut = hResource;
            return pRecord->m_hModule;
        }
    }
    return NULL;
}

HINSTANCE CExtResourceManager::FindResourceHandleInLanguage(LPCTSTR lpszType, LPCTSTR lpszName, WORD nLangId,
                                                            WORD* pnLangIdOut, HRSRC* phResourceOut)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ReportLanguage(pnLangIdOut, GetDefaultLanguage());
    // The answer depends on the module state, so the state switch above has to come first.
    HINSTANCE hApplication = AfxGetResourceHandle();
    HRSRC hResource = NULL;
    if (!IsLanguageSelectionAllowed()) {
        // Without selection nLangId plays no part and the system picks the language. This call
        // takes the name before the type, while FindResourceExW takes the type first.
        hResource = ::FindResourceW(hApplication, lpszName, lpszType);
    } else {
        if (HINSTANCE hModule = FindResourceInModules(lpszType, lpszName, nLangId, pnLangIdOut, phResourceOut))
            return hModule;
        hResource = ::FindResourceExW(hApplication, lpszType, lpszName, nLangId);
        if (hResource != NULL)
            ReportLanguage(pnLangIdOut, nLangId);
    }
    if (hResource == NULL)
        return NULL;
    // The resource handle is valid only together with the module returned here, so callers must
    // pass on the two as a pair.
    if (phResourceOut != NULL)
        *phResourceOut = hResource;
    return hApplication;
}

// Language counts before module: with 1031 wanted and 1033 as fallback, a 1031 resource in the
// application is taken even if an extra module has the 1033 one, because every module is tried in
// 1031 first.
HINSTANCE CExtResourceManager::FindResourceHandleWithFallback(LPCTSTR lpszType, LPCTSTR lpszName, WORD nLangId,
                                                              WORD nLangIdFallback, WORD* pnLangIdOut,
                                                              HRSRC* phResourceOut)
{
    if (HINSTANCE hModule = FindResourceHandleInLanguage(lpszType, lpszName, nLangId, pnLangIdOut, phResourceOut))
        return hModule;
    // The same language again would only repeat the failed search.
    if (nLangIdFallback == nLangId)
        return NULL;
    return FindResourceHandleInLanguage(lpszType, lpszName, nLangIdFallback, pnLangIdOut, phResourceOut);
}

HINSTANCE CExtResourceManager::FindResourceHandle(LPCTSTR lpszType, LPCTSTR lpszName, WORD* pnLangIdOut,
                                                  HRSRC* phResourceOut)
{
    return FindResourceHandleWithFallback(lpszType, lpszName, GetLanguage(), GetDefaultLanguage(), pnLangIdOut,
                                          phResourceOut);
}

bool CExtResourceManager::LoadResourceBufferInLanguage(CExtResourceMemoryBuffer& buffer, LPCTSTR lpszType,
                                                       LPCTSTR lpszName, WORD nLangId, WORD* pnLangIdOut,
                                                       HINSTANCE* phModuleOut)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ReportLanguage(pnLangIdOut, GetDefaultLanguage());
    HINSTANCE hApplication = AfxGetResourceHandle();
    if (!IsLanguageSelectionAllowed()) {
        // The wanted language is ignored here too; the user's default takes its place in the
        // search.
        if (!buffer.FindAndLoad(hApplication, lpszType, lpszName, kUserDefaultLanguage))
            return false;
    } else if (FindResourceBufferInModules(buffer, lpszType, lpszName, nLangId, NULL, phModuleOut)) {
        // Returns early because the search has already stored the extra module in phModuleOut,
        // which the lines below would replace with the application.
        return true;
    } else if (!buffer.FindAndLoad(hApplication, lpszType, lpszName, nLangId)) {
        return false;
    }
    if (phModuleOut != NULL)
        *phModuleOut = hApplication;
    return true;
}

bool CExtResourceManager::LoadResourceBufferWithFallback(CExtResourceMemoryBuffer& buffer, LPCTSTR lpszType,
                                                         LPCTSTR lpszName, WORD nLangId, WORD nLangIdFallback,
                                                         WORD* pnLangIdOut, HINSTANCE* phModuleOut)
{
    if (LoadResourceBufferInLanguage(buffer, lpszType, lpszName, nLangId, pnLangIdOut, phModuleOut))
        return true;
    if (nLangIdFallback == nLangId)
        return false;
    // The failed first try leaves nothing behind in the buffer, since each FindAndLoad empties it
    // before searching.
    return LoadResourceBufferInLanguage(buffer, lpszType, lpszName, nLangIdFallback, pnLangIdOut, phModuleOut);
}

bool CExtResourceManager::LoadResourceBuffer(CExtResourceMemoryBuffer& buffer, LPCTSTR lpszType, LPCTSTR lpszName,
                                             WORD* pnLangIdOut, HINSTANCE* phModuleOut)
{
    return LoadResourceBufferWithFallback(buffer, lpszType, lpszName, GetLanguage(), GetDefaultLanguage(),
                                          pnLangIdOut, phModuleOut);
}

bool CExtResourceManager::LoadStringWithFallback(CString& strOut, UINT nID, WORD nLangId, WORD nLangIdFallback,
                                                 WORD* pnLangIdOut)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ReportLanguage(pnLangIdOut, GetDefaultLanguage());
    if (!IsLanguageSelectionAllowed()) {
        const WCHAR* pText = NULL;
        // With a buffer size of 0 the system stores a pointer to the text inside the resource and
        // returns its length. That text has no terminator, so the string must be built with the
        // length.
        const int nLength = ::LoadStringW(AfxGetResourceHandle(), nID, (LPWSTR)&pText, 0);
        // strOut keeps its previous text on this path, whereas with selection on it is emptied
        // before the search.
        if (nLength <= 0 || pText == NULL)
            return false;
        strOut = CString(pText, nLength);
        return true;
    }
    strOut.Empty();
    CExtResourceMemoryBuffer block;
    // Blocks are numbered from 1 and hold 16 strings each: id 1000 is in block 1000 / 16 + 1 = 63,
    // at entry 1000 % 16 = 8.
    const UINT nBlock = nID / kStringsPerBlock + 1;
    // The fallback works on whole blocks: once a block is found in the wanted language, a string
    // left empty there is not looked up in the fallback language.
    if (!LoadResourceBufferWithFallback(block, RT_STRING, MAKEINTRESOURCE(nBlock), nLangId, nLangIdFallback,
                                        pnLangIdOut))
        return false;
    return ReadStringTableEntry(block.GetBuffer(), block.GetSize(), nID % kStringsPerBlock, strOut);
}

bool CExtResourceManager::LoadString(CString& strOut, UINT nID, WORD* pnLangIdOut)
{
    return LoadStringWithFallback(strOut, nID, GetLanguage(), GetDefaultLanguage(), pnLangIdOut);
}

bool CExtResourceManager::LoadMenuWithFallback(CMenu& menu, UINT nID, WORD nLangId, WORD nLangIdFallback,
                                               WORD* pnLangIdOut)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ReportLanguage(pnLangIdOut, GetDefaultLanguage());
    // Frees the old menu before anything is looked up, so a failed load leaves the CMenu empty and
    // never with its former menu.
    menu.DestroyMenu();
    HMENU hMenu = NULL;
    if (!IsLanguageSelectionAllowed()) {
        hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCE(nID));
    } else {
        CExtResourceMemoryBuffer buffer;
        if (LoadResourceBufferWithFallback(buffer, RT_MENU, MAKEINTRESOURCE(nID), nLangId, nLangIdFallback,
                                           pnLangIdOut))
            hMenu = MenuFromBuffer(buffer);
    }
    return AttachMenu(menu, hMenu);
}

bool CExtResourceManager::LoadMenu(CMenu& menu, UINT nID, WORD* pnLangIdOut)
{
    return LoadMenuWithFallback(menu, nID, GetLanguage(), GetDefaultLanguage(), pnLangIdOut);
}

bool CExtResourceManager::LoadMenu(CMenu& menu, LPCTSTR lpszName, WORD* pnLangIdOut)
{
    // Ids passed as names take the id route, where language selection and the fallback apply; a
    // null name counts as id 0.
    if (IS_INTRESOURCE(lpszName))
        return LoadMenu(menu, (UINT)LOWORD((UINT_PTR)lpszName), pnLangIdOut);
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ReportLanguage(pnLangIdOut, GetDefaultLanguage());
    menu.DestroyMenu();
    // With selection only names in id form are found.
    if (IsLanguageSelectionAllowed())
        return false;
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), lpszName);
    // A missing menu arrives here as null and is turned into false.
    return AttachMenu(menu, hMenu);
}

HACCEL CExtResourceManager::LoadAcceleratorsWithFallback(UINT nID, WORD nLangId, WORD nLangIdFallback,
                                                         WORD* pnLangIdOut)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ReportLanguage(pnLangIdOut, GetDefaultLanguage());
    // The system reads the application's table directly; only the way with selection parses the
    // entries itself.
    if (!IsLanguageSelectionAllowed())
        return ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCE(nID));
    CExtResourceMemoryBuffer buffer;
    if (!LoadResourceBufferWithFallback(buffer, RT_ACCELERATOR, MAKEINTRESOURCE(nID), nLangId, nLangIdFallback,
                                        pnLangIdOut))
        return NULL;
    // The table is created from a copy of the entries, so it stays valid after the local buffer is
    // gone.
    return AcceleratorsFromBuffer(buffer);
}

HACCEL CExtResourceManager::LoadAccelerators(UINT nID, WORD* pnLangIdOut)
{
    return LoadAcceleratorsWithFallback(nID, GetLanguage(), GetDefaultLanguage(), pnLangIdOut);
}

HACCEL CExtResourceManager::LoadAccelerators(LPCTSTR lpszName, WORD* pnLangIdOut)
{
    // As with menus, only an id can be searched by language; a real name is loaded below with
    // selection off and gives null with it on.
    if (IS_INTRESOURCE(lpszName))
        return LoadAccelerators((UINT)LOWORD((UINT_PTR)lpszName), pnLangIdOut);
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    ReportLanguage(pnLangIdOut, GetDefaultLanguage());
    if (IsLanguageSelectionAllowed())
        return NULL;
    return ::LoadAcceleratorsW(AfxGetResourceHandle(), lpszName);
}
