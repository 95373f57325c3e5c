// The log pane of a task tab: a small frame whose view holds the read-only
// rich edit log. Text only grows; it is written only through AppendText, on
// the thread that owns the window (the tab marshals its worker's lines).
#pragma once
#include <afxwin.h>

#include "ExtWA.h"
#include "ViewRicEdit.h"

class CFrameLogView : public CExtWA<CFrameWnd> {
    DECLARE_DYNCREATE(CFrameLogView)
public:
    CFrameLogView();
    ~CFrameLogView() override;

    // The view and the docking on every side; 0 or -1 as WM_CREATE answers.
    virtual int CreateContent(LPCREATESTRUCT lpcs);

    // Posted to itself after an append: scroll to the bottom and paint.
    enum : UINT { kMsgShowAppended = WM_APP + 210 };

    // Appends the text at the end with the colour and weight given and
    // returns the position where the text begins (the control's text length
    // before the append). Line breaks are "\n". The control is scrolled to
    // the bottom and painted at the thread's next pass through its queue
    // (ShowAppended does it at once).
    long AppendText(const wchar_t* text, COLORREF colour, bool bold);
    void ShowAppended();
    // Sets or clears bold on the characters start .. end.
    void SetBold(bool bold, long start, long end);
    // The number of characters in the log (a line break counts one).
    long TextLength() const;

    CRichEditCtrl& RichEdit() { return m_wndView.m_wndRichEdit; }

    CViewRicEdit m_wndView;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    LRESULT OnShowAppended(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bShowPending = false;  // a kMsgShowAppended is on its way
};
