// The only view of a task tab's log pane: a window that holds the read-only
// rich edit control of the log and keeps it over its whole client area.
#pragma once
#include <afxwin.h>
#include <richedit.h>

class CViewRicEdit : public CWnd {
public:
    enum : UINT { kRichEditId = 104 };
    // Far above what a long run writes: the control's default limit of
    // 32 767 characters would silently stop the log.
    enum : long { kTextLimit = 0x10000000 };

    CViewRicEdit() = default;
    ~CViewRicEdit() override = default;

    CRichEditCtrl m_wndRichEdit;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    // The scroll position that shows the end of the text at the bottom.
    int BottomScrollPos();
    DECLARE_MESSAGE_MAP()
};
