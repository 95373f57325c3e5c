// CGdiObject: ownership of a GDI handle and the handle maps of GDI objects.
#include "AfxGdi.h"
#include "AfxException.h"
#include "AfxHandleMap.h"

// Ties a GDI handle to a C++ object that owns it and deletes it on destruction. Attach records the
// pair in the permanent map and Detach removes it, so FromHandle can return the owner of a known
// handle. For an unknown handle FromHandle makes a wrapper that only borrows it.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {
// A temporary wrapper of the class that matches the handle, so that casts to
// CFont*, CPen*... of FromHandle results are sound.
CObject* AFXAPI NewTemporaryGdiObject(HANDLE h)
{
    CGdiObject* pObject;
    switch (::GetObjectType((HGDIOBJ)h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: pObject = new CPen; break;
    case OBJ_BRUSH: pObject = new CBrush; break;
    case OBJ_FONT: pObject = new CFont; break;
    case OBJ_BITMAP: pObject = new CBitmap; break;
    case OBJ_PAL: pObject = new CPalette; break;
    case OBJ_REGION: pObject = new CRgn; break;
    default: pObject = new CGdiObject; break;
    }
    pObject->m_hObject = (HGDIOBJ)h;
    return pObject;
}

// With the handle NULL, DeleteObject in the destructor returns early, so a borrowed GDI object
// outlives its wrapper.
void AFXAPI ReleaseTemporaryGdiObject(CObject* pObject) { static_cast<CGdiObject*>(pObject)->m_hObject = NULL; }
}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return static_cast<CGdiObject*>(AfxFromHandle(afxHandleGdiObject, hObject, &NewTemporaryGdiObject, &ReleaseTemporaryGdiObject));
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // An object that holds a handle refuses another, as overwriting the first would leak it.
    if (hObject == NULL || m_hObject != NULL)
        return FALSE;
    m_hObject = hObject;
    AfxSetPermanentHandle(afxHandleGdiObject, hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    AfxForgetHandle(afxHandleGdiObject, hObject, this);
    m_hObject = NULL;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    // Detach runs first, so the map entry is gone before the system can hand out the same handle
    // value again.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::AttachCreated(HGDIOBJ hObject)
{
    if (hObject == NULL)
        return FALSE;
    // When Attach refuses, the new handle has no owner, so it is deleted here and callers need no
    // cleanup.
    if (!Attach(hObject)) {
        ::DeleteObject(hObject);
        return FALSE;
    }
    return TRUE;
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectW(m_hObject, nCount, lpObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }
