// The tip window that menus and toolkit controls share, as far as they use
// it now: it keeps its text, shape and shadow settings and remembers whom it
// is shown for, without a window of its own yet. The popup-menu issue gives
// it its window, placement, delays and painting.
#pragma once
#include "ExtPopupMenuWnd.h"

class CExtPopupMenuTipWnd : public CExtPopupBaseWnd {
    DECLARE_DYNCREATE(CExtPopupMenuTipWnd)
public:
    CExtPopupMenuTipWnd() {}

    virtual CString GetText() const { return m_sText; }
    // Null gives an empty text; blanks at both ends are trimmed.
    virtual void SetText(LPCTSTR sText);
    // The shape: 1, 2 balloons, 3 to 6 rectangles; no check.
    virtual int GetTipStyle() const { return m_nTipStyle; }
    virtual void SetTipStyle(int nTipStyle) { m_nTipStyle = nTipStyle; }
    // -1: the paint manager's tip shadow size.
    virtual int GetTipShadowSize() const { return m_nTipShadowSize; }
    virtual void SetTipShadowSize(int nSize) { m_nTipShadowSize = nSize; }

    // Shows the tip for the owner beside the item rectangle (screen
    // coordinates). Style 0 hides it. Remembers owner and rectangle and
    // answers true.
    virtual bool Show(CWnd* pWndOwner, const RECT& rcItem, bool bShowNow = false, HDWP* pHDWP = NULL);
    // Forgets owner and rectangle.
    virtual void Hide();
    virtual bool IsTipVisible() const { return m_bShown; }
    HWND GetOwnerHwnd() const { return m_hWndOwner; }
    const RECT& GetItemRect() const { return m_rcItem; }

protected:
    CString m_sText;
    int m_nTipStyle = 1;
    int m_nTipShadowSize = -1;
    bool m_bShown = false;
    HWND m_hWndOwner = NULL;
    RECT m_rcItem = {0, 0, 0, 0};
};
