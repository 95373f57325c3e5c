// The quick access toolbar's context menus and the commands behind them:
// add a copy of a ribbon button, remove (a built-in button is only hidden),
// reset after a question, place the toolbar above or below the ribbon, and
// minimize the ribbon.
#include "ExtRibbonBar.h"

#include "ExtCustomizeArchiveObjects.h"
#include "ExtDWM.h"
#include "ExtMsgBox.h"
#include "ExtPaintManager.h"
#include "ExtResourceManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonGroup.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonNodes.h"

#include <vector>

namespace {

typedef CExtRibbonButtonQuickAccessContentExpand QatbMenu;

const UINT kContextMenuTrackFlags = 0x108900;
const UINT kStringResetQuestion = 30517;
const UINT kStringResetCaption = 30518;
const UINT kOptionsPageQatb = 30525;

// The button whose menu the context menu offers: a dialog launcher stands
// for its group, a group for its top-level group; null when a parent on the
// way is no group or a plain button has children.
CExtBarButton* FindContextTarget(CExtBarButton* pButton)
{
    // A launcher is replaced by its parent first, so the null test below also covers a launcher
    // without a parent.
    if (pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonDialogLauncher)))
        pButton = pButton->GetParentButton();
    if (pButton == NULL)
        return NULL;
    if (!pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup)))
        return pButton->GetChildButtonCount() > 0 ? NULL : pButton;
    // Climbs to the outermost group, because pButton moves up only while each parent is itself a
    // group. With group C in group B in group A, a click that resolves to C yields A. A single
    // parent of another kind ends the search with null, even if groups were passed on the way.
    for (CExtBarButton* pParent = pButton->GetParentButton(); pParent != NULL; pParent = pParent->GetParentButton()) {
        if (!pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup)))
            return NULL;
        pButton = pParent;
    }
    return pButton;
}

// Keeps the items of a button's menu that apply to a button at quick access
// position nQatbIndex (-1: not there), in menu order, with separators after
// Add or Remove and before Minimize.
void FilterButtonMenu(CExtPopupMenuWnd& menu, int nQatbIndex, bool bQatbAbove, bool bMinimized)
{
    // The loop edits the menu while walking it: i advances only past entries that stay, since
    // RemoveItem moves the next entry to i. Take a menu listing Add, Remove, Customize, Reset,
    // both placements and Minimize, for a button not in the toolbar. Add stays at 0 with a
    // separator at 1, Remove goes from 2, Customize and Reset settle at 2 and 3, both placements
    // go from 4, and Minimize moves to 5 behind a separator at 4.
    typedef CExtPopupMenuWnd::MENUITEMDATA Item;
    const bool bInQatb = nQatbIndex >= 0;
    int nSeparatorPos = 1;
    // A position past the end becomes an append. nCurrent is the caller's loop index by reference:
    // a separator inserted at or before it pushes the current entry one place on, so the index
    // follows and the same entry is not visited twice.
    const auto insertSeparator = [&menu](int nPos, int& nCurrent) {
        nPos = nPos < menu.GetItemCount() ? nPos : menu.GetItemCount();
        if (menu.InsertItem(CExtPopupMenuWnd::idSeparator, nPos) && nPos <= nCurrent)
            nCurrent++;
    };
    for (int i = 0; i < menu.GetItemCount();) {
        Item& item = menu.GetItemData(i);
        // Separators, including those inserted here, are passed over, so they never reach the
        // default case, which would remove them.
        if (item.IsSeparator()) {
            i++;
            continue;
        }
        const UINT nCmdID = item.m_nCmdID;
        bool bKeep = false;
        switch (nCmdID) {
        case QatbMenu::cmdAddToQatb:
        case QatbMenu::cmdRemoveFromQatb:
            // The comparison keeps exactly one of the pair: Add when the button is not in the
            // toolbar, Remove when it is.
            bKeep = (nCmdID == QatbMenu::cmdAddToQatb) != bInQatb;
            if (bKeep) {
                // Its state comes from the bar's update handler.
                item.SetFlag3(Item::f3KeptState, false);
                insertSeparator(nSeparatorPos, i);
                // Two places further on: one for the kept entry and one for its separator.
                // Customize and Reset below add one each, so an Add entry that follows them still
                // gets its separator directly behind it.
                nSeparatorPos += 2;
            }
            break;
        case QatbMenu::cmdCustomizeQatb:
        case QatbMenu::cmdResetQatb:
            bKeep = true;
            nSeparatorPos++;
            break;
        case QatbMenu::cmdPlaceQatbBelow:
            // Placement is offered only for a button already in the toolbar, and only towards the
            // side where the toolbar is not.
            bKeep = bInQatb && bQatbAbove;
            break;
        case QatbMenu::cmdPlaceQatbAbove:
            bKeep = bInQatb && !bQatbAbove;
            break;
        case QatbMenu::cmdMinimizeRibbon:
            bKeep = true;
            item.SetFlag2(Item::f2Enabled, true);
            item.SetFlag2(Item::f2Checked, bMinimized);
            item.SetFlag3(Item::f3KeptState, true);
            // Passing i as both position and index puts the separator in front of this entry and
            // moves i along with the entry. As the first entry it needs no separator. The flags
            // are set before the insertion, while the item reference still names this entry.
            if (i > 0)
                insertSeparator(i, i);
            break;
        default:
            break;
        }
        if (!bKeep) {
            menu.RemoveItem(i);
            continue;
        }
        i++;
    }
}

} // namespace

