// The site's default field services: measuring a combo field's drop-down,
// the images of list and colour items, and taking a field's new text.
#include "ExtCustomizeSite.h"
#include "ExtBarTextFieldButton.h"
#include "ExtCustomizeCmdTreeNode.h"
#include "ExtCustomizeFieldItemIcon.h"
#include "ExtListBoxItemMeasure.h"
#include "ExtPopupMenuWnd.h"

namespace {

// The least width and height of a drop-down in pixels, so an empty list still shows as a small
// box.
const int kDropDownMinimum = 10;
// The drop-down width setting "as wide as the field".
const int kDropDownAsField = -2;

} // namespace

// Works out the size of the drop-down from the node's settings, the work area of the monitor and
// the measured items. The width is either the field's own or that of the widest item; the height
// is the sum of the items, cut at the limit.
bool CExtCustomizeSite::MeasureTextFieldListBox(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                CListBox& wndListBox, CSize& size)
{
    CWnd* pParent = wndListBox.GetParent();
    // Without a parent there is no one to measure the items, so the list box keeps the size it
    // has.
    if (pParent == NULL) {
        CRect rc;
        wndListBox.GetWindowRect(&rc);
        size = rc.Size();
        return true;
    }
    // Without a node the defaults are -1, which means as wide as the content, and 0, which means
    // no height limit.
    int nWidthSetting = pNode != NULL ? pNode->GetDropDownWidth() : -1;
    const int nHeightSetting = pNode != NULL ? pNode->GetDropDownHeight() : 0;
    // "As wide as the field" needs a field. Without a button it falls back to the content width,
    // which also keeps pButton from being used below when it is NULL.
    if (nWidthSetting == kDropDownAsField && pButton == NULL)
        nWidthSetting = -1;
    const bool bAsField = nWidthSetting == kDropDownAsField;

    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromWindow(pParent->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi);
    int nAvailWidth = mi.rcWork.right - mi.rcWork.left;
    int nAvailHeight = mi.rcWork.bottom - mi.rcWork.top;
    if (CExtPopupMenuWnd* pMenu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, pParent)) {
        // Inside a menu the list shares the room with the menu's borders and shadow. A field-wide
        // list skips the width part, as its width is not fitted to the screen.
        const CRect rcMargins = pMenu->GetBorderMargins();
        const int nExtra = pMenu->GetMenuShadowSize();
        if (!bAsField)
            nAvailWidth -= rcMargins.left + rcMargins.right + nExtra;
        nAvailHeight -= rcMargins.top + rcMargins.bottom + nExtra;
    }
    // A positive width setting is an upper bound, not a fixed width. With a setting of 150 and a
    // 17 pixel scroll bar, a widest item of 200 gives 150, while one of 80 gives 97.
    if (nWidthSetting > 0 && nWidthSetting < nAvailWidth)
        nAvailWidth = nWidthSetting;

    int nWidth = bAsField ? pButton->GetSize().cx : 0;
    int nHeightLimit = nHeightSetting;
    if (nHeightLimit > nAvailHeight)
        nHeightLimit = nAvailHeight;
    int nHeight = 0;
    const int nCount = wndListBox.GetCount();
    for (int i = 0; i < nCount; i++) {
        MEASUREITEMSTRUCT mis;
        if (!ExtMeasureListBoxItem(wndListBox, pParent, i, mis))
            continue;
        if (!bAsField && (int)mis.itemWidth > nWidth)
            nWidth = (int)mis.itemWidth;
        // Once the limit is reached the height is settled, but a wider item may still follow, so
        // measuring goes on unless the width is fixed by the field. With a limit of 50 and items
        // of 20 the sum stops at 60 and is cut to 50 below.
        if (nHeightLimit > 0 && nHeight >= nHeightLimit) {
            if (bAsField)
                break;
            continue;
        }
        nHeight += (int)mis.itemHeight;
    }
    if (nHeight < kDropDownMinimum)
        nHeight = kDropDownMinimum;
    if (!bAsField) {
        if (nWidth < kDropDownMinimum)
            nWidth = kDropDownMinimum;
        // Room for a vertical scroll bar is added whether or not one will be needed, and before
        // the cut to the available width.
        nWidth += ::GetSystemMetrics(SM_CXVSCROLL);
        if (nAvailWidth > 0 && nWidth > nAvailWidth)
            nWidth = nAvailWidth;
    }
    // Comes after the minimum, so a limit smaller than kDropDownMinimum wins over it.
    if (nHeightLimit > 0 && nHeight > nHeightLimit)
        nHeight = nHeightLimit;
    size = CSize(nWidth, nHeight);
    return true;
}

void CExtCustomizeSite::BuildTextFieldItemIcon(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                               LONG nValue, CExtCmdIcon& icon)
{
    (void)pNode;
    // Text field buttons show plain colour squares: they carry no item-image
    // kind of their own.
    (void)pButton;
    ExtBuildFieldItemIcon(kExtFieldItemImageSquare, nValue, NULL, icon);
}

// Writes the new text into the caller's string, with NULL stored as empty text.
void CExtCustomizeSite::SetTextFieldText(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                         CString& sValue, LPCTSTR sTextNew)
{
    (void)pButton, (void)pNode;
    sValue = sTextNew != NULL ? sTextNew : L"";
    // The drop-down the text was chosen or typed in closes.
    CExtPopupMenuWnd* pTracked = CExtPopupMenuWnd::GetTrackedMenu();
    // The message is posted, so the menu closes after the current handler has returned and not
    // underneath it.
    if (pTracked != NULL && pTracked->GetSafeHwnd() != NULL)
        ::PostMessageW(pTracked->GetSafeHwnd(), WM_CANCELMODE, 0, 0);
}

bool CExtCustomizeSite::OnTextFieldListBoxSelEndOK(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                   CListBox& wndListBox)
{
    // A toolbar field takes the chosen text itself; a menu's field item
    // (no button) gets it here.
    if (pButton != NULL || pNode == NULL || wndListBox.GetSafeHwnd() == NULL ||
        (wndListBox.GetStyle() & LBS_HASSTRINGS) == 0 || wndListBox.GetCount() <= 0)
        return false;
    const int nSel = wndListBox.GetCurSel();
    // GetCurSel gives LB_ERR, a negative value, when nothing is selected.
    if (nSel < 0)
        return false;
    CString strText;
    wndListBox.GetText(nSel, strText);
    // The node's value string is passed as the target, so the chosen text is stored there, and the
    // call also closes the tracked menu.
    SetTextFieldText(NULL, pNode, pNode->GetValueString(), strText);
    return false;
}
