// The date picker: a month calendar window showing a grid of months
// (columns x rows) in which the user picks one date or a range with the
// mouse or the keys, scrolls month by month with two arrow buttons, jumps to
// a month through a pick list dropped from a month caption, and presses
// "Today" and "None" under the months. Every change of the selection is
// sent to a notification window. Dates are COleDateTime values; a date is
// valid only when the system converts it to a DATE and back unchanged, so
// the picker spans the years 100 to 9999.
#pragma once
#include <afxwin.h>

#include "AfxDateTime.h"
#include "AfxDateTimeSpan.h"
#include "AfxTypedPtr.h"
#include "ExtAnimation.h"

class CExtShadowCtrl;

class CExtDatePickerWnd : public CWnd, public CExtAnimationSingleton {
    DECLARE_DYNCREATE(CExtDatePickerWnd)
public:
    static UINT g_nMsgSelectionNotification;

    // Tracking states.
    enum : int {
        trackNone = 0,
        trackPrevArrow = 1,
        trackNextArrow = 2,
        trackNonePressed = 3,
        trackNoneHover = 4,
        trackTodayPressed = 5,
        trackTodayHover = 6,
        trackDays = 7,
    };
    // Picker style bits.
    enum : DWORD {
        styleBorder = 0x1,
        styleBorderFrame = 0x2,
        styleTodayButton = 0x4,
        styleNoneButton = 0x8,
        styleButtonSeparator = 0x10,
        styleBoldCaptions = 0x20,
        styleBoldPickList = 0x40,
        styleBoldDayNames = 0x80,
        styleBoldDays = 0x100,
        styleNeighbourDays = 0x200,
        styleNeighbourDaysAtEnds = 0x400,
        styleTodayMark = 0x800,
        stylePickListShadow = 0x1000,
        styleMultipleSelection = 0x2000,
        styleAutoGrid = 0x4000,
        styleNoHeaderBackground = 0x8000,
        styleCenterHorizontally = 0x10000,
        styleCenterVertically = 0x20000,
        styleDefault = 0x1E17,
    };
    // Hit codes of the picker and of a month.
    enum : int {
        hitNothing = 0,
        hitNoneButton = 1,
        hitTodayButton = 2,
        hitMonthsArea = 3,
        hitPrevArrow = 4,
        hitNextArrow = 5,
        hitCaption = 6,
        hitDayNames = 7,
        hitDays = 8,
    };
    // Button kinds of GetButtonText and PaintButton.
    enum : int { buttonNone = 1, buttonToday = 2 };
    // Bits of m_nStateFlags.
    enum : BYTE { stateCreated = 0x1, stateCancelling = 0x2, stateInLayout = 0x4 };

    class MONTH_INFO : public CObject {
    public:
        class DATE_INFO : public CObject {
        public:
            DATE_INFO() { m_dt.SetStatus(COleDateTime::null); }
            CRect m_rcCell{0, 0, 0, 0};
            COleDateTime m_dt;
            CExtDatePickerWnd* m_pPicker = NULL;
            MONTH_INFO* m_pMonth = NULL;
        };

        MONTH_INFO(int nRow, int nColumn, int nMonth, int nYear, const RECT& rcMonth, CExtDatePickerWnd* pPicker);
        ~MONTH_INFO() override;

        // Rectangles of the header, arrows, caption, day names and cells.
        void RecalcLayout();
        void Paint(CDC& dc) const;
        int HitTest(const POINT& pt, COleDateTime* pDate = NULL) const;
        // The cell under the point, or null.
        const DATE_INFO* DayFromPoint(const POINT& pt) const;
        const DATE_INFO* GetCell(int nIndex) const { return &m_cells[nIndex]; }
        int GetMonth() const { return m_nMonth; }
        int GetYear() const { return m_nYear; }
        int GetRow() const { return m_nRow; }
        int GetColumn() const { return m_nColumn; }
        const CRect& GetRect() const { return m_rcMonth; }

        DATE_INFO m_cells[42];
        int m_nMonth;
        int m_nYear;
        CRect m_rcPrevArrow{0, 0, 0, 0};
        CRect m_rcNextArrow{0, 0, 0, 0};
        CRect m_rcCaption{0, 0, 0, 0};
        CRect m_rcHeader{0, 0, 0, 0};
        CRect m_rcHeaderInner{0, 0, 0, 0};
        CRect m_rcDays{0, 0, 0, 0};
        CRect m_rcDayNames{0, 0, 0, 0};
        CExtDatePickerWnd* m_pPicker;
        int m_nRow;
        int m_nColumn;
        CRect m_rcMonth;
    };

