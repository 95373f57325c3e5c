/*
 * Keeps one hosted window stretched over the bar's client area, and lets flags veto what the
 * toolkit's bar would otherwise permit. Host and the size and position messages lead to
 * FitHostedWnd, so the child follows the bar. With both caption flags set, DoPaintNC draws its
 * band into m_paintDC and copies it over in one transfer; otherwise the base class paints. The
 * hosted window is merely pointed at and is not deleted here.
 */
#include "MyControlBar.h"

#include "ProgramPens.h"

CMyControlBar::CMyControlBar() : m_hBackgroundBrush(::CreateSolidBrush(RGB(255, 250, 205))) {}

CMyControlBar::~CMyControlBar() { ::DeleteObject(m_hBackgroundBrush); }

void CMyControlBar::Host(CWnd* pWnd)
{
    m_pHostedWnd = pWnd;
    FitHostedWnd();
}

void CMyControlBar::FitHostedWnd()
{
    // Size messages can come before Host was called or after the child window is gone; both end
    // here without a move.
    if (m_pHostedWnd == nullptr || !::IsWindow(m_pHostedWnd->GetSafeHwnd()) || GetSafeHwnd() == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    m_pHostedWnd->MoveWindow(&rcClient, TRUE);
}

LRESULT CMyControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE || message == WM_WINDOWPOSCHANGED) {
        FitHostedWnd();
        // Set before the base class sees the message, so it already works with the fixed extent; 0
        // leaves the toolkit's own.
        if (m_nFixedDockedHeight != 0)
            m_sizeDockedH.cy = m_nFixedDockedHeight;
        if (m_nFixedDockedWidth != 0)
            m_sizeDockedV.cx = m_nFixedDockedWidth;
    }
    return CExtControlBar::WindowProc(message, wParam, lParam);
}

void CMyControlBar::DoPaintNC(CDC* pDC)
{
    if (m_bCaptionButtonsOff == 0 || m_bOwnCaptionBand == 0) {
        CExtControlBar::DoPaintNC(pDC);
        return;
    }
    CRect rcBand;
    GetClientRect(&rcBand);
    // A client area 250 wide gives a band of 0, 0, 250, 32, so the check below is met when the
    // width is zero.
    rcBand.bottom = 32;
    if (rcBand.IsRectEmpty())
        return;
    m_paintDC.Prepare(pDC->GetSafeHdc(), rcBand);
    HDC hMem = m_paintDC.m_hDC;
    if (hMem == nullptr)
        return;
    RECT rcFill = {0, 0, rcBand.Width(), rcBand.Height()};
    ::FillRect(hMem, &rcFill, m_hBackgroundBrush);
    // The context outlives this paint, so the pen it held before is selected back at the end.
    HGDIOBJ hOldPen = ::SelectObject(hMem, LightGreyPen().GetSafeHandle());
    ::MoveToEx(hMem, 0, 0, nullptr);
    ::LineTo(hMem, 0, rcBand.Height());
    ::SelectObject(hMem, hOldPen);
    ::BitBlt(pDC->GetSafeHdc(), rcBand.left, rcBand.top, rcBand.Width(), rcBand.Height(), hMem, 0, 0, SRCCOPY);
}

bool CMyControlBar::IsBarResizingAllowed() const
{
    return m_bOperationsAllowed != 0 && CExtControlBar::IsBarResizingAllowed();
}

bool CMyControlBar::IsDockStateToggleAllowed() const
{
    return m_bOperationsAllowed != 0 && CExtControlBar::IsDockStateToggleAllowed();
}

bool CMyControlBar::IsMenuButtonAllowed() const
{
    return m_bCaptionButtonsOff == 0 && CExtControlBar::IsMenuButtonAllowed();
}

bool CMyControlBar::IsAutoHideAllowed() const
{
    return m_bCaptionButtonsOff == 0 && CExtControlBar::IsAutoHideAllowed();
}

BOOL CMyControlBar::TogglePane(CFrameWnd* pFrame, UINT nPaneId)
{
    return CExtControlBar::DoFrameBarCheck(pFrame, nPaneId, true) ? TRUE : FALSE;
}

void CMyControlBar::UpdatePanesMenuItem(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSafeHwnd() != NULL);
    pCmdUI->SetCheck(GetSafeHwnd() != NULL && IsVisible());
}
