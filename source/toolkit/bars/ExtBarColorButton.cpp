/*
 * Implements a toolbar button that holds a default and a selected colour, shows the selected one
 * in its command icon, and opens a colour menu. Where the button has a command node, the notify
 * value and the two menu-item switches are read from the node, with the members as fallback. The
 * bar's customize site can step in on colours, texts, icon and command delivery. A colour change
 * redraws the icon and stores it with the command manager, which requires a bar with a window. One
 * popup builder serves both direct tracking and insertion into another menu, and each caller must
 * dispose of the popup if it cannot hand it over.
 */
#include "ExtBarColorButton.h"

#include "ExtCmdIcon.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtColorIcons.h"
#include "ExtCustomize.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

IMPLEMENT_DYNCREATE(CExtBarColorButton, CExtBarButton)

namespace {
const int kIconSide = 16;

// A 16 x 16 32-bit bitmap from a GDI drawing on magenta, magenta then made
// transparent.
bool RenderOnMagenta(CExtBitmap& bmp, COLORREF clr, HFONT hFont)
{
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = kIconSide;
    bmi.bmiHeader.biHeight = kIconSide;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hBmp = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    ::ReleaseDC(NULL, hScreen);
    // Either object may have failed on its own, so whichever exists is released.
    if (hDC == NULL || hBmp == NULL) {
        if (hDC != NULL)
            ::DeleteDC(hDC);
        if (hBmp != NULL)
            ::DeleteObject(hBmp);
        return false;
    }
    // The old bitmap and font are put back before the DC goes, because GDI does not properly
    // delete objects that are still selected. hFont stays the caller's to delete.
    HGDIOBJ hOldBmp = ::SelectObject(hDC, hBmp);
    RECT rc = {0, 0, kIconSide, kIconSide};
    HBRUSH hMagenta = ::CreateSolidBrush(RGB(255, 0, 255));
    ::FillRect(hDC, &rc, hMagenta);
    ::DeleteObject(hMagenta);
    HGDIOBJ hOldFont = ::SelectObject(hDC, hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, clr);
    ::DrawTextW(hDC, L"A", 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(hDC, hOldFont);
    ::SelectObject(hDC, hOldBmp);
    ::DeleteDC(hDC);
    // The temporary bitmap is deleted right after this whether or not the conversion worked, so
    // bmp has to hold its own pixels by then.
    bool bOk = bmp.AssignFromBitmapHandle(hBmp) && bmp.ConvertTo32Bit();
    ::DeleteObject(hBmp);
    if (bOk)
        bmp.SetAlphaByColorRange(RGB(255, 0, 255), 0, 0);
    return bOk;
}
}  // namespace

// The two switches are packed into m_nColorOptions, which is consulted only while the button has
// no command node. NULL texts are stored as empty strings, which CreateColorPopup treats as a
// request to keep the menu's own captions.
CExtBarColorButton::CExtBarColorButton(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle, COLORREF clrDefault,
                                       COLORREF clrSelected, LPARAM lParamCookie, bool bShowDefaultColorItem,
                                       bool bShowCustomColorItem, LPCTSTR sDefaultColorItemText,
                                       LPCTSTR sCustomColorItemText, int nIconKind)
    : CExtBarButton(pBar, nCmdID, nStyle),
      m_clrDefault(clrDefault),
      m_clrSelected(clrSelected),
      m_lParamCookie(lParamCookie),
      m_nColorOptions((bShowDefaultColorItem ? optionShowDefault : 0) | (bShowCustomColorItem ? optionShowCustom : 0)),
      m_sDefaultColorItemText(sDefaultColorItemText != NULL ? sDefaultColorItemText : _T("")),
      m_sCustomColorItemText(sCustomColorItemText != NULL ? sCustomColorItemText : _T("")),
      m_nIconKind(nIconKind)
{
    // Does nothing when there is no bar or the bar has no window yet, so a button can be
    // constructed before either exists.
    UpdateCmdIcon();
}

CExtBarColorButton::~CExtBarColorButton()
{
    m_sDefaultColorItemText.Empty();
    m_sCustomColorItemText.Empty();
}

// Gives a site only when the button has a node and its bar has a window. Callers can therefore
// pass GetCmdNode(false) to a non-NULL site without testing the node again.
CExtCustomizeSite* CExtBarColorButton::GetSiteForNode()
{
    if (GetCmdNode(false) == NULL)
        return NULL;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    return pBar->GetCustomizeSite();
}

// The icon is stored under the command ID in the profile of the bar's window, not in the button.
// Without a window or a profile there is nowhere to put it and the call is a no-op.
void CExtBarColorButton::UpdateCmdIcon()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    LPCTSTR sProfile = g_CmdManager->GetProfileNameForWindow(pBar->GetSafeHwnd());
    if (sProfile == NULL)
        return;
    CExtCmdIcon icon;
    RenderColorIcon(icon);
    g_CmdManager->SetCommandIcon(sProfile, GetCmdID(true), icon);
}

