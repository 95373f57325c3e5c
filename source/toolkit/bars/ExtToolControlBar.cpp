// The toolbar's button array: construction and destruction, creating,
// inserting and removing buttons (the chevron always stays last), styles,
// menus and controls by index, and the command update of the buttons from
// the owner's ON_UPDATE_COMMAND_UI handlers.
#include "ExtToolControlBar.h"

#include "ExtBarButton.h"
#include "ExtBarContentExpandButton.h"
#include "ExtCmdManager.h"
#include "ExtControlBarGlobals.h"
#include "ExtPopupMenuWnd.h"

#include <new>

IMPLEMENT_DYNCREATE(CExtToolControlBar, CExtControlBar)

bool CExtToolControlBar::g_bMenuTracking = false;
bool CExtToolControlBar::g_bKeyboardMenuTracking = false;
// Statics are shared by all toolbars of the process.
CExtBarButton* CExtToolControlBar::g_pButtonPaintedIntoMenu = NULL;
bool CExtToolControlBar::LargeToolbarIconsOption = false;
bool CExtToolControlBar::ToolbarScreenTipsOption = true;
bool CExtToolControlBar::ShortcutsInTipsOption = false;
// Read by the constructor, so a change affects bars created afterwards and leaves existing ones as
// they are.
bool CExtToolControlBar::g_bDockedDblClickTogglesDefault = false;

BEGIN_MESSAGE_MAP(CExtToolControlBar, CExtControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_NCCALCSIZE()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_CAPTURECHANGED()
ON_WM_SETTINGCHANGE()
ON_REGISTERED_MESSAGE(CExtToolControlBar::g_nMsgTrackButtonMenu, OnTrackButtonMenu)
ON_REGISTERED_MESSAGE(CExtPopupMenuWnd::g_nMsgNotifyMenuClosed, OnMenuClosedNotify)
END_MESSAGE_MAP()

CExtToolControlBar::CExtToolControlBar()
{
    m_cxLeftBorder = 1;
    m_cxRightBorder = 1;
    m_cyTopBorder = 0;
    m_cyBottomBorder = 0;
    // The gripper is the fixed bar's caption strip: on the left of a
    // horizontal bar, on top of a vertical one.
    m_nCaptionWidth = m_sizeGripper.cx;
    m_nCaptionHeight = m_sizeGripper.cy;
    // The bit operations yield int, hence the cast back to the width of the field; the same goes
    // for the state flags below.
    m_nOptions = WORD((m_nOptions | optionFixedMode) & ~optionCaptionAtTop);
    m_nFlashFlags |= flashCustomizable;
    // The buttons place their controls themselves.
    m_nStateFlagsExt &= BYTE(~stateRepositionChild);
    if (g_bDockedDblClickTogglesDefault)
        m_nLayoutFlags |= layoutDblClickToggles;
}

// Deletes the buttons while the bar's members still exist, then takes the bar out of the global
// list, which would otherwise keep a dangling pointer.
CExtToolControlBar::~CExtToolControlBar()
{
    RemoveAllButtons();
    for (INT_PTR i = 0; i < g_arrExtControlBars.GetSize(); i++) {
        if (g_arrExtControlBars[i] == this) {
            g_arrExtControlBars.RemoveAt(i);
            break;
        }
    }
}

// ---- the button array ----

int CExtToolControlBar::GetButtonsCount() const { return (int)m_buttons.GetSize(); }

// An index out of range gives NULL, so the methods taking an index test the pointer and need no
// range check of their own.
CExtBarButton* CExtToolControlBar::GetButtonImpl(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetButtonsCount())
        return NULL;
    return m_buttons[nIndex];
}

// A NULL button gives -1; RemoveAllButtons relies on this when no button is tracking a menu.
int CExtToolControlBar::GetButtonIndex(const CExtBarButton* pButton) const
{
    if (pButton == NULL)
        return -1;
    for (int i = 0; i < GetButtonsCount(); i++) {
        if (m_buttons[i] == pButton)
            return i;
    }
    return -1;
}

