// The text field button: its text and width, layout from a fixed sample
// text, rectangles, painting through the paint manager's text field, the
// mouse, the cursor and the customize resize edges.
#include "ExtBarTextFieldButton.h"

#include "ExtBarTextFieldButtonEdit.h"
#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtCustomize.h"
#include "ExtIsWindowAlive.h"
#include "ExtMenuControlBar.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

// Runs a toolbar field whose text is edited in place, with an optional drop-down arrow. When the
// bar has a customize site and the command has a node, the node's value string is the source of
// the text and m_sTextField follows it; otherwise the member stands alone. CalcTextRect is the
// shared geometry: painting, hit tests, the cursor and the placing of the child control use it, so
// they agree on where the text lies. Presses prepare and releases act, starting the edit or
// opening the popup. Calls that leave the button may destroy the bar, so the mouse handlers
// recheck its window handle afterwards.
IMPLEMENT_DYNCREATE(CExtBarTextFieldButton, CExtBarButton)

CExtBarTextFieldButton* CExtBarTextFieldButton::g_pEditingButton = NULL;

namespace {
const UINT kIdleMessagePrompt = 0xE001;  // the framework's idle message string
} // namespace

CExtBarTextFieldButton::CExtBarTextFieldButton(bool bComboField, int nTextFieldWidth, CExtToolControlBar* pBar,
                                               UINT nCmdID, UINT nStyle)
    : CExtBarButton(pBar, nCmdID, nStyle), m_nTextFieldWidth(nTextFieldWidth), m_bComboField(bComboField)
{
}

CExtBarTextFieldButton::~CExtBarTextFieldButton()
{
    // The static pointer would otherwise dangle when the button being edited is destroyed.
    if (g_pEditingButton == this)
        g_pEditingButton = NULL;
}

// A fixed text keeps the field's height dependent on the font alone, so typing does not change the
// row height.
const CString& CExtBarTextFieldButton::GetMeasureSample()
{
    // 82 characters: every letter in both cases, the digits and signs.
    static const CString s_sample(L"AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz0123456789;[]{}\\/=+-_*&^%$#@!~");
    return s_sample;
}

// Gives NULL without a bar or before the bar's window exists; callers then fall back to the
// button's own members or accept what they are given.
CExtCustomizeSite* CExtBarTextFieldButton::GetFieldSite()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && pBar->GetSafeHwnd() != NULL ? pBar->GetCustomizeSite() : NULL;
}

// While this holds the button has no text area: CalcTextRect gives an empty rectangle, the child
// control is hidden and clicks go to the base class.
bool CExtBarTextFieldButton::IsFieldHiddenInVerticalLayout()
{
    return (m_nStateFlags & stateVertDocked) != 0 && !IsCtrlVisibleVertically();
}

// A negative index means the bar no longer lists this button. The bar is read from the button, so
// the object itself must still exist when this is called.
bool CExtBarTextFieldButton::IsStillInBar()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && IsWindowAlive(pBar->GetSafeHwnd()) && pBar->GetButtonIndex(this) >= 0;
}

// The bar's owner takes the status prompts, with its parent as the fallback. The result can be
// NULL.
CWnd* CExtBarTextFieldButton::GetFieldReceiver()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    CWnd* pOwner = pBar->GetOwner();
    return pOwner != NULL ? pOwner : pBar->GetParent();
}

// --- text and width ---

int CExtBarTextFieldButton::GetFieldWidth()
{
    // The node's width wins over the member, so a width kept with the command applies even if this
    // button was built with another one.
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    return pNode != NULL ? pNode->TextFieldWidthGet() : m_nTextFieldWidth;
}

int CExtBarTextFieldButton::SetFieldWidth(int nWidth)
{
    // Editing ends before the width under it changes. Member and node then get the same value, so
    // GetFieldWidth answers alike from either. The button's size follows at the next
    // CalculateLayout.
    CancelEditing();
    const int nOld = m_nTextFieldWidth;
    m_nTextFieldWidth = nWidth;
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    if (pNode != NULL)
        pNode->TextFieldWidthSet(nWidth);
    return nOld;
}

CString CExtBarTextFieldButton::GetFieldText()
{
    CExtCustomizeSite* pSite = GetFieldSite();
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    if (pSite != NULL && pNode != NULL) {
        // The site's hook runs first and the node's string is read again after it, so the member
        // picks up what the node holds once the hook is done.
        pSite->OnTextFieldInplaceTextGet(this, pNode, pNode->GetValueString());
        m_sTextField = pNode->GetValueString();
    }
    return m_sTextField;
}

