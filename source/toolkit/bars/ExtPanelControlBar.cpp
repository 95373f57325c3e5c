/*
 * Sizes a bar from its first child window and keeps that child at the inner top-left corner. The
 * docked, floating and minimal sizes all come from GetPanelSize, which by default is the child's
 * window size plus the four margins, so overriding that one virtual changes them together.
 * CalcLayout adds the docked extras and stores the result in the size member for the current
 * state. Size and position messages end in RepositionChild, which moves the child but keeps its
 * size. Focus is handed on to the child, and painting leaves the child's area out.
 */
#include "ExtPanelControlBar.h"

#include "ExtChildClip.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"

IMPLEMENT_DYNCREATE(CExtPanelControlBar, CExtToolControlBar)

BEGIN_MESSAGE_MAP(CExtPanelControlBar, CExtToolControlBar)
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_SETFOCUS()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
const int kDefaultMargin = 5;
}  // namespace

CExtPanelControlBar::CExtPanelControlBar()
    : m_nMarginLeft(kDefaultMargin),
      m_nMarginTop(kDefaultMargin),
      m_nMarginRight(kDefaultMargin),
      m_nMarginBottom(kDefaultMargin)
{
    m_nToolbarOptions |= optionPanelMode;
    m_nCustomizeFlags &= ~customizeEnabled;
    m_nFlashFlags &= BYTE(~flashCustomizable);
}

CSize CExtPanelControlBar::GetChildSize() const
{
    if (GetSafeHwnd() == NULL)
        return CSize(0, 0);
    // GW_CHILD gives the child at the top of the z-order, so with several children only that one
    // decides the size.
    HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD);
    if (hWndChild == NULL)
        return CSize(0, 0);
    RECT rc;
    ::GetWindowRect(hWndChild, &rc);
    return CSize(rc.right - rc.left, rc.bottom - rc.top);
}

void CExtPanelControlBar::CalcChildSizeWithMargins(CSize& size, int nDockKind)
{
    (void)nDockKind;
    size = GetChildSize();
    size.cx += m_nMarginLeft + m_nMarginRight;
    size.cy += m_nMarginTop + m_nMarginBottom;
}

void CExtPanelControlBar::GetPanelSize(CSize& size, int nDockKind)
{
    CalcChildSizeWithMargins(size, nDockKind);
}

int CExtPanelControlBar::CalcHorzDockedWidth()
{
    CSize size;
    GetPanelSize(size, dockKindHorizontal);
    return size.cx;
}

int CExtPanelControlBar::CalcVertDockedHeight()
{
    CSize size;
    GetPanelSize(size, dockKindVertical);
    return size.cy;
}

CSize CExtPanelControlBar::CalcFloatingSize()
{
    CSize size;
    GetPanelSize(size, dockKindFloating);
    return size;
}

CSize CExtPanelControlBar::CalcMinimalSize(bool bHorz)
{
    CSize size;
    GetPanelSize(size, bHorz ? dockKindHorizontal : dockKindVertical);
    return size;
}

CSize CExtPanelControlBar::CalcLayout(DWORD dwMode, int nLength)
{
    (void)dwMode;
    (void)nLength;
    // Docked on a horizontal side with an 8 pixel wide gripper, default margins and a 100 x 20
    // child: 2 + 8 + 110 = 120 wide and 2 + 30 = 32 high.
    CSize size(0, 0);
    const bool bFloating = IsFloating();
    const bool bHorz = !bFloating && IsDockedHorizontally();
    const bool bVert = !bFloating && IsDockedVertically();
    if (!bFloating) {
        size.cx += 2;
        size.cy += 2;
        if ((m_dwStyle & CBRS_GRIPPER) != 0) {
            if (bHorz)
                size.cx += m_sizeGripper.cx;
            else
                size.cy += m_sizeGripper.cy;
        }
    }
    CSize sizePanel(0, 0);
    if (bHorz) {
        GetPanelSize(sizePanel, dockKindHorizontal);
        size += sizePanel;
        m_sizeDockedH = size;
    } else if (bVert) {
        GetPanelSize(sizePanel, dockKindVertical);
        size += sizePanel;
        m_sizeDockedV = size;
    } else if (bFloating) {
        GetPanelSize(sizePanel, dockKindFloating);
        size += sizePanel;
        m_sizeFloated = size;
    } else {
        // Neither docked nor floating: a nominal size, and none of the stored sizes is touched.
        size.cx += 20;
        size.cy += 20;
    }
    // Added after the sizes were stored, so m_sizeDockedH and m_sizeDockedV do not include these 4
    // pixels.
    if (m_pDockSite == NULL) {
        if (bHorz)
            size.cy += 4;
        else
            size.cx += 4;
    }
    return size;
}

CSize CExtPanelControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // CalcLayout ignores the mode passed here; the orientation it uses comes from the bar's own
    // docking state, not from bHorz.
    CSize size = CalcLayout(bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
    (void)bStretch;
    // The size-changed step: the frame recomputes the non-client area.
    if (GetSafeHwnd() != NULL && IsVisible())
        SetWindowPos(NULL, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return size;
}

void CExtPanelControlBar::RepositionChild(bool bRedraw)
{
    if (GetSafeHwnd() == NULL)
        return;
    HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD);
    if (hWndChild == NULL)
        return;
    CRect rcInner;
    GetClientRect(&rcInner);
    rcInner.DeflateRect(m_nMarginLeft, m_nMarginTop, m_nMarginRight, m_nMarginBottom);
    CRect rcChild;
    ::GetWindowRect(hWndChild, &rcChild);
    ScreenToClient(&rcChild);
    // Only the corner is compared, because the child keeps its own size; a child already in place
    // is not moved again.
    if (rcChild.TopLeft() == rcInner.TopLeft())
        return;
    ::MoveWindow(hWndChild, rcInner.left, rcInner.top, rcChild.Width(), rcChild.Height(), bRedraw ? TRUE : FALSE);
}

void CExtPanelControlBar::OnSize(UINT nType, int cx, int cy)
{
    CExtToolControlBar::OnSize(nType, cx, cy);
    RepositionChild(true);
}

void CExtPanelControlBar::OnWindowPosChanged(WINDOWPOS* lpWndPos)
{
    (void)lpWndPos;
    // Default processing of this message is what sends WM_SIZE, so OnSize may already have run
    // inside this call. The call below also covers changes that bring no size message.
    Default();
    RepositionChild(true);
}

void CExtPanelControlBar::OnSetFocus(CWnd* pOldWnd)
{
    CExtControlBar::OnSetFocus(pOldWnd);
    HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD);
    if (hWndChild != NULL)
        ::SetFocus(hWndChild);
}

void CExtPanelControlBar::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD);
    if (hWndChild != NULL)
        ExcludeChildWindowsFromClip(dcPaint.GetSafeHdc(), m_hWnd);
    {
        // The inner block destroys the memory DC while the child's area is still clipped out; the
        // clip region is reset only afterwards.
        CExtMemoryDC dc(&dcPaint, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
        CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
        if (!(pPM->UseInheritedBackground(this) && pPM->PaintWindowBackground(true, dc, this)))
            dc.FillSolidRect(&rcClient, pPM->GetColor(1000, this));
    }
    if (hWndChild != NULL)
        dcPaint.SelectClipRgn(NULL);
}