// With duplicate command IDs the lowest index wins.
int CExtToolControlBar::CommandToIndex(UINT nCmdID) const
{
    for (int i = 0; i < GetButtonsCount(); i++) {
        if (m_buttons[i]->GetCmdID(false) == nCmdID)
            return i;
    }
    return -1;
}

bool CExtToolControlBar::IsContentExpandButtonAt(int nIndex) const
{
    CExtBarButton* pButton = GetButtonImpl(nIndex);
    // The NULL test comes first because a bar without a chevron has m_pRightBtn NULL, and an index
    // out of range would compare equal to it.
    return pButton != NULL && pButton == (CExtBarButton*)m_pRightBtn;
}

CRect CExtToolControlBar::GetButtonRect(int nIndex) const
{
    CExtBarButton* pButton = GetButtonImpl(nIndex);
    return pButton != NULL ? pButton->GetRect() : CRect(0, 0, 0, 0);
}

// SetButtons and InsertButton both create their buttons here and take NULL as a failure.
CExtBarButton* CExtToolControlBar::OnCreateBarCommandBtn(UINT nCmdID, UINT nStyle)
{
    return new CExtBarButton(this, nCmdID, nStyle);
}

// A bar in panel mode gets no chevron, and InitContentExpandButton then returns false.
CExtBarContentExpandButton* CExtToolControlBar::OnCreateContentExpandButton()
{
    if (IsPanelMode())
        return NULL;
    return new CExtBarContentExpandButton(this);
}

// Creates the chevron once and does nothing if it exists. It is appended, so it must run after the
// command buttons are in place; exceptions end here and show up as false.
bool CExtToolControlBar::InitContentExpandButton()
{
    if (m_pRightBtn == NULL) {
        try {
            CExtBarContentExpandButton* pChevron = OnCreateContentExpandButton();
            if (pChevron != NULL) {
                m_buttons.Add(pChevron);
                // Set after Add, so that m_pRightBtn doesn't name a chevron that isn't in the
                // array.
                m_pRightBtn = pChevron;
            }
        } catch (CException* pException) {
            pException->Delete();
        } catch (...) {
        }
    }
    return m_pRightBtn != NULL;
}

// Replaces the whole content. An empty list is a success that leaves the bar without buttons, the
// chevron included. A failure part way returns false with the buttons added so far still in the
// array and no chevron created.
bool CExtToolControlBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    RemoveAllButtons();
    if (lpIDArray == NULL || nIDCount <= 0)
        return true;
    try {
        const bool bRTL = IsRightToLeft();
        for (int i = 0; i < nIDCount; i++) {
            CExtBarButton* pButton = OnCreateBarCommandBtn(lpIDArray[i], 0);
            if (pButton == NULL)
                return false;
            // Inserting at the front reverses the order for right-to-left bars: IDs 10, 20, 30 end
            // up as 30, 20, 10. The chevron is appended afterwards and is last in both cases.
            if (bRTL)
                m_buttons.InsertAt(0, pButton);
            else
                m_buttons.Add(pButton);
        }
    } catch (CException* pException) {
        pException->Delete();
        return false;
    } catch (...) {
        return false;
    }
    // The result is ignored because a bar may rightly have no chevron.
    InitContentExpandButton();
    return true;
}

// The manager reads the toolbar resource and hands back an array of command IDs, which SetButtons
// turns into buttons.
bool CExtToolControlBar::LoadToolBarCommands(UINT nResourceID, bool bReplaceOld)
{
    CExtCmdManager* pManager = g_CmdManager.GetCmdManager();
    if (pManager == NULL)
        return false;
    UINT* pIDs = NULL;
    INT nCount = 0;
    LPCTSTR lpszProfile = pManager->GetProfileNameForWindow(GetSafeHwnd());
    if (!pManager->UpdateFromToolBarResource(lpszProfile, nResourceID, &pIDs, &nCount, bReplaceOld)) {
        // The array belongs to this method on both paths; if nothing was allocated, delete[] on
        // NULL does nothing.
        delete[] pIDs;
        return false;
    }
    const bool bResult = SetButtons(pIDs, nCount);
    delete[] pIDs;
    return bResult;
}

