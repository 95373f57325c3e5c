/*
 * Builds a frame pane whose tree dialog shares the client area with a progress toolbar, and turns
 * job byte counters into percentages, a transfer rate, time left and time elapsed. ResetProgress
 * picks the scan or the copy layout, both grown from the step label that CreateContent adds first
 * and no layout change removes. ShowProgress then names the current step, or passes a byte step
 * without a path to UpdateByteProgress, which reads the counters last put in m_bytes. Both layouts
 * share one progress bar object, so its window is destroyed and made again on a switch. Toolbar
 * buttons only host the pane's controls and must let go of them before the pane dies.
 */
#include "FrameTreeCtrl.h"

#include <algorithm>
#include <string>

#include "ExtBarButton.h"
#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtControlBar.h"
#include "FormatSize.h"
#include "LangStrings.h"
#include "MyToolbarSep.h"
#include "ProgramWindowMessages.h"
#include "TimeFormat.h"
#include "ToolbarCommands.h"
#include "TreeDialogIds.h"

IMPLEMENT_DYNCREATE(CFrameTreeCtrl, CFrameWnd)

namespace {

const COLORREF kLabelText = RGB(84, 84, 84);
// Texts: the toolbar's window text, "Total", "ETA:", the Skip command.
const int32_t kTextToolbarName = 138;
const int32_t kTextTotal = 17;
const int32_t kTextEta = 19;
const int32_t kTextSkip = 55;
// Marquee animation while scanning, and the interval left set when stopped.
const UINT kMarqueeInterval = 50;
const UINT kMarqueeStoppedInterval = 300;
// The rate is reckoned over windows of a little more than two seconds; the
// time left is shown once a window is a second old.
const DWORD kRateWindow = 2000;
const DWORD kTimeLeftAfter = 1000;
// Elapsed time is added and redrawn only after more than this many milliseconds, so frequent
// updates don't rewrite the label each time.
const DWORD kElapsedStep = 1000;
// Entries of the button table for buttons that host a control.
const CMyToolBar::ButtonEntry kHostEntry(-1, (UINT)-1);

// The percentage comes in ready-made because the file's and the job's follow different rules for
// zero sizes and overruns.
std::wstring PercentText(int64_t nPercent, int64_t nDone, int64_t nOf)
{
    return std::to_wstring(nPercent) + L"% (" + SizeText(nDone) + L"/" + SizeText(nOf) + L")";
}

bool IsByteStep(int nStep)
{
    return nStep == CFrameTreeCtrl::kStepMoving || nStep == CFrameTreeCtrl::kStepCopying ||
           nStep == CFrameTreeCtrl::kStepDeleting || nStep == CFrameTreeCtrl::kStepCompressing;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFrameTreeCtrl, CFrameWnd)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_TOOLBAR_DOCKED, OnToolbarDocked)
ON_COMMAND_RANGE(ID_PROGRESS_STEP, ID_PROGRESS_SKIP, OnToolbarCommand)
END_MESSAGE_MAP()

CFrameTreeCtrl::CFrameTreeCtrl() = default;

// Covers a pane that goes without OnDestroy having run; after OnDestroy it merely repeats the
// detaching.
CFrameTreeCtrl::~CFrameTreeCtrl() { DetachControls(); }

BOOL CFrameTreeCtrl::CreatePane(CWnd* pParent, const RECT& rect, UINT nId)
{
    if (!Create(NULL, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, NULL, 0, NULL))
        return FALSE;
    // CFrameWnd::Create takes a menu rather than a child id, so the id can only be set once the
    // window exists.
    SetDlgCtrlID((int)nId);
    return TRUE;
}

BOOL CFrameTreeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CExtWA<CFrameWnd>::PreCreateWindow(cs))
        return FALSE;
    // Must follow the base call, which may itself add the client edge.
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.style |= WS_CLIPCHILDREN;
    // No background brush: the tree dialog and the toolbar cover the pane.
    cs.lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(NULL, IDC_ARROW), NULL, NULL);
    return TRUE;
}

int CFrameTreeCtrl::OnCreate(LPCREATESTRUCT lpcs) { return CreateContent(lpcs); }

