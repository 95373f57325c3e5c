// The bar button's data: construction and destruction, command ids and
// style bits, wrap and option flags, the attached control and menu, and the
// parent/child structure.
#include "ExtBarButton.h"

#include "ExtCmdIcon.h"
#include "ExtCmdManager.h"
#include "ExtToolControlBar.h"

// Keeps the state of one bar button and passes each change on to what depends on it. Setters store
// the new state and, where it matters, call SyncCtrl, which places, shows, enables and checks the
// attached control from that state. Style and hover changes put the state write between two look
// captures, so an animation has a start and an end. Window and profile work goes through the bar
// pointer and is skipped when there is no bar or live window. Children are held as plain pointers,
// and bar and visibility changes travel down to them.
IMPLEMENT_DYNCREATE(CExtBarButton, CObject)

CExtBarButton* CExtBarButton::g_pTrackedMenuButton = NULL;
bool CExtBarButton::g_bMenuExpanded = false;

namespace {
CExtAnimationSite* SiteOfBar(CExtToolControlBar* pBar)
{
    return pBar != NULL ? static_cast<CExtAnimationSite*>(pBar) : NULL;
}
} // namespace

// The -1 alignments, margins and wrap width mean unset, and the getters then choose a default.
// Both ids start at 0 and SetCmdID fills them, so a button made with the default arguments becomes
// a separator.
CExtBarButton::CExtBarButton(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle)
    : CExtAnimationClient(SiteOfBar(pBar), true, false, 0, 5, 40, NULL), m_pBar(pBar), m_pParentButton(NULL),
      m_nCmdID(0), m_nEffectiveCmdID(0), m_nStyle(nStyle), m_size(0, 0), m_nStateFlags(stateVisible),
      m_nOptionFlags(0), m_nPaintOptionFlags(0x01), m_nTextAlignment(-1), m_nIconAlignment(-1),
      m_rcIconMargins(-1, -1, -1, -1), m_rcTextMargins(-1, -1, -1, -1), m_nTextWrapWidth(-1),
      m_pCmdNodeInitial(NULL), m_pCmdNodeActive(NULL), m_pCtrl(NULL), m_hMenu(NULL), m_pWndKeyTip(NULL)
{
    ::SetRectEmpty(&m_rcButton);
    // No redraw is asked for, so construction never reaches the bar's window. A virtual call made
    // here runs this class's version, not a subclass's.
    SetCmdID(nCmdID, false, false);
}

CExtBarButton::~CExtBarButton()
{
    // The static pointer would otherwise outlive the button it names.
    if (g_pTrackedMenuButton == this)
        g_pTrackedMenuButton = NULL;
    if (m_pAcAS != NULL) {
        // The site forgets the client without deleting it.
        m_pAcAS->RemoveAnimationClient(this, false);
        m_pAcAS = NULL;
    }
    DestroyOwnedMenu();
    // This drops the pointers only; child buttons are not deleted here, unlike in
    // RemoveChildButtons with bDelete set.
    m_arrChildren.RemoveAll();
    OnShowKeyTip(false);
    // The true describes the new, null control. The old control is disposed of according to the
    // flag stored when it was attached.
    SetCtrl(NULL, true);
}

void CExtBarButton::Serialize(CArchive& ar) { (void)ar; }

// The empty icon is handed out by reference, so a change made to it would show on every button
// without an icon.
CExtCmdIcon& CExtBarButton::GetIconOrEmpty()
{
    CExtCmdIcon* pIcon = GetIconImpl();
    if (pIcon != NULL)
        return *pIcon;
    // One shared empty icon, made on first use and kept for the process.
    static CExtCmdIcon* s_pEmpty = new CExtCmdIcon;
    return *s_pEmpty;
}

void CExtBarButton::DestroyOwnedMenu()
{
    // IsMenu guards against a handle whose menu has already been destroyed elsewhere. A menu the
    // button does not own is merely forgotten.
    if (m_hMenu != NULL && (m_nOptionFlags & optionMenuOwned) != 0 && ::IsMenu(m_hMenu))
        ::DestroyMenu(m_hMenu);
    m_hMenu = NULL;
}

bool CExtBarButton::IsBarWindowAlive()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && pBar->GetSafeHwnd() != NULL && ::IsWindow(pBar->GetSafeHwnd());
}

LPCTSTR CExtBarButton::GetProfileName()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL ? pBar->GetButtonsProfileName() : NULL;
}

CExtCmdItem* CExtBarButton::GetCmdItem(bool bEffective)
{
    LPCTSTR lpszProfile = GetProfileName();
    if (lpszProfile == NULL)
        return NULL;
    return g_CmdManager->GetCommand(lpszProfile, GetCmdID(bEffective));
}