// Only Add has an update handler, because whether it can run depends on the remembered button and
// its node. For the other commands the menu filters have already chosen what to offer.
BEGIN_MESSAGE_MAP(CExtRibbonBar, CExtRibbonPage)
ON_COMMAND(QatbMenu::cmdAddToQatb, OnQatbAdd)
ON_UPDATE_COMMAND_UI(QatbMenu::cmdAddToQatb, OnUpdateQatbAdd)
ON_COMMAND(QatbMenu::cmdRemoveFromQatb, OnQatbRemove)
ON_COMMAND(QatbMenu::cmdCustomizeQatb, OnQatbCustomize)
ON_COMMAND(QatbMenu::cmdResetQatb, OnQatbReset)
ON_COMMAND(QatbMenu::cmdPlaceQatbBelow, OnQatbPlaceBelow)
ON_COMMAND(QatbMenu::cmdPlaceQatbAbove, OnQatbPlaceAbove)
ON_COMMAND(QatbMenu::cmdMinimizeRibbon, OnRibbonMinimize)
END_MESSAGE_MAP()

// ---- the context menus ----

bool CExtRibbonBar::OnButtonContextMenu(CExtBarButton* pButton, UINT nFlags, CPoint point)
{
    // The file button, the overflow button, the tab buttons and the right-hand buttons get no menu
    // from here; false tells the caller that none was shown.
    if (GetSafeHwnd() == NULL || pButton == NULL || pButton == m_pFileButton || pButton == m_pQatbExpandButton ||
        pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonFile)) ||
        pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonQuickAccessContentExpand)) || FindTabButton(pButton) >= 0 ||
        FindRightButton(pButton) >= 0)
        return false;
    CExtBarButton* pTarget = FindContextTarget(pButton);
    if (pTarget == NULL)
        return false;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CExtPopupMenuWnd* pMenu = QatbMenu::LoadQuickAccessMenu(m_hWnd, this);
    if (pMenu == NULL)
        return false;
    // The filter looks at the target, not at the clicked button: a click on a dialog launcher
    // offers Remove when its top-level group is in the toolbar.
    FilterButtonMenu(*pMenu, FindQatbButton(pTarget), IsQatbAboveRibbon(), !IsRibbonExpanded());
    // The command handlers run from the message map and receive no button, so the target is
    // remembered here, before the menu can send a command. An index is kept rather than a pointer,
    // and the handlers check it against the current button count.
    m_nContextButtonIndex = GetButtonIndex(pTarget);
    // The hook may change the menu or refuse it, and it receives the button that was clicked, not
    // the target. Until tracking succeeds the menu belongs to this function, so each failing path
    // deletes it; after a successful start it is not touched again.
    if (!OnPrepareButtonContextMenu(pMenu, pButton, nFlags, ptScreen) || pMenu->GetItemCount() == 0) {
        delete pMenu;
        return false;
    }
    if (!pMenu->TrackPopupMenu(kContextMenuTrackFlags, ptScreen.x, ptScreen.y)) {
        delete pMenu;
        return false;
    }
    return true;
}

