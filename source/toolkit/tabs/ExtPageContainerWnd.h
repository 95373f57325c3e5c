// The page container: child windows (pages) stacked one after another, each
// under a caption bar that expands or collapses it. As an accordion (the
// default style) exactly one page stays open and fills what the captions
// leave; otherwise pages open independently and the stack scrolls by the
// wheel, by dragging or through a scroll bar. The container watches its page
// windows through its hook sink and draws everything through the paint
// manager, which reads the style and the page records through the accessors
// below.
#pragma once
#include <afxwin.h>

#include "AfxArray.h"
#include "ExtCmdIcon.h"
#include "ExtHookSink.h"
#include "ExtMouseCaptureSink.h"
#include "ExtPmBridge.h"

class PaintGlyph;
class CExtContentExpandWnd;
class CExtScrollBar;

class CExtPageContainerWnd : public CWnd, public CExtHookSink, public CExtMouseCaptureSink, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtPageContainerWnd)
public:
    static UINT g_nMsgQueryCancelResetDragCursor;

    // Container style bits.
    enum : DWORD {
        pcsHorizontal = 0x00000001, // pages side by side, captions stand vertically
        pcsSingleExpanded = 0x00000002,
        pcsFill = 0x00000004, // with pcsSingleExpanded: the open page fills the rest
        pcsKeepOneExpanded = 0x00000008,
        pcsScrollArea = 0x00000010,
        pcsPageBorders = 0x00000020,
        pcsNoDragScroll = 0x00000040,
        pcsCaptionDrag = 0x00000080,
        pcsHoverCaptions = 0x00000100,
        pcsFlatCaptions = 0x00000200,
        pcsExpandedCaptionPopup = 0x00000400,
        pcsTooltips = 0x00000800,
        pcsExpandGlyphs = 0x00001000,
        pcsCenteredText = 0x00002000,
        pcsNoCaptionPress = 0x00004000,
        pcsFocusPageOnClick = 0x00008000,
        pcsTextOtherWay = 0x00010000, // rotated caption text reads top to bottom
        pcsCaptionEdit = 0x00020000,
        pcsNoAnimation = 0x00040000,
        pcsNoFocusOnClick = 0x00080000,
        pcsScrollBar = 0x00200000,
        pcsDefault = 0x000A250E,
    };

    // Internal state bits.
    enum : BYTE {
        stateOwnCreation = 0x01,
        stateLayoutDirty = 0x02,
        stateInLayout = 0x04,
        stateCancelling = 0x08,
        stateScrollDragging = 0x10,
        stateAnimating = 0x20,
    };

    // Hit flags.
    enum : DWORD {
        hitScrollArea = 0x1,
        hitCaption = 0x2,
        hitCaptionIcon = 0x4,
        hitCaptionGlyph = 0x8,
        hitBorderLeft = 0x10,
        hitBorderRight = 0x20,
        hitBorderTop = 0x40,
        hitBorderBottom = 0x80,
        hitPageWindow = 0x100,
        hitOnCaption = hitCaption | hitCaptionIcon | hitCaptionGlyph,
    };

    // One page and its caption.
    struct PAGE_ITEM_INFO {
        enum : BYTE { pageExpanded = 0x01, pageVisible = 0x02, pageHot = 0x04, pagePressed = 0x08 };

        HWND m_hWndPage = NULL;
        CExtCmdIcon m_icon;
        CString m_strText;
        BYTE m_nFlags = 0;
        CSize m_sizeCaption{0, 0};
        CSize m_sizeText{0, 0};
        CRect m_rcCaption{0, 0, 0, 0};
        CRect m_rcItem{0, 0, 0, 0};
        CRect m_rcPage{0, 0, 0, 0};
        CRect m_rcPageExtent{0, 0, 0, 0};
        // The measured caption text along and across the caption, for the
        // paint manager.
        int m_nTextExtent = 0;
        int m_nTextHeight = 0;

        HWND GetSafeHwnd() const { return m_hWndPage != NULL && ::IsWindow(m_hWndPage) ? m_hWndPage : NULL; }
        CExtPageContainerWnd* GetContainer() const;
        bool IsEnabled() const { return GetSafeHwnd() != NULL && ::IsWindowEnabled(m_hWndPage); }
        bool IsExpanded() const { return (m_nFlags & pageExpanded) != 0; }
        bool IsVisible() const { return (m_nFlags & pageVisible) != 0; }
        bool IsHot() const { return (m_nFlags & pageHot) != 0; }
        bool IsPressed() const { return (m_nFlags & pagePressed) != 0; }
        CExtCmdIcon& GetIcon();
        const CExtCmdIcon& GetIcon() const { return const_cast<PAGE_ITEM_INFO*>(this)->GetIcon(); }
        LPCTSTR GetText() const;
        void SetText(LPCTSTR lpszText);
        // The caption font (rotated with bVertical); NULL: the paint
        // manager's own choice.
        HFONT GetFont(bool bVertical) const;
        CSize Measure(CDC& dc, bool bHorizontal, PAGE_ITEM_INFO* pPrev);
    };

    struct HIT_TEST_INFO {
        POINT m_pt{0, 0};
        int m_nIndex = -1;
        PAGE_ITEM_INFO* m_pPage = NULL;
        DWORD m_dwFlags = 0;
    };

    // The in-place caption editor: commits on Enter or when the focus goes
    // to the container, discards on Escape and other focus moves.
    class CItemTextEditWnd : public CEdit {
    public:
        explicit CItemTextEditWnd(PAGE_ITEM_INFO* pPage) : m_pPage(pPage) {}
        PAGE_ITEM_INFO* m_pPage;
        bool m_bEnding = false;
        void EndEdit(bool bSave);

    protected:
        LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
        void PostNcDestroy() override { delete this; }
    };

    CExtPageContainerWnd();
    ~CExtPageContainerWnd() override;

    // ---- members ----
    HFONT m_hFont = NULL;
    CToolTipCtrl* m_pToolTip = NULL;
    CExtContentExpandWnd* m_pExpandWnd = NULL;
    DWORD m_dwContainerStyle = pcsDefault;
    BYTE m_nState = 0;
    CExtScrollBar* m_pScrollBar = NULL;
    bool m_bScrollBarGuard = false;
    int m_nScrollPos = 0;
    int m_nScrollRange = 0;
    int m_nDragStartPos = 0;
    CRect m_rcPageBorders{0, 0, 0, 0};
    int m_nCaptionMarginFirst = 0;
    int m_nCaptionMarginSecond = 0;
    int m_nSpacing = 0;
    CRect m_rcScrollArea{0, 0, 0, 0};
    PAGE_ITEM_INFO* m_pHoverPage = NULL;
    PAGE_ITEM_INFO* m_pPressedPage = NULL;
    PAGE_ITEM_INFO* m_pEnsureVisiblePage = NULL;
    CPoint m_ptLast{-1, -1};
    HWND m_hWndCaptionEditor = NULL;
    CArray<PAGE_ITEM_INFO*, PAGE_ITEM_INFO*> m_arrPages;

    // ---- the operations the container adds ----
    virtual DWORD GetContainerStyle() const { return m_dwContainerStyle; }
    virtual void UpdateContainer(bool bUpdateNow = false);
    virtual void RecalcLayout();
    virtual void PaintContainer(CDC& dc, const CRect& rcPaint);
    virtual CExtCmdIcon* OnQueryPageIcon(const PAGE_ITEM_INFO* pPage) const;
    virtual LPCTSTR OnQueryPageText(const PAGE_ITEM_INFO* pPage) const;
    virtual void OnSetPageText(PAGE_ITEM_INFO* pPage, CString& strTextMember, LPCTSTR lpszNewText);
    virtual CFont* OnQueryPageFont(const PAGE_ITEM_INFO* pPage, bool bVertical) const;
    virtual void OnHookPageWindow(PAGE_ITEM_INFO* pPage);
    virtual bool OnQueryPageRemove(int nIndex, bool bDestroy) { (void)nIndex, (void)bDestroy; return true; }
    virtual void OnPageRemoved(int nIndex, bool bDestroy, PAGE_ITEM_INFO* pPage) { (void)nIndex, (void)bDestroy, (void)pPage; }
    virtual bool OnQueryPageExpand(int nIndex, bool bExpand) { (void)nIndex, (void)bExpand; return true; }
    virtual void OnPageExpanded(int nIndex, bool bExpand) { (void)nIndex, (void)bExpand; }
    virtual void OnQueryMetrics(CDC& dc, CRect& rcBorders, int& nMarginFirst, int& nMarginSecond, int& nSpacing,
                                int& nScrollAreaThickness, bool bHorizontal);
    virtual void OnMeasurePageCaption(CDC& dc, bool bHorizontal, PAGE_ITEM_INFO* pPage, PAGE_ITEM_INFO* pPrev,
                                      CSize& sizeCaption, CSize& sizeText);
    virtual void OnPaintBackground(CDC& dc, const CRect& rc);
    virtual void OnPaintEntire(CDC& dc, const CRect& rcClip);
    virtual void OnPaintPageFrame(CDC& dc, PAGE_ITEM_INFO* pPage, const CRect& rcItem, const CRect& rcCaption,
                                  const CRect& rcPage);
    virtual void OnPaintPageExtra(CDC& dc, PAGE_ITEM_INFO* pPage, const CRect& rcItem, const CRect& rcCaption,
                                  const CRect& rcPage);
    virtual void OnPaintPageCaptionBackground(CDC& dc, PAGE_ITEM_INFO* pPage, const CRect& rcCaption);
    virtual void OnPaintPageCaption(CDC& dc, PAGE_ITEM_INFO* pPage, const CRect& rcCaption);
    virtual void OnPaintScrollAreaBackground(CDC& dc, const CRect& rcScrollArea, int nPos, int nRange);
    virtual void OnPaintScrollAreaThumb(CDC& dc, const CRect& rcScrollArea, int nPos, int nRange);
    virtual void HitTest(HIT_TEST_INFO& hti) const;
    virtual bool CanTrackHover() const;
    virtual void OnHoverPage(PAGE_ITEM_INFO* pPage);
    virtual void OnHoverPageEnd();
    virtual void OnPressPage(PAGE_ITEM_INFO* pPage);
    virtual void OnReleasePage();
    virtual void OnQueryWheelStep(int& nStep) const;
    virtual bool IsDragScrollPoint(const POINT& ptScreen) const;
    virtual bool OnQueryCaptionDragStart(PAGE_ITEM_INFO* pPage, const POINT& ptPress, const POINT& ptCurrent,
                                         UINT nFlags) const;
    virtual void OnCaptionDragStart(PAGE_ITEM_INFO* pPage, const POINT& ptPress, const POINT& ptCurrent, UINT nFlags)
    {
        (void)pPage, (void)ptPress, (void)ptCurrent, (void)nFlags;
    }
    virtual bool OnShowExpandedCaption(CExtContentExpandWnd* pPopup, const CRect& rcCaption, const CRect& rcFull);
    virtual bool OnSetScrollCursor(bool bTracking);
    virtual bool OnSetCaptionCursor(PAGE_ITEM_INFO* pPage);
    virtual bool OnPageWindowHookMessage(LRESULT& lResult, PAGE_ITEM_INFO* pPage, UINT nMessage, WPARAM& wParam,
                                         LPARAM& lParam);
    virtual const PaintGlyph* OnQueryExpandGlyph(const PAGE_ITEM_INFO* pPage, bool bExpanded) const;
    virtual bool OnQueryAnimationDisabled() const { return false; }
    virtual HWND OnStartCaptionEdit(PAGE_ITEM_INFO* pPage);
    virtual bool OnCaptionEditDone(PAGE_ITEM_INFO* pPage, bool bSave);
    virtual void ScrollBy(int nDelta, bool bUpdateNow = false);
    // The glyph the paint manager shows for a page's expanded state.
    virtual const PaintGlyph* OnQueryItemExpandStateGlyph(const PAGE_ITEM_INFO* pPage, bool bExpanded) const
    {
        return OnQueryExpandGlyph(pPage, bExpanded);
    }

    // ---- creation ----
    // Creates the container with the given container style (kept as given).
    BOOL Create(CWnd* pParentWnd, const RECT& rc, UINT nDlgCtrlID, DWORD dwContainerStyle,
                DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    bool InitContainer();

    // ---- pages ----
    int GetPageCount() const { return (int)m_arrPages.GetSize(); }
    PAGE_ITEM_INFO* GetPageAt(int nIndex);
    const PAGE_ITEM_INFO* GetPageAt(int nIndex) const;
    int GetPageIndex(const PAGE_ITEM_INFO* pPage) const;
    int FindPageByHwnd(HWND hWnd) const;
    int FindNextPage(int nStart, bool bExpandedOnly, bool bVisibleOnly, bool bForward, bool bEnabledOnly) const;
    void GetPageRects(int nIndex, RECT* prcItem, RECT* prcCaption, RECT* prcPage) const;
    void HitTestPoint(HIT_TEST_INFO& hti) const;
    // Adds a page: the window becomes a child of the container; -1 or an
    // index past the end appends. Returns the new page's index, -1 on
    // failure.
    int InsertPage(HWND hWndPage, LPCTSTR lpszCaption, const CExtCmdIcon* pIcon = NULL, bool bExpanded = false,
                   int nIndex = -1, bool bUpdateNow = true);
    bool EnsurePageVisible(int nIndex, bool bUpdateNow = false);
    bool ExpandPage(int nIndex, bool bExpand, bool bEnsureVisible = true, bool bUpdateNow = true);
    int RemovePages(int nIndex, int nCount, bool bDestroyWindows = false, bool bUpdateNow = true);
    void RemoveAllPages(bool bDestroyWindows = false, bool bUpdateNow = true);
    void CheckExpandRules();
    void CancelTracking();
    void UpdateScrollBar();
    int GetScrollPos() const { return m_nScrollPos; }
    int GetScrollRange() const { return m_nScrollRange; }
    CExtScrollBar* GetScrollBarCtrl() const { return m_pScrollBar; }

    // ---- hook sink and paint bridge ----
    bool DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                               LPARAM& lParam) override;
    void OnWindowUnhooked(HWND hWnd) override;
    HWND GetBridgeWindow() const override { return m_hWnd; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    static bool RegisterPageContainerClass();
    bool IsHorizontal() const { return (GetContainerStyle() & pcsHorizontal) != 0; }
    bool IsFillMode() const { return (GetContainerStyle() & (pcsSingleExpanded | pcsFill)) == (pcsSingleExpanded | pcsFill); }
    bool IsLive() const { return m_hWnd != NULL && ::IsWindow(m_hWnd); }
    void DestroyCaptionEditor();
    // Takes a page out of the array and frees it (no notifications).
    void DropPage(int nIndex);
    bool HandleWheel(short zDelta);
    void OnSize();
    void OnCancelMode();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnPaint();
};
