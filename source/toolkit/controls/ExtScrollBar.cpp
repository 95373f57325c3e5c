// The scroll bar's life, painting, metrics, hover, positions and the
// messages it answers while skinned.
#include "ExtScrollBar.h"
#include "ExtControlsMessages.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuTipWnd.h"
#include "AfxDC.h"

// Draws a scroll bar through the paint manager while the system control underneath keeps range,
// page and position. Handlers test m_bSkinned before doing their own work, and an unskinned bar
// falls through to default processing. Mouse input ends up in m_nTrackState and m_nHotPart, which
// PaintBar copies into the paint record, so a state change becomes visible through a repaint.
// Position changes go through SetPosition, which updates the control and may notify the parent.
// PreSubclassWindow has to run first, since it resets the state, loads the metrics and sizes the
// animation area.
IMPLEMENT_DYNCREATE(CExtScrollBar, CScrollBar)
IMPLEMENT_DYNCREATE(CExtZoomScrollBar, CExtScrollBar)

BEGIN_MESSAGE_MAP(CExtScrollBar, CScrollBar)
    ON_MESSAGE(WM_ERASEBKGND, OnMsgEraseBkgnd)
    ON_MESSAGE(WM_PAINT, OnMsgPaint)
    ON_MESSAGE(WM_WINDOWPOSCHANGING, OnMsgWindowPosChanging)
    ON_MESSAGE(WM_WINDOWPOSCHANGED, OnMsgWindowPosChanged)
    ON_MESSAGE(WM_SIZE, OnMsgSize)
    ON_MESSAGE(WM_NCCALCSIZE, OnMsgNcCalcSize)
    ON_MESSAGE(WM_CONTEXTMENU, OnMsgContextMenu)
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMsgMouseActivate)
    ON_MESSAGE(WM_SHOWWINDOW, OnMsgShowWindow)
    ON_MESSAGE(WM_ENABLE, OnMsgEnable)
    ON_MESSAGE(WM_CANCELMODE, OnMsgCancelMode)
    ON_MESSAGE(WM_CAPTURECHANGED, OnMsgCaptureChanged)
    ON_MESSAGE(WM_SETCURSOR, OnMsgSetCursor)
    ON_MESSAGE(WM_MOUSEMOVE, OnMsgMouseMove)
    ON_MESSAGE(WM_LBUTTONDOWN, OnMsgLButtonDown)
    ON_MESSAGE(WM_LBUTTONUP, OnMsgOtherButton)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnMsgLButtonDown)
    ON_MESSAGE(WM_MBUTTONDOWN, OnMsgOtherButton)
    ON_MESSAGE(WM_MBUTTONUP, OnMsgOtherButton)
    ON_MESSAGE(WM_MBUTTONDBLCLK, OnMsgOtherButton)
    ON_MESSAGE(WM_RBUTTONDOWN, OnMsgRButtonDown)
    ON_MESSAGE(WM_RBUTTONUP, OnMsgOtherButton)
    ON_MESSAGE(WM_RBUTTONDBLCLK, OnMsgOtherButton)
    ON_MESSAGE(WM_NCHITTEST, OnMsgNcHitTest)
    ON_MESSAGE(WM_TIMER, OnMsgTimer)
    ON_MESSAGE(WM_SETTINGCHANGE, OnMsgSettingChange)
    ON_MESSAGE(WM_SIZEPARENT, OnMsgSizeParent)
    ON_COMMAND_RANGE(CExtScrollBar::cmdScrollHere, CExtScrollBar::cmdLineAfter, OnScrollCommand)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CExtZoomScrollBar, CExtScrollBar)
END_MESSAGE_MAP()

CExtScrollBar::CExtScrollBar() : CExtAnimationSingleton(true, 0, 5, 40, NULL), CExtHookSpy(0)
{
    // Older systems than NT 4 keep the system control's behaviour.
    m_bSkinned = g_PaintManagerHolder.IsNtFamily();
    // Hook points then count as client coordinates, which is what OnHookMouseClick tests before
    // converting them to the screen.
    SetClientCoordinates(true);
}