    // Sent by address with g_nMsgSelectionNotification (lParam the cookie).
    struct SELECTION_EVENT_DATA {
        SELECTION_EVENT_DATA(COleDateTime* pHostPair, const CExtDatePickerWnd* pPicker, bool bFinal,
                             bool bCloseHost);
        // Fills the host pair on a final notification, sends the record and,
        // when it is final and closes the host, cancels the picker's parent.
        void Notify(HWND hWndTarget) const;

        COleDateTime m_dtBegin;
        COleDateTime m_dtEnd;
        HWND m_hWndPicker;
        LPARAM m_lParamCookie;
        bool m_bFinal : 1;
        bool m_bCloseHost : 1;
        COleDateTime* m_pHostPair;
    };

    CExtDatePickerWnd();
    ~CExtDatePickerWnd() override;

    // ---- the operations the picker adds ----
    virtual bool InitAfterCreate();
    virtual void RecalcLayout();
    virtual void RebuildMonths();
    virtual void CancelTracking();
    virtual BOOL Create(CWnd* pParentWnd, const RECT& rcWnd, UINT nDlgCtrlID = UINT(-1),
                        CSize sizeMonthGridMin = CSize(1, 1), CSize sizeMonthGridMax = CSize(1, 1),
                        DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                        DWORD dwPickerStyle = styleDefault, CCreateContext* pContext = NULL);
    virtual DWORD GetPickerStyle() const { return m_dwPickerStyle; }
    virtual DWORD ModifyPickerStyle(DWORD dwRemove, DWORD dwAdd = 0, bool bRepaint = true);
    virtual void UpdatePicker(bool bRecalcLayout = true, bool bRebuildMonths = true, bool bRepaint = true);
    virtual bool IsDateSelected(const COleDateTime& dt) const;
    virtual bool EnsureVisible(const COleDateTime& dt, bool bRepaint = true);
    virtual void SetSelection(const COleDateTime& dtBegin, const COleDateTime& dtEnd, bool bOrder = false,
                              bool bRepaint = true);
    virtual void GetSelection(COleDateTime& dtBegin, COleDateTime& dtEnd) const;
    virtual void GetDisplayedRange(COleDateTime& dtFirst, COleDateTime& dtLast) const;
    virtual void SetCurrentDate(const COleDateTime& dt, bool bRepaint = true);
    virtual void GetCurrentDate(COleDateTime& dt) const { dt = m_dtCurrent; }
    virtual void SetMonthGrid(CSize sizeMin, CSize sizeMax, bool bRepaint = true);
    virtual void GetMonthGrid(CSize* pMin, CSize* pMax = NULL, CSize* pCurrent = NULL) const;
    virtual void GetMonthName(CString& strText, int nMonth, bool bUpper = false) const;
    virtual int GetFirstDayOfWeek() const;
    virtual void GetDayOfWeekName(CString& strText, int nDay, bool bUpper = false) const;
    virtual void GetTodayDate(COleDateTime& dt) const;
    virtual HWND GetNotificationTarget() const;
    virtual void PaintTodayMark(CDC& dc, bool bShowNeighbours, bool bMarkToday, bool bOtherMonth, bool bToday,
                                const RECT& rcCell, const COleDateTime& dt, bool bSelected);
    virtual void PaintDayCell(CDC& dc, bool bShowNeighbours, bool bMarkToday, bool bOtherMonth, bool bToday,
                              const RECT& rcCell, const COleDateTime& dt, bool bSelected);
    virtual void PaintSeparator(CDC& dc, const RECT& rc);
    virtual void GetButtonText(CString& strText, int nKind) const;
    virtual void PaintButton(CDC& dc, const RECT& rc, int nKind, LPCTSTR lpszText, bool bFlat, bool bDrawBorder,
                             bool bPressed, bool bHover, HFONT hFont);
    virtual void PaintMonthHeaderBackground(int nColumn, int nRow, CDC& dc, int nYear, int nMonth,
                                            const RECT& rcHeader, const RECT& rcHeaderInner,
                                            const RECT& rcCaption, const RECT& rcPrevArrow,
                                            const RECT& rcNextArrow);
    virtual void PaintMonthHeader(int nColumn, int nRow, CDC& dc, int nYear, int nMonth, const RECT& rcHeader,
                                  const RECT& rcHeaderInner, const RECT& rcCaption, const RECT& rcPrevArrow,
                                  const RECT& rcNextArrow);
    virtual void PaintDayNames(int nYear, int nMonth, CDC& dc, const RECT& rcDayNames);
    virtual void PaintPicker(CDC& dc, const RECT& rcClip);
    virtual void PaintBackground(CDC& dc, const RECT& rcClip);
    virtual void PaintBorder(CDC& dc, const RECT& rc);
    virtual void GetBorderSizes(CRect& rcBorders) const;
    virtual void CreateMonthNameFont(CFont& font) const;
    virtual void CreateDayCellFont(CFont& font, const COleDateTime& dt) const;
    virtual void CreateMonthCaptionFont(CFont& font, int nYear, int nMonth) const;
    virtual void CreateDayNameFont(CFont& font, int nYear, int nMonth) const;
    virtual int GetMonthMargin() const { return m_nMonthMargin; }
    virtual CSize GetDayCellSize() const { return m_sizeDayCell; }
    virtual CSize GetButtonSize() const { return m_sizeButton; }
    virtual CSize GetScrollButtonSize() const { return m_sizeScrollButton; }
    virtual int GetMonthHeaderHeight() const { return m_nMonthHeaderHeight; }
    virtual int GetDayNamesHeight() const { return m_nDayNamesHeight; }
    virtual int GetButtonAreaHeight() const { return m_nButtonAreaHeight; }
    virtual CSize GetMonthSize() const { return m_sizeMonth; }
    virtual void MeasureMetrics(CDC& dc, int& nMonthMargin, CSize& sizeDayCell, CSize& sizeButton,
                                CSize& sizeScrollButton, int& nMonthHeaderHeight, int& nDayNamesHeight,
                                int& nButtonAreaHeight, CSize& sizeMonth);
    virtual void CalcWindowSize(CSize& size, CSize sizeGrid);
    virtual HFONT GetPickerFont() const;
    virtual void ScrollMonths(int nMonths, bool bStartAutoRepeat);

