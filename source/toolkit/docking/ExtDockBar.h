// The toolkit's dock bars. CExtDockBar replaces the framework's dock bar: it
// keeps the bar array (rows ended by nulls, placeholders below 0x10000),
// docks bars at a point or as a whole row at an edge, removes them with or
// without placeholders, and hands all its bars back to the frame when it
// goes. Dock bars of one side form a chain of rings: ring 0 is the frame's
// CExtDockOuterBar, rings 1, 2, ... nest inside it and hold resizable panes.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>

#include "AfxArray.h"
#include "ExtPmBridge.h"

#include <vector>

class CExtDynAutoHideArea;
class CExtControlBar;
class CExtPopupMenuWnd;

class CExtDockBar : public CDockBar, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtDockBar)
public:
    // nCircleNo: the dock bar's ring, 0 the outermost.
    explicit CExtDockBar(UINT nCircleNo = 0);
    ~CExtDockBar() override;

    UINT GetCircleNo() const { return m_nCircleNo; }
    CExtDockBar* GetOuterRing() const { return m_pDockBarOuter; }
    CExtDockBar* GetInnerRing() const { return m_pDockBarInner; }
    // The line between this dock bar and the client area left after it
    // (screen coordinates), refreshed by every layout pass.
    const CRect& GetInnerEdgeRect() const { return m_rcLastInvisiblePreCalc; }

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
    BOOL DestroyWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override {}
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    void DrawBorders(CDC* pDC, CRect& rect) override;
    void DrawGripper(CDC*, const CRect&) override {}
    HWND GetBridgeWindow() const override { return m_hWnd; }

    // The framework's entry (a frame docking a bar here) docks the bar and
    // moves it at once.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL) override
    {
        DockControlBar(pBar, lpRect, true, false);
    }
    // lpRect in screen coordinates or null (a new last row);
    // bLeaveContainers keeps the previous dock bar's containers as they are.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect, bool bMoveNow, bool bLeaveContainers);
    // nAddPlaceHolder: 1 leaves a placeholder, 0 none, -1 none and other
    // placeholders stay. FALSE when the bar has no dock context.
    BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0,
                          bool bDelayRecalcLayout = true);
    // Removes the placeholder of the bar (or control id) here, else, when
    // asked, in the first dock bar of the frame that has one.
    void RemovePlaceHolder(CControlBar* pBar, bool bSearchFrame = false, bool* pbRemoved = NULL);
    void RemovePlaceHolder(UINT nID, bool bSearchFrame = false, bool* pbRemoved = NULL);
    void RemoveAllPlaceHolders(bool bSearchFrame = true);
    // Docks the bar as a row of its own at the inner (client-area) edge or
    // the outer edge of this dock bar.
    void DockControlBarAtEdge(CControlBar* pBar, bool bInner);
    // Gives every bar back to its dock site frame and empties the array.
    void DetachAllBars();
    // No bars and no placeholders.
    bool IsEmpty() const;

    // ---- moving bars between and within rows ----
    // Puts the bar into a row of its own next to the target bar's row
    // (before it or after it); the bar leaves its old place.
    void DockBarInNewRow(CControlBar* pTargetBar, CControlBar* pBar, bool bBefore);
    // Puts the bar into the row of the given bars at a position along the
    // row (dock-bar client coordinates); false when the row has no room
    // for the bar's minimum length.
    bool InsertBarIntoRow(CControlBar* pBar, const CArray<CControlBar*, CControlBar*>& arrRowBars, LONG nPos);
    // Lays the dock bar out after a bar moved inside it: in place when its
    // depth stays, else through the frame's layout.
    void RelayoutAfterRedock(CFrameWnd* pFrame);

    // ---- context menus ----
    // Builds the panels list into the menu between the frame's two
    // notifications; always true.
    static bool FillBarsListMenu(CFrameWnd* pFrame, CExtPopupMenuWnd* pPopup, SHORT nEventKind, CWnd* pWndSrc,
                                 UINT nMsg, CObject* pEventObject);
    // Appends a toolbar's "&Add/remove buttons" item; false for a bar that is
    // no toolbar.
    static bool FillAddRemoveButtonsMenu(CExtPopupMenuWnd* pPopup, CExtControlBar* pBar);
    // The panels list on a right click into the dock bar.
    void OnContextMenu(CWnd* pWnd, CPoint ptScreen);

    // Hooks toward the side's auto-hide area; nothing here uses them yet.
    virtual void OnDynamicLayoutUpdate(CWnd*, bool, LPARAM) {}
    virtual void OnDynamicLayoutOptimize(CWnd*, bool, LPARAM) {}
    virtual CExtDynAutoHideArea* GetAutoHideArea() const { return m_pWndAutoHideArea; }
    virtual void SetLayoutLocked(bool bLocked) { m_bLockedLayout = bLocked; }
    virtual void RecalcNestedLayout();
    virtual void CollapseContainers();

    bool IsLayoutLocked() const { return m_bLockedLayout; }
    void SetAutoHideArea(CExtDynAutoHideArea* pArea) { m_pWndAutoHideArea = pArea; }

    // ---- rings ----
    static UINT AppendRing(CFrameWnd* pFrame);
    static void InsertEmptyRing(CFrameWnd* pFrame, UINT nCircleNo);
    void InsertEmptyRingAt(UINT nCircleNo);
    void InsertEmptyRingInside() { InsertEmptyRingAt(m_nCircleNo + 1); }
    CExtDockBar* GetRingDockBar(UINT nCircleNo);
    UINT GetNextRingNumber();
    static CExtDockBar* FindRingDockBar(CFrameWnd* pFrame, UINT nCircleNo, UINT nDockBarID, bool bCreate);
    CExtDockBar* GetRingSibling(UINT nDockBarID, bool bCreate);
    static void RemoveEmptyRings(CFrameWnd* pFrame);
    void CompactRings();
    void UnlinkAndDestroy();

    // The frame whose client area this dock bar lies in.
    CFrameWnd* GetDockFrame() const;
    bool IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    // The side's id of a dock bar style, or 0.
    static UINT DockBarIdOfStyle(DWORD dwStyle);

    // Ring links (the dock bar of the same side one ring out and one in).
    CExtDockBar* m_pDockBarOuter;
    CExtDockBar* m_pDockBarInner;
    CRect m_rcLastInvisiblePreCalc;

