// Turning a ribbon node tree into the bar buttons of a ribbon page: each
// button sits in the page's flat list and under its group button.
#include "ExtRibbonNodes.h"

#include "ExtBarButton.h"
#include "ExtCustomizeSite.h"
#include "ExtRibbonPage.h"

namespace {
bool IsHiddenNode(const CExtCustomizeCmdTreeNode* pNode)
{
    return (pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagHidden) != 0;
}

// Deletes a button made for a subtree that could not be completed. Its
// children stay on the page: they lose the link to it, and its parent
// forgets it.
void DiscardButton(CExtBarButton* pButton)
{
    // Callers may pass null: CreateButtons has no button of its own when bCreateOwn is false, and
    // CreateButton can fail before one exists.
    if (pButton == NULL)
        return;
    for (int i = 0; i < pButton->GetChildButtonCount(); i++) {
        if (CExtBarButton* pChild = pButton->GetChildButton(i))
            pChild->SetParentButton(NULL);
    }
    // The parent must drop its pointer before the delete, or its child list would keep a dangling
    // entry. A button that names a parent but is not in that parent's list skips the removal.
    if (CExtBarButton* pParent = pButton->GetParentButton()) {
        const int nIndex = pParent->GetChildButtonIndex(pButton);
        if (nIndex >= 0)
            pParent->RemoveChildButtons(nIndex, 1, false);
    }
    delete pButton;
}
} // namespace

CExtBarButton* CExtRibbonNode::CreateButton(CExtToolControlBar* pBar, CExtBarButton* pParentButton)
{
    CExtBarButton* pButton = NULL;
    try {
        const DWORD dwFlags = GetFlags();
        // Asked once per button, because several overrides also reset the node or empty its level
        // rules as a side effect.
        CRuntimeClass* pClass = GetButtonClass();
        const UINT nCmdId = GetCmdID(false);
        UINT nCmdIdEffective = GetCmdID(true);
        // An effective id of 0 takes the basic one: 500 and 0 become 500 and 500. The opposite
        // case, 0 and 500, stays as it is.
        if (nCmdId != 0 && nCmdIdEffective == 0)
            nCmdIdEffective = nCmdId;
        if (pClass != NULL) {
            CObject* pObject = pClass->CreateObject();
            // The cast gives null both for a failed creation and for an object of another class;
            // deleting pObject covers both, since deleting null does nothing.
            pButton = DYNAMIC_DOWNCAST(CExtBarButton, pObject);
            if (pButton == NULL) {
                delete pObject;
                return NULL;
            }
            pButton->SetBar(pBar);
            const bool bHasId = nCmdId != 0 || nCmdIdEffective != 0;
            if (bHasId) {
                pButton->SetCmdID(nCmdId, false);
                pButton->SetCmdID(nCmdIdEffective, true);
            }
            // A node without ids is not linked to its button here. The MDI buttons node has both
            // ids 0 and still needs the link, hence the kind-of test.
            if (bHasId || IsKindOf(RUNTIME_CLASS(CExtRibbonNodeMdiRightButtons))) {
                pButton->SetCmdNodeInitial(this);
                pButton->SetCmdNodeActive(this);
            }
            if ((dwFlags & nodeFlagSeparatedDropDown) != 0)
                pButton->SetSeparatedDropDown(true);
            // The first argument of ModifyStyle adds styles, the second removes them.
            if ((dwFlags & nodeFlagHidden) != 0)
                pButton->ModifyStyle(CExtBarButton::styleHidden, 0);
            else
                pButton->ModifyStyle(0, CExtBarButton::styleHidden);
        } else {
            CExtCustomizeSite* pSite = pBar != NULL ? pBar->GetCustomizeSite() : NULL;
            if (pSite != NULL)
                pButton = pSite->CreateBarButtonForNode(pBar, this, this);
        }
        // Linking to the parent comes last, so the early return above never leaves a deleted
        // button in the parent's list.
        if (pButton != NULL && pParentButton != NULL)
            pParentButton->AppendChildButton(pButton);
        return pButton;
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    DiscardButton(pButton);
    return NULL;
}

// The caller gives up the button either way: the page has it after true, and it is deleted after
// false, so it must not be touched again.
bool CExtRibbonNode::InsertIntoPage(CExtRibbonPage* pPage, CExtBarButton* pButton)
{
    if (pPage != NULL && pButton != NULL && pPage->InsertButtonObject(-1, pButton, false))
        return true;
    DiscardButton(pButton);
    return false;
}

// Stops at the first child that fails; buttons that earlier siblings placed on the page stay
// there. Children that are not ribbon nodes are passed over.
bool CExtRibbonNode::CreateChildButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton, bool bSkipHidden)
{
    for (int i = 0; i < GetNodeCount(); i++) {
        CExtRibbonNode* pChild = DYNAMIC_DOWNCAST(CExtRibbonNode, ElementAt(i));
        if (pChild == NULL || (bSkipHidden && IsHiddenNode(pChild)))
            continue;
        if (!pChild->CreateButtons(pPage, pParentButton, true))
            return false;
    }
    return true;
}

