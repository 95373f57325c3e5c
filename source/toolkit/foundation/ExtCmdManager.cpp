// The command manager and its holder.
#include "ExtCmdManager.h"
#include "ExtPaintManager.h"
#include "ExtCmdManagerDockSite.h"

#include <vector>

namespace {
// Keeps command profiles by name, ties windows to them, and forwards command operations to the
// profile a name picks. Most calls take a profile name, resolve it through FindProfile and pass
// the rest on, so a missing profile ends as false, null or no action. Two maps are shared by the
// methods: m_profiles owns the profiles, while m_profileWnds points into them, so bindings must go
// before the profile they point to is deleted. The nested holder creates the one manager, deletes
// it, and filters system-change notices before they fan out to the profiles.
const WCHAR kDefaultProfile[] = L"default";
}

CExtCmdManager::CExtCmdManager() : m_profiles(10), m_profileWnds(10)
{
    // Callers may pass a null name from the start, because FindProfile turns null into this
    // profile.
    AddProfile(kDefaultProfile);
}

CExtCmdManager::~CExtCmdManager()
{
    // The objects must be deleted while the map still lists them, since RemoveAll drops the
    // pointers without freeing what they point to.
    ForEachProfile([](CExtCmdProfile* pProfile) { delete pProfile; });
    m_profiles.RemoveAll();
    m_profileWnds.RemoveAll();
}

// Null selects the default profile, but an empty name is looked up as it stands. The result is
// null when nothing is stored under the name, which can also happen for the default profile once
// it has been removed.
CExtCmdProfile* CExtCmdManager::FindProfile(LPCTSTR lpszProfileName)
{
    void* pProfile = NULL;
    return m_profiles.Lookup(lpszProfileName != NULL ? lpszProfileName : kDefaultProfile, pProfile)
               ? static_cast<CExtCmdProfile*>(pProfile)
               : NULL;
}

// Adding an existing name is not an error: the stored profile stays, and a pProfile passed in is
// neither stored nor deleted, so it remains the caller's. When the name is new, the manager takes
// pProfile over and deletes it later. Such a profile should carry the same m_sName as the key,
// because RemoveProfileWindow finds the map entry through m_sName.
bool CExtCmdManager::AddProfile(LPCTSTR lpszProfileName, HWND hWnd, CExtCmdProfile* pProfile)
{
    if (lpszProfileName == NULL || *lpszProfileName == L'\0')
        lpszProfileName = kDefaultProfile;
    if (FindProfile(lpszProfileName) == NULL)
        m_profiles.SetAt(lpszProfileName, pProfile != NULL ? pProfile : new CExtCmdProfile(lpszProfileName));
    return hWnd != NULL ? AddProfileWindow(lpszProfileName, hWnd) : true;
}

bool CExtCmdManager::AddProfileWindow(LPCTSTR lpszProfileName, HWND hWnd)
{
    CExtCmdProfile* pProfile = FindProfile(lpszProfileName);
    if (hWnd == NULL || pProfile == NULL)
        return false;
    CExtCmdProfile* pBound = NULL;
    // The first binding wins. A window bound to profile A and passed here with B stays with A, and
    // the call still returns true; to move it, call RemoveProfileWindow first.
    if (!m_profileWnds.Lookup(hWnd, pBound))
        m_profileWnds.SetAt(hWnd, pProfile);
    return true;
}

// Returns whether the window was bound. With bDeleteUnused the profile goes as well once its last
// window is unbound, and that applies to the default profile too.
bool CExtCmdManager::RemoveProfileWindow(HWND hWnd, bool bDeleteUnused, bool* pbProfileDeleted)
{
    if (pbProfileDeleted != NULL)
        *pbProfileDeleted = false;
    CExtCmdProfile* pProfile = NULL;
    if (hWnd == NULL || !m_profileWnds.Lookup(hWnd, pProfile))
        return false;
    // The binding is dropped before the count below, or this window would itself keep the profile
    // in use.
    m_profileWnds.RemoveKey(hWnd);
    if (!bDeleteUnused || !WindowsBoundTo(pProfile).empty())
        return true;
    // The key is read from the profile, so the map entry has to go before the object is deleted.
    m_profiles.RemoveKey(pProfile->m_sName);
    delete pProfile;
    if (pbProfileDeleted != NULL)
        *pbProfileDeleted = true;
    return true;
}

