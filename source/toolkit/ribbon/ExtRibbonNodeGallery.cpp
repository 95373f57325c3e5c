/*
 * Gives a gallery command one button on a ribbon page and, when the command appears in a menu, a
 * gallery popup as its sub-menu. Three sizes tie the code together: construction and reset give
 * them defaults, copying and archiving carry them along, and each new popup takes its own copy.
 * Page building stops at the node's own button and does not descend to its children. The menu path
 * first searches for the ribbon page behind the menu, and without one the item stays as it was.
 */
#include "ExtRibbonNodeGallery.h"

#include "ExtPaintManagerHolder.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonPage.h"

const CSize CExtRibbonNodeGallery::kDefaultPopupSize(382, 315);
const CSize CExtRibbonNodeGallery::kDefaultPopupMinSize(40, 60);
const CSize CExtRibbonNodeGallery::kDefaultPopupMaxSize(-1, -1);

namespace {

// One size as 8 raw bytes; fewer bytes left is the end of the archive.
void SerializeSize(CArchive& ar, CSize& size)
{
    // Fixed 32-bit values keep the record at 8 bytes whatever the width of the CSize members.
    INT32 arrValues[2] = {(INT32)size.cx, (INT32)size.cy};
    if (ar.IsStoring()) {
        ar.Write(arrValues, sizeof(arrValues));
        return;
    }
    // CArchive::Read reports a short read by its count instead of throwing. Throwing before the
    // assignment leaves the size unchanged.
    if (ar.Read(arrValues, sizeof(arrValues)) != sizeof(arrValues))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    size = CSize(arrValues[0], arrValues[1]);
}

}  // namespace

CExtRibbonNodeGallery::CExtRibbonNodeGallery(UINT nCmdId, CExtCustomizeCmdTreeNode* pParentNode, DWORD dwFlags,
                                             LPCTSTR strTextInToolbar, LPCTSTR strTextInMenu,
                                             LPCTSTR strThirdText, LPARAM lParam)
    : CExtRibbonNode(nCmdId, nCmdId, pParentNode, dwFlags, strTextInToolbar, strTextInMenu, strThirdText, lParam,
                     100, -2, 250)
{
    // Replaces the zero sizes of the member initializers. A derived constructor runs later and can
    // set its own.
    CExtRibbonNodeGallery::ResetRibbonProperties();
}

void CExtRibbonNodeGallery::ResetRibbonProperties()
{
    CExtRibbonNode::ResetRibbonProperties();
    m_sizePopup = kDefaultPopupSize;
    m_sizePopupMin = kDefaultPopupMinSize;
    m_sizePopupMax = kDefaultPopupMaxSize;
}

void CExtRibbonNodeGallery::AssignFrom(const CExtCustomizeCmdTreeNode* pOther)
{
    CExtRibbonNode::AssignFrom(pOther);
    // Each id fills the other when that is 0: 0 and 500 become 500 and 500, while two zeros stay
    // zero.
    if (m_nCmdIdEffective == 0)
        m_nCmdIdEffective = m_nCmdIdBasic;
    if (m_nCmdIdBasic == 0)
        m_nCmdIdBasic = m_nCmdIdEffective;
    const CExtRibbonNodeGallery* pGallery =
        DYNAMIC_DOWNCAST(CExtRibbonNodeGallery, const_cast<CExtCustomizeCmdTreeNode*>(pOther));
    if (pGallery != NULL) {
        m_sizePopup = pGallery->m_sizePopup;
        m_sizePopupMin = pGallery->m_sizePopupMin;
        m_sizePopupMax = pGallery->m_sizePopupMax;
    } else {
        m_sizePopup = kDefaultPopupSize;
        m_sizePopupMin = kDefaultPopupMinSize;
        m_sizePopupMax = kDefaultPopupMaxSize;
    }
}

int CExtRibbonNodeGallery::LookupLevelRule(int nLevel, BYTE* pFlag) const
{
    // Gives the caller a defined flag whatever the base lookup writes.
    if (pFlag != NULL)
        *pFlag = 0;
    return CExtRibbonNode::LookupLevelRule(nLevel, pFlag);
}

