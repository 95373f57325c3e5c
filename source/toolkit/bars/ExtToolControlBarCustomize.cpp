// The toolbar's side of customization: registration with a customize site,
// customize mode, rebuilding the buttons from command nodes, and the drop
// target and drop source a site drives while commands are dragged. The
// program registers no site, so all of this stays idle in it.
#include "ExtBarButton.h"
#include "ExtBarContentExpandButton.h"
#include "ExtBarMdiDocButton.h"
#include "ExtCustomize.h"
#include "ExtDockBar.h"
#include "ExtKeyState.h"
#include "ExtMenuControlBar.h"
#include "ExtMiniDockFrameWnd.h"
#include "ExtPanelControlBar.h"
#include "ExtToolControlBar.h"

namespace {
// Drop effects.
const int kDropNone = 0;
const int kDropCopy = 1;
const int kDropMove = 2;
// Drop hit codes of a button.
const int kHitBefore = -1;
// Negative like kHitBefore, because OnCustomizeTargetDrop picks the insert position by the sign
// alone: a drop onto another button lands in front of it.
const int kHitOnto = -2;
const int kHitAfter = 1;
// The key-state bit of the Ctrl key in drag key flags.
const DWORD kKeyCtrl = 0x8;

// A position without a button counts as no separator, so callers can ask about a neighbour such as
// nIndex - 1 without a range check of their own.
bool IsSeparatorAt(CExtToolControlBar* pBar, int nIndex)
{
    CExtBarButton* pButton = pBar->GetButton(nIndex);
    return pButton != NULL && pButton->IsSeparator();
}
}  // namespace

// Registers a docked bar as a drop target and, when its chevron holds hidden buttons while the
// overflow flag is clear, gives it a dock row to itself so that there is room for them.
void CExtToolControlBar::OnCustomizeModeEnter()
{
    if ((m_nCustomizeFlags & customizeEnabled) == 0 || m_pDockSite == NULL || m_pDockBar == NULL ||
        !m_pDockBar->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar)))
        return;
    if (m_pCustomizeSite != NULL)
        m_pCustomizeSite->RegisterDropTarget(dynamic_cast<CExtCustomizeSite::ICustomizeDropTarget*>(this), this);
    if (IsFloating() || m_pRightBtn == NULL || (m_nLayoutFlags & layoutOverflow) != 0 ||
        m_pRightBtn->m_arrHiddenButtons.GetSize() == 0)
        return;
    // The bar gets a row of its own: row breaks (null entries) around it.
    CPtrArray& arrBars = m_pDockBar->m_arrBars;
    int nPos = m_pDockBar->FindBar(this);
    if (nPos < 0)
        return;
    // The break behind the bar goes in first, because that leaves nPos valid for the break in
    // front. With X, bar, Y and nPos 1, the array becomes X, bar, null, Y and then X, null, bar,
    // null, Y. A break that is already there is not doubled.
    if (nPos + 1 < arrBars.GetSize() && arrBars[nPos + 1] != NULL)
        arrBars.InsertAt(nPos + 1, (void*)NULL);
    if (nPos > 0 && arrBars[nPos - 1] != NULL)
        arrBars.InsertAt(nPos, (void*)NULL);
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

void CExtToolControlBar::OnCustomizeModeLeave() {}

void CExtToolControlBar::AddToCustomizeToolbarsList(CListBox* pListBox)
{
    if ((m_nCustomizeFlags & customizeEnabled) != 0)
        CExtControlBar::AddToCustomizeToolbarsList(pListBox);
}

bool CExtToolControlBar::IsCustomizeMode()
{
    return (m_nCustomizeFlags & customizeEnabled) != 0 && m_pCustomizeSite != NULL &&
           m_pCustomizeSite->IsCustomizeMode();
}

CExtCustomizeSite* CExtToolControlBar::GetCustomizeSite() { return m_pCustomizeSite; }