// The index a new button goes to, or -1 when the index is refused: a
// negative index is the end, the chevron stays last.
static int InsertionIndex(const CExtToolControlBar* pBar, int nPos)
{
    const int nCount = pBar->GetButtonsCount();
    // With three commands and a chevron the count is 4: -1 becomes 4 and then 3, just before the
    // chevron, while 5 is refused.
    if (nPos < 0)
        nPos = nCount;
    if (nPos > nCount)
        return -1;
    if (nPos == nCount && nCount > 0 && pBar->IsContentExpandButtonAt(nCount - 1))
        nPos--;
    return nPos;
}

// A caller that inserts several buttons can pass false for bDoRecalcLayout and lay out the frame
// once at the end.
bool CExtToolControlBar::InsertButton(int nPos, UINT nCmdID, bool bDoRecalcLayout)
{
    nPos = InsertionIndex(this, nPos);
    if (nPos < 0)
        return false;
    try {
        CExtBarButton* pButton = OnCreateBarCommandBtn(nCmdID, 0);
        if (pButton == NULL)
            return false;
        m_buttons.InsertAt(nPos, pButton);
    } catch (CException* pException) {
        pException->Delete();
        return false;
    } catch (...) {
        return false;
    }
    if (bDoRecalcLayout)
        RecalcFrameLayout();
    return true;
}

// After true the bar owns the button and will delete it; after false it still belongs to the
// caller. A button already in the array is refused, since RemoveAllButtons would delete it twice.
bool CExtToolControlBar::InsertButtonObject(int nPos, CExtBarButton* pButton, bool bDoRecalcLayout)
{
    if (pButton == NULL || GetButtonIndex(pButton) >= 0)
        return false;
    nPos = InsertionIndex(this, nPos);
    if (nPos < 0)
        return false;
    try {
        m_buttons.InsertAt(nPos, pButton);
    } catch (CException* pException) {
        pException->Delete();
        return false;
    } catch (...) {
        return false;
    }
    if (bDoRecalcLayout)
        RecalcFrameLayout();
    return true;
}

// Takes a button out of the chevron's list of hidden buttons.
static void ForgetHiddenButton(CExtBarContentExpandButton* pChevron, CExtBarButton* pButton)
{
    if (pChevron == NULL)
        return;
    // Runs backwards because RemoveAt shifts the later elements down; that way repeated entries
    // are found as well.
    for (INT_PTR i = pChevron->m_arrHiddenButtons.GetSize() - 1; i >= 0; i--) {
        if (pChevron->m_arrHiddenButtons[i] == pButton)
            pChevron->m_arrHiddenButtons.RemoveAt(i);
    }
}

// Detaches the button from the array, the chevron's list, its children, the drag and menu pointers
// and the animation list, and deletes it last, so that none of these keeps a pointer to freed
// memory. The chevron itself is refused.
bool CExtToolControlBar::RemoveButton(int nPos, bool bDoRecalcLayout)
{
    CExtBarButton* pButton = GetButtonImpl(nPos);
    if (pButton == NULL || IsContentExpandButtonAt(nPos))
        return false;
    m_buttons.RemoveAt(nPos);
    ForgetHiddenButton(m_pRightBtn, pButton);
    // Children are elements of the array too; each leaves it by its own index.
    for (int i = 0; i < pButton->GetChildButtonCount(); i++) {
        CExtBarButton* pChild = pButton->GetChildButton(i);
        // The index is looked up afresh for each child, since earlier removals move the rest:
        // children at 3 and 4 of a parent at 2 are both found at 2 when their turn comes.
        const int nChild = GetButtonIndex(pChild);
        // The nested call skips the layout, so the frame is laid out at most once, by the
        // outermost call.
        if (nChild >= 0)
            RemoveButton(nChild, false);
    }
    pButton->RemoveChildButtons(0, -1, false);
    if (m_pDragSrcButton == pButton)
        m_pDragSrcButton = NULL;
    if (m_pDragTargetButton == pButton)
        m_pDragTargetButton = NULL;
    if (CExtBarButton::g_pTrackedMenuButton == pButton)
        CExtBarButton::g_pTrackedMenuButton = NULL;
    RemoveAnimationClient(pButton, false);
    delete pButton;
    // Every later index may have moved.
    m_nPressedButtonIndex = m_nHoverButtonIndex = m_nTrackingButtonIndex = m_nKeyboardFocusButton = -1;
    if (bDoRecalcLayout)
        RecalcFrameLayout();
    return true;
}