    // ---- further operations ----
    // The first month becomes (year, month); a date the system cannot
    // represent exactly is refused.
    void GoToMonth(int nYear, int nMonth, int nDay = 1, bool bRepaint = true);
    // Measures every metric on a screen DC.
    void RecalcMetrics();
    int HitTest(const POINT& pt, COleDateTime* pDate = NULL) const;
    MONTH_INFO* MonthFromPoint(const POINT& pt) const;
    MONTH_INFO* FindMonth(int nRow, int nColumn) const;
    INT_PTR GetMonthCount() const { return m_arrMonths.GetSize(); }
    MONTH_INFO* GetMonth(INT_PTR nIndex) const { return m_arrMonths[nIndex]; }
    int GetTrackingState() const { return m_nTrackingState; }
    const CRect& GetCalendarRect() const { return m_rcCalendar; }
    const CRect& GetMonthsAreaRect() const { return m_rcMonthsArea; }
    const CRect& GetNoneButtonRect() const { return m_rcButtonNone; }
    const CRect& GetTodayButtonRect() const { return m_rcButtonToday; }
    LPARAM GetCookie() const { return m_lParamCookie; }
    void SetCookie(LPARAM lParam) { m_lParamCookie = lParam; }
    void SetNotificationWindow(HWND hWnd) { m_hWndNotificationTarget = hWnd; }
    // The host's (begin, end) pair; not owned.
    void SetHostDatePair(COleDateTime* pPair) { m_pHostPair = pPair; }
    COleDateTime* GetHostDatePair() const { return m_pHostPair; }
    bool IsAutoDelete() const { return m_bAutoDelete; }
    void SetAutoDelete(bool bAutoDelete = true) { m_bAutoDelete = bAutoDelete; }
    // Whether the picker's parent is a popup menu.
    bool IsInPopupMenu() const;
    // The key handling of WM_KEYDOWN and of keys passed on by a hosting menu.
    void HandleKey(UINT nChar, UINT nRepCnt, UINT nFlags);
    // A stored date that converts back to real fields.
    static bool IsDateValid(const COleDateTime& dt);
    // The date of (year, month, day) by the exact-conversion rule.
    static COleDateTime MakeDate(int nYear, int nMonth, int nDay);

    // ---- animation and paint bridge ----
    HWND GetBridgeWindow() const override { return m_hWnd; }
    HWND GetAnimationSiteWindow() override { return m_hWnd; }
    bool StartAnimation(CDC* pDC, const RECT* pRect, bool bRun, INT eAPT) override;

    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;

