// A command profile: one named table of command items with their icons and
// the usage statistics behind the rarely-used-commands feature.
#pragma once
#include "ExtCmdItem.h"
#include "AfxArchive.h"
#include "AfxArray.h"
#include "AfxMap.h"

class CToolBar;

class CExtCmdProfile {
public:
    typedef CMap<UINT, UINT, CExtCmdItem*, CExtCmdItem*> CommandMap_t;
    typedef CArray<CExtCmdIcon*, CExtCmdIcon*> IconArray_t;

    explicit CExtCmdProfile(LPCTSTR lpszName = NULL);
    virtual ~CExtCmdProfile();

    // Gives the command a copy of the icon; an empty icon clears it.
    bool AssignCommandIcon(UINT nCmdID, const CExtCmdIcon& icon);
    // The command's icon, or one shared empty icon.
    CExtCmdIcon& GetCommandIconOrEmpty(UINT nCmdID);

    virtual bool SetCommand(const CExtCmdItem& cmd, bool bUpdate = true, bool* pbAdded = NULL);
    virtual bool RemoveCommand(UINT nCmdID, bool* pbRemoved = NULL);
    virtual void RemoveAllCommands();
    virtual void RemoveCommandsByFlags(DWORD dwStateMask, DWORD dwStyleMask, bool bExactState = false,
                                       bool bExactStyle = false);
    virtual CExtCmdItem* AllocateCommand(UINT nCmdID = 0);
    virtual CExtCmdItem* GetCommand(UINT nCmdID);
    virtual bool SetCommandIcon(UINT nCmdID, CExtCmdIcon* pIcon, bool bTakeOwnership);
    virtual CExtCmdIcon* GetCommandIcon(UINT nCmdID);
    virtual bool CommandExists(UINT nCmdID) { return GetCommand(nCmdID) != NULL; }
    virtual bool UpdateFromMenuResource(UINT nMenuID, bool bUpdate = true, bool bLoadTips = true);
    virtual bool UpdateFromMenuHandle(HMENU hMenu, bool bUpdate = true, bool bRecursive = true,
                                      bool bLoadTips = true);
    virtual bool UpdateFromToolBarResource(UINT nToolBarID, UINT** ppCmdArray = NULL, INT* pnCmdCount = NULL,
                                           bool bUpdate = true, bool bLoadTips = true,
                                           COLORREF clrTransparent = COLORREF(-1));
    // Registers the buttons of a live toolbar window. Needs the framework's
    // CToolBar; until it exists this answers false.
    virtual bool UpdateFromToolBarWindow(CToolBar* pToolBar, bool bUpdate = true, bool bLoadTips = true);
    virtual bool SetBasicCommands(const UINT* pCommands, bool bOn = true);
    virtual bool SerializeUsage(CArchive& ar, bool bRethrow = false);
    virtual bool SaveLoadUsage(LPCTSTR lpszCompany, LPCTSTR lpszProduct, bool bSave,
                               HKEY hKeyRoot = HKEY_CURRENT_USER, bool bRethrow = false);
    virtual void OnPaintManagerChanged(CExtPaintManager* pPM);
    virtual void OnSysColorChange(CExtPaintManager* pPM);
    virtual void OnSettingChange(CExtPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection);
    virtual void OnDisplayChange(CExtPaintManager* pPM, INT nDepthBPP, CPoint ptSizes);
    virtual void OnThemeChanged(CExtPaintManager* pPM, WPARAM wParam, LPARAM lParam);
    virtual void ResetUsageStatistics();
    virtual void AssignFrom(const CExtCmdProfile& other);
    virtual CExtCmdItem* CreateItem(const CExtCmdItem& cmd) { return new CExtCmdItem(cmd); }

    CString m_sName;
    UINT m_nRarelyPercent;
    UINT m_nTotalTickCount;
    CommandMap_t m_cmds;
    IconArray_t m_icons;
    unsigned __int64 m_nLParamUserData;

private:
    CExtCmdProfile(const CExtCmdProfile&) = delete;
    CExtCmdProfile& operator=(const CExtCmdProfile&) = delete;
    // Deletes the icon at the index and lowers every index above it.
    void RemoveIconAt(int nIndex);
    template <class Fn>
    void ForEachItem(Fn fn)
    {
        POSITION pos = m_cmds.GetStartPosition();
        while (pos != NULL) {
            UINT nID = 0;
            CExtCmdItem* pItem = NULL;
            m_cmds.GetNextAssoc(pos, nID, pItem);
            fn(pItem);
        }
    }
};
