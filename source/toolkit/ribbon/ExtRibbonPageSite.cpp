// The ribbon page's customize-site part. A ribbon has one command set and
// no customize mode; a page inside a ribbon popup has no customization of
// its own and passes field and colour services to its root page's site.
// The site query carries an address to write to: it is answered only for a
// send from the page's own thread.
#include "ExtRibbonPage.h"

#include "ExtBarColorButton.h"
#include "ExtBarTextFieldButton.h"
#include "ExtControlBar.h"
#include "ExtOwnThreadMessage.h"

// A field or colour service: the root page's site when the page forwards,
// else the site's own default.
#define RIBBON_FORWARD_SITE(Call)                   \
    if (CExtCustomizeSite* pSite = GetForwardSite()) \
        return pSite->Call;                         \
    return CExtCustomizeSite::Call

namespace {

// A chosen value, or a list ended without one, ends the ribbon popups its
// field sits in. A field in a popup's page asks the root page's site
// directly (the page's site is the root's), so the chain to close is that
// of the field's own page; this page's otherwise.
void CloseChainOfField(CExtRibbonPage& page, CExtBarTextFieldButton* pButton)
{
    // A missing button gives a NULL bar, and the downcast passes NULL on, so the case ends at this
    // page's chain.
    CExtToolControlBar* pBar = pButton != NULL ? pButton->GetBar() : NULL;
    CExtRibbonPage* pFieldPage = DYNAMIC_DOWNCAST(CExtRibbonPage, pBar);
    // The field's page counts only while it has a window and sits in a popup.
    if (pFieldPage != NULL && pFieldPage->GetSafeHwnd() != NULL && pFieldPage->IsPopupHosted())
        pFieldPage->ClosePopupChain();
    else
        page.ClosePopupChain();
}

} // namespace

// NULL means that this page answers for itself, either because there is no root or because it is
// the root. Without the second test the root would forward to itself without end.
CExtCustomizeSite* CExtRibbonPage::GetForwardSite()
{
    CExtRibbonPage* pRoot = FindRootPage();
    if (pRoot == NULL || pRoot == this)
        return NULL;
    // The cast yields the site part of the page, so callers reach the root's overrides through the
    // site interface.
    return static_cast<CExtCustomizeSite*>(pRoot);
}

// A popup page hands the question to its root, so that fields in a popup talk to the root's site
// directly. With no root found, the menu bar's own answer is used.
CExtCustomizeSite* CExtRibbonPage::GetCustomizeSite()
{
    if (IsPopupHosted()) {
        if (CExtRibbonPage* pRoot = FindRootPage())
            return pRoot->GetCustomizeSite();
    }
    return CExtMenuControlBar::GetCustomizeSite();
}

// ---- windows, command sets, customize mode ----

CWnd* CExtRibbonPage::GetFrameWindow()
{
    // A forwarding page reports the root's frame, not the popup window around itself.
    if (CExtCustomizeSite* pSite = GetForwardSite())
        return pSite->GetFrameWindow();
    // FromHandle may make a temporary CWnd object, so the answer should be used at once and not
    // stored.
    return GetSafeHwnd() != NULL ? CWnd::FromHandle(::GetParent(m_hWnd)) : NULL;
}

// For a page that does not forward, the customized window is the page itself, or NULL before the
// window exists.
CWnd* CExtRibbonPage::GetCustomizedWindow()
{
    if (CExtCustomizeSite* pSite = GetForwardSite())
        return pSite->GetCustomizedWindow();
    return GetSafeHwnd() != NULL ? this : NULL;
}

// Refuses every drag of a command and touches none of the arguments.
bool CExtRibbonPage::DoDragCommand(CExtCustomizeSite::ICustomizeDropSource* pSource, CExtCustomizeCmdTreeNode* pNodeInitial,
                                   CExtCustomizeCmdTreeNode* pNode, LPCRECT pRectStartDrag)
{
    (void)pSource, (void)pNodeInitial, (void)pNode, (void)pRectStartDrag;
    return false;
}

// Redraws the visible buttons of one command and answers how many there were. A page without a
// window or out of sight answers 0.
int CExtRibbonPage::UpdateCommandButtons(UINT nCmdID, bool bPaintNow)
{
    if (GetSafeHwnd() == NULL || !IsWindowVisible())
        return 0;
    int nCount = 0;
    for (int i = 0; i < GetButtonsCount(); i++) {
        CExtBarButton* pButton = GetButton(i);
        if (pButton == NULL || pButton->GetCmdID(false) != nCmdID || !pButton->IsVisible() ||
            (pButton->GetStyle() & CExtBarButton::styleHidden) != 0)
            continue;
        // A colour button's icon is renewed before the redraw, so that the redraw shows the new
        // one.
        if (pButton->IsKindOf(RUNTIME_CLASS(CExtBarColorButton)))
            static_cast<CExtBarColorButton*>(pButton)->UpdateCmdIcon();
        pButton->RedrawButton(false);
        nCount++;
    }
    // Painting is forced once after the loop, not for each button, and only if something matched.
    if (bPaintNow && nCount > 0)
        UpdateWindow();
    return nCount;
}

