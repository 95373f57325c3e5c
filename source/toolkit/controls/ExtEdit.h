// The toolkit's edit: a subclassed Windows EDIT that takes its colours from
// the paint manager, handles the clipboard keys itself, composes a
// character typed as Alt plus decimal digits, shows a cue text while empty,
// relays its own tooltip and replaces the system context menu by a toolkit
// popup menu with the edit commands. CExtEdit adds the skinned border with
// hover tracking, which also encloses an attached up-down control.
#pragma once
#include <afxwin.h>
#include <commctrl.h>

#include "ExtPmBridge.h"

class CExtEditBase : public CEdit, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtEditBase)
public:
    // m_nEditOptions bits.
    enum : BYTE {
        optionContextMenu = 0x02, // toolkit context menu and edit commands
        optionAltDigits = 0x04,   // Alt + decimal digits compose a character
        optionComposing = 0x08,   // a composition is in progress
    };
    // Tooltip width of a tip text that holds a carriage return.
    enum : int { kMultiLineTipWidth = 250 };
    // Window timer of the hover tracking.
    enum : UINT_PTR { kHoverTimerId = 1 };

    CExtEditBase();
    ~CExtEditBase() override;

    BYTE m_nEditOptions = optionContextMenu | optionAltDigits;
    // The decimal code typed so far while composing.
    DWORD m_nComposedValue = 0;
    CToolTipCtrl m_wndToolTip;
    // -1: the paint manager's colours.
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrBrush = COLORREF(-1);
    CBrush m_brushBackground;
    COLORREF m_clrText = COLORREF(-1);
    // Drawn while the edit is empty and unfocused.
    CString m_strCueText;

    // True when the window is enabled, or when its parent is an ActiveX
    // control whose container is not in user mode.
    virtual bool IsEnabledForPainting() const;
    virtual COLORREF GetBkColor() const { return m_clrBackground; }
    virtual COLORREF GetTextColor() const { return m_clrText; }
    virtual int GetMaxTipWidth() const { return kMultiLineTipWidth; }

    // Stores the colour and redraws the whole window.
    void SetBkColor(COLORREF clr);
    // Stores the colour and invalidates the client area.
    void SetTextColor(COLORREF clr);
    void SetCueText(LPCTSTR lpszText);
    const CString& GetCueText() const { return m_strCueText; }
    bool IsReadOnly() const { return m_hWnd != NULL && (GetStyle() & ES_READONLY) != 0; }
    bool IsComposing() const { return (m_nEditOptions & optionComposing) != 0; }
    // Shows a text in the edit's own tooltip (nothing for an empty text).
    void ShowTooltipText(LPCTSTR lpszText, bool bActivate);

    HWND GetBridgeWindow() const override { return m_hWnd; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // The command ids of the edit commands.
    enum : UINT {
        idEditClear = 0xE120,
        idEditCopy = 0xE122,
        idEditCut = 0xE123,
        idEditPaste = 0xE125,
        idEditSelectAll = 0xE12A,
        idEditUndo = 0xE12B,
    };
    // The context menu's text of an edit command: the command item's menu
    // text, else the string resource's menu part, else the built-in text.
    static CString EditCommandMenuText(LPCTSTR lpszProfile, UINT nCmdId);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Clipboard keys and Alt-digit composition; true when consumed.
    bool HandleEditKey(UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleCompositionKey(UINT message, WPARAM wParam, LPARAM lParam);
    void EndComposition();
    void PaintCueText();
    bool TrackEditContextMenu(CPoint ptScreen);
    // Redraws the window and its frame at once.
    void RedrawEditFrame();

    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};

// Adds the skinned non-client border painted by the paint manager.
template <class T>
class CExtED : public T {
public:
    // Paints the border of the window into a window DC.
    virtual void PaintNcBorder(CDC& dc);
    // Redraws the window with its frame and children at once.
    virtual void RedrawEditWindow()
    {
        if (this->m_hWnd != NULL)
            ::RedrawWindow(this->m_hWnd, NULL, NULL,
                           RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
    }
    // Paints the border for the given window rectangle (window coordinates
    // relative to its top-left corner).
    virtual void PaintNcBorderRect(CDC& dc, const CRect& rcBorder);

protected:
    // Whether the mouse is over the window; the hover-tracking level
    // answers.
    virtual bool IsBorderHovered() const { return false; }
};

// The border level is built once, for the toolkit edit.
extern template class CExtED<CExtEditBase>;

class CExtEdit : public CExtED<CExtEditBase> {
    DECLARE_DYNCREATE(CExtEdit)
public:
    enum : BYTE { hoverMouseOver = 0x01 };
    CExtEdit() {}
    BYTE m_nHoverFlags = 0;

protected:
    bool IsBorderHovered() const override { return (m_nHoverFlags & hoverMouseOver) != 0; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnHoverTimer();
    LRESULT OnPrint(UINT message, WPARAM wParam, LPARAM lParam);
};

// The up-down control that the edit's border encloses: the next window in
// z-order when it is an auto-buddy up-down aligned to the edit; null
// otherwise. bAlignRight tells the side.
HWND ExtEditAttachedUpDown(HWND hWndEdit, bool& bAlignRight);
