// CList: a doubly linked list holding its elements by value; a POSITION is
// a node.
#pragma once
#include "AfxElements.h"

// Keeps values in separately allocated nodes linked both ways between m_pNodeHead and m_pNodeTail.
// Single insertions go through InsertBefore or InsertAfter and single removals through RemoveAt,
// so the links, the two end pointers and m_nCount change together there; RemoveAll resets them in
// one go. A POSITION is the node's address cast, so it stays valid while other elements come and
// go and dies with its own element. An empty list has both end pointers NULL and a count of 0. The
// class itself takes no lock.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    // The inserting methods fill this struct by brace initialisation, so the order of the members
    // matters. pPrev is NULL in the head node and pNext is NULL in the tail node.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The block size is kept for callers; nodes are allocated one by one.
    explicit CList(INT_PTR nBlockSize = 10)
        : m_pNodeHead(NULL), m_pNodeTail(NULL), m_nCount(0), m_nBlockSize(nBlockSize)
    {
    }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // On an empty list these throw CInvalidArgException.
    TYPE& GetHead() { return Require(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return Require(m_pNodeHead)->data; }
    TYPE& GetTail() { return Require(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return Require(m_pNodeTail)->data; }
    TYPE RemoveHead();
    TYPE RemoveTail();

    // The NULL position selects the head case of InsertBefore, which also handles the empty list.
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(NULL, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(NULL, newElement); }
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
    // Answer the element at rPosition and move it on (NULL after the end).
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, true)->data; }
    const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, true)->data; }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, false)->data; }
    const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, false)->data; }

    TYPE& GetAt(POSITION position) { return Require((CNode*)position)->data; }
    const TYPE& GetAt(POSITION position) const { return Require((CNode*)position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Require((CNode*)pos)->data = newElement; }
    void RemoveAt(POSITION position);

    // A NULL position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const;
    POSITION FindIndex(INT_PTR nIndex) const;

    void Serialize(CArchive& ar) override;

protected:
    // Shared NULL check of the accessors and removers. It catches only NULL: a POSITION whose
    // element was removed still passes and then points to freed memory.
    static CNode* Require(CNode* pNode)
    {
        if (pNode == NULL)
            AfxThrowInvalidArgException();
        return pNode;
    }
    // Moves rPosition before the caller sees the element, so the element just returned may be
    // removed without breaking the walk. In a list A, B, a step forward from A returns A and
    // leaves B in rPosition; the next returns B and leaves NULL, and a further call throws.
    static CNode* Step(POSITION& rPosition, bool forward)
    {
        CNode* pNode = Require((CNode*)rPosition);
        rPosition = (POSITION)(forward ? pNode->pNext : pNode->pPrev);
        return pNode;
    }

    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    INT_PTR m_nCount;
    INT_PTR m_nBlockSize;
};

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    CNode* pOld = (CNode*)position;
    // The element is copied before any link changes, so an exception from the allocation or the
    // copy leaves the list as it was.
    CNode* pNew = new CNode{NULL, NULL, TYPE(newElement)};
    if (pOld == NULL) {
        pNew->pNext = m_pNodeHead;
        if (m_pNodeHead != NULL)
            m_pNodeHead->pPrev = pNew;
        else
            m_pNodeTail = pNew;
        m_pNodeHead = pNew;
    } else {
        // The new node takes its own links from pOld first, because pOld->pPrev is overwritten
        // last. Inserting X before B in A, B gives A, X, B; with no predecessor, X becomes the
        // head instead.
        pNew->pPrev = pOld->pPrev;
        pNew->pNext = pOld;
        if (pOld->pPrev != NULL)
            pOld->pPrev->pNext = pNew;
        else
            m_pNodeHead = pNew;
        pOld->pPrev = pNew;
    }
    ++m_nCount;
    return (POSITION)pNew;
}

