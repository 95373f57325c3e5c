#include "DlgPathOv.h"

#include "ProgramBrowseIds.h"
#include "ShortenedPath.h"

BEGIN_MESSAGE_MAP(CDlgPathOv, CHostedDialog)
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CTLCOLOR()
ON_EN_KILLFOCUS(IDC_PATH_BAR_EDIT, OnEditKillFocus)
ON_MESSAGE(2058, OnAnswerZero)
ON_MESSAGE(2059, OnAnswerZero)
END_MESSAGE_MAP()

namespace {

const COLORREF kEnabledBack = RGB(239, 250, 207);
const COLORREF kDisabledBack = RGB(243, 243, 243);
const COLORREF kBaseLine = RGB(214, 214, 214);
const COLORREF kUsageHigh = RGB(224, 100, 100);
const COLORREF kUsageNormal = RGB(150, 150, 254);
const COLORREF kHintText = RGB(150, 150, 150);
const COLORREF kGreenKey = RGB(0, 255, 0);
// The room a list row leaves beside its text.
const int kRowTextMargins = 8;

// Two horizontal lines just above the bottom edge, from left to right (the
// last pixel excluded).
void DrawBottomLines(HDC dc, const RECT& client, int right, COLORREF colour)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    for (int y = client.bottom - 1; y >= client.bottom - 2; --y) {
        MoveToEx(dc, client.left, y, nullptr);
        LineTo(dc, right, y);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

}  // namespace

CDlgPathOv::CDlgPathOv() : CHostedDialog(IDD_PATH_BAR, nullptr)
{
    // The bar is one stop of its tab's focus order: Tab leaves the path.
    m_bTabLeavesDialog = true;
    m_enabledBrush.CreateSolidBrush(kEnabledBack);
    m_disabledBrush.CreateSolidBrush(kDisabledBack);
    m_font.CreateFont(18, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Segoe UI");
}

CDlgPathOv::~CDlgPathOv()
{
    if (m_dropDown.m_hWnd != nullptr)
        m_dropDown.DestroyWindow();
}

BOOL CDlgPathOv::CreateBar(CWnd* pParent) { return Create(IDD_PATH_BAR, pParent); }

BOOL CDlgPathOv::OnInitDialog()
{
    // The arrows come with the window, not with the object: a task tab holds
    // two bars from its start but makes their windows only when it is first
    // shown, and loading the images took longer than the rest of the tab.
    if (m_arrows.m_hImageList == nullptr) {
        m_arrows.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 3);
        const UINT bitmaps[3] = {IDB_PATH_ARROW_NORMAL, IDB_PATH_ARROW_HOT, IDB_PATH_ARROW_PRESSED};
        for (UINT id : bitmaps) {
            CBitmap bitmap;
            if (bitmap.LoadBitmap(id))
                m_arrows.Add(&bitmap, kGreenKey);
        }
    }
    // The tooltip is made when the pointer first reaches the bar
    // (PreTranslateMessage): every task tab has two bars, and a top-level
    // tip window each would slow the start with many tasks.
    return TRUE;
}

void CDlgPathOv::SetPath(LPCTSTR text)
{
    m_path = text != nullptr ? text : L"";
    m_pathW = m_path.GetString();
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.UpdateTipText(m_path.GetString(), this);
    Repaint();
}

void CDlgPathOv::Repaint()
{
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

BOOL CDlgPathOv::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN) {
        const bool pointer = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
        if (pointer && m_toolTip.m_hWnd == nullptr && m_toolTip.Create(this) && !ListOpen())
            m_toolTip.AddTool(this, m_path.GetString());
        if (m_toolTip.m_hWnd != nullptr)
            m_toolTip.RelayEvent(pMsg);
        return CHostedDialog::PreTranslateMessage(pMsg);
    }
    const bool toEdit = m_edit.m_hWnd != nullptr && pMsg->hwnd == m_edit.m_hWnd;
    if (toEdit && pMsg->wParam == VK_RETURN) {
        EndEdit(false);
        return TRUE;
    }
    if (toEdit && pMsg->wParam == VK_ESCAPE) {
        EndEdit(true);
        return TRUE;
    }
    if (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN) {
        // Open the list as a click on the arrow would, then let it move its
        // selection.
        if (!ListOpen())
            OpenList();
        if (ListOpen())
            m_dropDown.m_list.SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    }
    return CHostedDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgPathOv::OnEraseBkgnd(CDC* pDC)
{
    if (pDC != nullptr)
        Paint(pDC->m_hDC);
    return TRUE;
}

void CDlgPathOv::Paint(HDC target)
{
    if (target == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    m_paintDC.Prepare(target, client);
    HDC dc = m_paintDC.m_hDC;

    FillRect(dc, &client, static_cast<HBRUSH>(IsWindowEnabled() ? m_enabledBrush.m_hObject : m_disabledBrush.m_hObject));
    DrawBottomLines(dc, client, client.right - 1, kBaseLine);
    const int width = client.right - client.left;
    const int usageEnd = static_cast<int>(static_cast<double>(width) * m_usedPercent / 100.0);
    if (m_usedPercent > 0)
        DrawBottomLines(dc, client, client.left + usageEnd, m_usedPercent > 90 ? kUsageHigh : kUsageNormal);

    const RECT arrow = ArrowRect();
    ImageList_Draw(m_arrows.m_hImageList, m_arrowState, dc, arrow.left, arrow.top + 2, ILD_NORMAL);

    SetBkMode(dc, TRANSPARENT);
    if (m_hint.IsEmpty())
        m_hint = L"N/A";
    RECT text = client;
    text.left += 10;
    text.top -= 2;
    text.bottom -= 4;
    text.right = client.right - 29;
    const bool showHint = m_path.IsEmpty();
    SetTextColor(dc, showHint ? kHintText : RGB(0, 0, 0));
    HGDIOBJ oldFont = SelectObject(dc, m_font.m_hObject);
    // A long path gives way in its middle: the drive and the last folder
    // tell alike paths apart.
    const std::wstring shown = showHint ? std::wstring(m_hint.GetString())
                                        : ShortenPathToWidth(dc, m_path.GetString(), text.right - text.left);
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (showHint ? DT_WORD_ELLIPSIS : 0));
    SelectObject(dc, oldFont);

    BitBlt(target, client.left, client.top, width, client.bottom - client.top, dc, 0, 0, SRCCOPY);
}

RECT CDlgPathOv::ArrowRect() const
{
    RECT client = {0, 0, 0, 0};
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    const int x = client.right - 26;
    const int y = (client.bottom - 2) / 2 - 7;
    return RECT{x, y - 2, client.right - 2, y + 16};
}

bool CDlgPathOv::ListOpen() const
{
    // The window's own flag: the list shows over the bar's tab, which may be
    // hidden meanwhile.
    return m_dropDown.m_hWnd != nullptr && (m_dropDown.GetStyle() & WS_VISIBLE) != 0;
}

bool CDlgPathOv::Editing() const { return m_edit.m_hWnd != nullptr && (m_edit.GetStyle() & WS_VISIBLE) != 0; }

void CDlgPathOv::OnMouseMove(UINT nFlags, CPoint point)
{
    CDialog::OnMouseMove(nFlags, point);
    const RECT arrow = ArrowRect();
    if (PtInRect(&arrow, point)) {
        if (m_arrowState == kArrowNormal) {
            m_arrowState = kArrowHot;
            Repaint();
        }
    } else if (m_arrowState == kArrowHot) {
        m_arrowState = kArrowNormal;
        Repaint();
    }
}

void CDlgPathOv::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_closedByPress = false;
    CDialog::OnLButtonDown(nFlags, point);
}

