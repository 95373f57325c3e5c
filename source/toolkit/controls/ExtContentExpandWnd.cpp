/*
 * Works out a popup's rectangle and regions from an item rectangle and the flags, then creates,
 * clips, paints and tears down that popup. ShowExpanded computes the geometry first, because the
 * window is created with the resulting rectangle and clipped to the resulting region before it
 * becomes visible. While it is up, WindowProc paints through OnPaint, which asks the owner for the
 * item by a sent message, and passes mouse messages through ForwardMouseMessage. HideExpanded is
 * the common way back: it ends capture and drag redirection, destroys the window and resets the
 * fields, so the same object can be shown again.
 */
#include "ExtContentExpandWnd.h"

#include "ExtColorIds.h"
#include "ExtContentExpandGlyphs.h"
#include "ExtGlyphRegion.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtRedirectOleDropTarget.h"

// <windowsx.h>, included by a source compiled before this one as one unit,
// defines a macro of this member's name.
#undef CopyRgn

IMPLEMENT_DYNCREATE(CExtContentExpandWnd, CWnd)

const wchar_t* const CExtContentExpandWnd::kWindowClassName = L"DaraVUD-ContentExpandWnd";

namespace {

// The margin of the corner marks and of the dots around content.
const int kCornerMargin = 12;
// A dot reaches 2 pixels from its centre, so this margin is just enough for dots centred on the
// content's edges.
const int kDotMargin = 2;
// How far arrow heads reach across and along a marker.
const int kArrowAcross = 6;
// An arrow head is 11 pixels long, which leaves one free pixel between it and the marker's end.
const int kArrowAlong = 12;
// The far arrow head starts this far from the window's far edge.
const int kFarArrowOffset = 11;
// Measured from centre to centre: dots 4 pixels wide leave gaps of 4.
const int kDotStep = 8;
const COLORREF kDecorationColor = RGB(255, 0, 0);

struct ForwardedMessage {
    UINT nMessage;
    DWORD dwFlag;
};
// ForwardMouseMessage looks messages up here; one that is not listed gets flag 0 and is never
// forwarded.
const ForwardedMessage kForwardedMessages[] = {
    {WM_LBUTTONDOWN, CExtContentExpandWnd::flagForwardLButtonDown},
    {WM_MBUTTONDOWN, CExtContentExpandWnd::flagForwardMButtonDown},
    {WM_RBUTTONDOWN, CExtContentExpandWnd::flagForwardRButtonDown},
    {WM_MOUSEWHEEL, CExtContentExpandWnd::flagForwardWheel},
    {WM_MOUSEMOVE, CExtContentExpandWnd::flagForwardMouseMove},
    {WM_LBUTTONUP, CExtContentExpandWnd::flagForwardLButtonUp},
    {WM_MBUTTONUP, CExtContentExpandWnd::flagForwardMButtonUp},
    {WM_RBUTTONUP, CExtContentExpandWnd::flagForwardRButtonUp},
    {WM_LBUTTONDBLCLK, CExtContentExpandWnd::flagForwardLButtonDblClk},
    {WM_MBUTTONDBLCLK, CExtContentExpandWnd::flagForwardMButtonDblClk},
    {WM_RBUTTONDBLCLK, CExtContentExpandWnd::flagForwardRButtonDblClk},
};

} // namespace

CExtContentExpandWnd::CExtContentExpandWnd()
    : m_rcWindow(0, 0, 0, 0), m_rcContent(0, 0, 0, 0)
{
    AttachToPaintManager();
}

CExtContentExpandWnd::~CExtContentExpandWnd()
{
    // Hiding must happen in this destructor's body: DestroyWindow sends WM_DESTROY, and virtual
    // calls still reach this class's WindowProc here, but no longer in the base destructors.
    HideExpanded();
    DetachFromPaintManager();
}

bool CExtContentExpandWnd::RegisterWindowClass()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSW wc = {};
    // A class that is already registered counts as success, so each show can call this again.
    if (::GetClassInfoW(hInstance, kWindowClassName, &wc))
        return true;
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
    // No background brush is needed, as WindowProc answers WM_ERASEBKGND itself and OnPaint covers
    // the client area.
    wc.hbrBackground = NULL;
    wc.lpszClassName = kWindowClassName;
    return AfxRegisterClass(&wc) != FALSE;
}

