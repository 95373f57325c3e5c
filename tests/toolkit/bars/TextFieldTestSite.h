// A customize site for the field button tests: it records the text-field
// calls it gets and answers as each test asks (verification, spacing,
// list sizes).
#pragma once
#include <afxwin.h>

#include "ExtCustomize.h"

#include <string>
#include <vector>

namespace fieldtest {

class CRecordingFieldSite : public CExtCustomizeSite {
public:
    // Every verification asked: old and new text.
    std::vector<std::pair<std::wstring, std::wstring>> m_verified;
    // Every stored text.
    std::vector<std::wstring> m_stored;
    // A verification refuses new texts that contain this character (0:
    // accept all).
    wchar_t m_cRefused = 0;
    CSize m_sizeSpacing = CSize(2, 1);
    CSize m_sizeDropDown = CSize(0, 0);

    bool OnTextFieldVerify(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode, LPCTSTR sTextOld,
                           LPCTSTR sTextNew) override
    {
        (void)pButton, (void)pNode;
        m_verified.emplace_back(sTextOld != NULL ? sTextOld : L"", sTextNew != NULL ? sTextNew : L"");
        return m_cRefused == 0 || sTextNew == NULL || wcschr(sTextNew, m_cRefused) == NULL;
    }
    void SetTextFieldText(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode, CString& sValue,
                          LPCTSTR sTextNew) override
    {
        m_stored.emplace_back(sTextNew != NULL ? sTextNew : L"");
        CExtCustomizeSite::SetTextFieldText(pButton, pNode, sValue, sTextNew);
    }
    CSize QueryTextFieldSpacing(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode) override
    {
        (void)pButton, (void)pNode;
        return m_sizeSpacing;
    }
    CSize OnTextFieldCalcDropDownSize(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode) override
    {
        (void)pButton, (void)pNode;
        return m_sizeDropDown;
    }
};

} // namespace fieldtest
