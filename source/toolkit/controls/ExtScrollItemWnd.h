// The base of windows that scroll by items rather than by pixels (grids,
// lists of rows and columns). Each axis scrolls by pixels, by whole items,
// or over a virtual range of unlimited size that only reports whether its
// first or last item is reached. The class keeps the last scroll state
// (derived classes may veto changes), walks the visible rows and columns
// when painting, and gives colours, brushes and a font from the system or
// from the paint manager. It paints only backgrounds; cells come from
// derived classes.
#pragma once
#include "ExtScrollWnd.h"

class CExtScrollItemWnd : public CExtScrollWnd {
    DECLARE_DYNCREATE(CExtScrollItemWnd)
public:
    // Item style: the scroll mode per axis and per-axis options.
    enum : int { scrollModeNone = 0, scrollModePixels = 1, scrollModeItems = 2, scrollModeVirtual = 3 };
    enum : DWORD {
        styleHorzModeMask = 0x0003,
        styleVertModeMask = 0x000C,
        styleVertModeShift = 2,
        styleHorzNoThumbTracking = 0x0010,
        styleVertNoThumbTracking = 0x0020,
        // The bar stays, disabled, when it is not needed.
        styleHorzKeepBar = 0x0040,
        styleVertKeepBar = 0x0080,
        // Items are painted column by column (else row by row).
        styleWalkColumns = 0x0100,
    };
    // Extended item style: colours and brushes from the paint manager
    // instead of the system.
    enum : DWORD { styleExPaintManagerColors = 0x80000000 };

    // The last scroll state reported: positions, limits and pages of both
    // axes, and whether each axis is at its start or end.
    struct SCROLL_STATE_DATA {
        enum : BYTE { flagHorzAtStart = 0x01, flagHorzAtEnd = 0x02, flagVertAtStart = 0x04, flagVertAtEnd = 0x08 };
        // Fields that CompareFields compares.
        enum : UINT {
            fieldPosH = 0x01,
            fieldLimitH = 0x02,
            fieldPageH = 0x04,
            fieldPosV = 0x08,
            fieldLimitV = 0x10,
            fieldPageV = 0x20,
            fieldFlags = 0x40,
            fieldValues = 0x3F,
        };

        LONG m_nPosH = 0, m_nLimitH = 0, m_nPageH = 0;
        LONG m_nPosV = 0, m_nLimitV = 0, m_nPageV = 0;
        BYTE m_nFlags = 0;

        SCROLL_STATE_DATA() {}
        SCROLL_STATE_DATA(LONG nPosH, LONG nLimitH, LONG nPageH, LONG nPosV, LONG nLimitV, LONG nPageV,
                          bool bHorzAtStart, bool bHorzAtEnd, bool bVertAtStart, bool bVertAtEnd);
        void AssignH(const SCROLL_STATE_DATA& other);
        void AssignV(const SCROLL_STATE_DATA& other);
        void Assign(const SCROLL_STATE_DATA& other, bool bHorz = true, bool bVert = true);
        void Clear(bool bHorz = true, bool bVert = true);
        // True when the selected fields are equal.
        bool CompareFields(const SCROLL_STATE_DATA& other, UINT nFields) const;
        // Compares the six values; the flags do not count.
        bool operator==(const SCROLL_STATE_DATA& other) const { return CompareFields(other, fieldValues); }
        bool operator!=(const SCROLL_STATE_DATA& other) const { return !(*this == other); }
        bool IsHorzAtStart() const { return (m_nFlags & flagHorzAtStart) != 0; }
        bool IsHorzAtEnd() const { return (m_nFlags & flagHorzAtEnd) != 0; }
        bool IsVertAtStart() const { return (m_nFlags & flagVertAtStart) != 0; }
        bool IsVertAtEnd() const { return (m_nFlags & flagVertAtEnd) != 0; }
    };

    CExtScrollItemWnd();

    // Subclassing takes the low 16 bits of the window style as the item
    // style and removes them from the window style.
    bool m_bStyleFromWindowStyle = true;
    // Set by Create: subclassing then takes nothing from the window style.
    bool m_bCreatedWithStyle = false;
    DWORD m_dwItemStyle = 0;
    DWORD m_dwItemStyleEx = 0;
    SCROLL_STATE_DATA m_scrollState;

    // The axis's scroll mode (scrollMode...) from an item style.
    static int ScrollModeOf(DWORD dwItemStyle, bool bHorz)
    {
        return bHorz ? int(dwItemStyle & styleHorzModeMask)
                     : int((dwItemStyle & styleVertModeMask) >> styleVertModeShift);
    }
    int GetScrollMode(bool bHorz) { return ScrollModeOf(GetItemStyle(), bHorz); }