void CExtBarButton::SetBar(CExtToolControlBar* pBar)
{
    m_pBar = pBar;
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
        if (m_arrChildren[i] != NULL)
            m_arrChildren[i]->SetBar(pBar);
}

// With both ids at 100, SetCmdID(200, true) leaves the basic id at 100 and makes the effective id
// 200; the separator style follows the basic id only.
void CExtBarButton::SetCmdID(UINT nCmdID, bool bEffectiveOnly, bool bRedraw)
{
    // This must be worked out before the effective id is overwritten, or the comparison would
    // always find them equal.
    const bool bRedrawDue = bRedraw && nCmdID != m_nEffectiveCmdID;
    m_nEffectiveCmdID = nCmdID;
    if (!bEffectiveOnly) {
        m_nCmdID = nCmdID;
        if (nCmdID == 0)
            m_nStyle |= styleSeparator;
        else
            m_nStyle &= ~styleSeparator;
    }
    if (!bRedrawDue || !IsBarWindowAlive())
        return;
    CExtToolControlBar* pBar = GetBar();
    pBar->Invalidate(TRUE);
    CFrameWnd* pFrame = pBar->GetParentFrame();
    if (pFrame != NULL)
        pFrame->RecalcLayout(TRUE);
    else
        pBar->RecalcFrameLayout();
}

// Checked and pressed count as the same look, so going from stylePressed to styleChecked does not
// animate, while going from no bits to styleChecked does.
void CExtBarButton::SetStyle(UINT nStyle)
{
    const auto pressedLook = [this](UINT n) { return (n & stylePressed) != 0 || (n & styleChecked) != 0; };
    const bool bWasPressedLook = pressedLook(m_nStyle);
    const bool bWillBePressedLook = pressedLook(nStyle);
    const bool bAnimate = bWasPressedLook != bWillBePressedLook;
    const INT eAPT = bWillBePressedLook ? animPressed : animReleased;
    if (bAnimate) {
        SuspendAnimation();
        // The starting look is captured only if that image is still empty; SetHover, by contrast,
        // resets the images and captures afresh.
        if (GetAnimationImage(true).IsEmpty())
            CaptureLook(eAPT, false);
    }
    m_nStyle = nStyle;
    if ((m_nStyle & stylePressed) == 0 && !IsHover())
        m_nOptionFlags &= (BYTE)~optionDropDownHot;
    OnStateChanged();
    // The counterpart of SetCmdID, where id 0 sets the separator style: a separator carries no
    // command, so both ids are cleared.
    if ((m_nStyle & styleSeparator) != 0) {
        m_nCmdID = 0;
        m_nEffectiveCmdID = 0;
    }
    SyncCtrl();
    SyncNodeVisibility();
    if (bAnimate) {
        CaptureLook(eAPT, true);
        ResumeAnimation();
    }
}

// Removal wins: a bit given in both nAdd and nRemove ends up cleared.
void CExtBarButton::ModifyStyle(UINT nAdd, UINT nRemove) { SetStyle((m_nStyle | nAdd) & ~nRemove); }

void CExtBarButton::SetHover(bool bHover)
{
    // The old hover state is read here, before the flag changes below. When animation is already
    // suspended, only the flag and the control are updated.
    const bool bAnimate = !IsAnimationSuspended() && bHover != IsHover();
    const INT eAPT = bHover ? animHoverOn : animHoverOff;
    if (bAnimate) {
        SuspendAnimation();
        ResetAnimationImages();
        CaptureLook(eAPT, false);
    }
    SetFlagBit(m_nStateFlags, stateHover, bHover);
    OnStateChanged();
    if (bAnimate) {
        CaptureLook(eAPT, true);
        ResumeAnimation();
    }
    SyncCtrl();
}

// Gives false without painting when there is no site window or the button has no area yet, as
// before the first layout.
bool CExtBarButton::CaptureLook(INT eAPT, bool bRun)
{
    CExtAnimationSite* pSite = GetAnimationSite();
    if (pSite == NULL || pSite->GetAnimationSiteWindow() == NULL || ::IsRectEmpty(&m_rcButton))
        return false;
    SetAnimationRect(m_rcButton);
    return PaintNow(bRun, eAPT);
}

void CExtBarButton::SetVertDocked(bool bVertDocked)
{
    SetFlagBit(m_nStateFlags, stateVertDocked, bVertDocked);
}

namespace {
BYTE WrapBitOf(int nLayoutKind)
{
    if (nLayoutKind == CExtBarButton::wrapHorz)
        return CExtBarButton::stateWrapHorz;
    if (nLayoutKind == CExtBarButton::wrapVert)
        return CExtBarButton::stateWrapVert;
    return CExtBarButton::stateWrapFloat;
}
} // namespace

bool CExtBarButton::IsWrap(int nLayoutKind) const { return (m_nStateFlags & WrapBitOf(nLayoutKind)) != 0; }