CExtScrollBar::~CExtScrollBar()
{
    // The animation is stopped while the bar is still registered as a client, and only then is the
    // registration removed.
    CExtAnimationSite::StopClientAnimation(this);
    RemoveAnimationClient(this, false);
}

int CExtScrollBar::GetLineStep() const { return m_nLineStep; }

int CExtScrollBar::GetOrientationCode() const
{
    // 4 means "derive from the style"; another value is an explicit choice and wins over the
    // style. Without a window the style counts as 0, which gives 1, a horizontal bar at the
    // bottom.
    if (m_nOrientationCode != 4)
        return m_nOrientationCode;
    return OrientationCodeFromStyle(GetSafeHwnd() != NULL ? GetStyle() : 0);
}

int CExtScrollBar::OrientationCodeFromStyle(DWORD dwStyle)
{
    // SBS_TOPALIGN and SBS_LEFTALIGN share bit 2, SBS_BOTTOMALIGN and SBS_RIGHTALIGN share bit 4,
    // and SBS_VERT is bit 1. Mask 3 therefore tests direction plus the first alignment, mask 5
    // direction plus the second. Style 5 fails the tests for 0, 1 and 2 and gives 3. With both
    // alignment bits set, top or left wins because it is tested first.
    if ((dwStyle & 3) == (SBS_HORZ | SBS_TOPALIGN))
        return 0;
    if ((dwStyle & 5) == (SBS_HORZ | SBS_BOTTOMALIGN))
        return 1;
    if ((dwStyle & 3) == (SBS_VERT | SBS_LEFTALIGN))
        return 2;
    if ((dwStyle & 5) == (SBS_VERT | SBS_RIGHTALIGN))
        return 3;
    // Plain SBS_VERT (1) gives 3 and plain SBS_HORZ (0) gives 1.
    return (dwStyle & SBS_VERT) != 0 ? 3 : 1;
}

HWND CExtScrollBar::GetCaptureWnd() const
{
    // In hook mode no system capture is taken, so m_bCaptured stands for it. Code that asks who
    // has the capture must call this method, not ::GetCapture, to work in both modes.
    if (m_bHookSpyMode && m_bCaptured)
        return m_hWnd;
    return ::GetCapture();
}

void CExtScrollBar::CaptureMouse()
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd)) {
        m_bCaptured = false;
        return;
    }
    // The capture may already be held while the flag is stale, so the flag is brought in line
    // without capturing again.
    if (GetCaptureWnd() == m_hWnd) {
        m_bCaptured = true;
        return;
    }
    m_bCaptured = true;
    if (!m_bHookSpyMode)
        ::SetCapture(m_hWnd);
}

