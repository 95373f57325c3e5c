// The colour menu: a grid of colour cells with an optional "Default Color"
// button above and "Custom Color ..." button below. It reports the colour
// under the cursor to its command receiver while the user moves, and the
// chosen one when a cell or button is chosen.
#pragma once
#include "ExtPopupMenuWnd.h"

class CExtPopupColorMenuWnd : public CExtPopupMenuWnd {
    DECLARE_DYNCREATE(CExtPopupColorMenuWnd)
public:
    // One named colour of the colour menu's tables.
    class COLORREF_TABLE_ENTRY {
    public:
        COLORREF_TABLE_ENTRY(UINT nNameResID, COLORREF clrValue, LPCTSTR lpszDefaultName)
            : m_nNameResID(nNameResID), m_clrValue(clrValue), m_sDefaultName(lpszDefaultName)
        {
        }
        COLORREF_TABLE_ENTRY(const COLORREF_TABLE_ENTRY& other) { CopyFrom(other); }
        COLORREF_TABLE_ENTRY& operator=(const COLORREF_TABLE_ENTRY& other)
        {
            CopyFrom(other);
            return *this;
        }
        virtual ~COLORREF_TABLE_ENTRY() {}
        // The string resource of the text id in the current language, else
        // the built-in English name.
        virtual CString GetName() const;
        void CopyFrom(const COLORREF_TABLE_ENTRY& other)
        {
            m_nNameResID = other.m_nNameResID;
            m_clrValue = other.m_clrValue;
            m_sDefaultName = other.m_sDefaultName;
        }

        UINT m_nNameResID;
        COLORREF m_clrValue;
        CString m_sDefaultName;
    };
    // The 40 colours every new colour menu shows, and 16 basic ones for
    // openers that fill a menu themselves.
    static const COLORREF_TABLE_ENTRY g_colors[40];
    static const COLORREF_TABLE_ENTRY g_colors16[16];

    static UINT g_nMsgNotifyColorChanged;
    static UINT g_nMsgNotifyColorChangedFinally;
    static UINT g_nMsgNotifyCustColor;

    // Current-item codes of the two buttons.
    enum : int { itemDefaultButton = -101, itemCustomButton = -102 };
    // Results a choice ends the menu with (else the cell's colour).
    enum : UINT { resultDefaultColor = UINT(-3), resultCustomColor = UINT(-2) };

    CExtPopupColorMenuWnd();
    ~CExtPopupColorMenuWnd() override;

    // ---- what the opener sets before tracking ----
    LPARAM m_lParamCookie = 0;           // lParam of every notification
    bool m_bEnableBtnColorDefault = true;
    bool m_bEnableBtnColorCustom = true;
    COLORREF m_clrDefault = RGB(0, 0, 0);
    COLORREF m_clrInitial = COLORREF(-1); // -1: none
    CString m_sBtnTextColorDefault;
    CString m_sBtnTextColorCustom;
    CExtCustomizeCmdTreeNode* m_pNode = NULL;
    HWND m_hWndSourceBar = NULL;

    // ---- the grid ----
    virtual CSize GetCellSize() const { return m_sizeCell; }
    virtual CSize GetCellSpacing() const { return m_sizeCellSpacing; }
    virtual int GetColorCount() const { return (int)m_arrColors.GetSize(); }
    virtual int GetColumnCount() const { return m_nColumns; }
    // Counts below 1 are taken as 1 (the grid divides by it).
    virtual void SetColumnCount(int nColumns) { m_nColumns = nColumns < 1 ? 1 : nColumns; }
    // Columns and rows; a single row is as wide as the table.
    virtual CSize GetGridSize() const;
    virtual const COLORREF_TABLE_ENTRY* GetColorEntry(int nIndex) const;
    virtual COLORREF GetColorAt(int nIndex) const;
    virtual CString GetColorNameAt(int nIndex) const;
    // The cell an arrow key moves to from the current item.
    virtual int GetNextCellIndex(int nCurrent, UINT nVirtKey) const;
    virtual void RemoveAllColors();
    // The menu takes ownership of the entry.
    void AddColor(COLORREF_TABLE_ENTRY* pEntry) { m_arrColors.Add(pEntry); }
    // Eight columns of the 40 default colours.
    void LoadDefaultColors();
    // Row (cy) and column (cx) of a cell.
    CSize GetCellPosition(int nIndex) const;
    // A cell's rectangle in client coordinates.
    CRect CalcCellRect(int nIndex) const;
    // The first cell showing the colour, else -1.
    int FindColorIndex(COLORREF clr) const;
    // A cell index, itemDefaultButton, itemCustomButton or -1.
    int HitTestColor(const POINT& ptClient) const;
    int GetCurrentColorItem() const { return m_nCurColorItem; }
    void SetCurrentColorItem(int nItem) { m_nCurColorItem = nItem; }
    int GetInitialCellIndex() const { return m_nInitialCell; }
    // The buttons' client rectangles; empty when hidden.
    CRect GetDefaultButtonRect() const { return ShiftedToContent(m_rcDefaultButton); }
    CRect GetCustomButtonRect() const { return ShiftedToContent(m_rcCustomButton); }
    // Tells the receiver (or the customize site) about the current item.
    virtual void NotifyColor(bool bFinal);

    // ---- the menu's own behaviour ----
    void PaintPopup(CDC& dc, bool bFinal) override;
    bool IsNothingDisplayed() const override { return false; }
    bool CreateMenuWindow(HWND hWndParent) override;
    int HitTest(const POINT& ptClient) const override
    {
        (void)ptClient;
        return -1;
    }
    bool TranslateMouseWheelEvent(WPARAM wParam, LPARAM lParam, bool& bNoEat) override;
    bool TranslateMouseMoveEvent(UINT nFlags, CPoint point, bool& bNoEat) override;
    bool TranslateMouseClickEvent(UINT nMessage, CPoint point, bool& bNoEat) override;
    bool TranslateKeyboardEvent(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat) override;
    CSize CalcMenuSize() const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Ends the tracked tree with the current item's result.
    void EndWithCurrentChoice();
    // The button texts with their built-in fallbacks.
    CString DefaultButtonText() const;
    CString CustomButtonText() const;
    // Whether the customize site took the colour event.
    bool OfferToCustomizeSite(bool bCustom, bool bFinal, COLORREF clr);
    void ShowCellTip(int nIndex);

    CArray<COLORREF_TABLE_ENTRY*, COLORREF_TABLE_ENTRY*> m_arrColors;
    int m_nColumns = 8;
    CSize m_sizeCell = CSize(16, 16);
    CSize m_sizeCellSpacing = CSize(2, 2);
    int m_nCurColorItem = -1;
    int m_nInitialCell = -1;
    bool m_bNotifying = false;
    // A measured rectangle moved to the content's origin and right of the
    // left area.
    CRect ShiftedToContent(const CRect& rc) const;
    // The buttons' rectangles as measured (before the content's origin);
    // empty when hidden.
    mutable CRect m_rcDefaultButton;
    mutable CRect m_rcCustomButton;
};
