// CImageList: ownership, handle maps and images.
#include "AfxImageList.h"
#include "AfxGdi.h"
#include "AfxHandleMap.h"

// Wraps an image list handle in an object that owns it and destroys it on destruction. Create and
// Attach enter the object in the permanent map, Detach takes it out, and FromHandle returns the
// owner or else a temporary wrapper that does not own the list. The image methods pass the held
// handle straight to the common controls and return their result.
IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {
CObject* AFXAPI NewTemporaryImageList(HANDLE h)
{
    CImageList* pList = new CImageList;
    pList->m_hImageList = (HIMAGELIST)h;
    return pList;
}

// The destructor calls DeleteImageList, which does nothing once the handle is NULL, so the
// borrowed list survives.
void AFXAPI ReleaseTemporaryImageList(CObject* pObject) { static_cast<CImageList*>(pObject)->m_hImageList = NULL; }
}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    return static_cast<CImageList*>(
        AfxFromHandle(afxHandleImageList, hImageList, &NewTemporaryImageList, &ReleaseTemporaryImageList));
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == NULL || m_hImageList != NULL)
        return FALSE;
    m_hImageList = hImageList;
    AfxSetPermanentHandle(afxHandleImageList, hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    AfxForgetHandle(afxHandleImageList, hImageList, this);
    m_hImageList = NULL;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL)
        return FALSE;
    // Detach gives up the map entry and the member first, so neither refers to a list that is
    // being destroyed.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    HIMAGELIST hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    if (hImageList == NULL)
        return FALSE;
    // If this object already holds a list, that one is kept and the new one is destroyed.
    if (!Attach(hImageList)) {
        ImageList_Destroy(hImageList);
        return FALSE;
    }
    return TRUE;
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    // Pixels of colour crMask become the transparent part, so no mask bitmap is needed.
    return ImageList_AddMasked(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), crMask);
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Add(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), (HBITMAP)pbmMask->GetSafeHandle());
}

// Index -1 appends the icon; Replace passes a real index to the same function.
int CImageList::Add(HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, (HBITMAP)pbmImage->GetSafeHandle(),
                             (HBITMAP)pbmMask->GetSafeHandle());
}

int CImageList::Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }

// Later images move down by one: after removing 2, the former image 3 is image 2. Indexes held
// elsewhere must be adjusted.
BOOL CImageList::Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
