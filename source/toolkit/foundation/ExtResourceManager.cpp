// The resource manager's settings: language, right-to-left answer, extra
// modules, locale formatting and the state record.
#include "ExtResourceManager.h"

#include <algorithm>

IMPLEMENT_SERIAL(CExtResourceManager, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Languages written right to left (Arabic, Hebrew, Urdu, Farsi, Punjabi,
// Sindhi, Kashmiri and their regional forms).
const WORD kRightToLeftLanguages[] = {
    0x0401, 0x040D, 0x0420, 0x0429, 0x0446, 0x0459, 0x0460, 0x0801, 0x0820, 0x0860, 0x0C01, 0x1001,
    0x1401, 0x1801, 0x1C01, 0x2001, 0x2401, 0x2801, 0x2C01, 0x3001, 0x3401, 0x3801, 0x3C01, 0x4001,
};

const BYTE kFlagAllowLanguageSelection = 0x01;

}  // namespace

CExtResourceManager::CExtResourceManager(bool bAllowLanguageSelection, WORD nLangIdDesired)
    : m_nFlags(bAllowLanguageSelection ? kFlagAllowLanguageSelection : 0),
      m_nLangIdDesired(nLangIdDesired),
      m_nRightToLeftOverride(-1)
{
    // The formatting methods and IsRightToLeft call through this table, so each entry must be a
    // valid function.
    m_localeFunctions = {::GetLocaleInfoW,   ::GetTimeFormatW,     ::GetDateFormatW,
                         ::GetNumberFormatW, ::GetCurrencyFormatW, ::GetUserDefaultLangID};
}

CExtResourceManager::~CExtResourceManager()
{
    // The records were allocated in AddResourceModule and belong to this object.
    for (CExtResourceModuleRecord* pRecord : m_arrResourceModules)
        delete pRecord;
    m_arrResourceModules.clear();
}

void CExtResourceManager::SerializeSynchronizationState(CArchive& ar)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (ar.IsStoring()) {
        const DWORD dwFlags = IsLanguageSelectionAllowed() ? 1 : 0;
        const DWORD dwLanguage = m_nLangIdDesired;
        const DWORD dwReserved = 0;
        // Three DWORDs in fixed order, which the loading branch must match: selection allowed with
        // language 0x0409 stores 1, 0x0409, 0.
        ar << dwFlags << dwLanguage << dwReserved;
        return;
    }
    DWORD dwFlags = 0, dwLanguage = 0, dwReserved = 0;
    // Read into locals first, so an archive exception leaves the current settings untouched.
    ar >> dwFlags >> dwLanguage >> dwReserved;
    AllowLanguageSelection((dwFlags & 1) != 0);
    SetLanguage(LOWORD(dwLanguage));
}

// Answers that there is no replacement, so the dialog and page classes go on to the paint
// manager's hook.
HGLOBAL CExtResourceManager::AdjustDialogTemplate(LPCDLGTEMPLATE, CObject*, bool, LPVOID) { return NULL; }

bool CExtResourceManager::IsLanguageSelectionAllowed() const
{
    return (m_nFlags & kFlagAllowLanguageSelection) != 0;
}

void CExtResourceManager::AllowLanguageSelection(bool bAllow)
{
    if (bAllow)
        m_nFlags |= kFlagAllowLanguageSelection;
    else
        m_nFlags &= ~kFlagAllowLanguageSelection;
}

bool CExtResourceManager::IsRightToLeft()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Any override but -1 decides alone: 0 is left to right, other values right to left.
    if (m_nRightToLeftOverride != -1)
        return m_nRightToLeftOverride != 0;
    // The desired language counts only while selection is allowed; otherwise the user's default
    // does. The whole ID must be in the list: 0x040D answers true, 0x0409 false.
    const WORD nLangId = IsLanguageSelectionAllowed() ? m_nLangIdDesired : m_localeFunctions.pGetUserDefaultLangID();
    return std::find(std::begin(kRightToLeftLanguages), std::end(kRightToLeftLanguages), nLangId) !=
           std::end(kRightToLeftLanguages);
}

// Returns the old value so that a caller can put it back; -1 returns the choice to the language.
int CExtResourceManager::SetRightToLeftOverride(int nOverride)
{
    const int nOld = m_nRightToLeftOverride;
    m_nRightToLeftOverride = nOverride;
    return nOld;
}

// The language is stored even while selection is off and takes effect once it is allowed.
WORD CExtResourceManager::SetLanguage(WORD nLangIdDesired)
{
    const WORD nOld = m_nLangIdDesired;
    m_nLangIdDesired = nLangIdDesired;
    return nOld;
}

void CExtResourceManager::AddResourceModule(HINSTANCE hModule)
{
    // The manager owns the new record until its destructor. Adding a module twice makes two
    // records.
    m_arrResourceModules.push_back(new CExtResourceModuleRecord(hModule));
}

