// The paint-manager bridge that toolkit objects mix in: it lists the object
// with the paint-manager holder for the object's lifetime, reaches the
// current paint manager and is told when a new one is installed or the
// system's colours, settings, display or theme change.
#pragma once
#include <afxwin.h>

class CExtPaintManager;

class CExtPmBridge {
public:
    virtual ~CExtPmBridge() {}
    // Lists the bridge with the holder (at the tail or the head); a class
    // that attaches detaches in its destructor.
    virtual void AttachToPaintManager(bool bAtTail = true);
    virtual void DetachFromPaintManager();
    // The window to refresh; null while the object has none.
    virtual HWND GetBridgeWindow() const = 0;
    // The holder's current paint manager.
    virtual CExtPaintManager* GetPaintManager();
    // When pGlobalPM is the manager this bridge uses and it has a window:
    // the frame is recalculated and the window and its children redrawn.
    virtual void OnPaintManagerChanged(CExtPaintManager* pGlobalPM);
    virtual void OnSysColorChange(CExtPaintManager* pGlobalPM, CWnd* pWndNotifySrc) {}
    virtual void OnSettingChange(CExtPaintManager* pGlobalPM, CWnd* pWndNotifySrc, UINT uFlags,
                                 LPCTSTR lpszSection) {}
    virtual void OnDisplayChange(CExtPaintManager* pGlobalPM, CWnd* pWndNotifySrc, INT nDepthBPP,
                                 CPoint ptSizes) {}
    virtual void OnThemeChanged(CExtPaintManager* pGlobalPM, CWnd* pWndNotifySrc, WPARAM wParam, LPARAM lParam) {}

protected:
    // SetWindowPos flags of a refresh: frame changed, nothing moved.
    enum : UINT { kRefreshFlags = 0x237 };
    // Recalculates the frame of hWnd and redraws it with all its children.
    static void RefreshWindow(HWND hWnd);
};
