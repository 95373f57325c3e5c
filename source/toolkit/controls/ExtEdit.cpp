/*
 * Gives an edit control theme colours, a cue text, tooltips and hooks for key handling and
 * composition. WindowProc sees each message first: it may swallow it, end a running composition
 * before the edit acts on it, or let the edit paint and then draw the cue on top. Colours come
 * through the reflected WM_CTLCOLOR messages, where a colour of -1 means that the paint manager
 * chooses, or the system when there is none.
 */
#include "ExtEdit.h"

#include <afxole.h>

#include "ExtColorIds.h"
#include "ExtControlTips.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuWnd.h"

IMPLEMENT_DYNCREATE(CExtEditBase, CEdit)
IMPLEMENT_DYNCREATE(CExtEdit, CExtEditBase)

BEGIN_MESSAGE_MAP(CExtEditBase, CEdit)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CExtEditBase::CExtEditBase()
{
    EnableToolTips(TRUE);
    AttachToPaintManager();
}

CExtEditBase::~CExtEditBase()
{
    DetachFromPaintManager();
    if (m_brushBackground.GetSafeHandle() != NULL)
        m_brushBackground.DeleteObject();
    m_strCueText.Empty();
    if (m_wndToolTip.GetSafeHwnd() != NULL)
        m_wndToolTip.DestroyWindow();
}

bool CExtEditBase::IsEnabledForPainting() const
{
    if (m_hWnd == NULL)
        return false;
    if (::IsWindowEnabled(m_hWnd))
        return true;
    CWnd* pParent = GetParent();
    // A disabled edit inside an OLE control in design mode counts as enabled, so its text keeps
    // the normal colour.
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(COleControl))
           && !static_cast<COleControl*>(pParent)->AmbientUserMode();
}