// Unlike FindProfile, this refuses a null name instead of choosing the default profile, so the
// default can be removed just by naming it. A profile with bound windows is left alone unless
// bUnbindWindows is set.
bool CExtCmdManager::RemoveProfile(LPCTSTR lpszProfileName, bool bUnbindWindows)
{
    if (lpszProfileName == NULL || *lpszProfileName == L'\0')
        return false;
    CExtCmdProfile* pProfile = FindProfile(lpszProfileName);
    if (pProfile == NULL)
        return false;
    const std::vector<HWND> bound = WindowsBoundTo(pProfile);
    if (!bound.empty() && !bUnbindWindows)
        return false;
    // Each binding holds a raw pointer to the profile; one left behind would dangle after the
    // delete and be followed by GetProfileNameForWindow.
    for (HWND hWnd : bound)
        m_profileWnds.RemoveKey(hWnd);
    // The name may point into the profile's own m_sName, as the result of GetProfileNameForWindow
    // does, so its last use must come before the delete.
    m_profiles.RemoveKey(lpszProfileName);
    delete pProfile;
    return true;
}

// Scans the whole window map and returns a separate list, which lets callers remove keys without
// disturbing a walk in progress.
std::vector<HWND> CExtCmdManager::WindowsBoundTo(const CExtCmdProfile* pProfile)
{
    std::vector<HWND> bound;
    POSITION pos = m_profileWnds.GetStartPosition();
    while (pos != NULL) {
        HWND hWnd = NULL;
        CExtCmdProfile* pOther = NULL;
        m_profileWnds.GetNextAssoc(pos, hWnd, pOther);
        if (pOther == pProfile)
            bound.push_back(hWnd);
    }
    return bound;
}

// Climbs from the window towards the top until it meets a bound one, so binding a frame covers the
// windows inside it. The returned pointer refers to the profile's m_sName and is valid only while
// that profile lives and keeps its name. Null means no window on the way was bound.
LPCTSTR CExtCmdManager::GetProfileNameForWindow(HWND hWnd)
{
    while (hWnd != NULL) {
        CExtCmdProfile* pProfile = NULL;
        if (m_profileWnds.Lookup(hWnd, pProfile))
            return pProfile->m_sName;
        // For a popup window GetParent gives the owner, so the climb also leads from an owned
        // dialog to its owner.
        HWND hWndParent = ::GetParent(hWnd);
        if (hWndParent == NULL)
            return NULL;
        // A bar floating in a mini frame belongs to its dock site.
        const HWND hWndDockSite = ExtCmdDockSiteOfBar(hWndParent);
        // For a child of a bar with a dock site, the walk goes from the child straight to the dock
        // site and on to its parents, taking the place of the step to the bar itself.
        hWnd = hWndDockSite != NULL ? hWndDockSite : hWndParent;
    }
    return NULL;
}

// Empties the profile but leaves it registered with its windows still bound. The returned pointer
// tells the caller whether the profile was found.
CExtCmdProfile* CExtCmdManager::RemoveAllCommands(LPCTSTR lpszProfileName)
{
    CExtCmdProfile* pProfile = FindProfile(lpszProfileName);
    if (pProfile != NULL)
        pProfile->RemoveAllCommands();
    return pProfile;
}

void CExtCmdManager::OnPaintManagerChanged(CExtPaintManager* pPM)
{
    ForEachProfile([&](CExtCmdProfile* pProfile) { pProfile->OnPaintManagerChanged(pPM); });
}

