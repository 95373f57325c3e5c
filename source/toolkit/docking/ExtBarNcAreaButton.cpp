/*
 * Implements the buttons in a control bar's caption: a shared base for placement, hit testing,
 * painting, clicks and tips, with close, auto-hide and options buttons built on it. The bar is
 * asked first through its OnNcAreaButton hooks, and the built-in behavior follows only when a hook
 * returns false. GetBarNcAreaInfo finds the caption, OnNcAreaReposition turns it into m_rc, and
 * painting, hit tests and clicks work from that rectangle, so layout has to come before them. The
 * hit test leaves hover and pressed bits in m_nState for the painter. m_rc is relative to the
 * window carrying the caption, which need not be the bar.
 */
#include "ExtBarNcAreaButton.h"

#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"

#include "ExtControlBar.h"
#include "ExtControlBarGlobals.h"
#include "ExtControlBarMenuEvent.h"
#include "ExtDockBar.h"
#include "ExtDynAutoHideSlider.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "ExtToolControlBar.h"

#include <cstdlib>
#include <cwchar>

IMPLEMENT_DYNCREATE(CExtBarNcAreaButton, CObject)
IMPLEMENT_DYNCREATE(CExtBarNcAreaButtonClose, CExtBarNcAreaButton)
IMPLEMENT_DYNCREATE(CExtBarNcAreaButtonAutoHide, CExtBarNcAreaButton)
IMPLEMENT_DYNCREATE(CExtBarNcAreaButtonMenu, CExtBarNcAreaButton)

// Tip texts of the buttons and their built-in English fallbacks.
static const UINT kIdsHide = 30048, kIdsOptions = 30049, kIdsAutoHide = 30056;
// Text of the options menu's panels sub-menu item.
static const UINT kIdsShowHidePanels = 30009;

CExtBarNcAreaButton::CExtBarNcAreaButton(CExtControlBar* pBar) : m_pBar(pBar), m_rc(0, 0, 0, 0), m_nState(0) {}

// The button frees itself here, so it must come from new and must not be touched after this call.
void CExtBarNcAreaButton::OnNcDestroy() { delete this; }

// This query and the next three answer false or null for a button without a bar, which spares
// their callers the test.
bool CExtBarNcAreaButton::IsBarFixedMode() const { return m_pBar != NULL && m_pBar->IsFixedMode(); }

bool CExtBarNcAreaButton::IsBarVisible() const { return m_pBar != NULL && m_pBar->IsVisible(); }

bool CExtBarNcAreaButton::IsBarFloating() const { return m_pBar != NULL && m_pBar->IsFloating(); }

CFrameWnd* CExtBarNcAreaButton::GetDockingFrame() const { return m_pBar != NULL ? m_pBar->GetDockingFrame() : NULL; }

bool CExtBarNcAreaButton::IsBarAutoHidden(bool* pbShown, bool* pbSliderActive) const
{
    // Both outputs are cleared first, so they are defined on every return. True with both left
    // false means the bar is in auto-hide mode but no slider shows it.
    if (pbShown != NULL)
        *pbShown = false;
    if (pbSliderActive != NULL)
        *pbSliderActive = false;
    if (m_pBar == NULL || !m_pBar->IsAutoHideMode())
        return false;
    CExtDynAutoHideSlider* pSlider = CExtDynAutoHideSlider::FindShowingSlider(m_pBar);
    if (pSlider != NULL) {
        // Reads the slider's own style bit, so a hidden parent window does not change the answer.
        if (pbShown != NULL)
            *pbShown = (pSlider->GetStyle() & WS_VISIBLE) != 0;
        if (pbSliderActive != NULL)
            *pbSliderActive = pSlider->IsFocusInside();
    }
    return true;
}