    static bool RegisterDatePickerWndClass();
    bool IsLive() const { return m_hWnd != NULL && ::IsWindow(m_hWnd); }
    // Sends a selection notification when there is a target; false when
    // the picker's window is gone afterwards.
    bool SendNotification(bool bFinal, bool bCloseHost);
    // Changes the tracking state through the state-change animation.
    void ChangeTrackingState(int nNewState, bool bAnimate, INT eAPT);
    void OnPress(const CPoint& point);
    void OnRelease(const CPoint& point);
    void OnHover(UINT nFlags, const CPoint& point, LRESULT& lResult, bool& bDefault);
    // Runs the month pick list gesture from a press on the month's caption.
    void TrackMonthPickList(MONTH_INFO* pMonth);
    // Whether a cell may be selected (its own month, or any with 0x200).
    bool IsCellSelectable(const MONTH_INFO::DATE_INFO* pCell) const;

public:
    int m_nTrackingState = trackNone;
    DWORD m_dwPickerStyle = styleDefault;
    CSize m_sizeGridMin{1, 1};
    CSize m_sizeGridCurrent{1, 1};
    CSize m_sizeGridMax{1, 1};
    CRect m_rcCalendar{0, 0, 0, 0};
    CRect m_rcMonthsArea{0, 0, 0, 0};
    CRect m_rcButtonNone{0, 0, 0, 0};
    CRect m_rcButtonToday{0, 0, 0, 0};
    CTypedPtrArray<CPtrArray, MONTH_INFO*> m_arrMonths;
    COleDateTime m_dtCurrent;
    COleDateTime m_dtSelBegin;
    COleDateTime m_dtSelEnd;
    COleDateTime m_dtDisplayedFirst;
    COleDateTime m_dtDisplayedLast;
    BYTE m_nStateFlags = 0;
    CSize m_sizeMonth{0, 0};
    CSize m_sizeDayCell{0, 0};
    CSize m_sizeButton{0, 0};
    CSize m_sizeScrollButton{0, 0};
    int m_nMonthHeaderHeight = 0;
    int m_nButtonAreaHeight = 0;
    int m_nDayNamesHeight = 0;
    int m_nMonthMargin = 0;
    LPARAM m_lParamCookie = 0;
    HWND m_hWndNotificationTarget = NULL;
    COleDateTime* m_pHostPair = NULL;
    HFONT m_hFont = NULL;
    bool m_bAutoDelete = false;
};

// The month pick list: a topmost popup of seven months with their years,
// dropped from a month caption while the left button is held.
class CExtDatePickerHeaderPopupWnd : public CWnd {
    DECLARE_DYNAMIC(CExtDatePickerHeaderPopupWnd)
public:
    enum : BYTE { flagTimerBackRuns = 0x1, flagTimerForwardRuns = 0x2, flagShadow = 0x4, flagPaintedShadow = 0x8 };
    enum : UINT_PTR { timerScrollBack = 2, timerScrollForward = 3 };

    CExtDatePickerHeaderPopupWnd(CExtDatePickerWnd* pPicker, bool bShadow);
    ~CExtDatePickerHeaderPopupWnd() override;

    // The pick list being tracked, null when none.
    static HWND g_hWndTracking;

    void SetMonthYear(int nMonth, int nYear);
    void GetMonthYear(int& nMonth, int& nYear) const { nMonth = m_nMonth, nYear = m_nYear; }
    bool GetHoveredMonthYear(int& nMonth, int& nYear) const;
    void GetPopupSize(CSize& size, bool bWithoutPaintedShadow) const;
    int RowFromPoint(const POINT& pt) const;
    void TrackPointer();
    // The period of the scrolling timer for a distance from the list.
    static UINT PeriodForDistance(int nDistance);
    // The month and year of a row (0 when out of range).
    void RowMonthYear(int nRow, int& nMonth, int& nYear) const;
    bool HasPaintedShadow() const;
    // The picker while its window lives, else null.
    CExtDatePickerWnd* GetLivePicker() const;
    UINT GetTimerPeriod(bool bForward) const { return bForward ? m_nPeriodForward : m_nPeriodBack; }
    BYTE GetFlags() const { return m_nFlags; }
    // The press-drag-release gesture from a month's caption; true when a
    // month was chosen and the picker moved.
    static bool TrackFromCaption(CExtDatePickerWnd* pPicker, CExtDatePickerWnd::MONTH_INFO* pMonth);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

public:
    CSize m_sizeWindow{0, 0};
    CSize m_sizeItem{0, 0};
    int m_nMonth = 0;
    int m_nYear = 0;
    int m_nHoverMonth = 0;
    int m_nHoverYear = 0;
    int m_nRowCount = 7;
    CExtDatePickerWnd* m_pPicker;
    HWND m_hWndPicker = NULL;
    CExtShadowCtrl* m_pShadowCtrl = NULL; // the layered shadow window, when one was made
    BYTE m_nFlags = 0;
    UINT m_nPeriodBack = 0;
    UINT m_nPeriodForward = 0;
};