// The site is stored in either case; the result only tells whether the bar takes part in
// customization, which a bar in panel mode does not.
bool CExtToolControlBar::SetCustomizeSite(CExtCustomizeSite* pSite)
{
    m_pCustomizeSite = pSite;
    return (m_nCustomizeFlags & customizeEnabled) != 0 && !IsPanelMode();
}

// Rebuilds the bar from the node's children. The old buttons go first, so a null node leaves the
// bar empty and counts as success, while a missing site or a failed button returns false with the
// bar empty or partly filled.
bool CExtToolControlBar::SetButtonsFromNode(CExtCustomizeCmdTreeNode* pNode, bool bDoRecalcLayout)
{
    SetButtons(NULL, 0);
    if (pNode == NULL)
        return true;
    if (m_pCustomizeSite == NULL)
        return false;
    const bool bRTL = IsRightToLeft();
    for (int i = 0; i < pNode->GetNodeCount(); i++) {
        CExtCustomizeCmdTreeNode* pChild = pNode->ElementAt(i);
        if (pChild == NULL)
            continue;
        // A group start becomes a separator in front of its command, except for the first child,
        // which has nothing to be separated from. Right to left, inserting at 0 mirrors the order:
        // children A, B, C end up as C, B, A.
        if (i > 0 && (pChild->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagGroupStart) != 0)
            InsertButton(bRTL ? 0 : -1, 0, false);
        CExtBarButton* pButton = m_pCustomizeSite->CreateBarButton(this, pChild);
        if (pButton == NULL)
            return false;
        // A button the bar did not accept still belongs to this method and is deleted here.
        if (!InsertButtonObject(bRTL ? 0 : -1, pButton, false)) {
            delete pButton;
            return false;
        }
    }
    // The chevron has to be the last element, so it is added after the commands.
    InitContentExpandButton();
    if (bDoRecalcLayout)
        RecalcFrameLayout();
    return true;
}

// Replaces each button that has an initial node with a fresh one made from that node, in place.
// Separators and other buttons without such a node keep their positions.
void CExtToolControlBar::ResetButtonsToNodes(CExtCustomizeCmdTreeNode* pNode, bool bDoRecalcLayout)
{
    if (pNode == NULL || m_pCustomizeSite == NULL)
        return;
    const bool bRTL = IsRightToLeft();
    // Walks the children of pNode alongside the buttons to find the active nodes. A right-to-left
    // bar holds its commands mirrored, so the walk starts at the last child there.
    int nChild = bRTL ? pNode->GetNodeCount() - 1 : 0;
    for (int i = 0; i < GetButtonsCount(); i++) {
        CExtBarButton* pOld = GetButton(i);
        CExtCustomizeCmdTreeNode* pInitial = pOld != NULL ? pOld->GetCmdNode(true) : NULL;
        if (pInitial == NULL)
            continue;
        CExtBarButton* pNew = m_pCustomizeSite->CreateBarButton(this, pInitial);
        if (pNew == NULL)
            continue;
        if (!InsertButtonObject(i, pNew, false)) {
            delete pNew;
            continue;
        }
        pNew->SetCmdNodeInitial(pInitial);
        // When there are more buttons than children, the surplus ones get a null active node.
        pNew->SetCmdNodeActive(nChild >= 0 && nChild < pNode->GetNodeCount() ? pNode->ElementAt(nChild) : NULL);
        nChild += bRTL ? -1 : 1;
        pNew->OnCustomizeUpdateProps(pInitial);
        // The new button took index i and pushed the old one to i + 1. Inserting before removing
        // keeps the button count the same for the loop.
        RemoveButton(i + 1, false);
    }
    if (bDoRecalcLayout)
        RecalcFrameLayout();
}

