// The task tree of the main window's "Tasks" pane: a child dialog (resource
// 107) whose tree control is the tree itself, with a root, one node per label
// and one per task. Selection changes and right clicks (and the keys that ask
// for the context menu) reach the owner (the main frame) as
// WM_TREE_SELCHANGED and WM_TREE_RCLICK, sent; the selected
// node is always bold, and showing the dialog announces the selection again.
#pragma once
#include <afxwin.h>

#include "ExtWFF.h"
#include "HostedDialog.h"
#include "TreeDialogIds.h"
#include "TreeLabelEllipsis.h"

class CMyTreeCtrl : public CTreeCtrl {
public:
    CMyTreeCtrl() = default;
    ~CMyTreeCtrl() override = default;
};

class CDlgTreeTab : public CHostedDialog {
public:
    enum { IDD = IDD_TREE_DIALOG };
    enum : int { kItemHeight = 25 };

    CDlgTreeTab();
    ~CDlgTreeTab() override;

    using CDialog::Create;
    // Creates the dialog (resource 107) as a child of the parent.
    BOOL Create(CWnd* pParent) { return CDialog::Create(IDD, pParent); }

    // A label node at the end under the root item, image 0.
    HTREEITEM InsertLabelItem(LPCTSTR lpszText);
    // A task node at the end under the parent; a non-null owner (the task's
    // tab) is stored whole as the item's data.
    HTREEITEM InsertTaskItem(LPCTSTR lpszText, HTREEITEM hParent, int nImage, CWnd* pOwner);

    HTREEITEM m_hRootItem = NULL;
    CExtWFF<CMyTreeCtrl, 1, 1, 1> m_ctrlTree;
    CWnd* m_pOwnerWnd = nullptr;
    // Set: the next selection change is not announced.
    bool m_bMuteSelChange = false;
    CFont m_font;

protected:
    // Task names too long for the pane end in "…" inside it.
    CTreeLabelEllipsis m_labelEllipsis;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The menu key and Shift+F10 ask the owner for the context menu.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The items' background is the dialog's face, the colour around them.
    void MatchItemBackground();
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSysColorChange();
    DECLARE_MESSAGE_MAP()
};