// Starts from the stored member and lets the site see it before it is returned. Whatever the site
// makes of clr goes to the caller only; the member is not updated.
COLORREF CExtBarColorButton::GetButtonColor(bool bSelected)
{
    COLORREF clr = bSelected ? m_clrSelected : m_clrDefault;
    CExtCustomizeSite* pSite = GetSiteForNode();
    if (pSite != NULL)
        pSite->OnColorButtonGetColor(this, GetCmdNode(false), bSelected, clr);
    return clr;
}

// The site is told first, even when the stored colour already equals clr. Only a real change goes
// on to rebuild the icon.
void CExtBarColorButton::SetButtonColor(COLORREF clr, bool bSelected)
{
    CExtCustomizeSite* pSite = GetSiteForNode();
    if (pSite != NULL)
        pSite->OnColorButtonSetColor(this, GetCmdNode(false), bSelected, clr);
    // A reference to the chosen member, so one comparison and one assignment serve both colours.
    COLORREF& clrStored = bSelected ? m_clrSelected : m_clrDefault;
    if (clrStored == clr)
        return;
    clrStored = clr;
    UpdateCmdIcon();
}

// The node's value takes precedence over the button's own.
LPARAM CExtBarColorButton::GetNotifyValue()
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    return pNode != NULL ? pNode->GetLParam() : m_lParamCookie;
}

// Writes both places, so the value remains available from the member if the button later has no
// node.
void CExtBarColorButton::SetNotifyValue(LPARAM lParam)
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    if (pNode != NULL)
        pNode->SetLParam(lParam);
    m_lParamCookie = lParam;
}

// Read from the node's flags if there is a node, otherwise from the button's options. The two use
// separate flag constants, so they must not be mixed.
bool CExtBarColorButton::IsDefaultColorItemShown()
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    if (pNode != NULL)
        return (pNode->GetFlags() & nodeFlagShowDefault) != 0;
    return (m_nColorOptions & optionShowDefault) != 0;
}

// Keeps node and member in step. The first argument of ModifyFlags holds the bits to add and the
// second those to remove: showing passes (flag, 0), hiding passes (0, flag).
void CExtBarColorButton::ShowDefaultColorItem(bool bShow)
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    if (pNode != NULL)
        pNode->ModifyFlags(bShow ? DWORD(nodeFlagShowDefault) : 0u, bShow ? 0u : DWORD(nodeFlagShowDefault));
    m_nColorOptions = bShow ? (m_nColorOptions | optionShowDefault) : (m_nColorOptions & ~optionShowDefault);
}

// Follows the same precedence as the default item: node first, then member.
bool CExtBarColorButton::IsCustomColorItemShown()
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    if (pNode != NULL)
        return (pNode->GetFlags() & nodeFlagShowCustom) != 0;
    return (m_nColorOptions & optionShowCustom) != 0;
}

