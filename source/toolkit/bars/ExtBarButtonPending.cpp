// Bar button operations whose behaviour grows next: neutral answers.
#include "ExtBarButton.h"

#include "ExtToolControlBar.h"

// Supplies inert definitions for the bar button's operations, so callers get a defined answer and
// no side effects in most cases. Questions are largely answered with a fixed value, handlers
// ignore their arguments, and pointer results are null. A few members still do something: option
// getters read m_nOptionFlags, CalculateLayout stores a size, SetCmdNodeActive stores a node, and
// the animation members forward to CExtAnimationClient. Output arguments of the hover and key-tip
// handlers are partly written, as noted at each.
bool CExtBarButton::IsCtrlSyncAllowed() { return false; }
bool CExtBarButton::IsLargeIcon() { return false; }
bool CExtBarButton::IsDisplayScreenTip() { return false; }
bool CExtBarButton::IsDisplayShortcutKeysOnScreenTip() { return false; }
// The getter reads the stored option bit while the setter below leaves it alone, so calling the
// setter does not alter this answer. The three other option pairs work the same way.
bool CExtBarButton::IsSeparatedDropDown() { return (m_nOptionFlags & optionSeparatedDropDown) != 0; }
void CExtBarButton::SetSeparatedDropDown(bool bOn) { (void)bOn; }
bool CExtBarButton::IsAutoChangeID() { return (m_nOptionFlags & optionAutoChangeID) != 0; }
void CExtBarButton::SetAutoChangeID(bool bOn) { (void)bOn; }
bool CExtBarButton::IsNoRotateVerticalLayout() { return (m_nOptionFlags & optionNoRotateVertical) != 0; }
void CExtBarButton::SetNoRotateVerticalLayout(bool bOn) { (void)bOn; }
bool CExtBarButton::IsCtrlVisibleVertically() { return (m_nOptionFlags & optionCtrlVisibleVertically) != 0; }
void CExtBarButton::SetCtrlVisibleVertically(bool bOn) { (void)bOn; }
// One of the few permissive answers: hovering is not refused for a disabled button.
bool CExtBarButton::AllowHoverWhenDisabled() { return true; }
CString CExtBarButton::GetText() const { return CString(); }
// Both parts are the whole button, so they overlap: a point on the button lies in the drop-down
// and in the main part alike.
CRect CExtBarButton::GetDropDownRect() { return GetRect(); }
CRect CExtBarButton::GetMainPartRect() { return GetRect(); }
// Stays false even if IsAbleToTrackMenu finds a menu handle, so the two answers can differ.
bool CExtBarButton::CanTrackMenuNow() { return false; }
bool CExtBarButton::IsAbleToTrackMenu(bool bForCustomize) const
{
    (void)bForCustomize;
    return m_hMenu != NULL;
}
CSize CExtBarButton::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    (void)dc, (void)bHorz;
    // The proposed size is stored as well as returned, so the button's size and the caller's
    // figure agree: 40 x 22 goes in and comes out unchanged.
    SetSize(sizePreCalc);
    return sizePreCalc;
}
bool CExtBarButton::PutToPopupMenu(CExtPopupMenuWnd* pPopup)
{
    (void)pPopup;
    // The popup is left untouched, and false tells the caller so.
    return false;
}
// Null is a regular answer here; callers must be ready to work without an icon.
CExtCmdIcon* CExtBarButton::GetIconImpl() { return NULL; }
CWnd* CExtBarButton::GetCmdTargetWnd() { return NULL; }
bool CExtBarButton::IsHorizontalLayout() { return true; }
bool CExtBarButton::IsPaintAble(CDC& dc)
{
    (void)dc;
    // Refuses every device context, without looking at the button's state or the clipping region.
    return false;
}
void CExtBarButton::PaintParentChain(CDC& dc) { (void)dc; }
void CExtBarButton::PaintChildren(CDC& dc, bool bOneLevel) { (void)dc, (void)bOneLevel; }
// Still goes through PaintCompound, whose body is empty, so nothing reaches the device context.
void CExtBarButton::Paint(CDC& dc) { PaintCompound(dc, false, false, false); }
void CExtBarButton::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel)
{
    (void)dc, (void)bPaintParents, (void)bPaintChildren, (void)bChildrenOneLevel;
}
COLORREF CExtBarButton::GetDisabledIconColor(CDC& dc)
{
    (void)dc;
    // All bits are set, which no value built with RGB has, so the result can be told apart from a
    // real colour, black included.
    return COLORREF(-1);
}
bool CExtBarButton::CanTrackHover() { return true; }
CExtPopupMenuWnd* CExtBarButton::OnCreatePopupMenu() { return NULL; }
UINT CExtBarButton::OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip)
{
    (void)point, (void)bSelectAny, (void)bForKeyTip;
    // The largest UINT value, not zero, so a caller that tests for zero does not see this result
    // as one.
    return UINT(-1);
}
void CExtBarButton::OnHover(CPoint point, bool bOn, bool& bHandled)
{
    (void)point, (void)bOn;
    // Written on every call, so the caller can read it without having set it first.
    bHandled = false;
}
void CExtBarButton::OnClick(CPoint point, bool bDown) { (void)point, (void)bDown; }
bool CExtBarButton::OnDblClick(CPoint point)
{
    (void)point;
    return false;
}
void CExtBarButton::OnDeliverCmd() {}
int CExtBarButton::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    (void)point, (void)pTI;
    // -1 is MFC's answer for a point that hits no tool. The TOOLINFO structure is not filled, so
    // it must not be read afterwards.
    return -1;
}
int CExtBarButton::OnHelpHitTest(CPoint point)
{
    (void)point;
    return -1;
}
// No command update is routed to the target, so the button's enabled and checked state stays as it
// was.
void CExtBarButton::OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex)
{
    (void)pTarget, (void)bDisableIfNoHandler, (void)nIndex;
}
bool CExtBarButton::IsCustomizeDragAble() { return false; }
void CExtBarButton::SyncNodeVisibility() {}
bool CExtBarButton::IsCustomizeActiveItem() { return false; }
void CExtBarButton::SetCustomizeActiveItem() {}
int CExtBarButton::CalculateDropOverEffect(CPoint point, bool bAllowTrackNodePopup)
{
    (void)point, (void)bAllowTrackNodePopup;
    // Zero for every point; no node popup is opened, even if the caller allows it.
    return 0;
}
void CExtBarButton::OnCustomizeUpdateProps(CExtCustomizeCmdTreeNode* pNode) { (void)pNode; }
// Only the pointer is replaced: the former node is not freed, and neither a redraw nor a SyncCtrl
// follows. The node must outlive its use by the button.
void CExtBarButton::SetCmdNodeActive(CExtCustomizeCmdTreeNode* pNode) { m_pCmdNodeActive = pNode; }
CExtCustomizeCmdTreeNode* CExtBarButton::OnCustomizeNodeInit(CExtCustomizeSite* pSite,
                                                             CExtCustomizeCmdTreeNode* pParentNode)
{
    (void)pSite, (void)pParentNode;
    // No node is created under the parent, so the caller has nothing to free.
    return NULL;
}
void CExtBarButton::RedrawButton(bool bUpdateNow) { (void)bUpdateNow; }
UINT CExtBarButton::GetTrackPopupFlags() { return 0; }
bool CExtBarButton::OnSetCursor(CPoint point)
{
    (void)point;
    return false;
}
CExtCustomizeCmdKeyTip* CExtBarButton::GetKeyTipInfo() { return NULL; }
CString CExtBarButton::GetKeyTipText(int nTypedCount)
{
    (void)nTypedCount;
    return CString();
}
CWnd* CExtBarButton::GetKeyTipParentWnd() { return NULL; }
// A fixed point that does not depend on where the button or its bar lies.
CPoint CExtBarButton::CalcKeyTipPosition() { return CPoint(0, 0); }
bool CExtBarButton::OnShowKeyTip(bool bShow, CExtCustomizeCmdKeyTip* pKeyTipChain, HDWP* pHDWP)
{
    (void)bShow, (void)pKeyTipChain, (void)pHDWP;
    return false;
}
void CExtBarButton::OnShowKeyTipTree(bool bShow, CExtCustomizeCmdKeyTip* pKeyTipChain, bool bIncludeSelf, HDWP* pHDWP)
{
    (void)bShow, (void)pKeyTipChain, (void)bIncludeSelf, (void)pHDWP;
}
bool CExtBarButton::OnKeyTipTranslateChar(WCHAR chKey, CExtCustomizeCmdKeyTip* pKeyTipChain, bool bInvoke,
                                          bool& bInvoked, bool& bMenuOpened)
{
    (void)chKey, (void)pKeyTipChain, (void)bInvoke, (void)bMenuOpened;
    // Cleared because callers read it after the call. bMenuOpened stays as it was, whereas
    // OnKeyTipInvoke does write its own argument.
    bInvoked = false;
    return false;
}
void CExtBarButton::OnKeyTipFilter(CExtCustomizeCmdKeyTip* pKeyTipChain) { (void)pKeyTipChain; }
bool CExtBarButton::OnKeyTipInvoke(bool& bMenuOpened)
{
    bMenuOpened = false;
    return false;
}
void CExtBarButton::ShowKeyTip(HDWP* pHDWP) { (void)pHDWP; }
// Delegates to OnShowKeyTip, whereas ShowKeyTip has no effect of its own.
void CExtBarButton::HideKeyTip() { OnShowKeyTip(false); }
const CExtAnimationParameters* CExtBarButton::GetAnimationParameters(INT eAPT) const
{
    // The class name in front is required: without it the call would resolve to this same method
    // and recurse without end. The same holds for the two other forwarding members at the end.
    return CExtAnimationClient::GetAnimationParameters(eAPT);
}
// The captured bitmap is neither kept nor freed here.
void CExtBarButton::OnAnimationTargetCaptured(CExtBitmap* pTarget) { (void)pTarget; }
void CExtBarButton::PaintAnimationTarget(CDC& dc, const RECT* pRect, bool bRun, INT eAPT)
{
    (void)dc, (void)pRect, (void)bRun, (void)eAPT;
}
// The result matters to painting code: true means that an animation frame has already been drawn
// in place of the normal look.
bool CExtBarButton::PaintAnimationFrame(CDC& dc) { return CExtAnimationClient::PaintAnimationFrame(dc); }
BOOL CExtBarButton::InvalidateAnimationArea() { return CExtAnimationClient::InvalidateAnimationArea(); }