void CExtScrollBar::ReleaseMouse()
{
    // The flag falls before ReleaseCapture, which sends WM_CAPTURECHANGED synchronously, so the
    // handler already sees the bar as released.
    m_bCaptured = false;
    if (!m_bHookSpyMode && m_hWnd != NULL && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CExtScrollBar::PaintBar(CDC& dc)
{
    CExtPaintManager::PAINTSCROLLBARDATA data(this, false, -1, 0);
    data.m_bAlternateSkin = m_bUseAlternateSkin;
    // A disabled bar keeps the record's initial hit part and button state, so it shows neither
    // hover nor press.
    if (data.m_bEnabled) {
        data.m_nHitPart = m_nHotPart;
        // The pressed look needs the pointer still on the pressed part: state 0x01 draws it down,
        // 0x03 (pressed and outside) draws it up.
        data.m_bButtonDown = (m_nTrackState & trackPressed) != 0 && (m_nTrackState & trackOutside) == 0;
    }
    CExtPaintManager* pPM = CExtPmBridge::GetPaintManager();
    if (pPM != NULL)
        pPM->PaintScrollBar(dc, data);
}

bool CExtScrollBar::IsStateChangingMessage(UINT nMessage) const
{
    if (!m_bSkinned)
        return false;
    // WindowProc switches redrawing off around these messages; one that makes the system control
    // draw itself belongs in this list.
    switch (nMessage) {
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case SBM_ENABLE_ARROWS:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO:
        return true;
    default:
        return false;
    }
}

int CExtScrollBar::GetPosition(bool bTrack) const
{
    if (m_hWnd == NULL)
        return 0;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = bTrack ? SIF_TRACKPOS : SIF_POS;
    if (::GetScrollInfo(m_hWnd, SB_CTL, &si))
        return bTrack ? si.nTrackPos : si.nPos;
    return ::GetScrollPos(m_hWnd, SB_CTL);
}

void CExtScrollBar::SetPosition(int nPos, bool bTrack, bool bRedraw, bool bNotify)
{
    // Images captured for a running transition show the old position, so they are dropped before
    // the position changes.
    ResetAnimation();
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    if (bTrack) {
        si.fMask = SIF_TRACKPOS;
        si.nTrackPos = nPos;
    } else {
        si.fMask = SIF_POS;
        si.nPos = nPos;
    }
    // SetScrollInfo answers a position, not success: only a bar without a
    // window cannot take it.
    const bool bSet = m_hWnd != NULL && ::IsWindow(m_hWnd);
    if (bSet)
        ::SetScrollInfo(m_hWnd, SB_CTL, &si, bRedraw ? TRUE : FALSE);
    // Windows ignores nTrackPos in SetScrollInfo, so this copy is what preserves a track position.
    // WindowProc hands it out while trackPosValid is set. A plain position change overwrites it
    // too.
    m_nTrackPos = nPos;
    if (!bSet && m_hWnd != NULL)
        ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw ? TRUE : FALSE);
    // Part 3 is the thumb: without m_bAlwaysNotify, changes made while another part is hot stay
    // silent. The message carries 16 bits, so position 70000 arrives as 4464, and a parent with
    // larger ranges must read the position from the control.
    if (bNotify && m_hWnd != NULL && ::IsWindowEnabled(m_hWnd) && (m_nHotPart == 3 || m_bAlwaysNotify))
        NotifyParent(WORD(bTrack ? SB_THUMBTRACK : SB_THUMBPOSITION), WORD(nPos));
    if (!bSet && bRedraw)
        InvalidateBar();
}

// The message is sent, not posted, so the parent's handler finishes before this returns. It may
// change or destroy the bar, and callers must check the window again before using it.
void CExtScrollBar::NotifyParent(WORD nCode, WORD nPos)
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    HWND hWndParent = ::GetParent(m_hWnd);
    if (hWndParent == NULL)
        return;
    ::SendMessageW(hWndParent, IsHorizontalBar() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(nCode, nPos),
                   (LPARAM)m_hWnd);
}

void CExtScrollBar::SyncMetrics()
{
    if (m_bSkinned) {
        CExtPaintManager* pPM = CExtPmBridge::GetPaintManager();
        // A true result means the paint manager supplied the metrics; otherwise the system values
        // below set the same six fields.
        if (pPM != NULL
            && pPM->GetZoomScrollBarMetrics(&m_nHorzBarHeight, &m_nVertBarWidth, &m_nHorzArrowWidth,
                                            &m_nVertArrowHeight, &m_nHorzThumbMin, &m_nVertThumbMin, this, 0))
            return;
    }
    m_nHorzBarHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    m_nVertBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    m_nHorzArrowWidth = ::GetSystemMetrics(SM_CXHSCROLL);
    m_nVertArrowHeight = ::GetSystemMetrics(SM_CYVSCROLL);
    m_nHorzThumbMin = 9;
    m_nVertThumbMin = 9;
}

void CExtScrollBar::InvalidateBar()
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    ::InvalidateRect(m_hWnd, NULL, TRUE);
    // WM_PAINT has low priority and can lag behind a stream of mouse input, so a bar holding the
    // capture is painted at once.
    if (GetCaptureWnd() == m_hWnd)
        ::UpdateWindow(m_hWnd);
}

