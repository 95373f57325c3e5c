// The results tree of a task tab: a child dialog (resource 107) whose tree
// control becomes the host of a column tree. Selection changes, expansions
// and right clicks (and the keys that ask for the context menu) reach the
// owner (the task tab) as WM_TREE_SELCHANGED, WM_TREE_ITEMEXPAND and
// WM_TREE_RCLICK, sent.
#pragma once
#include <afxwin.h>

#include <vector>

#include "ColumnTreeCtrl.h"
#include "ExtWFF.h"
#include "HostedDialog.h"
#include "TreeDialogIds.h"

class CDlgTreeCtrl : public CHostedDialog {
public:
    enum { IDD = IDD_TREE_DIALOG };
    // Height of the inner tree's rows.
    enum : int { kItemHeight = 27 };

    CDlgTreeCtrl();
    ~CDlgTreeCtrl() override = default;

    using CDialog::Create;
    // Creates the dialog (resource 107) as a child of the parent.
    BOOL Create(CWnd* pParent) { return CDialog::Create(IDD, pParent); }

    // Inserts a top-level item at the end, keeps it as the root, selects it.
    HTREEITEM InsertRootItem(LPCTSTR lpszText, int nImage);
    // The same for a root that names two places, "first, second" (second
    // empty: the first alone); drawn narrower than it is, each path is
    // shortened in its middle so that both ends of both stay in sight.
    HTREEITEM InsertPathsRootItem(const std::wstring& first, const std::wstring& second, int nImage);
    // Inserts under the parent (null = the root item) after hInsertAfter
    // (null = last); a non-zero dwData becomes the item's data.
    HTREEITEM InsertItem(LPCTSTR lpszText, int nImage, HTREEITEM hParent, HTREEITEM hInsertAfter,
                         DWORD_PTR dwData);
    // Sets or clears the item's TVIS_BOLD bit (nState TVIS_BOLD or 0).
    void SetItemBold(HTREEITEM hItem, UINT nState);
    // Deletes every child of the item (null = the root item).
    void DeleteChildren(HTREEITEM hItem);
    // Deletes every item, the root included, in slices that let messages
    // sent by other threads through; the owner hears nothing of it.
    void ClearItems();
    // The item's (null = the root's) first column.
    void GetItemLabel(HTREEITEM hItem, CString& strLabel);

    CTreeCtrl& Tree() { return m_ctrlTree.m_Tree; }

    HTREEITEM m_hRootItem = NULL;
    CExtWFF<CColumnTreeCtrl, 1, 1, 1> m_ctrlTree;
    CWnd* m_pOwnerWnd = nullptr;
    // Added to the host's height below the dialog's client (the results pane
    // sets it while its toolbar shows).
    int m_nExtraHeight = 0;

protected:
    // While ClearItems runs: the tree's notifications are not passed on.
    bool m_bClearing = false;
    // The folders in the order they were first opened (when the owner made
    // their rows), every one an item of the tree: the order a clear frees
    // the rows fastest in.
    std::vector<HTREEITEM> m_openedInOrder;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The menu key and Shift+F10 ask the owner for the context menu.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
