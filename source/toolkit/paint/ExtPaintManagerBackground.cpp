// Backgrounds: the request that a control's parents paint its background,
// and the skin's own background fills when no parent does.
#include "ExtBarButton.h"
#include "ExtColorIds.h"
#include "ExtPaintInheritedBackground.h"
#include "ExtPaintManager.h"
#include "ExtToolControlBar.h"

namespace {

// The window that asks on the object's behalf: the object itself when it is
// a window with a handle, a bar button's toolbar, else none.
CWnd* RequestingWindow(CObject* pHelperSrc)
{
    if (pHelperSrc->IsKindOf(RUNTIME_CLASS(CWnd)))
        return ((CWnd*)pHelperSrc)->GetSafeHwnd() != NULL ? (CWnd*)pHelperSrc : NULL;
    if (pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarButton))) {
        CWnd* pBar = ((CExtBarButton*)pHelperSrc)->GetBar();
        return pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar : NULL;
    }
    return NULL;
}

// The skin's own background colour.

}  // namespace

bool CExtPaintManager::PaintInheritedBackground(bool bClientArea, CDC& dc, CObject* pHelperSrc, LPARAM lParam)
{
    if (pHelperSrc == NULL || !CheckInheritedBackground(pHelperSrc, lParam) || dc.GetSafeHdc() == NULL)
        return false;
    CWnd* pWnd = RequestingWindow(pHelperSrc);
    if (pWnd == NULL)
        return false;
    InheritedBackgroundRequest request(bClientArea, &dc, pWnd, NULL, lParam);
    return request.Notify();
}

bool CExtPaintManager::IsInheritedBackgroundOn() { return m_bInheritedBackground; }

bool CExtPaintManager::CheckInheritedBackground(CObject*, LPARAM) { return IsInheritedBackgroundOn(); }

bool CExtPaintManager::UseInheritedBackground(CObject* pHelperSrc, LPARAM lParam)
{
    return CheckInheritedBackground(pHelperSrc, lParam) ? true : false;
}

bool CExtPaintManager::PaintDefaultBackground(bool, CDC& dc, const RECT& rcItem)
{
    dc.FillSolidRect(&rcItem, GetColor(kColorDialogFace, this));
    return true;
}

bool CExtPaintManager::PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (PaintInheritedBackground(bClientArea, dc, pWnd, lParam))
        return true;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || dc.GetSafeHdc() == NULL)
        return true;
    CRect rc;
    if (bClientArea) {
        pWnd->GetClientRect(&rc);
    } else {
        pWnd->GetWindowRect(&rc);
        rc.OffsetRect(-rc.left, -rc.top);
    }
    dc.FillSolidRect(&rc, GetColor(kColorDialogFace, pWnd, lParam));
    return true;
}

bool CExtPaintManager::PaintClientAreaBackground(CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return true;
    CRect rc;
    pWnd->GetClientRect(&rc);
    if (dc.RectVisible(&rc))
        dc.FillSolidRect(&rc, GetColor(COLOR_3DFACE, pWnd, lParam));
    return true;
}

HBRUSH CExtPaintManager::GetDialogBackgroundHandle(CObject*, LPARAM) { return NULL; }
