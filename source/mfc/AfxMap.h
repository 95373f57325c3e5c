// CMap: a hash map holding keys and values by value.
//
// Iteration follows the classic hash-table walk, so it is deterministic:
// buckets 0 .. size-1 (bucket = HashKey(key) % size), and inside a bucket
// the newest entry first.
#pragma once
#include "AfxElements.h"

// Stores each key and value in its own CAssoc, chained from a bucket array that is first allocated
// by an insertion or by InitHashTable. Lookup and operator[] share Find, SetAt and loading go
// through operator[], and both iteration and storing step with NextAssoc. The bucket count changes
// only through InitHashTable, never by itself as entries are added, so chains lengthen with the
// count. An entry keeps its address until it is removed, which makes it usable as a POSITION and
// keeps references from operator[] valid when the table is resized.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
protected:
    // The full hash is kept, not the bucket number, so entries can be filed into a table of
    // another size without hashing their keys again.
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    enum { kDefaultHashTableSize = 17 };

    // The block size is kept for callers; entries are allocated one by one.
    explicit CMap(INT_PTR nBlockSize = 10)
        : m_pHashTable(NULL), m_nHashTableSize(kDefaultHashTableSize), m_nCount(0), m_nBlockSize(nBlockSize)
    {
    }
    ~CMap() override
    {
        RemoveAll();
    }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    // Inserts a default value when the key is new.
    VALUE& operator[](ARG_KEY key);
    // A new key first gets a default value and then the assignment; an existing key has its value
    // overwritten, so no key occurs twice.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the bucket count; entries already present are redistributed.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

    // The count, then per entry the key's and the value's stored form
    // (raw bytes unless SerializeElements is specialised).
    void Serialize(CArchive& ar) override;

protected:
    CAssoc* Find(ARG_KEY key, UINT& nHashValue) const;
    // The entry after p in iteration order, or NULL.
    CAssoc* NextAssoc(const CAssoc* p) const
    {
        CAssoc* next = p->pNext;
        // When the chain ends, the search goes on at the bucket after p's own. With 17 buckets and
        // hash 20, p sits in bucket 3 and the scan starts at 4; from bucket 16 it starts at 17, so
        // the loop does not run and NULL is returned.
        for (UINT b = p->nHashValue % m_nHashTableSize + 1; next == NULL && b < m_nHashTableSize; ++b)
            next = m_pHashTable[b];
        return next;
    }
    void AllocateTable(UINT hashSize);

    CAssoc** m_pHashTable;
    UINT m_nHashTableSize;
    INT_PTR m_nCount;
    INT_PTR m_nBlockSize;
};

// Replaces the bucket array and relinks the existing entries without copying them. hashSize must
// not be 0, because it divides the hash; InitHashTable rejects that value.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::AllocateTable(UINT hashSize)
{
    // The trailing parentheses set every bucket to NULL, which marks an empty chain. Allocating
    // before the old table is touched leaves the map intact if memory runs out.
    CAssoc** table = new (std::nothrow) CAssoc*[hashSize]();
    if (table == NULL)
        AfxThrowMemoryException();
    // Existing entries are re-filed oldest first within each old bucket, so
    // the new buckets keep newer entries in front.
    CAssoc* all = NULL;
    if (m_pHashTable != NULL) {
        // Pushing each entry onto the front of one temporary chain reverses its bucket, and the
        // refiling loop reverses it back. If hash 20 is newer than hash 3 in one bucket of 17, the
        // chain holds 3 before 20, and 20 ends up in front again.
        for (UINT b = m_nHashTableSize; b-- > 0;) {
            for (CAssoc* p = m_pHashTable[b]; p != NULL;) {
                CAssoc* next = p->pNext;
                p->pNext = all;
                all = p;
                p = next;
            }
        }
        delete[] m_pHashTable;
    }
    m_pHashTable = table;
    m_nHashTableSize = hashSize;
    while (all != NULL) {
        CAssoc* next = all->pNext;
        UINT bucket = all->nHashValue % hashSize;
        all->pNext = table[bucket];
        table[bucket] = all;
        all = next;
    }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    if (hashSize == 0)
        AfxThrowInvalidArgException();
    // An existing table is rebuilt even when bAllocNow is FALSE, since its entries are filed by
    // the old size. Without a table, only the size is noted for the first insertion.
    if (m_pHashTable != NULL || bAllocNow)
        AllocateTable(hashSize);
    else
        m_nHashTableSize = hashSize;
}

