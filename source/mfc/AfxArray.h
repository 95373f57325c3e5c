// CArray: a growable array holding its elements by value.
#pragma once
#include "AfxElements.h"
#include <new>
#include <utility>

// Keeps its elements in one heap block where the first m_nSize slots hold constructed objects and
// the rest, up to m_nMaxSize, is raw memory. Adding, inserting, copying and loading set the size
// through SetSize, which gets room from Reallocate, and then assign into slots that are already
// live. Removal shifts the tail down and shortens the array itself. Reallocation moves the
// elements to another block, so pointers and references taken earlier stop being valid.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() : m_pData(NULL), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}
    // Copies are deep (element by element).
    CArray(const CArray& other) : CArray() { Copy(other); }
    CArray& operator=(const CArray& other)
    {
        Copy(other);
        return *this;
    }
    ~CArray() override { SetSize(0, -1); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    // Every index is checked: out of range throws CInvalidArgException.
    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement)
    {
        INT_PTR nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    // Answers the index of the first appended element.
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    // The count (WriteCount form), then the elements (raw bytes unless
    // SerializeElements is specialised).
    void Serialize(CArchive& ar) override;

protected:
    // Hands the index back so that accessors can check and subscript in one expression. On an
    // empty array even index 0 throws.
    INT_PTR CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
        return nIndex;
    }
    void Reallocate(INT_PTR nNewMax);

    TYPE* m_pData;
    INT_PTR m_nSize;
    INT_PTR m_nMaxSize;
    // 0 lets SetSize compute the growth step; a negative nGrowBy argument leaves this value as it
    // is.
    INT_PTR m_nGrowBy;
};

// Callers pass a capacity of at least m_nSize, and 0 only when no element is left, since the zero
// case frees the block without running destructors.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax)
{
    // Dividing the limit instead of multiplying the count keeps the test itself from wrapping.
    if (nNewMax < 0 || (ULONGLONG)nNewMax > ((ULONGLONG)-1 >> 1) / sizeof(TYPE))
        AfxThrowInvalidArgException();
    TYPE* pNewData = NULL;
    if (nNewMax > 0) {
        // Raw memory without constructors. A failed allocation throws before any element has
        // moved, so the old block stays intact.
        pNewData = (TYPE*)::operator new((size_t)nNewMax * sizeof(TYPE), std::nothrow);
        if (pNewData == NULL)
            AfxThrowMemoryException();
        // Moved one by one: elements may hold pointers into themselves.
        for (INT_PTR i = 0; i < m_nSize; ++i) {
            new (&pNewData[i]) TYPE(std::move(m_pData[i]));
            m_pData[i].~TYPE();
        }
    }
    ::operator delete(m_pData);
    m_pData = pNewData;
    m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    if (nNewSize > m_nMaxSize) {
        INT_PTR nGrow = m_nGrowBy;
        if (nGrow == 0) {
            // Grow by an eighth, at least 4 and at most 1024 elements.
            nGrow = m_nSize / 8;
            nGrow = nGrow < 4 ? 4 : (nGrow > 1024 ? 1024 : nGrow);
        }
        // A first block gets exactly the requested size unless m_nGrowBy is larger. With m_nGrowBy
        // 0, adding one by one gives capacity 1, then 5 (1 + the minimum of 4), then 9.
        INT_PTR nNewMax = m_pData == NULL ? (nNewSize > m_nGrowBy ? nNewSize : m_nGrowBy)
                                          : (nNewSize > m_nMaxSize + nGrow ? nNewSize : m_nMaxSize + nGrow);
        Reallocate(nNewMax);
    }
    // At most one of these two loops runs. New slots are value-initialised, so plain numbers start
    // at zero.
    for (INT_PTR i = m_nSize; i < nNewSize; ++i)
        new (&m_pData[i]) TYPE();
    for (INT_PTR i = nNewSize; i < m_nSize; ++i)
        m_pData[i].~TYPE();
    m_nSize = nNewSize;
    // Size zero gives the block back, whereas shrinking to any other size keeps the capacity.
    if (m_nSize == 0) {
        ::operator delete(m_pData);
        m_pData = NULL;
        m_nMaxSize = 0;
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize != m_nMaxSize)
        Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    // The new element may live inside this array: copy it before growing.
    TYPE value(newElement);
    // An index past the end fills the gap with default elements: size 3 and index 6 give size 7,
    // with 3 to 5 defaulted.
    if (nIndex >= m_nSize)
        SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(value);
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    if (this == &src)
        AfxThrowInvalidArgException();
    INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + src.m_nSize, -1);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
        m_pData[nOldSize + i] = src.m_pData[i];
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    SetSize(src.m_nSize, -1);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
        m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        AfxThrowInvalidArgException();
    // Copied first because newElement may refer to an element that growing or shifting would move.
    TYPE value(newElement);
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
    } else {
        INT_PTR nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        // Runs from the top down so that no element is overwritten before it has moved. Inserting
        // 2 at index 1 of 5 moves 4 to 6, 3 to 5, 2 to 4 and 1 to 3.
        for (INT_PTR i = nOldSize - 1; i >= nIndex; --i)
            m_pData[i + nCount] = std::move(m_pData[i]);
    }
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = value;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
{
    if (pNewArray == NULL || nStartIndex < 0)
        AfxThrowInvalidArgException();
    if (pNewArray->GetSize() == 0)
        return;
    // The copy lets an array be inserted into itself.
    CArray copy(*pNewArray);
    // Opens the whole gap in one shift by repeating the first element; the loop then overwrites
    // the other repeats.
    InsertAt(nStartIndex, copy.GetAt(0), copy.GetSize());
    for (INT_PTR i = 1; i < copy.GetSize(); ++i)
        m_pData[nStartIndex + i] = copy.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > m_nSize || nIndex + nCount < nIndex)
        AfxThrowInvalidArgException();
    // Removing 2 at index 1 of 6 moves 3 to 1, 4 to 2 and 5 to 3; slots 4 and 5 are then
    // destroyed.
    for (INT_PTR i = nIndex + nCount; i < m_nSize; ++i)
        m_pData[i - nCount] = std::move(m_pData[i]);
    for (INT_PTR i = m_nSize - nCount; i < m_nSize; ++i)
        m_pData[i].~TYPE();
    // The capacity stays even when nothing is left; FreeExtra or RemoveAll releases it.
    m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(m_nSize);
    } else {
        DWORD_PTR nCount = ar.ReadCount();
        // Checked before SetSize so that a damaged count fails here rather than causing a huge
        // allocation.
        ar.CheckCount(nCount, AfxMinStoredSize<TYPE>());
        SetSize((INT_PTR)nCount, -1);
    }
    // Serves both directions; when loading, SetSize has already constructed the elements that are
    // filled here.
    SerializeElements<TYPE>(ar, m_pData, m_nSize);
}
