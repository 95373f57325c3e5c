// The record with which a docking context menu is announced to the frame
// (CExtControlBar::g_nMsgConstructPopupMenu) before the toolkit fills it and
// after: the application may fill the menu itself or edit the result.
#pragma once
#include "ExtControlBar.h"

class CExtPopupMenuWnd;

struct CExtControlBar::POPUP_MENU_EVENT_DATA {
    // Which menu is being built.
    enum : SHORT {
        kindDockBarContextMenu = 0,
        kindControlBarContextMenu = 1,
        kindControlBarNcContextMenu = 2,
        kindStatusBarContextMenu = 3,
        kindAutoHideSliderContextMenu = 4,
        kindMiniFrameContextMenu = 5,
        kindMenuBarContextMenu = 6,
        kindMdiTabsContextMenu = 7,
        kindAutoHideAreaContextMenu = 8,
        kindTabbedStripContextMenu = 9,
        kindOptionsButtonMenu = 10,
        kindOptionsButtonPanelsMenu = 11,
        kindChevronMenu = 12,
        kindChevronPanelsItem = 13,
        kindChevronPanelsMenu = 14,
        kindDynamicBarMenuButton = 15,
        kindTabPageContainerMenu = 16,
    };

    // A negative point takes the cursor position ((0, 0) when it cannot be read).
    POPUP_MENU_EVENT_DATA(SHORT nEventKind, CExtPopupMenuWnd* pPopupMenu, CWnd* pWndEventSrc, CPoint ptScreen,
                          UINT nMsgID, CObject* pEventSrc);
    virtual ~POPUP_MENU_EVENT_DATA() {}
    // Kinds 0 to 6, 11 and 14: the menu is the panels list.
    virtual bool IsControlBarMenuEvent() const;
    // Sends the record to the frame; true when the frame answered non-zero.
    virtual bool NotifyTarget(bool bPostNotification);

    SHORT m_nEventKind;
    CExtPopupMenuWnd* m_pPopupMenu;
    CWnd* m_pWndEventSrc;
    UINT m_nMsgID;
    CObject* m_pObjectSrc;
    CWnd* m_pWndInitialTarget;
    bool m_bPostNotification : 1;
    CPoint m_ptScreen;
};
