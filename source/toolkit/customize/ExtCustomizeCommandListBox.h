// The customize dialog's list of command nodes, as far as the nodes need it:
// a node tree adds its nodes through InsertCommand, and asks for the
// profile whose commands the rows show. The Commands page completes the
// class (drawing, command drags).
#pragma once
#include <afxwin.h>

class CExtCustomizeCmdTreeNode;

class CExtCustomizeCommandListBox : public CListBox {
public:
    // Inserts a row for the node at the index (-1 appends); answers the row
    // index, -1 when the node is not listed.
    virtual int InsertCommand(CExtCustomizeCmdTreeNode* pNode, int nIndex) = 0;
    // The command profile whose commands the rows show.
    virtual LPCTSTR GetProfileName() const = 0;
};
