/*
 * Paints a group box off-screen and then copies it to the window or to a caller's DC. WM_PAINT,
 * WM_PRINT and WM_PRINTCLIENT meet in DoPaint, which clips out higher siblings, fills the
 * background, places the caption, draws the frame with a gap for it and then draws the text. The
 * setters only store a value and ask for a repaint, so the next DoPaint picks it up. Colours of -1
 * are resolved late, in the frame and band code or by the paint manager; without a paint manager
 * neither frame nor caption is drawn.
 */
#include "ExtGroupBox.h"

#include "ExtControlBackground.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtWindowFont.h"

IMPLEMENT_DYNCREATE(CExtGroupBox, CButton)

BEGIN_MESSAGE_MAP(CExtGroupBox, CButton)
ON_WM_PAINT()
END_MESSAGE_MAP()

const wchar_t* const CExtGroupBox::kSizeGripperClass = L"DaraVUD-SizeGripper";

namespace {

// Colour ids of the paint manager: the light colour of 3-D frames and the
// group-box frame.
const int kColorLight = 5;
const int kColorFrame = 1032;

// The caption keeps this distance from the box's sides; a box without a
// caption has its frame this far down.
const int kCaptionInset = 9;
const int kNoCaptionFrameTop = 6;
// The frame stays this far from the caption's ends.
const int kCaptionGap = 2;

// Measures a single line of text in the DC's selected font.
CSize MeasureLine(CDC& dc, const CString& strText, UINT nExtraFlags)
{
    CRect rcText(0, 0, 0, 0);
    dc.DrawText(strText, &rcText, DT_CALCRECT | DT_SINGLELINE | nExtraFlags);
    return rcText.Size();
}

} // namespace

CExtGroupBox::CExtGroupBox() { AttachToPaintManager(); }

CExtGroupBox::~CExtGroupBox() { DetachFromPaintManager(); }

// ---- setters ----

