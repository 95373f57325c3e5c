// The log pane of a task tab: a small frame whose view holds the read-only
// rich edit log. It keeps the last kMaxLines lines (a tab left running with
// a real-time task logs every run for days; the task's log file has a size
// limit of its own); it is written only through AppendText, on the thread
// that owns the window (the tab marshals its worker's lines).
#pragma once
#include <afxwin.h>

#include <deque>
#include <string>
#include <vector>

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
    // The line breaks the log keeps, each with the line it begins (the log's
    // lines begin with their break); older lines are dropped. A line of the
    // log costs the rich edit some 35 KB under Wine: 500 lines hold about
    // forty runs of a real-time task, in under 20 MB.
    static const size_t kMaxLines = 500;

    // Appends the text at the end with the colour and weight given and
    // returns the position where the text begins (the log's length before
    // the append; positions count from the oldest character kept). Line
    // breaks are "\n" ("\r\n" and "\r" count as one).
    // The text reaches the control at the thread's next pass through its
    // queue, with all appended until then, and the control is then scrolled
    // to the bottom and painted (ShowAppended does it at once). A replace
    // costs the control much more than the characters it adds: one per run
    // of equal format instead of one per line made a line of a long run
    // several times cheaper.
    long AppendText(const wchar_t* text, COLORREF colour, bool bold);
    void ShowAppended();
    // Sets or clears bold on the characters start .. end.
    void SetBold(bool bold, long start, long end);
    // The number of characters in the log (a line break counts one).
    long TextLength() const;

    // The control, with all text appended so far written into it.
    CRichEditCtrl& RichEdit();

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
    // Text appended since the control was last written, in runs of equal
    // format.
    struct SPendingRun {
        std::wstring Text;
        COLORREF Colour;
        bool Bold;
    };
    std::vector<SPendingRun> m_pendingRuns;
    long m_nPendingLength = 0;  // the runs' characters as the control counts them
    bool m_bShowPending = false;  // a kMsgShowAppended is on its way
    // The characters of each line in the control, without the breaks
    // between them: one more entry than the control has line breaks.
    std::deque<long> m_lineLengths{0};
    // Writes the pending runs at the end of the control's text, then drops
    // the lines beyond kMaxLines.
    void WritePending();
    // Counts the text's lines into m_lineLengths.
    void CountLines(const std::wstring& text);
    // Removes the oldest lines beyond kMaxLines from the control.
    void DropOldLines(CRichEditCtrl& edit);
    // The rich edit under Wine gives back only about half the memory of
    // text deleted from it, and all of it when emptied whole: every so many
    // characters dropped the control is emptied and takes the kept text
    // back (as RTF, with every format).
    enum : long { kRenewAfterCharacters = 20000 };
    long m_nDroppedSinceRenewal = 0;
    void Renew(CRichEditCtrl& edit);
    long ControlTextLength() const;
};