BOOL CExtContentExpandWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterWindowClass() || !CWnd::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

void CExtContentExpandWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // During ShowExpanded m_bCreating is set and the region is left to that method, which can
    // clean up on failure. Only a window attached in another way, with a region already computed,
    // gets it here.
    if (!m_bCreating && m_rgnWindow.GetSafeHandle() != NULL && !ApplyWindowRegion())
        AfxThrowMemoryException();
}

bool CExtContentExpandWnd::ApplyWindowRegion()
{
    // The system owns the region it is given.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    if (hRgn == NULL)
        return false;
    // SetWindowRgn takes over the handle only when it succeeds, so after either failure the copy
    // still has to be deleted here. Handing over a copy keeps m_rgnWindow usable.
    if (::CombineRgn(hRgn, (HRGN)m_rgnWindow.GetSafeHandle(), NULL, RGN_COPY) == ERROR ||
        ::SetWindowRgn(m_hWnd, hRgn, FALSE) == 0) {
        ::DeleteObject(hRgn);
        return false;
    }
    return true;
}

// ---- geometry ----

void CExtContentExpandWnd::AddGlyphShape(int nGlyph, int x, int y)
{
    CRgn rgnGlyph;
    // A shape that cannot be made is left out; the other decorations still show.
    if (!CreateRegionFromGlyph(ExtContentExpandGlyph(nGlyph), rgnGlyph))
        return;
    ::OffsetRgn((HRGN)rgnGlyph.GetSafeHandle(), x, y);
    m_rgnDecoration.CombineRgn(&m_rgnDecoration, &rgnGlyph, RGN_OR);
}

void CExtContentExpandWnd::AddDot(int x, int y)
{
    CRgn rgnDot;
    if (!rgnDot.CreateEllipticRgn(x - 2, y - 2, x + 2, y + 2))
        return;
    m_rgnDecoration.CombineRgn(&m_rgnDecoration, &rgnDot, RGN_OR);
}

void CExtContentExpandWnd::ComputeGeometry(const CRect& rcItemScreen)
{
    // The old handles go first because a CRgn must be empty before a new region is created in it.
    // The two empty regions made next are needed as well: CombineRgn and CopyRgn write only into a
    // region that exists. m_rgnContent is created later, and only for content.
    m_rgnDecoration.DeleteObject();
    m_rgnWindow.DeleteObject();
    m_rgnContent.DeleteObject();
    m_rgnDecoration.CreateRectRgn(0, 0, 0, 0);
    m_rgnWindow.CreateRectRgn(0, 0, 0, 0);
    m_rcWindow = rcItemScreen;
    // The content starts at the client origin with the item's size; the margins added later grow
    // the window outwards and shift this rectangle by the same amount, so the item stays in place
    // on the screen.
    m_rcContent.SetRect(0, 0, rcItemScreen.Width(), rcItemScreen.Height());
    if (m_dwFlags & flagContent)
        ComputeContentGeometry();
    else
        ComputeMarkerGeometry();
}