void CExtScrollBar::RepaintNow()
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    ::InvalidateRect(m_hWnd, NULL, TRUE);
    ::UpdateWindow(m_hWnd);
}

void CExtScrollBar::ResetAnimation()
{
    // Stopping comes first, so that no running animation is left with emptied images.
    CExtAnimationSite::StopClientAnimation(this);
    GetAnimationImage(false).Empty();
    GetAnimationImage(true).Empty();
}

void CExtScrollBar::ResetAnimationToClient()
{
    ResetAnimation();
    CRect rcClient;
    GetClientRect(&rcClient);
    SetAnimationRect(rcClient);
}

void CExtScrollBar::HideTip()
{
    // A tip shown for this bar only; tips off leave the shared window alone.
    CExtPopupMenuTipWnd* pTipWnd = GetTipWnd();
    if (pTipWnd != NULL)
        pTipWnd->Hide();
}

void CExtScrollBar::CaptureLook(bool bAfter, INT eAPT)
{
    // The change run by Animated can run between two captures, so the window is checked for each
    // one.
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    PaintNow(bAfter, eAPT);
}

void CExtScrollBar::PreSubclassWindow()
{
    CScrollBar::PreSubclassWindow();
    // The same object can be attached to a new window, so nothing from an earlier one may survive
    // here.
    m_nTrackState = 0;
    m_nHotPart = -1;
    m_nTrackPos = -1;
    // Mirroring would reverse the client x axis that painting and hit-testing work in, so it is
    // removed. The zoom bar is exempt and keeps its right-to-left layout.
    if (!IsKindOf(RUNTIME_CLASS(CExtZoomScrollBar)) && (GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(WS_EX_LAYOUTRTL, 0, SWP_FRAMECHANGED);
    SyncMetrics();
    ResetAnimationToClient();
    // The hooks are registered at this point alone, so m_bHookSpyMode must be set before the
    // window is created or subclassed.
    if (m_bHookSpyMode)
        RegisterSpy(kHookSpyMask, true);
}

void CExtScrollBar::PostNcDestroy()
{
    m_nTrackState = 0;
    m_nHotPart = -1;
    m_nTrackPos = -1;
    if (m_bHookSpyMode)
        UnregisterSpy(0xFFFFFFFF);
    CScrollBar::PostNcDestroy();
    // Nothing may touch the object after this. m_bAutoDelete is for bars created with new.
    if (m_bAutoDelete)
        delete this;
}

LRESULT CExtScrollBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CScrollBar::DefWindowProc(message, wParam, lParam);
}

LRESULT CExtScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PRINT || message == WM_PRINTCLIENT) {
        HDC hDC = (HDC)wParam;
        if (hDC != NULL) {
            if (m_bSkinned) {
                CDC dc;
                // The caller owns this DC. Without the Detach below, the CDC destructor would
                // delete it.
                dc.Attach(hDC);
                PaintBar(dc);
                dc.Detach();
            } else {
                DefWindowProc(WM_PAINT, wParam, 0);
            }
        }
        return 1;
    }
    // Hidden bars skip this path because WM_SETREDRAW with TRUE sets the visible style and would
    // make them appear.
    if (IsStateChangingMessage(message) && m_hWnd != NULL && ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd)) {
        // The system control would paint its own look: redrawing is off
        // while it changes, and the skinned bar repaints once.
        const HWND hWnd = m_hWnd;
        ::SendMessageW(hWnd, WM_SETREDRAW, FALSE, 0);
        const LRESULT lResult = CScrollBar::WindowProc(message, wParam, lParam);
        // Processing the message can destroy or detach the window, so the saved handle must still
        // be this bar's before redrawing is switched on again.
        if (m_hWnd == hWnd && ::IsWindow(hWnd)) {
            ::SendMessageW(hWnd, WM_SETREDRAW, TRUE, 0);
            if (::IsWindowVisible(hWnd))
                InvalidateBar();
        }
        return lResult;
    }
    const LRESULT lResult = CScrollBar::WindowProc(message, wParam, lParam);
    // The system control knows nothing of the bar's own tracking, so its track position is
    // replaced after it has filled the structure. The size and mask tests keep fields the caller
    // did not ask for untouched.
    if (message == SBM_GETSCROLLINFO && m_bSkinned && lResult != 0 && lParam != 0) {
        SCROLLINFO* pSI = reinterpret_cast<SCROLLINFO*>(lParam);
        if (pSI->cbSize == sizeof(SCROLLINFO) && (pSI->fMask & SIF_TRACKPOS) != 0
            && (m_nTrackState & trackPosValid) != 0)
            pSI->nTrackPos = m_nTrackPos;
    }
    return lResult;
}

