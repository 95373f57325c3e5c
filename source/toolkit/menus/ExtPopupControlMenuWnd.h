// Popup menus that host one child control instead of items: the input the
// hooks hand the menu goes to the control as records, or through to it, or
// is taken as menu input. The date-picker menu hosts a month calendar.
#pragma once
#include "ExtDatePickerWnd.h"
#include "ExtPopupMenuWnd.h"

class CExtPopupControlMenuWnd : public CExtPopupMenuWnd {
    DECLARE_DYNCREATE(CExtPopupControlMenuWnd)
public:
    static UINT g_nMsgControlInputRetranslate;

    // An input event the menu hands to its control, sent by address as the
    // WPARAM of g_nMsgControlInputRetranslate; a non-zero answer: handled.
    struct ControlInputRetranslateData {
        enum : INT { kindMouseMove = 0, kindMouseButton = 1, kindMouseWheel = 2, kindKey = 3 };
        INT m_eRTT;        // the kind of event
        UINT m_nFlags;     // mouse kinds: the message; key: the key flags
        POINT m_point;     // mouse kinds: the cursor, control client coordinates
        BYTE* m_pbNoEat;   // the control writes 1 to pass the message on
        UINT m_nChar;      // key: the virtual key
        UINT m_nRepCnt;    // key: the repeat count
        WPARAM m_wParamHook; // wheel: the mouse hook's message
        LPARAM m_lParamHook; // wheel: the mouse hook's extended record
        CExtPopupControlMenuWnd* m_pMenu;
    };

    // Whether control menus draw shadows like every popup menu.
    static bool g_bControlMenuWithShadows;

    CExtPopupControlMenuWnd();
    ~CExtPopupControlMenuWnd() override;

    enum : BYTE { flagEscCloses = 0x01 };
    CSize m_sizeChildControl = CSize(150, 100);
    CSize m_sizeChildControlMin = CSize(-1, -1);
    CSize m_sizeChildControlMax = CSize(-1, -1);
    BYTE m_nControlMenuFlags = flagEscCloses;
    CRect m_rcChildControl;
    HWND m_hWndChildControl = NULL;

    // The hosted control's window while it lives, else null.
    HWND GetChildControl() const
    {
        return m_hWndChildControl != NULL && ::IsWindow(m_hWndChildControl) ? m_hWndChildControl : NULL;
    }
    // Turns the control's minimum and maximum sizes into the menu's resize
    // limits.
    virtual void ApplyControlSizeLimits();
    // The control's rectangle, client coordinates.
    virtual CRect CalcControlRect() const;
    // Makes the control in the rectangle; the base makes none.
    virtual HWND CreateHostedControl(const RECT& rc);
    // The control's current size (its window's).
    virtual CSize GetHostedControlSize() const;
    // A step of the menu's resize loop: the window grew by the size.
    virtual void GrowControlSize(CSize sizeDelta) { m_sizeChildControl += sizeDelta; }

