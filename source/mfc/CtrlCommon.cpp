// The common-control wrappers: creation and the members that fill
// structures or combine messages.
#include "AfxCtrlCommon.h"
#include "AfxWndClass.h"

// Gives each common control class a Create that makes its window, plus members that pack arguments
// into the control's message structures and unpack the answers. Most Create members go through one
// helper that registers the common control classes first, while the rich edit control loads its
// own library instead. The convenience overloads fill a zeroed structure and hand it to the
// overload that takes the structure, so the mask flags decide which fields the control reads. Item
// text is read through one shared loop that enlarges its buffer. Apart from the rich edit library
// handle, the state lives in the control windows, which must exist before a message is sent.
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

namespace {
BOOL CreateCommonControl(CWnd* pWnd, LPCWSTR lpszClass, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class has to be registered before the window is created, or creation fails for an
    // unknown class name.
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    // The qualified call runs CWnd's own Create, even where a derived class has one with the same
    // parameters.
    return pWnd->CWnd::Create(lpszClass, NULL, dwStyle, rect, pParentWnd, nID);
}

// lParam must point at the structure that holds the two fields behind ppszBuffer and pcchBuffer.
// Each round rewrites them, since GetBuffer may move the text, and then sends the message again.
CString TextOf(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, LPWSTR* ppszBuffer, int* pcchBuffer)
{
    // Grow the buffer until the text fits.
    CString strText;
    // The sizes run 256, 1024, 4096 and so on up to 0x100000, which is the seventh and last round.
    for (int nSize = 256;; nSize *= 4) {
        LPWSTR pBuffer = strText.GetBuffer(nSize);
        // If the message writes nothing, the buffer still holds a terminated empty string for
        // ReleaseBuffer to measure.
        pBuffer[0] = L'\0';
        *ppszBuffer = pBuffer;
        *pcchBuffer = nSize + 1;
        ::SendMessageW(hWnd, nMessage, wParam, lParam);
        strText.ReleaseBuffer();
        // A text that fills the buffer may have been cut, so it is read again: 255 characters are
        // accepted at size 256, but 256 characters cause another round at 1024. At the last size
        // the text is returned even if it was cut.
        if (strText.GetLength() < nSize || nSize >= 0x100000)
            return strText;
    }
}
}  // namespace

// ---- spin, progress ----

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, UPDOWN_CLASSW, dwStyle, rect, pParentWnd, nID);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    // The message answers with the handle of the previous buddy, so the result is the old buddy
    // window and not the new one.
    return CWnd::FromHandle((HWND)::SendMessageW(m_hWnd, UDM_SETBUDDY, (WPARAM)pWndBuddy->GetSafeHwnd(), 0));
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, PROGRESS_CLASSW, dwStyle, rect, pParentWnd, nID);
}

// Passing a PBRANGE makes the control report both limits at once. The return value would carry
// just one of them and is ignored.
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range = {};
    ::SendMessageW(m_hWnd, PBM_GETRANGE, FALSE, (LPARAM)&range);
    nLower = range.iLow;
    nUpper = range.iHigh;
}

// ---- tooltips ----

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    // A tooltip is a popup that places and sizes itself when shown, so the default coordinates are
    // only placeholders. The parent window becomes its owner.
    return CWnd::CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASSW, NULL, WS_POPUP | dwStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), NULL, NULL);
}

