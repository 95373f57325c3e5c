// The plain records that a caller fills on its stack and hands to one
// drawing operation of the paint manager: what to draw (rectangle, texts,
// icon) and its state as one-bit flags. Texts and icons are borrowed for the
// duration of the call; a text is never null (the constructors store "" for
// none). A colour of -1 means "the skin's colour for the state". Only the
// menu-item record owns memory (its in-place text).
//
// Included by ExtPaintManager.h after the CExtPaintManager class body,
// which forward-declares these nested types.
#pragma once

class CExtCmdIcon;

// Alignment codes of texts and icons: bits 0-1 along the button, bits 2-4
// across it.
namespace ExtAlign {
enum : UINT {
    AlongMask = 0x03,
    Start = 0,
    Center = 1,
    End = 2,
    AcrossMask = 0x1C,
    Top = 4,
    Middle = 8,
    Bottom = 16,
};
}  // namespace ExtAlign

struct CExtPaintManager::PushButtonPaintData {
    CObject* m_pHelper;
    LPARAM m_lParam;
    CRect m_rcButton; // main part and drop-down part
    LPCTSTR m_pszText;
    CExtCmdIcon* m_pIcon;
    HFONT m_hFont; // null: the manager's default font or its bold variant
    int m_nSysCmd; // glyph drawn when there is no icon
    UINT m_nTextAlign;
    UINT m_nIconAlign;
    CRect m_rcContentPadding; // insets of the content inside the main part
    CRect m_rcIconMargins;
    CRect m_rcTextMargins; // rotated for vertical buttons
    // 0: the focus rectangle surrounds the text part, drawn only with text;
    // 1: it surrounds the whole content, drawn also without text.
    int m_nFocusMode;

    bool m_bHorizontal : 1;
    bool m_bFlat : 1;
    bool m_bHover : 1;
    bool m_bPressed : 1;
    bool m_bChecked : 1;
    bool m_bIndeterminate : 1;
    bool m_bEnabled : 1;
    bool m_bDrawBorder : 1;

    bool m_bFocused : 1;
    bool m_bDefault : 1;
    bool m_bDropDown : 1;
    bool m_bTransparent : 1;
    bool m_bSeparatedDropDown : 1;
    bool m_bNoDropDownArrow : 1;
    bool m_bDropDownPressed : 1;

    bool m_bWordBreak : 1;

    COLORREF m_clrTextDisabled;
    COLORREF m_clrTextNormal;
    COLORREF m_clrTextHover;
    COLORREF m_clrTextPressed;
    COLORREF m_clrIconTint; // -1: the icon's own disabled image
    COLORREF m_clrBackground; // -1: the state colours

    // Derived from the text alignment by the filling constructor; the base
    // and XP painting do not read it.
    UINT m_nIconAlignLegacy;

    bool m_bPlainDisabledText : 1;
    bool m_bForceRightToLeft : 1;
    bool m_bRtlReading : 1;

    PushButtonPaintData();
    PushButtonPaintData(CObject* pHelper, bool bHorizontal, const RECT& rcButton, LPCTSTR pszText,
                        CExtCmdIcon* pIcon, bool bFlat, bool bHover, bool bPressed, bool bIndeterminate,
                        bool bEnabled, bool bDrawBorder, bool bFocused, bool bDefault, UINT nTextAlign,
                        HFONT hFont = NULL, bool bDropDown = false, int nSysCmd = 0, bool bTransparent = false);

    // Forced, or the layout of the popup menu or of the bar button's bar.
    bool IsRightToLeft() const;

    static UINT LegacyIconAlign(UINT nTextAlign);
};

struct CExtPaintManager::CheckRadioPaintData {
    // Check value (0 unchecked, 1 checked, 2 indeterminate) plus 3 times the
    // look (0 normal, 1 pressed, 2 hovered, 3 disabled).
    int m_nState;
    CObject* m_pHelper; // the control's window, or a bar button
    LPARAM m_lParam;
    CRect m_rcItem; // glyph and text
    LPCTSTR m_pszText;
    HFONT m_hFont;
    UINT m_nTextAlign;
    CRect m_rcTextMargins; // left, top, right, bottom insets of the text part

    bool m_bGlyphRight : 1;
    bool m_bWordBreak : 1;
    bool m_bHover : 1;
    bool m_bPressed : 1;
    bool m_bEnabled : 1;
    bool m_bFocused : 1;
    bool m_bTransparent : 1;

    COLORREF m_clrTextDisabled;
    COLORREF m_clrTextNormal;
    COLORREF m_clrTextHover;
    COLORREF m_clrTextPressed;
    COLORREF m_clrBackground; // carried for the caller's own background
    CRect m_rcGlyph; // out: where the glyph went

    enum : int {
        stateUnchecked = 0,
        stateChecked = 1,
        stateIndeterminate = 2,
        lookNormal = 0,
        lookPressed = 3,
        lookHovered = 6,
        lookDisabled = 9,
    };

