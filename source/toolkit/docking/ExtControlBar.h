// The control bars' classes as far as the toolkit's start-up and painting
// need them. The docking issue gives them their behaviour.
#pragma once
#include <afxwin.h>

class CExtControlBar : public CControlBar {
    DECLARE_DYNAMIC(CExtControlBar)
public:
    CExtControlBar() {}
    // The docking issue updates the bars' commands.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    // Painting's questions; docking answers them from the bar's place.
    // Docked at the left or right.
    virtual bool IsDockedVertically() const { return false; }
    // A fixed-size bar (a toolbar).
    virtual bool IsFixedMode() const { return false; }

    // The marker look of dragged bars: the override when it is not -1,
    // else the paint manager's choice (0 shows no markers).
    static int GetDockMarkerStyle();
    static int g_nDockMarkerStyleOverride;

    // Offers the message to each toolkit control bar among the window's
    // children; true when one of them took it.
    static bool PreTranslateMessageOfChildBars(CWnd* pWnd, MSG* pMsg);
    // Runs the command-UI update of each toolkit control bar among the
    // window's children.
    static void UpdateCmdUIOfChildBars(CWnd* pWnd, bool bDisableIfNoHandler = true);
    // The frame's child whose class name contains "mdiclient" (in any
    // case), or null.
    static HWND FindMdiClientWindow(HWND hWndFrame);
    // Whether the frame's active view belongs to an OLE document with an
    // in-place active item; false in print preview.
    static bool IsOleInPlaceActive(CFrameWnd* pFrame);
    // Looks the frame up in the map of frame flags, which nothing fills:
    // always false.
    static bool LookupFrameFlag(HWND hWndFrame, bool& bFlag);
    // The placement of a live window (the getter sets the record's
    // length); false for a missing window or record.
    static bool SafeGetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pWP);
    static bool SafeSetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pWP);

    static UINT g_nMsgQueryFocusChangingEnabled;
    static UINT g_nMsgQueryRepositionCalcEffect;
    static UINT g_nMsgQueryIcon;
    static UINT g_nMsgPutToPopupMenu;
    static UINT g_nMsgConstructPopupMenu;
    static UINT g_nMsgCreateTabbedBar;
    static UINT g_nMsgDrawTrackedArea;
    static UINT g_nMsgCustomNcAreaQuery;
};

class CExtDynamicBarSite {
public:
    static UINT g_nMsgFindDynamicBarSite;
};

// Creatable by name; a record until the control bar lands.
class CExtDynamicControlBar : public CObject {
    DECLARE_SERIAL(CExtDynamicControlBar)
public:
    CExtDynamicControlBar() {}
    // Whether the bar's tab item uses the bar's own tab colours (the out
    // flag); false while the bar has no tab. The docking issue answers it.
    virtual bool QueryCustomTabColors(bool& bUseCustom) const
    {
        bUseCustom = false;
        return false;
    }
    COLORREF m_clrTabText = COLORREF(-1);
    COLORREF m_clrTabBk = COLORREF(-1);
};
