// COleDropSource: when a drag starts, continues, drops or is cancelled.
#include "AfxOle.h"
#include "AfxException.h"

// Decides when a drag really begins and how it ends. OnBeginDrag runs first: it notes which button
// is in use and, given a start rectangle, waits in a small message loop until the mouse leaves it.
// Once OLE's own loop is running, it calls QueryContinueDrag through the inner m_xDropSource, and
// the button choice made earlier tells a drop from a cancel. Exceptions in the overridable methods
// are turned into plain answers before they reach OLE.
IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

COleDropSource::COleDropSource()
    : m_bDragStarted(FALSE), m_dwButtonCancel(MK_RBUTTON), m_dwButtonDrop(MK_LBUTTON), m_rectStartDrag(0, 0, 0, 0)
{
    m_xDropSource.m_pThis = this;
}

// Cancel is tested before drop, so it wins when both apply. In a left-button drag the left button
// alone, key state 1, continues; 0 drops; and both buttons, 3, cancel.
SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0)
        return DRAGDROP_S_CANCEL;
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

// TRUE means go on to the OLE drag; FALSE means that the press turned out to be a click or was
// cancelled. The start rectangle is in screen coordinates.
BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    // The button that started the drag drops; the other cancels.
    if (::GetKeyState(VK_RBUTTON) < 0 && ::GetKeyState(VK_LBUTTON) >= 0) {
        m_dwButtonDrop = MK_RBUTTON;
        m_dwButtonCancel = MK_LBUTTON;
    } else {
        m_dwButtonDrop = MK_LBUTTON;
        m_dwButtonCancel = MK_RBUTTON;
    }
    m_bDragStarted = FALSE;
    // With no rectangle or no window there is nothing to wait for, so the drag may begin at once.
    // m_bDragStarted stays FALSE on this path.
    if (m_rectStartDrag.IsRectNull() || pWnd == NULL || pWnd->m_hWnd == NULL)
        return TRUE;

    // With the capture, mouse messages keep coming to this thread's window even when the cursor
    // moves off it.
    HWND hWndCapture = pWnd->m_hWnd;
    ::SetCapture(hWndCapture);
    BOOL bEnded = FALSE;
    while (!m_bDragStarted && !bEnded) {
        // Losing the capture means that something else has taken over the mouse, so the wait is
        // given up.
        if (::GetCapture() != hWndCapture)
            break;
        // A button released before the first message arrived also ends it.
        const int nDragKey = m_dwButtonDrop == MK_RBUTTON ? VK_RBUTTON : VK_LBUTTON;
        if (!(::GetAsyncKeyState(nDragKey) & 0x8000))
            break;
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        // Looks at the real cursor position too, so a move made before this loop began is not
        // missed.
        if (!m_rectStartDrag.PtInRect(ptCursor)) {
            m_bDragStarted = TRUE;
            break;
        }
        MSG msg;
        // With an empty queue the loop sleeps for at most 50 ms, then checks the capture, the
        // button and the cursor again even if no message has come.
        if (!::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
            continue;
        }
        switch (msg.message) {
        case WM_QUIT:
            // The quit belongs to the loop outside.
            ::PostQuitMessage((int)msg.wParam);
            bEnded = TRUE;
            break;
        // Any button change ends the wait, as a release makes it a click and a second press
        // cancels it. The message has been removed from the queue and is not dispatched, so the
        // window does not see it.
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_CANCELMODE:
            bEnded = TRUE;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                bEnded = TRUE;
            break;
        case WM_MOUSEMOVE:
            // msg.pt is the screen position when the message was made, so it compares directly
            // with the rectangle. The right and bottom edges count as outside.
            if (!m_rectStartDrag.PtInRect(msg.pt))
                m_bDragStarted = TRUE;
            break;
        // Paints, timers and the rest are still delivered, so the program stays alive during the
        // wait.
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            break;
        }
    }
    // Released only if still held here; otherwise the call would take the capture from its new
    // holder.
    if (::GetCapture() == hWndCapture)
        ::ReleaseCapture();
    return m_bDragStarted;
}

// ---- IDropSource ----

STDMETHODIMP COleDropSource::XDropSource::QueryInterface(REFIID riid, void** ppv)
{
    return AfxQueryOneInterface<IDropSource>(this, IID_IDropSource, riid, ppv);
}

STDMETHODIMP_(ULONG) COleDropSource::XDropSource::AddRef() { return m_pThis->InternalAddRef(); }
STDMETHODIMP_(ULONG) COleDropSource::XDropSource::Release() { return m_pThis->InternalRelease(); }

STDMETHODIMP COleDropSource::XDropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState)
{
    // If the override throws, the drag is cancelled rather than dropped on a target by accident.
    return AfxOleSafeCall<HRESULT>(DRAGDROP_S_CANCEL,
                                   [&] { return m_pThis->QueryContinueDrag(fEscapePressed, grfKeyState); });
}

STDMETHODIMP COleDropSource::XDropSource::GiveFeedback(DWORD dwEffect)
{
    return AfxOleSafeCall<HRESULT>(DRAGDROP_S_USEDEFAULTCURSORS, [&] { return m_pThis->GiveFeedback(dwEffect); });
}