    CheckRadioPaintData();
    CheckRadioPaintData(CObject* pHelper, int nState, bool bGlyphRight, bool bWordBreak, const RECT& rcItem,
                        LPCTSTR pszText, bool bHover, bool bPressed, bool bEnabled, bool bFocused,
                        UINT nTextAlign, HFONT hFont = NULL, bool bTransparent = false);
};

struct CExtPaintManager::PAINTMENUITEMDATA {
    CObject* m_pHelper; // the popup menu
    LPARAM m_lParam;
    CRect m_rcItem; // selection, arrow cell, icon box
    CRect m_rcBackground; // icon column and text part
    int m_nIconAreaWidth;
    LPCTSTR m_pszText;
    LPCTSTR m_pszAccelText;
    LPCTSTR m_pszExtendedText; // a second line under the text
    CExtCmdIcon* m_pIcon;
    int m_nCmdId;
    HFONT m_hFont;

    bool m_bPopup : 1;
    bool m_bSelected : 1;
    bool m_bChecked : 1;
    bool m_bRadio : 1;
    bool m_bIndeterminate : 1;
    bool m_bEnabled : 1;
    bool m_bRarelyUsed : 1;
    bool m_bRarelyUsedPrev : 1;

    bool m_bRarelyUsedNext : 1;
    bool m_bNoBackground : 1;
    bool m_bGlyphArrow : 1;
    bool m_bSplitPopup : 1;
    bool m_bHasToggle : 1;
    bool m_bToggleChecked : 1;

    CRect m_rcInPlace; // empty: no in-place field
    CString m_strInPlaceText;
    bool m_bPopupOpen;
    COLORREF m_clrIconTint;
    COLORREF m_clrText;

    PAINTMENUITEMDATA();
    PAINTMENUITEMDATA(CObject* pHelper, const RECT& rcItem, const RECT& rcBackground, int nIconAreaWidth,
                      LPCTSTR pszText, LPCTSTR pszAccelText, CExtCmdIcon* pIcon, bool bPopup, bool bSelected,
                      bool bChecked, bool bRadio, bool bIndeterminate, bool bEnabled, bool bRarelyUsed,
                      bool bRarelyUsedPrev, bool bRarelyUsedNext, int nCmdId, HFONT hFont = NULL);
};

struct CExtPaintManager::GripperPaintData {
    CObject* m_pHelper; // the control bar or the floating mini frame
    LPARAM m_lParam;
    CRect m_rcGripper;
    CRect m_rcText;

    bool m_bActive : 1;
    bool m_bFloating : 1;
    bool m_bVertical : 1; // caption along the left side, text turned
    bool m_bCaption : 1; // a caption with text; otherwise a toolbar gripper

    LPCTSTR m_pszText;

    bool m_bNoBackground : 1;
    bool m_bRightToLeft : 1;
    bool m_bCustomColors : 1;

    COLORREF m_clrCustomText;
    COLORREF m_clrCustomBackground;

    GripperPaintData(CObject* pHelper, const RECT& rcGripper, const RECT& rcText, bool bActive, bool bFloating,
                     bool bVertical, bool bCaption = false, LPCTSTR pszText = NULL, bool bRightToLeft = false);
};

struct CExtPaintManager::ControlBarBordersPaintData {
    CObject* m_pHelper;
    LPARAM m_lParam;
    CRect m_rcBar; // the whole window, origin at its corner
    CRect m_rcClient; // excluded from painting

    bool m_bActive : 1;
    bool m_bFloating : 1;
    bool m_bResizable : 1;
    bool m_bNoOutline : 1;

    ControlBarBordersPaintData(CObject* pHelper, const RECT& rcBar, const RECT& rcClient, bool bActive,
                               bool bFloating, bool bResizable, bool bNoOutline = false);
};

struct CExtPaintManager::ControlBarSeparatorPaintData {
    CObject* m_pHelper;
    LPARAM m_lParam;
    int m_nKind; // 2: a sunken box
    DWORD m_dwBorderStyle; // CBRS_BORDER_LEFT/_TOP/_RIGHT/_BOTTOM and _3D bits
    CRect m_rcSeparator;

    ControlBarSeparatorPaintData(CObject* pHelper, int nKind, DWORD dwBorderStyle, const RECT& rcSeparator);
};

struct CExtPaintManager::NcAreaButtonPaintData {
    CObject* m_pHelper; // the caption button
    LPARAM m_lParam;
    CRect m_rcButton;
    int m_nGlyph; // caption-button glyph number

    bool m_bHover : 1;
    bool m_bPressed : 1;
    bool m_bEnabled : 1;
    bool m_bBarResizable : 1;
    bool m_bBarActive : 1;
    bool m_bFloating : 1;

    NcAreaButtonPaintData(CObject* pHelper, const RECT& rcButton, int nGlyph, bool bHover, bool bPressed,
                          bool bEnabled, bool bBarResizable, bool bBarActive, bool bFloating);
};