// Updates both stores, as ShowDefaultColorItem does, but with the custom item's flags.
void CExtBarColorButton::ShowCustomColorItem(bool bShow)
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    if (pNode != NULL)
        pNode->ModifyFlags(bShow ? DWORD(nodeFlagShowCustom) : 0u, bShow ? 0u : DWORD(nodeFlagShowCustom));
    m_nColorOptions = bShow ? (m_nColorOptions | optionShowCustom) : (m_nColorOptions & ~optionShowCustom);
}

// The site is offered a copy of the stored text, so what it changes lasts for this call only. The
// final argument tells it which item is meant: false for the default one, true for the custom one.
CString CExtBarColorButton::GetDefaultColorItemText()
{
    CString strText = m_sDefaultColorItemText;
    CExtCustomizeSite* pSite = GetSiteForNode();
    if (pSite != NULL)
        pSite->QueryMenuItemText(this, GetCmdNode(false), strText, false);
    return strText;
}

// NULL is accepted and clears the text.
void CExtBarColorButton::SetDefaultColorItemText(LPCTSTR sText)
{
    m_sDefaultColorItemText = sText != NULL ? sText : _T("");
}

CString CExtBarColorButton::GetCustomColorItemText()
{
    CString strText = m_sCustomColorItemText;
    CExtCustomizeSite* pSite = GetSiteForNode();
    if (pSite != NULL)
        pSite->QueryMenuItemText(this, GetCmdNode(false), strText, true);
    return strText;
}

void CExtBarColorButton::SetCustomColorItemText(LPCTSTR sText)
{
    m_sCustomColorItemText = sText != NULL ? sText : _T("");
}

// Picks the picture in three steps: an icon drawn by the site, a transparent image when there is
// no colour, then a built-in picture chosen by m_nIconKind. Each step works from m_clrSelected;
// the default colour does not affect the icon.
void CExtBarColorButton::RenderColorIcon(CExtCmdIcon& icon)
{
    icon.Empty();
    CExtCustomizeSite* pSite = GetSiteForNode();
    // The site must both report success and leave a non-empty icon. Otherwise the icon is cleared
    // again, so nothing half-drawn carries over into the built-in picture.
    if (pSite != NULL && pSite->RenderColorButtonIcon(this, GetCmdNode(false), m_clrSelected, icon) &&
        !icon.IsEmpty())
        return;
    icon.Empty();
    COLORREF clr = m_clrSelected;
    // COLORREF(-1) stands for no colour and must be caught here, before it reaches the drawing
    // code as if it were a real one.
    if (clr == COLORREF(-1)) {
        // No colour: an empty, fully transparent image.
        icon.m_bmpNormal.CreateFilled(RGB(0, 0, 0), CSize(kIconSide, kIconSide), 0);
        icon.OnChange();
        return;
    }
    switch (m_nIconKind) {
    case iconKindFramed: {
        HICON hIcon = CreateColorFrameIcon(clr);
        if (hIcon != NULL)
            icon.AssignFromIconHandle(hIcon, false);
        break;
    }
    case iconKindLetter: {
        // Only the height is taken from the paint manager's bold font. With no such font the
        // structure stays zeroed and the height falls back to 11 below.
        LOGFONT lf = {};
        CFont& fontBold = g_PaintManagerHolder->m_FontBold;
        if (fontBold.GetSafeHandle() != NULL)
            ::GetObject(fontBold.GetSafeHandle(), sizeof(lf), &lf);
        // LOGFONT heights may be negative, so the sign is dropped before scaling.
        int nHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        if (nHeight == 0)
            nHeight = 11;
        LOGFONT lfLetter = {};
        // One and a half times the interface font, in whole numbers: 11 * 3 / 2 = 16. The minus
        // sign asks GDI for character height rather than cell height.
        lfLetter.lfHeight = -(nHeight * 3 / 2);
        lfLetter.lfWeight = 900;
        lfLetter.lfCharSet = DEFAULT_CHARSET;
        // Smoothing would blend the letter's edges with the magenta background, and those mixed
        // pixels would not match the colour that is later made transparent.
        lfLetter.lfQuality = NONANTIALIASED_QUALITY;
        lstrcpyn(lfLetter.lfFaceName, _T("Times New Roman"), LF_FACESIZE);
        HFONT hFont = ::CreateFontIndirect(&lfLetter);
        if (hFont != NULL) {
            RenderOnMagenta(icon.m_bmpNormal, clr, hFont);
            ::DeleteObject(hFont);
            icon.OnChange();
        }
        break;
    }
    case iconKindBucket:
    case iconKindLetterBitmap: {
        CExtBitmap& bmp = icon.m_bmpNormal;
        UINT nId = m_nIconKind == iconKindBucket ? idBitmapBucket : idBitmapLetter;
        // The current MFC resource module is searched first; the executable is tried only if that
        // load fails.
        if (bmp.LoadFromResource(MAKEINTRESOURCEW(nId), RT_BITMAP, AfxGetResourceHandle(), true) ||
            bmp.LoadFromResource(MAKEINTRESOURCEW(nId), RT_BITMAP, ::GetModuleHandle(NULL), true)) {
            // Has to come before the band is drawn. The other way round, a magenta selection would
            // have its own band made transparent.
            bmp.SetAlphaByColorRange(RGB(255, 0, 255), 0, 0);
            // The colour band under the picture.
            for (int y = 12; y <= 15; y++) {
                // Fills columns 1 to 14 of rows 12 to 15, 14 * 4 = 56 opaque pixels, which leaves
                // the outer columns of a 16-pixel picture untouched.
                for (int x = 1; x <= 14; x++)
                    bmp.SetPixelColorAndAlpha(x, y, clr, 255);
            }
            icon.OnChange();
        }
        break;
    }
    // An icon kind not listed above also ends up here and gets the plain colour icon.
    default: {
        HICON hIcon = CreateColorIcon(clr);
        if (hIcon != NULL)
            icon.AssignFromIconHandle(hIcon, false);
        break;
    }
    }
}

