// The keyboard shortcuts of a command set: assigning and freeing key
// combinations, going back to the initial ones, and the accelerator table
// the set builds from them and owns.
#include "ExtCustomizeSite.h"

#include <vector>

typedef CExtCustomizeSite::CommandSet_t CommandSet_t;

bool CommandSet_t::GetKeysForCommand(UINT nCmdID, CCmdKeySet& keySet) const
{
    return m_mapCmd2KeySet.GetKeySet(nCmdID, keySet);
}

UINT CommandSet_t::GetCommandForKey(const CCmdKeyInfo& key) const { return m_mapKey2Cmd.GetCommandForKey(key); }

void CommandSet_t::AssignKey(UINT nCmdID, const CCmdKeyInfo& key, int nIndex)
{
    // A command 0 or an empty combination could never be stored and loaded
    // back, nor be in an accelerator table.
    if (nCmdID == 0 || key.IsEmpty())
        return;
    CCmdKeySet keySet;
    if (m_mapCmd2KeySet.GetKeySet(nCmdID, keySet) && keySet.FindKey(key) >= 0)
        return;
    RemoveKey(key);
    m_mapCmd2KeySet.AddKey(nCmdID, key, nIndex);
    m_mapKey2Cmd.SetCommandForKey(key, nCmdID);
    m_dwAccelFlags &= ~accelTableBuilt;
}

UINT CommandSet_t::RemoveKey(const CCmdKeyInfo& key)
{
    const UINT nCmdID = m_mapKey2Cmd.GetCommandForKey(key);
    if (nCmdID == 0)
        return 0;
    m_mapKey2Cmd.RemoveKey(key);
    m_mapCmd2KeySet.RemoveKey(nCmdID, key);
    m_dwAccelFlags &= ~accelTableBuilt;
    return nCmdID;
}

void CommandSet_t::ResetKeys() { ReplaceKeys(m_mapKey2CmdInitial); }

void CommandSet_t::ReplaceKeys(const CMapKey2Cmd& mapKey2Cmd)
{
    DestroyAccelTable();
    m_mapKey2Cmd.AssignFrom(mapKey2Cmd);
    m_mapKey2Cmd.FillCmd2KeySet(m_mapCmd2KeySet);
}

void CommandSet_t::BuildAccelTable()
{
    if ((m_dwAccelFlags & accelTableBuilt) != 0)
        return;
    // The table built before is still ours unless a frame took it, so it
    // goes now rather than leak.
    DestroyAccelTable();
    m_hAccelTable = m_mapKey2Cmd.CreateAccelTable();
    m_dwAccelFlags |= accelTableBuilt;
}

HACCEL CommandSet_t::GetAccelTable(bool bCopy)
{
    BuildAccelTable();
    if (!bCopy || m_hAccelTable == NULL)
        return m_hAccelTable;
    const int nCount = ::CopyAcceleratorTableW(m_hAccelTable, NULL, 0);
    if (nCount <= 0)
        return NULL;
    std::vector<ACCEL> entries((size_t)nCount);
    if (::CopyAcceleratorTableW(m_hAccelTable, entries.data(), nCount) != nCount)
        return NULL;
    return ::CreateAcceleratorTableW(entries.data(), nCount);
}

HACCEL CommandSet_t::DetachAccelTable()
{
    HACCEL hAccelTable = m_hAccelTable;
    m_hAccelTable = NULL;
    m_dwAccelFlags &= ~accelTableBuilt;
    return hAccelTable;
}

void CommandSet_t::SerializeKeys(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_mapKey2Cmd.Serialize(ar);
        return;
    }
    CMapKey2Cmd loaded;
    loaded.Serialize(ar);
    ReplaceKeys(loaded);
}

void CommandSet_t::DestroyAccelTable()
{
    if (m_hAccelTable != NULL)
        ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = NULL;
    m_dwAccelFlags &= ~accelTableBuilt;
}