// NULL counts as empty text. A refused text returns false before anything is stored, leaving both
// node and member as they were.
bool CExtBarTextFieldButton::SetFieldText(LPCTSTR sText, bool bVerify)
{
    const CString sNew = sText != NULL ? sText : L"";
    if (bVerify && !VerifyText(NULL, m_sTextField, sNew))
        return false;
    CExtCustomizeSite* pSite = GetFieldSite();
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    if (pSite != NULL && pNode != NULL) {
        // The node is first brought to the button's current text, so the site starts from the same
        // old value that was verified. The result is read back from the node instead of taking
        // sNew, because the site's call decides what is stored.
        pNode->GetValueString() = m_sTextField;
        pSite->SetTextFieldText(this, pNode, pNode->GetValueString(), sNew);
        m_sTextField = pNode->GetValueString();
    } else
        m_sTextField = sNew;
    return true;
}

bool CExtBarTextFieldButton::SetFieldTextNoVerify(LPVOID pUnused, LPCTSTR sText)
{
    (void)pUnused;
    // The result is true for every text, since SetFieldText can fail only in the verification
    // skipped here.
    return SetFieldText(sText, false);
}

bool CExtBarTextFieldButton::VerifyText(CInPlaceEditWnd* pEdit, LPCTSTR sTextOld, LPCTSTR sTextNew)
{
    (void)pEdit;
    CExtCustomizeSite* pSite = GetFieldSite();
    // Without a site there is nobody to object, so any text passes.
    if (pSite == NULL)
        return true;
    return pSite->OnTextFieldVerify(this, GetCmdNode(false), sTextOld, sTextNew);
}

bool CExtBarTextFieldButton::OnInplaceEditWndProc(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam,
                                                  CEdit& edit)
{
    CExtCustomizeSite* pSite = GetFieldSite();
    // Without a site the message goes unclaimed and lResult is left untouched.
    if (pSite == NULL)
        return false;
    return pSite->OnTextFieldWndProcHook(lResult, message, wParam, lParam, edit, this, GetCmdNode(false));
}

// --- rectangles and layout ---

CRect CExtBarTextFieldButton::CalcDropDownButtonRect(const CRect& rcButton)
{
    // An empty rectangle contains no point, so hit tests on a plain field fail without a further
    // check.
    if (!m_bComboField)
        return CRect(0, 0, 0, 0);
    CRect rc(rcButton);
    rc.left = rc.right - g_PaintManagerHolder->GetDropDownButtonWidth(this);
    return rc;
}

// The margins come off first, then the arrow's width on the right. With a button of 0,0,150,22,
// margins of 3 and an arrow 11 wide, the text is 3,3,136,19; a plain field would reach 147.
CRect CExtBarTextFieldButton::CalcTextRect(const CRect& rcButton)
{
    if (IsFieldHiddenInVerticalLayout())
        return CRect(0, 0, 0, 0);
    const CRect rcMargins = GetFieldTextMargins();
    CRect rc(rcButton);
    rc.DeflateRect(rcMargins.left, rcMargins.top, rcMargins.right, rcMargins.bottom);
    if (m_bComboField)
        rc.right -= g_PaintManagerHolder->GetDropDownButtonWidth(this);
    return rc;
}

CRect CExtBarTextFieldButton::GetDropDownRect()
{
    if (!m_bComboField || IsFieldHiddenInVerticalLayout())
        return CRect(0, 0, 0, 0);
    const CRect rcButton = GetRect();
    const CRect rcText = CalcTextRect(rcButton);
    // Starts where the text ends, so it takes in the right margin as well: in the example at
    // CalcTextRect it spans 136 to 150, while CalcDropDownButtonRect spans 139 to 150.
    return CRect(rcText.right, rcButton.top, rcButton.right, rcButton.bottom);
}

CSize CExtBarTextFieldButton::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    if (!bHorz && !IsCtrlVisibleVertically())
        return CExtBarButton::CalculateLayout(dc, sizePreCalc, bHorz);
    CRect rcSample(0, 0, 0, 0);
    CFont* pOldFont = dc.SelectObject(&g_PaintManagerHolder->m_FontNormal);
    // DT_CALCRECT measures without drawing. Just the height of the result is used below.
    dc.DrawText(GetMeasureSample(), &rcSample, DT_CALCRECT | DT_SINGLELINE);
    // The shared font must not stay selected in the caller's device context.
    dc.SelectObject(pOldFont);
    const CRect rcMargins = GetFieldTextMargins();
    // The arrow's width is not added, so a combo field gives up text room for it. A field width of
    // 100 with margins of 3 makes a button 106 wide; an 11 wide arrow leaves 89 for the text.
    CSize size(GetFieldWidth() + rcMargins.left + rcMargins.right,
               rcSample.Height() + rcMargins.top + rcMargins.bottom);
    CExtToolControlBar* pBar = GetBar();
    // The field is at least as high as the bar's ordinary buttons, which keeps a row even. Without
    // a bar the minimum is 22.
    const int nDefaultHeight = pBar != NULL ? pBar->GetDefaultButtonSize().cy : 22;
    if (size.cy < nDefaultHeight)
        size.cy = nDefaultHeight;
    m_size = size;
    return size;
}