void CExtCmdManager::OnSysColorChange(CExtPaintManager* pPM)
{
    ForEachProfile([&](CExtCmdProfile* pProfile) { pProfile->OnSysColorChange(pPM); });
}

void CExtCmdManager::OnSettingChange(CExtPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection)
{
    ForEachProfile([&](CExtCmdProfile* pProfile) { pProfile->OnSettingChange(pPM, uFlags, lpszSection); });
}

void CExtCmdManager::OnDisplayChange(CExtPaintManager* pPM, INT nDepthBPP, CPoint ptSizes)
{
    ForEachProfile([&](CExtCmdProfile* pProfile) { pProfile->OnDisplayChange(pPM, nDepthBPP, ptSizes); });
}

void CExtCmdManager::OnThemeChanged(CExtPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    ForEachProfile([&](CExtCmdProfile* pProfile) { pProfile->OnThemeChanged(pPM, wParam, lParam); });
}

void CExtCmdManager::SetCommand(LPCTSTR lpszProfileName, const CExtCmdItem& cmd, bool bUpdate, bool* pbAdded)
{
    // Cleared before the lookup, so the caller gets a defined answer even when the profile does
    // not exist.
    if (pbAdded != NULL)
        *pbAdded = false;
    if (CExtCmdProfile* pProfile = FindProfile(lpszProfileName))
        pProfile->SetCommand(cmd, bUpdate, pbAdded);
}

void CExtCmdManager::RemoveCommand(LPCTSTR lpszProfileName, UINT nCmdID, bool* pbRemoved)
{
    if (pbRemoved != NULL)
        *pbRemoved = false;
    if (CExtCmdProfile* pProfile = FindProfile(lpszProfileName))
        pProfile->RemoveCommand(nCmdID, pbRemoved);
}

// The result says whether the profile exists, not whether any command matched.
bool CExtCmdManager::RemoveCommandsByFlags(LPCTSTR lpszProfileName, DWORD dwStateMask, DWORD dwStyleMask,
                                           bool bExactState, bool bExactStyle)
{
    CExtCmdProfile* pProfile = FindProfile(lpszProfileName);
    if (pProfile == NULL)
        return false;
    pProfile->RemoveCommandsByFlags(dwStateMask, dwStyleMask, bExactState, bExactStyle);
    return true;
}

// Null can mean either that the profile is unknown or that the profile could not give out the id.
CExtCmdItem* CExtCmdManager::AllocateCommand(LPCTSTR lpszProfileName, UINT nCmdID)
{
    CExtCmdProfile* pProfile = FindProfile(lpszProfileName);
    return pProfile != NULL ? pProfile->AllocateCommand(nCmdID) : NULL;
}

CExtCmdItem* CExtCmdManager::GetCommand(LPCTSTR lpszProfileName, UINT nCmdID)
{
    CExtCmdProfile* pProfile = FindProfile(lpszProfileName);
    return pProfile != NULL ? pProfile->GetCommand(nCmdID) : NULL;
}

// The profile copies the icon, so the caller keeps its own. The result is dropped: an unknown
// profile or command leaves everything as it was.
void CExtCmdManager::SetCommandIcon(LPCTSTR lpszProfileName, UINT nCmdID, const CExtCmdIcon& icon)
{
    if (CExtCmdProfile* pProfile = FindProfile(lpszProfileName))
        pProfile->AssignCommandIcon(nCmdID, icon);
}

CExtCmdIcon* CExtCmdManager::GetCommandIcon(LPCTSTR lpszProfileName, UINT nCmdID)
{
    CExtCmdProfile* pProfile = FindProfile(lpszProfileName);
    return pProfile != NULL ? pProfile->GetCommandIcon(nCmdID) : NULL;
}

bool CExtCmdManager::UpdateFromMenuHandle(LPCTSTR lpszProfileName, HMENU hMenu, bool bUpdate, bool bRecursive,
                                          bool bLoadTips)
{
    CExtCmdProfile* pProfile = FindProfile(lpszProfileName);
    return pProfile != NULL && pProfile->UpdateFromMenuHandle(hMenu, bUpdate, bRecursive, bLoadTips);
}

