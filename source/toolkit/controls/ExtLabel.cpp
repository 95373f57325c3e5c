/*
 * Paints a static control and shows a tip when the mouse moves over it. WM_PAINT and the print
 * messages lead to DoPaint, which draws the background and then a bitmap, else an icon, else the
 * window text, off-screen. For text labels OnTextMessage keeps the text in a cache, so a new text
 * takes effect without the system control painting it. Rectangles, frames, owner-drawn and similar
 * types stay with the system: OnPaint hands them over and WindowProc passes their text messages
 * on.
 */
#include "ExtLabel.h"

#include "ExtCmdIcon.h"
#include "ExtColorIds.h"
#include "ExtControlBackground.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtWindowFont.h"

IMPLEMENT_DYNCREATE(CExtLabel, CStatic)

BEGIN_MESSAGE_MAP(CExtLabel, CStatic)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

DWORD StaticType(DWORD dwStyle) { return dwStyle & SS_TYPEMASK; }

} // namespace

CExtLabel::CExtLabel() : m_bTipNotifyStyle(true), m_nFontFlags(0), m_bTextCached(false)
{
    AttachToPaintManager();
}

CExtLabel::~CExtLabel()
{
    m_bitmap.Empty();
    DetachFromPaintManager();
}

// The two ranges leave out SS_LEFT, SS_CENTER, SS_RIGHT and SS_ICON below them and SS_SIMPLE and
// SS_LEFTNOWORDWRAP between them; those types are painted by this class.
bool CExtLabel::IsSystemPaintedType(DWORD dwStyle)
{
    const DWORD nType = StaticType(dwStyle);
    return (nType >= SS_BLACKRECT && nType <= SS_USERITEM) || (nType >= SS_OWNERDRAW && nType <= SS_ETCHEDFRAME);
}

bool CExtLabel::IsSystemTextType(DWORD dwStyle)
{
    return StaticType(dwStyle) == SS_ICON || IsSystemPaintedType(dwStyle);
}

// ---- setters ----

