// Command trees built for menu tests: a node added as its parent's last
// child.
#pragma once
#include <afxwin.h>

#include "ExtCustomizeCmdTreeNode.h"

namespace menutree {

inline CExtCustomizeCmdTreeNode* Child(CExtCustomizeCmdTreeNode& parent, UINT nId, LPCTSTR sText, DWORD dwFlags = 0)
{
    CExtCustomizeCmdTreeNode* pNode = new CExtCustomizeCmdTreeNode(nId, nId, NULL, dwFlags, NULL, sText);
    parent.InsertNode(NULL, pNode);
    return pNode;
}

}  // namespace menutree
