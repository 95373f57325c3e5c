// The combo box's filter popup: a top-level list that never activates,
// shown under the combo box while the user types and listing the matching
// items. The user resizes it by its right and bottom edges and its corner
// grip; a released click chooses the enabled item under it.
#pragma once
#include <afxwin.h>

#include "AfxTypedPtr.h"
#include "ExtComboBoxBase.h"

class CExtComboBoxFilterPopupListBox : public CListBox {
    DECLARE_DYNAMIC(CExtComboBoxFilterPopupListBox)
public:
    // One entry per list item: the combo box record it stands for.
    struct LB_ITEM {
        CExtComboBoxBase::LB_ITEM* m_pComboItem = NULL;
    };
    // m_nResizeFlags bits.
    enum : BYTE { resizeWidth = 0x01, resizeHeight = 0x02 };
    // Zones of a point.
    enum : int { zoneClient = 0, zoneCorner = 1, zoneBottom = 2, zoneRight = 3 };
    // Height of the size-grip band under the client area.
    enum : int { kGripBandHeight = 14 };

    explicit CExtComboBoxFilterPopupListBox(CExtComboBoxBase* pComboBox = NULL);
    ~CExtComboBoxFilterPopupListBox() override;

    HWND m_hWndComboBox = NULL;
    CExtComboBoxBase* m_pComboBox = NULL;
    BYTE m_nResizeFlags = 0;
    CPoint m_ptLast{0, 0};
    HCURSOR m_hCursorSizeWE = NULL;
    HCURSOR m_hCursorSizeNS = NULL;
    HCURSOR m_hCursorSizeNWSE = NULL;
    CTypedPtrArray<CPtrArray, LB_ITEM*> m_arrEntries;

    // Creates the popup window for the combo box.
    bool CreatePopup(CExtComboBoxBase* pComboBox);
    // The combo box record of a list item; null outside the entries.
    CExtComboBoxBase::LB_ITEM* GetEntryRecord(int nItem) const;
    void SetEntryRecord(int nItem, CExtComboBoxBase::LB_ITEM* pRecord);
    // The combo box while its window exists, else null.
    CExtComboBoxBase* GetOwnerComboBox() const;
    bool IsResizing() const { return m_nResizeFlags != 0; }
    // The zone of a screen point.
    int HitTestZone(const CPoint& ptScreen) const;
    // The first enabled item in [nFrom, nTo] walking by nStep; -1 when none.
    int FindEnabledEntry(int nFrom, int nTo, int nStep) const;

    virtual bool OnMouseMoveFilter(CPoint point);
    virtual bool OnMouseClickFilter(CPoint point, bool bDown, int nButton);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void DeleteAllEntries();
    void PaintItems(HDC hDC);
    void PaintNonClient();
    bool OnPopupKey(UINT nChar);
    void CancelResize();
    void SetItemHeightFromOwner(int nItem);
};