// Turns a button index into a position among the commands by counting the buttons with an active
// node that come earlier in reading order. For A, separator, B, C and nIndex 2 the result is 1
// with the separator flag set; for nIndex 3 it is 2 with the flag clear, provided the separator
// has no node.
int CExtToolControlBar::CountCustomizeButtons(int nIndex, bool* pbSeparatorBefore)
{
    if (pbSeparatorBefore != NULL)
        *pbSeparatorBefore = false;
    const int nCount = GetButtonsCount();
    if ((m_nCustomizeFlags & customizeEnabled) == 0 || nCount == 0)
        return 0;
    int nResult = 0;
    // In a mirrored bar the earlier commands stand at the higher indexes, so both the count and
    // the separator test look to the right.
    if (IsRightToLeft()) {
        for (int i = nIndex + 1; i < nCount; i++) {
            if (GetButton(i)->GetCmdNode(false) != NULL)
                nResult++;
        }
        if (pbSeparatorBefore != NULL && nIndex + 1 < nCount)
            *pbSeparatorBefore = IsSeparatorAt(this, nIndex + 1);
    } else {
        for (int i = 0; i < nIndex && i < nCount; i++) {
            if (GetButton(i)->GetCmdNode(false) != NULL)
                nResult++;
        }
        if (pbSeparatorBefore != NULL && nIndex > 0)
            *pbSeparatorBefore = IsSeparatorAt(this, nIndex - 1);
    }
    return nResult;
}

// Tells whether the add/remove menu would have something to offer for this bar. The node test
// matches the one in InitAddRemoveButtonsMenu, so a change to one needs the same change in the
// other.
bool CExtToolControlBar::HasCustomizableButtons()
{
    if ((m_nCustomizeFlags & customizeEnabled) == 0 || IsPanelMode() ||
        IsKindOf(RUNTIME_CLASS(CExtPanelControlBar)) || IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)) ||
        GetSafeHwnd() == NULL || !IsVisible())
        return false;
    for (int i = 0; i < GetButtonsCount(); i++) {
        CExtBarButton* pButton = GetButton(i);
        if (pButton == NULL || pButton->IsSeparator() || IsContentExpandButtonAt(i))
            continue;
        CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode(false);
        if (pNode != NULL && (pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagNotInAddRemove) == 0)
            return true;
    }
    return false;
}

// Finds the button under the dragged command and remembers it with its hit code for
// OnCustomizeTargetDrop. The result is the drop effect for the drag: copy with Ctrl held,
// otherwise move, and none where no button accepts the drop.
int CExtToolControlBar::OnCustomizeTargetOver(CExtCustomizeCmdTreeNode* pNode, CPoint point, DWORD dwKeyState)
{
    (void)pNode;
    if ((m_nCustomizeFlags & customizeEnabled) == 0)
        return kDropNone;
    if (IsFloating()) {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != NULL)
            pFrame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    const int nEffect = (dwKeyState & kKeyCtrl) != 0 ? kDropCopy : kDropMove;
    int nCounted = 0;
    for (int i = 0; i < GetButtonsCount(); i++) {
        if (IsDropCountedButton(i))
            nCounted++;
    }
    // A bar without droppable buttons accepts the command anywhere. No target button is chosen
    // here, and with none set the drop inserts at the first allowed index.
    if (nCounted == 0)
        return nEffect;
    // The previous target has to be redrawn before it is forgotten, or its drop mark would stay on
    // the screen.
    if (m_pDragTargetButton != NULL)
        m_pDragTargetButton->RedrawButton(false);
    int nIndex = HitTestButtonEx(point, 0, 0, true);
    // A separator hands the drop to the button in front of it, unless that is a separator too. In
    // A, separator, B a hit at index 1 is judged against A.
    if (nIndex >= 0 && IsSeparatorAt(this, nIndex) && nIndex > 0 && !IsSeparatorAt(this, nIndex - 1))
        nIndex--;
    CExtBarButton* pButton = GetButton(nIndex);
    int nHit = (pButton != NULL && !IsContentExpandButtonAt(nIndex)) ? pButton->CalculateDropOverEffect(point, true)
                                                                        : 0;
    if (nHit != 0) {
        bool bChanged = m_pDragTargetButton != pButton || m_nDropEffect != nHit;
        // Despite its name, m_nDropEffect holds the hit code of the target button (before, onto or
        // after) and not the copy or move effect that is returned.
        m_nDropEffect = nHit;
        m_pDragTargetButton = pButton;
        if (bChanged)
            pButton->RedrawButton(false);
        if (GetSafeHwnd() != NULL)
            UpdateWindow();
        return nEffect;
    }
    m_pDragTargetButton = NULL;
    m_nDropEffect = 0;
    if (GetSafeHwnd() != NULL)
        UpdateWindow();
    return kDropNone;
}

