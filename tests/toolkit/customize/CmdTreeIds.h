// The command ids of a command tree node's children, in order: the command
// ids, or the basic ones (GetCmdID(true)).
#pragma once
#include <afxwin.h>

#include "ExtCustomizeCmdTreeNode.h"

#include <vector>

inline std::vector<UINT> ChildCmdIds(const CExtCustomizeCmdTreeNode* pNode, bool bBasic = false)
{
    std::vector<UINT> ids;
    for (int i = 0; pNode != NULL && i < pNode->GetNodeCount(); i++)
        ids.push_back(pNode->ElementAt(i)->GetCmdID(bBasic));
    return ids;
}
