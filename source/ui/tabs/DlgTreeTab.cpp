#include "DlgTreeTab.h"

#include "DlgTreeRightClick.h"
#include "ExplorerTheme.h"
#include "ProgramWindowMessages.h"

BEGIN_MESSAGE_MAP(CDlgTreeTab, CHostedDialog)
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CDlgTreeTab::CDlgTreeTab() : CHostedDialog(IDD, nullptr) {}

CDlgTreeTab::~CDlgTreeTab() { m_font.DeleteObject(); }

void CDlgTreeTab::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TREE_DIALOG_TREE, m_ctrlTree);
}

BOOL CDlgTreeTab::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_ctrlTree.GetSafeHwnd() != NULL) {
        m_ctrlTree.SetItemHeight(kItemHeight);
        // Names too long for the pane end in an ellipsis: nothing to scroll
        // sideways to.
        m_ctrlTree.ModifyStyle(TVS_HASLINES, TVS_NOHSCROLL);
        if (m_font.GetSafeHandle() == NULL)
            m_font.CreateFont(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Segoe UI");
        m_ctrlTree.SetFont(&m_font, TRUE);
        ApplyExplorerTheme(m_ctrlTree.GetSafeHwnd());
        MatchItemBackground();
    }
    return TRUE;
}

BOOL CDlgTreeTab::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateTreeMenuKey(m_ctrlTree.GetSafeHwnd(), pMsg, m_pOwnerWnd))
        return TRUE;
    return CHostedDialog::PreTranslateMessage(pMsg);
}

void CDlgTreeTab::MatchItemBackground()
{
    // Where the themed tree lets the dialog's face show through its empty
    // area (Wine), labels on the window colour would sit in boxes of another
    // colour: the items take the face colour, which the tree also erases
    // with where it paints its own background.
    ::SendMessageW(m_ctrlTree.GetSafeHwnd(), TVM_SETBKCOLOR, 0, (LPARAM)::GetSysColor(COLOR_BTNFACE));
}

void CDlgTreeTab::OnSysColorChange()
{
    CDialog::OnSysColorChange();
    if (m_ctrlTree.GetSafeHwnd() != NULL)
        MatchItemBackground();
}

void CDlgTreeTab::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_ctrlTree.GetSafeHwnd() != NULL)
        m_ctrlTree.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgTreeTab::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (!bShow || m_ctrlTree.GetSafeHwnd() == NULL)
        return;
    // Selecting nothing (unannounced) and then the same node again tells the
    // owner once which task is selected.
    HTREEITEM hSelected = m_ctrlTree.GetSelectedItem();
    m_bMuteSelChange = true;
    m_ctrlTree.SelectItem(NULL);
    m_bMuteSelChange = false;
    m_ctrlTree.SelectItem(hSelected);
}

BOOL CDlgTreeTab::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr == NULL || pHdr->hwndFrom != m_ctrlTree.GetSafeHwnd() || pHdr->hwndFrom == NULL)
        return CDialog::OnNotify(wParam, lParam, pResult);
    switch (pHdr->code) {
    case TVN_SELCHANGEDW:
    case TVN_SELCHANGEDA: {
        if (!m_bMuteSelChange)
            SendToTreeOwner(m_pOwnerWnd, WM_TREE_SELCHANGED, 0, 0);
        // The A and W forms agree in the fields read here.
        const NMTREEVIEWW* pTree = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        if (pTree->itemOld.hItem != NULL)
            m_ctrlTree.SetItemState(pTree->itemOld.hItem, 0, TVIS_BOLD);
        if (pTree->itemNew.hItem != NULL)
            m_ctrlTree.SetItemState(pTree->itemNew.hItem, TVIS_BOLD, TVIS_BOLD);
        *pResult = 0;
        return TRUE;
    }
    case NM_CUSTOMDRAW:
        *pResult = m_labelEllipsis.OnCustomDraw(m_ctrlTree.GetSafeHwnd(), reinterpret_cast<NMTVCUSTOMDRAW*>(lParam));
        return TRUE;
    case NM_RCLICK: {
        *pResult = 1;
        HTREEITEM hItem = SelectTreeItemAtMessagePos(m_ctrlTree.GetSafeHwnd());
        SendToTreeOwner(m_pOwnerWnd, WM_TREE_RCLICK, kTreeMenuByClick, (LPARAM)hItem);
        return TRUE;
    }
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

HTREEITEM CDlgTreeTab::InsertLabelItem(LPCTSTR lpszText)
{
    return m_ctrlTree.InsertItem(lpszText, 0, 0, m_hRootItem != NULL ? m_hRootItem : TVI_ROOT, TVI_LAST);
}

HTREEITEM CDlgTreeTab::InsertTaskItem(LPCTSTR lpszText, HTREEITEM hParent, int nImage, CWnd* pOwner)
{
    HTREEITEM hItem = m_ctrlTree.InsertItem(lpszText, nImage, nImage, hParent != NULL ? hParent : TVI_ROOT, TVI_LAST);
    if (hItem != NULL && pOwner != nullptr)
        m_ctrlTree.SetItemData(hItem, reinterpret_cast<DWORD_PTR>(pOwner));
    return hItem;
}