    void AdjustAnimationKind(int& nKind) override { nKind = -1; }
    bool UsePaintedShadow() const override
    {
        return g_bControlMenuWithShadows && CExtPopupMenuWnd::UsePaintedShadow();
    }
    bool UseLayeredShadow() const override
    {
        return g_bControlMenuWithShadows && CExtPopupMenuWnd::UseLayeredShadow();
    }
    bool IsNothingDisplayed() const override { return false; }
    bool CreateMenuWindow(HWND hWndParent) override;
    void RecalcLayout() override;
    CSize CalcMenuSize() const override;
    CSize GetMinResizeSize() const override { return m_sizeMinResize; }
    CSize GetMaxResizeSize() const override { return m_sizeMaxResize; }
    bool TranslateMouseWheelEvent(WPARAM wParam, LPARAM lParam, bool& bNoEat) override;
    bool TranslateMouseMoveEvent(UINT nFlags, CPoint point, bool& bNoEat) override;
    bool TranslateMouseClickEvent(UINT nMessage, CPoint point, bool& bNoEat) override;
    bool TranslateKeyboardEvent(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Esc, else the key record to the control (the owner had the key).
    bool TranslateKeyAfterOwner(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat);
    // Sends the record to the live control; false without one.
    bool SendToControl(ControlInputRetranslateData& data, bool& bNoEat);
    // Whether the window is the control or lies inside it.
    bool IsInsideControl(HWND hWnd) const;
    // The site is closing, holds no menu, or a menu still opens.
    bool IsBusy() const;
    // Esc in a sub-menu: the parent item stays current, not reopened.
    void ReturnToParent();
    // The sizing borders of a resizable menu: true when the press or
    // release belongs to them (it then passes on).
    bool HandleSizingBorders(UINT nMessage, CPoint point);
    // Shows the tear-off caption's tip; true when the point is over it.
    bool HandleTearOffCaptionMove(CPoint point);

    CSize m_sizeMinResize = CSize(10, 10);
    CSize m_sizeMaxResize = CSize(32767, 32767);
    bool m_bSizingBorder = false;
};

// The month calendar hosted by a date-picker menu; it deletes itself when
// its window goes.
class CExtPopupInplaceDatePicker : public CExtDatePickerWnd {
    DECLARE_DYNCREATE(CExtPopupInplaceDatePicker)
public:
    // Asked when the picker's window is made; true: it initialised it.
    typedef bool (*pCbInitDatePicker)(CExtPopupInplaceDatePicker* pPicker, LPVOID pCookie);
    static UINT g_nMsgPopupDatePickerInitContent;

    CExtPopupInplaceDatePicker(pCbInitDatePicker pCbInit = NULL, LPVOID pCbInitCookie = NULL,
                               LPARAM lParamInitCookie = 0);

    pCbInitDatePicker m_pCbInit;
    LPVOID m_pCbInitCookie;
    LPARAM m_lParamInitCookie;
    // The window told about the new picker (the menu's command receiver).
    HWND m_hWndInitTarget = NULL;

    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
};

class CExtPopupDatePickerMenuWnd : public CExtPopupControlMenuWnd {
    DECLARE_DYNCREATE(CExtPopupDatePickerMenuWnd)
public:
    // Asked first with each selection notification of the picker (its
    // record's address); true: handled.
    typedef bool (*pCbDatePickerSelection)(LPVOID pSelectionEvent, LPVOID pCookie);

    CExtPopupDatePickerMenuWnd(LPARAM lParamCookie = 0, CSize sizeMonthGrid = CSize(1, 1),
                               DWORD dwDatePickerWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                               DWORD dwDatePickerStyle = 7703);
    // Stores the parameters and measures the picker they make.
    virtual void SetPickerParameters(LPARAM lParamCookie, CSize sizeMonthGrid, DWORD dwDatePickerWindowStyle,
                                     DWORD dwDatePickerStyle);

    LPARAM m_lParamCookie = 0;
    CSize m_sizeMonthGrid = CSize(1, 1);
    DWORD m_dwDatePickerWindowStyle = 0;
    DWORD m_dwDatePickerStyle = 0;
    pCbDatePickerSelection m_pCbDatePickerSelection = NULL;
    LPVOID m_pDatePickerSelectionCookie = NULL;
    CExtPopupInplaceDatePicker::pCbInitDatePicker m_pCbDatePickerInit = NULL;
    LPVOID m_pDatePickerInitCookie = NULL;

    CRect GetBorderMargins() const override { return CRect(0, 0, 0, 0); }
    bool TranslateMouseWheelEvent(WPARAM wParam, LPARAM lParam, bool& bNoEat) override;
    bool TranslateMouseMoveEvent(UINT nFlags, CPoint point, bool& bNoEat) override;
    bool TranslateMouseClickEvent(UINT nMessage, CPoint point, bool& bNoEat) override;
    HWND CreateHostedControl(const RECT& rc) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Inside the picker, or one of its month pick lists.
    bool IsPickerWindow(HWND hWnd) const;
};

// The list-box menu builds on the control menu.
#include "ExtPopupListBoxMenuWnd.h"
