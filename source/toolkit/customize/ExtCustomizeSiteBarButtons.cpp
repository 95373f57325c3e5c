// The bar buttons the customize site makes for command nodes (fields,
// colour, check and radio buttons by the command and the node) and the
// refresh of the registered bars' buttons.
#include "ExtBarCheckBoxButton.h"
#include "ExtBarColorButton.h"
#include "ExtBarDateFieldButton.h"
#include "ExtBarRadioBoxButton.h"
#include "ExtBarTextFieldButton.h"
#include "ExtCmdItem.h"
#include "ExtCustomize.h"
#include "ExtMenuControlBar.h"
#include "ExtToolControlBar.h"

namespace {

// Command-record kinds of fields (state patterns).
const DWORD kRecordDateField = 0x10000400;
// Contains the 0x400 bit of the text pattern (0x1400 = 0x1000 + 0x400), so a combo field matches
// the text pattern as well.
const DWORD kRecordComboField = 0x1400;
const DWORD kRecordTextField = 0x400;

// Every bit of the pattern must be set: flags of 0x400 tested against 0x1400 leave 0x400, which is
// no match. A missing command matches nothing.
bool HasPattern(const CExtCmdItem* pCmdItem, DWORD dwPattern)
{
    return pCmdItem != NULL && (pCmdItem->m_dwStateFlags & dwPattern) == dwPattern;
}

} // namespace

// The command's record decides first, then the node's flags, and the bar makes the button when
// neither selects a kind. The result is NULL without a bar or active node, or when the bar makes
// nothing.
CExtBarButton* CExtCustomizeSite::CreateBarButtonForNode(CExtToolControlBar* pBar,
                                                         CExtCustomizeCmdTreeNode* pNodeInitial,
                                                         CExtCustomizeCmdTreeNode* pNodeActive)
{
    if (pBar == NULL || pNodeActive == NULL)
        return NULL;
    const UINT nCmdID = pNodeActive->GetCmdID(false);
    CExtCmdItem* pCmdItem = GetCustomizedCommand(nCmdID);
    const DWORD dwNodeFlags = pNodeActive->GetFlags();
    CExtBarButton* pButton = NULL;
    CExtBarColorButton* pColorButton = NULL;
    CExtBarTextFieldButton* pField = NULL;
    // The date test must come first: 0x10000400 includes the 0x400 bit, so a date field would
    // otherwise be made as a plain text field.
    if (HasPattern(pCmdItem, kRecordDateField)) {
        CExtBarDateFieldButton* pDate = new CExtBarDateFieldButton(pNodeActive->GetTextFieldWidth(), pBar, nCmdID);
        pDate->m_nDropDownWidth = pNodeActive->GetDropDownWidth();
        pField = pDate;
    } else if (HasPattern(pCmdItem, kRecordTextField)) {
        // The first argument tells a combo field from a plain one: true for flags holding 0x1400,
        // false for 0x400 alone.
        pField = new CExtBarTextFieldButton(HasPattern(pCmdItem, kRecordComboField), pNodeActive->GetTextFieldWidth(),
                                            pBar, nCmdID);
        pField->m_nDropDownWidth = pNodeActive->GetDropDownWidth();
        pField->m_nDropDownHeightMax = pNodeActive->GetDropDownHeight();
    } else if ((dwNodeFlags & CExtCustomizeCmdTreeNode::nodeFlagColorButton) != 0) {
        if (pCmdItem != NULL)
            pNodeActive->ResetIcon();
        // Both colours as the site answers them, 0 when it does not.
        COLORREF clrDefault = 0, clrSelected = 0;
        // No button exists yet, hence the NULL; the bool asks for the default colour with false
        // and the selected one with true.
        OnColorButtonGetColor(NULL, pNodeActive, false, clrDefault);
        OnColorButtonGetColor(NULL, pNodeActive, true, clrSelected);
        pColorButton = new CExtBarColorButton(pBar, nCmdID, 0, clrDefault, clrSelected, pNodeActive->GetLParam());
        pButton = pColorButton;
    } else if ((dwNodeFlags & CExtCustomizeCmdTreeNode::nodeFlagCheckBox) != 0) {
        pButton = new CExtBarCheckBoxButton(pBar, nCmdID);
    } else if ((dwNodeFlags & CExtCustomizeCmdTreeNode::nodeFlagRadioBox) != 0) {
        pButton = new CExtBarRadioBoxButton(pBar, nCmdID);
    } else {
        pButton = pBar->OnCreateBarCommandBtn(nCmdID, 0);
    }
    if (pField != NULL) {
        // Applies to date and text fields alike, since both arrive here through pField.
        pField->SetReadOnly((dwNodeFlags & CExtCustomizeCmdTreeNode::nodeFlagTextFieldReadOnly) != 0);
        pButton = pField;
    }
    if (pButton == NULL)
        return NULL;
    // Carries the button's own layout restriction over to the active node's flags.
    if (pButton->IsNoRotateVerticalLayout())
        pNodeActive->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagNoRotateVertical);
    if (pNodeInitial != NULL)
        pButton->SetCmdNodeInitial(pNodeInitial);
    // Properties come from the initial node when there is one, else from the active node. The
    // active node is attached only after this call.
    pButton->OnCustomizeUpdateProps(pNodeInitial != NULL ? pNodeInitial : pNodeActive);
    pButton->SetCmdNodeActive(pNodeActive);
    // Flags are read afresh because dwNodeFlags was copied before the node was modified above. The
    // style is set or removed explicitly, so the node's flag overrides whatever the button had.
    if ((pNodeActive->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagHidden) != 0)
        pButton->ModifyStyle(CExtBarButton::styleHidden);
    else
        pButton->ModifyStyle(0, CExtBarButton::styleHidden);
    // Left until last, when the button has its nodes and style.
    if (pColorButton != NULL)
        pColorButton->UpdateCmdIcon();
    return pButton;
}

