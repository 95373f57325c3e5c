// Key combinations, the key set of a command and the two key maps of a
// command set, with their archive forms and the accelerator table a map
// makes.
#include "ExtCustomizeSite.h"

#include <vector>

typedef CExtCustomizeSite::CCmdKeyInfo CCmdKeyInfo;
typedef CExtCustomizeSite::CCmdKeySet CCmdKeySet;
typedef CExtCustomizeSite::CMapKey2Cmd CMapKey2Cmd;
typedef CExtCustomizeSite::CMapCmd2KeySet CMapCmd2KeySet;

namespace {

// A stored value that names no key combination or no command: the
// archive is damaged or made up, and nothing of it may be used.
void RefuseStoredValue() { AfxThrowArchiveException(CArchiveException::genericException); }

// Reads a count and checks it before any caller sizes an array or starts a loop by it. nItemBytes
// is the least an item takes in the archive, so a count too large for the bytes left is stopped
// here.
DWORD ReadStoredCount(CArchive& ar, ULONGLONG nItemBytes)
{
    DWORD dwCount = 0;
    ar >> dwCount;
    ar.CheckCount(dwCount, nItemBytes);
    return dwCount;
}

// The test is made on the packed value because SetFromDWORD masks unknown bits away, after which a
// damaged value could no longer be told from a good one.
DWORD ReadStoredKey(CArchive& ar)
{
    DWORD dwPacked = 0;
    ar >> dwPacked;
    if (!CCmdKeyInfo::IsValidPacked(dwPacked))
        RefuseStoredValue();
    return dwPacked;
}

} // namespace

// ---- CCmdKeyInfo ----

CCmdKeyInfo::CCmdKeyInfo(bool bVirtKey, bool bCtrl, bool bAlt, bool bShift, WORD nKey) : m_nKey(nKey)
{
    m_nFlags = BYTE((bVirtKey ? flagVirtKey : 0) | (bCtrl ? flagCtrl : 0) | (bAlt ? flagAlt : 0) |
                    (bShift ? flagShift : 0));
}

void CCmdKeyInfo::SetFromAccel(BYTE fVirt, WORD nKey)
{
    // Only the flagsKnown bits are rewritten; other bits of m_nFlags stay as they were.
    m_nFlags = BYTE((m_nFlags & ~flagsKnown) | ((fVirt & FVIRTKEY) ? flagVirtKey : 0) |
                    ((fVirt & FCONTROL) ? flagCtrl : 0) | ((fVirt & FALT) ? flagAlt : 0) |
                    ((fVirt & FSHIFT) ? flagShift : 0));
    m_nKey = nKey;
}

void CCmdKeyInfo::ToAccel(ACCEL& accel) const
{
    // Fills fVirt and key but leaves cmd alone, since a key does not know its command;
    // CreateAccelTable sets that field itself.
    accel.fVirt = BYTE((IsVirtKey() ? FVIRTKEY : 0) | (IsCtrl() ? FCONTROL : 0) | (IsAlt() ? FALT : 0) |
                       (IsShift() ? FSHIFT : 0));
    accel.key = m_nKey;
}

// The inverse of GetAsDWORD. It checks nothing and drops bits it does not know, so archive values
// must pass through ReadStoredKey first.
void CCmdKeyInfo::SetFromDWORD(DWORD dwPacked)
{
    m_nFlags = BYTE((m_nFlags & ~flagsKnown) | ((dwPacked & packedVirtKey) ? flagVirtKey : 0) |
                    ((dwPacked & packedCtrl) ? flagCtrl : 0) | ((dwPacked & packedAlt) ? flagAlt : 0) |
                    ((dwPacked & packedShift) ? flagShift : 0));
    m_nKey = WORD(dwPacked & packedKeyMask);
}

// This value is both the archive form and the hash key of CMapKey2Cmd. A change of its bit layout
// breaks stored maps, and flag bits outside the four named here never tell two map keys apart.
DWORD CCmdKeyInfo::GetAsDWORD() const
{
    return DWORD(m_nKey) | (IsVirtKey() ? DWORD(packedVirtKey) : 0) | (IsShift() ? DWORD(packedShift) : 0) |
           (IsCtrl() ? DWORD(packedCtrl) : 0) | (IsAlt() ? DWORD(packedAlt) : 0);
}

