// The node's tree operations: children in, out, swapped and searched.
#include "ExtCustomize.h"

#include <memory>

// Changes the back pointer alone: neither parent's child array is touched, so the caller must keep
// the arrays in step. Until then the new parent's GetNodeIndex answers -1 for this node.
CExtCustomizeCmdTreeNode* CExtCustomizeCmdTreeNode::SetParentNode(CExtCustomizeCmdTreeNode* pParent)
{
    CExtCustomizeCmdTreeNode* pOld = m_pParentNode;
    m_pParentNode = pParent;
    return pOld;
}

int CExtCustomizeCmdTreeNode::CopyChildrenFrom(CExtCustomizeSite* pSite, const CExtCustomizeCmdTreeNode* pOther)
{
    if (pOther != NULL && IsAncestorOf(pOther)) {
        // Removing the children would delete the source: clone it first.
        std::unique_ptr<CExtCustomizeCmdTreeNode> pSource(pOther->CloneNode(NULL, true));
        // The temporary copy lives until its children have in turn been cloned into this node,
        // then unique_ptr frees it.
        return CopyChildrenFrom(pSite, pSource.get());
    }
    // The old children go before the null test, so a null source leaves the node empty and answers
    // 0.
    RemoveNodes(0, -1);
    if (pOther == NULL || pOther == this)
        return 0;
    int nCopied = 0;
    for (int i = 0; i < pOther->GetNodeCount(); i++) {
        CExtCustomizeCmdTreeNode* pClone = pOther->m_arrChildren[i]->CloneNode(pSite, true);
        if (pClone == NULL)
            continue;
        InsertNode(pSite, pClone, -1);
        nCopied++;
    }
    return nCopied;
}

// On success this node owns pNode, and RemoveNodes will delete it. On -1 nothing has changed and
// the caller still owns it.
int CExtCustomizeCmdTreeNode::InsertNode(CExtCustomizeSite* pSite, CExtCustomizeCmdTreeNode* pNode, int nPos)
{
    // A node never becomes its own child or its ancestor's.
    if (pNode == NULL || pNode == this || pNode->IsAncestorOf(this))
        return -1;
    // A node coming from another parent is unhooked without being deleted. Left in both arrays, it
    // would be deleted twice.
    if (pNode->m_pParentNode != NULL && pNode->m_pParentNode != this)
        pNode->RemoveSelf(pSite, false);
    else if (pNode->m_pParentNode == this) {
        const int nOld = GetNodeIndex(pNode);
        if (nOld >= 0)
            m_arrChildren.RemoveAt(nOld);
    }
    // The count is taken after a move within the same parent has removed the node, so nPos refers
    // to the shortened array. With children A, B, C, inserting A at 2 first leaves B, C and then
    // gives B, C, A.
    const int nCount = GetNodeCount();
    if (nPos < 0 || nPos > nCount)
        nPos = nCount;
    m_arrChildren.InsertAt(nPos, pNode);
    pNode->m_pParentNode = this;
    // RemoveNodes does not clear this flag, so IsPopupNode stays true after the last child is
    // gone.
    m_dwFlags |= nodeFlagMenuTracks;
    if (pSite != NULL)
        pSite->OnNodeInserted(this);
    return nPos;
}

// Deletes the children as well as their slots. A negative count means up to the end, and the
// answer is the number of slots removed.
int CExtCustomizeCmdTreeNode::RemoveNodes(int nStart, int nCount)
{
    const int nSize = GetNodeCount();
    if (nCount == 0 || nSize == 0 || nStart < 0 || nStart >= nSize)
        return 0;
    // Comparing with the remainder avoids overflow in nStart + nCount. With 5 children, start 3
    // and count 10 become 2.
    if (nCount < 0 || nCount > nSize - nStart)
        nCount = nSize - nStart;
    for (int i = nStart; i < nStart + nCount; i++) {
        CExtCustomizeCmdTreeNode* pChild = m_arrChildren[i];
        // Slot and back pointer are cleared before the delete, so neither side can reach the other
        // while the child is destroyed. The slots close up after the loop, which keeps the indexes
        // steady.
        m_arrChildren[i] = NULL;
        if (pChild != NULL) {
            pChild->m_pParentNode = NULL;
            delete pChild;
        }
    }
    m_arrChildren.RemoveAt(nStart, nCount);
    return nCount;
}

