// The customize dialog's check list of toolbars (Toolbars page): one item
// per toolbar, named after the bar without '&', the bar as item data, the
// check mark showing the bar's visibility. Clicking or typing a check mark
// shows or hides the bar at once; kMsgSyncChecks makes the marks follow
// the bars again. Bars that take part in customization add themselves
// through AddToolbar.
#pragma once
#include <afxwin.h>

#include "ExtCheckListWnd.h"

class CExtCustomizeToolbarsListBox : public CExtCheckListWnd {
    DECLARE_DYNCREATE(CExtCustomizeToolbarsListBox)
public:
    // The marks follow the bars' visibility again (posted by the dialog
    // when the site reports a change, sent after a rename).
    enum : UINT { kMsgSyncChecks = WM_USER + 100 };

    // Boxes are drawn with the visual styles, else DrawFrameControl.
    CExtCustomizeToolbarsListBox();

    // Adds the bar (or finds it when listed already) and answers its item
    // index; an empty or null text lets the list name the bar itself.
    virtual int AddToolbar(CControlBar* pBar, LPCTSTR lpszText);
    // The item's mark becomes its bar's visibility.
    virtual void SyncCheck(int nIndex);
    // The item's bar is shown or hidden to follow its mark.
    virtual void ApplyCheck(int nIndex);
    // The first item of the bar, -1 when none.
    virtual int FindToolbar(CControlBar* pBar);

    // 0 left and 2 right of the box.
    CRect GetCheckMargins(int nIndex) override;

    // The bar of an item, null for an invalid index.
    CControlBar* GetToolbarAt(int nIndex);
    // The name the list gives a bar: the text, else its command's display
    // text, else its window text; '&' removed from each.
    static CString MakeToolbarName(CControlBar* pBar, LPCTSTR lpszText);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SyncAllChecks();
    void ApplyAllChecks();
};
