// CImageList: a common-controls image list. A list made with Create or
// Attach is destroyed with the object; the shared system image list (from
// SHGetFileInfo) must be given back with Detach before that. FromHandle
// gives temporaries of the calling thread that never destroy the list.
#pragma once
#include "AfxObject.h"
#include <commctrl.h>

class CBitmap;

class CImageList : public CObject {
    DECLARE_DYNCREATE(CImageList)
public:
    CImageList() : m_hImageList(NULL) {}
    ~CImageList() override;

    HIMAGELIST m_hImageList;

    operator HIMAGELIST() const { return GetSafeHandle(); }
    HIMAGELIST GetSafeHandle() const { return SafeHandle(this); }
    static HIMAGELIST PASCAL SafeHandle(const CImageList* pList)
    {
        return pList != NULL ? pList->m_hImageList : NULL;
    }

    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    int GetImageCount() const;
    // A bitmap whose pixels of crMask become transparent; -1 on failure.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(HICON hIcon);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    int Replace(int nImage, HICON hIcon);
    BOOL Remove(int nImage);
};