// Works in a fixed order: animations stop, menus close, the bar's own references are cleared, and
// the buttons are deleted last.
void CExtToolControlBar::RemoveAllButtons()
{
    for (INT i = 0; i < GetAnimationClientCount(); i++) {
        CExtAnimationClient* pClient = GetAnimationClient(i);
        if (pClient != NULL)
            StopClientAnimation(pClient);
    }
    // The tracked button is shared by all bars, so menus are closed only if it belongs to this bar
    // or this bar is itself tracking.
    const bool bTracked = GetButtonIndex(CExtBarButton::g_pTrackedMenuButton) >= 0;
    if (bTracked || (m_nTrackingButtonIndex >= 0 && g_bMenuTracking)) {
        CancelAllTracking();
        CExtPopupMenuWnd::CloseTrackedMenus();
        CExtBarButton::g_pTrackedMenuButton = NULL;
    }
    if (m_pRightBtn != NULL)
        m_pRightBtn->m_arrHiddenButtons.RemoveAll();
    // The pointers move to a local array and the member is emptied first, so code that looks at
    // the bar during the deletions finds no buttons instead of half-deleted ones.
    CArray<CExtBarButton*, CExtBarButton*> arrButtons;
    arrButtons.Copy(m_buttons);
    m_buttons.RemoveAll();
    // The chevron was an element of the array, so the loop below deletes it and the pointer is
    // just cleared.
    m_pRightBtn = NULL;
    m_pDragSrcButton = m_pDragTargetButton = NULL;
    for (INT_PTR i = 0; i < arrButtons.GetSize(); i++) {
        CExtBarButton* pButton = arrButtons[i];
        RemoveAnimationClient(pButton, false);
        // The bar deletes children itself, as elements of its array.
        pButton->RemoveChildButtons(0, -1, false);
        delete pButton;
    }
    m_nPressedButtonIndex = m_nHoverButtonIndex = m_nTrackingButtonIndex = m_nKeyboardFocusButton = -1;
}

// ---- styles, menus and controls by index ----

UINT CExtToolControlBar::GetButtonStyle(int nIndex) const
{
    CExtBarButton* pButton = GetButtonImpl(nIndex);
    return pButton != NULL ? pButton->GetStyle() : 0;
}

// An unchanged style returns early; command updates come again and again at idle time and would
// otherwise redraw the button each time.
void CExtToolControlBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    CExtBarButton* pButton = GetButtonImpl(nIndex);
    if (pButton == NULL || pButton->GetStyle() == nStyle)
        return;
    pButton->SetStyle(nStyle);
    RedrawButton(nIndex);
}

// False means there is no button at that index and hMenu was not passed on, so the caller still
// has to deal with it.
bool CExtToolControlBar::SetButtonMenu(int nIndex, HMENU hMenu, bool bPopupMenu, bool bAutoDestroyMenu,
                                       bool bDoRecalcLayout)
{
    CExtBarButton* pButton = GetButtonImpl(nIndex);
    if (pButton == NULL)
        return false;
    pButton->SetMenu(hMenu, bPopupMenu, bAutoDestroyMenu);
    if (bDoRecalcLayout)
        RecalcFrameLayout();
    return true;
}

bool CExtToolControlBar::SetButtonMdiWindowsMenu(int nIndex, bool bAppendMdiWindowsMenu)
{
    CExtBarButton* pButton = GetButtonImpl(nIndex);
    if (pButton == NULL)
        return false;
    pButton->SetAppendMdiWindowsMenu(bAppendMdiWindowsMenu);
    return true;
}