bool CExtRibbonNode::CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton, bool bCreateOwn)
{
    CExtCustomizeCmdTreeNode* pParent = GetParentNode();
    // Children of a sub-menu node are not page buttons, so skipping them counts as success.
    if (pParent != NULL && (pParent->GetFlags() & nodeFlagFromSubMenu) != 0)
        return true;
    CExtBarButton* pOwn = NULL;
    if (bCreateOwn) {
        // Made before the children so that they can link to it, but inserted after them: a group G
        // with buttons A and B gives the page A, B, G.
        pOwn = CreateButton(pPage, pParentButton);
        if (pOwn == NULL)
            return false;
    }
    // A quick access button shows no nested buttons.
    const bool bInQuickAccess =
        pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeQuickAccessButtonsCollection));
    // Hidden children are left out only directly under a top-level button. Deeper down they get a
    // button that carries the hidden style.
    if (!bInQuickAccess && !CreateChildButtons(pPage, pOwn, pParentButton == NULL)) {
        DiscardButton(pOwn);
        return false;
    }
    return pOwn == NULL || InsertIntoPage(pPage, pOwn);
}

bool CExtRibbonNodeQuickAccessButtonsCollection::CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton,
                                                               bool bCreateOwn)
{
    (void)pParentButton;
    (void)bCreateOwn;
    // Hidden commands get buttons too, marked hidden by CreateButton.
    return CreateChildButtons(pPage, NULL, false);
}

bool CExtRibbonNodeTabPageCollection::CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton,
                                                    bool bCreateOwn)
{
    (void)pParentButton;
    (void)bCreateOwn;
    return CreateChildButtons(pPage, NULL, false);
}

bool CExtRibbonNodeRightButtonsCollection::CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton,
                                                         bool bCreateOwn)
{
    (void)bCreateOwn;
    return CreateChildButtons(pPage, NULL, pParentButton == NULL);
}

bool CExtRibbonNodeTabPage::CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton, bool bCreateOwn)
{
    // A tab page outside a collection cannot be selected or shown, so this counts as failure.
    if (GetParentNode() == NULL)
        return false;
    CExtBarButton* pTab = bCreateOwn ? CreateButton(pPage, NULL) : NULL;
    if (bCreateOwn && pTab == NULL)
        return false;
    // Only the selected page shows its groups.
    if (IsSelectedPage() && !CreateChildButtons(pPage, NULL, pParentButton == NULL)) {
        DiscardButton(pTab);
        return false;
    }
    if (pTab == NULL)
        return true;
    // Repeated here because CreateButton leaves out the node link when both ids are 0, which a tab
    // page may have.
    pTab->SetCmdNodeInitial(this);
    pTab->SetCmdNodeActive(this);
    return InsertIntoPage(pPage, pTab);
}