void CExtGroupBox::Repaint()
{
    // A box without a window only keeps the new value, and its first paint reads it. Invalidate
    // merely queues the repaint, so several setters in a row can share one WM_PAINT.
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

// The value is not checked: anything but left, right or centre makes AlignmentFlag read the button
// style.
void CExtGroupBox::SetCaptionAlignment(int nAlign)
{
    m_nCaptionAlign = nAlign;
    Repaint();
}

void CExtGroupBox::SetFrameStyle(int nStyle)
{
    m_nFrameStyle = nStyle;
    Repaint();
}

void CExtGroupBox::SetHeaderHeight(int nHeight)
{
    m_nHeaderHeight = nHeight;
    Repaint();
}

void CExtGroupBox::SetBkColor(COLORREF clr)
{
    m_clrBackground = clr;
    Repaint();
}

void CExtGroupBox::SetTextColor(bool bEnabled, COLORREF clr)
{
    (bEnabled ? m_clrTextNormal : m_clrTextDisabled) = clr;
    Repaint();
}

void CExtGroupBox::SetFrameColor(bool bEnabled, COLORREF clr)
{
    (bEnabled ? m_clrFrameNormal : m_clrFrameDisabled) = clr;
    Repaint();
}

// Painting asks through these virtual getters, so an override can supply a colour without storing
// it. A -1 goes through unchanged and must be handled by whoever draws.
COLORREF CExtGroupBox::GetTextColor(bool bEnabled) { return bEnabled ? m_clrTextNormal : m_clrTextDisabled; }

COLORREF CExtGroupBox::GetFrameColor(bool bEnabled) { return bEnabled ? m_clrFrameNormal : m_clrFrameDisabled; }

// The :: picks the free function; without it the name would find this parameterless member and not
// compile.
HFONT CExtGroupBox::GetWindowFontOrDefault() { return ::GetWindowFontOrDefault(m_hWnd); }

UINT CExtGroupBox::AlignmentFlag(int nAlign, DWORD dwStyle)
{
    switch (nAlign) {
    case alignLeft:
        return DT_LEFT;
    case alignRight:
        return DT_RIGHT;
    case alignCenter:
        return DT_CENTER;
    default:
        break;
    }
    // BS_CENTER holds both BS_LEFT and BS_RIGHT.
    if ((dwStyle & BS_CENTER) == BS_CENTER)
        return DT_CENTER;
    if ((dwStyle & BS_CENTER) == BS_RIGHT)
        return DT_RIGHT;
    return DT_LEFT;
}

// ---- painting ----

void CExtGroupBox::ExcludeSiblingsAbove(CDC& dc, const CRect& rcPaint)
{
    HWND hWndParent = ::GetParent(m_hWnd);
    if (hWndParent == NULL)
        return;
    // GW_CHILD starts at the top of the Z order, so the walk meets the higher siblings first and
    // ends at this window.
    for (HWND hWnd = ::GetWindow(hWndParent, GW_CHILD); hWnd != NULL && hWnd != m_hWnd;
         hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        // The sibling's own visibility: a hidden parent still prints.
        if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        WCHAR strClass[64] = {};
        ::GetClassNameW(hWnd, strClass, 64);
        if (::lstrcmpW(strClass, kSizeGripperClass) == 0)
            continue;
        CRect rcSibling;
        ::GetWindowRect(hWnd, &rcSibling);
        // Two points map right to left as well.
        ::MapWindowPoints(NULL, m_hWnd, (POINT*)&rcSibling, 2);
        rcSibling.NormalizeRect();
        CRect rcCommon;
        if (rcCommon.IntersectRect(&rcSibling, &rcPaint))
            dc.ExcludeClipRect(&rcCommon);
    }
}

void CExtGroupBox::PaintBackground(CDC& dc, const CRect& rc)
{
    PaintControlBackground(dc, rc, this, GetPaintManager(), m_clrBackground);
}

void CExtGroupBox::DoPaint(CDC& dc, const CRect& rcClient)
{
    // A printing caller gets its DC back with the clip region it gave.
    const int nSavedDC = ::SaveDC(dc.GetSafeHdc());
    // This clip belongs to the target DC and must stay in force until Flush, because it is the
    // copy to that DC which would otherwise overwrite the siblings.
    ExcludeSiblingsAbove(dc, rcClient);
    CExtMemoryDC dcMem(&dc, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
    PaintBackground(dcMem, rcClient);

    const int nOldBkMode = dcMem.SetBkMode(TRANSPARENT);
    CString strText;
    GetWindowText(strText);
    const UINT nTabFlag = strText.Find(L'\t') >= 0 ? DT_EXPANDTABS : 0;
    const bool bEnabled = IsWindowEnabled() != FALSE;

    CRect rcFrame(rcClient);
    CRect rcCaption(0, 0, 0, 0);
    // The header band draws its own text, so that style counts as having no caption here. The
    // frame offset below does not affect it either, because PaintFrame gives the band the whole
    // client area.
    const bool bCaption = !strText.IsEmpty() && m_nFrameStyle != frameHeaderBand;
    if (!bCaption) {
        rcFrame.top += kNoCaptionFrameTop;
    } else {
        // In a client 200 wide the band runs from 9 to 191. A caption 60 wide and 13 high takes 9
        // to 69 when left-aligned and 131 to 191 when right-aligned. The frame then starts at 13 /
        // 2 = 6, about the middle of the text, and the left-aligned case keeps 7 to 71 clear.
        const CRect rcBand(rcClient.left + kCaptionInset, rcClient.top, rcClient.right - kCaptionInset,
                           rcClient.bottom);
        HGDIOBJ hOldFont = ::SelectObject(dcMem.GetSafeHdc(), GetWindowFontOrDefault());
        CSize sizeText = MeasureLine(dcMem, strText, nTabFlag);
        ::SelectObject(dcMem.GetSafeHdc(), hOldFont);
        // A caption longer than the band ends in an ellipsis inside it.
        if (sizeText.cx > rcBand.Width())
            sizeText.cx = rcBand.Width() > 0 ? rcBand.Width() : 0;
        int nLeft = rcBand.left;
        switch (AlignmentFlag(m_nCaptionAlign, GetStyle())) {
        case DT_RIGHT:
            nLeft = rcBand.right - sizeText.cx;
            break;
        case DT_CENTER:
            nLeft = rcClient.left + (rcBand.Width() - sizeText.cx) / 2;
            break;
        default:
            break;
        }
        rcCaption.SetRect(nLeft, rcClient.top, nLeft + sizeText.cx, rcClient.top + sizeText.cy);
        rcFrame.top += sizeText.cy / 2;
        // The hole in the clip region keeps the frame line from running behind the transparent
        // text. It has to be lifted again before PaintCaption, or the text itself would be cut
        // out.
        dcMem.ExcludeClipRect(rcCaption.left - kCaptionGap, rcCaption.top, rcCaption.right + kCaptionGap,
                              rcCaption.bottom);
    }

    PaintFrame(dcMem, rcFrame, bEnabled);
    if (bCaption) {
        ::SelectClipRgn(dcMem.GetSafeHdc(), NULL);
        PaintCaption(dcMem, rcCaption, strText, DT_END_ELLIPSIS | DT_VCENTER | nTabFlag, bEnabled);
    }

    dcMem.SetBkMode(nOldBkMode);
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM != NULL)
        pPM->OnBeforePaint(this);
    dcMem.Flush(true);
    if (nSavedDC != 0)
        ::RestoreDC(dc.GetSafeHdc(), nSavedDC);
}

void CExtGroupBox::PaintCaption(CDC& dc, const CRect& rcCaption, const CString& strText, UINT nDrawTextFlags,
                                bool bEnabled)
{
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    pPM->PaintGroupBoxCaption(dc, strText, GetTextColor(bEnabled), GetWindowFontOrDefault(), nDrawTextFlags,
                              bEnabled, rcCaption, this);
}

void CExtGroupBox::PaintFrame(CDC& dc, const CRect& rcFrame, bool bEnabled)
{
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    COLORREF clrFrame = GetFrameColor(bEnabled);
    // This style passes the colour on even when it is -1; the others draw with it themselves and
    // need a real colour, so it is looked up after this branch.
    if (m_nFrameStyle == frameByPaintManager) {
        pPM->PaintGroupBoxFrame(dc, rcFrame, clrFrame, this);
        return;
    }
    if (clrFrame == COLORREF(-1))
        clrFrame = pPM->GetColor(kColorFrame, this);
    switch (m_nFrameStyle) {
    case frameEtched: {
        const COLORREF clrLight = pPM->GetColor(kColorLight, this);
        // Two nested one-pixel rectangles with swapped colours make a groove: the outer one has
        // the frame colour at top left and the light one at bottom right, the inner one the
        // reverse.
        CRect rc(rcFrame);
        dc.Draw3dRect(&rc, clrFrame, clrLight);
        rc.DeflateRect(1, 1);
        dc.Draw3dRect(&rc, clrLight, clrFrame);
        break;
    }
    case frameRounded: {
        HPEN hPen = ::CreatePen(PS_SOLID, 1, clrFrame);
        // Both old objects go back before the pen is deleted, since a pen must not be deleted
        // while it is selected into a DC.
        HGDIOBJ hOldPen = ::SelectObject(dc.GetSafeHdc(), hPen);
        HGDIOBJ hOldBrush = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(HOLLOW_BRUSH));
        dc.RoundRect(&rcFrame, CPoint(10, 10));
        ::SelectObject(dc.GetSafeHdc(), hOldBrush);
        ::SelectObject(dc.GetSafeHdc(), hOldPen);
        ::DeleteObject(hPen);
        break;
    }
    case frameFlat:
        dc.Draw3dRect(&rcFrame, clrFrame, clrFrame);
        break;
    case frameHeaderBand: {
        CRect rcClient;
        GetClientRect(&rcClient);
        PaintHeaderBand(dc, rcClient, clrFrame, bEnabled);
        break;
    }
    default:
        break;
    }
}