CSize CExtBarColorButton::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    if (IsOnRibbonPage()) {
        CSize size = MeasureRibbonButton(dc, -1);
        // The base layout is bypassed on a ribbon page, so the size is stored here as well as
        // returned.
        SetSize(size);
        return size;
    }
    return CExtBarButton::CalculateLayout(dc, sizePreCalc, bHorz);
}

// Answers with the command ID at every point. The base version would return -3 for a button with a
// menu, or open that menu in help mode.
int CExtBarColorButton::OnHelpHitTest(CPoint point)
{
    (void)point;
    return (int)GetCmdID(true);
}

int CExtBarColorButton::CalculateDropOverEffect(CPoint point, bool bAllowTrackNodePopup)
{
    (void)bAllowTrackNodePopup;
    // Passes false whatever the caller asked for, so the base is not given leave to open a node
    // popup during a drag.
    return CExtBarButton::CalculateDropOverEffect(point, false);
}

// Returns a filled but untracked popup, or NULL if the bar has no window or the popup class does
// not fit. The caller owns the result until a menu accepts it.
CExtPopupColorMenuWnd* CExtBarColorButton::CreateColorPopup()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    CExtPopupMenuWnd* pMenu =
        CExtPopupMenuWnd::InstantiatePopupMenu(pBar->GetSafeHwnd(), RUNTIME_CLASS(CExtPopupColorMenuWnd), this);
    // The instance comes back as a general popup menu. If it is not a colour menu it is deleted
    // here, since no one else holds it; deleting NULL does no harm.
    CExtPopupColorMenuWnd* pPopup = DYNAMIC_DOWNCAST(CExtPopupColorMenuWnd, pMenu);
    if (pPopup == NULL) {
        delete pMenu;
        return NULL;
    }
    CWnd* pTarget = GetCmdTargetWnd();
    // Messages go to the button's command target if it has one, otherwise to the bar.
    pPopup->CreatePopupMenu(pTarget != NULL ? pTarget->GetSafeHwnd() : pBar->GetSafeHwnd());
    // What the colour menu shows and reports: the notify value, its two
    // items with their texts, the default and current colours, the node.
    pPopup->m_lParamCookie = GetNotifyValue();
    pPopup->m_bEnableBtnColorDefault = IsDefaultColorItemShown();
    pPopup->m_bEnableBtnColorCustom = IsCustomColorItemShown();
    // Both colours are fetched through GetButtonColor rather than from the members, so the site
    // has its say before the menu opens.
    pPopup->m_clrDefault = GetButtonColor(false);
    pPopup->m_clrInitial = GetButtonColor(true);
    const CString strDefault = GetDefaultColorItemText();
    // An empty text leaves the caption the popup was created with.
    if (!strDefault.IsEmpty())
        pPopup->m_sBtnTextColorDefault = strDefault;
    const CString strCustom = GetCustomColorItemText();
    if (!strCustom.IsEmpty())
        pPopup->m_sBtnTextColorCustom = strCustom;
    pPopup->m_pNode = GetCmdNode(false);
    return pPopup;
}