bool CExtBarNcAreaButton::IsBarWndActive() const
{
    if (m_pBar == NULL)
        return false;
    if (m_pBar->IsFloating()) {
        CFrameWnd* pFrame = m_pBar->GetParentFrame();
        if (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
            return false;
        // IsChild does not count a window as its own child, so focus on the frame itself needs the
        // separate comparison.
        HWND hWndFocus = ::GetFocus();
        return hWndFocus != NULL && (hWndFocus == pFrame->m_hWnd || ::IsChild(pFrame->m_hWnd, hWndFocus));
    }
    return m_pBar->IsBarWindowActive();
}

// The floating frame's caption rectangle in its window coordinates.
static bool FloatingFrameCaption(CFrameWnd* pFrame, RECT* pRcCaption)
{
    // True tells only that the frame is of the right kind; without a paint manager the caption
    // still comes back as an empty rectangle.
    if (pFrame == NULL || !pFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
        return false;
    if (pRcCaption != NULL) {
        CRect rc(0, 0, 0, 0);
        CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
        if (pPM != NULL)
            pPM->GetFloatingFrameCaptionRect(rc, pFrame, 0, 0);
        *pRcCaption = rc;
    }
    return true;
}

// Looks for the caption's owner in a fixed order: slider, floating frame, floating frame holding
// the bar alone, then the bar itself. The caption is in that window's coordinates, the window
// rectangle in screen coordinates, and callers pass null for what they don't want. A false return
// can still leave pRcWindow filled, so the result has to be checked before the rectangles are
// used.
bool CExtBarNcAreaButton::GetBarNcAreaInfo(RECT* pRcCaption, RECT* pRcWindow, bool* pbCaptionAtTop,
                                           bool* pbTextOnCaption) const
{
    if (pRcCaption != NULL)
        ::SetRectEmpty(pRcCaption);
    if (pRcWindow != NULL)
        ::SetRectEmpty(pRcWindow);
    if (pbCaptionAtTop != NULL)
        *pbCaptionAtTop = false;
    if (pbTextOnCaption != NULL)
        *pbTextOnCaption = false;
    if (m_pBar == NULL || m_pBar->GetSafeHwnd() == NULL)
        return false;
    if (m_pBar->IsAutoHideMode()) {
        // An auto-hidden bar's caption is drawn by the slider showing it.
        CExtDynAutoHideSlider* pSlider = CExtDynAutoHideSlider::FindShowingSlider(m_pBar);
        if (pSlider == NULL)
            return false;
        if (pRcWindow != NULL)
            pSlider->GetWindowRect(pRcWindow);
        pSlider->GetCaptionRects(NULL, NULL, pRcCaption);
        m_pBar->HasCaption(pbCaptionAtTop, pbTextOnCaption);
        return true;
    }
    if (m_pBar->IsFloating()) {
        // A floating bar's caption is its floating frame's.
        CFrameWnd* pFrame = m_pBar->GetParentFrame();
        if (pFrame != NULL && pRcWindow != NULL)
            pFrame->GetWindowRect(pRcWindow);
        if (!FloatingFrameCaption(pFrame, pRcCaption))
            return false;
        if (pbCaptionAtTop != NULL)
            *pbCaptionAtTop = true;
        if (pbTextOnCaption != NULL)
            *pbTextOnCaption = true;
        return true;
    }
    if (pRcWindow != NULL)
        m_pBar->GetWindowRect(pRcWindow);
    CFrameWnd* pParentFrame = m_pBar->GetParentFrame();
    // The bar itself does not report floating here, but it is the only one in a floating frame, so
    // the frame's caption stands for it, at the top and with text as in the floating case.
    if (!m_pBar->IsFixedMode() && pParentFrame != NULL &&
        pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)) && m_pBar->IsSingleBarInFloatingFrame()) {
        if (pRcWindow != NULL)
            pParentFrame->GetWindowRect(pRcWindow);
        FloatingFrameCaption(pParentFrame, pRcCaption);
        if (pbCaptionAtTop != NULL)
            *pbCaptionAtTop = true;
        if (pbTextOnCaption != NULL)
            *pbTextOnCaption = true;
        return true;
    }
    if (!m_pBar->HasCaption(pbCaptionAtTop, pbTextOnCaption))
        return false;
    if (pRcCaption != NULL)
        *pRcCaption = m_pBar->GetCaptionRect();
    return true;
}

// Has to pick the same window as GetBarNcAreaInfo, because ShowTip moves m_rc to the screen by
// this window's origin. The result is null while an auto-hidden bar has no slider showing it.
CWnd* CExtBarNcAreaButton::GetCaptionWindow() const
{
    if (m_pBar == NULL || m_pBar->GetSafeHwnd() == NULL)
        return NULL;
    if (m_pBar->IsAutoHideMode())
        return CExtDynAutoHideSlider::FindShowingSlider(m_pBar);
    if (m_pBar->IsFloating())
        return m_pBar->GetParentFrame();
    CFrameWnd* pParentFrame = m_pBar->GetParentFrame();
    if (!m_pBar->IsFixedMode() && pParentFrame != NULL &&
        pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)) && m_pBar->IsSingleBarInFloatingFrame())
        return pParentFrame;
    return m_pBar;
}

