// The command manager: the process-wide registry of command profiles by
// name, the windows bound to them, and the relays of system changes.
#pragma once
#include "ExtCmdProfile.h"
#include "AfxCollections.h"

#include <vector>

// Maps profile names to command profiles and windows to the profile they use. Methods that take a
// profile name find the profile first and then let it do the work, while system changes are passed
// to every registered profile through ForEachProfile. The name map owns the profiles and the
// window map borrows them, so deleting a profile means unbinding its windows first. The nested
// holder owns the manager itself and is reached through g_CmdManager.
class CExtCmdManager {
public:
    // The values are borrowed pointers; several windows may share one profile.
    typedef CMap<HWND, HWND, CExtCmdProfile*, CExtCmdProfile*> ProfileWndMap_t;

    CExtCmdManager();
    virtual ~CExtCmdManager();

    virtual CExtCmdProfile* RemoveAllCommands(LPCTSTR lpszProfileName);
    virtual void OnPaintManagerChanged(CExtPaintManager* pPM);
    virtual void OnSysColorChange(CExtPaintManager* pPM);
    virtual void OnSettingChange(CExtPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection);
    virtual void OnDisplayChange(CExtPaintManager* pPM, INT nDepthBPP, CPoint ptSizes);
    virtual void OnThemeChanged(CExtPaintManager* pPM, WPARAM wParam, LPARAM lParam);

    // The pointer still belongs to the manager and dies with RemoveProfile, or with
    // RemoveProfileWindow when that deletes an unused profile.
    CExtCmdProfile* FindProfile(LPCTSTR lpszProfileName);
    // Null or empty names mean the default profile here. A null pProfile makes the manager create
    // one if the name is new.
    bool AddProfile(LPCTSTR lpszProfileName, HWND hWnd = NULL, CExtCmdProfile* pProfile = NULL);
    bool AddProfileWindow(LPCTSTR lpszProfileName, HWND hWnd);
    bool RemoveProfileWindow(HWND hWnd, bool bDeleteUnused = false, bool* pbProfileDeleted = NULL);
    bool RemoveProfile(LPCTSTR lpszProfileName, bool bUnbindWindows = false);
    LPCTSTR GetProfileNameForWindow(HWND hWnd);

    void SetCommand(LPCTSTR lpszProfileName, const CExtCmdItem& cmd, bool bUpdate = true, bool* pbAdded = NULL);
    void RemoveCommand(LPCTSTR lpszProfileName, UINT nCmdID, bool* pbRemoved = NULL);
    bool RemoveCommandsByFlags(LPCTSTR lpszProfileName, DWORD dwStateMask, DWORD dwStyleMask,
                               bool bExactState = false, bool bExactStyle = false);
    // Zero asks the profile to pick a free id, searching down from 0xFFFE; another id must not be
    // in use yet.
    CExtCmdItem* AllocateCommand(LPCTSTR lpszProfileName, UINT nCmdID = 0);
    CExtCmdItem* GetCommand(LPCTSTR lpszProfileName, UINT nCmdID);
    void SetCommandIcon(LPCTSTR lpszProfileName, UINT nCmdID, const CExtCmdIcon& icon);
    CExtCmdIcon* GetCommandIcon(LPCTSTR lpszProfileName, UINT nCmdID);
    bool UpdateFromMenuHandle(LPCTSTR lpszProfileName, HMENU hMenu, bool bUpdate = true, bool bRecursive = true,
                              bool bLoadTips = true);
    bool UpdateFromMenuResource(LPCTSTR lpszProfileName, UINT nMenuID, bool bUpdate = true, bool bLoadTips = true);
    // COLORREF(-1) means that no colour is made transparent.
    bool UpdateFromToolBarResource(LPCTSTR lpszProfileName, UINT nToolBarID, UINT** ppCmdArray = NULL,
                                   INT* pnCmdCount = NULL, bool bUpdate = true, bool bLoadTips = true,
                                   COLORREF clrTransparent = COLORREF(-1));
    bool ResetUsageStatistics(LPCTSTR lpszProfileName);

    // The process-wide holder of the manager.
    class CExtCmdManagerAutoPtr {
    public:
        CExtCmdManagerAutoPtr();
        ~CExtCmdManagerAutoPtr();
        // Lets callers write g_CmdManager->GetCommand(...) without touching the raw pointer.
        CExtCmdManager* operator->() { return m_pCmdManager; }
        CExtCmdManager* GetCmdManager() { return m_pCmdManager; }

        void OnPaintManagerChanged(CExtPaintManager* pPM);
        // Passed on only by the window the paint-manager holder accepts as
        // its system-change responder, so icons react once per change.
        void OnSysColorChange(CExtPaintManager* pPM, CWnd* pWndNotifySrc);
        void OnSettingChange(CExtPaintManager* pPM, CWnd* pWndNotifySrc, UINT uFlags, LPCTSTR lpszSection);
        void OnDisplayChange(CExtPaintManager* pPM, CWnd* pWndNotifySrc, INT nDepthBPP, CPoint ptSizes);
        void OnThemeChanged(CExtPaintManager* pPM, CWnd* pWndNotifySrc, WPARAM wParam, LPARAM lParam);

    private:
        // The destructor deletes the manager, so a copied holder would delete it a second time.
        CExtCmdManagerAutoPtr(const CExtCmdManagerAutoPtr&) = delete;
        CExtCmdManagerAutoPtr& operator=(const CExtCmdManagerAutoPtr&) = delete;
        CExtCmdManager* m_pCmdManager;
    };

    // Owns its profiles. The values are untyped, yet ForEachProfile and FindProfile cast them to
    // CExtCmdProfile, so nothing else may be stored here.
    CMapStringToPtr m_profiles;
    // Owns nothing: each value must also be a live profile in m_profiles.
    ProfileWndMap_t m_profileWnds;

private:
    // Copying would leave two managers deleting the same profiles.
    CExtCmdManager(const CExtCmdManager&) = delete;
    CExtCmdManager& operator=(const CExtCmdManager&) = delete;
    std::vector<HWND> WindowsBoundTo(const CExtCmdProfile* pProfile);
    template <class Fn>
    void ForEachProfile(Fn fn)
    {
        POSITION pos = m_profiles.GetStartPosition();
        while (pos != NULL) {
            CString strName;
            void* pProfile = NULL;
            // Moves pos on before fn runs, so fn may delete the profile object, as the destructor
            // does, but it must not add or remove map entries.
            m_profiles.GetNextAssoc(pos, strName, pProfile);
            fn(static_cast<CExtCmdProfile*>(pProfile));
        }
    }
};

extern CExtCmdManager::CExtCmdManagerAutoPtr g_CmdManager;