// Returns UINT(-1) on every path, so the result does not tell whether the menu opened. Nothing
// happens while the bar is being customized, while the button is disabled, or when its menu is
// already being tracked.
UINT CExtBarColorButton::OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip)
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->IsCustomizeMode() || IsDisabled())
        return UINT(-1);
    if (pBar->IsMenuTrackedFrom(this))
        return UINT(-1);
    // Saved before CancelAllTracking and put back once the popup exists, so the cancelling does
    // not decide the state that tracking starts with.
    bool bMenuTracking = CExtToolControlBar::g_bMenuTracking;
    CExtToolControlBar::CancelAllTracking();
    if (pBar->IsFloating()) {
        HWND hWndTop = CExtControlBar::FindTopLevelWindow(pBar->GetSafeHwnd());
        if (hWndTop != NULL)
            ::SetActiveWindow(hWndTop);
        CFrameWnd* pFrame = pBar->GetDockingFrame();
        if (pFrame != NULL)
            pFrame->BringWindowToTop();
    }
    CExtPopupColorMenuWnd* pPopup = CreateColorPopup();
    if (pPopup == NULL)
        return UINT(-1);
    CExtToolControlBar::g_bMenuTracking = bMenuTracking;
    CRect rcButton = GetRect();
    // TrackPopupMenu works in screen coordinates, while the rectangle and the point arrive
    // relative to the bar.
    pBar->ClientToScreen(&rcButton);
    pBar->ClientToScreen(&point);
    bool bRibbon = IsOnRibbonPage();
    UINT nFlags = GetTrackPopupFlags() | 0x800 | (bRibbon ? 0x100100 : 0x20);
    if (bSelectAny)
        nFlags |= 0x40;
    if (CExtBarButton::g_bMenuExpanded)
        nFlags |= 0x100;
    if (bForKeyTip)
        nFlags |= 0x8000;
    int nIndex = pBar->GetButtonIndex(this);
    CExtToolControlBar::SetTrackingButton(pBar, nIndex);
    pPopup->m_hWndSourceBar = pBar->GetSafeHwnd();
    // The menu can be opened by a key tip, without the mouse over the drop-down part, so its hot
    // flag is set explicitly.
    if (IsSeparatedDropDown())
        m_nOptionFlags |= optionDropDownHot;
    // Set before tracking begins and cleared again below if the popup does not open.
    CExtBarButton::g_pTrackedMenuButton = this;
    if (pPopup->TrackPopupMenu(nFlags, point.x, point.y, &rcButton, pBar,
                               &CExtToolControlBar::OnPaintCombinedArea,
                               NULL, true)) {
        CExtToolControlBar::g_bMenuTracking = true;
        CExtToolControlBar::SetTrackingButton(pBar, nIndex);
    } else {
        // A popup that could not be tracked still belongs to this method, so it is deleted and the
        // tracking state undone. After success it is not touched again.
        delete pPopup;
        CExtBarButton::g_pTrackedMenuButton = NULL;
        CExtToolControlBar::CancelAllTracking();
    }
    return UINT(-1);
}