    virtual DWORD GetItemStyle();
    // Both answer the old style; with bUpdate and a window the bars follow.
    virtual DWORD ModifyItemStyle(DWORD dwAdd, DWORD dwRemove = 0, bool bUpdate = true);
    virtual DWORD GetItemStyleEx();
    virtual DWORD ModifyItemStyleEx(DWORD dwAdd, DWORD dwRemove = 0, bool bUpdate = true);
    using CExtScrollWnd::Create;
    // Creates the window of the class "DaraVUD-ScrollItemWindow".
    virtual bool Create(CWnd* pParentWnd, const RECT& rcWnd, UINT nDlgCtrlID, DWORD dwItemStyle,
                        DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    virtual bool InitItemWindow();
    // Positions both axes directly (a negative coordinate keeps the
    // current position); with bApply the bars follow.
    virtual bool SetItemScrollPos(LONG x, LONG y, bool bApply = true);
    virtual CSize& GetItemSize(CSize& size);
    // Whole items a page holds per axis.
    virtual CSize& GetPageItemCount(CSize& size, int nDirection);
    // On a virtual axis whether the first or the last item is reached.
    virtual bool IsVirtualAtStart(bool bHorz);
    virtual bool IsVirtualAtEnd(bool bHorz);
    // Its left and top shift the visible range.
    virtual CRect& GetVisibleRangeOffset(CRect& rc);
    // The columns (left..right) and rows (top..bottom) shown, the partly
    // visible last ones included.
    virtual CRect& GetVisibleItemRange(CRect& rc);
    // Width of a column, and its inner margins.
    virtual INT GetColumnExtent(LONG nColNo, INT* pBefore = NULL, INT* pAfter = NULL);
    virtual INT GetRowExtent(LONG nRowNo, INT* pBefore = NULL, INT* pAfter = NULL);
    // True ends the walk before this column or row.
    virtual bool SkipColumn(CDC& dc, LONG nColNo, LONG nVisibleColNo, const CRect& rcColumn);
    virtual bool SkipRow(CDC& dc, LONG nRowNo, LONG nVisibleRowNo, const CRect& rcRow);
    // Paints one cell; true when it painted. Setting bStop ends the row or
    // column.
    virtual bool PaintCell(CDC& dc, const CRect& rcCell, const CRect& rcCellInner, LONG nColNo, LONG nRowNo,
                           LONG nVisibleColNo, LONG nVisibleRowNo, const CRect& rcVisibleRange, bool& bStop,
                           bool bFocused);
    virtual bool PaintRow(CDC& dc, const CRect& rcRow, const CRect& rcRowInner, LONG nRowNo, LONG nVisibleRowNo,
                          const CRect& rcVisibleRange, bool& bStop, bool bFocused);
    virtual bool PaintColumn(CDC& dc, const CRect& rcColumn, const CRect& rcColumnInner, LONG nColNo,
                             LONG nVisibleColNo, const CRect& rcVisibleRange, bool& bStop, bool bFocused);
    virtual void PaintBackground(CDC& dc, bool bFocused);
    virtual void PaintItems(CDC& dc, bool bFocused);
    // The window or one of its children has the focus.
    virtual bool HasFocus();
    virtual void PaintFocusRect(CDC& dc, const CRect& rcFocus);
    virtual COLORREF GetShadowColor();
    virtual COLORREF GetWindowColor();
    // A system colour, or the paint manager's with styleExPaintManagerColors.
    virtual COLORREF GetItemColor(int nSysColorIndex);
    // One of the paint manager's blend brushes by kind (1, -1, 2, -2, -3,
    // other).
    virtual CBrush* GetItemBrush(int nKind);
    // The window's font, else the paint manager's default font.
    virtual CFont* GetItemFont();
    // Asked before the scroll state changes; false vetoes the scroll.
    virtual bool OnScrollStateChanging(const SCROLL_STATE_DATA& ssdNew, const SCROLL_STATE_DATA& ssdOld);
    virtual bool UpdateScrollState(LONG nPosH, LONG nPosOldH, LONG nLimitH, LONG nPageH, LONG nPosV, LONG nPosOldV,
                                   LONG nLimitV, LONG nPageV, bool bHorzAtStart, bool bHorzAtEnd,
                                   bool bVertAtStart, bool bVertAtEnd);

    // Item and virtual axes paint from the first visible item at the view's
    // edge, so their origin is 0; pixel axes are moved by the position.
    CPoint& GetScrollOrigin(CPoint& pt) override;
    CSize& GetTotalExtent(CSize& size) override;
    CSize& GetPageExtent(CSize& size, int nDirection) override;
    CSize& GetLineExtent(CSize& size, int nDirection) override;
    bool IsBarHiddenWhenUnneeded(bool bHorz) override;
    bool IsThumbTrackingLive(bool bHorz) override;
    void CalcBarState(CSize sizeClient, bool& bNeedH, bool& bNeedV, CSize& sizeRange, CPoint& ptMove,
                      bool bInsideClient) override;
    bool CalcCodePosition(int nAxis, UINT nCode, int nPos, long long& nValue) override;
    bool ScrollBy(CSize sizeDelta, bool bDoScroll = true) override;
    void UpdateScrollBars() override;
    void PaintContent(CDC& dc) override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;

    // Registers the window class once per process; false when it cannot.
    static bool RegisterItemWindowClass();
    static const TCHAR* const g_szClassName;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Changes one of the two item styles; the old value is the answer.
    DWORD ModifyStyleBits(DWORD& dwStyle, DWORD dwAdd, DWORD dwRemove, bool bUpdate);
};
