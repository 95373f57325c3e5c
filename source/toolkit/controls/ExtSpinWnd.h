// The toolkit's up-down control: a subclassed Windows up-down control that
// leaves clicking, repeating and buddy updates to the system control and
// paints its two buttons through the paint manager, with hover and pressed
// looks animated. Attached to an edit it has a non-client area that makes
// the pair look like one framed control (the edit paints the frame).
#pragma once
#include <afxwin.h>
#include <commctrl.h>

#include "AfxCtrlCommon.h"
#include "ExtAnimation.h"

class CExtSpinWnd : public CSpinButtonCtrl, public CExtAnimationSingleton {
    DECLARE_DYNCREATE(CExtSpinWnd)
public:
    // m_nStateFlags bits.
    enum : BYTE {
        stateCancelling = 0x01,
        stateHoverFirst = 0x02,
        stateHoverSecond = 0x04,
        statePressedFirst = 0x08,
        statePressedSecond = 0x10,
        stateLookMask = stateHoverFirst | stateHoverSecond | statePressedFirst | statePressedSecond,
    };
    // m_nNonClientFlags bits.
    enum : BYTE { nonClientComputed = 0x01 };
    // Animation events of state changes.
    enum : int { animHover = 0, animLeave = 1, animPressed = 2, animReleased = 3 };
    // SetWindowPos flags that make the system recompute the frame.
    enum : UINT { kRecalcFrameFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER };

    CExtSpinWnd();
    ~CExtSpinWnd() override;

    BYTE m_nStateFlags = 0;
    // -1: decided by the paint manager.
    COLORREF m_clrBackground = COLORREF(-1);
    BYTE m_nNonClientFlags = 0;

    virtual void PaintSpin(CDC& dc, const CRect& rcClient);
    virtual void PaintSpinBackground(CDC& dc, const CRect& rcClient);
    virtual COLORREF GetBkColor() const { return m_clrBackground; }
    virtual bool OnMouseMoveSpin(CPoint point);
    virtual bool OnMouseClickSpin(CPoint point, bool bButtonDown, int nMouseButton);

    void SetBkColor(COLORREF clr);
    // Auto-buddy with an EDIT just before it in z-order, aligned to it.
    bool IsBuddyAttached() const;
    // Enabled, and with an auto buddy, the buddy enabled too.
    bool IsSpinEnabled() const;
    bool IsBuddyReadOnly() const;
    // The first (top or left) and second (bottom or right) button halves of
    // the client area.
    CRect GetFirstButtonRect() const;
    CRect GetSecondButtonRect() const;

    HWND GetBridgeWindow() const override { return m_hWnd; }
    HWND GetAnimationSiteWindow() override { return m_hWnd; }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;
    void PaintAnimationTarget(CDC& dc, const RECT* pRect, bool bRun, INT eAPT) override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The previous window in z-order (the auto buddy).
    HWND GetAutoBuddy() const;
    void ResetAnimationState();
    // Animates the change to the new look bits and invalidates.
    void ChangeLook(BYTE nNewLookBits, INT eAPT);
    void OnSpinCancelMode();
    void OnSpinPaint();
    LRESULT OnSpinNcCalcSize(WPARAM wParam, LPARAM lParam);
};