// A key code of 0 is refused even with modifier bits set, so the packed form of an emptied key
// does not pass.
bool CCmdKeyInfo::IsValidPacked(DWORD dwPacked)
{
    return (dwPacked & ~DWORD(packedAllBits)) == 0 && (dwPacked & packedKeyMask) != 0;
}

void CCmdKeyInfo::Empty()
{
    m_nFlags &= BYTE(~flagsKnown);
    m_nKey = 0;
}

void CCmdKeyInfo::Serialize(CArchive& ar)
{
    // ReadStoredKey throws before SetFromDWORD runs, so a refused value leaves the key unchanged.
    if (ar.IsStoring())
        ar << GetAsDWORD();
    else
        SetFromDWORD(ReadStoredKey(ar));
}

// ---- CCmdKeySet ----

int CCmdKeySet::FindKey(const CCmdKeyInfo& key) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i) == key)
            return (int)i;
    return -1;
}

// Keeps the set free of duplicates: a key already held stays at its old place and false is
// returned. With two keys held, index 0 puts the new key in front, 2 inserts at the end, and -1 or
// 3 appends.
bool CCmdKeySet::AddKey(const CCmdKeyInfo& key, int nIndex)
{
    if (FindKey(key) >= 0)
        return false;
    if (nIndex < 0 || nIndex > GetSize())
        Add(key);
    else
        InsertAt(nIndex, key);
    return true;
}

bool CCmdKeySet::RemoveKey(const CCmdKeyInfo& key)
{
    const int nIndex = FindKey(key);
    if (nIndex < 0)
        return false;
    RemoveAt(nIndex);
    return true;
}

void CCmdKeySet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(GetSize());
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ar << GetAt(i).GetAsDWORD();
        return;
    }
    const DWORD dwCount = ReadStoredCount(ar, sizeof(DWORD));
    // Keys are read into a local set because any of the reads can throw; this set is replaced only
    // after the last one.
    CCmdKeySet loaded;
    loaded.SetSize(dwCount);
    for (DWORD i = 0; i < dwCount; ++i)
        loaded[i].SetFromDWORD(ReadStoredKey(ar));
    Copy(loaded);
}

// ---- CMapKey2Cmd ----

void CMapKey2Cmd::SetCommandForKey(const CCmdKeyInfo& key, UINT nCmdID) { SetAt(key.GetAsDWORD(), nCmdID); }

// Returns 0 for a key that is not mapped, so 0 cannot serve as a command id. Serialize refuses it
// on loading for the same reason.
UINT CMapKey2Cmd::GetCommandForKey(const CCmdKeyInfo& key) const
{
    UINT nCmdID = 0;
    return Lookup(key.GetAsDWORD(), nCmdID) ? nCmdID : 0;
}

bool CMapKey2Cmd::RemoveKey(const CCmdKeyInfo& key)
{
    // The base class is named because this RemoveKey hides the one that takes a packed DWORD.
    return CMap<DWORD, DWORD, UINT, UINT>::RemoveKey(key.GetAsDWORD()) != FALSE;
}

// pos must not be NULL on entry; it moves to the next pair and becomes NULL after the last.
void CMapKey2Cmd::GetNextKey(POSITION& pos, CCmdKeyInfo& key, UINT& nCmdID) const
{
    DWORD dwPacked = 0;
    GetNextAssoc(pos, dwPacked, nCmdID);
    key.SetFromDWORD(dwPacked);
}

void CMapKey2Cmd::AssignFrom(const CMapKey2Cmd& other)
{
    // Without this test RemoveAll would empty the source before it is read.
    if (&other == this)
        return;
    RemoveAll();
    for (POSITION pos = other.GetStartPosition(); pos != NULL;) {
        DWORD dwPacked = 0;
        UINT nCmdID = 0;
        other.GetNextAssoc(pos, dwPacked, nCmdID);
        SetAt(dwPacked, nCmdID);
    }
}

// Turns the map round: if two keys both lead to command 10, the result has one entry, 10, with a
// set of both keys. The keys are appended in the hash map's walking order, which need not be the
// order they were set in.
void CMapKey2Cmd::FillCmd2KeySet(CMapCmd2KeySet& mapCmd2KeySet) const
{
    mapCmd2KeySet.RemoveAll();
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
        CCmdKeyInfo key;
        UINT nCmdID = 0;
        GetNextKey(pos, key, nCmdID);
        mapCmd2KeySet.AddKey(nCmdID, key, -1);
    }
}