void CExtLabel::SetTextColor(bool bEnabled, COLORREF clr)
{
    (bEnabled ? m_clrTextNormal : m_clrTextDisabled) = clr;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

void CExtLabel::SetBkColor(COLORREF clr)
{
    m_clrBackground = clr;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

void CExtLabel::SetTipText(LPCTSTR lpszText)
{
    m_strTipText = lpszText != NULL ? lpszText : L"";
    SyncNotifyStyle();
}

void CExtLabel::SyncNotifyStyle()
{
    // A static control without SS_NOTIFY is transparent to the mouse and would not see the
    // WM_MOUSEMOVE that shows the tip. While m_bTipNotifyStyle is set, the tip text alone decides
    // this style: an empty tip removes it, on subclassing as well.
    if (!m_bTipNotifyStyle || GetSafeHwnd() == NULL)
        return;
    if (m_strTipText.IsEmpty())
        ModifyStyle(SS_NOTIFY, 0, 0);
    else
        ModifyStyle(0, SS_NOTIFY, 0);
}

bool CExtLabel::SetBitmap(const CExtBitmap* pBitmap)
{
    bool bResult = true;
    if (pBitmap == NULL || pBitmap->IsEmpty())
        m_bitmap.Empty();
    else
        bResult = m_bitmap.AssignFromBitmap(*pBitmap);
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
    return bResult;
}

int CExtLabel::SetImageMode(int nMode)
{
    const int nOld = m_nImageMode;
    m_nImageMode = nMode;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
    return nOld;
}

void CExtLabel::SetTextMargins(const RECT& rcMargins)
{
    m_rcTextMargins = rcMargins;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

void CExtLabel::SetFontFlags(BYTE nFlags)
{
    m_nFontFlags = nFlags & 0x0F;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

// ---- tips ----

CExtPopupMenuTipWnd* CExtLabel::GetTipWnd()
{
    if (m_nTipStyle == 0)
        return NULL;
    return CExtPopupMenuWnd::GetSite().GetTipWnd();
}

void CExtLabel::ShowTip(CExtPopupMenuTipWnd* pTipWnd, const CRect& rcExclude)
{
    if (pTipWnd == NULL || m_strTipText.IsEmpty())
        return;
    pTipWnd->SetText(m_strTipText);
    pTipWnd->SetTipStyle(m_nTipStyle);
    pTipWnd->Show(this, rcExclude);
}

// ---- painting ----

HFONT CExtLabel::GetWindowFontOrDefault() { return ::GetWindowFontOrDefault(m_hWnd); }

COLORREF CExtLabel::GetEffectiveTextColor(bool bEnabled)
{
    // The stored colour comes first, then the paint manager's colour for this control, then its
    // general button or disabled text colour. System colours serve only when there is no paint
    // manager.
    const COLORREF clrStored = bEnabled ? m_clrTextNormal : m_clrTextDisabled;
    if (clrStored != COLORREF(-1))
        return clrStored;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    const COLORREF clr = pPM->GetControlTextColor(this);
    if (clr != COLORREF(-1))
        return clr;
    return pPM->GetColor(bEnabled ? kColorButtonText : kColorDisabledText, this);
}

void CExtLabel::PaintBackground(CDC& dc, const CRect& rc)
{
    PaintControlBackground(dc, rc, this, GetPaintManager(), m_clrBackground);
}

void CExtLabel::PaintLabelText(CDC& dc, const CRect& rc, const CString& strText, UINT nDrawTextFlags,
                               bool bEnabled)
{
    LOGFONTW lf = {};
    ::GetObjectW(GetWindowFontOrDefault(), sizeof lf, &lf);
    // Bold only raises the weight: 400 becomes 700, but a heavier 900 stays.
    if ((m_nFontFlags & fontBold) != 0 && lf.lfWeight < FW_BOLD)
        lf.lfWeight = FW_BOLD;
    if ((m_nFontFlags & fontItalic) != 0)
        lf.lfItalic = TRUE;
    if ((m_nFontFlags & fontUnderline) != 0)
        lf.lfUnderline = TRUE;
    if ((m_nFontFlags & fontStrikeOut) != 0)
        lf.lfStrikeOut = TRUE;
    // The derived font lives for this call only and is deselected before it is deleted. If
    // creation fails, the window's own font is used without the extra styles, and it is not
    // deleted.
    HFONT hFont = ::CreateFontIndirectW(&lf);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), hFont != NULL ? (HGDIOBJ)hFont : (HGDIOBJ)GetWindowFontOrDefault());
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(GetEffectiveTextColor(bEnabled));
    CRect rcText(rc);
    rcText.DeflateRect(&m_rcTextMargins);
    dc.DrawText(strText, &rcText, nDrawTextFlags);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (hFont != NULL)
        ::DeleteObject(hFont);
}

// SS_LEFT alone gives DT_LEFT | DT_WORDBREAK; SS_CENTER with SS_CENTERIMAGE gives DT_CENTER |
// DT_SINGLELINE | DT_VCENTER.
UINT CExtLabel::DrawTextFlagsFromStyle(DWORD dwStyle, const CString& strText)
{
    const DWORD nType = StaticType(dwStyle);
    UINT nFlags = nType == SS_CENTER ? DT_CENTER : nType == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    if (strText.Find(L'\t') >= 0)
        nFlags |= DT_EXPANDTABS;
    // DT_VCENTER works only together with DT_SINGLELINE, so SS_CENTERIMAGE has to switch wrapping
    // off; the ellipsis styles do the same.
    if (nType != SS_SIMPLE && (dwStyle & (SS_CENTERIMAGE | SS_ENDELLIPSIS | SS_PATHELLIPSIS)) == 0) {
        nFlags |= DT_WORDBREAK;
    } else {
        nFlags |= DT_SINGLELINE;
        if ((dwStyle & SS_CENTERIMAGE) != 0)
            nFlags |= DT_VCENTER;
        if ((dwStyle & SS_ENDELLIPSIS) != 0)
            nFlags |= DT_END_ELLIPSIS;
        if ((dwStyle & SS_PATHELLIPSIS) != 0)
            nFlags |= DT_PATH_ELLIPSIS;
    }
    // Without either flag DrawText still breaks at the line ends in the text but does not wrap
    // long lines.
    if (nType == SS_LEFTNOWORDWRAP)
        nFlags &= ~(DT_WORDBREAK | DT_SINGLELINE);
    if ((dwStyle & SS_NOPREFIX) != 0)
        nFlags |= DT_NOPREFIX;
    return nFlags;
}

void CExtLabel::DoPaint(CDC& dc, const CRect& rcClient)
{
    CExtMemoryDC dcMem(&dc, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    // The clip region is in device units of the drawing DC.
    CRect rcClip(rcClient);
    ::LPtoDP(dcMem.GetSafeHdc(), (POINT*)&rcClip, 2);
    rcClip.NormalizeRect();
    // Limits drawing to the client rectangle. SelectClipRgn copies the region, so the handle can
    // be deleted at once. The limit is removed again before Flush.
    HRGN hRgnClip = ::CreateRectRgnIndirect(&rcClip);
    ::SelectClipRgn(dcMem.GetSafeHdc(), hRgnClip);
    ::DeleteObject(hRgnClip);

    PaintBackground(dcMem, rcClient);
    const DWORD dwStyle = GetStyle();
    if (!m_bitmap.IsEmpty()) {
        PaintImage(dcMem, rcClient);
    } else if (StaticType(dwStyle) == SS_ICON) {
        PaintIcon(dcMem, rcClient);
    } else {
        CString strText;
        GetWindowText(strText);
        if (!strText.IsEmpty())
            PaintLabelText(dcMem, rcClient, strText, DrawTextFlagsFromStyle(dwStyle, strText), IsWindowEnabled() != FALSE);
    }
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM != NULL)
        pPM->OnBeforePaint(this);
    ::SelectClipRgn(dcMem.GetSafeHdc(), NULL);
    dcMem.Flush(true);
}

void CExtLabel::PaintIcon(CDC& dc, const CRect& rcClient)
{
    HICON hIcon = (HICON)SendMessage(STM_GETICON);
    if (hIcon == NULL)
        return;
    // Works on a copy that is destroyed here, so the icon held by the control is left alone.
    HICON hCopy = ::CopyIcon(hIcon);
    if (hCopy == NULL)
        return;
    CExtCmdIcon icon;
    icon.AssignFromIconHandle(hCopy, false);
    ::DestroyIcon(hCopy);
    if (icon.IsEmpty())
        return;
    const CSize size = icon.GetSize();
    CPoint pt = rcClient.TopLeft();
    if ((GetStyle() & SS_CENTERIMAGE) != 0)
        pt = CPoint(rcClient.left + (rcClient.Width() - size.cx) / 2, rcClient.top + (rcClient.Height() - size.cy) / 2);
    icon.Paint(GetPaintManager(), dc.GetSafeHdc(), pt.x, pt.y, size.cx, size.cy,
               IsWindowEnabled() ? CExtCmdIcon::stateNormal : CExtCmdIcon::stateDisabled, 255);
}

void CExtLabel::PaintImage(CDC& dc, const CRect& rcClient)
{
    const CSize sizeImage = m_bitmap.GetSize();
    if (sizeImage.cx <= 0 || sizeImage.cy <= 0 || rcClient.IsRectEmpty())
        return;
    const RECT rcNoPadding = {0, 0, 0, 0};
    switch (m_nImageMode) {
    case imageTile:
        m_bitmap.AlphaBlendSkinWhole(dc.GetSafeHdc(), rcClient, rcNoPadding, 5, true, true, 255);
        return;
    case imageStretch:
        m_bitmap.AlphaBlendSkinWhole(dc.GetSafeHdc(), rcClient, rcNoPadding, 2, true, true, 255);
        return;
    default:
        break;
    }
    // From here on the stretch mode is changed and has to be put back at the end; the tile and
    // stretch cases have returned before that.
    const bool bNt = g_PaintManagerHolder.IsNtFamily();
    const int nOldStretchMode = ::SetStretchBltMode(dc.GetSafeHdc(), bNt ? HALFTONE : COLORONCOLOR);
    if (m_nImageMode == imageFit || m_nImageMode == imageFill) {
        const double dScaleX = double(rcClient.Width()) / sizeImage.cx;
        const double dScaleY = double(rcClient.Height()) / sizeImage.cy;
        // For a 100 by 100 image in a 200 by 100 client the scales are 2 and 1. Fit takes 1 and
        // draws 100 by 100 at the top left. Fill takes 2, draws 200 by 200 and moves it up by 50,
        // which cuts equal parts off above and below.
        const double dScale = m_nImageMode == imageFit ? (dScaleX < dScaleY ? dScaleX : dScaleY)
                                                       : (dScaleX > dScaleY ? dScaleX : dScaleY);
        const int cx = int(sizeImage.cx * dScale), cy = int(sizeImage.cy * dScale);
        CRect rcImage(rcClient.TopLeft(), CSize(cx, cy));
        if (m_nImageMode == imageFill)
            rcImage.OffsetRect(-(cx - rcClient.Width()) / 2, -(cy - rcClient.Height()) / 2);
        // A second off-screen copy cuts off what overflows the client area.
        CExtMemoryDC dcImage(&dc, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_COPY_TARGET);
        const int nOldInner = ::SetStretchBltMode(dcImage.GetSafeHdc(), bNt ? HALFTONE : COLORONCOLOR);
        m_bitmap.AlphaBlendWhole(dcImage.GetSafeHdc(), rcImage, 255);
        ::SetStretchBltMode(dcImage.GetSafeHdc(), nOldInner);
    } else {
        const DWORD dwStyle = GetStyle();
        CRect rcImage(rcClient.TopLeft(), sizeImage);
        if (StaticType(dwStyle) == SS_CENTER)
            rcImage.OffsetRect((rcClient.Width() - sizeImage.cx) / 2, 0);
        else if (StaticType(dwStyle) == SS_RIGHT)
            rcImage.OffsetRect(rcClient.right - rcImage.right, 0);
        if ((dwStyle & SS_CENTERIMAGE) != 0)
            rcImage.OffsetRect(0, (rcClient.Height() - sizeImage.cy) / 2);
        CRect rcDest;
        if (rcDest.IntersectRect(&rcImage, &rcClient) && dc.RectVisible(&rcDest))
            m_bitmap.AlphaBlendWhole(dc.GetSafeHdc(), rcDest, 255);
    }
    ::SetStretchBltMode(dc.GetSafeHdc(), nOldStretchMode);
}

// TRUE tells the system that nothing is left to erase; DoPaint fills the background itself, which
// avoids flicker.
BOOL CExtLabel::OnEraseBkgnd(CDC*) { return TRUE; }

void CExtLabel::OnPaint()
{
    // Must come before CPaintDC: its BeginPaint would validate the window and leave the system
    // procedure nothing to paint.
    if (IsSystemPaintedType(GetStyle())) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.IsRectEmpty())
        DoPaint(dc, rcClient);
}

// ---- messages ----

void CExtLabel::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // Drops text cached for an earlier window, so the first text request reads the new window's
    // own text.
    m_bTextCached = false;
    SyncNotifyStyle();
}