bool CExtCmdManager::UpdateFromMenuResource(LPCTSTR lpszProfileName, UINT nMenuID, bool bUpdate, bool bLoadTips)
{
    CExtCmdProfile* pProfile = FindProfile(lpszProfileName);
    return pProfile != NULL && pProfile->UpdateFromMenuResource(nMenuID, bUpdate, bLoadTips);
}

// With an unknown profile the output arguments are left untouched. On success *ppCmdArray is
// allocated with new[], and the caller must release it with delete[].
bool CExtCmdManager::UpdateFromToolBarResource(LPCTSTR lpszProfileName, UINT nToolBarID, UINT** ppCmdArray,
                                               INT* pnCmdCount, bool bUpdate, bool bLoadTips,
                                               COLORREF clrTransparent)
{
    CExtCmdProfile* pProfile = FindProfile(lpszProfileName);
    return pProfile != NULL
           && pProfile->UpdateFromToolBarResource(nToolBarID, ppCmdArray, pnCmdCount, bUpdate, bLoadTips,
                                                  clrTransparent);
}

bool CExtCmdManager::ResetUsageStatistics(LPCTSTR lpszProfileName)
{
    CExtCmdProfile* pProfile = FindProfile(lpszProfileName);
    if (pProfile == NULL)
        return false;
    pProfile->ResetUsageStatistics();
    return true;
}

CExtCmdManager::CExtCmdManagerAutoPtr::CExtCmdManagerAutoPtr() : m_pCmdManager(new CExtCmdManager()) {}

CExtCmdManager::CExtCmdManagerAutoPtr::~CExtCmdManagerAutoPtr()
{
    delete m_pCmdManager;
    // Null is the value the relays below test for before they use the manager.
    m_pCmdManager = NULL;
}

// Not filtered by a source window, unlike the four relays below, so each call reaches all
// profiles.
void CExtCmdManager::CExtCmdManagerAutoPtr::OnPaintManagerChanged(CExtPaintManager* pPM)
{
    if (m_pCmdManager != NULL)
        m_pCmdManager->OnPaintManagerChanged(pPM);
}

void CExtCmdManager::CExtCmdManagerAutoPtr::OnSysColorChange(CExtPaintManager* pPM, CWnd* pWndNotifySrc)
{
    // Several windows can receive the same broadcast. Forwarding it from the accepted window alone
    // keeps the commands from handling one change repeatedly.
    if (m_pCmdManager != NULL && ExtCmdIsSystemChangeResponder(pWndNotifySrc))
        m_pCmdManager->OnSysColorChange(pPM);
}

void CExtCmdManager::CExtCmdManagerAutoPtr::OnSettingChange(CExtPaintManager* pPM, CWnd* pWndNotifySrc, UINT uFlags,
                                                            LPCTSTR lpszSection)
{
    if (m_pCmdManager != NULL && ExtCmdIsSystemChangeResponder(pWndNotifySrc))
        m_pCmdManager->OnSettingChange(pPM, uFlags, lpszSection);
}

void CExtCmdManager::CExtCmdManagerAutoPtr::OnDisplayChange(CExtPaintManager* pPM, CWnd* pWndNotifySrc,
                                                            INT nDepthBPP, CPoint ptSizes)
{
    if (m_pCmdManager != NULL && ExtCmdIsSystemChangeResponder(pWndNotifySrc))
        m_pCmdManager->OnDisplayChange(pPM, nDepthBPP, ptSizes);
}

void CExtCmdManager::CExtCmdManagerAutoPtr::OnThemeChanged(CExtPaintManager* pPM, CWnd* pWndNotifySrc,
                                                           WPARAM wParam, LPARAM lParam)
{
    if (m_pCmdManager != NULL && ExtCmdIsSystemChangeResponder(pWndNotifySrc))
        m_pCmdManager->OnThemeChanged(pPM, wParam, lParam);
}