void CExtContentExpandWnd::ComputeContentGeometry()
{
    // An item of 100 x 20 at (50, 40) gives a window of 124 x 44 at (38, 28) and content from (12,
    // 12) to (112, 32). The 12 x 12 marks then fill the margin's corners, the right ones starting
    // at x = 112 and the lower ones at y = 32.
    if (m_dwFlags & flagCornersOrArrows) {
        m_rcWindow.InflateRect(kCornerMargin, kCornerMargin);
        m_rcContent.OffsetRect(kCornerMargin, kCornerMargin);
        const int cx = m_rcWindow.Width(), cy = m_rcWindow.Height();
        AddGlyphShape(EXT_EXPAND_GLYPH_CORNER_TOP_LEFT, 0, 0);
        AddGlyphShape(EXT_EXPAND_GLYPH_CORNER_TOP_RIGHT, cx - kCornerMargin, 0);
        AddGlyphShape(EXT_EXPAND_GLYPH_CORNER_BOTTOM_LEFT, 0, cy - kCornerMargin);
        AddGlyphShape(EXT_EXPAND_GLYPH_CORNER_BOTTOM_RIGHT, cx - kCornerMargin, cy - kCornerMargin);
    }
    if (m_dwFlags & flagDots) {
        // With corner marks the margin of 12 already has room for the dots, so the rectangles must
        // not grow a second time.
        if ((m_dwFlags & flagCornersOrArrows) == 0) {
            m_rcWindow.InflateRect(kDotMargin, kDotMargin);
            m_rcContent.OffsetRect(kDotMargin, kDotMargin);
        }
        const CRect& rc = m_rcContent;
        if (2 * (rc.Width() + rc.Height()) > 6) {
            // The dots run clockwise along the top and the right side, and the bottom and left
            // side mirror them. For content from (12, 12) to (112, 32) the top gets x = 16, 24 ...
            // 104 and the bottom x = 108, 100 ... 20.
            for (int x = rc.left + 4; x < rc.right; x += kDotStep)
                AddDot(x, rc.top);
            for (int x = rc.right - 4; x > rc.left; x -= kDotStep)
                AddDot(x, rc.bottom);
            // Half of what is left over after whole steps goes before the first dot. A height of
            // 20 gives (20 % 8) / 2 = 2, so with top 12 and bottom 32 the right side has dots at y
            // = 14, 22 and 30.
            const int nStart = (rc.Height() % kDotStep) / 2;
            for (int y = rc.bottom - nStart; y > rc.top; y -= kDotStep)
                AddDot(rc.left, y);
            for (int y = rc.top + nStart; y < rc.bottom; y += kDotStep)
                AddDot(rc.right, y);
        }
    }
    m_rgnContent.CreateRectRgnIndirect(&m_rcContent);
    m_rgnWindow.CombineRgn(&m_rgnDecoration, &m_rgnContent, RGN_OR);
    // The XOR cuts the whole content out, including the halves of the dots that lie inside it; the
    // OR puts those halves back.
    if (m_dwFlags & flagContentHole) {
        m_rgnWindow.CombineRgn(&m_rgnWindow, &m_rgnContent, RGN_XOR);
        m_rgnWindow.CombineRgn(&m_rgnWindow, &m_rgnDecoration, RGN_OR);
    }
}

void CExtContentExpandWnd::ComputeMarkerGeometry()
{
    // The item rectangle's shape picks the direction: zero width means a vertical marker, and its
    // height is the length; otherwise the width is.
    m_bVerticalMarker = m_rcWindow.Width() == 0;
    const int nLength = m_bVerticalMarker ? m_rcWindow.Height() : m_rcWindow.Width();
    // Where the marker line lies across the window, and where it starts
    // along it, in client coordinates.
    int nLine = 0, nAlongStart = 0;
    // A vertical marker 40 pixels long gives a window of 12 x 64. The heads take y = 0 to 11 and
    // 53 to 64, the marker lies between at y = 12 to 52, and its line is at x = 6, the middle of
    // the heads.
    if (m_dwFlags & flagCornersOrArrows) {
        if (m_bVerticalMarker)
            m_rcWindow.InflateRect(kArrowAcross, kArrowAlong);
        else
            m_rcWindow.InflateRect(kArrowAlong, kArrowAcross);
        const int cx = m_rcWindow.Width(), cy = m_rcWindow.Height();
        if (m_bVerticalMarker) {
            AddGlyphShape(EXT_EXPAND_GLYPH_ARROW_DOWN, 0, 0);
            AddGlyphShape(EXT_EXPAND_GLYPH_ARROW_UP, 0, cy - kFarArrowOffset);
        } else {
            AddGlyphShape(EXT_EXPAND_GLYPH_ARROW_RIGHT, 0, 0);
            AddGlyphShape(EXT_EXPAND_GLYPH_ARROW_LEFT, cx - kFarArrowOffset, 0);
        }
        nLine = kArrowAcross;
        nAlongStart = kArrowAlong;
    } else if (m_dwFlags & flagDots) {
        // The line is widened by one pixel before it and two after.
        if (m_bVerticalMarker) {
            m_rcWindow.left -= 1;
            m_rcWindow.right += 2;
        } else {
            m_rcWindow.top -= 1;
            m_rcWindow.bottom += 2;
        }
        nLine = 1;
    }
    if (m_dwFlags & flagDots) {
        // Adding 2 turns a dot's start into its centre. A length of 40 without arrow heads gives t
        // = 0, 8 ... 32 and centres at 2, 10 ... 34; with heads these move on by 12.
        for (int t = (nLength % kDotStep) / 2; t < nLength; t += kDotStep) {
            const int nAlong = nAlongStart + t + 2;
            if (m_bVerticalMarker)
                AddDot(nLine, nAlong);
            else
                AddDot(nAlong, nLine);
        }
    }
    // The empty content rectangle keeps OnPaint from asking the owner for an item, and the window
    // is clipped to the decorations alone.
    m_rcContent.SetRectEmpty();
    m_rgnWindow.CopyRgn(&m_rgnDecoration);
}