// Replaces the list's contents with the registered bars that have a live window and are visible,
// followed by the menu bar.
void CExtCustomizeSite::GetVisibleBars(BarList_t& listBars)
{
    listBars.RemoveAll();
    const auto add = [&listBars](CControlBar* pBar) {
        // IsWindow rejects a handle whose window is already gone, and Find keeps a menu bar that
        // is also registered from being listed twice.
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL && ::IsWindow(pBar->GetSafeHwnd()) && pBar->IsVisible() &&
            listBars.Find(pBar) == NULL)
            listBars.AddTail(pBar);
    };
    for (POSITION pos = m_mapBars.GetStartPosition(); pos != NULL;) {
        CControlBar* pBar = NULL;
        BarRecord_t* pRecord = NULL;
        m_mapBars.GetNextAssoc(pos, pBar, pRecord);
        add(pBar);
    }
    add(m_pMenuBar);
}

// Returns the number of buttons redrawn, not bars: a command shown twice on one bar and once on
// another gives 3.
int CExtCustomizeSite::UpdateCommandButtons(UINT nCmdID, bool bPaintNow)
{
    BarList_t listBars;
    GetVisibleBars(listBars);
    int nCount = 0;
    for (POSITION pos = listBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pControlBar = listBars.GetNext(pos);
        // Other kinds of bar have no button list to search here; classes derived from the tool bar
        // pass the test.
        if (!pControlBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)))
            continue;
        CExtToolControlBar* pBar = static_cast<CExtToolControlBar*>(pControlBar);
        bool bFound = false;
        for (int i = 0; i < pBar->GetButtonsCount(); i++) {
            CExtBarButton* pButton = pBar->GetButton(i);
            if (pButton == NULL || pButton->GetCmdID(false) != nCmdID || !pButton->IsVisible() ||
                (pButton->GetStyle() & CExtBarButton::styleHidden) != 0)
                continue;
            // Colour buttons refresh their icon before the redraw, so that the redraw shows the
            // current one.
            if (pButton->IsKindOf(RUNTIME_CLASS(CExtBarColorButton)))
                static_cast<CExtBarColorButton*>(pButton)->UpdateCmdIcon();
            pButton->RedrawButton(false);
            bFound = true;
            nCount++;
        }
        // Painting is forced once per bar after its buttons are done, and only on bars where the
        // command was found.
        if (bFound && bPaintNow)
            pBar->UpdateWindow();
    }
    return nCount;
}

// Returns the number of visible bars handled, whatever their kind.
int CExtCustomizeSite::UpdateAllBars()
{
    BarList_t listBars;
    GetVisibleBars(listBars);
    int nCount = 0;
    for (POSITION pos = listBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = listBars.GetNext(pos);
        // Command states are updated before UpdateWindow, so that the paint shows the new states.
        // Bars of other classes are only painted.
        if (pBar->IsKindOf(RUNTIME_CLASS(CExtControlBar)))
            CExtControlBar::DoUpdateCmdUI(static_cast<CExtControlBar*>(pBar), true);
        pBar->UpdateWindow();
        nCount++;
    }
    return nCount;
}
