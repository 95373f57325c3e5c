#include "ExtRibbonNodeGallery.h"

#include "ExtRibbonButton.h"
#include "ExtRibbonPage.h"

const CSize CExtRibbonNodeGallery::kDefaultPopupSize(382, 315);
const CSize CExtRibbonNodeGallery::kDefaultPopupMinSize(40, 60);
const CSize CExtRibbonNodeGallery::kDefaultPopupMaxSize(-1, -1);

namespace {

// One size as 8 raw bytes; fewer bytes left is the end of the archive.
void SerializeSize(CArchive& ar, CSize& size)
{
    INT32 arrValues[2] = {(INT32)size.cx, (INT32)size.cy};
    if (ar.IsStoring()) {
        ar.Write(arrValues, sizeof(arrValues));
        return;
    }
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
    SerializeSize(ar, m_sizePopup);
    SerializeSize(ar, m_sizePopupMin);
    SerializeSize(ar, m_sizePopupMax);
}
