/*
 * Hosts a single-column list that fills the whole client area and follows its size. Initialisation
 * sets up the column, theme, rows and font, and later size messages refit the list and its column.
 * The font is a member because the list uses its handle without owning it.
 */
#include "DlgDropDown.h"

#include "ExplorerTheme.h"
#include "ProgramBrowseIds.h"

BEGIN_MESSAGE_MAP(CDlgDropDown, CDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgDropDown::CDlgDropDown() : CDialog(IDD_PATH_DROP_DOWN, nullptr) {}

void CDlgDropDown::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PATH_DROP_DOWN_LIST, m_list);
}

BOOL CDlgDropDown::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.InsertColumn(0, L"", LVCFMT_LEFT, 200);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    ApplyExplorerTheme(m_list.m_hWnd);
    // Placeholders; the bar fills the real rows before every showing.
    for (int i = 0; i < 3; ++i)
        m_list.InsertItem(i, L"item");
    m_font.CreateFont(17, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Segoe UI");
    m_list.SetFont(&m_font);
    return TRUE;
}

BOOL CDlgDropDown::PreTranslateMessage(MSG* pMsg)
{
    // Swallowed here because CDialog would turn Enter and Escape into OK and Cancel and end the
    // dialog.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgDropDown::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A size message can arrive before DoDataExchange has attached the list.
    if (m_list.m_hWnd == nullptr)
        return;
    m_list.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
    m_list.SetColumnWidth(0, cx - 4);
}

void CDlgDropDown::OnDestroy()
{
    CDialog::OnDestroy();
    m_font.DeleteObject();
}
