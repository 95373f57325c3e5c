/*
 * Passes a child window's new place on to the ActiveX object it hosts: first the extent in
 * HIMETRIC, then the position and clip rectangles in the parent's client pixels, and last a notice
 * to the object's in-place site.
 */
#include "ExtWA.h"

IUnknown* ExtWaControlOfSite(CWnd* pWnd)
{
    (void)pWnd;
    return NULL;
}

void ExtWaUpdateActiveXControl(IUnknown* pControl, HWND hWndChild, HWND hWndParent)
{
    if (pControl == NULL || !::IsWindow(hWndChild))
        return;
    IOleObject* pObject = NULL;
    IOleInPlaceObject* pInPlace = NULL;
    if (FAILED(pControl->QueryInterface(IID_IOleObject, (void**)&pObject)) || pObject == NULL)
        return;
    // Both interfaces are needed before anything is changed, so a control that offers only the
    // first is left as it was and that one reference is given back.
    if (FAILED(pControl->QueryInterface(IID_IOleInPlaceObject, (void**)&pInPlace)) || pInPlace == NULL) {
        pObject->Release();
        return;
    }
    RECT rcChild;
    ::GetWindowRect(hWndChild, &rcChild);
    ::MapWindowPoints(NULL, hWndParent, reinterpret_cast<POINT*>(&rcChild), 2);
    // The extent in HIMETRIC, from the child's own device resolution.
    SIZEL sizeHiMetric = {0, 0};
    if (HDC hDC = ::GetDC(hWndChild)) {
        const int nLogX = ::GetDeviceCaps(hDC, LOGPIXELSX), nLogY = ::GetDeviceCaps(hDC, LOGPIXELSY);
        if (nLogX > 0 && nLogY > 0) {
            // HIMETRIC counts 2540 units to the inch: 192 pixels at 96 per inch give 192 * 2540 /
            // 96 = 5080.
            sizeHiMetric.cx = ::MulDiv(rcChild.right - rcChild.left, 2540, nLogX);
            sizeHiMetric.cy = ::MulDiv(rcChild.bottom - rcChild.top, 2540, nLogY);
        }
        ::ReleaseDC(hWndChild, hDC);
    }
    pObject->SetExtent(DVASPECT_CONTENT, &sizeHiMetric);
    RECT rcClip = {0, 0, 0, 0};
    ::GetClientRect(hWndParent, &rcClip);
    pInPlace->SetObjectRects(&rcChild, &rcClip);
    IOleClientSite* pClientSite = NULL;
    if (SUCCEEDED(pObject->GetClientSite(&pClientSite)) && pClientSite != NULL) {
        IOleInPlaceSite* pSite = NULL;
        if (SUCCEEDED(pClientSite->QueryInterface(IID_IOleInPlaceSite, (void**)&pSite)) && pSite != NULL) {
            pSite->OnPosRectChange(&rcChild);
            pSite->Release();
        }
        pClientSite->Release();
    }
    pInPlace->Release();
    pObject->Release();
}