bool CExtBarNcAreaButton::OnQueryVisibility()
{
    if (m_pBar == NULL)
        return false;
    bool bVisible = true;
    // An answer from the bar is final, including a refusal; the caption is not looked at then.
    if (m_pBar->OnNcAreaButtonQueryVisibility(bVisible, this))
        return bVisible;
    if (IsBarVisible()) {
        CRect rcCaption;
        return GetBarNcAreaInfo(&rcCaption) && !rcCaption.IsRectEmpty();
    }
    // A bar that is not visible keeps its buttons only in auto-hide mode, and only while its
    // slider is on screen.
    bool bShown = false;
    return IsBarAutoHidden(&bShown) && bShown;
}

// Buttons are laid out one after another, each against the previous visible one, so that button's
// m_rc must already be set. Null means this is the first.
void CExtBarNcAreaButton::OnNcAreaReposition(CExtBarNcAreaButton* pPrevVisibleButton)
{
    if (m_pBar == NULL || m_pBar->OnNcAreaButtonLayout(this, pPrevVisibleButton))
        return;
    CRect rcCaption;
    bool bCaptionAtTop = false;
    if (!GetBarNcAreaInfo(&rcCaption, NULL, &bCaptionAtTop))
        return;
    CRect rc(rcCaption);
    CExtPaintManager* pPM = m_pBar->GetPaintManager();
    // The paint manager is asked only for a caption at the top; when it declines, the default
    // squares below are used.
    if (bCaptionAtTop && pPM != NULL &&
        pPM->GetBarCaptionButtonRect(rc, rcCaption, pPrevVisibleButton != NULL ? &pPrevVisibleButton->m_rc : NULL,
                                     this)) {
        m_rc = rc;
        return;
    }
    if (bCaptionAtTop) {
        // A square at the caption's right end; the buttons run leftwards,
        // 3 pixels apart.
        rc.DeflateRect(2, 4, 2, 3);
        rc.left = rc.right - rc.Height();
        rc.OffsetRect(-1, 0);
        if (pPrevVisibleButton != NULL)
            rc.OffsetRect(pPrevVisibleButton->m_rc.left - 3 - rc.right, 0);
    } else {
        // A square at the caption's top end; the buttons run downwards.
        rc.DeflateRect(3, 2, 3, 2);
        rc.bottom = rc.top + rc.Width();
        rc.OffsetRect(0, 1);
        if (pPrevVisibleButton != NULL)
            rc.OffsetRect(0, pPrevVisibleButton->m_rc.bottom + 3 - rc.top);
    }
    m_rc = rc;
}

void CExtBarNcAreaButton::OnNcAreaDraw(CDC& dc)
{
    if (m_rc.IsRectEmpty() || m_pBar == NULL)
        return;
    // The base has no glyph, so the hook's result does not matter here. Derived buttons call
    // NcDrawDefault with their own glyph when the hook returns false.
    m_pBar->OnNcAreaButtonPaint(dc, this);
}

void CExtBarNcAreaButton::NcDrawDefault(CDC& dc, int nGlyph)
{
    if (m_rc.IsRectEmpty() || m_pBar == NULL)
        return;
    // While the button is disabled, drawn as part of an open menu, or a popup menu is being
    // tracked, hover and pressed are left out of the painting; the bits in m_nState stay as they
    // are.
    const bool bQuiet = (m_nState & (stateDisabled | stateCombinedArea)) != 0 || CExtPopupMenuWnd::IsTrackingActive();
    bool bActive = false;
    // A tool bar's buttons are drawn inactive wherever the focus is. An auto-hidden bar takes the
    // focus state of its slider, and other bars use IsBarWndActive.
    if (m_pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar))) {
        bActive = false;
    } else if (m_pBar->IsAutoHideMode()) {
        bool bShown = false, bSliderActive = false;
        IsBarAutoHidden(&bShown, &bSliderActive);
        bActive = bSliderActive;
    } else {
        bActive = IsBarWndActive();
    }
    CExtPaintManager::NcAreaButtonPaintData data(
        this, m_rc, nGlyph, IsHover() && !bQuiet, IsPressed() && !bQuiet, (m_nState & stateDisabled) == 0,
        !IsBarFixedMode() || (m_nState & stateCombinedArea) != 0, bActive, IsBarFloating());
    CExtPaintManager* pPM = m_pBar->GetPaintManager();
    if (pPM != NULL)
        pPM->PaintNcAreaButton(dc, data);
}