// Builds the pair of window and ID by which the control finds a tool. Adding, deleting and
// updating all come through here, so the same pWnd and nIDTool must be passed each time. For a
// button B in dialog D, ID 0 gives hwnd D and uId B, while for ID 5 on D it gives hwnd D and uId
// 5.
void CToolTipCtrl::FillInToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ZeroMemory(&ti, sizeof(ti));
    // The V2 size stops before the trailing lpReserved member, so common control versions that do
    // not know that member still accept the structure.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    HWND hWnd = pWnd->GetSafeHwnd();
    if (nIDTool == 0) {
        // The whole window, named by its handle.
        ti.hwnd = ::GetParent(hWnd);
        // This flag tells the control that uId is a window handle and not a number chosen by the
        // program.
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)hWnd;
    } else {
        ti.hwnd = hWnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Without a rectangle the field stays zero from FillInToolInfo. The control ignores it for a
    // tool named by its window handle, so it matters only with a nonzero nIDTool.
    if (lpRectTool != NULL)
        ti.rect = *lpRectTool;
    ti.lpszText = (LPWSTR)lpszText;
    // A window tool without a rectangle watches its messages by subclassing.
    if (nIDTool == 0)
        ti.uFlags |= TTF_SUBCLASS;
    // TTF_SUBCLASS depends on nIDTool alone. A tool with a nonzero ID does not get it, so its
    // mouse messages have to reach the tooltip another way, such as TTM_RELAYEVENT.
    return (BOOL)::SendMessageW(m_hWnd, TTM_ADDTOOLW, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString strText;
    strText.LoadString(nIDText);
    // The string is destroyed on return, so this relies on the control copying the text while it
    // handles the message.
    return AddTool(pWnd, strText, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessageW(m_hWnd, TTM_DELTOOLW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOW ti;
    // The control looks the tool up by this pair, so the arguments must match those given to
    // AddTool. Only the text is replaced.
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = (LPWSTR)lpszText;
    ::SendMessageW(m_hWnd, TTM_UPDATETIPTEXTW, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    CString strText;
    strText.LoadString(nIDText);
    UpdateTipText(strText, pWnd, nIDTool);
}

// ---- tree ----

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, WC_TREEVIEWW, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTW tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    // The mask governs which of the fields below count. With TVIF_TEXT alone, the zero image
    // indexes passed by the short overload are ignored and do not select image 0.
    tvis.item.mask = nMask;
    tvis.item.pszText = (LPWSTR)lpszItem;
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    // The text and size pointers lead into the same item that lParam points at, so TextOf can swap
    // the buffer between rounds.
    return TextOf(m_hWnd, TVM_GETITEMW, 0, (LPARAM)&item, &item.pszText, &item.cchTextMax);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    item.pszText = (LPWSTR)lpszItem;
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    // Zero is returned when the item cannot be read as well as when its stored value is zero, so
    // callers cannot tell the two apart.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

// Only the bits set in nStateMask change. A state of 0 with the mask TVIS_BOLD clears bold and
// leaves the other bits alone.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_STATE;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    return GetItem(&item) && item.cChildren != 0;
}

// The point is in client coordinates. The flags are copied out on a miss too, where they tell on
// which side or part of the control the point lies.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info = {};
    info.pt = pt;
    HTREEITEM hItem = HitTest(&info);
    if (pFlags != NULL)
        *pFlags = info.flags;
    return hItem;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    // The tree must have the focus before this message is sent. The edit window exists only while
    // the label is being edited, so the returned pointer should not be kept.
    return (CEdit*)CWnd::FromHandle((HWND)::SendMessageW(m_hWnd, TVM_EDITLABELW, 0, (LPARAM)hItem));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return (CEdit*)CWnd::FromHandle((HWND)::SendMessageW(m_hWnd, TVM_GETEDITCONTROL, 0, 0));
}

// lpRect is input as well as output and must not be null. In a 64-bit build the handle covers both
// left and top.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    // The item goes in through the rectangle's first bytes.
    *(HTREEITEM*)lpRect = hItem;
    // The message fails for an item that is not visible, such as one under a collapsed parent. The
    // rectangle then holds no usable coordinates, so check the result first.
    return (BOOL)::SendMessageW(m_hWnd, TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

// ---- list ----

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, WC_LISTVIEWW, dwStyle, rect, pParentWnd, nID);
}

// For nWidth and nSubItem, -1 means not given: the mask bit stays off and the control uses its
// default. A width of 0 is a real value and is passed on.
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = (LPWSTR)lpszColumnHeading;
    column.fmt = nFormat;
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = (LPWSTR)lpszItem;
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = (LPWSTR)lpszItem;
    item.iImage = nImage;
    return InsertItem(&item);
}

// This message takes the item index in wParam and does not consult the mask, which is why iItem
// and mask stay zero.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEMW item = {};
    item.iSubItem = nSubItem;
    item.pszText = (LPWSTR)lpszText;
    return (BOOL)::SendMessageW(m_hWnd, LVM_SETITEMTEXTW, nItem, (LPARAM)&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    LVITEMW item = {};
    item.iSubItem = nSubItem;
    // The item index travels as wParam, and only the subitem is read from the structure besides
    // the buffer fields.
    return TextOf(m_hWnd, LVM_GETITEMTEXTW, nItem, (LPARAM)&item, &item.pszText, &item.cchTextMax);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

// A position is the item index plus one, so item 0 differs from NULL, and the -1 for no selected
// item becomes NULL.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    return (POSITION)(INT_PTR)(GetNextItem(-1, LVNI_SELECTED) + 1);
}