// Returning -1 makes the window creation fail. A tree dialog that can't be created is not such a
// failure: the pane goes on without it, and PlaceTreeDialog checks for its window.
int CFrameTreeCtrl::CreateContent(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // The tree is one stop of its tab's focus order.
    m_dlgTree.m_bTabLeavesDialog = true;
    if (m_dlgTree.Create(this))
        m_dlgTree.ShowWindow(SW_SHOW);
    if (!CExtControlBar::FrameEnableDocking(this))
        return -1;
    // Owner and profile are set before the toolbar is created; AppendHostButton later passes the
    // same profile for each button.
    m_wndToolBar.m_pOwnerWnd = this;
    m_wndToolBar.m_bNoChevron = 1;
    m_wndToolBar.m_pProfile = m_pProfile;
    if (!m_wndToolBar.Create(GetLangString(kTextToolbarName), this, IDW_PROGRESS_TOOLBAR,
                             WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS |
                                 CBRS_FLYBY | CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_BOTTOM);
    // This button stays at index 0 for the pane's life. The layout builders count on it: a count
    // of 1 means that only the step label is present.
    if (CreateLabel(m_labelStep, L"", SS_CENTER | SS_ENDELLIPSIS, 290, ID_PROGRESS_STEP))
        AppendHostButton(ID_PROGRESS_STEP, &m_labelStep);
    ShowControlBar(&m_wndToolBar, FALSE, FALSE);
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_BOTTOM);
    return 0;
}

// ---------------------------------------------------------------------------
// Toolbar content

int CFrameTreeCtrl::CountButtons() const
{
    int nCount = 0;
    for (int i = 0; i < m_wndToolBar.GetButtonsCount(); i++) {
        if (!m_wndToolBar.IsContentExpandButtonAt(i))
            nCount++;
    }
    return nCount;
}

// The label objects are members used again for each layout, so a window left from an earlier one
// is destroyed before a new one is attached. On false the callers add no button.
bool CFrameTreeCtrl::CreateLabel(CExtLabel& label, LPCTSTR lpszText, DWORD dwAlign, int cx, UINT nId)
{
    if (label.GetSafeHwnd() != NULL)
        label.DestroyWindow();
    if (!label.Create(lpszText, WS_CHILD | WS_VISIBLE | dwAlign, CRect(0, 0, cx, 16), &m_wndToolBar, nId))
        return false;
    label.SetTextColor(true, kLabelText);
    label.SetTextColor(false, kLabelText);
    return true;
}

// Serves both the marquee and the total bar, which differ only in id and extra style; the two
// can't exist at once.
bool CFrameTreeCtrl::CreateProgressBar(UINT nId, DWORD dwExtraStyle)
{
    if (m_progress.GetSafeHwnd() != NULL)
        m_progress.DestroyWindow();
    return m_progress.Create(WS_CHILD | PBS_SMOOTH | dwExtraStyle, CRect(0, 0, 150, 15), &m_wndToolBar, nId) != FALSE;
}

// The control's window must already exist, or the button is left without a control. The control is
// attached by index, looked up from the command id after the button has been added.
void CFrameTreeCtrl::AppendHostButton(UINT nCmdId, CWnd* pCtrl)
{
    CBitmap bmp;
    CExtCmdIcon icon;
    CExtCmdItem item;
    AddToolbarButton(m_wndToolBar, kHostEntry.first, nCmdId, kHostEntry.second, bmp, icon, item, m_pProfile, false);
    const int nIndex = m_wndToolBar.CommandToIndex(nCmdId);
    // The control belongs to the pane: the button only destroys its window.
    if (nIndex >= 0 && pCtrl != nullptr && pCtrl->GetSafeHwnd() != NULL)
        m_wndToolBar.SetButtonCtrl(nIndex, pCtrl, true);
}

// Index -1 puts it at the end. RemoveButtonAt relies on separators having no entry in the button
// table.
void CFrameTreeCtrl::AppendSeparator()
{
    m_wndToolBar.InsertButtonObject(-1, new CMyToolbarSep(&m_wndToolBar), false);
}

