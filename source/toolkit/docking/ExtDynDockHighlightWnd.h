// The translucent window that shows, while a pane is dragged in marker
// style, where the pane goes when it is released over the highlighted
// marker: half of the target bar, a band along a frame or client edge, or
// (for the centre marker) the whole target in the outline of a page with
// one tab. Layered where the display allows, else painted once from a copy
// of the screen under it. The marker owns and deletes it.
#pragma once
#include <afxwin.h>
#include "ExtPmBridge.h"

class CExtDynDockMarkerWnd;

class CExtDynDockHighlightWnd : public CWnd, public CExtPmBridge {
    DECLARE_DYNAMIC(CExtDynDockHighlightWnd)
public:
    // Computes the highlight rectangle for the marker and creates and shows
    // the window at once; without a window when that is not possible.
    explicit CExtDynDockHighlightWnd(CExtDynDockMarkerWnd* pMarker);
    ~CExtDynDockHighlightWnd() override;

    CExtDynDockMarkerWnd* GetMarker() const { return m_pMarker; }
    // The screen rectangle the highlight was made for (empty: none).
    const CRect& GetHighlightRect() const { return m_rcHighlight; }
    // The tab outline of a centre-marker highlight, in window coordinates.
    bool HasTabShape() const { return m_bTabShape; }
    const CRect& GetBodyRect() const { return m_rcBody; }
    const CRect& GetTabRect() const { return m_rcTab; }

    // The rectangle a highlight of the marker would cover (screen
    // coordinates); false when the marker gets none.
    static bool CalcHighlightRect(CExtDynDockMarkerWnd* pMarker, CRect& rcHighlight);
    // The page-with-a-tab outline for a w x h window.
    static void CalcTabShape(int nWidth, int nHeight, bool bTabsAtTop, bool bRtl, CRect& rcBody, CRect& rcTab);
    static bool RegisterHighlightClass();

    // Nothing in the toolkit sets it: the tab strip of a centre highlight
    // lies at the top when it is.
    static bool g_bTabsAtTop;

    HWND GetBridgeWindow() const override { return m_hWnd; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintNonLayered(HDC hDC);

    CExtDynDockMarkerWnd* m_pMarker;
    CRect m_rcHighlight{0, 0, 0, 0};
    bool m_bTabShape = false;
    CRect m_rcBody{0, 0, 0, 0};
    CRect m_rcTab{0, 0, 0, 0};
    // The painted highlight of a non-layered window, made at the first paint.
    HBITMAP m_hCachedImage = NULL;
};
