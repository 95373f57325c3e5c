// The toolkit's check list: an owner-drawn list box with a check box in front
// of each item. A small record per item sits behind the list box's item data
// (check state, enabled flag, the caller's own item data); the item-data
// messages are translated so that callers only ever see their own values.
// Checks toggle by mouse and Space, and the parent hears of every change.
#pragma once
#include <afxwin.h>

#include "ExtPmBridge.h"

class CExtCheckListWnd : public CListBox, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtCheckListWnd)
public:
    // The code of the WM_COMMAND the parent receives when a check changes.
    enum : UINT { kNotifyCheckChanged = 40 };

    // What the list keeps behind each item. The caller's item data keeps its
    // full pointer width.
    struct ItemRecord {
        int m_nCheck = 0; // 0 unchecked, 1 checked, 2 indeterminate
        int m_nEnabled = 1; // 0: cannot be toggled, drawn disabled
        LPARAM m_lParam = 0; // the caller's item data
    };

    CExtCheckListWnd();
    ~CExtCheckListWnd() override;

    // Draw the boxes through the paint manager (else the visual styles or
    // DrawFrameControl).
    bool m_bPaintManagerBoxes = true;
    // The box's kind, numbered as the button types: 2 check box, 3 auto
    // check box, 4 radio button, 5 3-state, 6 auto 3-state, 9 auto radio.
    int m_nCheckStyle = 2;

    // 0 for an item without a record.
    int GetCheck(int nIndex) const;
    // 1 for an item without a record.
    int IsItemEnabled(int nIndex) const;
    // -1 for an invalid index; state 2 is refused (answering the check style)
    // unless the style is 3-state.
    int SetCheck(int nIndex, int nCheck);
    // Sets the state on every selected item that is enabled.
    void SetCheckOfSelection(int nCheck);

    virtual HFONT GetItemFont(int nIndex);
    virtual CRect GetItemTextMargins(int nIndex);
    virtual CRect GetCheckMargins(int nIndex);
    virtual CSize GetCheckSize(CDC& dc, int nIndex);
    virtual void PaintCheck(CDC& dc, const CRect& rcCheck, int nIndex);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

    HWND GetBridgeWindow() const override { return m_hWnd; }

    // The state after the given one when toggled.
    int NextCheck(int nCheck) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool IsValidIndex(int nIndex) const;
    // The item's record; null without one (or for an invalid index).
    ItemRecord* FindItemRecord(int nIndex) const;
    // The item's record, made (check 0, enabled 1) and stored when missing;
    // null for an invalid index or when it cannot be stored.
    ItemRecord* ProvideItemRecord(int nIndex);
    // Which item lies under a client point (-1: none) and whether the point
    // is on its box.
    int HitTestItem(CPoint point, bool& bOnBox);
    // Advances an enabled item's check from a click, passes the new state to
    // the whole selection of a multiple-selection list when the item is
    // selected, runs the default processing otherwise, and tells the parent.
    LRESULT ToggleByMouse(int nIndex, UINT message, WPARAM wParam, LPARAM lParam);
    void OnSpaceKey(UINT message, WPARAM wParam, LPARAM lParam);
    void NotifyCheckChanged();
    // The first item from nStart on whose caller data equals lParam; -1 when
    // none.
    int FindItemByData(int nStart, LPARAM lParam) const;
    // The check box's visual-styles part and state for an item.
    void ThemePartAndState(int nIndex, int& nPart, int& nState) const;

    // The record of an item being added, which a sorted list compares
    // before it holds it.
    ItemRecord* m_pInsertingRecord = NULL;
};
