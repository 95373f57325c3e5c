// Command categories: named groups of command nodes that the customize
// dialog's pages list. Each category is a root node (its third text is the
// name) whose children are the category's commands.
#pragma once
#include "ExtCustomizeSite.h"

class CExtCustomizeSite::Category_t {
public:
    enum : int { kindApplication = 0, kindAllCommands = 1, kindNewMenu = 2 };
    enum : BYTE { flagListed = 0x01 };

    // A listed application category with an empty root made by the site.
    Category_t(CExtCustomizeSite* pSite, LPCTSTR strName);
    // Deletes the root with its children.
    ~Category_t();

    CString GetName() const;
    CExtCustomizeCmdTreeNode* GetRoot() const { return m_pRoot; }
    // Keeps the first node of each command id; answers how many stay.
    int RemoveDuplicates();
    // The built-in categories take their names again (the language may
    // have changed); application categories keep theirs.
    void UpdateName();

    CExtCustomizeSite* m_pSite;
    int m_nKind = kindApplication;
    CExtCustomizeCmdTreeNode* m_pRoot;
    BYTE m_nFlags = flagListed;

private:
    Category_t(const Category_t&) = delete;
    Category_t& operator=(const Category_t&) = delete;
};