// Builds the candidate locales from the most specific to the most general: five with language
// selection allowed, three without. Repeated values are kept, for instance when the desired
// language is also the default one.
std::vector<LCID> CExtResourceManager::LocaleChain() const
{
    std::vector<LCID> chain;
    if (IsLanguageSelectionAllowed()) {
        chain.push_back(MAKELCID(m_nLangIdDesired, SORT_DEFAULT));
        chain.push_back(MAKELCID(GetDefaultLanguage(), SORT_DEFAULT));
    }
    chain.push_back(LOCALE_USER_DEFAULT);    // 1024
    chain.push_back(LOCALE_SYSTEM_DEFAULT);  // 2048
    chain.push_back(0);
    return chain;
}

int CExtResourceManager::GetLocaleInfo(LCTYPE lcType, LPWSTR lpLCData, int cchData)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // The lambda leaves only the locale open, so each attempt gets the same arguments and writes
    // to the same caller's buffer. The methods below work the same way.
    return CallOverLocaleChain(
        [&](LCID lcid) { return m_localeFunctions.pGetLocaleInfo(lcid, lcType, lpLCData, cchData); });
}

int CExtResourceManager::GetTimeFormat(DWORD dwFlags, const SYSTEMTIME* lpTime, LPCWSTR lpFormat, LPWSTR lpTimeStr,
                                       int cchTime)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return CallOverLocaleChain([&](LCID lcid) {
        return m_localeFunctions.pGetTimeFormat(lcid, dwFlags, lpTime, lpFormat, lpTimeStr, cchTime);
    });
}

int CExtResourceManager::GetDateFormat(DWORD dwFlags, const SYSTEMTIME* lpDate, LPCWSTR lpFormat, LPWSTR lpDateStr,
                                       int cchDate)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return CallOverLocaleChain([&](LCID lcid) {
        return m_localeFunctions.pGetDateFormat(lcid, dwFlags, lpDate, lpFormat, lpDateStr, cchDate);
    });
}

int CExtResourceManager::GetNumberFormat(DWORD dwFlags, LPCWSTR lpValue, const NUMBERFMTW* lpFormat,
                                         LPWSTR lpNumberStr, int cchNumber)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return CallOverLocaleChain([&](LCID lcid) {
        return m_localeFunctions.pGetNumberFormat(lcid, dwFlags, lpValue, lpFormat, lpNumberStr, cchNumber);
    });
}

int CExtResourceManager::GetCurrencyFormat(DWORD dwFlags, LPCWSTR lpValue, const CURRENCYFMTW* lpFormat,
                                           LPWSTR lpCurrencyStr, int cchCurrency)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return CallOverLocaleChain([&](LCID lcid) {
        return m_localeFunctions.pGetCurrencyFormat(lcid, dwFlags, lpValue, lpFormat, lpCurrencyStr, cchCurrency);
    });
}

LPCTSTR CExtResourceManager::GetDialogFontFaceName() const
{
    // The pointer leads into the member string, so it holds only until the face name changes. Null
    // means that no name is set.
    return m_strDialogFaceName.IsEmpty() ? NULL : (LPCTSTR)m_strDialogFaceName;
}

void CExtResourceManager::SetDialogFontFaceName(LPCTSTR lpszFaceName)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Null and empty both clear the setting, and the font made for the old name goes with it.
    if (lpszFaceName == NULL || *lpszFaceName == 0) {
        m_strDialogFaceName.Empty();
        m_fontDialog.DeleteObject();
        return;
    }
    // Setting the same name again keeps the existing font, whose handle windows may still be
    // using.
    if (m_strDialogFaceName == lpszFaceName)
        return;
    m_strDialogFaceName = lpszFaceName;
    // The font object belongs to the previous face and must not outlive the name. Windows that
    // were given its handle need SetWindowFontRecursive again.
    m_fontDialog.DeleteObject();
}

// Sends the dialog font to the window, then to its descendants down to nDepth levels: 0 reaches
// only hWnd, 1 also its direct children. Windows do not own a font set this way, so the manager's
// font must last as long as they use it.
void CExtResourceManager::SetWindowFontRecursive(HWND hWnd, int nDepth, bool bRedraw)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Checked at each level, since handling WM_SETFONT can run code that destroys windows.
    if (hWnd == NULL || !::IsWindow(hWnd))
        return;
    CFont* pFont = GetDialogFont();
    // Without a usable font the windows keep the one they have.
    if (pFont == NULL || pFont->GetSafeHandle() == NULL)
        return;
    ::SendMessageW(hWnd, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw ? TRUE : FALSE);
    if (nDepth <= 0)
        return;
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        SetWindowFontRecursive(hChild, nDepth - 1, bRedraw);
}
