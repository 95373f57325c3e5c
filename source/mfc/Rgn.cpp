// CRgn: creating and combining regions.
#include "AfxGdi.h"

// Wraps the GDI region calls for CRgn. The creating methods pass the new handle straight to
// AttachCreated and return its answer, while CombineRgn writes into a region that this object must
// already hold.
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return AttachCreated(::CreateRectRgn(x1, y1, x2, y2)); }

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return AttachCreated(::CreateRectRgnIndirect(lpRect)); }

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return AttachCreated(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) { return AttachCreated(::CreateEllipticRgnIndirect(lpRect)); }

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return AttachCreated(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return AttachCreated(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

BOOL CRgn::CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData)
{
    return AttachCreated(::ExtCreateRegion(lpXForm, (DWORD)nCount, pRgnData));
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    HRGN hSource1 = (HRGN)pRgn1->GetSafeHandle();
    HRGN hSource2 = (HRGN)pRgn2->GetSafeHandle();
    // GDI stores the result in an existing region, so an empty object cannot receive one. The
    // second source may be missing for RGN_COPY alone, which reads just the first. ERROR is also
    // GDI's own failure value.
    if (m_hObject == NULL || hSource1 == NULL || (hSource2 == NULL && nCombineMode != RGN_COPY))
        return ERROR;
    return ::CombineRgn((HRGN)m_hObject, hSource1, hSource2, nCombineMode);
}