CRuntimeClass* CExtRibbonNodeGallery::GetButtonClass() { return RUNTIME_CLASS(CExtRibbonButtonGallery); }

bool CExtRibbonNodeGallery::CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton, bool bCreateOwn)
{
    if (!bCreateOwn)
        return true;
    CExtBarButton* pButton = CreateButton(pPage, pParentButton);
    if (pButton == NULL)
        return false;
    return InsertIntoPage(pPage, pButton);
}

void CExtRibbonNodeGallery::Serialize(CArchive& ar)
{
    CExtRibbonNode::Serialize(ar);
    // Loading and storing share these calls, so their order is the archive format: 24 bytes after
    // the ribbon node's data.
    SerializeSize(ar, m_sizePopup);
    SerializeSize(ar, m_sizePopupMin);
    SerializeSize(ar, m_sizePopupMax);
}

namespace {

// The ribbon page a gallery item's popup belongs to: the receiver when it
// is a page, else the window of the nearest menu up the chain that has one.
CExtRibbonPage* OwnerPageOfMenuItem(HWND hWndCmdRecv, CExtPopupMenuWnd* pMenu)
{
    if (hWndCmdRecv != NULL && ::IsWindow(hWndCmdRecv))
        if (CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, CWnd::FromHandlePermanent(hWndCmdRecv)))
            return pPage;
    // The nearest menu with a live owner window decides, even when that window is no ribbon page
    // and the result is null. Menus without one are passed over.
    for (CExtPopupMenuWnd* p = pMenu; p != NULL; p = p->m_pWndParentMenu) {
        HWND hWndOwner = p->m_hWndNotifyMenuClosed;
        if (CExtRibbonGalleryPopupMenuWnd* pGallery = DYNAMIC_DOWNCAST(CExtRibbonGalleryPopupMenuWnd, p))
            hWndOwner = pGallery->m_hWndOwnerWnd;
        if (hWndOwner == NULL || !::IsWindow(hWndOwner))
            continue;
        return DYNAMIC_DOWNCAST(CExtRibbonPage, CWnd::FromHandlePermanent(hWndOwner));
    }
    return NULL;
}

}  // namespace

void CExtRibbonNodeGallery::OnMenuItemInitialized(CExtPopupMenuWnd::MENUITEMDATA& item, HWND hWndCmdRecv, int nIndex,
                                                  CExtPopupMenuWnd* pWndParentMenu)
{
    (void)nIndex;
    CExtRibbonPage* pPage = OwnerPageOfMenuItem(hWndCmdRecv, pWndParentMenu != NULL ? pWndParentMenu : item.m_pOwner);
    // An item that already has a child window keeps it.
    if (pPage == NULL || item.m_pWndChild != NULL)
        return;
    CExtRibbonGalleryPopupMenuWnd* pPopup = new CExtRibbonGalleryPopupMenuWnd(pPage->GetSafeHwnd(), NULL);
    pPopup->m_sizeChildControl = m_sizePopup;
    pPopup->m_sizeChildControlMin = m_sizePopupMin;
    pPopup->m_sizeChildControlMax = m_sizePopupMax;
    RECT rcMargins = {0, 0, 0, 0};
    if (CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->GetMenuMargins(rcMargins, pPopup);
    // Room for the scroll bar and margins is added to the popup's copy, so the node's size does
    // not grow with each opening: 382 with a 17-pixel bar and margins of 2 and 2 gives 403. The
    // limits are applied afterwards, to the widened size.
    pPopup->m_sizeChildControl.cx += ::GetSystemMetrics(SM_CXVSCROLL) + rcMargins.left + rcMargins.right;
    pPopup->ApplyControlSizeLimits();
    // OwnerPageOfMenuItem climbs this link, so galleries nested in this popup can find the page
    // too.
    pPopup->m_pWndParentMenu = pWndParentMenu != NULL ? pWndParentMenu : item.m_pOwner;
    item.m_pWndChild = pPopup;
    item.m_nCmdID = CExtPopupMenuWnd::idSubMenu;
    // The popup sends its commands to the same receiver as the item that opens it.
    pPopup->SetCommandReceiver(item.GetCmdReceiver());
}