// Changes state besides answering: a point on the button sets hover and updates pressed, a point
// outside clears both. HTCLIENT means the button was missed, which ButtonHitTest relies on. When
// the bar's hook answers, the bits are left alone.
UINT CExtBarNcAreaButton::OnNcAreaHitTest(CPoint ptWindow)
{
    if (m_pBar != NULL) {
        UINT nHitTest = 0;
        if (m_pBar->OnNcAreaButtonHoverTest(nHitTest, ptWindow, this))
            return nHitTest;
    }
    if (m_rc.PtInRect(ptWindow)) {
        m_nState |= stateHover;
        // The pressed look only while the left button alone is down.
        const bool bLeftAlone = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0 &&
                                (::GetKeyState(VK_MBUTTON) & 0x8000) == 0 &&
                                (::GetKeyState(VK_RBUTTON) & 0x8000) == 0;
        if (bLeftAlone)
            m_nState |= statePressed;
        else
            m_nState &= ~statePressed;
        return HTNOWHERE;
    }
    ClearHoverAndPressed();
    return HTCLIENT;
}

UINT CExtBarNcAreaButton::ButtonHitTest(CPoint ptWindow)
{
    // The qualified name avoids virtual dispatch; the overrides call ButtonHitTest, so a virtual
    // call would recurse without end. Any answer but HTCLIENT becomes kButtonHitCode, including a
    // 0 from the bar's hook.
    const UINT nHit = CExtBarNcAreaButton::OnNcAreaHitTest(ptWindow);
    return nHit == HTCLIENT ? HTCLIENT : UINT(kButtonHitCode);
}

HCURSOR CExtBarNcAreaButton::OnNcAreaQueryCursor(CPoint ptWindow)
{
    if (m_pBar != NULL) {
        HCURSOR hCursor = NULL;
        if (m_pBar->OnNcAreaButtonQueryCursor(hCursor, ptWindow, this))
            return hCursor;
    }
    return m_rc.PtInRect(ptWindow) ? g_hCursorExtBarArrow : NULL;
}

// The bar is a parameter because a click can end on another bar than m_pBar, as it does when
// auto-hide acts on a tabbed container.
void CExtBarNcAreaButton::ClickDone(CExtControlBar* pBar, CPoint point)
{
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->OnNcAreaButtonClickDone(this, point);
}

// True means the click is on the button and the caller must act and then call ClickDone itself. On
// false the caller returns bAnswer at once: true when there is no bar or its hook took the click,
// false when the point missed m_rc, in which case ClickDone has already been called.
bool CExtBarNcAreaButton::ClickIsOurs(CPoint ptWindow, bool& bAnswer)
{
    if (m_pBar == NULL || m_pBar->OnNcAreaButtonClick(this, ptWindow)) {
        bAnswer = true;
        return false;
    }
    if (!m_rc.PtInRect(ptWindow)) {
        ClickDone(m_pBar, ptWindow);
        bAnswer = false;
        return false;
    }
    return true;
}

bool CExtBarNcAreaButton::OnNcAreaClicked(CPoint ptWindow)
{
    bool bAnswer = true;
    // The base has no action: a click on the button simply counts as handled, and bAnswer matters
    // only when ClickIsOurs returns false.
    return ClickIsOurs(ptWindow, bAnswer) || bAnswer;
}

INT_PTR CExtBarNcAreaButton::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    if (m_pBar != NULL) {
        INT_PTR nResult = -1;
        if (m_pBar->OnNcAreaButtonToolHitTest(nResult, point, pTI, this))
            return nResult;
    }
    return -1;
}

INT_PTR CExtBarNcAreaButton::OnToolHitTestWithText(TOOLINFO* pTI, UINT nStringID, LPCTSTR lpszFallback)
{
    CString strText;
    // A string that loads but is empty counts as missing, so the tip still gets a text.
    if (!g_ResourceManager->LoadString(strText, nStringID) || strText.IsEmpty())
        strText = lpszFallback;
    return DoToolHitTest(pTI, strText);
}

