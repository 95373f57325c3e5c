// Lists of window objects that forget an object the moment it dies, so no
// walk ever calls a freed object: a thread object's idle windows and each
// thread's frames. A list is named by any stable address of its owner.
#pragma once
#include "AfxCollections.h"

class CWnd;

void AFXAPI AfxWindowListAdd(const void* pList, CWnd* pWnd);
void AFXAPI AfxWindowListRemove(const void* pList, CWnd* pWnd);
BOOL AFXAPI AfxWindowListContains(const void* pList, CWnd* pWnd);
// The list's windows in the order they joined.
void AFXAPI AfxWindowListCopy(const void* pList, CPtrList& windows);
// An object dying: it leaves every list.
void AFXAPI AfxWindowListForget(CWnd* pWnd);
// A list's owner dying: the whole list goes.
void AFXAPI AfxWindowListDrop(const void* pList);