// Sets nHashValue even when it returns NULL, so operator[] can file a new entry without hashing
// the key again.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Find(ARG_KEY key, UINT& nHashValue) const
{
    nHashValue = HashKey<ARG_KEY>(key);
    if (m_pHashTable == NULL)
        return NULL;
    for (CAssoc* p = m_pHashTable[nHashValue % m_nHashTableSize]; p != NULL; p = p->pNext) {
        // Comparing the hashes first skips the key comparison for entries that merely share the
        // bucket, as hashes 3 and 20 do with 17 buckets.
        if (p->nHashValue == nHashValue && CompareElements(&p->key, &key))
            return p;
    }
    return NULL;
}

// Copies the value out and never inserts. When the key is missing, rValue keeps what it held
// before.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    UINT nHashValue;
    CAssoc* p = Find(key, nHashValue);
    if (p == NULL)
        return FALSE;
    rValue = p->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nHashValue;
    CAssoc* p = Find(key, nHashValue);
    if (p != NULL)
        return p->value;
    if (m_pHashTable == NULL)
        AllocateTable(m_nHashTableSize);
    // The entry is fully built before it is linked, so an exception from copying the key leaves
    // the chains and the count unchanged.
    p = new CAssoc{NULL, nHashValue, KEY(key), VALUE()};
    UINT bucket = nHashValue % m_nHashTableSize;
    p->pNext = m_pHashTable[bucket];
    m_pHashTable[bucket] = p;
    ++m_nCount;
    return p->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable == NULL)
        return FALSE;
    UINT nHashValue = HashKey<ARG_KEY>(key);
    // pp points to the link that leads to the entry, either the bucket slot or the previous
    // entry's pNext, so removing the first entry needs no special case.
    for (CAssoc** pp = &m_pHashTable[nHashValue % m_nHashTableSize]; *pp != NULL; pp = &(*pp)->pNext) {
        CAssoc* p = *pp;
        if (p->nHashValue == nHashValue && CompareElements(&p->key, &key)) {
            *pp = p->pNext;
            delete p;
            --m_nCount;
            return TRUE;
        }
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable != NULL) {
        for (UINT b = 0; b < m_nHashTableSize; ++b) {
            for (CAssoc* p = m_pHashTable[b]; p != NULL;) {
                CAssoc* next = p->pNext;
                delete p;
                p = next;
            }
        }
        delete[] m_pHashTable;
    }
    // Only the array goes; m_nHashTableSize stays, so the next insertion allocates the same number
    // of buckets.
    m_pHashTable = NULL;
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
POSITION CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetStartPosition() const
{
    if (m_pHashTable == NULL)
        return NULL;
    for (UINT b = 0; b < m_nHashTableSize; ++b) {
        if (m_pHashTable[b] != NULL)
            return (POSITION)m_pHashTable[b];
    }
    return NULL;
}

// Throws on a NULL position, so callers test it before each call, beginning with the one from
// GetStartPosition.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    CAssoc* p = (CAssoc*)rNextPosition;
    if (p == NULL)
        AfxThrowInvalidArgException();
    rKey = p->key;
    rValue = p->value;
    // The position moves on before the caller acts, so the key just returned may be removed during
    // the walk. Resizing the table in mid-walk changes the bucket order and can skip or repeat
    // entries.
    rNextPosition = (POSITION)NextAssoc(p);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(m_nCount);
        for (CAssoc* p = (CAssoc*)GetStartPosition(); p != NULL; p = NextAssoc(p)) {
            SerializeElements<KEY>(ar, &p->key, 1);
            SerializeElements<VALUE>(ar, &p->value, 1);
        }
    } else {
        DWORD_PTR nCount = ar.ReadCount();
        ar.CheckCount(nCount, AfxMinStoredSize<KEY>() + AfxMinStoredSize<VALUE>());
        while (nCount-- > 0) {
            KEY newKey = KEY();
            VALUE newValue = VALUE();
            SerializeElements<KEY>(ar, &newKey, 1);
            SerializeElements<VALUE>(ar, &newValue, 1);
            // Loading merges into the present contents: a key already in the map takes the loaded
            // value. Entries sharing a bucket are stored newest first, so reading them into an
            // empty map of the same size reverses their order.
            SetAt(newKey, newValue);
        }
    }
}
