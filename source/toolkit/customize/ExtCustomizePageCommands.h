// The customize dialog's Commands page: the customize site's command
// categories on the left, the commands of the chosen category on the right
// (a list the user drags commands out of onto toolbars and menus), and the
// chosen command's description below them.
#pragma once
#include <afxwin.h>

#include "ExtCustomizeCommandListBox.h"
#include "ExtCustomizeSite.h"
#include "ExtResPP.h"

class CExtCustomizeCmdTreeNode;

class CExtCustomizePageCommands : public CExtResPP, public CExtCustomizeSite::ICustomizeCategoryEnumSite {
    DECLARE_DYNCREATE(CExtCustomizePageCommands)
public:
    enum : UINT {
        kTemplate = 30193,
        kCaption = 30197,
        kCategoryList = 30207,
        kCommandList = 30208,
        kDescription = 30238,
    };

    CExtCustomizePageCommands();

    // Lists the category's name with its root node as the row's data.
    bool OnCustomizeCategoryEnum(int nIndex, CExtCustomizeCmdTreeNode* pRoot, bool bListed) override;

    BOOL OnInitDialog() override;

    // The root node of the chosen category, null while none is chosen.
    CExtCustomizeCmdTreeNode* GetSelectedCategory() const { return m_pSelectedCategory; }
    LPCTSTR GetProfileName() const { return m_strProfileName; }
    CListBox& GetCategoryList() { return m_wndCategories; }
    CExtCustomizeCommandListBox& GetCommandList() { return m_wndCommands; }
    CStatic& GetDescription() { return m_wndDescription; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Refills both lists from the site and passes the message on to the
    // page's children.
    LRESULT OnSyncContent(WPARAM wParam, LPARAM lParam);
    void OnCategorySelChange();
    void OnCommandSelChange();
    DECLARE_MESSAGE_MAP()

    CListBox m_wndCategories;
    CExtCustomizeCommandListBox m_wndCommands;
    CStatic m_wndDescription;
    CExtCustomizeCmdTreeNode* m_pSelectedCategory;
    CString m_strProfileName;
};
