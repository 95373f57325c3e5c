// The notebook-style tab strip: slanted tabs of fixed thickness, each
// filled with its own pair of colours, and the band under the tabs in the
// selected tab's second colour. The program's task tab area uses it.
#pragma once
#include "ExtTabWnd.h"

class CExtTabOneNoteWnd : public CExtTabWnd {
    DECLARE_DYNCREATE(CExtTabOneNoteWnd)
public:
    // An item with its two colours; every item of this strip is one.
    class TAB_ITEM_INFO_ONENOTE : public CExtTabWnd::TAB_ITEM_INFO {
    public:
        TAB_ITEM_INFO_ONENOTE(CExtTabWnd* pOwner, TAB_ITEM_INFO* pPrev, TAB_ITEM_INFO* pNext, LPCTSTR sText,
                              const CExtCmdIcon* pIcon, DWORD dwStyle, LPARAM lParam, COLORREF clr1,
                              COLORREF clr2)
            : TAB_ITEM_INFO(pOwner, pPrev, pNext, sText, pIcon, dwStyle, lParam, NULL), m_clr1(clr1), m_clr2(clr2)
        {
        }
        COLORREF m_clr1;
        COLORREF m_clr2;
    };

    // The style a strip made by subclassing a window starts with.
    enum : DWORD { kSubclassedTabStyle = 0x405340 };

    CExtTabOneNoteWnd() {}
    ~CExtTabOneNoteWnd() override {}

    // Inserts a notebook item; -1 for either colour takes the next
    // automatic pair.
    TAB_ITEM_INFO_ONENOTE* InsertItem(LPCTSTR sText, const CExtCmdIcon* pIcon = NULL, DWORD dwStyle = 0,
                                      int nIndex = -1, LPARAM lParam = 0, COLORREF clr1 = COLORREF(-1),
                                      COLORREF clr2 = COLORREF(-1), bool bUpdate = false);
    TAB_ITEM_INFO_ONENOTE* InsertItem(int nStyle) { return InsertItem(NULL, NULL, (DWORD)nStyle); }
    // How many items got automatic colours so far; it never goes back.
    DWORD GetColorCounter() const { return m_nColorCounter; }

    bool IsNotebookStyle() const override { return true; }
    bool Create(CWnd* pParentWnd, const RECT& rc = CRect(0, 0, 0, 0), UINT nDlgCtrlID = UINT(-1),
                DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE, DWORD dwTabStyle = 0,
                CCreateContext* pContext = NULL) override;
    bool DoMoveItem(int nFrom, int nTo) override;
    bool IsHoverRepaintNeeded() override { return true; }
    void QueryItemSpacing(int& nStart, int& nEnd, int& nEdge) override;
    void PaintBackground(CDC& dc, const CRect& rcClient, const CRect& rcItemArea, const CRect& rcFrame,
                         DWORD dwOrientation, bool bGroupMode) override;
    void OnMeasureItem(TAB_ITEM_INFO* pItem, CDC& dc, CSize& size) override;
    void DrawItem(CDC& dc, const CRect& rcItemArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                  bool bHorizontal, bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                  bool bInvertedVerticalText, const CRect& rcItem, CSize sizeTextMeasured, CFont* pFont,
                  const CString& sText, CExtCmdIcon* pIcon) override;
    void GetItemColors(int nIndex, bool bSelected, bool bHover, bool bEnabled, COLORREF* pclrBorderLight,
                       COLORREF* pclrBorderDark, COLORREF* pclrFill1, COLORREF* pclrFill2,
                       COLORREF* pclrText) override;

protected:
    void PreSubclassWindow() override;

    DWORD m_nColorCounter = 0;
};