LRESULT CExtLabel::OnTextMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT) {
        // The new text is kept only in the cache; the system control is not told, so it neither
        // stores nor paints it. From then on the text queries below must be answered from the
        // cache.
        m_strCachedText = lParam != 0 ? (LPCTSTR)lParam : L"";
        m_bTextCached = true;
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
        return TRUE;
    }
    // The first query before any WM_SETTEXT goes to the system and fills the cache with the text
    // the system holds. CStatic::DefWindowProc is called directly so that these reads do not come
    // back to this method.
    if (!m_bTextCached) {
        const LRESULT lResult = CStatic::WindowProc(message, wParam, lParam);
        const int nLength = (int)CStatic::DefWindowProc(WM_GETTEXTLENGTH, 0, 0);
        CString strText;
        if (nLength > 0) {
            CStatic::DefWindowProc(WM_GETTEXT, (WPARAM)(nLength + 1), (LPARAM)strText.GetBuffer(nLength + 1));
            strText.ReleaseBuffer();
        }
        m_strCachedText = strText;
        m_bTextCached = true;
        return lResult;
    }
    if (message == WM_GETTEXTLENGTH)
        return m_strCachedText.GetLength();
    // A buffer of no size (or none at all) gets nothing written.
    LPTSTR pBuffer = (LPTSTR)lParam;
    const int nBufferSize = (int)wParam;
    if (pBuffer == NULL || nBufferSize <= 0)
        return 0;
    // One place is reserved for the terminator: a text of 7 characters and a buffer of 5 give 4
    // characters, a zero and the result 4.
    int nCopy = m_strCachedText.GetLength();
    if (nCopy > nBufferSize - 1)
        nCopy = nBufferSize - 1;
    memcpy(pBuffer, (LPCTSTR)m_strCachedText, nCopy * sizeof(TCHAR));
    pBuffer[nCopy] = 0;
    return nCopy;
}