void CExtToolControlBar::OnCustomizeTargetLeave()
{
    if (m_pDragTargetButton == NULL)
        return;
    m_pDragTargetButton->RedrawButton(false);
    m_pDragTargetButton = NULL;
    m_nDropEffect = 0;
    if (GetSafeHwnd() != NULL)
        UpdateWindow();
}

// Carries out the drop at the target that OnCustomizeTargetOver recorded; the point itself is not
// used. Moving a button onto itself or just in front of its right neighbour changes no order, so
// it edits the group separator instead. Other drops insert the command through the site.
bool CExtToolControlBar::OnCustomizeTargetDrop(CExtCustomizeCmdTreeNode* pNode, CPoint point, int nDropEffect)
{
    (void)point;
    if ((m_nCustomizeFlags & customizeEnabled) == 0 || nDropEffect == kDropNone)
        return false;
    if (m_pDragTargetButton == NULL) {
        if (m_pCustomizeSite != NULL)
            m_pCustomizeSite->InsertCommandIntoBar(this, pNode, GetFirstCustomizeIndex());
        if (GetSafeHwnd() != NULL)
            Invalidate();
        return true;
    }
    const int nIndex = GetButtonIndex(m_pDragTargetButton);
    m_pDragTargetButton->RedrawButton(false);
    if (nDropEffect == kDropMove && m_pDragSrcButton != NULL) {
        const int nSrc = GetButtonIndex(m_pDragSrcButton);
        bool bChanged = false;
        bool bOnSelf = m_pDragTargetButton == m_pDragSrcButton;
        // The target is the direct right neighbour and the drop would land in front of it, which
        // is where the dragged button already stands. Example: source 1, target 2, hit code
        // before.
        bool bJustAfterSelf = nSrc >= 0 && nSrc == nIndex - 1 && (m_nDropEffect == kHitBefore || m_nDropEffect == kHitOnto);
        // The target stays set on purpose of the later step: OnCustomizeSourceDragComplete
        // compares it with the dragged button to recognise a drop on itself.
        if (bOnSelf && m_nDropEffect == kHitOnto)
            return false;
        CExtCustomizeCmdTreeNode* pSrcNode = m_pDragSrcButton->GetCmdNode(false);
        if ((bOnSelf && m_nDropEffect == kHitAfter) || bJustAfterSelf) {
            // The dragged button begins a group.
            if (nSrc > GetFirstCustomizeIndex() && !IsSeparatorAt(this, nSrc - 1)) {
                // The node's flag and the separator in the bar describe the same thing and have to
                // change together, because SetButtonsFromNode rebuilds separators from the flags.
                // Dragging B in A, B, C to just before C gives A, separator, B, C.
                if (pSrcNode != NULL)
                    pSrcNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
                InsertButton(nSrc, 0, true);
                bChanged = true;
            }
        } else if (bOnSelf && m_nDropEffect == kHitBefore) {
            // The dragged button ends its group.
            if (nSrc > 0 && IsSeparatorAt(this, nSrc - 1)) {
                if (pSrcNode != NULL)
                    pSrcNode->ModifyFlags(0, CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
                // The separator stands directly in front of the dragged button, so removing it
                // joins the button to the group on its left.
                RemoveButton(nSrc - 1, true);
                bChanged = true;
            }
        }
        if (bOnSelf || bJustAfterSelf) {
            m_pDragTargetButton = NULL;
            m_nDropEffect = 0;
            if (!bChanged)
                return false;
            if (GetSafeHwnd() != NULL) {
                UpdateWindow();
                Invalidate();
            }
            // Tells OnCustomizeSourceDragComplete that the drop is already dealt with; without it
            // the move would end with the dragged button being removed.
            m_nCustomizeFlags |= customizeDroppedBack;
            return true;
        }
    }
    // With the target at index 4, a hit after it inserts at 5, and a hit before or onto it inserts
    // at 4. A source button in this bar is not removed here but in OnCustomizeSourceDragComplete.
    int nInsert = m_nDropEffect >= 0 ? nIndex + 1 : nIndex;
    m_pDragTargetButton = NULL;
    m_nDropEffect = 0;
    if (m_pCustomizeSite != NULL)
        m_pCustomizeSite->InsertCommandIntoBar(this, pNode, nInsert);
    if (GetSafeHwnd() != NULL)
        Invalidate();
    return true;
}

// Finishes a drag that began in this bar. A cancelled drag, a drop already handled by this bar and
// a copy keep the button; a completed move removes the button together with its node and repairs
// the separators and group flags around it.
void CExtToolControlBar::OnCustomizeSourceDragComplete(int nDropEffect, bool bCanceled, bool* pbDeleteSrc)
{
    if ((m_nCustomizeFlags & customizeEnabled) == 0)
        return;
    CExtBarButton* pDragged = m_pDragSrcButton;
    if (bCanceled || (m_nCustomizeFlags & customizeDroppedBack) != 0 || pDragged == NULL) {
        if (pDragged != NULL)
            pDragged->RedrawButton(false);
    } else if (nDropEffect == kDropCopy) {
        pDragged->RedrawButton(false);
        RecalcFrameLayout();
    } else {
        CPoint ptCursor(0, 0);
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        const int nIndex = GetButtonIndex(pDragged);
        // The cursor test also catches a release over the dragged button when no target was
        // recorded.
        bool bOnSelf = m_pDragTargetButton == pDragged || (nIndex >= 0 && HitTestButton(ptCursor) == nIndex);
        if (bOnSelf) {
            m_pDragSrcButton = NULL;
            if (IsCustomizeMode() && pbDeleteSrc != NULL)
                *pbDeleteSrc = true;
        } else if (nIndex >= 0) {
            // The node is fetched before RemoveButton, since the button pointer is not to be used
            // once the button has left the bar. A popup open for this node is closed first as
            // well.
            CExtCustomizeCmdTreeNode* pNode = pDragged->GetCmdNode(false);
            if (m_pCustomizeSite != NULL && pNode != NULL && m_pCustomizeSite->GetCustomizePopupNode() == pNode)
                m_pCustomizeSite->CloseCustomizePopups();
            RemoveButton(nIndex, true);
            if (m_pCustomizeSite != NULL)
                m_pCustomizeSite->SetActiveButton(NULL, NULL);
            // Keep the group structure sound.
            if (pNode != NULL) {
                CExtCustomizeCmdTreeNode* pParent = pNode->GetParentNode();
                int nOwn = pNode->GetOwnIndex();
                if (pParent != NULL) {
                    CExtCustomizeCmdTreeNode* pNext =
                        nOwn + 1 < pParent->GetNodeCount() ? pParent->ElementAt(nOwn + 1) : NULL;
                    // When the first command of a group leaves, its successor takes over the group
                    // start, so the group stays apart from the one before it.
                    if ((pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagGroupStart) != 0 && pNext != NULL)
                        pNext->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
                    // This comes after the step above and overrides it for the first child: the
                    // command that becomes first has no group in front of it and must not carry
                    // the flag.
                    if (nOwn == 0 && pNext != NULL)
                        pNext->ModifyFlags(0, CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
                    pNode->RemoveSelf(m_pCustomizeSite, true);
                }
            }
            // A separator left standing alone goes too.
            const bool bRTL = IsRightToLeft();
            // After the removal, nIndex is the button that followed the dragged one. The separator
            // that led its group is therefore at nIndex - 1, or at nIndex in a mirrored bar.
            int nSep = bRTL ? nIndex : nIndex - 1;
            if (IsSeparatorAt(this, nSep)) {
                bool bAlone = nSep == 0 || IsSeparatorAt(this, nSep - 1) || nSep + 1 >= GetButtonsCount() ||
                              IsSeparatorAt(this, nSep + 1) || IsContentExpandButtonAt(nSep + 1);
                // Taking B out of A, separator, B leaves the separator at index 1 with nothing
                // behind it, so it goes. In A, separator, B, C it still divides A from C and
                // stays.
                if (bAlone)
                    RemoveButton(nSep, true);
            } else if (IsSeparatorAt(this, bRTL ? nIndex - 1 : nIndex) &&
                       ((bRTL ? nIndex - 1 : nIndex) == 0)) {
                // Covers a removed first command: A, separator, B becomes separator, B, and a bar
                // should not start with a separator.
                RemoveButton(bRTL ? nIndex - 1 : nIndex, true);
            }
            if (!IsFloating() && m_pDockSite != NULL) {
                CFrameWnd* pFrame = GetParentFrame();
                if (pFrame != NULL) {
                    pFrame->RecalcLayout();
                    if (pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
                        pFrame->SendMessage(WM_NCPAINT);
                }
            }
            if (GetSafeHwnd() != NULL)
                Invalidate();
            m_pDragSrcButton = NULL;
        }
    }
    // The drag state is cleared whatever the outcome was, because the dropped-back flag or a stale
    // button pointer would mislead the next drag.
    m_nCustomizeFlags &= ~customizeDroppedBack;
    m_pDragSrcButton = NULL;
    m_pDragTargetButton = NULL;
    m_nDropEffect = 0;
    if (GetSafeHwnd() != NULL)
        UpdateWindow();
}

// ---- clicks while customizing ----

namespace {

// Compares the pointer without following it, so it may be asked about a bar that was destroyed
// during a call. Callers save the window handle beforehand, since m_hWnd cannot be read from a
// deleted object.
bool IsBarStillThere(const CExtToolControlBar* pBar, HWND hWnd)
{
    return hWnd != NULL && ::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == pBar;
}
}  // namespace

// Also the lower bound for groups in the code below: no separator is inserted in front of the
// button at this index.
int CExtToolControlBar::GetFirstCustomizeIndex() const
{
    // A menu bar's leading MDI document button is no command of its own.
    CExtBarButton* pFirst = GetButtonImpl(0);
    return pFirst != NULL && pFirst->IsKindOf(RUNTIME_CLASS(CExtBarMdiDocButton)) ? 1 : 0;
}

bool CExtToolControlBar::IsDropCountedButton(int nIndex) const
{
    CExtBarButton* pButton = GetButtonImpl(nIndex);
    if (pButton == NULL || IsContentExpandButtonAt(nIndex))
        return false;
    // An MDI document button at either end is no place to drop at.
    if (pButton->IsKindOf(RUNTIME_CLASS(CExtBarMdiDocButton))) {
        // The chevron, when present, takes the last index, so the last real button is one further
        // down: 6 buttons with a chevron give 4, without one 5.
        const int nLast = GetButtonsCount() - (m_pRightBtn != NULL ? 2 : 1);
        if (nIndex == 0 || nIndex == nLast)
            return false;
    }
    return true;
}

// Handles a left press in a fixed order: resize, activate, popup, drag. The calls in between can
// run message loops or rebuild the bar, so after them the bar and the button are checked again
// before either is used.
void CExtToolControlBar::OnCustomizeButtonPress(int nIndex, CPoint point)
{
    // The press belongs to customization, so the bar must not hold a pressed button that the
    // release would take for a click.
    m_nPressedButtonIndex = -1;
    CExtBarButton* pButton = GetButton(nIndex);
    CExtCustomizeSite* pSite = m_pCustomizeSite;
    if (pButton == NULL || pSite == NULL || !pButton->IsCustomizeDragAble())
        return;
    const HWND hWnd = m_hWnd;
    const bool bCustomizeMode = IsCustomizeMode();
    CExtCustomizeCmdTreeNode* pNodeInitial = pButton->GetCmdNode(true);
    CExtCustomizeCmdTreeNode* pNodeActive = pButton->GetCmdNode(false);
    if (bCustomizeMode && pButton->IsCustomizeActiveItem()) {
        // Only the item that is already active can be resized, and only without Alt, Ctrl or
        // Shift; otherwise the press goes on to selection and dragging.
        const int nEdge = pButton->OnCustomizeResizeHitTest(point);
        if (nEdge != 0 && !IsKeyDown(VK_MENU) && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_SHIFT)) {
            pSite->ResizeButton(nEdge, this, pButton, pNodeActive, pButton->GetRect());
            if (!IsBarStillThere(this, hWnd))
                return;
            CFrameWnd* pFrame = GetParentFrame();
            if (pFrame != NULL)
                pFrame->RecalcLayout();
            // The site learns the button's new state through its active item.
            if (GetButtonIndex(pButton) >= 0)
                pButton->SetCustomizeActiveItem();
            return;
        }
    }
    pButton->SetCustomizeActiveItem();
    SendMessage(WM_CANCELMODE);
    if (!IsBarStillThere(this, hWnd) || GetButtonIndex(pButton) < 0)
        return;
    // A second press on the button whose popup is open fails the node comparison and closes the
    // popup, which makes the press a toggle.
    if (bCustomizeMode && pButton->IsAbleToTrackMenu(true) && pSite->GetCustomizePopupNode() != pNodeActive) {
        CRect rcScreen = pButton->GetRect();
        ClientToScreen(&rcScreen);
        // The bottom left corner of the button is the fallback position if the cursor cannot be
        // read.
        CPoint ptCursor(rcScreen.left, rcScreen.bottom);
        ::GetCursorPos(&ptCursor);
        pSite->OpenCustomizePopup(pNodeActive, rcScreen, ptCursor, pButton->GetTrackPopupFlags());
    } else {
        pSite->CloseCustomizePopups();
    }
    if (!IsBarStillThere(this, hWnd) || GetButtonIndex(pButton) < 0)
        return;
    // Set only after the calls that might remove the button. OnCustomizeTargetDrop needs it to
    // tell a move within this bar from a command that comes from elsewhere.
    m_pDragSrcButton = pButton;
    m_pDragTargetButton = NULL;
    m_nDropEffect = 0;
    pButton->RedrawButton(true);
    // The system's drag test: true once the mouse left the drag rectangle
    // around the press with the button still down.
    CPoint ptScreen(point);
    ClientToScreen(&ptScreen);
    if (::DragDetect(m_hWnd, ptScreen) && IsBarStillThere(this, hWnd) && GetButtonIndex(pButton) >= 0)
        pSite->DoDragCmdNode(this, pNodeInitial, pNodeActive);
    if (!IsBarStillThere(this, hWnd))
        return;
    // Needed also when the mouse never left the drag rectangle, as no drag then ran to clear the
    // source.
    m_pDragSrcButton = NULL;
    m_pDragTargetButton = NULL;
    m_nDropEffect = 0;
}

// Runs the site's menu for one button and then brings the bar in step with the result: the button
// is deleted, or the separator in front of it is made to match the node's group flag.
void CExtToolControlBar::OnCustomizeButtonContextMenu(int nIndex)
{
    CExtBarButton* pButton = GetButton(nIndex);
    CExtCustomizeSite* pSite = m_pCustomizeSite;
    if (pButton == NULL || pSite == NULL)
        return;
    const HWND hWnd = m_hWnd;
    CExtCustomizeCmdTreeNode* pNodeInitial = pButton->GetCmdNode(true);
    CExtCustomizeCmdTreeNode* pNodeActive = pButton->GetCmdNode(false);
    pSite->CloseCustomizePopups();
    pButton->SetCustomizeActiveItem();
    const int nFirst = GetFirstCustomizeIndex();
    bool bDelete = false;
    const bool bChanged =
        pSite->RunButtonContextMenu(pNodeInitial, pNodeActive, pButton, bDelete, nIndex > nFirst, this);
    if (!IsBarStillThere(this, hWnd))
        return;
    // The index is looked up again because the bar may have changed while the menu was open; a
    // button no longer in the bar is left alone.
    const int nPos = GetButtonIndex(pButton);
    if (bChanged && nPos >= 0) {
        if (bDelete) {
            // The site must not keep a deleted button as its active one.
            if (pSite->GetActiveButton() == pButton)
                pSite->SetActiveButton(NULL, NULL);
            if (pNodeActive != NULL && pNodeActive->GetParentNode() != NULL)
                pNodeActive->RemoveSelf(pSite, true);
            RemoveButton(nPos, true);
            // The separator of the deleted button's group goes with it, and
            // a separator left at the start too; the next button then
            // begins no group.
            int nSep = -1;
            // Deleting B at index 2 of A, separator, B, C leaves the separator at 1 and C at 2, so
            // nSep is 1 and the bar becomes A, C.
            if (nPos - 1 >= nFirst && IsSeparatorAt(this, nPos - 1))
                nSep = nPos - 1;
            else if (nPos == nFirst && IsSeparatorAt(this, nPos))
                nSep = nPos;
            if (nSep >= 0) {
                RemoveButton(nSep, true);
                CExtBarButton* pNext = GetButton(nSep);
                CExtCustomizeCmdTreeNode* pNextNode =
                    (pNext != NULL && !pNext->IsSeparator() && !IsContentExpandButtonAt(nSep))
                        ? pNext->GetCmdNode(false)
                        : NULL;
                // The flag is cleared only if no other separator remains in front of the next
                // button; with one there, the button still begins a group.
                if (pNextNode != NULL && (nSep == nFirst || !IsSeparatorAt(this, nSep - 1)))
                    pNextNode->ModifyFlags(0, CExtCustomizeCmdTreeNode::nodeFlagGroupStart);
            }
        } else if (pNodeActive != NULL &&
                   (pNodeActive->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagGroupStart) != 0) {
            // The node's flag decides and the bar follows: a flagged button lacking its separator
            // gets one, and an unflagged button below loses the one in front of it.
            if (nPos > nFirst && !IsSeparatorAt(this, nPos - 1))
                InsertButton(nPos, 0, true);
        } else if (nPos > nFirst && IsSeparatorAt(this, nPos - 1)) {
            RemoveButton(nPos - 1, true);
        }
        // A menu bar rebuilds its buttons from its changed menu.
        if (IsKindOf(RUNTIME_CLASS(CExtMenuControlBar))) {
            static_cast<CExtMenuControlBar*>(this)->UpdateMenuBar(false);
            if (!IsBarStillThere(this, hWnd))
                return;
        }
        // A bar without a dock site only lays out its own buttons, a floating bar goes through
        // RecalcFrameLayout, and a docked bar needs its parent frame to arrange the bars again.
        if (m_pDockSite == NULL) {
            RecalcButtonsLayout();
        } else if (IsFloating()) {
            RecalcFrameLayout();
        } else {
            CFrameWnd* pFrame = GetParentFrame();
            if (pFrame != NULL)
                pFrame->RecalcLayout();
        }
    }
    if (IsBarStillThere(this, hWnd))
        Invalidate();
}
