// The toolkit's base of windows that show a scrollable content, a scroll view
// without a document: the derived class answers three size questions (total,
// page and line extent) and paints the content; this class keeps the scroll
// bars in step, turns scroll codes, thumb drags and the mouse wheel into
// scroll positions, and paints the content shifted by the position through
// an off-screen copy.
//
// The bars are either the window's own (WS_HSCROLL / WS_VSCROLL) or child
// controls that a derived class gives through GetScrollBarCtrl; every scroll
// operation goes to whichever exists. Child bars are laid out by the
// framework's bar layout, so the view rectangle is what they leave free.
#pragma once
#include <afxwin.h>
#include "ExtMouseCaptureSink.h"
#include "ExtPmBridge.h"

class CExtScrollWnd : public CWnd, public CExtMouseCaptureSink, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtScrollWnd)
public:
    CExtScrollWnd();
    ~CExtScrollWnd() override;

    // ScrollContent moves the window content with ScrollWindow.
    bool m_bScrollWindowContent = false;
    // WM_ERASEBKGND answers 1 without erasing.
    bool m_bNoEraseBackground = true;
    // The off-screen copy of WM_PAINT covers the whole client rectangle
    // instead of the paint area.
    bool m_bBufferWholeClient = false;
    // WM_PAINT paints through an off-screen copy.
    bool m_bBufferedPaint = true;
    // ScrollContent invalidates the view, erasing when m_bEraseOnScroll.
    bool m_bInvalidateOnScroll = true;
    bool m_bEraseOnScroll = false;
    // The window is updated at once after a scroll.
    bool m_bUpdateOnScroll = false;
    // RefreshAfterSize updates the window at once.
    bool m_bUpdateAfterSize = false;
    // RefreshAfterSize invalidates the view, erasing when m_bEraseAfterSize.
    bool m_bInvalidateAfterSize = true;
    bool m_bEraseAfterSize = false;
    // Positions and ranges go through SCROLLINFO (32-bit) instead of the
    // 16-bit scroll calls; thumb positions are then the bar's track position.
    bool m_bUse32BitScrollInfo = true;
    // The font of WM_SETFONT and WM_GETFONT (not owned).
    HFONT m_hFont = NULL;
    // Nesting depth of UpdateScrollBars.
    int m_nUpdateDepth = 0;

    // Below, "bHorz" names an axis (true horizontal) and "nBar" a bar:
    // SB_HORZ (0), SB_VERT (1) or SB_BOTH (3).

    // Sizes, in the units of the scroll positions. The base answers 0 x 0.
    // nDirection is -1 towards the start, +1 towards the end (0: either).
    virtual CSize& GetTotalExtent(CSize& size);
    virtual CSize& GetPageExtent(CSize& size, int nDirection);
    virtual CSize& GetLineExtent(CSize& size, int nDirection);
    // The rectangle the child scroll-bar strips leave free of pRectIn (the
    // client rectangle when null); with bMove the strips are moved into
    // place and the starting rectangle is the answer.
    virtual CRect& CalcViewRect(CRect& rcView, bool bMove, const RECT* pRectIn = NULL);
    // CalcViewRect without moving, from the client rectangle.
    virtual CRect& GetViewRect(CRect& rcView);
    // Whether an unneeded bar of the axis is hidden (else disabled).
    virtual bool IsBarHiddenWhenUnneeded(bool bHorz);
    // The axis's bar control's enabled state, else the window's own bar
    // style bit.
    virtual bool IsAxisScrollable(bool bHorz);
    // Shows and enables (or hides or disables) the bars; a disabled window
    // gets disabled bars, and a disabled axis goes back to position 0.
    virtual void EnableBars(int nBar, bool bEnable);
    virtual bool SetBarScrollInfo(int nBar, SCROLLINFO* pInfo, bool bRedraw);
    virtual void SetBarScrollRange(int nBar, int nMin, int nMax, bool bRedraw);
    // Whether SB_THUMBTRACK scrolls while the thumb moves.
    virtual bool IsThumbTrackingLive(bool bHorz);
    // The highest position of the bar.
    virtual int GetBarScrollLimit(int nBar);
    // Each output is optional and zeroed first.
    virtual void GetBarScrollInfo(int nBar, int* pMin = NULL, int* pMax = NULL, int* pPage = NULL,
                                  int* pPos = NULL, int* pTrackPos = NULL);
    // The bar's position, or its track position with bTrack (32-bit info
    // only); 0 without a bar for the axis.
    virtual int GetBarScrollPos(int nBar, bool bTrack = false);
    virtual void SetBarScrollPos(int nBar, int nPos, bool bRedraw = true);
    virtual CPoint& GetScrollPosition(CPoint& pt);
    // Where the content's origin is scrolled to (the position here).
    virtual CPoint& GetScrollOrigin(CPoint& pt);
    // Sets both bar positions and moves the content by the difference.
    virtual void MoveToPosition(CPoint pt);
    // Which bars the client size needs, the scroll ranges and the position
    // clamped into them; bInsideClient: the bars take room of the client.
    virtual void CalcBarState(CSize sizeClient, bool& bNeedH, bool& bNeedV, CSize& sizeRange, CPoint& ptMove,
                              bool bInsideClient);
    // Width of a vertical and height of a horizontal system bar, each 0
    // when the axis has a bar control.
    virtual CSize& GetSystemBarSizes(CSize& sizeBars);
    // The view size with the room of the shown system bars added.
    virtual bool CalcFullClientSize(CSize& size, CSize& sizeBars);
    // Lines per wheel notch (-1: a page).
    virtual int GetWheelLines();
    // Scrolls by a wheel notch; true when something scrolled.
    virtual bool DoMouseWheelScroll(UINT nFlags, short zDelta, CPoint point);
    // The low byte of nCodes is a horizontal SB_ code, the high byte a
    // vertical one (0xFF none). Without bDoScroll only asks whether it would
    // scroll.
    virtual bool ScrollByCode(UINT nCodes, int nPos, bool bDoScroll = true);
    // One axis's part of ScrollByCode: moves nValue (the axis's position)
    // as the SB_ code says; false cancels the whole scroll.
    virtual bool CalcCodePosition(int nAxis, UINT nCode, int nPos, long long& nValue);
    virtual bool ScrollBy(CSize sizeDelta, bool bDoScroll = true);
    // Brings the bars in step with the sizes; call after the total changes.
    virtual void UpdateScrollBars();
    // Follows a scroll by (dx, dy): moves, invalidates or updates the
    // content as the flags say.
    virtual void ScrollContent(int dx, int dy, const RECT* pRectScroll = NULL, const RECT* pRectClip = NULL);
    // Scrolls so that the client point is inside the client area.
    virtual void EnsurePointVisible(CPoint pt);
    // Invalidates the client area without the visible bar controls.
    virtual void InvalidateView(bool bErase = false);
    virtual void UpdateNow();
    virtual void RefreshAfterSize();
    // Paints the content; the DC's viewport is moved by minus the scroll
    // origin, except when printing.
    virtual void PaintContent(CDC& dc);
    // Paints the square between two visible bar controls.
    virtual void PaintCorner(CDC& dc, const CRect& rcCorner);

    // The square between the two bar controls when both are visible (client
    // coordinates), else empty.
    CRect GetCornerRect() const;

    // The window's capture calls; the sink's hook takes a window handle.
    using CWnd::GetCapture;
    using CWnd::ReleaseCapture;
    using CWnd::SetCapture;
    using CExtMouseCaptureSink::SetCapture;

    HWND GetBridgeWindow() const override { return m_hWnd; }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The bar control of the axis when it has a window, else null.
    CScrollBar* GetLiveBarCtrl(int nBar) const;
    // Whether the bar's range may be set now: always on a bar control; on
    // the window's own bar only while the window is enabled, since a range
    // makes the system show the bar again.
    bool CanSetBarRange(int nBar) const;
    // Counts one level of UpdateScrollBars while it lives.
    struct UpdateDepthGuard {
        int& m_nDepth;
        explicit UpdateDepthGuard(int& nDepth) : m_nDepth(nDepth) { m_nDepth++; }
        ~UpdateDepthGuard() { m_nDepth--; }
    };
    // The client size the bars are worked out for, with the system bar
    // sizes: the rectangle a parent that lays the window out gives
    // (bInsideClient false), else the full client size. False when neither
    // can be had; the bars of a non-empty view are then disabled.
    bool CalcBarsClientSize(CSize& sizeClient, CSize& sizeBars, bool& bInsideClient);
    // Links two CExtScrollBar controls to each other.
    void LinkBarControls();
    // Paints the content, and the corner over it, into dc.
    void PaintAll(CDC& dc, CPoint ptOrigin, const CRect& rcCorner);

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnEnable(BOOL bEnable);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    void OnSysColorChange();
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // A scroll message from a bar: reflected to a bar control first, then
    // scrolled when it comes from the axis's bar.
    void HandleScrollMessage(bool bHorz, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
};