// Deletes this node on either path, so the caller must not use it afterwards. The code after
// RemoveNodes works with locals for the same reason.
void CExtCustomizeCmdTreeNode::RemoveSelf(bool bClearNextGroup)
{
    CExtCustomizeCmdTreeNode* pParent = m_pParentNode;
    const int nIndex = pParent != NULL ? pParent->GetNodeIndex(this) : -1;
    if (nIndex < 0) {
        delete this;
        return;
    }
    const int nCount = pParent->GetNodeCount();
    pParent->RemoveNodes(nIndex, 1);
    // nCount is the size before removal, so the test asks whether a sibling followed. That sibling
    // has now slid into nIndex.
    if (bClearNextGroup && nIndex + 1 < nCount)
        pParent->m_arrChildren[nIndex]->ModifyFlags(0, nodeFlagGroupStart);
}

// Takes the node out of its parent without destroying it. With bDelete false the caller becomes
// the owner, which is how InsertNode moves a node between parents.
void CExtCustomizeCmdTreeNode::RemoveSelf(CExtCustomizeSite* pSite, bool bDelete)
{
    (void)pSite;
    if (m_pParentNode != NULL) {
        const int nIndex = m_pParentNode->GetNodeIndex(this);
        if (nIndex >= 0)
            m_pParentNode->m_arrChildren.RemoveAt(nIndex);
        m_pParentNode = NULL;
    }
    if (bDelete)
        delete this;
}

// Flag bits in dwMask stay with the position, while the other bits travel with the node. If the
// mask is one bit that just the first node has, the second node gets it and the first loses it.
void CExtCustomizeCmdTreeNode::SwapNodes(int nIndex1, int nIndex2, DWORD dwMask)
{
    if (nIndex1 == nIndex2)
        return;
    const int nCount = GetNodeCount();
    if (nIndex1 < 0 || nIndex1 >= nCount || nIndex2 < 0 || nIndex2 >= nCount)
        AfxThrowInvalidArgException();
    CExtCustomizeCmdTreeNode* pFirst = m_arrChildren[nIndex1];
    CExtCustomizeCmdTreeNode* pSecond = m_arrChildren[nIndex2];
    m_arrChildren[nIndex1] = pSecond;
    m_arrChildren[nIndex2] = pFirst;
    if (dwMask != 0) {
        // Both sets of bits are read before either node is modified, otherwise the second would
        // receive its own bits back.
        const DWORD dwFirstBits = pFirst->GetFlags() & dwMask;
        const DWORD dwSecondBits = pSecond->GetFlags() & dwMask;
        pFirst->ModifyFlags(dwSecondBits, dwMask & ~dwSecondBits);
        pSecond->ModifyFlags(dwFirstBits, dwMask & ~dwFirstBits);
    }
}

CExtCustomizeCmdTreeNode* CExtCustomizeCmdTreeNode::ElementAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetNodeCount())
        AfxThrowInvalidArgException();
    return m_arrChildren[nIndex];
}

int CExtCustomizeCmdTreeNode::GetNodeIndex(const CExtCustomizeCmdTreeNode* pNode) const
{
    // The back pointer rejects foreign nodes without a scan. The scan can still fail if
    // SetParentNode was called without an array change.
    if (pNode == NULL || pNode->m_pParentNode != this)
        return -1;
    for (int i = 0; i < GetNodeCount(); i++) {
        if (m_arrChildren[i] == pNode)
            return i;
    }
    return -1;
}

int CExtCustomizeCmdTreeNode::GetOwnIndex() const
{
    return m_pParentNode != NULL ? m_pParentNode->GetNodeIndex(this) : -1;
}

// Both ends of the range are included. A matching child takes its whole subtree with it but counts
// as one.
int CExtCustomizeCmdTreeNode::RemoveCommandRange(UINT nLow, UINT nHigh, bool bBasic, bool bDeep)
{
    int nRemoved = 0;
    for (int i = 0; i < GetNodeCount();) {
        CExtCustomizeCmdTreeNode* pChild = m_arrChildren[i];
        const UINT nID = pChild->GetCmdID(bBasic);
        if (nID >= nLow && nID <= nHigh) {
            nRemoved += RemoveNodes(i, 1);
            // The next sibling has slid into slot i, so the index must not advance.
            continue;
        }
        if (bDeep)
            nRemoved += pChild->RemoveCommandRange(nLow, nHigh, bBasic, true);
        i++;
    }
    return nRemoved;
}

template <class Match>
int CExtCustomizeCmdTreeNode::SearchChildren(int nFirst, int nStep, Match match)
{
    // A start outside the array, such as -1 for an empty node, skips the loop and gives -1. The
    // step must not be 0.
    for (int i = nFirst; i >= 0 && i < GetNodeCount(); i += nStep) {
        if (match(m_arrChildren[i]))
            return i;
    }
    return -1;
}