void CExtGroupBox::PaintHeaderBand(CDC& dc, const CRect& rcClient, COLORREF clrFrame, bool bEnabled)
{
    dc.Draw3dRect(&rcClient, clrFrame, clrFrame);
    CRect rcBand(rcClient);
    rcBand.bottom = rcBand.top + m_nHeaderHeight;
    dc.FillSolidRect(&rcBand, clrFrame);

    CString strText;
    GetWindowText(strText);
    if (strText.IsEmpty())
        return;
    // Derives a bold copy of the window font. Only this copy is deleted below; the font from
    // GetWindowFontOrDefault is left alone and also serves as the fallback if creation fails.
    LOGFONTW lf = {};
    ::GetObjectW(GetWindowFontOrDefault(), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    HFONT hBold = ::CreateFontIndirectW(&lf);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), hBold != NULL ? (HGDIOBJ)hBold : (HGDIOBJ)GetWindowFontOrDefault());
    const int nOldBkMode = dc.SetBkMode(TRANSPARENT);
    COLORREF clrText = GetTextColor(bEnabled);
    if (clrText == COLORREF(-1)) {
        CExtPaintManager* pPM = GetPaintManager();
        clrText = pPM != NULL ? pPM->GetColor(kColorLight, this) : ::GetSysColor(COLOR_WINDOW);
    }
    const COLORREF clrOldText = dc.SetTextColor(clrText);
    const UINT nTabFlag = strText.Find(L'\t') >= 0 ? DT_EXPANDTABS : 0;
    const int nTextHeight = MeasureLine(dc, strText, nTabFlag).cy;
    // With a band of 18 and text 13 high the top is (18 - 13) / 2 = 2 and the bottom, set
    // afterwards from the measured height, is 15.
    CRect rcText(rcClient.left + 5, rcClient.top + (m_nHeaderHeight - nTextHeight) / 2, rcClient.right - 4, 0);
    rcText.bottom = rcText.top + nTextHeight;
    dc.DrawText(strText, &rcText, AlignmentFlag(m_nCaptionAlign, GetStyle()) | DT_END_ELLIPSIS | DT_VCENTER | nTabFlag);
    dc.SetTextColor(clrOldText);
    dc.SetBkMode(nOldBkMode);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (hBold != NULL)
        ::DeleteObject(hBold);
}

void CExtGroupBox::OnPaint()
{
    // CPaintDC also validates the update region, so it is built even for an empty client area;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.IsRectEmpty())
        DoPaint(dc, rcClient);
}

// ---- messages ----

void CExtGroupBox::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // These styles clip the DC that the system makes for this window. They do not cover a DC
    // handed in for printing; there ExcludeSiblingsAbove does the work.
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0);
}

LRESULT CExtGroupBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Nothing is erased here; DoPaint fills the client area off-screen, which avoids a flash of
    // background.
    case WM_ERASEBKGND:
        return 0;
    case WM_UPDATEUISTATE:
        return 0;
    case WM_ENABLE:
    case WM_SETTEXT: {
        // The system control paints itself at once here: cover it at once.
        const LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return lResult;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        HDC hDC = (HDC)wParam;
        if (hDC != NULL) {
            CRect rcClient;
            GetClientRect(&rcClient);
            DoPaint(*CDC::FromHandle(hDC), rcClient);
        }
        return 1;
    }
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}