LRESULT CExtLabel::OnPrint(UINT message, WPARAM wParam, LPARAM lParam)
{
    HDC hDC = (HDC)wParam;
    if (hDC == NULL)
        return 1;
    CDC* pDC = CDC::FromHandle(hDC);
    CRect rcClient;
    GetClientRect(&rcClient);
    DoPaint(*pDC, rcClient);
    CPoint ptClientOrigin(0, 0);
    ClientToScreen(&ptClientOrigin);
    for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        // Tests the child's own style bit, not IsWindowVisible, which would also be false while a
        // parent is hidden.
        if ((::GetWindowLongW(hWndChild, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        CPoint ptChild(0, 0);
        // The child's origin is its window corner when frames are printed too, else its client
        // corner. With this client area at (100, 100) on the screen, a child at (110, 120) with a
        // border of 2 is offset by (10, 20) or (12, 22).
        if ((lParam & PRF_NONCLIENT) != 0) {
            CRect rcChild;
            ::GetWindowRect(hWndChild, &rcChild);
            ptChild = rcChild.TopLeft();
        } else {
            ::ClientToScreen(hWndChild, &ptChild);
        }
        // The child draws from its own (0, 0), so the origin moves for it and returns afterwards;
        // otherwise the offsets would add up from child to child.
        POINT ptOld;
        ::OffsetViewportOrgEx(hDC, ptChild.x - ptClientOrigin.x, ptChild.y - ptClientOrigin.y, &ptOld);
        ::SendMessageW(hWndChild, message, wParam, lParam);
        ::SetViewportOrgEx(hDC, ptOld.x, ptOld.y, NULL);
    }
    return 1;
}

LRESULT CExtLabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ENABLE: {
        // The system goes first so that IsWindowEnabled already gives the new state; the immediate
        // repaint then covers anything it drew.
        const LRESULT lResult = CStatic::WindowProc(message, wParam, lParam);
        Invalidate(TRUE);
        UpdateWindow();
        return lResult;
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        if (IsSystemTextType(GetStyle()))
            break;
        return OnTextMessage(message, wParam, lParam);
    case WM_UPDATEUISTATE:
        return 0;
    case WM_MOUSEMOVE:
        if (m_nTipStyle != 0 && !m_strTipText.IsEmpty() && !CExtPopupMenuWnd::IsTrackingActive()) {
            CExtPopupMenuTipWnd* pTipWnd = GetTipWnd();
            if (pTipWnd != NULL) {
                CRect rcWnd;
                GetWindowRect(&rcWnd);
                ShowTip(pTipWnd, rcWnd);
            }
        }
        break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        return OnPrint(message, wParam, lParam);
    default:
        break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}