// Button indexes and table indexes differ, since separators and the chevron have no entry. The
// entry is found by counting the command buttons in front: in the copy layout the bar at index 5
// follows step, file, Skip, a separator and the total caption, so its entry is 4. Removing a
// button without its entry would shift the table against the buttons that follow.
void CFrameTreeCtrl::RemoveButtonAt(int nIndex)
{
    CExtBarButton* pButton = m_wndToolBar.GetButton(nIndex);
    if (pButton == NULL)
        return;
    // The table has one entry per command button, in button order.
    const UINT nCmdId = pButton->GetCmdID(false);
    if (!pButton->IsSeparator() && nCmdId != CMyToolbarSep::kCommandId) {
        size_t nEntry = 0;
        for (int i = 0; i < nIndex; i++) {
            CExtBarButton* pBefore = m_wndToolBar.GetButton(i);
            if (pBefore != NULL && !pBefore->IsSeparator() && pBefore->GetCmdID(false) != CMyToolbarSep::kCommandId &&
                !m_wndToolBar.IsContentExpandButtonAt(i))
                nEntry++;
        }
        if (nEntry < m_wndToolBar.m_arrButtonTable.size())
            m_wndToolBar.m_arrButtonTable.erase(m_wndToolBar.m_arrButtonTable.begin() + nEntry);
    }
    m_wndToolBar.RemoveButton(nIndex, false); // destroys the hosted control's window
}

void CFrameTreeCtrl::DetachControls()
{
    for (int i = 0; i < m_wndToolBar.GetButtonsCount(); i++) {
        if (CExtBarButton* pButton = m_wndToolBar.GetButton(i))
            pButton->DetachCtrl();
    }
}

// Calling this again while the scan layout is up rebuilds nothing; it clears the file label and
// restarts the marquee.
void CFrameTreeCtrl::BuildScanLayout()
{
    // More than 4 buttons means the copy layout's 12. Removing index 3 nine times takes out 3 to
    // 11, as each removal moves the rest down; then 2 (Skip) and 1 (file) go, leaving the step
    // label.
    if (CountButtons() > 4) {
        for (int i = 0; i < 9; i++)
            RemoveButtonAt(3);
        RemoveButtonAt(2);
        RemoveButtonAt(1);
    }
    if (CountButtons() == 1) {
        if (CreateProgressBar(ID_PROGRESS_MARQUEE, PBS_MARQUEE))
            AppendHostButton(ID_PROGRESS_MARQUEE, &m_progress);
        if (CreateLabel(m_labelFile, L"", SS_CENTER, 150, ID_PROGRESS_FILE))
            AppendHostButton(ID_PROGRESS_FILE, &m_labelFile);
    }
    m_labelFile.SetWindowText(L"");
    if (m_progress.GetSafeHwnd() != NULL) {
        // The style goes on before the animation starts, because the marquee message works on a
        // bar that has the marquee style.
        m_progress.ModifyStyle(0, PBS_MARQUEE);
        m_progress.SetMarquee(TRUE, kMarqueeInterval);
    }
}

