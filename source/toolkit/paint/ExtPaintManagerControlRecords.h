// Records that carry the state of edit-like controls into the painting of
// their frames and buttons.
#pragma once

class CExtBarTextFieldButton;

// Border of an edit, combo box or duration field.
struct CExtPaintManager::ControlFramePaintData {
    CObject* m_pHelper; // the control being painted, may be null
    LPARAM m_lParam;
    CRect m_rcClient; // the control's outer rectangle
    bool m_bFramed : 1;
    bool m_bHover : 1;
    bool m_bEnabled : 1;
    bool m_bFocus : 1;
    bool m_bReadOnly : 1;

    ControlFramePaintData(CObject* pHelper, const RECT& rcClient, bool bFramed, bool bHover, bool bEnabled,
                          bool bFocus, bool bReadOnly);
};

// Drop-down button of a combo box, with the ring around the control.
struct CExtPaintManager::ComboBoxButtonPaintData {
    CObject* m_pHelper;
    LPARAM m_lParam;
    CRect m_rcClient; // the whole control
    bool m_bHover : 1;
    bool m_bPushed : 1; // the list is dropped down
    bool m_bEnabled : 1;
    // -1: the skin chooses.
    COLORREF m_clrButtonFace;
    COLORREF m_clrBorder;
    COLORREF m_clrHotBorder; // border while hovered or pressed
    bool m_bNoOuterBorder : 1;
    bool m_bButtonAtLeft : 1;

    ComboBoxButtonPaintData(CObject* pHelper, const RECT& rcClient, bool bHover, bool bPushed, bool bEnabled,
                            bool bButtonAtLeft);
};

// A toolbar's text or date field.
struct CExtPaintManager::TextFieldPaintData {
    CExtBarTextFieldButton* m_pHelper;
    LPARAM m_lParam;
    UINT m_nDrawTextFlags;
    LPCTSTR m_pszText; // never null
    CRect m_rcButton; // the whole field
    CRect m_rcTextField; // where the text goes
    bool m_bComboField : 1; // the field has a drop-down list
    bool m_bHover : 1;
    bool m_bPushed : 1; // the list is dropped down
    bool m_bEnabled : 1;

    TextFieldPaintData(CExtBarTextFieldButton* pHelper, LPCTSTR pszText, const RECT& rcButton,
                       const RECT& rcTextField, bool bComboField, bool bHover, bool bPushed, bool bEnabled);

    // The helper as the object colours are asked for.
    CObject* HelperObject() const;
};
