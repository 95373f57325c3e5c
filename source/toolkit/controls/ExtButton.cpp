/*
 * Holds the settings and queries that a self-painted push button's drawing and mouse handling rely
 * on: type, text, alignment, colours, images, tips, parts and animation steps. Most setters store
 * a value and repaint only an existing window, so they also work before the window is created; the
 * flat look is kept in the window style and needs the window. Tips go one of two ways by
 * m_nTipStyle: the popup menu site's tip window, or the button's own tooltip control.
 * AnimationBefore and AnimationAfter must be used as a pair around a state change.
 */
#include "ExtButton.h"

#include <afxole.h>

#include <algorithm>

#include "ExtChildClip.h"
#include "ExtControlBar.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "ExtToolControlBar.h"
#include "ExtWindowFont.h"

IMPLEMENT_DYNCREATE(CExtButton, CButton)

HWND CExtButton::g_hWndPaintedForMenu = NULL;

// The bit-field members are set here because they carry no default initializers in the class. The
// mnemonic value 1 | 2 is mnemonicClicks plus mnemonicDropDown.
CExtButton::CExtButton()
    : CExtAnimationSingleton(true, 0, 5, 40), m_bMenuNoCmdRegistration(false), m_nMnemonicFlags(1 | 2),
      m_bDefaultButton(false), m_bAdoptCommandLook(false), m_bIconOnly(false), m_bTipsActive(false)
{
    EnableToolTips(TRUE);
}

CExtButton::~CExtButton()
{
    // Done first, while the icon, tooltip and menu still exist, so that the animation side lets go
    // of a button that is still whole.
    ForgetAnimationClient(this);
    m_strTipText.Empty();
    m_icon.Empty();
    if (m_wndToolTip.GetSafeHwnd() != NULL)
        m_wndToolTip.DestroyWindow();
    if (m_menu.GetSafeHmenu() != NULL)
        m_menu.DestroyMenu();
    if (m_hCursor != NULL)
        ::DestroyCursor(m_hCursor);
}

// ---- type queries ----

bool CExtButton::IsButtonEnabled() const
{
    if (m_hWnd == NULL)
        return false;
    CWnd* pParent = GetParent();
    // Inside an ActiveX control shown in design mode the button counts as enabled whatever its
    // window state is.
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(COleControl))
        && !static_cast<COleControl*>(pParent)->AmbientUserMode())
        return true;
    return ::IsWindowEnabled(m_hWnd) != FALSE;
}

// The handle is also checked with IsMenu, since m_menu can still hold the handle of a menu that
// was destroyed elsewhere.
bool CExtButton::HasDropDownMenu() const { return m_menu.GetSafeHmenu() != NULL && ::IsMenu(m_menu.GetSafeHmenu()); }

bool CExtButton::IsDefault(bool bStored) const
{
    return bStored ? m_bDefaultButton : m_nButtonType == BS_DEFPUSHBUTTON;
}

bool CExtButton::IsPushButtonType() const
{
    // These are the Win32 button types: BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_USERBUTTON and
    // BS_OWNERDRAW.
    const int n = m_nButtonType;
    return n == 0 || n == 1 || n == 8 || n == 11;
}

bool CExtButton::IsCheckType() const
{
    // In order: check box, auto check box, radio button, three-state, automatic three-state and
    // automatic radio button. Group boxes (7) are in neither this list nor the push button list.
    const int n = m_nButtonType;
    return n == 2 || n == 3 || n == 4 || n == 5 || n == 6 || n == 9;
}

bool CExtButton::IsAutoCheckType() const
{
    // The subset of the check types that Windows defines as changing their own state on a click.
    const int n = m_nButtonType;
    return n == 3 || n == 6 || n == 9;
}

bool CExtButton::Is3StateType() const { return m_nButtonType == 5 || m_nButtonType == 6; }