void CExtScrollBar::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    CExtAnimationSite::OnPaintManagerChanged(pGlobalPM);
    if (!m_bSkinned || m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    // The metrics are refreshed before the frame change, so code that runs during SetWindowPos
    // already reads the new skin's values.
    SyncMetrics();
    ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(m_hWnd, NULL, TRUE);
}

bool CExtScrollBar::IsAnimationEnabled() const
{
    return m_bSkinned && CExtAnimationSingleton::IsAnimationEnabled();
}

bool CExtScrollBar::StartAnimation(CDC* pDC, const RECT* pRect, bool bRun, INT eAPT)
{
    // The steady look is drawn first, so the DC has valid content whatever the base class then
    // does.
    if (pDC != NULL && pDC->GetSafeHdc() != NULL)
        PaintBar(*pDC);
    return CExtAnimationClient::StartAnimation(pDC, pRect, bRun, eAPT);
}

const CExtAnimationParameters* CExtScrollBar::GetAnimationParameters(INT eAPT) const
{
    CExtScrollBar* pThis = const_cast<CExtScrollBar*>(this);
    CExtPaintManager* pPM = pThis->CExtPmBridge::GetPaintManager();
    if (pPM == NULL)
        return CExtAnimationSingleton::GetAnimationParameters(eAPT);
    return pPM->GetAnimationParameters(eAPT, pThis, this, 0);
}

// ---- painting ----

LRESULT CExtScrollBar::OnMsgEraseBkgnd(WPARAM, LPARAM)
{
    // OnMsgPaint covers the whole client area from an off-screen copy, so erasing first would add
    // flicker.
    if (m_bSkinned || m_bBufferedSystemPaint)
        return 1;
    return Default();
}