void CDlgPathOv::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const RECT arrow = ArrowRect();
    if (!PtInRect(&arrow, point)) {
        m_arrowState = kArrowNormal;
        Repaint();
        if (Editing() || ListOpen())
            EndEdit(false);
        else
            BeginEdit();
        return;
    }
    if (m_closedByPress) {
        m_closedByPress = false;
        return;
    }
    if (ListOpen())
        EndEdit(false);
    else
        OpenList();
}

void CDlgPathOv::OpenList()
{
    m_arrowState = kArrowPressed;
    Repaint();
    // The bar's tip shows under the pointer, over the list's first row: the
    // bar is no tool of it while the list is open (the edit shows the
    // path). Taken out, not made inactive: a tip the pointer asked for
    // before the click would still show.
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.DelTool(this);
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain->m_hWnd == nullptr)
        pMain = GetTopLevelParent();
    if (m_dropDown.m_hWnd == nullptr) {
        m_dropDown.m_pOwner = this;
        m_dropDown.Create(IDD_PATH_DROP_DOWN, pMain);
        m_dropDown.m_list.m_onPress = [this](int row) { OnListPressed(row); };
    }
    RECT bar;
    GetWindowRect(&bar);
    pMain->ScreenToClient(&bar);
    const int height = bar.bottom - bar.top;
    m_dropDown.SetWindowPos(&CWnd::wndTop, bar.left, bar.bottom + 2, bar.right - bar.left, height * 6,
                            SWP_SHOWWINDOW);
    // Filled at its width: long paths are shortened to it.
    FillDropDown();
    BeginEdit();
    // Taking the focus may have ended an editing elsewhere that closed this
    // list again: only a shown list holds the mouse.
    if (ListOpen())
        ::SetCapture(m_dropDown.m_list.m_hWnd);
}

