// CDockBar: the window along one side of a frame (or inside a floating
// frame) that holds docked bars in rows; CDockContext: a bar's docking
// memory and its drag, toggle and resize operations.
#pragma once
#include "AfxControlBar.h"

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    // Rows of bars: entry 0 is NULL, the bars of a row follow each other and
    // a NULL ends each row (so the array ends with NULL). An entry up to
    // 0xFFFF is a placeholder: the id of a bar that floats or hides and
    // comes back to this place.
    CPtrArray m_arrBars;
    BOOL m_bFloating;
    // Set around CalcFixedLayout when only measuring; m_rectLayout is then
    // the room to lay out in.
    BOOL m_bLayoutQuery;
    CRect m_rectLayout;

    static BOOL IsPlaceHolder(const void* pEntry) { return pEntry != NULL && (UINT_PTR)pEntry <= 0xFFFF; }

    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    // The bar at nPos; NULL for row ends and placeholders.
    CControlBar* GetDockedControlBar(int nPos) const;
    int FindBar(CControlBar* pBar, int nPosExclude = -1);
    void ShowAll(BOOL bShow);
    BOOL IsDockBar() const override { return TRUE; }

    virtual void DockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL);
    // nAddPlaceHolder: 1 leaves a placeholder; 0 removes the bar and its
    // placeholder; -1 removes only the bar. FALSE without a dock context.
    BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
    void RemovePlaceHolder(CControlBar* pBar);
    // Where a bar dropped at rect (client coordinates) goes; makes the row
    // when it needs one.
    int Insert(CControlBar* pBar, CRect rect, CPoint ptMid);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    void DoPaint(CDC* pDC) override;

    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Two NULLs in a row at nPos - 1 and nPos make one.
    void CloseEmptyRow(int nPos);
};

class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();

    // A modal drag with XOR outlines: the bar docks where the outline meets a
    // dock bar it may use (never while Ctrl is down), else floats; Esc cancels.
    virtual void StartDrag(CPoint pt);
    // Floating bars dock back where they were; docked ones float where they
    // floated last.
    virtual void ToggleDocking();
    // A modal resize of a floating bar that sizes itself (CBRS_SIZE_DYNAMIC).
    virtual void StartResize(int nHitTest, CPoint pt);

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite;
    DWORD m_dwDockStyle;
    DWORD m_dwStyle;
    // Where the bar was docked last: the dock bar's id and the bar's
    // rectangle in that dock bar's client coordinates.
    UINT m_uMRUDockID;
    CRect m_rectMRUDockPos;
    // Where and how it floated last; (-1, -1) until it has floated.
    DWORD m_dwMRUFloatStyle;
    CPoint m_ptMRUFloatPos;
    CSize m_sizeMRUFloat;
    BOOL m_bDragging;

protected:
    // The bar has a window and a frame to dock in.
    BOOL HasBarAndSite();
    // The drag and resize loops: FALSE when cancelled.
    BOOL Track();
    void DrawFocusRect(BOOL bRemoveRect = FALSE);
    void Move(CPoint pt);
    void Stretch(CPoint pt);
    void EndDrag();
    void EndResize();
    void CancelLoop();
    // The dock bar the outline may dock into, NULL to float.
    CDockBar* GetDockBar(DWORD dwOverDockStyle);
    DWORD CanDock();

    CPoint m_ptLast;
    CRect m_rectLast;
    CSize m_sizeLast;
    CRect m_rectDragHorz;
    CRect m_rectDragVert;
    CRect m_rectFrameDragHorz;
    CRect m_rectFrameDragVert;
    CRect m_rectFrameBorders;
    BOOL m_bFlip;
    BOOL m_bForceFrame;
    int m_nHitTest;
    CDC* m_pDC;
};
