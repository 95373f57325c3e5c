// A tree with columns: a host window that carries a header above an inner
// tree and a horizontal scroll bar of its own, and draws every tree row
// itself with one text per header column. An item's text holds its column
// texts joined by tabs, column 0 (the label) first; a column text other than
// columns 1 and 5 may hold "left|right", drawn as "left : right".
//
// The host takes over an existing window by subclassing (the tree dialog's
// control); that window only provides the background.
#pragma once
#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

// The inner tree: paints through an off-screen bitmap, never erases, and
// keeps its own timers from its default procedure.
class CCustomTreeChildCtrl : public CTreeCtrl {
public:
    CCustomTreeChildCtrl() = default;
    ~CCustomTreeChildCtrl() override = default;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnTimer(UINT_PTR nIDEvent);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CColumnTreeCtrl : public CStatic {
    DECLARE_DYNCREATE(CColumnTreeCtrl)
public:
    enum : int {
        kMaxColumns = 32,
        kHeaderId = 1,
        kTreeId = 2,
        kScrollBarId = 3,
        // Horizontal line scroll step, pixels.
        kScrollLineStep = 15,
        // The first column is never made narrower than this by the user.
        kMinFirstColumnWidth = 100,
    };

    CColumnTreeCtrl();
    ~CColumnTreeCtrl() override;

    // Creates the inner tree, the header and the scroll bar (once).
    virtual void Initialize();
    // Re-reads the widths of all header items, then lays out.
    void UpdateColumns();
    // Lays out header, tree and scroll bar for the current size, widths and
    // offset, then repaints.
    void RepositionControls();
    // Lays out again when the inner tree's vertical bar came or went since
    // the last layout.
    void CheckTreeScrollBar();
    // Replaces one column's text of an item (0 = the label); null = empty.
    // Every column text is written followed by a tab.
    void SetItemText(HTREEITEM hItem, int nColumn, LPCTSTR lpszText);

    // Repaints the rows from the item's down; nothing when the item lies
    // below the shown rows or inside a closed folder.
    void InvalidateRowsFrom(HTREEITEM hItem);

    CTreeCtrl& GetTreeCtrl() { return m_Tree; }
    CHeaderCtrl& GetHeaderCtrl() { return m_Header; }

    // Field nField of a tab-joined item text (empty when missing).
    static std::wstring ItemField(LPCWSTR pszText, int nField);
    // Splits a column text at its first bar into the left and right values.
    // False without a bar or with nothing before it: strRight is then the one
    // value drawn (the part after a leading bar, else the whole text).
    static bool SplitTwoValues(const std::wstring& strText, std::wstring& strLeft, std::wstring& strRight);

    // Columns that follow the host's width until the user sizes one: with
    // room to spare the grow column widens up to the width it wants and the
    // stretch column takes the rest; short of room the shrink columns give
    // way, in order, down to their least widths. The widths the owner gave
    // are the starting point.
    struct SColumnFit {
        int StretchColumn = 0;
        int GrowColumn = -1;
        int GrowWant = 0;
        std::vector<std::pair<int, int>> Shrink;  // (column, least width)
    };
    void SetColumnFit(const SColumnFit& fit);

    // A row's label as drawn in the room its column leaves it (text width in
    // pixels, the row's font selected into the DC); the owner shortens a
    // label that names paths. Unset: the label is drawn as it is, cut at its
    // end.
    using LabelFitter = std::function<std::wstring(HDC, HTREEITEM, const std::wstring&, int)>;
    LabelFitter m_labelFitter;

    // A two-value cell's values as drawn in the rooms its column leaves each
    // (column, left, right, their text widths in pixels; the row's font
    // selected into the DC); the owner shortens values a narrow column
    // would cut. Unset: they are drawn as they are, cut at their end.
    using ValuePairFitter = std::function<void(HDC, int, std::wstring&, std::wstring&, int, int)>;
    ValuePairFitter m_valuePairFitter;

    // Column 1 drawn left-aligned instead of centred.
    bool m_bLeftAlignColumn1 = false;
    COLORREF m_clrSelectedFocused = RGB(203, 232, 246);
    COLORREF m_clrSelectedUnfocused = RGB(247, 247, 247);
    CCustomTreeChildCtrl m_Tree;
    CScrollBar m_horScroll;
    CHeaderCtrl m_Header;
    int m_cyHeader = 0;
    int m_cxTotal = 0;
    int m_xOffset = 0;
    int m_xIndent = 0;
    int m_arrColWidths[kMaxColumns] = {};
    // The owner's widths, the starting point of the fit.
    int m_arrOwnWidths[kMaxColumns] = {};
    int m_nOwnWidths = 0;
    bool m_bFit = false;
    bool m_bFitting = false;    // the fit itself is changing the header
    bool m_bUserSized = false;  // the user sized a column: no more fitting
    SColumnFit m_fit;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Whether the message is the inner tree's notice that an item is being
    // deleted. Nothing here keeps data per item, so the notice is answered
    // at once: routing one per row made clearing a large tree slow.
    bool IsItemDeletion(UINT message, LPARAM lParam) const;
    // Custom draw of the inner tree's rows; answers the draw stage's result.
    LRESULT DrawItem(NMTVCUSTOMDRAW* pDraw);
    // Vertical scroll bar width of the inner tree when it has a range, else 0.
    int TreeScrollBarWidth() const;
    // Gives the header the widths of the fit for the client width.
    void FitColumns(int nClientWidth);
    // Sends a notification of the header or the inner tree on to the parent
    // as one of this host's own.
    void ForwardNotify(WPARAM wParam, NMHDR* pHdr);
    // Sends the inner tree's announcement that a folder opens or closes on
    // to the parent, keeping what was to repaint when the folder is out of
    // sight.
    void ForwardExpanding(WPARAM wParam, NMTREEVIEWW* pTree);
    // Whether any of the item's row shows in the inner tree's client area.
    bool IsRowInSight(HTREEITEM hItem) const;
    // The header's height from its layout over the client rectangle.
    void ReadHeaderHeight();
    // Blends the row's icon (item: its images and selected state) left of
    // its label when the inner tree only leaves room for icons (its image
    // list is ResultIconList's).
    void DrawItemIcon(HDC hdc, const TVITEMW& item, const RECT& rcRow, const RECT& rcLabel);
    // A bold copy of the font, kept until the font changes.
    HFONT BoldFontFor(HFONT hFont);
    // Field nField of a tab-joined text; false when the text has fewer tabs.
    static bool FieldAt(const std::wstring& strText, int nField, std::wstring& strField);

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnEnable(BOOL bEnable);
    DECLARE_MESSAGE_MAP()

private:
    // The tree's vertical bar width the last layout was made for.
    int m_cxLaidOutTreeBar = 0;
    HFONT m_hBoldFont = NULL;
    HFONT m_hBoldBase = NULL;
};