// The page is the only bar handled here, so the answer is 1, or 0 when it has no window or is
// invisible.
int CExtRibbonPage::UpdateAllBars()
{
    if (GetSafeHwnd() == NULL || !IsWindowVisible())
        return 0;
    // The states of the commands are brought up to date before the window is painted, so the paint
    // shows them.
    CExtControlBar::DoUpdateCmdUI(this, true);
    UpdateWindow();
    return 1;
}

// The page registers itself as a bar of its own site.
void CExtRibbonPage::OnBarsRegistered() { RegisterBar(this); }

// ---- both hook-sink parts ----

bool CExtRibbonPage::HookWindow(HWND hWnd, bool bRemove, bool bAddToHead)
{
    // A page in a popup takes no new hooks, but a removal still goes through, so a hook set
    // earlier can be taken off.
    if (IsPopupHosted() && !bRemove)
        return false;
    // The site's version is named outright, since the page has hook-sink parts from both bases.
    return CExtCustomizeSite::HookWindow(hWnd, bRemove, bAddToHead);
}

// Sorts a hooked message three ways: the popup-walk messages are left unhandled, the site query is
// answered here, and the rest goes to the menu bar.
bool CExtRibbonPage::DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                                           LPARAM& lParam)
{
    // Returning here keeps these messages from the menu bar's handler below.
    if (nMessage == CExtPopupMenuWnd::g_nMsgPopupNext || nMessage == CExtPopupMenuWnd::g_nMsgPopupPrev)
        return false;
    // The test for 0 keeps a plain WM_NULL from passing as the query should the query's id be 0.
    // wParam holds the address of the site pointer to fill.
    if (nMessage == g_nMsgQueryCustomizeSite && nMessage != 0) {
        // The answer is written to an address: only a send of this thread
        // gets it, and not while a bar is dragged.
        if (wParam == 0 || !ExtIsSentFromOwnThread() || GetSafeHwnd() == NULL ||
            CWnd::FromHandlePermanent(m_hWnd) != this || CExtControlBar::GetDraggedBar() != NULL)
            return false;
        *reinterpret_cast<CExtCustomizeSite**>(wParam) = static_cast<CExtCustomizeSite*>(this);
        // The result 1 together with true tells that the pointer was written. On every refusal
        // above lResult is left untouched.
        lResult = 1;
        return true;
    }
    return CExtMenuControlBar::DispatchHookedMessage(lResult, hWndHooked, nMessage, wParam, lParam);
}

// ---- field services ----

CSize CExtRibbonPage::QueryTextFieldSpacing(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode)
{
    // The macro returns on both of its paths, so no statement placed after it would run. Services
    // with work to do afterwards spell the choice out instead.
    RIBBON_FORWARD_SITE(QueryTextFieldSpacing(pButton, pNode));
}

bool CExtRibbonPage::OnTextFieldVerify(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                       LPCTSTR sTextOld, LPCTSTR sTextNew)
{
    // The verdict comes from the one site that was asked; a refusal by the root is not put to the
    // page's own default.
    RIBBON_FORWARD_SITE(OnTextFieldVerify(pButton, pNode, sTextOld, sTextNew));
}

void CExtRibbonPage::OnTextFieldInplaceTextGet(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                               CString& sValue)
{
    // sValue goes on by reference, so the root writes straight into the caller's string. The
    // macro's return suits a void method because the forwarded call is void too.
    RIBBON_FORWARD_SITE(OnTextFieldInplaceTextGet(pButton, pNode, sValue));
}

// Written without the macro because the popups have to close after the value is set. The value
// goes first: the field may sit in one of the popups about to be closed.
void CExtRibbonPage::SetTextFieldText(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                      CString& sValue, LPCTSTR sTextNew)
{
    if (CExtCustomizeSite* pSite = GetForwardSite())
        pSite->SetTextFieldText(pButton, pNode, sValue, sTextNew);
    else
        CExtCustomizeSite::SetTextFieldText(pButton, pNode, sValue, sTextNew);
    // The field's value was chosen.
    CloseChainOfField(*this, pButton);
}

bool CExtRibbonPage::OnTextFieldWndProcHook(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam,
                                            CEdit& edit, CExtBarTextFieldButton* pButton,
                                            CExtCustomizeCmdTreeNode* pNode)
{
    // lResult is passed on by reference and counts for the caller together with the bool, so both
    // come from the same site.
    RIBBON_FORWARD_SITE(OnTextFieldWndProcHook(lResult, message, wParam, lParam, edit, pButton, pNode));
}