// Returns the item held in pos and moves pos to the next selected one. With items 0 and 4
// selected, pos starts at 1; the first call returns 0 and sets 5, the second returns 4 and sets
// NULL. Do not call it with a NULL pos: that returns -1 and starts the search over. Since pos is
// an index, inserting or deleting items during the loop shifts its meaning.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    int nItem = (int)(INT_PTR)pos - 1;
    pos = (POSITION)(INT_PTR)(GetNextItem(nItem, LVNI_SELECTED) + 1);
    return nItem;
}

// An nItem of -1 applies the change to all items. Only the bits in nMask are affected.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMW item = {};
    item.state = nState;
    item.stateMask = nMask;
    return (BOOL)::SendMessageW(m_hWnd, LVM_SETITEMSTATE, nItem, (LPARAM)&item);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    int nItem = HitTest(&info);
    if (pFlags != NULL)
        *pFlags = info.flags;
    return nItem;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The message reads the wanted part, an LVIR_ code, from left before it overwrites the
    // rectangle.
    lpRect->left = (LONG)nCode;
    return (BOOL)::SendMessageW(m_hWnd, LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return (CHeaderCtrl*)CWnd::FromHandle((HWND)::SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0));
}

// ---- header ----

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, WC_HEADERW, dwStyle, rect, pParentWnd, nID);
}

// ---- rich edit ----

BOOL AFXAPI AfxInitRichEdit2()
{
    // Kept loaded for the process's lifetime.
    static HMODULE s_hRichEdit = ::LoadLibraryW(L"RICHED20.DLL");
    // The static is initialised on the first call only, so a failed load is remembered too and
    // later calls return FALSE without another try.
    return s_hRichEdit != NULL;
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Loading the library registers the RichEdit20W class, so it has to come before the window is
    // created.
    if (!AfxInitRichEdit2())
        return FALSE;
    return CWnd::Create(L"RichEdit20W", NULL, dwStyle, rect, pParentWnd, nID);
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    // The pair 0 and -1 selects the whole text.
    CHARRANGE range = {nStartChar, nEndChar};
    ::SendMessageW(m_hWnd, EM_EXSETSEL, 0, (LPARAM)&range);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    CHARRANGE range = {};
    ::SendMessageW(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&range);
    nStartChar = range.cpMin;
    nEndChar = range.cpMax;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMATW& cf)
{
    // The control recognises the structure version by this size. The caller still has to set
    // dwMask, which picks the attributes to apply.
    cf.cbSize = sizeof(CHARFORMATW);
    return (BOOL)::SendMessageW(m_hWnd, EM_SETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMATW& cf)
{
    cf.cbSize = sizeof(CHARFORMATW);
    // Zero in place of SCF_SELECTION addresses the control's default format.
    return (BOOL)::SendMessageW(m_hWnd, EM_SETCHARFORMAT, 0, (LPARAM)&cf);
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMATW& cf) const
{
    cf.cbSize = sizeof(CHARFORMATW);
    // The result is the dwMask of the answer, whose bits mark the attributes that are the same
    // throughout the selection.
    return (DWORD)::SendMessageW(m_hWnd, EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT2& pf)
{
    // The larger size lets the control read the PARAFORMAT2 members beyond the older PARAFORMAT.
    pf.cbSize = sizeof(PARAFORMAT2);
    return (BOOL)::SendMessageW(m_hWnd, EM_SETPARAFORMAT, 0, (LPARAM)&pf);
}

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly)
{
    // OR adds the read-only bit, and AND with its complement removes just that bit: options 0x841
    // become 0x41. The other options survive either way.
    return (BOOL)::SendMessageW(m_hWnd, EM_SETOPTIONS, bReadOnly ? ECOOP_OR : ECOOP_AND,
                                bReadOnly ? ECO_READONLY : ~(LPARAM)ECO_READONLY);
}

// ---- date and time ----

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, DATETIMEPICK_CLASSW, dwStyle, rect, pParentWnd, nID);
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    // A null time clears the date, which the control accepts only with the DTS_SHOWNONE style.
    return (BOOL)::SendMessageW(m_hWnd, DTM_SETSYSTEMTIME, pTimeNew != NULL ? GDT_VALID : GDT_NONE, (LPARAM)pTimeNew);
}