INT_PTR CExtBarNcAreaButton::DoToolHitTest(TOOLINFO* pTI, LPCTSTR lpszText)
{
    if (m_pBar == NULL)
        return -1;
    CPoint ptCursor;
    if (::GetCursorPos(&ptCursor)) {
        INT_PTR nResult = -1;
        if (m_pBar->OnNcAreaButtonToolHitTest(nResult, ptCursor, pTI, this))
            return nResult;
    }
    // ShowTip goes on only with a result above 0, so this 0 keeps it from showing anything while
    // the auto-hidden bar has no tip window.
    if (m_pBar->IsAutoHideMode() && m_pBar->GetTipWindow() == NULL)
        return 0;
    if (pTI == NULL)
        return -1;
    CWnd* pWnd = m_pBar->IsFloating() ? static_cast<CWnd*>(m_pBar->GetParentFrame()) : static_cast<CWnd*>(m_pBar);
    CRect rcTool(m_rc);
    // m_rc counts from the window's corner, but a tool rectangle is in client coordinates. With
    // the window at (100,100) and its client area starting at (104,126), the offset is (-4,-26),
    // so a caption button gets a negative top.
    if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL) {
        CRect rcWindow;
        pWnd->GetWindowRect(&rcWindow);
        CPoint ptClientOrigin(0, 0);
        pWnd->ClientToScreen(&ptClientOrigin);
        rcTool.OffsetRect(rcWindow.TopLeft() - ptClientOrigin);
    }
    pTI->rect = rcTool;
    pTI->uId = (UINT_PTR)m_pBar->GetDlgCtrlID();
    pTI->hwnd = m_pBar->GetSafeHwnd();
    const size_t nLength = lpszText != NULL ? ::wcslen(lpszText) : 0;
    // The receiver owns this copy and releases it with free, as ShowTip does, so it must come from
    // the C heap. The extra zeroed character ends the string, and a null text gives an empty one.
    LPWSTR lpszCopy = static_cast<LPWSTR>(::calloc(nLength + 1, sizeof(WCHAR)));
    if (lpszCopy != NULL) {
        if (nLength > 0)
            ::wmemcpy(lpszCopy, lpszText, nLength);
        pTI->lpszText = lpszCopy;
    } else {
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return (INT_PTR)m_pBar->GetDlgCtrlID();
}

void CExtBarNcAreaButton::ShowTip(CExtPopupMenuTipWnd* pTipWnd, CPoint ptScreen)
{
    if (pTipWnd == NULL || m_pBar == NULL)
        return;
    // Without a caption window, as when no slider shows the bar, positions are taken from the
    // bar's own window.
    CWnd* pWndCaption = GetCaptionWindow();
    if (pWndCaption == NULL)
        pWndCaption = m_pBar;
    CRect rcCaptionWnd;
    pWndCaption->GetWindowRect(&rcCaptionWnd);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // The point goes from screen to window coordinates for the hit test, while the button's
    // rectangle below goes the other way for the tip.
    if (OnToolHitTest(ptScreen - rcCaptionWnd.TopLeft(), &ti) > 0 && ti.lpszText != NULL &&
        ti.lpszText != LPSTR_TEXTCALLBACK && ti.lpszText[0] != 0) {
        CRect rcButton = m_rc;
        rcButton.OffsetRect(rcCaptionWnd.TopLeft());
        m_pBar->SetupPopupMenuTracking(pTipWnd, rcButton, ti.lpszText);
    }
    // Runs whether or not the tip was shown, since the hit test may have allocated text anyway.
    // LPSTR_TEXTCALLBACK is a marker value and not memory, so it must not reach free.
    if (ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK)
        ::free(ti.lpszText);
}

// Called back while the options menu is drawn, so that the button appears joined to it. pCookie is
// the button that was handed to TrackPopupMenu, so the button must live as long as the menu can be
// painted.
void CExtBarNcAreaButton::DrawCombinedArea(LPVOID pCookie, CDC& dc, const CWnd& wndMenu, const RECT& rcExclude,
                                           int eCombineAlign)
{
    (void)eCombineAlign;
    CExtBarNcAreaButton* pButton = static_cast<CExtBarNcAreaButton*>(pCookie);
    if (pButton == NULL || ::IsRectEmpty(&rcExclude) || wndMenu.GetSafeHwnd() == NULL)
        return;
    CRect rcWindow;
    if (!pButton->GetBarNcAreaInfo(NULL, &rcWindow))
        return;
    CRect rcMenuClient;
    ::GetClientRect(wndMenu.GetSafeHwnd(), &rcMenuClient);
    ::MapWindowPoints(wndMenu.GetSafeHwnd(), NULL, reinterpret_cast<POINT*>(&rcMenuClient), 2);
    // Shifts the origin so that the button's window coordinates land on the same screen spot in
    // the menu. With the bar's window at (300,200) and the menu's client area at (280,190) the
    // origin is (20,10), so the point (50,5) is drawn at (70,15), both at (350,205) on screen. The
    // old origin is put back because the caller goes on using dc.
    POINT ptOld = {0, 0};
    ::SetViewportOrgEx(dc.GetSafeHdc(), rcWindow.left - rcMenuClient.left, rcWindow.top - rcMenuClient.top, &ptOld);
    // Set for this one drawing only; NcDrawDefault reads it to leave out hover and pressed.
    pButton->m_nState |= stateCombinedArea;
    pButton->OnNcAreaDraw(dc);
    pButton->m_nState &= ~stateCombinedArea;
    ::SetViewportOrgEx(dc.GetSafeHdc(), ptOld.x, ptOld.y, NULL);
}