// The control must already be a child window of this bar with the button's command ID as its
// control ID: a button with command 1001 takes a control with ID 1001. NULL skips these checks and
// leaves the button without a control.
bool CExtToolControlBar::SetButtonCtrl(int nIndex, CWnd* pCtrl, bool bCtrlAutoDestroyed)
{
    CExtBarButton* pButton = GetButtonImpl(nIndex);
    if (pButton == NULL)
        return false;
    if (pCtrl != NULL) {
        const HWND hWndCtrl = pCtrl->GetSafeHwnd();
        if (hWndCtrl == NULL || GetSafeHwnd() == NULL || (::GetWindowLongW(hWndCtrl, GWL_STYLE) & WS_CHILD) == 0 ||
            ::GetParent(hWndCtrl) != m_hWnd || (UINT)::GetDlgCtrlID(hWndCtrl) != pButton->GetCmdID(false))
            return false;
    }
    pButton->SetCtrl(pCtrl, bCtrlAutoDestroyed);
    // A control can change the room its button needs, so the layout runs without being asked for.
    RecalcFrameLayout();
    return true;
}

// ---- command update ----

void CExtToolControlBar::CExtToolControlBarCmdUI::Enable(BOOL bOn)
{
    // Tells the framework that a handler has decided the state, so that it doesn't disable the
    // button for want of a handler. Set before the checks, so it holds for the chevron too.
    m_bEnableChanged = TRUE;
    // The button's OnUpdateCmdUI is expected to have put the bar into m_pOther and the button's
    // index into m_nIndex.
    CExtToolControlBar* pBar = static_cast<CExtToolControlBar*>(m_pOther);
    if (pBar == NULL || pBar->IsContentExpandButtonAt((int)m_nIndex))
        return;
    UINT nStyle = pBar->GetButtonStyle((int)m_nIndex);
    nStyle = bOn ? (nStyle & ~CExtBarButton::styleDisabled) : (nStyle | CExtBarButton::styleDisabled);
    pBar->SetButtonStyle((int)m_nIndex, nStyle);
}

// Both check bits are cleared before one is set, so going from 1 to 2 doesn't leave the button
// checked and indeterminate at once. Values other than 1 and 2 leave it unchecked.
void CExtToolControlBar::CExtToolControlBarCmdUI::SetCheck(int nCheck)
{
    CExtToolControlBar* pBar = static_cast<CExtToolControlBar*>(m_pOther);
    if (pBar == NULL || pBar->IsContentExpandButtonAt((int)m_nIndex))
        return;
    UINT nStyle = pBar->GetButtonStyle((int)m_nIndex) &
                  ~(UINT)(CExtBarButton::styleChecked | CExtBarButton::styleIndeterminate);
    if (nCheck == 1)
        nStyle |= CExtBarButton::styleChecked;
    else if (nCheck == 2)
        nStyle |= CExtBarButton::styleIndeterminate;
    // The framework's check-box button style: the button now checks.
    nStyle |= 0x2;
    pBar->SetButtonStyle((int)m_nIndex, nStyle);
}

void CExtToolControlBar::CExtToolControlBarCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

// The window whose handlers decide the buttons' states: the bar's own
// owner when one was set, else the frame the bar is docked in (also while
// it floats), else the parent window that has an object.
static CWnd* CommandTargetOf(CExtToolControlBar* pBar)
{
    // FromHandlePermanent gives NULL for a window without an object of its own, and the search
    // then goes on with the frame.
    if (pBar->m_hWndOwner != NULL) {
        CWnd* pOwner = CWnd::FromHandlePermanent(pBar->m_hWndOwner);
        if (pOwner != NULL)
            return pOwner;
    }
    if (!pBar->IsOutsideFrame()) {
        CFrameWnd* pFrame = pBar->GetDockingFrame();
        if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL)
            return pFrame;
    }
    // For popup windows GetParent returns the owner, so the walk can leave a floating window and
    // reach the window that owns it.
    for (HWND hWnd = ::GetParent(pBar->GetSafeHwnd()); hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL)
            return pWnd;
    }
    return NULL;
}