namespace {
// Where a forward search after an index starts: 0 for an index outside.
int ForwardStart(int nAfter, int nCount)
{
    // With 3 children, -1 starts at 0 and 1 starts at 2. After 2 the start is 3, so the search
    // ends without wrapping round.
    return nAfter < 0 || nAfter >= nCount ? 0 : nAfter + 1;
}

// Where a backward search before an index starts: the last child for an
// index outside.
int BackwardStart(int nBefore, int nCount)
{
    // With 3 children, -1 starts at 2 and 2 starts at 1. Before 0 the start is -1, so nothing is
    // found.
    return nBefore < 0 || nBefore >= nCount ? nCount - 1 : nBefore - 1;
}

// The text a text search compares in a mode.
CString SearchedText(CExtCustomizeCmdTreeNode* pNode, int nMode)
{
    if (nMode == 0)
        return pNode->GetToolbarText(NULL, false);
    if (nMode == 1)
        return pNode->GetMenuText(NULL);
    return pNode->GetThirdText();
}
} // namespace

int CExtCustomizeCmdTreeNode::SearchNodeByText(LPCTSTR strText, int nMode, int nAfter)
{
    // A null text searches for an empty one. The comparison is exact, including case.
    const CString sText = strText != NULL ? strText : L"";
    return SearchChildren(ForwardStart(nAfter, GetNodeCount()), 1,
                          [&](CExtCustomizeCmdTreeNode* p) { return SearchedText(p, nMode) == sText; });
}

int CExtCustomizeCmdTreeNode::SearchNodeByTextBackward(LPCTSTR strText, int nMode, int nBefore)
{
    const CString sText = strText != NULL ? strText : L"";
    return SearchChildren(BackwardStart(nBefore, GetNodeCount()), -1,
                          [&](CExtCustomizeCmdTreeNode* p) { return SearchedText(p, nMode) == sText; });
}

int CExtCustomizeCmdTreeNode::SearchNodeByCmdID(UINT nCmdID, int nAfter, bool bBasic)
{
    return SearchChildren(ForwardStart(nAfter, GetNodeCount()), 1,
                          [&](CExtCustomizeCmdTreeNode* p) { return p->GetCmdID(bBasic) == nCmdID; });
}

int CExtCustomizeCmdTreeNode::SearchNodeByCmdIDBackward(UINT nCmdID, int nBefore, bool bBasic)
{
    return SearchChildren(BackwardStart(nBefore, GetNodeCount()), -1,
                          [&](CExtCustomizeCmdTreeNode* p) { return p->GetCmdID(bBasic) == nCmdID; });
}

// Direct children are tried before anything deeper, so a match at this level wins over one nested
// in an earlier child.
CExtCustomizeCmdTreeNode* CExtCustomizeCmdTreeNode::FindNodeByCmdID(UINT nCmdID, int nAfter, bool bBasic, bool bDeep)
{
    const int nIndex = SearchNodeByCmdID(nCmdID, nAfter, bBasic);
    if (nIndex >= 0)
        return m_arrChildren[nIndex];
    if (!bDeep)
        return NULL;
    // nAfter does not limit this pass: the subtrees of children at or before it are searched too.
    for (int i = 0; i < GetNodeCount(); i++) {
        if (CExtCustomizeCmdTreeNode* pFound = m_arrChildren[i]->FindNodeByCmdID(nCmdID, -1, bBasic, true))
            return pFound;
    }
    return NULL;
}

// Climbs the parent pointers from pNode, so the cost is its depth. A node is not its own ancestor.
bool CExtCustomizeCmdTreeNode::IsAncestorOf(const CExtCustomizeCmdTreeNode* pNode) const
{
    if (pNode == NULL || pNode == this)
        return false;
    for (const CExtCustomizeCmdTreeNode* p = pNode->m_pParentNode; p != NULL; p = p->m_pParentNode) {
        if (p == this)
            return true;
    }
    return false;
}

bool CExtCustomizeCmdTreeNode::IsPopupNode() const
{
    const DWORD dwPopupBits =
        nodeFlagMenuTracks | nodeFlagColorPopup | nodeFlagPopupWithCommand | nodeFlagTextFieldListBox | nodeFlagDateField;
    return (m_dwFlags & dwPopupBits) != 0 || GetNodeCount() > 0;
}