// Mirror image of InsertBefore: a NULL position appends behind the tail, and a node put behind the
// last one becomes the new tail.
template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    CNode* pOld = (CNode*)position;
    CNode* pNew = new CNode{NULL, NULL, TYPE(newElement)};
    if (pOld == NULL) {
        pNew->pPrev = m_pNodeTail;
        if (m_pNodeTail != NULL)
            m_pNodeTail->pNext = pNew;
        else
            m_pNodeHead = pNew;
        m_pNodeTail = pNew;
    } else {
        pNew->pNext = pOld->pNext;
        pNew->pPrev = pOld;
        if (pOld->pNext != NULL)
            pOld->pNext->pPrev = pNew;
        else
            m_pNodeTail = pNew;
        pOld->pNext = pNew;
    }
    ++m_nCount;
    return (POSITION)pNew;
}

// Joins the two neighbours around the node; where a neighbour is missing, the head or tail pointer
// moves instead. Removing the only element therefore sets both to NULL. A NULL position throws
// before anything changes.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* pOld = Require((CNode*)position);
    if (pOld->pPrev != NULL)
        pOld->pPrev->pNext = pOld->pNext;
    else
        m_pNodeHead = pOld->pNext;
    if (pOld->pNext != NULL)
        pOld->pNext->pPrev = pOld->pPrev;
    else
        m_pNodeTail = pOld->pPrev;
    --m_nCount;
    delete pOld;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* pNode = Require(m_pNodeHead);
    // The value has to leave the node before RemoveAt deletes it; the caller gets it by value, not
    // as a reference into the list.
    TYPE value(std::move(pNode->data));
    RemoveAt((POSITION)pNode);
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* pNode = Require(m_pNodeTail);
    TYPE value(std::move(pNode->data));
    RemoveAt((POSITION)pNode);
    return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    if (pNewList == NULL)
        AfxThrowInvalidArgException();
    // Backwards from the other list's tail, so it keeps its order at our
    // head; the count is taken first so adding a list to itself ends.
    INT_PTR n = pNewList->m_nCount;
    POSITION pos = pNewList->GetTailPosition();
    for (INT_PTR i = 0; i < n; ++i)
        AddHead(pNewList->GetPrev(pos));
}

// Appends copies in the same order and leaves the other list unchanged. The count is fixed up
// front because a list added to itself grows while it is walked: A, B becomes A, B, A, B after two
// rounds, where a loop running until NULL would never end.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    if (pNewList == NULL)
        AfxThrowInvalidArgException();
    INT_PTR n = pNewList->m_nCount;
    POSITION pos = pNewList->GetHeadPosition();
    for (INT_PTR i = 0; i < n; ++i)
        AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    CNode* pNode = m_pNodeHead;
    while (pNode != NULL) {
        // The link is read first, since pNode is gone after the delete.
        CNode* pNext = pNode->pNext;
        delete pNode;
        pNode = pNext;
    }
    m_pNodeHead = m_pNodeTail = NULL;
    m_nCount = 0;
}

// Linear search that starts behind startAfter, not at it, so passing the last hit back finds the
// next match. NULL starts at the head, and NULL comes back when nothing matches.
template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    CNode* pNode = startAfter == NULL ? m_pNodeHead : ((CNode*)startAfter)->pNext;
    for (; pNode != NULL; pNode = pNode->pNext) {
        if (CompareElements<TYPE>(&pNode->data, &searchValue))
            return (POSITION)pNode;
    }
    return NULL;
}

// Follows pNext nIndex times from the head, so index 0 is the head itself and the cost grows with
// the index. An index outside 0 to m_nCount - 1 gives NULL rather than an exception.
template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    CNode* pNode = m_pNodeHead;
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return (POSITION)pNode;
}

// Stores the count and then the elements from head to tail. Loading appends in that order and does
// not clear the list first, so elements already present stay in front.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(m_nCount);
        for (CNode* pNode = m_pNodeHead; pNode != NULL; pNode = pNode->pNext)
            SerializeElements<TYPE>(ar, &pNode->data, 1);
    } else {
        DWORD_PTR nCount = ar.ReadCount();
        // The count comes from the archive, so it is checked against the smallest stored size of
        // an element before the loop starts allocating nodes.
        ar.CheckCount(nCount, AfxMinStoredSize<TYPE>());
        while (nCount-- > 0) {
            TYPE newData = TYPE();
            SerializeElements<TYPE>(ar, &newData, 1);
            AddTail(newData);
        }
    }
}