CSize CExtBarTextFieldButton::MeasureRibbonButton(CDC& dc, int nLevel)
{
    (void)nLevel;
    if (!IsVisible() || (GetStyle() & styleHidden) != 0)
        return CSize(0, 0);
    // The ribbon level is ignored, so the field has the same size at each level. Horizontal layout
    // is forced, which rules out the base class layout for vertical bars.
    CSize size = CalculateLayout(dc, CSize(0, 0), true);
    size.cy -= 1;
    return size;
}

bool CExtBarTextFieldButton::IsAnimationRunning(INT eAPT) const
{
    // A dropped combo field reports no animation, whatever the base class would answer.
    if (m_bComboField && m_bDropped)
        return false;
    return CExtBarButton::IsAnimationRunning(eAPT);
}

void CExtBarTextFieldButton::SetRectImpl(const RECT& rc)
{
    CExtAnimationSite* pSite = GetAnimationSite();
    // Animation stops before the rectangle changes, and both stored images are emptied because
    // they were made for the old one.
    if (pSite != NULL)
        pSite->StopClientAnimation(this);
    GetAnimationImage(false).Empty();
    GetAnimationImage(true).Empty();
    SetAnimationRect(rc);
    m_rcButton = rc;
    CExtToolControlBar* pBar = GetBar();
    // The rectangle is in the bar's client coordinates, so the control is moved here only when it
    // is a direct child of the bar. It is not repainted by the move; SyncCtrl then settles
    // visibility and enabling.
    if (m_pCtrl != NULL && IsWindowAlive(m_pCtrl->GetSafeHwnd()) && pBar != NULL
        && ::GetParent(m_pCtrl->GetSafeHwnd()) == pBar->GetSafeHwnd() && !IsFieldHiddenInVerticalLayout()) {
        const CRect rcText = CalcTextRect(CRect(rc));
        m_pCtrl->MoveWindow(&rcText, FALSE);
    }
    SyncCtrl();
}

void CExtBarTextFieldButton::SyncCtrl()
{
    if (m_pCtrl == NULL || !IsWindowAlive(m_pCtrl->GetSafeHwnd()))
        return;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || !IsWindowAlive(pBar->GetSafeHwnd()))
        return;
    const CRect rcText = CalcTextRect(GetRect());
    UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    // A control under another parent keeps its place and size, since the bar's coordinates would
    // mean a different spot there. Its visibility and enabled state are still updated.
    if (::GetParent(m_pCtrl->GetSafeHwnd()) != pBar->GetSafeHwnd())
        nFlags |= SWP_NOMOVE | SWP_NOSIZE;
    if (!IsVisible() || (GetStyle() & styleHidden) != 0 || IsFieldHiddenInVerticalLayout())
        nFlags |= SWP_HIDEWINDOW;
    else
        nFlags |= SWP_SHOWWINDOW;
    ::SetWindowPos(m_pCtrl->GetSafeHwnd(), NULL, rcText.left, rcText.top, rcText.Width(), rcText.Height(), nFlags);
    ::EnableWindow(m_pCtrl->GetSafeHwnd(), IsEnabled() ? TRUE : FALSE);
}