bool CExtRibbonBar::OnBarContextMenu(UINT nFlags, CPoint point)
{
    if (GetSafeHwnd() == NULL)
        return false;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // Over the caption band (outside the quick access toolbar) the frame's
    // own menu applies: the click went to the frame.
    if (IsInCaptionForwardingBand(point))
        return false;
    // The menu appears only where the parent reports its client area, so a point on the frame's
    // border or caption is left to the frame. The casts to short keep negative screen coordinates
    // intact on a monitor left of or above the primary one.
    CWnd* pParent = GetParent();
    if (pParent == NULL ||
        pParent->SendMessage(WM_NCHITTEST, 0, MAKELPARAM((short)ptScreen.x, (short)ptScreen.y)) != HTCLIENT)
        return false;
    CExtPopupMenuWnd* pMenu = QatbMenu::LoadQuickAccessMenu(m_hWnd, this);
    if (pMenu == NULL)
        return false;
    QatbMenu::FilterQuickAccessMenu(*pMenu, IsQatbAboveRibbon(), !IsRibbonExpanded());
    if (!OnPrepareBarContextMenu(pMenu, nFlags, ptScreen) || pMenu->GetItemCount() == 0) {
        delete pMenu;
        return false;
    }
    if (!pMenu->TrackPopupMenu(kContextMenuTrackFlags, ptScreen.x, ptScreen.y)) {
        delete pMenu;
        return false;
    }
    return true;
}

// ---- adding and removing buttons ----

CExtBarButton* CExtRibbonBar::FindQatbAddCandidate()
{
    // The update handler and the command both ask this method, so the entry is enabled by the same
    // test that decides whether the command adds anything. The index may be -1 or out of date by
    // then, hence the range check.
    if (m_nContextButtonIndex < 0 || m_nContextButtonIndex >= GetButtonsCount() || m_pRootNode == NULL)
        return NULL;
    CExtBarButton* pButton = GetButton(m_nContextButtonIndex);
    if (pButton == NULL || FindQatbButton(pButton) >= 0)
        return NULL;
    CExtRibbonNode* pNode = DYNAMIC_DOWNCAST(CExtRibbonNode, pButton->GetCmdNode(false));
    CExtRibbonNodeQuickAccessButtonsCollection* pCollection = GetQatbCollectionNode();
    if (pNode == NULL || pCollection == NULL)
        return NULL;
    // The optional check compares command ids over the collection's nodes, not buttons, so two
    // different ribbon buttons with the same command count as duplicates.
    if (IsQatbDuplicateCheck()) {
        const UINT nCmdID = pNode->GetCmdID(false);
        for (int i = 0; i < pCollection->GetNodeCount(); i++) {
            if (pCollection->ElementAt(i)->GetCmdID(false) == nCmdID)
                return NULL;
        }
    }
    return pButton;
}