void CExtEditBase::RedrawEditFrame()
{
    // RDW_FRAME includes the non-client area and RDW_UPDATENOW repaints before the call returns.
    if (m_hWnd != NULL)
        ::RedrawWindow(m_hWnd, NULL, NULL,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
}

void CExtEditBase::SetBkColor(COLORREF clr)
{
    m_clrBackground = clr;
    RedrawEditFrame();
}

void CExtEditBase::SetTextColor(COLORREF clr)
{
    m_clrText = clr;
    if (m_hWnd != NULL)
        Invalidate();
}

void CExtEditBase::SetCueText(LPCTSTR lpszText)
{
    m_strCueText = lpszText != NULL ? lpszText : _T("");
    if (m_hWnd != NULL)
        Invalidate();
}

HBRUSH CExtEditBase::CtlColor(CDC* pDC, UINT nCtlColor)
{
    // Other control types are not coloured here; the null brush leaves the choice to the parent.
    if (nCtlColor != CTLCOLOR_EDIT && nCtlColor != CTLCOLOR_STATIC && nCtlColor != CTLCOLOR_MSGBOX) {
        Default();
        return NULL;
    }
    CExtPaintManager* pPM = GetPaintManager();
    COLORREF clrText = GetTextColor();
    if (clrText == COLORREF(-1)) {
        const int nColor = IsEnabledForPainting() ? kColorWindowText : kColorDisabledText;
        clrText = pPM != NULL ? pPM->GetColor(nColor, this) : ::GetSysColor(COLOR_WINDOWTEXT);
    }
    COLORREF clrBack = GetBkColor();
    if (clrBack == COLORREF(-1)) {
        // This asks for the real window state, not IsEnabledForPainting: a disabled edit in design
        // mode has normal text on the dialog face.
        const bool bPlain = IsReadOnly() || !::IsWindowEnabled(m_hWnd);
        const int nColor = bPlain ? kColorDialogFace : kColorWindow;
        clrBack = pPM != NULL ? pPM->GetColor(nColor, this) : ::GetSysColor(bPlain ? COLOR_BTNFACE : COLOR_WINDOW);
    }
    pDC->SetTextColor(clrText);
    pDC->SetBkColor(clrBack);
    // The system uses the brush after this handler has returned, so it must live in a member. It
    // is rebuilt only when the background colour differs from the one it was made with.
    if (m_brushBackground.GetSafeHandle() == NULL || m_clrBrush != clrBack) {
        if (m_brushBackground.GetSafeHandle() != NULL)
            m_brushBackground.DeleteObject();
        m_brushBackground.CreateSolidBrush(clrBack);
        m_clrBrush = clrBack;
    }
    return (HBRUSH)m_brushBackground.GetSafeHandle();
}

void CExtEditBase::PaintCueText()
{
    // The cue shows only while the edit is empty and without the focus.
    if (m_strCueText.IsEmpty() || ::GetWindowTextLengthW(m_hWnd) != 0 || ::GetFocus() == m_hWnd)
        return;
    CExtPaintManager* pPM = GetPaintManager();
    LOGFONT lf = {};
    HFONT hBase = pPM != NULL ? (HFONT)pPM->m_FontNormal.GetSafeHandle() : NULL;
    if (hBase == NULL)
        hBase = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    ::GetObject(hBase, sizeof lf, &lf);
    lf.lfItalic = TRUE;
    HFONT hItalic = ::CreateFontIndirect(&lf);
    CClientDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(3, 1);
    // If the italic font cannot be made, the upright base font stands in. Only the italic one is
    // deleted below, after it has been selected out; the base belongs to the paint manager or the
    // system.
    HGDIOBJ hOld = ::SelectObject(dc, hItalic != NULL ? hItalic : hBase);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld =
        dc.SetTextColor(pPM != NULL ? pPM->GetColor(kColorGrayText, this) : ::GetSysColor(COLOR_GRAYTEXT));
    // DT_VCENTER centres only single lines.
    ::DrawText(dc, m_strCueText, -1, &rc, DT_END_ELLIPSIS | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    ::SelectObject(dc, hOld);
    if (hItalic != NULL)
        ::DeleteObject(hItalic);
}

// ---- tooltips ----

BOOL CExtEditBase::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd != NULL && !CExtPopupMenuWnd::IsTrackingActive()) {
        // The tip window is made on the first message that comes by and stays inactive until
        // ShowTooltipText. It needs the relayed mouse messages to time its showing; while a popup
        // menu is tracking, it gets none.
        if (m_wndToolTip.GetSafeHwnd() == NULL && m_wndToolTip.Create(this)) {
            m_wndToolTip.Activate(FALSE);
        }
        if (m_wndToolTip.GetSafeHwnd() != NULL)
            m_wndToolTip.RelayEvent(pMsg);
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CExtEditBase::ShowTooltipText(LPCTSTR lpszText, bool bActivate)
{
    ShowControlTip(m_wndToolTip, this, lpszText, bActivate, GetMaxTipWidth());
}

INT_PTR CExtEditBase::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CWnd* pBar = ToolbarParentOf(this);
    if (pBar == NULL)
        return CEdit::OnToolHitTest(point, pTI);
    const CString strText = ToolbarTipText(this, pBar, point, pTI);
    // A tip already on screen is left alone, so repeated hit tests do not restart it. The -1 below
    // reports no tool to MFC, which keeps its own tooltip from appearing beside this one.
    if (!strText.IsEmpty() && (m_wndToolTip.GetSafeHwnd() == NULL || !m_wndToolTip.IsWindowVisible()))
        const_cast<CExtEditBase*>(this)->ShowTooltipText(strText, true);
    return -1;
}

// ---- window procedure ----

LRESULT CExtEditBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        if (HandleEditKey(message, wParam, lParam))
            return 0;
        break;
    case WM_SYSCHAR:
        // The digits typed with Alt belong to the composition, not to a
        // menu mnemonic.
        if (IsComposing())
            return 0;
        [[fallthrough]];
    case WM_CHAR:
        // A read-only edit drops typed characters, but Ctrl combinations such as Ctrl+C also
        // arrive as WM_CHAR and must get through.
        if (IsReadOnly() && (::GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0)
            return 0;
        break;
    case WM_STYLECHANGED:
        // The style may just have become read-only, and then a pending composition must not go on.
        if (IsReadOnly())
            EndComposition();
        break;
    // These messages can change the text, the selection, the focus or the window itself, so the
    // composition is ended before the edit processes them.
    case WM_PASTE:
    case WM_DESTROY:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_KILLFOCUS:
    case WM_SHOWWINDOW:
    case WM_WININICHANGE:
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_DISPLAYCHANGE:
    case EM_SETSEL:
    case EM_REPLACESEL:
    case EM_UNDO:
    case EM_REDO:
        EndComposition();
        break;
    case WM_PAINT: {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        // Base processing comes first, or it would paint over the cue; the handle is tested again
        // in case the window went away meanwhile.
        if (m_hWnd != NULL)
            PaintCueText();
        return lResult;
    }
    case WM_CONTEXTMENU:
        // The casts to short keep the sign: screen coordinates are negative on a monitor left of
        // or above the primary one, and a menu opened by keyboard sends -1, -1.
        if ((m_nEditOptions & optionContextMenu) != 0
            && TrackEditContextMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))))
            return 0;
        break;
    case WM_NOTIFY: {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // The tip is raised to the top as it shows, without taking the activation; returning 0
        // keeps its default position.
        if (pHdr != NULL && pHdr->code == TTN_SHOW && pHdr->hwndFrom == m_wndToolTip.GetSafeHwnd()) {
            ::SetWindowPos(pHdr->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