// A bar inside a frame lets the base class go first and updates its buttons against pTarget. A bar
// outside a frame ignores the passes that come from a frame and looks up its own target.
void CExtToolControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (GetSafeHwnd() == NULL)
        return;
    CWnd* pWndTarget = pTarget;
    if (!IsOutsideFrame()) {
        CExtControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
        // Button states are left alone while a bar is being dragged.
        if (GetDraggedBar() != NULL || pTarget == NULL)
            return;
    } else {
        if (pTarget != NULL && pTarget->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return;
        pWndTarget = CommandTargetOf(this);
        if (pWndTarget == NULL)
            return;
    }
    // Hidden bars skip the work unless flashUpdateWhenHidden asks for it.
    if ((GetStyle() & WS_VISIBLE) == 0 && (m_nFlashFlags & flashUpdateWhenHidden) == 0)
        return;
    // Kept in a local, because m_hWnd can't be read once a handler has deleted the bar.
    const HWND hWndSelf = m_hWnd;
    // The count is read again on each pass, as a handler may also add or remove buttons.
    for (int i = 0; i < GetButtonsCount(); i++) {
        m_buttons[i]->OnUpdateCmdUI(pWndTarget, bDisableIfNoHndler != FALSE, i);
        // A handler may have destroyed the bar.
        if (!::IsWindow(hWndSelf) || CWnd::FromHandlePermanent(hWndSelf) != this)
            return;
    }
    // Controls placed on the bar get their update through the framework's own routine, after the
    // buttons.
    UpdateDialogControls(pWndTarget, bDisableIfNoHndler);
}

// Updates one button out of turn, with the target found as for a bar outside a frame.
void CExtToolControlBar::UpdateButtonCmdUI(int nIndex)
{
    CExtBarButton* pButton = GetButtonImpl(nIndex);
    if (pButton == NULL || GetSafeHwnd() == NULL)
        return;
    CWnd* pTarget = CommandTargetOf(this);
    if (pTarget == NULL)
        return;
    // A frame's m_bAutoMenuEnable decides whether a button without a handler is disabled; for
    // other targets it is.
    bool bDisableIfNoHandler = true;
    if (pTarget->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        bDisableIfNoHandler = static_cast<CFrameWnd*>(pTarget)->m_bAutoMenuEnable != FALSE;
    pButton->OnUpdateCmdUI(pTarget, bDisableIfNoHandler, nIndex);
}

// ---- small operations ----

void CExtToolControlBar::RedrawBar()
{
    if (GetSafeHwnd() == NULL)
        return;
    Invalidate();
    // Paints at once instead of waiting for the next WM_PAINT from the queue.
    UpdateWindow();
}

// Appends in index order without emptying the caller's array first, and returns true even if
// nothing was added.
bool CExtToolControlBar::CollectVisibleLeafButtons(CArray<CExtBarButton*, CExtBarButton*>& arrButtons)
{
    for (int i = 0; i < GetButtonsCount(); i++) {
        if (m_buttons[i]->IsVisibleLeaf())
            arrButtons.Add(m_buttons[i]);
    }
    return true;
}

void CExtToolControlBar::SyncButtonCtrls()
{
    if (GetSafeHwnd() == NULL)
        return;
    for (int i = 0; i < GetButtonsCount(); i++)
        m_buttons[i]->SyncCtrl();
}

// Hands out the member itself, so changes made through the pointer take effect on the bar
// directly.
CExtControlBar::ROW_POSITION_DATA* CExtToolControlBar::GetRowPositionData() { return &m_rowPosition; }

void CExtToolControlBar::SetRowPositionData(const ROW_POSITION_DATA* pData)
{
    // NULL leaves the stored position unchanged.
    if (pData != NULL)
        m_rowPosition = *pData;
}

bool CExtToolControlBar::IsAlignedToRowThickness() const { return !IsPanelMode(); }

bool CExtToolControlBar::IsContentOverflowing() const { return (m_nLayoutFlags & layoutOverflow) != 0; }