protected:
    static bool RegisterDockBarClass();
    // Closes an empty row (two nulls) at nPos - 1 and nPos.
    void CloseEmptyRowAt(int nPos);
    // Restyles a bar arriving here (alignment, borders, floating bit).
    void ApplyDockedStyle(CControlBar* pBar);
    void UnlinkFromRings();
    void PaintInto(CDC& dc);

    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

    UINT m_nCircleNo;
    bool m_bLockedLayout;
    bool m_bInNestedLayout;
    CExtDynAutoHideArea* m_pWndAutoHideArea;
};

class CExtDockOuterBar : public CExtDockBar {
    DECLARE_DYNCREATE(CExtDockOuterBar)
public:
    CExtDockOuterBar() : CExtDockBar(0), m_nOuterFlags(0) {}

    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // One bar of the row being laid out (rectangles in dock-bar client
    // coordinates).
    struct OuterLayoutItemData {
        CControlBar* pBar = NULL;
        bool bVisible = false;
        CSize sizeDesired = CSize(0, 0);
        CSize sizeMin = CSize(0, 0);
        CRect rcNew = CRect(0, 0, 0, 0);
        CRect rcCurrent = CRect(0, 0, 0, 0);
    };
    typedef std::vector<OuterLayoutItemData> Items;

    // Lays one row out from pt along the offered length: fits, shrinks
    // from the far end, wraps, equalizes depths, and moves the bars unless
    // the dock bar only measures.
    static void LayoutRow(CExtDockBar* pDockBar, CSize& sizeAccum, const CSize& sizeOffered, CPoint& pt, bool bHorz,
                          AFX_SIZEPARENTPARAMS* pLayout, Items& items, int* pnWrapCount = NULL,
                          bool* pbCompressed = NULL);
    static void FillLayoutItem(OuterLayoutItemData& item, CControlBar* pBar, const CSize& sizeOffered, bool bHorz);
    // Gives the bar order 1 in its row.
    void PromoteRowOrder(CControlBar* pBar);
    // Moves the bar along its row by a distance: the bar's remembered place
    // moves, a compressed row changes the bar's length, and a bar passing
    // its neighbour swaps places with it. bChanged: the row changed.
    void ShiftBarInRow(CControlBar* pBar, LONG nDistance, bool& bChanged);
    // The two bars exchange their array entries; record b moves to a.
    void SwapRowItems(Items& items, int a, int b);

    BYTE m_nOuterFlags;

protected:
    static void SortByRowOrder(Items& items, int nStart, int nEnd, bool bAssign, bool bHorz,
                               CArray<int, int>& arrOrder);
    static void EqualizeRowDepth(Items& items, int nStart, int nEnd, bool bHorz);
    static bool TryFitRowPart(Items& items, int nStart, int nEnd, LONG nE, bool bHorz, bool bIsRowStart,
                              bool bIsRowEnd, bool* pbCompressed);
    static bool HandBackLengths(Items& items, int nStart, int nEnd, std::vector<CRect>& rects, bool bHorz);
    static void CloseRow(CPoint& pt, LONG& nRowDepth, CSize& sizeAccum, bool bHorz);
    static LONG ShiftItems(Items& items, int nFirst, int nLast, LONG nDistance, LONG nE, bool bHorz);
};