// ---- close ----

bool CExtBarNcAreaButtonClose::OnQueryVisibility()
{
    if (m_pBar == NULL)
        return false;
    bool bVisible = true;
    if (m_pBar->OnNcAreaButtonQueryVisibility(bVisible, this))
        return bVisible;
    if (!CExtBarNcAreaButton::OnQueryVisibility() || !m_pBar->IsClosingAllowed())
        return false;
    // A bar in fixed mode gets a close button only while it floats; other bars have it docked as
    // well.
    return !IsBarFixedMode() || IsBarFloating();
}

void CExtBarNcAreaButtonClose::OnNcAreaDraw(CDC& dc)
{
    if (m_rc.IsRectEmpty() || m_pBar == NULL || m_pBar->OnNcAreaButtonPaint(dc, this))
        return;
    NcDrawDefault(dc, glyphClose);
}

UINT CExtBarNcAreaButtonClose::OnNcAreaHitTest(CPoint ptWindow) { return ButtonHitTest(ptWindow); }

bool CExtBarNcAreaButtonClose::OnNcAreaClicked(CPoint ptWindow)
{
    bool bAnswer = true;
    if (!ClickIsOurs(ptWindow, bAnswer))
        return bAnswer;
    // Reset by hand, because the bits would otherwise last until some later hit test and the bar
    // is about to disappear.
    ClearHoverAndPressed();
    CExtControlBar* pBar = m_pBar;
    if (pBar->IsFixedMode()) {
        pBar->ShowBar(false, false, pBar->GetHideExtraFlag());
    } else if (pBar->IsAutoHideMode()) {
        // Auto-hide mode ends before the bar is hidden, so the bar does not stay in that mode
        // while closed.
        pBar->SetAutoHideMode(false, false, true, true);
        pBar->ShowBar(false, false, false);
    } else {
        CFrameWnd* pParentFrame = pBar->GetParentFrame();
        // With FWS_SNAPTOBARS an MFC frame fits its size to its bars on each layout, so the style
        // is removed before ShowBar changes what the frame holds.
        if (pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)) &&
            (pParentFrame->GetStyle() & FWS_SNAPTOBARS) != 0)
            pParentFrame->ModifyStyle(FWS_SNAPTOBARS, 0);
        pBar->ShowBar(false, false, pBar->GetHideExtraFlag());
    }
    ClickDone(pBar, ptWindow);
    return true;
}

INT_PTR CExtBarNcAreaButtonClose::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    (void)point;
    return OnToolHitTestWithText(pTI, kIdsHide, L"Hide");
}

// ---- auto-hide ----

void CExtBarNcAreaButtonAutoHide::OnNcAreaReposition(CExtBarNcAreaButton* pPrevVisibleButton)
{
    // A new layout can move the button from under the pointer, so the old look is dropped; in
    // auto-hide mode it is kept.
    if (m_pBar != NULL && !m_pBar->IsAutoHideMode())
        ClearHoverAndPressed();
    CExtBarNcAreaButton::OnNcAreaReposition(pPrevVisibleButton);
}

// Whether the bar's dock bar belongs to a frame side with an auto-hide area.
static bool DockBarHasAutoHideArea(CExtControlBar* pBar)
{
    // The downcast gives null for a bar that is not docked or sits in another kind of dock bar,
    // and both count as having no area.
    CExtDockBar* pDockBar = DYNAMIC_DOWNCAST(CExtDockBar, pBar->m_pDockBar);
    return pDockBar != NULL && pDockBar->GetSafeHwnd() != NULL && pDockBar->GetAutoHideArea() != NULL;
}

bool CExtBarNcAreaButtonAutoHide::OnQueryVisibility()
{
    if (m_pBar == NULL)
        return false;
    bool bVisible = true;
    if (m_pBar->OnNcAreaButtonQueryVisibility(bVisible, this))
        return bVisible;
    if (!CExtBarNcAreaButton::OnQueryVisibility() || !m_pBar->IsAutoHideAllowed() || IsBarFixedMode() ||
        IsBarFloating() || !DockBarHasAutoHideArea(m_pBar))
        return false;
    // The floating test above asks the bar itself; this one also rules out a bar docked inside a
    // mini frame.
    CFrameWnd* pParentFrame = m_pBar->GetParentFrame();
    return pParentFrame == NULL || !pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd));
}