LRESULT CExtScrollBar::OnMsgPaint(WPARAM, LPARAM)
{
    if (!m_bSkinned && !m_bBufferedSystemPaint)
        return Default();
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CExtMemoryDC dcMem(&dcPaint, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    // If the memory DC could not be created, painting goes straight to the window.
    CDC& dc = dcMem.GetSafeHdc() != NULL ? static_cast<CDC&>(dcMem) : static_cast<CDC&>(dcPaint);
    if (m_bSkinned) {
        // A false result means no transition frame was drawn, so the current state is painted
        // instead.
        if (!PaintAnimationFrame(dc))
            PaintBar(dc);
    } else {
        // The system control accepts a DC in wParam and draws into it, which puts its look into
        // the off-screen copy.
        DefWindowProc(WM_PAINT, (WPARAM)dc.GetSafeHdc(), 0);
    }
    return 0;
}

// ---- window changes ----

LRESULT CExtScrollBar::OnMsgWindowPosChanging(WPARAM, LPARAM)
{
    if (!m_bSkinned)
        return Default();
    return 0;
}

LRESULT CExtScrollBar::OnMsgNcCalcSize(WPARAM, LPARAM)
{
    if (!m_bSkinned)
        return Default();
    // No default processing: the bar has no non-client area.
    return 0;
}

LRESULT CExtScrollBar::OnMsgWindowPosChanged(WPARAM, LPARAM)
{
    if (!m_bSkinned)
        return Default();
    // Default processing is what turns this message into WM_SIZE and WM_MOVE. As it is skipped,
    // the animation area is fitted to the new size here too.
    ResetAnimationToClient();
    if (::IsWindowVisible(m_hWnd))
        InvalidateBar();
    return 0;
}

LRESULT CExtScrollBar::OnMsgSize(WPARAM, LPARAM)
{
    if (!m_bSkinned)
        return Default();
    ResetAnimationToClient();
    if (::IsWindowVisible(m_hWnd))
        InvalidateBar();
    HideTip();
    return 0;
}

LRESULT CExtScrollBar::OnMsgShowWindow(WPARAM wParam, LPARAM)
{
    const LRESULT lResult = Default();
    if (wParam == 0)
        HideTip();
    return lResult;
}

LRESULT CExtScrollBar::OnMsgEnable(WPARAM wParam, LPARAM)
{
    // Default processing runs first, so the skinned look is painted last and stays on screen.
    const LRESULT lResult = Default();
    if (!m_bSkinned)
        return lResult;
    if (wParam == 0)
        HideTip();
    if (::IsWindowVisible(m_hWnd))
        RepaintNow();
    return lResult;
}

LRESULT CExtScrollBar::OnMsgSettingChange(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    SyncMetrics();
    return lResult;
}

LRESULT CExtScrollBar::OnMsgTimer(WPARAM wParam, LPARAM)
{
    // Animation timers are consumed here; other identifiers go on to default processing.
    if (OnAnimationTimer((UINT)wParam))
        return 0;
    return Default();
}

// ---- mouse ----

LRESULT CExtScrollBar::OnMsgNcHitTest(WPARAM, LPARAM)
{
    if (!m_bSkinned)
        return Default();
    // With the whole window counted as client area, mouse input arrives as the client messages
    // handled below.
    return HTCLIENT;
}

LRESULT CExtScrollBar::OnMsgSetCursor(WPARAM, LPARAM)
{
    if (!m_bSkinned)
        return Default();
    ::SetCursor(::LoadCursorW(NULL, (LPCWSTR)IDC_ARROW));
    return 1;
}

LRESULT CExtScrollBar::OnMsgMouseActivate(WPARAM, LPARAM)
{
    if (!m_bSkinned)
        return Default();
    return m_nMouseActivateResult;
}

LRESULT CExtScrollBar::OnMsgCancelMode(WPARAM, LPARAM)
{
    if (!m_bSkinned)
        return Default();
    // Releasing the capture can lead back here, and trackCancel ends such a nested call.
    if ((m_nTrackState & trackCancel) != 0)
        return 0;
    m_nHotPart = -1;
    // The track-position bit survives: state 0x15 becomes 0x18 here and 0x10 at the end.
    m_nTrackState = BYTE((m_nTrackState & ~(trackPressed | trackOutside | trackHover)) | trackCancel);
    ReleaseMouse();
    HideTip();
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        ::InvalidateRect(m_hWnd, NULL, TRUE);
    m_nTrackState = BYTE(m_nTrackState & ~trackCancel);
    return 0;
}

LRESULT CExtScrollBar::OnMsgCaptureChanged(WPARAM, LPARAM lParam)
{
    if (!m_bSkinned)
        return Default();
    const HWND hWndNew = (HWND)lParam;
    if (hWndNew == m_hWnd) {
        m_bCaptured = true;
        return 0;
    }
    m_bCaptured = false;
    // ReleaseMouse leads here with a null new window, which needs no cancel. Another window taking
    // the capture does cancel hover and press.
    if (hWndNew != NULL)
        ::SendMessageW(m_hWnd, WM_CANCELMODE, 0, 0);
    return 0;
}

LRESULT CExtScrollBar::OnMsgMouseMove(WPARAM, LPARAM)
{
    if (!m_bSkinned)
        return Default();
    // While a part is pressed, m_nHotPart holds that part, and hovering must not replace it.
    if ((m_nTrackState & trackPressed) == 0)
        OnHoverMove();
    return 0;
}

void CExtScrollBar::OnHoverMove()
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    POINT ptCursor = {0, 0};
    ::GetCursorPos(&ptCursor);
    CExtPopupMenuTipWnd* pTipWnd = GetTipWnd();
    POINT ptClient = ptCursor;
    ::ScreenToClient(m_hWnd, &ptClient);
    if ((m_nTrackState & trackHover) != 0) {
        // The capture keeps moves coming after the pointer has left, so leaving is detected here
        // by asking which window lies under the cursor.
        if (::WindowFromPoint(ptCursor) != m_hWnd) {
            // The hover state is cleared inside the transition before WM_CANCELMODE, which also
            // resets it, so the fade-out is captured from the hot look.
            Animated(animHoverEnd, [this] {
                m_nTrackState = BYTE(m_nTrackState & ~trackHover);
                m_nHotPart = -1;
            });
            if (GetCaptureWnd() == m_hWnd)
                ::SendMessageW(m_hWnd, WM_CANCELMODE, 0, 0);
            HideTip();
            RepaintNow();
            return;
        }
        CExtPaintManager::PAINTSCROLLBARDATA data(this);
        const int nPart = data.HitTest(ptClient);
        if (nPart != m_nHotPart) {
            Animated(animHover, [this, nPart] { m_nHotPart = nPart; });
            RepaintNow();
        }
    } else {
        CExtPaintManager::PAINTSCROLLBARDATA data(this);
        const int nPart = data.HitTest(ptClient);
        // Saved first, because the transition overwrites m_nHotPart before the comparison.
        const int nOldPart = m_nHotPart;
        Animated(animHover, [this, nPart] {
            m_nTrackState = BYTE(m_nTrackState | trackHover);
            m_nHotPart = nPart;
        });
        if (nPart != nOldPart)
            RepaintNow();
    }
    // Painting and the captured looks run other code synchronously, so the window is checked
    // again.
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    if (GetCaptureWnd() != m_hWnd)
        CaptureMouse();
    UpdatePartTip(pTipWnd, m_nHotPart, false);
}