void CExtBarButton::SetWrap(int nLayoutKind, bool bWrap)
{
    SetFlagBit(m_nStateFlags, WrapBitOf(nLayoutKind), bWrap);
}

// The value overwrites each child's own visible flag, so a child hidden on its own is shown again
// with its parent.
void CExtBarButton::SetVisible(bool bVisible)
{
    SetFlagBit(m_nStateFlags, stateVisible, bVisible);
    SyncCtrl();
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
        if (m_arrChildren[i] != NULL)
            m_arrChildren[i]->SetVisible(bVisible);
}

// Stored images were taken for the old rectangle, so the animation is stopped and both are dropped
// before the new one is set. SyncCtrl comes last because it reads m_rcButton.
void CExtBarButton::SetRectImpl(const RECT& rc)
{
    CExtAnimationSite* pSite = GetAnimationSite();
    if (pSite != NULL)
        pSite->StopClientAnimation(this);
    GetAnimationImage(false).Empty();
    GetAnimationImage(true).Empty();
    SetAnimationRect(rc);
    m_rcButton = rc;
    SyncCtrl();
}

void CExtBarButton::SetAppendMdiWindowsMenu(bool bOn)
{
    SetFlagBit(m_nOptionFlags, optionAppendMdiWindows, bOn);
}

bool CExtBarButton::IsVisibleLeaf() const
{
    return IsVisible() && (m_nStyle & styleHidden) == 0 && !IsSeparator() && m_arrChildren.GetSize() == 0;
}

int CExtBarButton::GetTextAlignment()
{
    if (m_nTextAlignment >= 0)
        return m_nTextAlignment;
    return GetText().IsEmpty() ? 9 : 8;
}

namespace {
// Margins with any side unset (negative) fall back to 2 on every side.
CRect MarginsOrDefault(const CRect& rc)
{
    if (rc.left < 0 || rc.top < 0 || rc.right < 0 || rc.bottom < 0)
        return CRect(2, 2, 2, 2);
    return rc;
}
} // namespace

CRect CExtBarButton::GetTextMargins() { return MarginsOrDefault(m_rcTextMargins); }

CRect CExtBarButton::GetIconMargins() { return MarginsOrDefault(m_rcIconMargins); }

// --- attached control ---

void CExtBarButton::SetCtrl(CWnd* pCtrl, bool bCtrlDeletesItself)
{
    if (m_pCtrl != NULL) {
        CWnd* pOld = m_pCtrl;
        const bool bOldDeletesItself = (m_nStateFlags & stateCtrlDeletesItself) != 0;
        // Cleared before the window is destroyed, so a SyncCtrl call arriving during DestroyWindow
        // finds no control.
        m_pCtrl = NULL;
        // A control that deletes itself does so when its window goes; the
        // button must not touch the object after that.
        if (pOld->GetSafeHwnd() != NULL && ::IsWindow(pOld->GetSafeHwnd()))
            pOld->DestroyWindow();
        if (!bOldDeletesItself)
            delete pOld;
    }
    m_pCtrl = pCtrl;
    SetFlagBit(m_nStateFlags, stateCtrlDeletesItself, bCtrlDeletesItself);
}

// The control's window is neither hidden nor destroyed; the caller takes over the object.
CWnd* CExtBarButton::DetachCtrl()
{
    CWnd* pCtrl = m_pCtrl;
    m_pCtrl = NULL;
    return pCtrl;
}

void CExtBarButton::SyncCtrl()
{
    if (!IsCtrlSyncAllowed() || !IsBarWindowAlive() || m_pCtrl == NULL)
        return;
    HWND hWndCtrl = m_pCtrl->GetSafeHwnd();
    if (hWndCtrl == NULL || !::IsWindow(hWndCtrl))
        return;
    CExtToolControlBar* pBar = GetBar();
    const bool bVert = (m_nStateFlags & stateVertDocked) != 0;
    bool bShow = false;
    if (IsVisible() && (m_nStyle & styleHidden) == 0 && (!bVert || IsCtrlVisibleVertically())) {
        CRect rcCtrl;
        ::GetWindowRect(hWndCtrl, &rcCtrl);
        // MoveWindow takes a child's position in its parent's client coordinates, so this relies
        // on the control being a child of the bar.
        pBar->ScreenToClient(&rcCtrl);
        const CRect rcButton(m_rcButton);
        // The control keeps its own size and is centred across the bar's direction. For a
        // horizontal button from (10, 0) to (110, 30) and an 80 by 20 control, the offset is (30 -
        // 20) / 2 = 5, which puts it at (10, 5).
        CRect rcNew(rcButton.TopLeft(), rcCtrl.Size());
        if (bVert)
            rcNew.OffsetRect((rcButton.Width() - rcCtrl.Width()) / 2, 0);
        else
            rcNew.OffsetRect(0, (rcButton.Height() - rcCtrl.Height()) / 2);
        if (rcNew != rcCtrl)
            ::MoveWindow(hWndCtrl, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(), FALSE);
        bShow = true;
    }
    ::ShowWindow(hWndCtrl, bShow ? SW_SHOW : SW_HIDE);
    ::EnableWindow(hWndCtrl, IsEnabled() ? TRUE : FALSE);
    if (m_pCtrl->IsKindOf(RUNTIME_CLASS(CButton))) {
        // Pressed or checked wins over indeterminate when both are set.
        const WPARAM nCheck = IsPressed() ? 1 : (IsIndeterminate() ? 2 : 0);
        ::SendMessage(hWndCtrl, BM_SETCHECK, nCheck, 0);
    }
}

