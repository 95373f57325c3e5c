// The node's archive form and its copies.
#include "ExtCustomize.h"
#include "ExtCustomizeArchiveObjects.h"

#include <memory>

namespace {
// How deep node loads nest on this thread.
thread_local int t_nLoadDepth = 0;

// Counts the node loads nested on this thread and ends a load that goes too deep before it can
// exhaust the stack. The test lets counts 0 to 64 pass, so a root and 64 levels below it load, and
// the next level throws.
class CLoadDepthGuard {
public:
    CLoadDepthGuard()
    {
        // The outermost node plus its children's levels.
        if (t_nLoadDepth > CExtCustomizeCmdTreeNode::kMaxLoadDepth)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Counted only after the check: a constructor that throws gets no destructor call, so
        // raising the count earlier would leave it one too high for later loads on the thread.
        t_nLoadDepth++;
    }
    ~CLoadDepthGuard() { t_nLoadDepth--; }
};

// The fewest bytes a stored child takes: a short class tag, three DWORDs,
// five empty narrow strings, four DWORDs, one string and the child count.
const ULONGLONG kMinChildBytes = 2 + 3 * 4 + 5 + 4 * 4 + 1 + 4;

// The present-bits of the four tips in the order they are stored.
const DWORD kTipBits[4] = {
    CExtCustomizeCmdTreeNode::nodeFlagExFirstKeyTip,
    CExtCustomizeCmdTreeNode::nodeFlagExSecondKeyTip,
    CExtCustomizeCmdTreeNode::nodeFlagExFirstScreenTip,
    CExtCustomizeCmdTreeNode::nodeFlagExSecondScreenTip,
};
} // namespace

void CExtCustomizeCmdTreeNode::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreTo(ar);
    else
        LoadFrom(ar);
}

// Writes the fields in exactly the order LoadFrom reads them; a change in one needs the same
// change in the other. Storing also updates the node's own two flag words.
void CExtCustomizeCmdTreeNode::StoreTo(CArchive& ar)
{
    CObject* const tips[4] = {m_pKeyTips[0], m_pKeyTips[1], m_pScreenTips[0], m_pScreenTips[1]};
    // The tip bits are worked out afresh from the tips held, so stale bits never reach the
    // archive. A first key tip with a second screen tip gives 0x01 | 0x10 = 0x11.
    DWORD dwFlagsEx = m_dwFlagsEx & ~nodeFlagExTipMask;
    for (int i = 0; i < 4; i++) {
        if (tips[i] != NULL)
            dwFlagsEx |= kTipBits[i];
    }
    m_dwFlagsEx = dwFlagsEx;
    // This bit tells the loader that a second flags word follows, so it must be settled before the
    // first word is written.
    if (dwFlagsEx != 0)
        m_dwFlags |= nodeFlagArchiveEx;
    else
        m_dwFlags &= ~nodeFlagArchiveEx;
    ar << (DWORD)m_nCmdIdBasic << (DWORD)m_nCmdIdEffective << m_dwFlags;
    if (dwFlagsEx != 0) {
        ar << dwFlagsEx;
        // A missing tip leaves no bytes behind; the loader knows from the bits alone which tips to
        // expect.
        for (CObject* pTip : tips) {
            if (pTip != NULL)
                ar.WriteObject(pTip);
        }
    }
    ar << m_strTextInToolbar << m_strTextInMenu << m_strTextUser << m_strTipText << m_strPopupText;
    // Only the low 32 bits are stored, which keeps the field the same size in 32-bit and 64-bit
    // builds.
    ar << (DWORD)(m_lParam & 0xFFFFFFFF);
    ar << m_nTextFieldWidth << m_nDropDownWidth << m_nDropDownHeightMax;
    ar << m_strValue;
    ar << (DWORD)GetNodeCount();
    // WriteObject stores the runtime class with each child, so a child of a derived class can be
    // made again as that class.
    for (int i = 0; i < GetNodeCount(); i++)
        ar.WriteObject(m_arrChildren[i]);
    m_iconCustomized.Serialize(ar);
}