void CExtBarNcAreaButtonAutoHide::OnNcAreaDraw(CDC& dc)
{
    if (m_rc.IsRectEmpty() || m_pBar == NULL || m_pBar->OnNcAreaButtonPaint(dc, this))
        return;
    // The glyph shows the mode the bar is in now, not the one a click would lead to.
    NcDrawDefault(dc, m_pBar->IsAutoHideMode() ? glyphAutoHidden : glyphAutoHide);
}

UINT CExtBarNcAreaButtonAutoHide::OnNcAreaHitTest(CPoint ptWindow) { return ButtonHitTest(ptWindow); }

bool CExtBarNcAreaButtonAutoHide::OnNcAreaClicked(CPoint ptWindow)
{
    bool bAnswer = true;
    if (!ClickIsOurs(ptWindow, bAnswer))
        return bAnswer;
    ClearHoverAndPressed();
    CExtControlBar* pTarget = m_pBar;
    // A bar in a tabbed group switches through its container, so the group changes together. The
    // new mode is still the opposite of this bar's own: if the bar is not auto-hidden, the
    // container is set to auto-hide.
    CExtControlBar* pContainer = m_pBar->GetTabbedContainer();
    if (pContainer != NULL)
        pTarget = pContainer;
    pTarget->SetAutoHideMode(!m_pBar->IsAutoHideMode(), false, true, false);
    ClickDone(pTarget, ptWindow);
    return true;
}

INT_PTR CExtBarNcAreaButtonAutoHide::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    (void)point;
    return OnToolHitTestWithText(pTI, kIdsAutoHide, L"Auto Hide");
}

// ---- options ----

// Fills the options menu: the frame is told before and after and may fill
// it itself; otherwise the show/hide panels sub-menu.
static void FillOptionsMenu(CExtPopupMenuWnd* pPopup, CExtControlBar* pBar, CExtBarNcAreaButton* pButton)
{
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    CExtControlBar::POPUP_MENU_EVENT_DATA data(CExtControlBar::POPUP_MENU_EVENT_DATA::kindOptionsButtonMenu, pPopup,
                                               pBar, CPoint(-1, -1), WM_NCLBUTTONDOWN, pButton);
    // A true answer means the target filled the menu, so none of the default items are added. The
    // closing notification at the end is sent in both cases.
    if (!data.NotifyTarget(false)) {
        CString strPanels;
        if (!g_ResourceManager->LoadString(strPanels, kIdsShowHidePanels) || strPanels.IsEmpty())
            strPanels = L"&Show/hide panels";
        if (pPopup->InsertItemWithIconHandle(CExtPopupMenuWnd::idSubMenu, -1, strPanels)) {
            // Relies on the insertion at -1 having appended the item, which makes the last index
            // the new one.
            const int nItem = pPopup->ItemGetCount() - 1;
            CExtPopupMenuWnd::MENUITEMDATA& item = pPopup->GetItemData(nItem);
            // Bit 0x08 of the first flag byte marks the panels sub-menu item.
            item.m_nFlags1 |= 0x08;
            // The style is set after the insertion, so the item has to be measured again with it.
            if (!item.IsButtonStyle()) {
                item.SetFlag1(CExtPopupMenuWnd::MENUITEMDATA::f1ButtonStyle, true);
                item.MeasureItem();
            }
            CExtPopupMenuWnd* pSubMenu = pPopup->GetItemSubMenu(nItem);
            // Stays false when there is no sub-menu or filling it throws, and the item is then
            // removed so that no empty sub-menu is offered.
            bool bFilled = false;
            if (pSubMenu != NULL) {
                try {
                    bFilled = CExtDockBar::FillBarsListMenu(
                        pFrame, pSubMenu, CExtControlBar::POPUP_MENU_EVENT_DATA::kindOptionsButtonPanelsMenu, pBar,
                        WM_NCLBUTTONDOWN, pButton);
                } catch (CException* e) {
                    e->Delete();
                } catch (...) {
                }
            }
            if (!bFilled)
                pPopup->RemoveItem(nItem);
        }
        // Only a toolbar that lets itself be customized and is registered
        // with a customize site lists its buttons.
        if (pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) &&
            (static_cast<CExtToolControlBar*>(pBar)->m_nCustomizeFlags & CExtToolControlBar::customizeEnabled) != 0 &&
            pBar->GetCustomizeSite() != NULL)
            CExtDockBar::FillAddRemoveButtonsMenu(pPopup, pBar);
    }
    data.NotifyTarget(true);
}

