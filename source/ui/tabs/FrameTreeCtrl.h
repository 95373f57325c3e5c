// The results pane of a task tab: a small frame holding the results tree
// dialog and, docked at its bottom, a progress toolbar. While a scan runs the
// toolbar shows the step, a marquee and the file; while files are copied it
// shows the step, the file's percentage, a Skip button, the job's total
// percentage and bar, the time left and the time elapsed.
#pragma once
#include <afxwin.h>

#include <cstdint>

#include "DlgTreeCtrl.h"
#include "ExtLabel.h"
#include "ExtWA.h"
#include "MyToolBar.h"

class CExtCmdProfile;

// The byte counters of one job. The tab's worker fills its own copy and
// hands it over with the sent WM_JOB_PROGRESS; the handler copies it into the
// pane (SetProgressBytes) before ShowProgress, so no value is ever read while
// the worker writes it.
struct SProgressBytes {
    int64_t FileSize = 0;
    int64_t FileDone = 0;
    int64_t JobTotal = 0;
    int64_t JobDone = 0;
};

class CFrameTreeCtrl : public CExtWA<CFrameWnd> {
    DECLARE_DYNCREATE(CFrameTreeCtrl)
public:
    // Dock positions of the progress toolbar.
    enum : int { kDockUnknown = -1, kDockNeither = 0, kDockTop = 1, kDockBottom = 2 };
    // Layout of the tree dialog beside a docked toolbar.
    enum : int { kToolbarBand = 26 };
    // Steps whose null path asks for a byte progress update.
    enum : int { kStepMoving = 59, kStepCopying = 60, kStepDeleting = 61, kStepCompressing = 67 };

    CFrameTreeCtrl();
    ~CFrameTreeCtrl() override;

    // Creates the pane as a child of the parent over the rectangle. The
    // command profile must be set first (its toolbar commands go there).
    BOOL CreatePane(CWnd* pParent, const RECT& rect, UINT nId);

    // The body of WM_CREATE: tree dialog, docking, toolbar with the step
    // label, hidden and docked at the bottom. 0, or -1 on failure.
    int CreateContent(LPCREATESTRUCT lpcs);
    // Shows the scan layout (show, reset), the copy layout (show, no reset)
    // or hides the toolbar (no show; with reset the marquee stops too).
    void ResetProgress(bool bShow, bool bReset);
    // Shows one step (a text number; -1 hides the toolbar). For the byte
    // steps (moving, copying, deleting, compressing) a null path updates the
    // byte progress from the counters; other steps need a path.
    void ShowProgress(int nStep, LPCTSTR lpszPath);
    // Takes the counters handed over by the worker.
    void SetProgressBytes(const SProgressBytes& bytes) { m_bytes = bytes; }
    // Toolbar commands 50 to 52; only Skip (52) does something.
    void OnToolbarCommand(UINT nId);

    // Percentages without ever dividing by zero: a zero-size file counts as
    // done (100), a zero job total as not begun (0). The job's never exceeds
    // 100; the file's is not limited.
    static int64_t FilePercent(int64_t nDone, int64_t nSize);
    static int64_t JobPercent(int64_t nDone, int64_t nTotal);
    // The part of a path after its last backslash, else after its last slash,
    // else the whole path; trailing separators are ignored.
    static CString NameOfPath(LPCTSTR lpszPath);

    CDlgTreeCtrl m_dlgTree;
    CExtCmdProfile* m_pProfile = nullptr;
    // The toolbar's hosted controls; declared before the toolbar so that they
    // outlive its buttons.
    CExtLabel m_labelStep;
    CExtLabel m_labelFile;
    CExtLabel m_labelTotal;
    CExtLabel m_labelEta;
    CExtLabel m_labelBar;
    CExtLabel m_labelTimeLeft;
    CExtLabel m_labelElapsed;
    CExtLabel m_labelTotalCaption;
    CProgressCtrl m_progress;
    CMyToolBar m_wndToolBar;
    CWnd* m_pOwnerWnd = nullptr;
    int m_nDockPosition = kDockUnknown;
    SProgressBytes m_bytes;
    int64_t m_nRateWindowBytes = 0;
    int64_t m_nLastFileDone = 0;
    int64_t m_nRate = 0;
    DWORD m_dwRateWindowStart = 0;
    DWORD m_dwElapsed = 0;
    DWORD m_dwLastElapsedTick = 0;
    // The clock of the rate and elapsed-time reckoning (tests set their own).
    DWORD (*m_pfnTickCount)() = &CFrameTreeCtrl::SystemTickCount;

protected:
    static DWORD SystemTickCount() { return ::GetTickCount(); }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    int OnCreate(LPCREATESTRUCT lpcs);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    LRESULT OnToolbarDocked(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Buttons of the toolbar, the chevron left out.
    int CountButtons() const;
    // Creates a label hosted in the toolbar (text colour in both states).
    bool CreateLabel(CExtLabel& label, LPCTSTR lpszText, DWORD dwAlign, int cx, UINT nId);
    // Creates the progress bar hosted in the toolbar.
    bool CreateProgressBar(UINT nId, DWORD dwExtraStyle);
    // Appends a button of the command (no icon, table entry (-1, -1)) that
    // hosts the control.
    void AppendHostButton(UINT nCmdId, CWnd* pCtrl);
    void AppendSeparator();
    // Removes the button at the index, its table entry and its control.
    void RemoveButtonAt(int nIndex);
    // Lets go of every hosted control (the pane's members).
    void DetachControls();
    void BuildScanLayout();
    void BuildCopyLayout();
    void UpdateByteProgress();
    // Sets the step label's text and tip to "<step>: \"<name>\"".
    void ShowStepName(int nStep, LPCTSTR lpszPath);
    // Places the tree dialog by the toolbar's dock position.
    void PlaceTreeDialog();
    void Relayout();
};
