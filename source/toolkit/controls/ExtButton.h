// The toolkit's push button: a subclassed "Button" control switched to owner
// draw and painted entirely through the paint manager. It tracks hover and
// press itself, animates state changes, can carry a drop-down menu (whole
// button or a separate part at the right), has its own colours, icon,
// cursor, tooltip and keyboard handling. The check box, radio button and
// hyperlink derive from it.
#pragma once
#include <afxwin.h>

#include "ExtAnimation.h"
#include "ExtCmdIcon.h"
#include "ExtMouseCaptureSink.h"

class CExtPopupMenuWnd;
class CExtPopupMenuTipWnd;

class CExtButton : public CButton, public CExtMouseCaptureSink, public CExtAnimationSingleton {
    DECLARE_DYNCREATE(CExtButton)
public:
    // m_nStateFlags bits.
    enum : BYTE {
        stateDrawFocus = 0x01,
        stateDrawBorder = 0x02,
        stateHover = 0x04,
        statePressed = 0x08,
        stateCaptured = 0x10,
        stateKeyPress = 0x20,
        stateSeparatedDropDown = 0x40,
        stateAdoptMenuCommand = 0x80,
    };
    // m_nMnemonicFlags bits.
    enum : BYTE { mnemonicClicks = 0x01, mnemonicDropDown = 0x02, mnemonicSwallowNext = 0x04 };
    // Parts of the button: none, the main part, the drop-down part.
    enum : int { partNone = 0, partMain = 1, partDropDown = 2 };
    // Animation events of state changes.
    enum : int { animNone = 0, animNormal = 1, animPressed = 2, animReleased = 3 };
    // Width of the separate drop-down part: the drop-down arrow glyph (5 px)
    // plus 6.
    enum : int { kDropDownPartWidth = 11 };

    CExtButton();
    ~CExtButton() override;

    CMenu m_menu;
    bool m_bMenuNoCmdRegistration : 1;
    // The low four bits are the menu's alignment.
    UINT m_nMenuTrackFlags = 4;
    int m_nMenuLeftAreaWidth = 0;
    // Kind of toolkit tip window; 0 uses the standard tooltip control.
    int m_nTipStyle = 4;
    BYTE m_nMnemonicFlags : 3;
    // Icon alignment code; -1 chooses by the text.
    int m_nIconAlign = -1;
    CRect m_rcIconMargins{3, 3, 3, 3};
    CRect m_rcTextMargins{3, 3, 3, 3};
    // 1 for icon-only buttons: the focus rectangle surrounds the content.
    int m_nFocusMode = 0;
    bool m_bDefaultButton : 1;
    // The low four style bits at subclassing, then BM_SETSTYLE.
    int m_nButtonType = 0;
    // The check state; BM_SETCHECK/BM_GETCHECK never reach the window.
    int m_nCheck = 0;
    BYTE m_nStateFlags = stateDrawFocus | stateDrawBorder;
    bool m_bAdoptCommandLook : 1;
    int m_nPressedPart = partNone;
    bool m_bIconOnly : 1;
    HCURSOR m_hCursor = NULL;
    CToolTipCtrl m_wndToolTip;
    CExtCmdIcon m_icon;
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrTextDisabled = COLORREF(-1);
    COLORREF m_clrTextNormal = COLORREF(-1);
    COLORREF m_clrTextHover = COLORREF(-1);
    COLORREF m_clrTextPressed = COLORREF(-1);
    CString m_strTipText;
    bool m_bTipsActive : 1;