bool CExtBarNcAreaButtonMenu::OnQueryVisibility()
{
    if (m_pBar == NULL)
        return false;
    bool bVisible = true;
    if (m_pBar->OnNcAreaButtonQueryVisibility(bVisible, this))
        return bVisible;
    // Unless the bar's hook decides otherwise, the bar must be in fixed mode and floating at the
    // same time, so a docked bar shows no options button.
    return CExtBarNcAreaButton::OnQueryVisibility() && m_pBar->IsMenuButtonAllowed() && IsBarFixedMode() &&
           IsBarFloating();
}

void CExtBarNcAreaButtonMenu::OnNcAreaDraw(CDC& dc)
{
    if (m_rc.IsRectEmpty() || m_pBar == NULL || m_pBar->OnNcAreaButtonPaint(dc, this))
        return;
    // A hover or press left from before customizing began would otherwise still be painted.
    if (m_pBar->IsCustomizeMode())
        ClearHoverAndPressed();
    NcDrawDefault(dc, glyphOptions);
}

UINT CExtBarNcAreaButtonMenu::OnNcAreaHitTest(CPoint ptWindow)
{
    if (m_pBar != NULL) {
        UINT nHitTest = 0;
        if (m_pBar->OnNcAreaButtonHoverTest(nHitTest, ptWindow, this))
            return nHitTest;
        // In customize mode the button reports a miss wherever the point is, so it cannot become
        // hot; the bar's hook above still has the first word.
        if (m_pBar->IsCustomizeMode())
            return HTCLIENT;
    }
    return ButtonHitTest(ptWindow);
}

bool CExtBarNcAreaButtonMenu::OnNcAreaClicked(CPoint ptWindow)
{
    // Does not use ClickIsOurs because the order differs: customize and help mode are tested
    // before the rectangle, so in those modes a click outside the button is also answered with
    // true.
    if (m_pBar == NULL || m_pBar->OnNcAreaButtonClick(this, ptWindow))
        return true;
    ClearHoverAndPressed();
    CExtControlBar* pBar = m_pBar;
    if (pBar->IsCustomizeMode() || CExtControlBar::IsInHelpMode(pBar)) {
        ClickDone(pBar, ptWindow);
        return true;
    }
    if (!m_rc.PtInRect(ptWindow)) {
        ClickDone(pBar, ptWindow);
        return false;
    }
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    CExtPopupMenuWnd* pPopup = CExtPopupMenuWnd::InstantiatePopupMenu(
        pBar->GetSafeHwnd(), RUNTIME_CLASS(CExtPopupMenuWnd), this);
    if (pPopup == NULL)
        return ClickDone(pBar, ptWindow), false;
    // Until tracking succeeds the popup belongs to this method, so the failing exits from here on
    // delete it; they also call ClickDone so that the bar learns the click is over.
    if (!pPopup->CreateRootMenu(pFrame != NULL ? pFrame->GetSafeHwnd() : NULL)) {
        delete pPopup;
        ClickDone(pBar, ptWindow);
        return false;
    }
    FillOptionsMenu(pPopup, pBar, this);
    // Can happen when the target claims the menu but adds nothing, or when the default items could
    // not be filled.
    if (pPopup->GetItemCount() == 0) {
        delete pPopup;
        ClickDone(pBar, ptWindow);
        return false;
    }
    CRect rcWindow;
    GetBarNcAreaInfo(NULL, &rcWindow);
    // The button's screen rectangle, one pixel larger on each side, which the menu is to keep
    // clear of. With m_rc (184,4,197,17) and the window at (300,200) it is (483,203,498,218).
    CRect rcExclude(m_rc);
    rcExclude.OffsetRect(rcWindow.TopLeft());
    rcExclude.InflateRect(1, 1);
    // The focus moves to the frame only if the frame has a window and the query allows it;
    // otherwise the menu opens with the focus where it was.
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL &&
        CExtControlBar::QueryFocusChangingEnabled(pFrame, pBar, pFrame->GetSafeHwnd()))
        pFrame->SetFocus();
    const bool bTracked = pPopup->TrackPopupMenu(0x824, rcExclude.CenterPoint().x, rcExclude.CenterPoint().y,
                                                 &rcExclude, this, &CExtBarNcAreaButton::DrawCombinedArea, NULL,
                                                 true);
    // Deleted here only when tracking failed. After a successful start the popup is no longer this
    // method's to free, and it is not used again.
    if (!bTracked)
        delete pPopup;
    ClickDone(pBar, ptWindow);
    return bTracked;
}

INT_PTR CExtBarNcAreaButtonMenu::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    (void)point;
    return OnToolHitTestWithText(pTI, kIdsOptions, L"Options");
}