bool CExtBarTextFieldButton::IsAbleToTrackMenu(bool bForCustomize) const
{
    if (bForCustomize)
        return false;
    CExtBarTextFieldButton* pThis = const_cast<CExtBarTextFieldButton*>(this);
    CExtToolControlBar* pBar = pThis->GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return false;
    // A menu can open on a horizontal bar, or on a vertical one where the button keeps its
    // unrotated layout.
    return (pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0 || pThis->IsNoRotateVerticalLayout();
}

// --- painting ---

void CExtBarTextFieldButton::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren,
                                           bool bChildrenOneLevel)
{
    if (!IsHorizontalLayout() && IsFieldHiddenInVerticalLayout()) {
        CExtBarButton::PaintCompound(dc, false, bPaintChildren, bChildrenOneLevel);
        return;
    }
    if (!IsPaintAble(dc))
        return;
    // True means an animation frame has already drawn the button, so normal painting is skipped.
    if (PaintAnimationFrame(dc))
        return;
    if (bPaintParents)
        PaintParentChain(dc);
    CExtToolControlBar* pBar = GetBar();
    const bool bCustomize = IsBarCustomizeMode();
    const bool bEditing = m_pCtrl != NULL && IsWindowAlive(m_pCtrl->GetSafeHwnd());
    bool bEnabled = true, bHover = false, bFocused = false;
    // In customize mode the field keeps the defaults: enabled, not hovered and not focused,
    // whatever the command's state.
    if (!bCustomize) {
        bEnabled = !IsDisabled();
        bFocused = (m_bComboField && m_bDropped) || (bEditing && !m_bComboField);
        bHover = IsHover() || bEditing || (m_bComboField && m_bDropped);
        // Another menu being tracked takes the highlight away unless this field is the dropped
        // one. This comes before the menu bar check, which may set hover again.
        if (!bEnabled || (CExtPopupMenuWnd::IsTrackingActive() && !m_bDropped))
            bFocused = bHover = false;
        // A menu bar's keyboard-highlighted field shows hovered.
        if (bEnabled && pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar))
            && !IsOnRibbonPage() && pBar->m_nHoverButtonIndex >= 0
            && pBar->GetButton(pBar->m_nHoverButtonIndex) == this)
            bHover = true;
    }
    // While dropped, the edit buffer is shown in place of the stored text. Otherwise GetFieldText
    // may call the site's hook, so that hook has to cope with being run during painting.
    const CString sText = (m_bComboField && m_bDropped) ? m_sTextEditBuffer : GetFieldText();
    const CRect rcButton = GetRect();
    const CRect rcText = CalcTextRect(rcButton);
    CExtPaintManager::TextFieldPaintData data(this, sText, rcButton, rcText, m_bComboField, bHover, bFocused,
                                              bEnabled);
    g_PaintManagerHolder->PaintTextField(dc, data);
    if (bPaintChildren)
        PaintChildren(dc, bChildrenOneLevel);
}

// --- mouse ---

void CExtBarTextFieldButton::OnClick(CPoint point, bool bDown)
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->IsCustomizeMode())
        return;
    if (IsFieldHiddenInVerticalLayout()) {
        CExtBarButton::OnClick(point, bDown);
        return;
    }
    // The handle is copied while the bar is known to exist. Cancelling tracking or setting the
    // prompt can run outside code that destroys the bar, and the handle can be tested without
    // touching pBar.
    const HWND hWndBar = pBar->GetSafeHwnd();
    if (bDown) {
        CExtToolControlBar::CancelAllTracking();
        if (IsWindowAlive(hWndBar))
            CExtControlBar::SetStatusBarPrompt(GetFieldReceiver(), GetCmdID(false));
        return;
    }
    CExtControlBar::SetStatusBarPrompt(GetFieldReceiver(), kIdleMessagePrompt);
    if (!IsWindowAlive(hWndBar))
        return;
    const CRect rcButton = GetRect();
    if (!m_bReadOnly && CalcTextRect(rcButton).PtInRect(point)) {
        StartEditing();
        return;
    }
    if (!m_bComboField)
        return;
    // An editable combo opens just from its arrow, a read-only one from anywhere on the button.
    // With the numbers at CalcTextRect, x = 137 lies in the margin between text and arrow, so a
    // release there does nothing in an editable field.
    if (!m_bReadOnly && !CalcDropDownButtonRect(rcButton).PtInRect(point))
        return;
    OnTrackPopup(point, false, false);
}