// Returns NULL for an empty map without calling Windows, and also when Windows fails to make the
// table. The caller owns the handle and releases it with DestroyAcceleratorTable.
HACCEL CMapKey2Cmd::CreateAccelTable() const
{
    if (IsEmpty())
        return NULL;
    std::vector<ACCEL> entries;
    entries.reserve((size_t)GetCount());
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
        CCmdKeyInfo key;
        UINT nCmdID = 0;
        GetNextKey(pos, key, nCmdID);
        ACCEL accel = {};
        key.ToAccel(accel);
        // ACCEL holds a command in 16 bits, so only the low word of the id goes into the table.
        accel.cmd = WORD(nCmdID);
        entries.push_back(accel);
    }
    return ::CreateAcceleratorTableW(entries.data(), (int)entries.size());
}

void CMapKey2Cmd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(GetCount());
        for (POSITION pos = GetStartPosition(); pos != NULL;) {
            DWORD dwPacked = 0;
            UINT nCmdID = 0;
            GetNextAssoc(pos, dwPacked, nCmdID);
            ar << dwPacked << DWORD(nCmdID);
        }
        return;
    }
    // A pair takes two DWORDs, so a count of 3 needs at least 24 more bytes.
    const DWORD dwCount = ReadStoredCount(ar, 2 * sizeof(DWORD));
    CMapKey2Cmd loaded;
    for (DWORD i = 0; i < dwCount; ++i) {
        const DWORD dwPacked = ReadStoredKey(ar);
        DWORD dwCmdID = 0;
        ar >> dwCmdID;
        if (dwCmdID == 0)
            RefuseStoredValue();
        // If the archive repeats a key, the later pair wins.
        loaded.SetAt(dwPacked, dwCmdID);
    }
    AssignFrom(loaded);
}

// ---- CMapCmd2KeySet ----

bool CMapCmd2KeySet::GetKeySet(UINT nCmdID, CCmdKeySet& keySet) const { return Lookup(nCmdID, keySet) != FALSE; }

// Does nothing when the command already has the key, even if nIndex names another place.
void CMapCmd2KeySet::AddKey(UINT nCmdID, const CCmdKeyInfo& key, int nIndex)
{
    // operator[] makes an empty entry for a new command.
    (*this)[nCmdID].AddKey(key, nIndex);
}

void CMapCmd2KeySet::RemoveKey(UINT nCmdID, const CCmdKeyInfo& key)
{
    // Lookup fills a copy, so the shortened set has to be written back. A set that becomes empty
    // is dropped with its entry, so that removing the last key leaves no entry for the command.
    CCmdKeySet keySet;
    if (!Lookup(nCmdID, keySet) || !keySet.RemoveKey(key))
        return;
    if (keySet.IsEmpty())
        RemoveCommand(nCmdID);
    else
        SetAt(nCmdID, keySet);
}

void CMapCmd2KeySet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(GetCount());
        for (POSITION pos = GetStartPosition(); pos != NULL;) {
            UINT nCmdID = 0;
            CCmdKeySet keySet;
            GetNextAssoc(pos, nCmdID, keySet);
            ar << DWORD(nCmdID);
            keySet.Serialize(ar);
        }
        return;
    }
    // Each entry is at least a command id and a key count.
    const DWORD dwCount = ReadStoredCount(ar, 2 * sizeof(DWORD));
    // A throw from a bad id or from a nested key set leaves this map untouched, because nothing is
    // moved over until the loop ends.
    CMapCmd2KeySet loaded;
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwCmdID = 0;
        ar >> dwCmdID;
        if (dwCmdID == 0)
            RefuseStoredValue();
        CCmdKeySet keySet;
        keySet.Serialize(ar);
        loaded.SetAt(dwCmdID, keySet);
    }
    RemoveAll();
    for (POSITION pos = loaded.GetStartPosition(); pos != NULL;) {
        UINT nCmdID = 0;
        CCmdKeySet keySet;
        loaded.GetNextAssoc(pos, nCmdID, keySet);
        SetAt(nCmdID, keySet);
    }
}
