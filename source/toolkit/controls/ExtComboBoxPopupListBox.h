// The combo box's own drop-down list ("ComboLBox"), subclassed: the mouse
// never hot-tracks or chooses a disabled item, the keyboard moves over
// enabled items only, owner-drawn items paint through an off-screen copy,
// and the system's slide animation of the drop-down has nothing to show.
#pragma once
#include <afxwin.h>

class CExtComboBoxBase;

class CExtComboBoxPopupListBox : public CWnd {
    DECLARE_DYNAMIC(CExtComboBoxPopupListBox)
public:
    // m_nFlags bits.
    enum : BYTE { flagFirstPrintPending = 0x01, flagSimpleOwner = 0x02 };
    // Posted to itself after the first print request: move back on screen.
    enum : UINT { kMsgRestorePosition = WM_USER + 555 };

    CExtComboBoxPopupListBox();

    HWND m_hWndComboBox = NULL;
    BYTE m_nFlags = flagFirstPrintPending;
    CExtComboBoxBase* m_pComboBox = NULL;
    // The window rectangle while the list is parked off-screen (parent
    // coordinates of the desktop, i.e. screen).
    CRect m_rcSavedWindow{0, 0, 0, 0};

    // Stores the owner; a simple combo box's list clips its relatives.
    void SetOwnerComboBox(CExtComboBoxBase* pComboBox);
    CExtComboBoxBase* GetOwnerComboBox() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    void PaintOwnerDrawn(HDC hDC);
    bool OnListMouse(UINT message, LPARAM lParam);
    bool OnListKey(UINT nChar);
    bool IsOwnerDrawn() const;
};