// The order of the appends fixes the indexes that BuildScanLayout later removes by number; a
// button added or dropped here needs the same change there.
void CFrameTreeCtrl::BuildCopyLayout()
{
    // Fewer than 4 buttons means the scan layout (3) or the bare step label (1). With 4 or more
    // the copy layout is already up and is kept.
    if (CountButtons() < 4) {
        if (CountButtons() >= 2)
            RemoveButtonAt(1); // the scan's marquee bar
        // The file label stays from the scan; made here when no scan came first.
        if (m_wndToolBar.CommandToIndex(ID_PROGRESS_FILE) < 0 &&
            CreateLabel(m_labelFile, L"", SS_CENTER, 150, ID_PROGRESS_FILE))
            AppendHostButton(ID_PROGRESS_FILE, &m_labelFile);
        CBitmap bmp;
        CExtCmdIcon icon;
        CExtCmdItem item;
        AddToolbarButton(m_wndToolBar, kTextSkip, ID_PROGRESS_SKIP, IDB_SKIP_FILE, bmp, icon, item, m_pProfile, false);
        AppendSeparator();
        if (CreateLabel(m_labelTotalCaption, GetLangString(kTextTotal), SS_LEFT, 30, ID_PROGRESS_TOTAL_CAPTION))
            AppendHostButton(ID_PROGRESS_TOTAL_CAPTION, &m_labelTotalCaption);
        if (CreateProgressBar(ID_PROGRESS_BAR, WS_VISIBLE)) {
            m_progress.SetPos(0);
            AppendHostButton(ID_PROGRESS_BAR, &m_progress);
        }
        if (CreateLabel(m_labelTotal, L"00%", SS_CENTER, 130, ID_PROGRESS_TOTAL))
            AppendHostButton(ID_PROGRESS_TOTAL, &m_labelTotal);
        AppendSeparator();
        if (CreateLabel(m_labelEta, GetLangString(kTextEta), SS_RIGHT, 30, ID_PROGRESS_ETA_CAPTION))
            AppendHostButton(ID_PROGRESS_ETA_CAPTION, &m_labelEta);
        if (CreateLabel(m_labelTimeLeft, L"", SS_CENTER, 70, ID_PROGRESS_TIME_LEFT))
            AppendHostButton(ID_PROGRESS_TIME_LEFT, &m_labelTimeLeft);
        if (CreateLabel(m_labelBar, L"|", SS_CENTER, 10, ID_PROGRESS_BAR_LABEL))
            AppendHostButton(ID_PROGRESS_BAR_LABEL, &m_labelBar);
        if (CreateLabel(m_labelElapsed, L"", SS_LEFT, 70, ID_PROGRESS_ELAPSED))
            AppendHostButton(ID_PROGRESS_ELAPSED, &m_labelElapsed);
    }
    if (m_progress.GetSafeHwnd() != NULL) {
        // The reverse of the scan's order: the animation stops while the bar still has the marquee
        // style.
        m_progress.SetMarquee(FALSE, kMarqueeStoppedInterval);
        m_progress.ModifyStyle(PBS_MARQUEE, 0);
    }
}

// Does nothing until the toolbar has a window. Hiding leaves the counters and the reckoning alone;
// only showing with reset clears them, so a switch from scan to copy keeps them.
void CFrameTreeCtrl::ResetProgress(bool bShow, bool bReset)
{
    if (m_wndToolBar.GetSafeHwnd() == NULL)
        return;
    if (!bShow) {
        if (bReset && m_progress.GetSafeHwnd() != NULL)
            m_progress.SetMarquee(FALSE, kMarqueeStoppedInterval);
        m_dlgTree.m_nExtraHeight = 0;
        ShowControlBar(&m_wndToolBar, FALSE, FALSE);
        // Set here without waiting for a docking message, so that Relayout gives the toolbar's
        // band back to the tree at once. A later report of the bottom position then counts as a
        // change and lays out again.
        m_nDockPosition = kDockNeither;
        Relayout();
        return;
    }
    // Zero in the two tick fields means "not started": the next byte update takes its own time as
    // the starting point, so the scan is not counted as elapsed time.
    if (bReset) {
        m_bytes = SProgressBytes();
        m_nRateWindowBytes = 0;
        m_nLastFileDone = 0;
        m_nRate = 0;
        m_dwRateWindowStart = 0;
        m_dwElapsed = 0;
        m_dwLastElapsedTick = 0;
        BuildScanLayout();
    } else {
        BuildCopyLayout();
    }
    m_wndToolBar.RecalcFrameLayout();
    m_dlgTree.m_nExtraHeight = 1;
    ShowControlBar(&m_wndToolBar, TRUE, FALSE);
    Relayout();
}

// ---------------------------------------------------------------------------
// Progress

int64_t CFrameTreeCtrl::FilePercent(int64_t nDone, int64_t nSize)
{
    if (nSize <= 0)
        return 100; // an empty file is done as soon as it is begun
    // Reckoned in floating point, so large sizes can't overflow on the way, and cut down to a
    // whole number: 199 of 200 gives 99.
    return (int64_t)((double)nDone / (double)nSize * 100.0);
}

int64_t CFrameTreeCtrl::JobPercent(int64_t nDone, int64_t nTotal)
{
    if (nTotal <= 0)
        return 0; // no announced total: nothing to measure against
    // Clamped before the cast: 300 done of 200 is 150 and shows as 100, which also keeps the bar's
    // position in range.
    const double dPercent = (double)nDone / (double)nTotal * 100.0;
    return (int64_t)std::min(dPercent, 100.0);
}