// Takes ownership of pNode on every path: it ends up in the collection or is deleted, so callers
// must not use it after a false return. Both the Add command and the loading of a stored state
// come through here.
bool CExtRibbonBar::AppendUserQatbButton(CExtRibbonNode* pNode)
{
    CExtRibbonNodeQuickAccessButtonsCollection* pCollection = GetQatbCollectionNode();
    if (pNode == NULL || pCollection == NULL) {
        delete pNode;
        return false;
    }
    CArray<DWORD, DWORD> rules;
    rules.Add(10);
    pNode->SetLevelRules(rules);
    // This flag separates user-added entries from built-in ones later: removing, resetting and
    // storing all read it. The bits to set come first and the bits to clear second.
    pNode->ModifyFlags(nodeFlagUserQatb, 0);
    pCollection->InsertNode(NULL, pNode);
    CExtBarButton* pButton = pNode->CreateButton(this, NULL);
    if (pButton == NULL) {
        pNode->RemoveSelf(NULL, true);
        return false;
    }
    pButton->SetCmdNodeInitial(pNode);
    pButton->SetCmdNodeActive(pNode);
    // The page puts it into the quick access list before the overflow
    // button, and makes that button when there is none yet.
    if (!InsertButtonObject(GetButtonsCount(), pButton, false)) {
        // The button refers to the node, so it is deleted before the node is taken out of the
        // collection.
        delete pButton;
        pNode->RemoveSelf(NULL, true);
        return false;
    }
    return true;
}

void CExtRibbonBar::RemoveQatbButton(CExtBarButton* pButton)
{
    // The list entry goes before the button itself, so the quick access list holds no pointer to a
    // removed button. The node and its flag are also read beforehand, because pButton is not
    // usable after RemoveButton. A built-in button's node stays in the tree.
    const int nListIndex = FindQatbButton(pButton);
    if (nListIndex >= 0)
        m_arrQatbButtons.RemoveAt(nListIndex);
    CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode(false);
    const bool bUserAdded = pNode != NULL && (pNode->GetFlags() & nodeFlagUserQatb) != 0;
    // The button refers to the node: it goes first.
    const int nIndex = GetButtonIndex(pButton);
    if (nIndex >= 0)
        RemoveButton(nIndex, false);
    if (bUserAdded)
        pNode->RemoveSelf(NULL, true);
}

void CExtRibbonBar::RedrawAfterQatbChange()
{
    // The bar's own redraw does not cover the frame's non-client area. A top-level parent drawn by
    // the paint manager is therefore asked to repaint it while the toolbar is above the ribbon.
    RecalcAndRedraw();
    CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
    if (pParent != NULL && (pParent->GetStyle() & WS_CHILD) == 0 && IsQatbAboveRibbon() &&
        g_PaintManagerHolder->NcFrameIsSupported(pParent))
        pParent->SendMessage(WM_NCPAINT);
}

void CExtRibbonBar::OnUpdateQatbAdd(CCmdUI* pCmdUI) { pCmdUI->Enable(FindQatbAddCandidate() != NULL); }

void CExtRibbonBar::OnQatbAdd()
{
    // The lookup reads the remembered index, so it has to come before the index is cleared.
    // Clearing it makes a repeated command without a new menu do nothing.
    CExtBarButton* pSource = FindQatbAddCandidate();
    m_nContextButtonIndex = -1;
    if (pSource == NULL)
        return;
    // The copy first: a failed copy adds nothing.
    CObject* pCopy = ExtCustomizeCloneObject(pSource->GetCmdNode(false));
    CExtRibbonNode* pNode = DYNAMIC_DOWNCAST(CExtRibbonNode, pCopy);
    if (pNode == NULL) {
        delete pCopy;
        return;
    }
    if (AppendUserQatbButton(pNode))
        RedrawAfterQatbChange();
}

