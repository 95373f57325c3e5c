// The auto-hide slider: one child window per docking frame that shows the
// content of an auto-hidden bar over the frame, slid out from the bar's
// auto-hide area. While shown it watches the cursor and the focus (timer 1),
// closes half a second after the cursor left it and its area (timer 2), lets
// its inner edge be dragged, draws the bar's caption with its buttons and
// holds a mouse and a keyboard hook of the thread.
#pragma once
#include <afxwin.h>
#include "AfxCtrlCommon.h"
#include <afxpriv.h>

#include "ExtPmBridge.h"

class CExtBarNcAreaButton;
class CExtControlBar;
class CExtDynAutoHideArea;
class CExtPopupMenuTipWnd;

class CExtDynAutoHideSlider : public CWnd, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtDynAutoHideSlider)
public:
    enum : BYTE { flagShown = 0x01, flagFocusInside = 0x02, flagCloseArmed = 0x04, flagAnimating = 0x08 };
    enum : UINT_PTR { timerWatch = 1, timerClose = 2 };
    enum : UINT { kControlId = 0x7FFE, kWatchPeriod = 100, kCloseDelay = 500 };
    enum : int {
        kResizeIdle = 1,
        kMinExtent = 20,
        kResizeEdge = 5,
        kBorder = 2,
        kInnerBorder = 3,
        kAreaMargin = 2,
    };
    static const wchar_t* const kWindowClassName;

    CExtDynAutoHideSlider();
    ~CExtDynAutoHideSlider() override;

    HWND GetBridgeWindow() const override { return m_hWnd; }

    virtual bool Create(CFrameWnd* pFrame);
    virtual CExtPopupMenuTipWnd* GetTipWindow();
    // The two dock-bar hooks the areas relay; nothing to do here.
    virtual void OnDockBarHookFirst() {}
    virtual void OnDockBarHookSecond() {}

    // Slides the bar's content out (show) or the shown bar back in.
    void Slide(CExtControlBar* pBar, bool bShow, bool bAnimate = true);
    CExtDynAutoHideArea* GetArea() const;
    CExtControlBar* GetBar() const;
    bool IsShown() const { return (m_nFlags & flagShown) != 0; }
    bool IsAnimating() const { return (m_nFlags & flagAnimating) != 0; }
    bool IsFocusInside() const { return (m_nFlags & flagFocusInside) != 0; }
    bool IsCloseArmed() const { return (m_nFlags & flagCloseArmed) != 0; }
    int GetResizeState() const { return m_nResizeState; }
    const CRect& GetBounds() const { return m_rcBounds; }
    CSize GetContentSize() const { return CSize(m_nContentWidth, m_nContentHeight); }
    // Border and caption widths of each side of the window.
    void GetFrameInsets(RECT* pRect) const;
    // Inner, frame and caption rectangles in window coordinates.
    void GetCaptionRects(RECT* pRcInner, RECT* pRcFrame, RECT* pRcCaption) const;
    // The side the bar slides from: the area's dock-bar id, swapped left
    // and right in a right-to-left frame.
    UINT GetEffectiveSide() const;
    // The slider that shows the bar at the moment, or null.
    static CExtDynAutoHideSlider* FindShowingSlider(CControlBar* pBar);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    static bool RegisterSliderClass();
    // Animation settings: 0 in either turns the animation off.
    static int g_nAnimationSteps;
    static int g_nAnimationStepMs;
    // The slider whose hooks are installed.
    static CExtDynAutoHideSlider* g_pActiveAutoHideSlider;
    static HHOOK g_hMouseHook;
    static HHOOK g_hKeyboardHook;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    void InstallHooks();
    void RemoveHooks();

    // The hook's handlers; true when the message is consumed.
    bool OnHookMouseMove(CPoint ptScreen);
    bool OnHookMouseButton(int nButton, bool bDown, CPoint ptScreen);
    void TrackCaptionButtonHover(CPoint ptScreen);

    void SlideOut(CExtControlBar* pBar, bool bAnimate);
    void SlideIn(bool bAnimate);
    // The space the slider may occupy, frame client coordinates; empty
    // when too small.
    CRect CalcBounds(CFrameWnd* pFrame) const;
    // The slider rectangle cut to an extent along the sliding axis.
    CRect CutToExtent(const CRect& rcFull, int nExtent) const;
    void PlaceContentAnchored(HWND hWndContent, const CRect& rcSlider, UINT nFlags);
    void RedrawStep();
    void PaceStep(DWORD dwStart);

    void OnTimerTick(UINT_PTR nId);
    void OnCancelModeImpl();
    LRESULT OnNcHitTestImpl(CPoint ptScreen);
    void OnNcPaintImpl();
    void OnContextMenuImpl(CPoint ptScreen);
    bool IsCursorOverSliderOrArea() const;
    bool IsShownAndVisible() const;
    void ResetBarCaption(CExtControlBar* pBar);
    bool IsPointInSlider(CPoint ptScreen) const;

    HWND m_hWndArea = NULL;
    HWND m_hWndBar = NULL;
    int m_nContentWidth = 0;
    int m_nContentHeight = 0;
    BYTE m_nFlags = 0;
    int m_nResizeState = kResizeIdle;
    CExtBarNcAreaButton* m_pBtnHover = NULL;
    CExtBarNcAreaButton* m_pBtnLastTip = NULL;
    CExtBarNcAreaButton* m_pBtnPressed = NULL;
    CToolTipCtrl m_wndToolTip;
    CRect m_rcBounds = CRect(0, 0, 0, 0);
};
