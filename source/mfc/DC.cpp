// CDC: its two handles, the handle maps, state, selection, clipping and
// coordinates.
#include "AfxDC.h"
#include "AfxHandleMap.h"

// Wraps a device context through two handles: output goes to m_hDC, while most queries ask
// m_hAttribDC. They are normally equal, but may differ or be null. Setters go through SetOnBoth,
// which keeps both in step and answers for the attribute handle. Attach enters the object in the
// handle map and Detach takes it out; an object that still holds an output handle when destroyed
// deletes that DC.
IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {
CObject* AFXAPI NewTemporaryDC(HANDLE h)
{
    CDC* pDC = new CDC;
    // The handles are set directly, without Attach, so the temporary wrapper is not entered as the
    // permanent owner.
    pDC->m_hDC = pDC->m_hAttribDC = (HDC)h;
    return pDC;
}

void AFXAPI ReleaseTemporaryDC(CObject* pObject)
{
    CDC* pDC = static_cast<CDC*>(pObject);
    // Clearing the handles keeps the destructor from deleting a DC that the temporary wrapper
    // merely borrowed.
    pDC->m_hDC = pDC->m_hAttribDC = NULL;
}

// A state setter reaches the output handle (when it is another one) and the
// attribute handle; the attribute handle's previous value is the answer.
template <class R, class F>
R SetOnBoth(const CDC* pDC, F set)
{
    // This default is the answer when both handles are null.
    R old = R();
    HDC hDC = pDC->m_hDC;
    HDC hAttribDC = pDC->m_hAttribDC;
    // Equal handles must be set only once. A second call would report the new value as the
    // previous one, and an offset would be applied twice.
    if (hDC != NULL && hDC != hAttribDC)
        old = set(hDC);
    if (hAttribDC != NULL)
        old = set(hAttribDC);
    return old;
}
}  // namespace

CDC::~CDC()
{
    if (m_hDC != NULL)
        ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return static_cast<CDC*>(AfxFromHandle(afxHandleDC, hDC, &NewTemporaryDC, &ReleaseTemporaryDC));
}

BOOL CDC::Attach(HDC hDC)
{
    // An object that already holds a DC refuses another, so the first one is not lost.
    if (hDC == NULL || m_hDC != NULL)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    AfxSetPermanentHandle(afxHandleDC, hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    // The handle is read before the releases so that it can still be returned. From here on the
    // caller owns the DC.
    HDC hDC = m_hDC;
    AfxForgetHandle(afxHandleDC, hDC, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    HDC hDC = ::CreateCompatibleDC(pDC->GetSafeHdc());
    if (hDC == NULL)
        return FALSE;
    // Attach fails when this object already has a DC, and the new one would then leak if it were
    // not deleted here.
    if (!Attach(hDC)) {
        ::DeleteDC(hDC);
        return FALSE;
    }
    return TRUE;
}

int CDC::SaveDC()
{
    HDC hDC = m_hDC;
    HDC hAttribDC = m_hAttribDC;
    if (hDC == hAttribDC || hAttribDC == NULL)
        return hDC != NULL ? ::SaveDC(hDC) : 0;
    if (hDC == NULL)
        return ::SaveDC(hAttribDC);
    // Two different DCs may be at different save levels, so one number cannot name both. The
    // answer -1 means the latest saved state, which RestoreDC can apply to each.
    int nAttrib = ::SaveDC(hAttribDC);
    int nOutput = ::SaveDC(hDC);
    return nAttrib != 0 && nOutput != 0 ? -1 : 0;
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL bOk = TRUE;
    if (m_hDC != NULL && m_hDC != m_hAttribDC)
        bOk = ::RestoreDC(m_hDC, nSavedDC);
    // The call stands before the && so that the attribute DC is restored even if the output DC
    // failed.
    if (m_hAttribDC != NULL)
        bOk = ::RestoreDC(m_hAttribDC, nSavedDC) && bOk;
    return bOk;
}

// ---- selection ----

CGdiObject* CDC::SelectGdiObject(HGDIOBJ hObject)
{
    if (hObject == NULL)
        return NULL;
    // When the handles differ, the object returned is the one that was selected in the attribute
    // DC.
    return CGdiObject::FromHandle(SetOnBoth<HGDIOBJ>(this, [&](HDC h) { return ::SelectObject(h, hObject); }));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    HPALETTE hPalette = (HPALETTE)pPalette->GetSafeHandle();
    return CPalette::FromHandle(
        SetOnBoth<HPALETTE>(this, [&](HDC h) { return ::SelectPalette(h, hPalette, bForceBackground); }));
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

// ---- state ----

int CDC::SetStretchBltMode(int nStretchMode)
{
    return SetOnBoth<int>(this, [&](HDC h) { return ::SetStretchBltMode(h, nStretchMode); });
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    return SetOnBoth<UINT>(this, [&](HDC h) { return ::SetTextAlign(h, nFlags); });
}

UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return SetOnBoth<COLORREF>(this, [&](HDC h) { return ::SetTextColor(h, crColor); });
}

COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return SetOnBoth<COLORREF>(this, [&](HDC h) { return ::SetBkColor(h, crColor); });
}

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }

int CDC::SetBkMode(int nBkMode)
{
    return SetOnBoth<int>(this, [&](HDC h) { return ::SetBkMode(h, nBkMode); });
}

int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }

// ---- queries ----

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    // The size stays 0 by 0 if the measuring call fails.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsW(m_hAttribDC, lpMetrics); }

int CDC::GetTextCharset() const { return ::GetTextCharset(m_hAttribDC); }

COLORREF CDC::GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }

int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

// ---- clipping ----

BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

// A null region handle removes the clipping region. Unlike the state setters, the clipping members
// return the type of the resulting region, not a previous value.
int CDC::SelectClipRgn(CRgn* pRgn)
{
    HRGN hRgn = (HRGN)pRgn->GetSafeHandle();
    return SetOnBoth<int>(this, [&](HDC h) { return ::SelectClipRgn(h, hRgn); });
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    HRGN hRgn = (HRGN)pRgn->GetSafeHandle();
    return SetOnBoth<int>(this, [&](HDC h) { return ::ExtSelectClipRgn(h, hRgn, nMode); });
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    return SetOnBoth<int>(this, [&](HDC h) { return ::ExcludeClipRect(h, x1, y1, x2, y2); });
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    return SetOnBoth<int>(this, [&](HDC h) { return ::IntersectClipRect(h, x1, y1, x2, y2); });
}

// ---- coordinates ----

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }

// The points are converted in place, using the mapping of the attribute DC.
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }

int CDC::SetMapMode(int nMapMode)
{
    return SetOnBoth<int>(this, [&](HDC h) { return ::SetMapMode(h, nMapMode); });
}

int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }

namespace {
// The origin setters share one form: (DC, x, y, previous origin out).
typedef BOOL(WINAPI* PFN_SET_ORIGIN)(HDC, int, int, LPPOINT);

// Adapts the origin functions, which hand back the old origin through a pointer, to the form
// SetOnBoth expects. If the call fails, the reported origin is 0, 0.
CPoint SetOriginOnBoth(const CDC* pDC, PFN_SET_ORIGIN pfnSet, int x, int y)
{
    return SetOnBoth<CPoint>(pDC, [&](HDC h) {
        POINT old = {0, 0};
        pfnSet(h, x, y, &old);
        return CPoint(old);
    });
}
}  // namespace

CPoint CDC::SetViewportOrg(int x, int y) { return SetOriginOnBoth(this, &::SetViewportOrgEx, x, y); }

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    return SetOriginOnBoth(this, &::OffsetViewportOrgEx, nWidth, nHeight);
}

CPoint CDC::GetViewportOrg() const
{
    POINT point = {0, 0};
    ::GetViewportOrgEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::SetWindowOrg(int x, int y) { return SetOriginOnBoth(this, &::SetWindowOrgEx, x, y); }

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    return SetOriginOnBoth(this, &::OffsetWindowOrgEx, nWidth, nHeight);
}

DWORD CDC::SetLayout(DWORD dwLayout)
{
    // The result is the previous layout of the attribute DC, or of the output DC if there is no
    // other.
    return SetOnBoth<DWORD>(this, [&](HDC h) { return ::SetLayout(h, dwLayout); });
}

DWORD CDC::GetLayout() const { return ::GetLayout(m_hAttribDC); }