// "C:\data\" gives "data" and "C:\" gives "C:". A path of separators alone is returned unchanged,
// and null gives an empty name. Slashes count only when there is no backslash, so "a\b/c" gives
// "b/c".
CString CFrameTreeCtrl::NameOfPath(LPCTSTR lpszPath)
{
    if (lpszPath == NULL)
        return CString();
    std::wstring strPath = lpszPath;
    while (!strPath.empty() && (strPath.back() == L'\\' || strPath.back() == L'/'))
        strPath.pop_back();
    if (strPath.empty())
        return CString(lpszPath);
    size_t nCut = strPath.rfind(L'\\');
    if (nCut == std::wstring::npos)
        nCut = strPath.rfind(L'/');
    return CString(nCut == std::wstring::npos ? strPath.c_str() : strPath.c_str() + nCut + 1);
}

void CFrameTreeCtrl::ShowStepName(int nStep, LPCTSTR lpszPath)
{
    std::wstring strText = GetLangString(nStep);
    strText += L": \"";
    strText += (LPCWSTR)NameOfPath(lpszPath);
    strText += L"\"";
    m_labelStep.SetWindowText(strText.c_str());
    // The label cuts long text with an ellipsis, so the tip is where the whole name can be read.
    m_labelStep.SetTipText(strText.c_str());
}

// The order of the tests matters: -1 is no text number and must be caught first, and a byte step
// with a null path must not reach the code that names a new file.
void CFrameTreeCtrl::ShowProgress(int nStep, LPCTSTR lpszPath)
{
    if (nStep == -1) {
        ResetProgress(false, false);
        return;
    }
    if (IsByteStep(nStep) && lpszPath == NULL) {
        UpdateByteProgress();
        return;
    }
    if (IsByteStep(nStep)) {
        // The index is negative while the toolbar has no Skip button, as in the scan layout.
        const int nSkip = m_wndToolBar.CommandToIndex(ID_PROGRESS_SKIP);
        if (nSkip >= 0)
            m_wndToolBar.SetButtonStyle(nSkip, 4);
        ShowStepName(nStep, lpszPath);
        m_labelFile.SetWindowText(L"0%");
        return;
    }
    // A step without a path (the organize tab's last step has none) shows
    // an empty name.
    ShowStepName(nStep, lpszPath != NULL ? lpszPath : L"");
    m_labelFile.SetWindowText(L"");
}

// Each label is checked for a window because the scan layout lacks most of them. The rate and the
// elapsed time are reckoned even when there is nowhere to show them.
void CFrameTreeCtrl::UpdateByteProgress()
{
    const SProgressBytes& b = m_bytes;
    if (m_labelFile.GetSafeHwnd() != NULL)
        m_labelFile.SetWindowText(PercentText(FilePercent(b.FileDone, b.FileSize), b.FileDone, b.FileSize).c_str());
    const int64_t nJobPercent = JobPercent(b.JobDone, b.JobTotal);
    if (m_labelTotal.GetSafeHwnd() != NULL)
        m_labelTotal.SetWindowText(PercentText(nJobPercent, b.JobDone, b.JobTotal).c_str());
    if (m_progress.GetSafeHwnd() != NULL)
        m_progress.SetPos((int)nJobPercent);

    // Transfer rate over a window of about two seconds. A file done value
    // below the last one seen means a new file began.
    const DWORD dwNow = m_pfnTickCount();
    if (m_dwRateWindowStart == 0)
        m_dwRateWindowStart = dwNow;
    // With 900 last seen and 200 now, the baseline drops to 0 and 200 bytes are added instead of
    // -700.
    if (b.FileDone < m_nLastFileDone)
        m_nLastFileDone = 0;
    m_nRateWindowBytes += b.FileDone - m_nLastFileDone;
    m_nLastFileDone = b.FileDone;
    // Kept in a local, so the time-left test below still sees the full length of a window that has
    // just been closed and reset.
    const DWORD d = dwNow - m_dwRateWindowStart;
    if (d > kRateWindow) {
        // The divisor is in whole seconds and at least 2 here, as d is above 2000. For example
        // 10,000,000 bytes in 2500 ms are divided by 2 and give 5,000,000 a second.
        m_nRate = m_nRateWindowBytes / (int64_t)(d / 1000);
        m_dwRateWindowStart = 0;
        m_nRateWindowBytes = 0;
    }
    // Catches a next file whose first count is already above this one's size, which the comparison
    // above can't notice: after a 100-byte file, a count of 4096 adds 4096, not 3996.
    if (b.FileDone == b.FileSize)
        m_nLastFileDone = 0; // the next file starts from zero

    // Uses the rate of the last closed window, so nothing is shown before the first one ends, and
    // the rate test also keeps the divisor above zero. With 50,000,000 bytes left at 5,000,000 a
    // second the label gets 10 seconds; a job past its total gets 0.
    if (m_nRate > 0 && d > kTimeLeftAfter && m_labelTimeLeft.GetSafeHwnd() != NULL) {
        STextBuffer buffer(64);
        const int64_t nLeft = std::max<int64_t>(0, b.JobTotal - b.JobDone);
        m_labelTimeLeft.SetWindowText(FormatDuration(nLeft / m_nRate, buffer));
    }

    // A stored tick above the current one means the tick count has wrapped; measuring starts
    // afresh from now and the sum so far is kept.
    if (m_dwLastElapsedTick == 0 || m_dwLastElapsedTick > dwNow)
        m_dwLastElapsedTick = dwNow;
    // Adds the real gap, not a fixed second, so nothing is lost between updates: gaps of 1200 and
    // 1100 ms sum to 2300 and show as 2 seconds.
    if (dwNow - m_dwLastElapsedTick > kElapsedStep) {
        m_dwElapsed += dwNow - m_dwLastElapsedTick;
        m_dwLastElapsedTick = dwNow;
        if (m_labelElapsed.GetSafeHwnd() != NULL) {
            STextBuffer buffer(64);
            m_labelElapsed.SetWindowText(FormatDuration(m_dwElapsed / 1000, buffer));
        }
    }
}