// ---- showing and hiding ----

bool CExtContentExpandWnd::ShowExpanded(const CRect& rcItem, CWnd* pOwner, DWORD dwFlags,
                                        COleDropTarget* pDropTarget, CWnd* pTargetWnd)
{
    if (!RegisterWindowClass())
        return false;
    // A popup still showing is taken down before the owner is checked, so a call with an unusable
    // owner also hides it.
    if (GetSafeHwnd() != NULL)
        HideExpanded();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return false;
    m_pOwner = pOwner;
    m_hWndOwner = pOwner->GetSafeHwnd();
    m_dwFlags = dwFlags;
    // Set before CreateEx, which runs PreSubclassWindow while m_rgnWindow is already filled.
    m_bCreating = true;
    CRect rcItemScreen(rcItem);
    pOwner->ClientToScreen(&rcItemScreen);
    ComputeGeometry(rcItemScreen);

    const DWORD dwExStyle = WS_EX_TOPMOST | ((dwFlags & flagTransparent) ? WS_EX_TRANSPARENT : 0);
    // Without WS_VISIBLE the window stays hidden until SetWindowPos below, so it never appears
    // unclipped.
    if (!CreateEx(dwExStyle, kWindowClassName, L"", WS_POPUP, m_rcWindow, pOwner, 0)) {
        HideExpanded();
        return false;
    }
    // A missing region is reported by an exception, not by false; the state is reset first, so the
    // object can be used again.
    if (!ApplyWindowRegion()) {
        HideExpanded();
        AfxThrowMemoryException();
    }
    if (pDropTarget != NULL)
        m_pDropTarget = new CExtRedirectOleDropTarget(pDropTarget, pTargetWnd, this);
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if ((dwFlags & flagNoCapture) == 0)
        CExtMouseCaptureSink::SetCapture(m_hWnd);
    return true;
}

void CExtContentExpandWnd::ReleaseDropTarget()
{
    // The member is cleared before the calls below, so a further call finds null and returns.
    // HideExpanded relies on this: it calls here itself, and again through WM_DESTROY.
    CExtRedirectOleDropTarget* pDropTarget = m_pDropTarget;
    m_pDropTarget = NULL;
    if (pDropTarget == NULL)
        return;
    pDropTarget->Revoke();
    // Deleting it here would free the object whose callback may be running
    // (an owner hides the popup from inside a drag callback); OLE still
    // holds it then and lets it go when the drag moves on.
    pDropTarget->InternalRelease();
}

void CExtContentExpandWnd::HideExpanded()
{
    if (GetSafeHwnd() != NULL && ::IsWindow(m_hWnd)) {
        // The flags and the owner's handle are read here, before the reset below wipes them.
        if ((m_dwFlags & flagInvalidateOwnerOnHide) && m_hWndOwner != NULL && ::IsWindow(m_hWndOwner))
            ::InvalidateRect(m_hWndOwner, NULL, TRUE);
        // Capture held by another window is left alone.
        if (CExtMouseCaptureSink::GetCapture() == m_hWnd)
            CExtMouseCaptureSink::ReleaseCapture();
        ReleaseDropTarget();
        DestroyWindow();
    }
    ReleaseDropTarget();
    m_bCreating = false;
    m_bVerticalMarker = false;
    m_hFont = NULL;
    m_rcWindow.SetRectEmpty();
    m_rcContent.SetRectEmpty();
    m_pOwner = NULL;
    m_hWndOwner = NULL;
    m_dwFlags = flagsDefault;
    m_rgnDecoration.DeleteObject();
    m_rgnWindow.DeleteObject();
    m_rgnContent.DeleteObject();
    m_brushDecoration.DeleteObject();
}

// ---- painting ----

void CExtContentExpandWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    // The test comes after CPaintDC on purpose: its BeginPaint validates the update area, without
    // which WM_PAINT would keep coming.
    if (m_dwFlags == 0)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const DWORD dwOptions = CExtMemoryDC::MDCOPT_MEMORY | ((m_dwFlags & flagKeepScreenPixels)
                                                               ? CExtMemoryDC::MDCOPT_COPY_TARGET
                                                               : CExtMemoryDC::MDCOPT_FILL_SURFACE);
    CExtMemoryDC dc(&dcPaint, &rcClient, dwOptions);
    if ((m_dwFlags & flagContent) && (m_dwFlags & flagContentHole) == 0 && !m_rcContent.IsRectEmpty() &&
        dc.RectVisible(&m_rcContent)) {
        // The request lives on the stack, which works because SendMessage returns only when the
        // owner has finished; the owner must not keep the pointer.
        PAINT_ITEM_CONTENT_DATA request = {&dc, m_rcContent};
        LRESULT lPainted = 0;
        if (m_hWndOwner != NULL && ::IsWindow(m_hWndOwner))
            lPainted = ::SendMessageW(m_hWndOwner, g_nMsgPaintItemContent, (WPARAM)&request, 0);
        if (lPainted == 0)
            dc.FillSolidRect(&rcClient, GetPaintManager()->GetColor(kColorFace, this));
    }
    // The decorations are painted last, so neither the owner's item nor the fallback fill covers
    // the inner halves of the dots.
    if (m_rgnDecoration.GetSafeHandle() != NULL) {
        if (m_brushDecoration.GetSafeHandle() == NULL)
            m_brushDecoration.CreateSolidBrush(kDecorationColor);
        ::FillRgn(dc.GetSafeHdc(), (HRGN)m_rgnDecoration.GetSafeHandle(), (HBRUSH)m_brushDecoration.GetSafeHandle());
    }
}

// ---- messages ----

bool CExtContentExpandWnd::ForwardMouseMessage(UINT message, WPARAM wParam, LRESULT& lResult)
{
    DWORD dwFlag = 0;
    for (const ForwardedMessage& entry : kForwardedMessages)
        if (entry.nMessage == message)
            dwFlag = entry.dwFlag;
    // With flagsDefault (0x4F) a left press passes this test, goes to the owner, hides the popup
    // and yields 0; a mouse move needs 0x10, which is not set, and takes the normal path.
    if (dwFlag == 0 || (m_dwFlags & dwFlag) == 0 || m_hWndOwner == NULL || !::IsWindow(m_hWndOwner))
        return false;
    // Hiding resets the flags: decide with the ones in force now.
    const DWORD dwFlags = m_dwFlags;
    // The owner gets the current cursor position in its own client coordinates, as the message's
    // lParam is not handed in.
    CPoint point;
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWndOwner, &point);
    const LRESULT lOwnerResult = ::SendMessageW(m_hWndOwner, message, wParam, MAKELPARAM(point.x, point.y));
    if ((dwFlags & flagStayAfterForwarding) == 0)
        HideExpanded();
    lResult = (dwFlags & flagReturnOwnerResult) ? lOwnerResult : 0;
    // The default processing needs a window still there.
    return (dwFlags & flagDefaultAfterForwarding) == 0 || m_hWnd == NULL;
}

LRESULT CExtContentExpandWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // Also covers a window destroyed without HideExpanded, for example together with its
        // owner.
        ReleaseDropTarget();
        break;
    case WM_NCCALCSIZE:
        // The whole window is the client area.
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_SETFONT:
        m_hFont = (HFONT)wParam;
        if (LOWORD(lParam) != 0)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        return 0;
    case WM_GETFONT:
        return (LRESULT)m_hFont;
    default:
        break;
    }
    if (m_pOwner != NULL) {
        if (message == WM_MOUSEACTIVATE && (m_dwFlags & flagMouseActivateValue)) {
            // Bits 24 to 26 hold the answer: flags with 0x3000000 yield 3, MA_NOACTIVATE. Values
            // outside 1 to 4 fall through to the default handling.
            const LRESULT lValue = (m_dwFlags >> 24) & 7;
            if (lValue >= MA_ACTIVATE && lValue <= MA_NOACTIVATEANDEAT)
                return lValue;
        }
        LRESULT lResult = 0;
        if (ForwardMouseMessage(message, wParam, lResult))
            return lResult;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