void CExtButton::SetAdoptMenuCommand(bool bAdopt)
{
    if (bAdopt)
        m_nStateFlags |= stateAdoptMenuCommand;
    else
        m_nStateFlags &= ~stateAdoptMenuCommand;
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

bool CExtButton::SetAdoptCommandLook(bool bAdopt)
{
    m_bAdoptCommandLook = bAdopt;
    return m_bAdoptCommandLook;
}

void CExtButton::SetFlat(bool bFlat)
{
    // Flatness has no member of its own, only the BS_FLAT window style, so a call before the
    // window exists has no effect and is not remembered.
    if (GetSafeHwnd() == NULL)
        return;
    ModifyStyle(bFlat ? 0 : BS_FLAT, bFlat ? BS_FLAT : 0, SWP_FRAMECHANGED);
    Invalidate();
}

bool CExtButton::IsFlat() const { return m_hWnd != NULL && (GetStyle() & BS_FLAT) != 0; }

void CExtButton::SetDrawBorder(bool bDraw)
{
    if (bDraw)
        m_nStateFlags |= stateDrawBorder;
    else
        m_nStateFlags &= ~stateDrawBorder;
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

void CExtButton::SetDrawFocusRect(bool bDraw)
{
    if (bDraw)
        m_nStateFlags |= stateDrawFocus;
    else
        m_nStateFlags &= ~stateDrawFocus;
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

// ---- texts, fonts, alignment ----

void CExtButton::GetButtonText(CString& strText) const
{
    strText.Empty();
    if (m_hWnd == NULL)
        return;
    // An icon-only button reports no text even if its window has some, which also steers
    // GetIconAlignment. Without an icon the text is still returned, so the button does not end up
    // blank.
    if (m_bIconOnly && !m_icon.IsEmpty())
        return;
    GetWindowText(strText);
}

HFONT CExtButton::GetButtonFont() const { return GetWindowFontOrDefault(m_hWnd); }

UINT CExtButton::GetTextAlignment() const
{
    const DWORD dwStyle = m_hWnd != NULL ? GetStyle() : 0;
    UINT nAlign;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask, and neither bit set
    // means centred; BS_VCENTER works the same way below. BS_LEFT with BS_TOP gives 0 | 4 = 4, and
    // no alignment style at all gives 1 | 8 = 9.
    switch (dwStyle & BS_CENTER) {
    case BS_RIGHT: nAlign = 2; break;
    case BS_LEFT: nAlign = 0; break;
    default: nAlign = 1; break;
    }
    switch (dwStyle & BS_VCENTER) {
    case BS_BOTTOM: nAlign |= 16; break;
    case BS_TOP: nAlign |= 4; break;
    default: nAlign |= 8; break;
    }
    return nAlign;
}

UINT CExtButton::GetIconAlignment() const
{
    // Zero is a valid explicit code; only a negative value leaves the choice to the text. An
    // icon-only button that has an icon counts as having no text and so gets 9.
    if (m_nIconAlign >= 0)
        return (UINT)m_nIconAlign;
    CString strText;
    GetButtonText(strText);
    return strText.IsEmpty() ? 9 : 8;
}

// ---- colours ----

void CExtButton::SetBkColor(COLORREF clr)
{
    m_clrBackground = clr;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

void CExtButton::SetDisabledTextColor(COLORREF clr)
{
    m_clrTextDisabled = clr;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

void CExtButton::SetNormalTextColor(COLORREF clr)
{
    m_clrTextNormal = clr;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

void CExtButton::SetHoverTextColor(COLORREF clr)
{
    m_clrTextHover = clr;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

void CExtButton::SetPressedTextColor(COLORREF clr)
{
    m_clrTextPressed = clr;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

// ---- icon and cursor ----

void CExtButton::SetIcon(HICON hIconIn, HICON hIconOut, HICON hIconDisabled, HICON hIconPressed)
{
    m_icon.Empty();
    // SetIcon(A, B) makes B the main image and A the hover image, while SetIcon(A) makes A the
    // main image and sets no hover image.
    HICON hMain = hIconOut != NULL ? hIconOut : hIconIn;
    if (hMain != NULL)
        m_icon.AssignFromIconHandle(hMain, true);
    // Converts one handle to a bitmap through a temporary icon and marks that state as supplied by
    // the caller. A null handle leaves the state's image and flag as Empty left them.
    auto assignState = [this](HICON hIcon, CExtBitmap& target, DWORD flag) {
        if (hIcon == NULL)
            return;
        CExtCmdIcon image;
        image.AssignFromIconHandle(hIcon, true);
        target.AssignFromBitmap(image.m_bmpNormal);
        m_icon.m_dwFlags |= flag;
    };
    if (hIconIn != NULL && hIconOut != NULL)
        assignState(hIconIn, m_icon.m_bmpHover, CExtCmdIcon::flagHoverSupplied);
    assignState(hIconDisabled, m_icon.m_bmpDisabled, CExtCmdIcon::flagDisabledSupplied);
    assignState(hIconPressed, m_icon.m_bmpPressed, CExtCmdIcon::flagPressedSupplied);
    // Every distinct handle is destroyed once, also when the caller gave
    // the same handle in two places.
    HICON handles[4] = {hIconIn, hIconOut, hIconDisabled, hIconPressed};
    // Runs after all images have been made, since the handles are needed until then. For
    // SetIcon(A, B, A), the third entry finds A at index 0 and skips it.
    for (int i = 0; i < 4; ++i) {
        if (handles[i] == NULL)
            continue;
        bool bSeen = false;
        for (int j = 0; j < i; ++j)
            bSeen = bSeen || handles[j] == handles[i];
        if (!bSeen)
            ::DestroyIcon(handles[i]);
    }
    if (hMain != NULL && GetSafeHwnd() != NULL)
        Invalidate();
}

bool CExtButton::SetCursor(int nCursorId)
{
    // The old cursor goes before the new one is looked up, so after a failed load the button has
    // no cursor of its own, not the previous one.
    if (m_hCursor != NULL) {
        ::DestroyCursor(m_hCursor);
        m_hCursor = NULL;
    }
    if (nCursorId == -1)
        return true;
    HINSTANCE hInst = g_ResourceManager->FindResourceHandle(RT_GROUP_CURSOR, (UINT)nCursorId);
    if (hInst != NULL)
        m_hCursor = (HCURSOR)::LoadImageW(hInst, MAKEINTRESOURCEW(nCursorId), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
    // Reached when the toolkit's resources gave nothing: the id is then tried as a system cursor,
    // which has to be loaded with LR_SHARED.
    if (m_hCursor == NULL)
        m_hCursor = (HCURSOR)::LoadImageW(NULL, MAKEINTRESOURCEW(nCursorId), IMAGE_CURSOR, 0, 0,
                                          LR_DEFAULTSIZE | LR_SHARED);
    if (m_hCursor != NULL && hInst == NULL)
        m_hCursor = (HCURSOR)::CopyIcon((HICON)m_hCursor); // own a handle that may be destroyed
    return m_hCursor != NULL;
}

// ---- tips ----

CExtPopupMenuTipWnd* CExtButton::GetTipWnd() const
{
    // Style 0 means the standard tooltip control is in use, so there is no toolkit tip window to
    // offer.
    if (m_nTipStyle == 0)
        return NULL;
    return CExtPopupMenuWnd::GetSite().GetTipWnd();
}

void CExtButton::ShowTip(CExtPopupMenuTipWnd* pTipWnd, const CRect& rcExcludeScreen)
{
    if (pTipWnd == NULL || !m_bTipsActive || m_strTipText.IsEmpty())
        return;
    // Text and style are set at every showing because the window belongs to the popup menu site
    // and not to this button.
    pTipWnd->SetText(m_strTipText);
    pTipWnd->SetTipStyle(m_nTipStyle);
    pTipWnd->Show(this, rcExcludeScreen);
}

void CExtButton::EnsureToolTip()
{
    if (m_wndToolTip.GetSafeHwnd() != NULL || m_hWnd == NULL)
        return;
    // The control starts inactive, so it shows nothing until SetTipText has given it a tool and
    // switched it on.
    if (m_wndToolTip.Create(this))
        m_wndToolTip.Activate(FALSE);
}

void CExtButton::SetTipText(LPCTSTR lpszText, bool bActivate)
{
    CancelToolTips(FALSE);
    m_strTipText = lpszText != NULL ? lpszText : L"";
    // With a toolkit tip the text is only stored here; ShowTip reads it when the tip is due.
    if (m_nTipStyle != 0) {
        m_bTipsActive = bActivate;
        return;
    }
    m_bTipsActive = bActivate;
    if (m_hWnd == NULL)
        return;
    EnsureToolTip();
    if (m_wndToolTip.GetSafeHwnd() == NULL)
        return;
    // The tool is added once, with id 1 and the client rectangle of that moment; later calls find
    // it and change only the text.
    if (m_wndToolTip.GetToolCount() == 0) {
        CRect rcClient;
        GetClientRect(&rcClient);
        m_wndToolTip.AddTool(this, m_strTipText, &rcClient, 1);
    }
    m_wndToolTip.UpdateTipText(m_strTipText, this, 1);
    // A tooltip control breaks lines only when it has a maximum width, so text with a carriage
    // return gets GetMaxTipWidth, 250 by default, and other text gets -1, which means no limit.
    m_wndToolTip.SetMaxTipWidth(m_strTipText.Find(L'\r') >= 0 ? GetMaxTipWidth() : -1);
    m_wndToolTip.Activate(bActivate);
}

void CExtButton::ActivateTooltip(bool bActivate)
{
    m_bTipsActive = bActivate;
    if (m_nTipStyle == 0 && m_wndToolTip.GetSafeHwnd() != NULL && m_wndToolTip.GetToolCount() > 0)
        m_wndToolTip.Activate(bActivate);
}

CWnd* CExtButton::GetToolbarParent() const
{
    CWnd* pParent = m_hWnd != NULL ? GetParent() : NULL;
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) ? pParent : NULL;
}

// On a toolkit toolbar the button asks the bar for the tip at this point and takes that text as
// its own. It then returns -1, so the framework does not put up a second tip; elsewhere the
// standard button handling applies.
INT_PTR CExtButton::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CWnd* pBar = GetToolbarParent();
    if (pBar == NULL)
        return CButton::OnToolHitTest(point, pTI);
    CPoint ptBar(point);
    ClientToScreen(&ptBar);
    pBar->ScreenToClient(&ptBar);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    pBar->OnToolHitTest(ptBar, &ti);
    // The text was allocated with malloc for the caller, so it is copied and then freed here.
    if (ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK) {
        CString strText(ti.lpszText);
        ::free(ti.lpszText);
        if (!strText.IsEmpty()
            && (m_wndToolTip.GetSafeHwnd() == NULL || !m_wndToolTip.IsWindowVisible()))
            const_cast<CExtButton*>(this)->SetTipText(strText, true);
    }
    return -1;
}

// ---- parts ----

CRect CExtButton::GetDropDownPartRect() const
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd == NULL || (m_nStateFlags & stateSeparatedDropDown) == 0)
        return rc;
    GetClientRect(&rc);
    // An 80-pixel-wide button has its drop-down part from 69 to 80. At a width of 8 the difference
    // would be -3, so the limit makes the part cover the whole button.
    rc.left = std::max(rc.left, rc.right - (int)kDropDownPartWidth);
    return rc;
}

int CExtButton::HitTestPart(const CPoint& ptClient) const
{
    if (m_hWnd == NULL)
        return partNone;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(ptClient))
        return partNone;
    if ((m_nStateFlags & stateSeparatedDropDown) == 0)
        return partMain;
    return GetDropDownPartRect().PtInRect(ptClient) ? partDropDown : partMain;
}

int CExtButton::GetCursorPart() const
{
    if (m_hWnd == NULL)
        return partNone;
    POINT pt;
    // Being inside the rectangle is not enough: if another window covers the button at the cursor,
    // the answer is partNone.
    if (!::GetCursorPos(&pt) || ::WindowFromPoint(pt) != m_hWnd)
        return partNone;
    ::ScreenToClient(m_hWnd, &pt);
    return HitTestPart(CPoint(pt));
}

// ---- animation ----

const CExtAnimationParameters* CExtButton::GetAnimationParameters(INT eAPT) const
{
    CExtPaintManager* pPM = const_cast<CExtButton*>(this)->GetPaintManager();
    if (pPM == NULL)
        return CExtAnimationClient::GetAnimationParameters(eAPT);
    return pPM->GetAnimationParameters(eAPT, const_cast<CExtButton*>(this), this);
}

void CExtButton::PaintAnimationTarget(CDC& dc, const RECT* pRect, bool bRun, INT eAPT)
{
    (void)pRect, (void)bRun, (void)eAPT;
    PaintButton(dc, false, false);
}

// Paints the look before the state change and suspends the animation. The result must be handed to
// AnimationAfter: after true, skipping that call would leave the animation suspended.
bool CExtButton::AnimationBefore(INT eAPT)
{
    if (m_hWnd == NULL || !CExtAnimationClient::IsAnimationEnabled() || CExtAnimationClient::IsAnimationSuspended())
        return false;
    SuspendAnimation();
    PaintNow(false, eAPT);
    return true;
}

void CExtButton::AnimationAfter(bool bStarted, INT eAPT)
{
    if (!bStarted)
        return;
    // The window may have been destroyed during the state change; painting is then left out, but
    // the suspension is still undone.
    if (m_hWnd != NULL)
        PaintNow(true, eAPT);
    ResumeAnimation();
}

void CExtButton::ResetAnimationState()
{
    // The running animation is stopped before its images are dropped, and the rectangle is then
    // set to the current client area.
    StopClientAnimation(this);
    ResetAnimationImages();
    if (m_hWnd != NULL) {
        CRect rcClient;
        GetClientRect(&rcClient);
        SetAnimationRect(rcClient);
    }
}

void CExtButton::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    // Drops the icon images generated so far before the base class handles the new paint manager.
    m_icon.DropGeneratedImages();
    CExtAnimationSite::OnPaintManagerChanged(pGlobalPM);
}