// The command is sent, not posted, so the owner has handled the skip before this returns. Without
// an owner window it is ignored.
void CFrameTreeCtrl::OnToolbarCommand(UINT nId)
{
    if (nId == ID_PROGRESS_SKIP && m_pOwnerWnd != nullptr && m_pOwnerWnd->GetSafeHwnd() != NULL)
        m_pOwnerWnd->SendMessage(WM_TAB_CANCEL, 0, 0);
}

// ---------------------------------------------------------------------------
// Window

BOOL CFrameTreeCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CFrameTreeCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A click on the pane itself hands the focus to the parent, since the pane has nothing of its
    // own to take it.
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
    CFrameWnd::OnLButtonUp(nFlags, point);
}

void CFrameTreeCtrl::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
    CFrameWnd::OnRButtonUp(nFlags, point);
}

// With a client height of 300 the tree gets 299 beside a hidden toolbar and 274 beside a docked
// one; the heights are held at 0 for a pane smaller than the band. An unknown position leaves the
// tree where it is until a position is set.
void CFrameTreeCtrl::PlaceTreeDialog()
{
    if (m_dlgTree.GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int W = rc.Width(), H = rc.Height();
    switch (m_nDockPosition) {
    case kDockNeither:
        m_dlgTree.SetWindowPos(NULL, 0, 0, W, std::max(0, H - 1), SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case kDockTop:
        m_dlgTree.SetWindowPos(NULL, 0, kToolbarBand, W, std::max(0, H - kToolbarBand), SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case kDockBottom:
        m_dlgTree.SetWindowPos(NULL, 0, 0, W, std::max(0, H - kToolbarBand), SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    default: // not yet known
        break;
    }
}

// The tree is placed after the base handler, so that this placement is the one that stands.
void CFrameTreeCtrl::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    PlaceTreeDialog();
}

void CFrameTreeCtrl::Relayout()
{
    RecalcLayout();
    PlaceTreeDialog();
}

// The layout is redone only when the position changes, so repeated reports of the same one cost
// nothing.
LRESULT CFrameTreeCtrl::OnToolbarDocked(WPARAM wParam, LPARAM)
{
    const int nPosition = (int)wParam;
    if (m_nDockPosition == kDockUnknown || m_nDockPosition != nPosition) {
        m_nDockPosition = nPosition;
        Relayout();
    }
    return 0;
}

void CFrameTreeCtrl::OnDestroy()
{
    // The hosted controls are the pane's: the toolbar's buttons must not
    // reach them once the pane goes.
    DetachControls();
    CFrameWnd::OnDestroy();
}
