// Handle maps: from a Win32 handle to the framework object that wraps it.
//
// Permanent map: one per kind for the whole process, behind a short lock, so
// any thread finds the object that owns a window (workers send to UI windows
// through their CWnd objects). Filled by creation, Attach and subclassing.
//
// Temporary maps: per thread. FromHandle of a handle without a permanent
// object makes a wrapper that never destroys the handle; the thread deletes
// these wrappers at idle (AfxDeleteTempMaps) or when it ends.
#pragma once
#include "AfxObject.h"

struct AFX_THREAD_STATE;

enum AFX_HANDLE_KIND {
    afxHandleWnd,
    afxHandleDC,
    afxHandleGdiObject,
    afxHandleMenu,
    afxHandleImageList,
    afxHandleKinds
};

// Makes a new wrapper holding the handle (not owning it).
typedef CObject*(AFXAPI* AFX_PFN_NEW_TEMPORARY)(HANDLE h);
// Clears the wrapper's handle(s) so deleting it never destroys them.
typedef void(AFXAPI* AFX_PFN_RELEASE_TEMPORARY)(CObject* pObject);

void AFXAPI AfxSetPermanentHandle(AFX_HANDLE_KIND kind, HANDLE h, CObject* pObject);
void AFXAPI AfxRemovePermanentHandle(AFX_HANDLE_KIND kind, HANDLE h);
CObject* AFXAPI AfxLookupPermanentHandle(AFX_HANDLE_KIND kind, HANDLE h);
// Removes the permanent entry of h only while it holds pObject (one lock hold).
void AFXAPI AfxRemovePermanentHandleOf(AFX_HANDLE_KIND kind, HANDLE h, CObject* pObject);

// This thread's temporary wrapper of the handle, or NULL.
CObject* AFXAPI AfxLookupTemporaryHandle(AFX_HANDLE_KIND kind, HANDLE h);
// The permanent object, else this thread's temporary one, else a new
// temporary one. A NULL handle gives NULL.
CObject* AFXAPI AfxFromHandle(AFX_HANDLE_KIND kind, HANDLE h, AFX_PFN_NEW_TEMPORARY pfnNew,
                              AFX_PFN_RELEASE_TEMPORARY pfnRelease);
// Forgets a temporary wrapper whose handle was detached: it is no longer
// deleted at idle (its owner deletes it).
void AFXAPI AfxRemoveTemporaryHandle(AFX_HANDLE_KIND kind, HANDLE h);

// Forgets the entries of h that hold pObject: the permanent one and the
// calling thread's temporary one (a detached temporary belongs to whoever
// detached it). Entries of other objects stay. A NULL handle does nothing.
void AFXAPI AfxForgetHandle(AFX_HANDLE_KIND kind, HANDLE h, CObject* pObject);

// Deletes the calling thread's temporary wrappers of every kind.
void AFXAPI AfxDeleteTempMaps();
// Number of the calling thread's temporary wrappers of one kind.
INT_PTR AFXAPI AfxGetTempMapCount(AFX_HANDLE_KIND kind);
// Frees a thread's temporary wrappers and their maps (at thread exit).
void AFXAPI AfxFreeTempMaps(AFX_THREAD_STATE* pState);
