/*
 * Everything visible here is drawn while the background is erased: SetTexts and SetAlert store
 * strings and invalidate, and OnEraseBkgnd then composes the band off screen and copies it in one
 * blit. OnSize and the mouse handlers share HostedWnd, which finds the child on demand, to place
 * it below the band or give it the focus. The fonts and the brush live as long as the object, so
 * painting creates neither.
 */
#include "ChildViewList.h"

#include "ProgramPens.h"

IMPLEMENT_DYNCREATE(CChildViewList, CWnd)

BEGIN_MESSAGE_MAP(CChildViewList, CWnd)
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

void MakeFont(CFont& font, int nWeight)
{
    // A positive height of 15 is the height of the character cell, not of the glyphs alone.
    font.CreateFont(15, 0, 0, 0, nWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Segoe UI");
}

const UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;

}  // namespace

CChildViewList::CChildViewList() : m_hBackgroundBrush(::CreateSolidBrush(RGB(255, 250, 205)))
{
    MakeFont(m_titleFont, FW_BOLD);
    MakeFont(m_textFont, FW_NORMAL);
}

CChildViewList::~CChildViewList() { ::DeleteObject(m_hBackgroundBrush); }

void CChildViewList::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

CWnd* CChildViewList::HostedWnd()
{
    // The lookup needs a window and is repeated while no child has been found, so the child may be
    // created after this object.
    if (m_pHostedWnd == nullptr && GetSafeHwnd() != NULL)
        m_pHostedWnd = GetWindow(GW_CHILD);
    return m_pHostedWnd;
}

void CChildViewList::SetTexts(LPCWSTR pszTitle, LPCWSTR pszText)
{
    // Null keeps the stored string, while an empty string replaces it and so removes that part
    // from the band.
    if (pszTitle != nullptr)
        m_strTitle = pszTitle;
    if (pszText != nullptr)
        m_strText = pszText;
    if (GetSafeHwnd() != NULL) {
        // The band's text is the window's text too, for whatever reads
        // windows (a screen reader).
        if (pszText != nullptr)
            ::SetWindowTextW(m_hWnd, pszText);
        Invalidate(TRUE);
    }
}

void CChildViewList::SetAlert(const std::wstring& strAlert)
{
    // An unchanged alert returns early, so callers may repeat it without causing a repaint.
    if (strAlert == m_strAlert)
        return;
    m_strAlert = strAlert;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

BOOL CChildViewList::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcBand(rcClient.left, rcClient.top, rcClient.right, kBandHeight);
    // A window without width has nothing to draw, yet counts as erased.
    if (rcBand.Width() <= 0)
        return TRUE;
    m_paintDC.Prepare(pDC->GetSafeHdc(), rcBand);
    HDC hMem = m_paintDC.m_hDC;
    if (hMem == nullptr)
        return TRUE;
    // Drawn at (0, 0) in the memory context, copied to the band's place.
    const int nRight = rcBand.Width();
    const int nBottom = kBandHeight;
    RECT rcFill = {0, 0, nRight, nBottom};
    ::FillRect(hMem, &rcFill, m_hBackgroundBrush);
    HGDIOBJ hOldPen = ::SelectObject(hMem, LightGreyPen().GetSafeHandle());
    ::MoveToEx(hMem, 0, 0, nullptr);
    ::LineTo(hMem, nRight - 1, 0);
    ::MoveToEx(hMem, 1, nBottom - 2, nullptr);
    ::LineTo(hMem, nRight - 1, nBottom - 2);
    ::SelectObject(hMem, hOldPen);
    ::SetBkMode(hMem, TRANSPARENT);
    ::SetTextColor(hMem, RGB(0x54, 0x54, 0x54));
    RECT rcText = {20, 0, nRight, nBottom};
    HGDIOBJ hOldFont = ::GetCurrentObject(hMem, OBJ_FONT);
    if (!m_strTitle.empty()) {
        ::SelectObject(hMem, m_titleFont.GetSafeHandle());
        ::DrawTextW(hMem, m_strTitle.c_str(), (int)m_strTitle.size(), &rcText, kTextFlags);
    }
    // Each text starts 10 pixels after the one before, measured with the
    // font it was drawn in.
    RECT rcRest = rcText;
    // With a title 80 pixels wide, the next text starts at 20 + 80 + 10 = 110. Without a title it
    // starts at 20.
    if (!m_strTitle.empty()) {
        SIZE sizeTitle = {0, 0};
        ::GetTextExtentPoint32W(hMem, m_strTitle.c_str(), (int)m_strTitle.size(), &sizeTitle);
        rcRest.left += sizeTitle.cx + 10;
    }
    if (!m_strAlert.empty()) {
        ::SelectObject(hMem, m_titleFont.GetSafeHandle());
        ::SetTextColor(hMem, RGB(200, 0, 0));
        ::DrawTextW(hMem, m_strAlert.c_str(), (int)m_strAlert.size(), &rcRest, kTextFlags);
        SIZE sizeAlert = {0, 0};
        ::GetTextExtentPoint32W(hMem, m_strAlert.c_str(), (int)m_strAlert.size(), &sizeAlert);
        // The alert pushes the text on in the same way, so the text moves back left once the alert
        // is emptied.
        rcRest.left += sizeAlert.cx + 10;
    }
    if (!m_strText.empty()) {
        ::SetTextColor(hMem, RGB(0, 0, 0));
        ::SelectObject(hMem, m_textFont.GetSafeHandle());
        ::DrawTextW(hMem, m_strText.c_str(), (int)m_strText.size(), &rcRest, kTextFlags);
    }
    ::SelectObject(hMem, hOldFont);
    ::BitBlt(pDC->GetSafeHdc(), rcBand.left, rcBand.top, rcBand.Width(), rcBand.Height(), hMem, 0, 0, SRCCOPY);
    return TRUE;
}

void CChildViewList::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    CWnd* pHosted = HostedWnd();
    if (pHosted != nullptr && pHosted->GetSafeHwnd() != NULL)
        pHosted->SetWindowPos(NULL, 0, kBandHeight, cx, cy - 33, SWP_NOZORDER);
}

void CChildViewList::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (CWnd* pHosted = HostedWnd())
        pHosted->SetFocus();
    CWnd::OnLButtonUp(nFlags, point);
}

void CChildViewList::OnRButtonUp(UINT nFlags, CPoint point)
{
    // The focus moves first, so the notify window handles the click with the hosted window already
    // focused.
    if (CWnd* pHosted = HostedWnd())
        pHosted->SetFocus();
    if (m_pNotifyWnd != nullptr && m_pNotifyWnd->GetSafeHwnd() != NULL)
        m_pNotifyWnd->SendMessage(kMsgRightClick, 0, 0);
    CWnd::OnRButtonUp(nFlags, point);
}