CExtPopupMenuWnd* CExtRibbonPage::OnTextFieldCreateDropPopup(CExtBarTextFieldButton* pButton,
                                                             CExtCustomizeCmdTreeNode* pNode, HWND hWndCmdRecv,
                                                             bool bForMenu)
{
    // The popup made by the answering site is handed back unchanged.
    RIBBON_FORWARD_SITE(OnTextFieldCreateDropPopup(pButton, pNode, hWndCmdRecv, bForMenu));
}

CSize CExtRibbonPage::OnTextFieldCalcDropDownSize(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode)
{
    RIBBON_FORWARD_SITE(OnTextFieldCalcDropDownSize(pButton, pNode));
}

bool CExtRibbonPage::MeasureTextFieldListBox(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                             CListBox& wndListBox, CSize& size)
{
    // The size is an in-out argument, and the caller sees what the answering site made of it.
    RIBBON_FORWARD_SITE(MeasureTextFieldListBox(pButton, pNode, wndListBox, size));
}

void CExtRibbonPage::BuildTextFieldItemIcon(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                            LONG nValue, CExtCmdIcon& icon)
{
    // The icon is filled in by the answering site; nothing is drawn or kept here.
    RIBBON_FORWARD_SITE(BuildTextFieldItemIcon(pButton, pNode, nValue, icon));
}

bool CExtRibbonPage::OnTextFieldListBoxInit(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                            CListBox& wndListBox)
{
    // The list box belongs to the caller, and the site works on it through the reference.
    RIBBON_FORWARD_SITE(OnTextFieldListBoxInit(pButton, pNode, wndListBox));
}

bool CExtRibbonPage::OnTextFieldListBoxSelChange(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                 CListBox& wndListBox)
{
    // A moving selection only informs the site. The popups stay open until the list ends in one of
    // the two methods below.
    RIBBON_FORWARD_SITE(OnTextFieldListBoxSelChange(pButton, pNode, wndListBox));
}

bool CExtRibbonPage::OnTextFieldListBoxSelEndOK(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                CListBox& wndListBox)
{
    // The macro would return before the chain is closed, so the site is chosen by hand here.
    CExtCustomizeSite* pSite = GetForwardSite();
    const bool bResult = pSite != NULL ? pSite->OnTextFieldListBoxSelEndOK(pButton, pNode, wndListBox)
                                       : CExtCustomizeSite::OnTextFieldListBoxSelEndOK(pButton, pNode, wndListBox);
    // The site is told first, while the field and its list still sit in their popups.
    CloseChainOfField(*this, pButton);
    // The answer was kept in a local before the close, so closing the popups has no influence on
    // it.
    return bResult;
}

// Runs the same order as the accepted end: the site first, then the close, then the site's answer.
bool CExtRibbonPage::OnTextFieldListBoxSelEndCancel(CExtBarTextFieldButton* pButton,
                                                    CExtCustomizeCmdTreeNode* pNode, CListBox& wndListBox)
{
    CExtCustomizeSite* pSite = GetForwardSite();
    const bool bResult = pSite != NULL ? pSite->OnTextFieldListBoxSelEndCancel(pButton, pNode, wndListBox)
                                       : CExtCustomizeSite::OnTextFieldListBoxSelEndCancel(pButton, pNode, wndListBox);
    // The list ended: the field's use of the popups is over.
    CloseChainOfField(*this, pButton);
    return bResult;
}

bool CExtRibbonPage::OnTextFieldListBoxClose(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                             CListBox& wndListBox)
{
    // A list that merely closes does not end the popup chain, unlike the two ends of a selection
    // above.
    RIBBON_FORWARD_SITE(OnTextFieldListBoxClose(pButton, pNode, wndListBox));
}

bool CExtRibbonPage::OnTextFieldListBoxQueryStyle(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                  DWORD& dwListBoxStyle)
{
    // The style is passed by reference, so the answering site can change it for the caller.
    RIBBON_FORWARD_SITE(OnTextFieldListBoxQueryStyle(pButton, pNode, dwListBoxStyle));
}

bool CExtRibbonPage::OnTextFieldListBoxItemDraw(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                CListBox& wndListBox, LPDRAWITEMSTRUCT pDIS)
{
    // The owner-draw data is passed on as it came; the device context and item rectangle in it are
    // used by the answering site.
    RIBBON_FORWARD_SITE(OnTextFieldListBoxItemDraw(pButton, pNode, wndListBox, pDIS));
}