void CExtCustomizeCmdTreeNode::LoadFrom(CArchive& ar)
{
    ExtCustomizeNoteObjectLoading(this);
    // Lives until the function returns, so the children read below count as one level deeper. The
    // destructor lowers the count on an exception too.
    CLoadDepthGuard depth;
    // The parent link stays: it says where the node sits, not what it holds.
    DeleteAllTips();
    DWORD dwCmdId = 0, dwCmdIdBasic = 0, dwFlags = 0;
    ar >> dwCmdId >> dwCmdIdBasic >> dwFlags;
    // The first stored id is the command id, which the member called basic holds; the second goes
    // to the effective one.
    m_nCmdIdBasic = dwCmdId;
    m_nCmdIdEffective = dwCmdIdBasic;
    m_dwFlags = dwFlags;
    // Cleared first because the archive holds a second word only when the flag says so; otherwise
    // the node's former bits would survive.
    m_dwFlagsEx = 0;
    if ((dwFlags & nodeFlagArchiveEx) != 0) {
        ar >> m_dwFlagsEx;
        for (int i = 0; i < 4; i++) {
            if ((m_dwFlagsEx & kTipBits[i]) == 0)
                continue;
            if (i < 2)
                m_pKeyTips[i] = static_cast<CExtCustomizeCmdKeyTip*>(
                    ExtCustomizeReadOwnedObject(ar, RUNTIME_CLASS(CExtCustomizeCmdKeyTip)));
            else
                m_pScreenTips[i - 2] = static_cast<CExtCustomizeCmdScreenTip*>(
                    ExtCustomizeReadOwnedObject(ar, RUNTIME_CLASS(CExtCustomizeCmdScreenTip)));
        }
    }
    ar >> m_strTextInToolbar >> m_strTextInMenu >> m_strTextUser >> m_strTipText >> m_strPopupText;
    DWORD dwValue = 0;
    ar >> dwValue;
    // The value comes back zero-extended: a stored 0xFFFFFFFF is 4294967295 in a 64-bit build, not
    // -1.
    m_lParam = (LPARAM)(ULONG_PTR)dwValue;
    ar >> m_nTextFieldWidth >> m_nDropDownWidth >> m_nDropDownHeightMax;
    ar >> m_strValue;
    // Makes a load into a node already in use replace its children instead of adding to them.
    RemoveNodes(0, -1);
    DWORD dwCount = 0;
    ar >> dwCount;
    // The smallest child comes to 2 + 12 + 5 + 16 + 1 + 4 = 40 bytes. The count is checked against
    // that before the loop reads a child, and kMinChildBytes must follow when the stored fields
    // change.
    ar.CheckCount(dwCount, kMinChildBytes);
    for (DWORD i = 0; i < dwCount; i++) {
        CObject* pChild = ExtCustomizeReadOwnedObject(ar, RUNTIME_CLASS(CExtCustomizeCmdTreeNode));
        // InsertNode sets the child's parent link, which is not in the archive. No site is passed,
        // so none is told about loaded children.
        InsertNode(NULL, static_cast<CExtCustomizeCmdTreeNode*>(pChild), -1);
    }
    m_iconCustomized.Serialize(ar);
}

