// Image lists of the tree and list controls, handed out as wrappers.
#include "AfxCtrlCommon.h"
#include "AfxImageList.h"

// Assigns and reads the image lists of tree and list controls by message, wrapping the handles
// that come back. Both setters return the list that was replaced, and a null argument removes the
// current one.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    HIMAGELIST hOld = (HIMAGELIST)::SendMessageW(m_hWnd, TVM_SETIMAGELIST, nImageListType,
                                                 (LPARAM)(pImageList != NULL ? pImageList->GetSafeHandle() : NULL));
    return CImageList::FromHandle(hOld);
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const
{
    return CImageList::FromHandle((HIMAGELIST)::SendMessageW(m_hWnd, TVM_GETIMAGELIST, nImageListType, 0));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // Unless the control has the LVS_SHAREIMAGELISTS style, it destroys its image lists along with
    // itself.
    HIMAGELIST hOld = (HIMAGELIST)::SendMessageW(m_hWnd, LVM_SETIMAGELIST, nImageListType,
                                                 (LPARAM)(pImageList != NULL ? pImageList->GetSafeHandle() : NULL));
    return CImageList::FromHandle(hOld);
}

CImageList* CListCtrl::GetImageList(int nImageListType) const
{
    return CImageList::FromHandle((HIMAGELIST)::SendMessageW(m_hWnd, LVM_GETIMAGELIST, nImageListType, 0));
}