void CExtRibbonBar::OnQatbRemove()
{
    const int nIndex = m_nContextButtonIndex;
    m_nContextButtonIndex = -1;
    if (nIndex < 0 || nIndex >= GetButtonsCount() || m_pRootNode == NULL)
        return;
    CExtBarButton* pButton = GetButton(nIndex);
    if (pButton == NULL || pButton == m_pQatbExpandButton || FindQatbButton(pButton) < 0)
        return;
    CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode(false);
    if (pNode == NULL)
        return;
    // A user-added button is destroyed together with its node, while a built-in one only gets the
    // hidden style, which Reset takes off again. ModifyStyle takes the bits to add first, the
    // reverse of CWnd::ModifyStyle.
    if ((pNode->GetFlags() & nodeFlagUserQatb) != 0)
        RemoveQatbButton(pButton);
    else
        pButton->ModifyStyle(CExtBarButton::styleHidden, 0);
    RedrawAfterQatbChange();
}

void CExtRibbonBar::OnQatbCustomize() { OnFileMenuOptions(kOptionsPageQatb); }

void CExtRibbonBar::OnQatbReset() { ResetQatb(this); }

// With a null window the reset runs without a question. With a window, a missing or empty string
// cancels the reset, since the user could not be asked, and so does every answer but Yes.
void CExtRibbonBar::ResetQatb(CWnd* pWndAsk)
{
    if (pWndAsk != NULL) {
        CString strText, strCaption;
        if (!g_ResourceManager->LoadString(strText, kStringResetQuestion) || strText.IsEmpty() ||
            !g_ResourceManager->LoadString(strCaption, kStringResetCaption) || strCaption.IsEmpty())
            return;
        UINT nType = MB_YESNO | MB_ICONEXCLAMATION;
        if (g_ResourceManager->IsRightToLeft())
            nType |= MB_RTLREADING;
        if (CExtMsgBox::ShowMessageBox(pWndAsk->GetSafeHwnd(), strText, strCaption, nType) != IDYES)
            return;
    }
    RestoreBuiltInQatb();
    RedrawAfterQatbChange();
}

// Shows hidden built-in buttons again and removes the user-added ones, without any redraw:
// ResetQatb and the state loading each do that afterwards.
void CExtRibbonBar::RestoreBuiltInQatb()
{
    // The buttons to remove are collected first: removing changes the list.
    std::vector<CExtBarButton*> userAdded;
    for (int i = 0; i < GetQatbButtonCount(); i++) {
        CExtBarButton* pButton = GetQatbButton(i);
        CExtCustomizeCmdTreeNode* pNode = pButton != NULL ? pButton->GetCmdNode(false) : NULL;
        if (pButton == m_pQatbExpandButton || pNode == NULL)
            continue;
        if ((pNode->GetFlags() & nodeFlagUserQatb) != 0)
            userAdded.push_back(pButton);
        else
            pButton->ModifyStyle(0, CExtBarButton::styleHidden);
    }
    for (CExtBarButton* pButton : userAdded)
        RemoveQatbButton(pButton);
}

// ---- placement and minimizing ----

void CExtRibbonBar::PlaceQatb(bool bAbove)
{
    // The new placement must be set before the layouts, which depend on it. The bar lays out its
    // buttons first, then its parent makes room. For the upper placement the reset is marked again
    // after the bar's own layout, so it is pending when the parent lays out. The frame then
    // repaints its non-client area, where the toolbar may have appeared or left.
    SetQatbAboveRibbon(bAbove, false);
    SetResetPending(true);
    RecalcButtonsLayout();
    if (bAbove)
        SetResetPending(true);
    if (CWnd* pTarget = RecalcParentLayout())
        pTarget->SendMessage(WM_NCPAINT);
    DispatchPendingPaintMessages();
}

void CExtRibbonBar::OnQatbPlaceBelow() { PlaceQatb(false); }

void CExtRibbonBar::OnQatbPlaceAbove() { PlaceQatb(true); }

// One command serves both directions: it flips the current state, which the menu entry shows as
// its check mark.
void CExtRibbonBar::OnRibbonMinimize() { SetRibbonExpanded(!IsRibbonExpanded(), true); }
