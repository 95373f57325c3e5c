// A drop target that lets a temporary popup take part in OLE drag and drop
// for the window underneath it: registered for the popup, it passes every
// callback on to that window's own drop target, so that dragging over the
// popup behaves as dragging over the item it covers. It reads none of the
// dragged data; the target gets the data object as it came.
#pragma once
#include <afxwin.h>
#include <afxole.h>

class CExtRedirectOleDropTarget : public COleDropTarget {
    DECLARE_DYNAMIC(CExtRedirectOleDropTarget)
public:
    // Registers itself for the popup. The target is not owned: it is called
    // only while the window it was registered for exists and still has it.
    CExtRedirectOleDropTarget(COleDropTarget* pTargetDropTarget, CWnd* pTargetWnd, CWnd* pRegisteredWnd);

    // The drop target that receives the callbacks (not owned).
    COleDropTarget* m_pTargetDropTarget;
    // Given to that target in place of the popup; null passes the popup.
    CWnd* m_pTargetWnd;
    // The popup this object is registered for.
    CWnd* m_pRegisteredWnd;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

    // The target may be called: its window exists and still has it
    // registered.
    bool IsTargetAvailable() const;

protected:
    // The window the target was registered for when this object was made;
    // checked by handle, so that a target or window gone meanwhile is never
    // touched.
    HWND m_hWndTarget;

    CWnd* WindowFor(CWnd* pWnd) const { return m_pTargetWnd != NULL ? m_pTargetWnd : pWnd; }
};
