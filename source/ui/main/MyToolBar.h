// The program's toolbar: can be locked, tells its owner where it is docked,
// can go without a chevron, and lays its buttons out for their nominal texts
// (from its button table) while they show other texts.
#pragma once
#include <afxwin.h>

#include "ExtToolControlBar.h"

#include <cstdint>
#include <utility>
#include <vector>

class CExtCmdProfile;

class CMyToolBar : public CExtToolControlBar {
public:
    // Text number (-1: none) and bitmap resource id (0: none) of a button.
    typedef std::pair<int32_t, UINT> ButtonEntry;

    CMyToolBar() = default;
    ~CMyToolBar() override = default;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool IsBarResizingAllowed() const override;
    bool IsDockStateToggleAllowed() const override;
    void OnRepositionNotify(CExtControlBar* pBar, INT nReason, bool bStart, bool bEnd) override;
    CExtBarContentExpandButton* OnCreateContentExpandButton() override;
    void RecalcButtonsLayout() override;
    CSize CalcSize(bool bVertical) override;

    // Resizing and switching between docked and floating only while not 0.
    BYTE m_bOperationsAllowed = 1;
    // Not 0: the bar gets no chevron button.
    BYTE m_bNoChevron = 0;
    // Receives WM_TOOLBAR_DOCKED.
    CWnd* m_pOwnerWnd = nullptr;
    // When set, the bar is 40 pixels wider and lays its buttons out with
    // their nominal texts.
    CExtCmdProfile* m_pProfile = nullptr;
    // One entry per button, in button order.
    std::vector<ButtonEntry> m_arrButtonTable;
};
