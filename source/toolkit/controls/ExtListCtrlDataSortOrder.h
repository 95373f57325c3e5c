// The list control's sort order: sort keys (column and direction), most
// significant first, creatable by name and stored in an archive as a 32-bit
// count followed by each key's 32-bit column and one flag byte.
// Header-only: the start-up code registers the class and must not need the
// controls library for it.
#pragma once
#include <afxwin.h>

class CExtListCtrlDataSortOrder : public CObject {
    DECLARE_SERIAL(CExtListCtrlDataSortOrder)
public:
    struct COLUMN_INFO {
        LONG m_nColNo;
        bool m_bAscending : 1;

        COLUMN_INFO() : m_nColNo(-1), m_bAscending(true) {}
        COLUMN_INFO(const COLUMN_INFO& other) : m_nColNo(other.m_nColNo), m_bAscending(other.m_bAscending) {}
        COLUMN_INFO& operator=(const COLUMN_INFO& other)
        {
            m_nColNo = other.m_nColNo;
            m_bAscending = other.m_bAscending;
            return *this;
        }

        // The column (4 bytes), then a flag byte of which only bit 0 counts.
        void Serialize(CArchive& ar)
        {
            if (ar.IsStoring()) {
                ar << m_nColNo;
                ar << (BYTE)(m_bAscending ? 1 : 0);
            } else {
                BYTE nFlags = 0;
                ar >> m_nColNo;
                ar >> nFlags;
                m_bAscending = (nFlags & 1) != 0;
            }
        }
    };

    CArray<COLUMN_INFO, const COLUMN_INFO&> m_arrSortColumns;

    CExtListCtrlDataSortOrder() {}
    ~CExtListCtrlDataSortOrder() override
    {
        m_arrSortColumns.RemoveAll();
        m_arrSortColumns.FreeExtra();
    }

    // Loading empties the order first; a short archive throws end of file
    // from the reads and the keys read before stay.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            const DWORD nCount = (DWORD)m_arrSortColumns.GetSize();
            ar << nCount;
            for (DWORD i = 0; i < nCount; i++)
                m_arrSortColumns.ElementAt((INT_PTR)i).Serialize(ar);
            return;
        }
        m_arrSortColumns.RemoveAll();
        DWORD nCount = 0;
        ar >> nCount;
        for (DWORD i = 0; i < nCount; i++) {
            COLUMN_INFO key;
            key.Serialize(ar);
            m_arrSortColumns.Add(key);
        }
    }
};