bool CExtRibbonPage::OnTextFieldListBoxItemMeasure(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                   CListBox& wndListBox, LPMEASUREITEMSTRUCT pMIS)
{
    // The site reports the item's size by writing into the structure behind pMIS.
    RIBBON_FORWARD_SITE(OnTextFieldListBoxItemMeasure(pButton, pNode, wndListBox, pMIS));
}

bool CExtRibbonPage::OnDateFieldQueryGridAndStyle(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                  CSize& sizeGridMin, CSize& sizeGridMax, DWORD& dwPickerStyle)
{
    // Both grid sizes and the picker style are references, so one call can change them all.
    RIBBON_FORWARD_SITE(OnDateFieldQueryGridAndStyle(pButton, pNode, sizeGridMin, sizeGridMax, dwPickerStyle));
}

bool CExtRibbonPage::OnDateFieldInit(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                     CWnd& wndPicker)
{
    RIBBON_FORWARD_SITE(OnDateFieldInit(pButton, pNode, wndPicker));
}

bool CExtRibbonPage::OnDateFieldNotify(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                       LPVOID pSelectionData)
{
    // A notification from the date picker is passed on without closing the popups.
    RIBBON_FORWARD_SITE(OnDateFieldNotify(pButton, pNode, pSelectionData));
}

CSize CExtRibbonPage::MeasureFieldListBoxMenu(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode)
{
    // Measures through the answering site, so a field in a popup gets the same size as one on the
    // root page.
    RIBBON_FORWARD_SITE(MeasureFieldListBoxMenu(pButton, pNode));
}

bool CExtRibbonPage::OnDateFieldEvent(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                      CWnd& wndPicker)
{
    RIBBON_FORWARD_SITE(OnDateFieldEvent(pButton, pNode, wndPicker));
}

void CExtRibbonPage::OnFieldPopupCreated(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                         CExtPopupMenuWnd* pPopup)
{
    // Only tells the site of the popup; this page keeps no pointer to it.
    RIBBON_FORWARD_SITE(OnFieldPopupCreated(pButton, pNode, pPopup));
}

bool CExtRibbonPage::OnFieldListBoxEvent(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                         CExtPopupMenuWnd* pListBoxMenu)
{
    RIBBON_FORWARD_SITE(OnFieldListBoxEvent(pButton, pNode, pListBoxMenu));
}

// ---- colour services ----

bool CExtRibbonPage::RenderColorButtonIcon(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                           COLORREF clr, CExtCmdIcon& icon)
{
    // The icon and the bool come from the same site, so the caller can tell whether the icon was
    // rendered there.
    RIBBON_FORWARD_SITE(RenderColorButtonIcon(pButton, pNode, clr, icon));
}

bool CExtRibbonPage::OnColorButtonGetColor(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                           bool bSelected, COLORREF& clr)
{
    // bSelected travels on untouched, and the colour is written to the caller's variable.
    RIBBON_FORWARD_SITE(OnColorButtonGetColor(pButton, pNode, bSelected, clr));
}

bool CExtRibbonPage::OnColorButtonSetColor(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                           bool bSelected, COLORREF& clr)
{
    // The colour is a reference here as well, so the answering site may adjust what is being set.
    RIBBON_FORWARD_SITE(OnColorButtonSetColor(pButton, pNode, bSelected, clr));
}

bool CExtRibbonPage::OnColorButtonGetDefaultText(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                 CString& strText)
{
    // The text is written into the caller's string by the answering site.
    RIBBON_FORWARD_SITE(OnColorButtonGetDefaultText(pButton, pNode, strText));
}

bool CExtRibbonPage::OnColorButtonGetCustomText(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                CString& strText)
{
    RIBBON_FORWARD_SITE(OnColorButtonGetCustomText(pButton, pNode, strText));
}

bool CExtRibbonPage::ForwardVariadicQuery(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, bool bFinal,
                                          COLORREF clr, LPARAM lParam)
{
    // Page and root carry the same override, but the root's own call finds no site to forward to,
    // so the query takes one hop and ends in the default.
    RIBBON_FORWARD_SITE(ForwardVariadicQuery(pButton, pNode, bFinal, clr, lParam));
}

bool CExtRibbonPage::OnCustomizeQuery(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, COLORREF clr,
                                      LPARAM lParam, bool bForwarded)
{
    // bForwarded is handed on as received; the hop from page to root does not set it.
    RIBBON_FORWARD_SITE(OnCustomizeQuery(pButton, pNode, clr, lParam, bForwarded));
}

bool CExtRibbonPage::QueryMenuItemText(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                       CString& strText, bool bCustomButton)
{
    // bCustomButton is passed through unchanged, and the text comes back through the reference.
    RIBBON_FORWARD_SITE(QueryMenuItemText(pButton, pNode, strText, bCustomButton));
}