void CDlgPathOv::OnListPressed(int row)
{
    CMyListCtrl2& list = m_dropDown.m_list;
    if (row >= 0) {
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetSelectionMark(row);
    } else {
        m_closedByPress = true;
    }
    EndEdit(false);
}

void CDlgPathOv::BeginEdit()
{
    if (m_edit.m_hWnd == nullptr) {
        RECT client;
        GetClientRect(&client);
        RECT area = {client.left + 7, client.top + 3, client.right - 29, client.bottom - 4};
        m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, area, this, IDC_PATH_BAR_EDIT);
        m_edit.SetFont(&m_font);
    }
    m_edit.SetWindowText(m_path.GetString());
    m_edit.ShowWindow(SW_SHOW);
    ::SetActiveWindow(m_edit.m_hWnd);
    m_edit.SetFocus();
    if (!m_path.IsEmpty())
        m_edit.SetSel(0, -1, FALSE);
}

void CDlgPathOv::FillDropDown()
{
    CMyListCtrl2& list = m_dropDown.m_list;
    list.DeleteAllItems();
    if (m_pRecent == nullptr)
        return;
    CClientDC dc(&list);
    CFont* oldFont = dc.SelectObject(list.GetFont());
    const int width = list.GetColumnWidth(0) - kRowTextMargins;
    // Each row keeps the place of its whole path in the recent list.
    for (size_t i = 0; i < m_pRecent->size(); ++i) {
        const std::wstring shown = ShortenPathToWidth(dc.m_hDC, (*m_pRecent)[i], width);
        list.InsertItem(0, shown.c_str());
        list.SetItemData(0, static_cast<DWORD_PTR>(i));
    }
    dc.SelectObject(oldFont);
}

std::wstring CDlgPathOv::RowPath(int row) const
{
    const CMyListCtrl2& list = m_dropDown.m_list;
    const size_t index = static_cast<size_t>(list.GetItemData(row));
    if (m_pRecent != nullptr && index < m_pRecent->size())
        return (*m_pRecent)[index];
    return list.GetItemText(row, 0).GetString();
}

void CDlgPathOv::Notify()
{
    if (m_pOwnerWnd != nullptr && m_pOwnerWnd->m_hWnd != nullptr)
        ::SendMessageW(m_pOwnerWnd->m_hWnd, WM_PATH_BAR_CHANGED, static_cast<WPARAM>(m_barId), 0);
}

void CDlgPathOv::EndEdit(bool cancel)
{
    // Hiding the edit or the owner's handling of the notification moves the
    // focus, which asks again: only the first request ends the editing.
    if (m_ending)
        return;
    const bool listOpen = ListOpen();
    if (!listOpen && !Editing()) {
        m_arrowState = kArrowNormal;
        Repaint();
        return;
    }
    m_ending = true;
    if (listOpen) {
        m_dropDown.ShowWindow(SW_HIDE);
        if (!cancel) {
            const int row = m_dropDown.m_list.GetSelectionMark();
            if (row >= 0 && row < m_dropDown.m_list.GetItemCount())
                SetPath(RowPath(row).c_str());
        }
        if (m_toolTip.m_hWnd != nullptr)
            m_toolTip.AddTool(this, m_path.GetString());
        if (!cancel)
            Notify();
    } else if (!cancel) {
        CString typed;
        m_edit.GetWindowText(typed);
        SetPath(typed);
        Notify();
    }
    // The focus comes back to the bar only from its own edit: when it went
    // elsewhere (another bar's edit) it stays there.
    const bool focusInEdit = m_edit.m_hWnd != nullptr && ::GetFocus() == m_edit.m_hWnd;
    if (m_edit.m_hWnd != nullptr)
        m_edit.ShowWindow(SW_HIDE);
    if (focusInEdit)
        SetFocus();
    m_arrowState = kArrowNormal;
    Repaint();
    if (m_dropDown.m_list.m_hWnd != nullptr && ::GetCapture() == m_dropDown.m_list.m_hWnd)
        ::ReleaseCapture();
    m_ending = false;
}

HBRUSH CDlgPathOv::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != nullptr && pWnd->m_hWnd == m_edit.m_hWnd && m_edit.m_hWnd != nullptr) {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(m_enabledBrush.m_hObject);
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CDlgPathOv::OnEditKillFocus() { EndEdit(false); }

LRESULT CDlgPathOv::OnAnswerZero(WPARAM, LPARAM) { return 0; }
