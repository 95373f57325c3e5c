#pragma once
#include "ExtBarTextFieldButton.h"

// A combo field whose drop-down is a date picker. It has no text format of
// its own: its text changes only through SetFieldText.
class CExtBarDateFieldButton : public CExtBarTextFieldButton {
    DECLARE_DYNCREATE(CExtBarDateFieldButton)
public:
    // The drop-down picker's style unless the customize site changes it.
    enum : DWORD { kPickerStyleDefault = 7703 };

    CExtBarDateFieldButton(int nTextFieldWidth = 100, CExtToolControlBar* pBar = NULL, UINT nCmdID = 0,
                           UINT nStyle = 0);

    CExtPopupMenuWnd* CreateDropDownMenu(bool bForMenu) override;
    CSize CalcDropDownSize() override { return CSize(0, 0); }
    bool OnListBoxInitContent(CListBox& wndListBox) override { return (void)wndListBox, false; }
    CSize OnListBoxQuerySize(CListBox& wndListBox) override { return (void)wndListBox, CSize(0, 0); }
    bool OnListBoxSelChange(CListBox& wndListBox) override { return (void)wndListBox, false; }
    bool OnListBoxSelEndOK(CListBox& wndListBox) override { return (void)wndListBox, false; }
    bool OnListBoxSelEndCancel(CListBox& wndListBox) override { return (void)wndListBox, false; }
    bool OnListBoxClose(CListBox& wndListBox) override { return (void)wndListBox, false; }
    bool OnListBoxDrawItem(CListBox& wndListBox, LPDRAWITEMSTRUCT pDIS) override
    {
        return (void)wndListBox, (void)pDIS, false;
    }
    bool OnListBoxMeasureItem(CListBox& wndListBox, LPMEASUREITEMSTRUCT pMIS) override
    {
        return (void)wndListBox, (void)pMIS, false;
    }
    CSize GetListBoxItemSpacing() override { return CSize(0, 0); }

    // The picker is set up: the site's set-up runs when there is a site;
    // true in every case.
    virtual bool OnDatePickerInitContent(CWnd& wndPicker);
    // The picker's selection (its selection record): the site's answer,
    // false without a site.
    virtual bool OnDatePickerSelection(LPVOID pSelectionData);
};