LRESULT CExtScrollBar::OnMsgLButtonDown(WPARAM wParam, LPARAM lParam)
{
    if (!m_bSkinned)
        return Default();
    MSG msg = {};
    msg.hwnd = m_hWnd;
    // Single and double clicks share this handler, so the second of two quick clicks also counts
    // as a press. The real message is passed on.
    msg.message = GetCurrentMessage() != NULL ? GetCurrentMessage()->message : WM_LBUTTONDOWN;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // The cast to short keeps points left of or above the bar negative: 0xFFFB becomes -5, not
    // 65531. The point stays in client coordinates, unlike the pt of a queued message.
    msg.pt.x = (short)LOWORD(lParam);
    msg.pt.y = (short)HIWORD(lParam);
    TrackPress(msg);
    return 0;
}

LRESULT CExtScrollBar::OnMsgRButtonDown(WPARAM, LPARAM lParam)
{
    if (!m_bSkinned)
        return Default();
    HideTip();
    if (m_bContextMenu) {
        m_ptContextMenu.x = (short)LOWORD(lParam);
        m_ptContextMenu.y = (short)HIWORD(lParam);
        // WM_CONTEXTMENU expects screen coordinates, while the stored point stays relative to the
        // client area.
        POINT ptScreen = m_ptContextMenu;
        ::ClientToScreen(m_hWnd, &ptScreen);
        ::SendMessageW(m_hWnd, WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    return 0;
}

LRESULT CExtScrollBar::OnMsgOtherButton(WPARAM, LPARAM)
{
    if (!m_bSkinned)
        return Default();
    HideTip();
    // Skipping default processing matters for the right button's release, from which Windows would
    // otherwise generate a second WM_CONTEXTMENU after the one sent on the press.
    return 0;
}