// --- menu ---

void CExtBarButton::SetMenu(HMENU hMenu, bool bPopupStyle, bool bOwned)
{
    // Has to run while optionMenuOwned still describes the old menu; the bit is rewritten for the
    // new one at the end.
    DestroyOwnedMenu();
    m_hMenu = hMenu;
    if (hMenu == NULL)
        return;
    LPCTSTR lpszProfile = GetProfileName();
    if (lpszProfile != NULL)
        g_CmdManager->UpdateFromMenuHandle(lpszProfile, hMenu);
    SetFlagBit(m_nStateFlags, stateMenuPopupStyle, bPopupStyle);
    // Attaching a menu also enables the button.
    ModifyStyle(0, styleDisabled);
    SetFlagBit(m_nOptionFlags, optionMenuOwned, bOwned);
}

// --- children ---

bool CExtBarButton::IsParentButtonOf(const CExtBarButton* pOther, bool bDirectOnly) const
{
    if (pOther == NULL)
        return false;
    // Walks up from pOther, so a button is not its own parent. With A holding B and B holding C, A
    // is a parent of C, but not with bDirectOnly.
    for (const CExtBarButton* p = pOther->m_pParentButton; p != NULL; p = p->m_pParentButton) {
        if (p == this)
            return true;
        if (bDirectOnly)
            return false;
    }
    return false;
}

CExtBarButton* CExtBarButton::GetChildButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_arrChildren.GetSize())
        return NULL;
    return m_arrChildren[nIndex];
}

// Replaces an existing slot and never grows the array. The button previously in the slot is not
// deleted. With a bad index the result is false and pChild is left without a parent.
bool CExtBarButton::SetChildButton(int nIndex, CExtBarButton* pChild)
{
    if (pChild != NULL)
        pChild->SetParentButton(NULL);
    if (nIndex < 0 || nIndex >= m_arrChildren.GetSize())
        return false;
    m_arrChildren[nIndex] = pChild;
    if (pChild != NULL)
        pChild->SetParentButton(this);
    return true;
}

void CExtBarButton::InsertChildButton(int nIndex, CExtBarButton* pChild)
{
    if (pChild == NULL)
        return;
    pChild->SetParentButton(NULL);
    const int nCount = (int)m_arrChildren.GetSize();
    // Any index out of range appends, which is what AppendChildButton relies on by passing -1.
    if (nIndex < 0 || nIndex > nCount)
        nIndex = nCount;
    m_arrChildren.InsertAt(nIndex, pChild);
    pChild->SetParentButton(this);
}

int CExtBarButton::RemoveChildButtons(int nStart, int nCount, bool bDelete)
{
    const int nSize = (int)m_arrChildren.GetSize();
    if (nCount == 0 || nStart < 0 || nStart >= nSize)
        return 0;
    // With 5 children and nStart 3, a count of -1 or 10 becomes 2. Subtracting instead of adding
    // keeps a huge nCount from overflowing.
    if (nCount < 0 || nCount > nSize - nStart)
        nCount = nSize - nStart;
    if (bDelete) {
        CExtAnimationSite* pSite = SiteOfBar(GetBar());
        for (int i = nStart; i < nStart + nCount; i++) {
            CExtBarButton* pChild = m_arrChildren[i];
            if (pChild == NULL)
                continue;
            // The site must forget the child before it is deleted, or it would keep a dangling
            // client.
            if (pSite != NULL)
                pSite->RemoveAnimationClient(pChild, false);
            delete pChild;
        }
    }
    m_arrChildren.RemoveAt(nStart, nCount);
    return nCount;
}

int CExtBarButton::GetChildButtonIndex(const CExtBarButton* pChild) const
{
    // Slots may hold null, so a null search is refused here instead of matching an empty slot.
    if (pChild == NULL)
        return -1;
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
        if (m_arrChildren[i] == pChild)
            return (int)i;
    return -1;
}