void CExtCustomizeCmdTreeNode::AssignFrom(const CExtCustomizeCmdTreeNode* pOther)
{
    if (pOther == NULL || pOther == this)
        return;
    // The source may sit below this node, for instance when a menu takes over the content of its
    // own sub-menu.
    if (IsAncestorOf(pOther)) {
        // Removing the children would delete the source: copy it first.
        std::unique_ptr<CObject> pCopy(ExtCustomizeCloneObject(pOther));
        if (CExtCustomizeCmdTreeNode* pSource = DYNAMIC_DOWNCAST(CExtCustomizeCmdTreeNode, pCopy.get()))
            AssignFrom(pSource);
        // When no node comes out of the cloning, this node keeps its old content.
        return;
    }
    RemoveNodes(0, -1);
    m_nCmdIdBasic = pOther->m_nCmdIdBasic;
    m_nCmdIdEffective = pOther->m_nCmdIdEffective;
    m_dwFlags = pOther->m_dwFlags;
    m_dwFlagsEx = pOther->m_dwFlagsEx;
    for (int i = 0; i < 2; i++) {
        // True asks for a copy, so that each node owns and deletes its own tips. Index 0 is the
        // first tip of a kind, index 1 the second.
        SetKeyTip(pOther->m_pKeyTips[i], true, i == 0);
        SetScreenTip(pOther->m_pScreenTips[i], true, i == 0);
    }
    m_strTextInToolbar = pOther->m_strTextInToolbar;
    m_strTextInMenu = pOther->m_strTextInMenu;
    m_strTextUser = pOther->m_strTextUser;
    m_strTipText = pOther->m_strTipText;
    m_strPopupText = pOther->m_strPopupText;
    m_lParam = pOther->m_lParam;
    if (pOther->m_iconCustomized.IsEmpty())
        m_iconCustomized.Empty();
    else
        m_iconCustomized = pOther->m_iconCustomized;
    m_nTextFieldWidth = pOther->m_nTextFieldWidth;
    m_nDropDownWidth = pOther->m_nDropDownWidth;
    m_nDropDownHeightMax = pOther->m_nDropDownHeightMax;
    m_strValue = pOther->m_strValue;
    for (int i = 0; i < pOther->GetNodeCount(); i++) {
        CObject* pClone = ExtCustomizeCloneObject(pOther->m_arrChildren[i]);
        if (CExtCustomizeCmdTreeNode* pChild = DYNAMIC_DOWNCAST(CExtCustomizeCmdTreeNode, pClone))
            InsertNode(NULL, pChild, -1);
        else
            delete pClone;
    }
}

// The clone has no parent and belongs to the caller. The result is null when the site's factory
// makes no node.
CExtCustomizeCmdTreeNode* CExtCustomizeCmdTreeNode::CloneNode(CExtCustomizeSite* pSite, bool bWithChildren) const
{
    CExtCustomizeCmdTreeNode* pClone = NULL;
    if (pSite != NULL) {
        pClone = pSite->CreateCmdNode(m_nCmdIdBasic, m_nCmdIdEffective, NULL, m_dwFlags, m_strTextInToolbar,
                                      m_strTextInMenu, m_strTextUser, m_lParam, m_nTextFieldWidth,
                                      m_nDropDownWidth, m_nDropDownHeightMax);
        if (pClone == NULL)
            return NULL;
        // The factory keeps the ids as given, even a 0 beside another id.
        pClone->m_nCmdIdBasic = m_nCmdIdBasic;
        pClone->m_nCmdIdEffective = m_nCmdIdEffective;
        // The factory call takes no icon, so it is copied here; the constructor in the other
        // branch receives it directly.
        if (!m_iconCustomized.IsEmpty())
            pClone->m_iconCustomized = m_iconCustomized;
    } else {
        pClone = new CExtCustomizeCmdTreeNode(m_nCmdIdBasic, m_nCmdIdEffective, NULL, m_dwFlags, m_strTextInToolbar,
                                              m_strTextInMenu, m_strTextUser, m_lParam, &m_iconCustomized,
                                              m_nTextFieldWidth, m_nDropDownWidth, m_nDropDownHeightMax);
        // The constructor fills a 0 id from the other one: 0 and 500 would become 500 and 500.
        // Writing both again keeps the 0.
        pClone->m_nCmdIdBasic = m_nCmdIdBasic;
        pClone->m_nCmdIdEffective = m_nCmdIdEffective;
    }
    if (bWithChildren)
        pClone->CopyChildrenFrom(pSite, this);
    return pClone;
}
