// Wrappers of the common controls the program uses: spin, progress,
// tooltip, tree, list, header, rich edit, date-time picker and toolbar.
#pragma once
#include "AfxCtrlStd.h"
#include <commctrl.h>
#include <richedit.h>

// Gives typed methods to the common controls by turning each call into a window message. The
// inline methods send straight to m_hWnd and cast the answer, so the control window must exist
// before they are used. The classes declare no data members: ranges, items, text and selection
// live in the control, and a getter asks for them afresh. Failure shows up as the control's own
// value, such as NULL for a tree item or -1 for a list index, and callers must test for it.
class CImageList;
class CHeaderCtrl;

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const { return CWnd::FromHandle((HWND)::SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0)); }
    // The spin control wants the upper limit in the low word, the reverse of the progress bar:
    // SetRange(0, 100) sends 0x00000064.
    void SetRange(short nLower, short nUpper) { ::SendMessageW(m_hWnd, UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    // Passes each limit in a parameter of its own, for ranges that do not fit in a short.
    void SetRange32(int nLower, int nUpper) { ::SendMessageW(m_hWnd, UDM_SETRANGE32, nLower, nUpper); }
    // The control writes through the two addresses, so both variables receive full 32-bit limits.
    void GetRange32(int& nLower, int& nUpper) const
    {
        ::SendMessageW(m_hWnd, UDM_GETRANGE32, (WPARAM)&nLower, (LPARAM)&nUpper);
    }
    // Returns the previous position. A value outside the range is moved to the nearest limit.
    int SetPos(int nPos) { return (int)::SendMessageW(m_hWnd, UDM_SETPOS32, 0, nPos); }
    // The zero lParam is where a pointer to an error flag could go, so a failed read is not
    // reported.
    int GetPos() const { return (int)::SendMessageW(m_hWnd, UDM_GETPOS32, 0, 0); }
};

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Lower limit in the low word, upper in the high word: SetRange(0, 100) sends 0x00640000. Use
    // SetRange32 for limits beyond 16 bits.
    void SetRange(short nLower, short nUpper) { ::SendMessageW(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    void SetRange32(int nLower, int nUpper) { ::SendMessageW(m_hWnd, PBM_SETRANGE32, nLower, nUpper); }
    void GetRange(int& nLower, int& nUpper) const;
    // Returns the position before the change, as OffsetPos does.
    int SetPos(int nPos) { return (int)::SendMessageW(m_hWnd, PBM_SETPOS, nPos, 0); }
    int GetPos() const { return (int)::SendMessageW(m_hWnd, PBM_GETPOS, 0, 0); }
    int OffsetPos(int nPos) { return (int)::SendMessageW(m_hWnd, PBM_DELTAPOS, nPos, 0); }
    // Sets the amount StepIt advances by and returns the old one; the control starts with 10.
    int SetStep(int nStep) { return (int)::SendMessageW(m_hWnd, PBM_SETSTEP, nStep, 0); }
    // Past the upper limit the bar starts over from the beginning, so a loop with more steps than
    // the range holds shows a bar that restarts.
    int StepIt() { return (int)::SendMessageW(m_hWnd, PBM_STEPIT, 0, 0); }
    // Moving marquee (PBS_MARQUEE); nInterval in milliseconds.
    BOOL SetMarquee(BOOL fMarqueeMode, int nInterval)
    {
        // An interval of 0 leaves the control at its default of 30 milliseconds between updates.
        return (BOOL)::SendMessageW(m_hWnd, PBM_SETMARQUEE, fMarqueeMode, nInterval);
    }
};

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    // A popup tip owned by pParentWnd.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // Switching the tip off keeps its tools registered; they show again after Activate(TRUE).
    void Activate(BOOL bActivate) { ::SendMessageW(m_hWnd, TTM_ACTIVATE, bActivate, 0); }
    // A tool for the window (rectangle NULL: the whole window by handle) or a
    // rectangle of it; LPSTR_TEXTCALLBACK asks the owner with TTN_NEEDTEXT.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = NULL, UINT_PTR nIDTool = 0);
    // A tool is named by its window and id together, so DelTool and UpdateTipText need the same
    // pair that AddTool was given.
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    // Returns the former width; -1 means no limit. Setting a width also lets the tip break into
    // several lines, which it otherwise does not do.
    int SetMaxTipWidth(int iWidth) { return (int)::SendMessageW(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth); }
    // The tip sees no mouse messages meant for other windows. Unless a tool was added with
    // TTF_SUBCLASS, its mouse messages must be passed in here or the tip does not appear.
    void RelayEvent(LPMSG lpMsg) { ::SendMessageW(m_hWnd, TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
    int GetToolCount() const { return (int)::SendMessageW(m_hWnd, TTM_GETTOOLCOUNT, 0, 0); }
    void Pop() { ::SendMessageW(m_hWnd, TTM_POP, 0, 0); }
    // One value sets three times: the initial delay is nDelay, the reshow delay a fifth of it and
    // the display time ten times it. With 500 that gives 500, 100 and 5000 milliseconds.
    void SetDelayTime(UINT nDelay) { ::SendMessageW(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, nDelay); }
    // A tool description of the size every comctl32 accepts (64 bytes on x64).
    void FillInToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};

class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Returns the new item's handle, or NULL on failure; keep the handle, since tree items have no
    // index.
    HTREEITEM InsertItem(LPTVINSERTSTRUCTW lpInsertStruct)
    {
        return (HTREEITEM)::SendMessageW(m_hWnd, TVM_INSERTITEMW, 0, (LPARAM)lpInsertStruct);
    }
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                         LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    BOOL DeleteItem(HTREEITEM hItem) { return (BOOL)::SendMessageW(m_hWnd, TVM_DELETEITEM, 0, (LPARAM)hItem); }
    // TVI_ROOT stands for the invisible parent of the top-level items, so deleting it empties the
    // tree.
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    // nStateMask names the bits asked for, such as TVIS_EXPANDED.
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const
    {
        return (UINT)::SendMessageW(m_hWnd, TVM_GETITEMSTATE, (WPARAM)hItem, nStateMask);
    }
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    // The caller sets hItem and mask first; to read text it must also supply a buffer in pszText
    // and its size in cchTextMax.
    BOOL GetItem(TVITEMW* pItem) const { return (BOOL)::SendMessageW(m_hWnd, TVM_GETITEMW, 0, (LPARAM)pItem); }
    BOOL SetItem(TVITEMW* pItem) { return (BOOL)::SendMessageW(m_hWnd, TVM_SETITEMW, 0, (LPARAM)pItem); }
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    // The relation goes in wParam and the starting item in lParam. The named getters below are
    // this call with a fixed TVGN_ code, and NULL ends a walk.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const
    {
        return (HTREEITEM)::SendMessageW(m_hWnd, TVM_GETNEXTITEM, nCode, (LPARAM)hItem);
    }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    // Returns the first top-level item. Further top-level items are its siblings, so a full walk
    // goes on with GetNextSiblingItem.
    HTREEITEM GetRootItem() const { return GetNextItem(NULL, TVGN_ROOT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(NULL, TVGN_CARET); }
    // The starting item must itself be visible; the walk follows the rows as displayed, not the
    // hierarchy.
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    UINT GetCount() const { return (UINT)::SendMessageW(m_hWnd, TVM_GETCOUNT, 0, 0); }
    // The control sends TVN_ITEMEXPANDING and TVN_ITEMEXPANDED only the first time an item is
    // expanded this way; afterwards TVIS_EXPANDEDONCE suppresses them. Code that fills children on
    // expansion must not count on a second notification.
    BOOL Expand(HTREEITEM hItem, UINT nCode) { return (BOOL)::SendMessageW(m_hWnd, TVM_EXPAND, nCode, (LPARAM)hItem); }
    // nCode decides the effect: TVGN_CARET selects, TVGN_DROPHILITE marks a drop target and
    // TVGN_FIRSTVISIBLE scrolls the item to the top.
    BOOL Select(HTREEITEM hItem, UINT nCode) { return (BOOL)::SendMessageW(m_hWnd, TVM_SELECTITEM, nCode, (LPARAM)hItem); }
    // NULL leaves the tree with no selected item.
    BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = NULL) const;
    // The caller fills pt in client coordinates; the control fills in flags and hItem. A point can
    // hit an item beside its text, so check flags when only the label counts.
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const
    {
        return (HTREEITEM)::SendMessageW(m_hWnd, TVM_HITTEST, 0, (LPARAM)pHitTestInfo);
    }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;
    // Returns the former height; -1 restores the default. Without TVS_NONEVENHEIGHT an odd height
    // is rounded down, so 17 becomes 16.
    SHORT SetItemHeight(SHORT cyHeight) { return (SHORT)::SendMessageW(m_hWnd, TVM_SETITEMHEIGHT, cyHeight, 0); }
    SHORT GetItemHeight() const { return (SHORT)::SendMessageW(m_hWnd, TVM_GETITEMHEIGHT, 0, 0); }
    CEdit* EditLabel(HTREEITEM hItem);
    CEdit* GetEditControl() const;
    BOOL EnsureVisible(HTREEITEM hItem) { return (BOOL)::SendMessageW(m_hWnd, TVM_ENSUREVISIBLE, 0, (LPARAM)hItem); }
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    // Sorts by text the direct children of hItem, not the levels below them.
    BOOL SortChildren(HTREEITEM hItem) { return (BOOL)::SendMessageW(m_hWnd, TVM_SORTCHILDREN, 0, (LPARAM)hItem); }
};

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int InsertColumn(int nCol, const LVCOLUMNW* pColumn)
    {
        return (int)::SendMessageW(m_hWnd, LVM_INSERTCOLUMNW, nCol, (LPARAM)pColumn);
    }
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)::SendMessageW(m_hWnd, LVM_DELETECOLUMN, nCol, 0); }
    // The width travels in the low word, as in the ListView_SetColumnWidth macro, so
    // LVSCW_AUTOSIZE (-1) goes out as 0xFFFF.
    BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)::SendMessageW(m_hWnd, LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)); }
    int GetColumnWidth(int nCol) const { return (int)::SendMessageW(m_hWnd, LVM_GETCOLUMNWIDTH, nCol, 0); }
    // iSubItem must be 0, because subitem text is set afterwards. Use the returned index for that:
    // in a sorted list it can differ from the iItem asked for.
    int InsertItem(const LVITEMW* pItem) { return (int)::SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, (LPARAM)pItem); }
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    // Later items move down by one, so a loop deleting several items should run from the highest
    // index to the lowest.
    BOOL DeleteItem(int nItem) { return (BOOL)::SendMessageW(m_hWnd, LVM_DELETEITEM, nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)::SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0); }
    int GetItemCount() const { return (int)::SendMessageW(m_hWnd, LVM_GETITEMCOUNT, 0, 0); }
    int GetSelectionMark() const { return (int)::SendMessageW(m_hWnd, LVM_GETSELECTIONMARK, 0, 0); }
    // The mark is the item a multiple selection starts from; moving it selects nothing. -1 removes
    // it, and the former mark is returned.
    int SetSelectionMark(int iIndex) { return (int)::SendMessageW(m_hWnd, LVM_SETSELECTIONMARK, 0, iIndex); }
    UINT GetSelectedCount() const { return (UINT)::SendMessageW(m_hWnd, LVM_GETSELECTEDCOUNT, 0, 0); }
    // Iterates the selected items: the position is the item index plus one.
    POSITION GetFirstSelectedItemPosition() const;
    // With positions one above the index, selected item 0 has position 1 and is not mistaken for
    // the NULL that ends the walk.
    int GetNextSelectedItem(POSITION& pos) const;
    // The search begins after nItem, so -1 is the start that includes item 0. Returns -1 when no
    // further item matches nFlags.
    int GetNextItem(int nItem, int nFlags) const { return (int)::SendMessageW(m_hWnd, LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0)); }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const { return (UINT)::SendMessageW(m_hWnd, LVM_GETITEMSTATE, nItem, nMask); }
    BOOL GetItem(LVITEMW* pItem) const { return (BOOL)::SendMessageW(m_hWnd, LVM_GETITEMW, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEMW* pItem) { return (BOOL)::SendMessageW(m_hWnd, LVM_SETITEMW, 0, (LPARAM)pItem); }
    // The zero mask makes this a full replacement: extended styles missing from dwNewStyle are
    // turned off. To add one, combine it with GetExtendedStyle() first. Returns the previous
    // styles.
    DWORD SetExtendedStyle(DWORD dwNewStyle)
    {
        return (DWORD)::SendMessageW(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle);
    }
    DWORD GetExtendedStyle() const { return (DWORD)::SendMessageW(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return (BOOL)::SendMessageW(m_hWnd, LVM_ENSUREVISIBLE, nItem, bPartialOK); }
    // The caller sets pt in client coordinates; the result is the item index, or -1 when no item
    // is there.
    int HitTest(LVHITTESTINFO* pHitTestInfo) const { return (int)::SendMessageW(m_hWnd, LVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    int HitTest(CPoint pt, UINT* pFlags = NULL) const;
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    CHeaderCtrl* GetHeaderCtrl() const;
};

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // A position at or beyond the item count appends. Returns the new index, or -1 on failure.
    int InsertItem(int nPos, HDITEMW* phdi) { return (int)::SendMessageW(m_hWnd, HDM_INSERTITEMW, nPos, (LPARAM)phdi); }
    int GetItemCount() const { return (int)::SendMessageW(m_hWnd, HDM_GETITEMCOUNT, 0, 0); }
    BOOL GetItem(int nPos, HDITEMW* pHeaderItem) const
    {
        return (BOOL)::SendMessageW(m_hWnd, HDM_GETITEMW, nPos, (LPARAM)pHeaderItem);
    }
    BOOL SetItem(int nPos, HDITEMW* pHeaderItem) { return (BOOL)::SendMessageW(m_hWnd, HDM_SETITEMW, nPos, (LPARAM)pHeaderItem); }
    BOOL DeleteItem(int nPos) { return (BOOL)::SendMessageW(m_hWnd, HDM_DELETEITEM, nPos, 0); }
    // Only calculates: the caller supplies the available rectangle and a WINDOWPOS, and must apply
    // the answer with SetWindowPos.
    BOOL Layout(HDLAYOUT* pHeaderLayout) { return (BOOL)::SendMessageW(m_hWnd, HDM_LAYOUT, 0, (LPARAM)pHeaderLayout); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return (BOOL)::SendMessageW(m_hWnd, HDM_GETITEMRECT, nIndex, (LPARAM)lpRect);
    }
};

// Loads the rich edit 2.0 library once; TRUE when its class is available.
BOOL AFXAPI AfxInitRichEdit2();

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    // A "RichEdit20W" control (AfxInitRichEdit2 first).
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetSel(long nStartChar, long nEndChar);
    // CHARRANGE holds 32-bit positions; cpMin 0 with cpMax -1 selects the whole text.
    void SetSel(CHARRANGE& cr) { ::SendMessageW(m_hWnd, EM_EXSETSEL, 0, (LPARAM)&cr); }
    void GetSel(long& nStartChar, long& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE)
    {
        ::SendMessageW(m_hWnd, EM_REPLACESEL, (WPARAM)bCanUndo, (LPARAM)lpszNewText);
    }
    // CHARFORMAT (the 92-byte form); cbSize is filled in.
    BOOL SetSelectionCharFormat(CHARFORMATW& cf);
    BOOL SetDefaultCharFormat(CHARFORMATW& cf);
    DWORD GetSelectionCharFormat(CHARFORMATW& cf) const;
    BOOL SetParaFormat(PARAFORMAT2& pf);
    // When bSysColor is nonzero the system window colour is used and cr is ignored. Returns the
    // former colour.
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr)
    {
        return (COLORREF)::SendMessageW(m_hWnd, EM_SETBKGNDCOLOR, bSysColor, cr);
    }
    // The text limit (EM_EXLIMITTEXT); the default stops appends at 32,767 characters.
    void LimitText(long nChars = 0) { ::SendMessageW(m_hWnd, EM_EXLIMITTEXT, 0, nChars); }
    long GetLimitText() const { return (long)::SendMessageW(m_hWnd, EM_GETLIMITTEXT, 0, 0); }
    long GetTextLength() const { return (long)::SendMessageW(m_hWnd, WM_GETTEXTLENGTH, 0, 0); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    // Replaces the whole mask and returns the old one. A rich edit starts with no events enabled,
    // so without ENM_CHANGE, for example, the parent receives no EN_CHANGE.
    DWORD SetEventMask(DWORD dwEventMask) { return (DWORD)::SendMessageW(m_hWnd, EM_SETEVENTMASK, 0, dwEventMask); }
    // Counts displayed lines, wrapped ones included; an empty control has one.
    int GetLineCount() const { return (int)::SendMessageW(m_hWnd, EM_GETLINECOUNT, 0, 0); }
    void HideSelection(BOOL bHide, BOOL bPerm) { ::SendMessageW(m_hWnd, EM_HIDESELECTION, bHide, bPerm); }
};

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // NULL puts back the default format for the control's style.
    BOOL SetFormat(LPCTSTR pstrFormat) { return (BOOL)::SendMessageW(m_hWnd, DTM_SETFORMATW, 0, (LPARAM)pstrFormat); }
    BOOL SetTime(const SYSTEMTIME* pTimeNew);
    // GDT_VALID, or GDT_NONE when the control shows no time.
    DWORD GetTime(SYSTEMTIME* pTimeDest) const
    {
        return (DWORD)::SendMessageW(m_hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest);
    }
};

// Declares no Create of its own; its methods query a toolbar window that already exists.
class CToolBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    // The raw handle still belongs to the toolbar's side; the caller must not destroy it.
    HIMAGELIST GetImageList() const { return (HIMAGELIST)::SendMessageW(m_hWnd, TB_GETIMAGELIST, 0, 0); }
    // nID is a command id, not a position, unless dwMask contains TBIF_BYINDEX. The caller sets
    // cbSize and dwMask first; the result is the button's index, or -1.
    int GetButtonInfo(int nID, TBBUTTONINFOW* ptbbi) const
    {
        return (int)::SendMessageW(m_hWnd, TB_GETBUTTONINFOW, nID, (LPARAM)ptbbi);
    }
    // Separators are counted too.
    int GetButtonCount() const { return (int)::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0); }
};