// Offers the command to the bar, then to the customize site, and stops at the first that reports
// it handled. Otherwise the command target gets the colour menu's final-change message, with the
// colour in WPARAM and the notify value in LPARAM. SendMessage waits, so the handler has finished
// when this returns.
void CExtBarColorButton::OnDeliverCmd()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar != NULL && pBar->OnDeliverButtonCmd(this))
        return;
    CExtCustomizeSite* pSite = GetSiteForNode();
    // Read through GetButtonColor, so the delivered colour is the one the site would show in the
    // menu.
    COLORREF clr = GetButtonColor(true);
    LPARAM lParam = GetNotifyValue();
    if (pSite != NULL && pSite->ForwardVariadicQuery(this, GetCmdNode(false), true, clr, lParam))
        return;
    CWnd* pTarget = GetCmdTargetWnd();
    if (pTarget != NULL && pTarget->GetSafeHwnd() != NULL)
        pTarget->SendMessage(CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally, (WPARAM)clr, lParam);
}

// Uses one of three forms: an item built from the command node, a colour submenu, or plain text if
// the submenu cannot be made or inserted. Returns true only if an item was added.
bool CExtBarColorButton::PutToPopupMenu(CExtPopupMenuWnd* pPopup)
{
    if (pPopup == NULL)
        return false;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return false;
    // The chevron's menu lays items out as buttons.
    const bool bButtonLayout = (pPopup->GetTrackFlags() & 0x10000) != 0;
    // Docked in a frame with an active node: a command item made from the
    // node.
    CExtCustomizeCmdTreeNode* pNode = GetCmdNode(false);
    // This form is final: if the item cannot be built or inserted, the result is false and the
    // submenu is not tried.
    if (pNode != NULL && pBar->m_pDockSite != NULL && !pBar->IsFloating()) {
        CExtPopupMenuWnd::MENUITEMDATA item;
        if (!item.InitFromCmdTreeNode(pBar->m_pDockSite->GetSafeHwnd(), pNode, pNode->GetOwnIndex()))
            return false;
        item.m_pCmdNode = pNode;
        if (bButtonLayout)
            item.m_nFlags3 |= 0x8;
        return pPopup->InsertItemData(-1, item) != NULL;
    }
    // Otherwise the colour submenu: it needs neither a node nor the
    // command's record.
    CString strText;
    CExtCmdItem* pCmdItem = GetCmdItem(false);
    if (pCmdItem != NULL)
        strText = pCmdItem->m_sMenuText;
    // The command's menu text comes first and the button's text second. If both are empty, the
    // plain item at the end uses a single space.
    if (strText.IsEmpty())
        strText = GetText();
    CExtPopupColorMenuWnd* pColorPopup = CreateColorPopup();
    if (pColorPopup != NULL) {
        CExtCmdIcon& icon = GetIconOrEmpty();
        // An empty icon is passed on as NULL instead of creating a handle from it.
        HICON hIcon = icon.IsEmpty() ? NULL : icon.CreateIconHandle();
        // Once inserted, the popup and icon handle are left to the menu. If insertion fails, both
        // are released here before the plain item is tried.
        if (pPopup->InsertPopup(pColorPopup, -1, strText, hIcon)) {
            int nItem = pPopup->GetItemCount() - 1;
            pPopup->SetItemEnabled(nItem, !IsDisabled());
            if (bButtonLayout)
                pPopup->GetItemData(nItem).m_nFlags3 |= 0x8;
            return true;
        }
        if (hIcon != NULL)
            ::DestroyIcon(hIcon);
        delete pColorPopup;
    }
    // Even the submenu failed: a plain text item.
    if (!pPopup->InsertItem(GetCmdID(true), -1, strText.IsEmpty() ? _T(" ") : (LPCTSTR)strText, NULL,
                            GetCmdTargetWnd() != NULL ? GetCmdTargetWnd()->GetSafeHwnd() : NULL))
        return false;
    if (bButtonLayout)
        pPopup->GetItemData(pPopup->GetItemCount() - 1).m_nFlags3 |= 0x8;
    return true;
}
