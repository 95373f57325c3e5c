#include "DlgTreeCtrl.h"

#include "DlgTreeRightClick.h"
#include "ProgramWindowMessages.h"
#include "ShortenedPath.h"
#include "ResultIconList.h"
#include "TreeClearInSlices.h"

BEGIN_MESSAGE_MAP(CDlgTreeCtrl, CHostedDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgTreeCtrl::CDlgTreeCtrl() : CHostedDialog(IDD, nullptr) {}

void CDlgTreeCtrl::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TREE_DIALOG_TREE, m_ctrlTree);
}

BOOL CDlgTreeCtrl::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_openedInOrder.clear();
    CTreeCtrl& tree = Tree();
    if (tree.GetSafeHwnd() != NULL) {
        // The column tree made its children before it took over control
        // 1007's procedure: they ask again which form of notifications it wants.
        const WPARAM wHost = (WPARAM)m_ctrlTree.GetSafeHwnd();
        tree.SendMessage(WM_NOTIFYFORMAT, wHost, NF_REQUERY);
        m_ctrlTree.GetHeaderCtrl().SendMessage(WM_NOTIFYFORMAT, wHost, NF_REQUERY);
        tree.ModifyStyle(0, TVS_HASBUTTONS | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT);
        tree.SetItemHeight(kItemHeight);
        // Items show the shell's small icon of their file type: the tree
        // leaves room for it, the column tree draws it (ResultIconList).
        if (HIMAGELIST hIcons = ResultIconList::RoomList())
            ::SendMessageW(tree.GetSafeHwnd(), TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)hIcons);
    }
    return TRUE;
}

BOOL CDlgTreeCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateTreeMenuKey(Tree().GetSafeHwnd(), pMsg, m_pOwnerWnd))
        return TRUE;
    return CHostedDialog::PreTranslateMessage(pMsg);
}

void CDlgTreeCtrl::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // The host's border lies outside the dialog.
    if (m_ctrlTree.GetSafeHwnd() != NULL)
        m_ctrlTree.SetWindowPos(NULL, -1, -1, cx + 2, cy + m_nExtraHeight + 2, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDlgTreeCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr == NULL || pHdr->idFrom != IDC_TREE_DIALOG_TREE)
        return CDialog::OnNotify(wParam, lParam, pResult);
    if (m_bClearing) {
        *pResult = 0;
        return TRUE;
    }
    switch (pHdr->code) {
    case TVN_SELCHANGEDW:
    case TVN_SELCHANGEDA:
        SendToTreeOwner(m_pOwnerWnd, WM_TREE_SELCHANGED, 0, 0);
        *pResult = 0;
        return TRUE;
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDINGA: {
        // The A and W forms agree in the fields read here.
        const NMTREEVIEWW* pTree = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        const HTREEITEM hItem = pTree->itemNew.hItem;
        if ((pTree->action & 0x0003) == TVE_EXPAND && hItem != NULL &&
            (Tree().GetItemState(hItem, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE) == 0)
            m_openedInOrder.push_back(hItem);
        SendToTreeOwner(m_pOwnerWnd, WM_TREE_ITEMEXPAND, pTree->action, (LPARAM)pTree->itemNew.hItem);
        *pResult = FALSE;
        return TRUE;
    }
    case NM_RCLICK: {
        *pResult = 1;
        HTREEITEM hItem = SelectTreeItemAtMessagePos(Tree().GetSafeHwnd());
        SendToTreeOwner(m_pOwnerWnd, WM_TREE_RCLICK, kTreeMenuByClick, (LPARAM)hItem);
        return TRUE;
    }
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

HTREEITEM CDlgTreeCtrl::InsertRootItem(LPCTSTR lpszText, int nImage)
{
    m_hRootItem = Tree().InsertItem(lpszText, nImage, nImage, TVI_ROOT, TVI_LAST);
    if (m_hRootItem != NULL)
        Tree().SelectItem(m_hRootItem);
    return m_hRootItem;
}

HTREEITEM CDlgTreeCtrl::InsertPathsRootItem(const std::wstring& first, const std::wstring& second, int nImage)
{
    const std::wstring text = second.empty() ? first : first + L", " + second;
    const HTREEITEM hRoot = InsertRootItem(text.c_str(), nImage);
    m_ctrlTree.m_labelFitter = [hRoot, text, first, second](HDC hdc, HTREEITEM hItem, const std::wstring& label,
                                                            int width) {
        // An item that took over a deleted root's handle keeps its own label.
        if (hItem != hRoot || label != text)
            return label;
        return second.empty() ? ShortenPathToWidth(hdc, first, width)
                              : ShortenPathPairToWidth(hdc, first, second, width);
    };
    return hRoot;
}

HTREEITEM CDlgTreeCtrl::InsertItem(LPCTSTR lpszText, int nImage, HTREEITEM hParent, HTREEITEM hInsertAfter,
                                   DWORD_PTR dwData)
{
    // The data goes in with the item: every later message about an item
    // makes the tree view look its handle up among all its items.
    const UINT nMask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | (dwData != 0 ? TVIF_PARAM : 0);
    return Tree().InsertItem(nMask, lpszText, nImage, nImage, 0, 0, (LPARAM)dwData,
                             hParent != NULL ? hParent : m_hRootItem, hInsertAfter != NULL ? hInsertAfter : TVI_LAST);
}

void CDlgTreeCtrl::SetItemBold(HTREEITEM hItem, UINT nState)
{
    Tree().SetItemState(hItem, nState & TVIS_BOLD, TVIS_BOLD);
}

void CDlgTreeCtrl::DeleteChildren(HTREEITEM hItem)
{
    CTreeCtrl& tree = Tree();
    HTREEITEM hChild = tree.GetChildItem(hItem != NULL ? hItem : m_hRootItem);
    while (hChild != NULL) {
        HTREEITEM hNext = tree.GetNextSiblingItem(hChild);
        // A child with rows of its own may be (or hold) an opened folder:
        // the list of opened folders would name a deleted item.
        if (tree.GetChildItem(hChild) != NULL)
            m_openedInOrder.clear();
        tree.DeleteItem(hChild);
        hChild = hNext;
    }
}

void CDlgTreeCtrl::ClearItems()
{
    m_hRootItem = NULL;
    // Closing folders on the way moves the selection and announces
    // collapses: nothing the owner has to act on.
    m_bClearing = true;
    // Drawing off: the tree view then does not lay the remaining rows out
    // and repaint them after each deletion (a clear of a large open tree
    // with drawing on never ended; with it off it was as quick as a fill).
    CTreeCtrl& tree = Tree();
    const std::vector<HTREEITEM> openedInOrder = std::move(m_openedInOrder);
    m_openedInOrder.clear();
    tree.SetRedraw(FALSE);
    ClearTreeInSlices(tree, openedInOrder);
    tree.SetRedraw(TRUE);
    m_bClearing = false;
}

void CDlgTreeCtrl::GetItemLabel(HTREEITEM hItem, CString& strLabel)
{
    const CString strText = Tree().GetItemText(hItem != NULL ? hItem : m_hRootItem);
    const int nTab = strText.Find(L'\t');
    strLabel = nTab < 0 ? strText : strText.Left(nTab);
}