void CExtBarTextFieldButton::OnHover(CPoint point, bool bOn, bool& bHandled)
{
    (void)point;
    bHandled = false;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->IsCustomizeMode())
        return;
    const HWND hWndBar = pBar->GetSafeHwnd();
    if (!CExtControlBar::IsInHelpMode(pBar)) {
        CWnd* pReceiver = GetCmdTargetWnd();
        if (pReceiver != NULL && IsWindowAlive(pReceiver->GetSafeHwnd())) {
            CExtPopupMenuWnd::ItemCoveringNotificationData data;
            // The structure can live on the stack because SendMessage returns after the receiver
            // has finished with it. The receiver answers through m_nFlags, which decides bHandled.
            data.m_pSource = this;
            data.m_nKind = bOn ? CExtPopupMenuWnd::ItemCoveringNotificationData::kindHighlighted
                               : CExtPopupMenuWnd::ItemCoveringNotificationData::kindLeft;
            data.m_nItemIndex = -1;
            ::SendMessageW(pReceiver->GetSafeHwnd(), CExtPopupMenuWnd::g_nMsgItemCoveringNotification,
                           (WPARAM)&data, 0);
            bHandled = (data.m_nFlags & CExtPopupMenuWnd::ItemCoveringNotificationData::flagSuppressTips) != 0;
        }
        if (!IsWindowAlive(hWndBar))
            return;
    }
    if (!bOn) {
        CExtControlBar::SetStatusBarPrompt(GetFieldReceiver(), kIdleMessagePrompt);
        // Capture is released only if this bar holds it, so another window's capture is not
        // broken.
        if (IsWindowAlive(hWndBar) && CExtMouseCaptureSink::GetCapture() == hWndBar)
            CExtMouseCaptureSink::ReleaseCapture();
        return;
    }
    if (!CExtToolControlBar::g_bMenuTracking) {
        const UINT nCmdID = GetCmdID(false);
        // An id of 0 or one with the top bit set, such as 0x80000001, has no prompt of its own
        // here, so the idle message is shown.
        const bool bIdle = pBar->OnQueryMenuTrackingVeto() || nCmdID == 0 || (nCmdID & 0x80000000) != 0;
        CExtControlBar::SetStatusBarPrompt(GetFieldReceiver(), bIdle ? kIdleMessagePrompt : GetCmdID(true));
        if (!IsWindowAlive(hWndBar))
            return;
    }
    const bool bCtrlShown = m_pCtrl != NULL && IsWindowAlive(m_pCtrl->GetSafeHwnd())
                            && (m_pCtrl->GetStyle() & WS_VISIBLE) != 0;
    // Capture sends mouse input to the bar, which would keep it from a visible control inside the
    // field. Capture is therefore taken only when no such control is shown.
    if (!bCtrlShown)
        pBar->CExtMouseCaptureSink::SetCapture(hWndBar);
}

bool CExtBarTextFieldButton::OnSetCursor(CPoint point)
{
    if (IsBarCustomizeMode())
        return CExtBarButton::OnSetCursor(point);
    if (IsDisabled() || m_bReadOnly || IsFieldHiddenInVerticalLayout())
        return false;
    // The I-beam marks just the area where a click starts editing; over the arrow or margins the
    // result is false and the cursor is left alone.
    if (!CalcTextRect(GetRect()).PtInRect(point))
        return false;
    ::SetCursor(::LoadCursor(NULL, IDC_IBEAM));
    return true;
}

// Returns -1 for the left edge, 1 for the right and 0 for neither. A hit is also reported to the
// site, so the call is more than a query.
int CExtBarTextFieldButton::OnCustomizeResizeHitTest(CPoint point)
{
    const CRect rcButton = GetRect();
    if (!rcButton.PtInRect(point))
        return 0;
    CExtToolControlBar* pBar = GetBar();
    CExtCustomizeSite* pSite = pBar != NULL ? pBar->GetCustomizeSite() : NULL;
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    if (pSite == NULL || pNode == NULL || (pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagResizable) == 0)
        return 0;
    // Each edge's grab zone is half the resizing gripper's width.
    SIZE sizeGripper = {0, 0};
    g_PaintManagerHolder->GetResizingGripperSize(&sizeGripper);
    int nZone = sizeGripper.cx / 2;
    // A thin gripper still leaves two pixels to grab. With a gripper 10 wide and a button from 100
    // to 200, the zones are 100 to 104 and 195 to 199; the left is tested first and wins if they
    // overlap.
    if (nZone < 2)
        nZone = 2;
    int nEdge = 0;
    if (point.x >= rcButton.left && point.x < rcButton.left + nZone)
        nEdge = -1;
    else if (point.x >= rcButton.right - nZone && point.x < rcButton.right)
        nEdge = 1;
    if (nEdge != 0)
        pSite->OnTextFieldResizeHit(this, pNode, point);
    return nEdge;
}

bool CExtBarTextFieldButton::OnKeyTipInvoke(bool& bMenuOpened)
{
    bMenuOpened = false;
    CExtToolControlBar* pBar = GetBar();
    if (pBar != NULL && IsWindowAlive(pBar->GetSafeHwnd())) {
        pBar->HideKeyTips();
        // Hiding the key tips may end the bar's window, so it is tested again. UpdateWindow then
        // repaints at once, before editing begins.
        if (IsWindowAlive(pBar->GetSafeHwnd())) {
            pBar->Invalidate();
            pBar->UpdateWindow();
        }
    }
    StartEditing();
    return true;
}