    virtual bool IsButtonEnabled() const;
    virtual void OnClick(bool bSelectAny, bool bSeparatedDropDownClicked);
    virtual bool TrackDropDownMenu(bool bSelectAny);
    virtual bool HasDropDownMenu() const;
    // Puts the button into a popup menu as an item (its command, text and
    // icon, and its own menu as a sub-menu); false when nothing was added.
    virtual bool OnPutToPopupMenu(CExtPopupMenuWnd* pPopup);
    virtual bool OnMnemonicActivate(bool bCheckWindows);
    virtual bool IsMnemonicKey(UINT nVirtualKey, bool bCheckWindows) const;
    // Stored: the default-button flag; otherwise the type is BS_DEFPUSHBUTTON.
    virtual bool IsDefault(bool bStored = true) const;
    virtual bool IsPushButtonType() const;
    virtual bool IsCheckType() const;
    virtual bool IsAutoCheckType() const;
    virtual int GetButtonType() const { return m_nButtonType; }
    virtual bool Is3StateType() const;
    virtual bool GetAdoptMenuCommand() const { return (m_nStateFlags & stateAdoptMenuCommand) != 0; }
    virtual void SetAdoptMenuCommand(bool bAdopt);
    virtual bool GetAdoptCommandLook() const { return m_bAdoptCommandLook; }
    virtual bool SetAdoptCommandLook(bool bAdopt);
    virtual void SetFlat(bool bFlat = true);
    virtual bool IsFlat() const;
    virtual bool GetDrawBorder() const { return (m_nStateFlags & stateDrawBorder) != 0; }
    virtual void SetDrawBorder(bool bDraw = true);
    virtual bool GetDrawFocusRect() const { return (m_nStateFlags & stateDrawFocus) != 0; }
    virtual void SetDrawFocusRect(bool bDraw = true);
    virtual void BeginPress(const CPoint& ptClient);
    virtual void PaintBuffered(CDC& dc, bool bTransparent = false, bool bCheckRightToLeft = true);
    virtual void PaintButton(CDC& dc, bool bTransparent = false, bool bCheckRightToLeft = true);
    virtual int GetMaxTipWidth() const { return 250; }
    virtual void GetButtonText(CString& strText) const;
    virtual HFONT GetButtonFont() const;
    virtual CRect GetContentPadding() const { return CRect(1, 1, 1, 1); }
    virtual UINT GetTextAlignment() const;
    virtual UINT GetIconAlignment() const;
    virtual CRect GetTextMargins() const { return m_rcTextMargins; }
    virtual CRect GetIconMargins() const { return m_rcIconMargins; }
    virtual CExtPopupMenuTipWnd* GetTipWnd() const;
    virtual void ShowTip(CExtPopupMenuTipWnd* pTipWnd, const CRect& rcExcludeScreen);

    // Colours (-1: the paint manager's); setters repaint an existing window.
    void SetBkColor(COLORREF clr);
    void SetDisabledTextColor(COLORREF clr);
    void SetNormalTextColor(COLORREF clr);
    void SetHoverTextColor(COLORREF clr);
    void SetPressedTextColor(COLORREF clr);
    COLORREF GetBkColor() const { return m_clrBackground; }
    COLORREF GetDisabledTextColor() const { return m_clrTextDisabled; }
    COLORREF GetNormalTextColor() const { return m_clrTextNormal; }
    COLORREF GetHoverTextColor() const { return m_clrTextHover; }
    COLORREF GetPressedTextColor() const { return m_clrTextPressed; }

    // Null empties the tip text.
    void SetTipText(LPCTSTR lpszText, bool bActivate = true);
    void ActivateTooltip(bool bActivate = true);
    // The second icon is the main image (else the first); with both, the
    // first is the hover image; then the disabled and pressed images. Every
    // distinct handle given is destroyed once.
    void SetIcon(HICON hIconIn, HICON hIconOut = NULL, HICON hIconDisabled = NULL, HICON hIconPressed = NULL);
    // A cursor resource id of the toolkit, else a system cursor id; -1
    // removes the cursor. False when nothing could be loaded.
    bool SetCursor(int nCursorId);

    // The part of the button under a client point: partNone, partMain or,
    // for a split button, partDropDown.
    int HitTestPart(const CPoint& ptClient) const;
    // The part under the cursor; partNone unless the window under it is
    // the button.
    int GetCursorPart() const;
    // The drop-down part's rectangle (empty without a separate part).
    CRect GetDropDownPartRect() const;

    // Paints the button into its menu's DC (the menu's paint callback).
    static void PaintForMenu(LPVOID pCookie, CDC& dc, const CWnd& wndMenu, const RECT& rcExclude,
                             int eCombineAlign);
    // The window painted into its own menu right now, null otherwise.
    static HWND g_hWndPaintedForMenu;

    // Bridge, animation site and client.
    HWND GetBridgeWindow() const override { return m_hWnd; }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;
    HWND GetAnimationSiteWindow() override { return m_hWnd; }
    const CExtAnimationParameters* GetAnimationParameters(INT eAPT) const override;
    void PaintAnimationTarget(CDC& dc, const RECT* pRect, bool bRun, INT eAPT) override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Mouse, focus and activation messages of the state machine.
    void OnButtonMouseMove(UINT nFlags, CPoint point);
    void OnButtonLButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
    void OnButtonLButtonUp(CPoint point);
    void OnButtonCancelMode();
    LRESULT OnPrint(WPARAM wParam);
    void PaintOnScreen();
    // Animation steps around a visible state change.
    bool AnimationBefore(INT eAPT);
    void AnimationAfter(bool bStarted, INT eAPT);
    void ResetAnimationState();
    void EnsureToolTip();
    bool ForwardPopupMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    // The parent when it is a toolkit toolbar, else null.
    CWnd* GetToolbarParent() const;
};
