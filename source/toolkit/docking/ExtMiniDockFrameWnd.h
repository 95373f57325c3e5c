// The floating frame of toolkit control bars: a tool window owned by the
// docking frame that holds the framework's floating dock bar. It draws its own
// borders and caption through the paint manager, starts the toolkit's drag
// from its caption, resizes itself in a modal loop of its own and keeps itself
// on the screen. For system changes it stands for the frame it floats over.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>
#include "AfxMiniFrame.h"
#include "ExtMouseCaptureSink.h"
#include "ExtPmBridge.h"

class CExtControlBar;

class CExtMiniDockFrameWnd : public CMiniDockFrameWnd, public CExtMouseCaptureSink, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtMiniDockFrameWnd)
public:
    CExtMiniDockFrameWnd();
    ~CExtMiniDockFrameWnd() override;

    // Registers "DaraVUD-MiniDockFrameWnd" once per process; false when the
    // class can be neither registered nor found.
    static bool RegisterMiniDockFrameClass();
    static const wchar_t* const kClassName;

    BOOL Create(CWnd* pParent, DWORD dwBarStyle) override;
    using CMiniDockFrameWnd::Create;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // The first child of the floating dock bar when it is a control bar.
    CControlBar* GetControlBar();
    // The same bar when it is a toolkit bar, else null.
    virtual CExtControlBar* GetExtControlBar();
    // The one visible toolkit bar of the floating dock bar, else null.
    virtual CExtControlBar* FindSingleVisibleBar();
    virtual void PaintNcArea(CDC& dc);
    virtual void GetNcMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight);
    // The caption text of a container's single bar; false with an empty text.
    bool GetContainerCaptionText(CString& strText);

    // The modal resize loop started from a border (hit codes 10 to 17).
    void TrackResize(UINT nHitTest, CPoint ptScreen);
    void ResizeStep(CPoint ptScreen);
    void EndResize();
    bool IsResizing() const { return m_nResizingHitTest != 0; }
    UINT GetResizingHitTest() const { return m_nResizingHitTest; }

    void UpdateCaptionHover(CPoint ptScreen, bool bShowTip);

    const CRect& GetCaptionRect() const { return m_rcCaption; }
    const CRect& GetCloseButtonRect() const { return m_rcCloseButton; }

    HWND GetBridgeWindow() const override { return m_hWnd; }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;

    // Hit test of a screen point, exposed for the NC hit-test handler.
    UINT NcHitTest(CPoint ptScreen);

    enum : UINT_PTR {
        kTimerLayoutButtons = 1,
        kTimerCloseHover = 2,
        kTimerCustomizeHover = 4,
        kTimerStayOnScreen = 5,
    };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnNcCalcSize(NCCALCSIZE_PARAMS* pParams);
    void OnNcPaintMessage();
    void OnPaintMessage();
    void OnNcLButtonDownMessage(UINT nHitTest, CPoint ptScreen);
    void OnNcLButtonUpMessage(UINT nHitTest, CPoint ptScreen);
    void OnNcLButtonDblClkMessage(UINT nHitTest, CPoint ptScreen);
    void OnNcRButtonDownMessage(UINT nHitTest, CPoint ptScreen);
    void OnTimerMessage(UINT_PTR nId);
    void OnSizeMessage(UINT nType, int cx, int cy);
    void OnWindowPosChangedMessage(const WINDOWPOS* pWP);
    void OnSystemSettingsChanged();
    void RemoveDecorationStyles();
    // The work area of the frame's monitor, or the virtual screen when there
    // are several monitors.
    CRect GetScreenLimits() const;

private:
    bool m_bSelfAdjusting = false;
    CToolTipCtrl m_wndToolTip;
    CRect m_rcCloseButton;
    bool m_bCloseButtonHot = false;
    CRect m_rcCaption;
    CPoint m_ptLastResize;
    int m_nResizeGrabX = 0;
    int m_nResizeGrabY = 0;
    UINT m_nResizingHitTest = 0;
    CRect m_rcResizeStart;

    static bool g_bClassRegistered;
    static bool g_bInResizeStep;
    static bool g_bInVerticalCorrection;
};
