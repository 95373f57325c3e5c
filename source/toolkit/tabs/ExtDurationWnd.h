// The duration window: a length of time shown as a row of fields (days,
// hours, minutes, seconds) separated by labels, with a spin button pair at
// its right edge. The fields are rebuilt from the stored duration on every
// change; each change is announced to the notification target before (it
// may refuse) and after it happens. The window paints itself through the
// paint manager into an off-screen bitmap.
#pragma once
#include <afxwin.h>

#include "AfxArray.h"
#include "AfxDateTimeSpan.h"
#include "ExtAnimation.h"

class CExtDurationWnd : public CWnd, public CExtAnimationSingleton {
    DECLARE_DYNCREATE(CExtDurationWnd)
public:
    CExtDurationWnd();
    ~CExtDurationWnd() override;

    static UINT g_nMsgChangingNotification;

    // Item kinds.
    enum : int { kindLabel = 0, kindDays = 3, kindHours = 4, kindMinutes = 5, kindSeconds = 6 };
    // Hit codes.
    enum : int { hitNowhere = 0, hitFields = 1, hitButtonArea = 2, hitDropDown = 3, hitSpinUp = 4, hitSpinDown = 5 };
    // Bits of m_nOptions.
    enum : BYTE {
        optionCreated = 0x01,
        optionInitialized = 0x02,
        optionInLayout = 0x04,
        optionHover = 0x08,
        optionCancelling = 0x10,
        optionSpinButtons = 0x20,
        optionReserved = 0x40,
        optionWholeDurationStepping = 0x80,
    };
    // Bits of the duration style.
    enum : DWORD { styleSelectionAlwaysVisible = 0x1 };
    // Field alignments.
    enum : int { alignLeft = 0, alignRight = 1, alignCenter = 2 };

    // One field or label of the row.
    struct ITEM_INFO {
        enum : BYTE { flagVisible = 0x1, flagLeading = 0x2 };
        int m_nKind = kindLabel;
        CString m_strText;
        int m_nValue = 0;
        CRect m_rcItem{0, 0, 0, 0};
        BYTE m_nFlags = 0;
        // A field's labels, the leading one first; not owned.
        CArray<ITEM_INFO*, ITEM_INFO*> m_arrLabels;

        bool IsField() const { return m_nKind != kindLabel; }
        bool IsVisible() const { return (m_nFlags & flagVisible) != 0; }
    };

    // Sent with g_nMsgChangingNotification (its address as WPARAM, the
    // notification value as LPARAM).
    struct CHANGING_NOTIFICATION {
        BYTE m_bChanged = 0; // 0 before the change, 1 after it
        LPARAM m_lParamCookie = 0;
        COleDateTimeSpan m_spanOld;
        COleDateTimeSpan m_spanNew;
    };

    // ---- the operations the window adds ----
    virtual BOOL Create(CWnd* pParentWnd, const RECT& rcWnd, UINT nDlgCtrlID = UINT(-1),
                        DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP, CCreateContext* pContext = NULL);
    virtual bool IsSpinButtonVisible() const;
    virtual bool IsDropDownButtonVisible() const;
    virtual int OnQueryReserved1() const { return 0; }
    virtual int OnQueryReserved2() const { return 0; }
    virtual ITEM_INFO* AddDaysField(LPCTSTR lpszLeading = NULL, LPCTSTR lpszTrailing = NULL);
    virtual ITEM_INFO* AddHoursField(LPCTSTR lpszLeading = NULL, LPCTSTR lpszTrailing = NULL);
    virtual ITEM_INFO* AddMinutesField(LPCTSTR lpszLeading = NULL, LPCTSTR lpszTrailing = NULL);
    virtual ITEM_INFO* AddSecondsField(LPCTSTR lpszLeading = NULL, LPCTSTR lpszTrailing = NULL);
    virtual int OnQueryReserved3() const { return 0; }
    virtual DWORD GetDurationStyle() const;
    virtual DWORD ModifyDurationStyle(DWORD dwAdd, DWORD dwRemove = 0, bool bUpdate = true);
    // Steps the focused field by +1 or -1 (wrapping, or the whole duration
    // with whole-duration stepping).
    virtual void StepFocusedField(int nStep);
    virtual void SetFieldsHidden(bool bHidden);
    virtual bool GetFieldsHidden() const;
    virtual bool OnInitialize();
    virtual void RecalcLayout();
    virtual void UpdateFieldValues();
    virtual void CancelTracking();
    virtual int HitTest(const POINT& ptClient) const;
    virtual void OnBuildFields();
    virtual void OnUpdateLabelVisibility(ITEM_INFO* pItem);
    virtual void OnPaintEntire(CDC& dc, const CRect& rcClient);
    virtual void OnPaintBackground(CDC& dc, const CRect& rcClient);
    virtual void OnPaintBorder(CDC& dc, const CRect& rcClient);
    virtual CSize OnQueryBorderSize() const;
    virtual int GetSpinButtonWidth() const;
    virtual int GetDropDownButtonWidth() const;
    virtual void OnQueryFieldMargins(CRect& rcMargins, const ITEM_INFO* pItem) const;
    virtual void OnQueryFieldText(CString& strText, const ITEM_INFO* pItem) const;
    virtual void OnQueryTimeSeparator(CString& strText) const;
    virtual void OnQueryDateSeparator(CString& strText) const;
    virtual void OnQueryTimeLeadingZeros(CString& strText) const;
    virtual void OnQueryDayLeadingZero(CString& strText) const;
    virtual void OnQueryMonthLeadingZero(CString& strText) const;
    virtual void OnQueryCenturyFormat(CString& strText) const;
    virtual void OnQueryAmDesignator(CString& strText) const;
    virtual void OnQueryPmDesignator(CString& strText) const;
    virtual void OnQueryTimeMarkerPosition(CString& strText) const;
    virtual COLORREF OnQueryFieldBkColor(const ITEM_INFO* pItem) const;
    virtual COLORREF OnQueryFieldTextColor(const ITEM_INFO* pItem) const;
    virtual HFONT OnQueryFont() const;
    virtual bool OnQueryFocusedState() const;
    virtual void SelectField(ITEM_INFO* pItem);
    virtual void OnFieldSelected() {}
    virtual void OnFieldEditEnd() {}
    virtual void OnAdvanceField(ITEM_INFO* pItem);
    virtual void CalcSize(CSize& size) const;
    virtual bool OnValueChanging(const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew);
    virtual bool OnValueChanged(const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew);
    // A digit typed into the focused field.
    virtual void OnDigitKey(UINT nDigit);
    virtual bool OnDropDown() { return false; }
    virtual HWND GetNotificationTarget() const;

    // ---- the duration ----
    // A negative span is ignored; the target may refuse the change.
    void SetDuration(const COleDateTimeSpan& span);
    void SetDurationSeconds(int nSeconds);
    const COleDateTimeSpan& GetDuration() const { return m_spanDuration; }
    // Whole seconds, rounded to the nearest, halves away from zero.
    static LONGLONG GetSpanSeconds(const COleDateTimeSpan& span);
    int GetMaxDuration() const { return m_nMaxDuration; }
    // The largest duration editing may produce, in seconds (not negative).
    void SetMaxDuration(int nSeconds);

    // ---- options ----
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(bool bReadOnly = true);
    void ShowSpinButton(bool bShow = true);
    bool IsWholeDurationStepping() const { return (m_nOptions & optionWholeDurationStepping) != 0; }
    void SetWholeDurationStepping(bool bOn = true);
    bool IsSelectionAlwaysVisible() const { return (m_dwDurationStyle & styleSelectionAlwaysVisible) != 0; }
    LPARAM GetNotificationValue() const { return m_lParamCookie; }
    void SetNotificationValue(LPARAM lParam) { m_lParamCookie = lParam; }
    void SetNotificationTarget(HWND hWnd) { m_hWndNotificationTarget = hWnd; }
    // -1: the paint manager chooses the background.
    virtual COLORREF GetBkColor() const { return m_clrBackground; }
    void SetBkColor(COLORREF clr);
    COLORREF GetTextColor() const { return m_clrText; }
    void SetTextColor(COLORREF clr);
    int GetFieldAlignment() const { return m_nFieldAlignment; }
    void SetFieldAlignment(int nAlignment);
    bool IsAutoDelete() const { return m_bAutoDelete; }
    void SetAutoDelete(bool bAutoDelete = true) { m_bAutoDelete = bAutoDelete; }

    // Field values and layout again (bRecalc), then a repaint (now, with
    // bRedrawNow) of a visible, initialised window.
    void UpdateDurationWnd(bool bRecalc = true, bool bRedrawNow = false);

    // ---- field navigation ----
    bool SelectNextField(ITEM_INFO* pItem);
    bool SelectPrevField(ITEM_INFO* pItem);
    bool SelectFirstField();
    bool SelectLastField();

    // ---- mouse tracking ----
    // Hover over the fields and buttons; true when the point was handled.
    bool TrackHover(const POINT& ptClient, UINT nFlags);
    // A press (bPressed) or release of mouse button nButton (1 = left).
    bool OnMouseClick(const POINT& ptClient, bool bPressed, int nButton);

    // ---- clipboard ----
    // The focused field's text as Unicode text; false when nothing was put.
    bool CopyFocusedField();
    // A positive number from the clipboard into the focused field.
    bool PasteIntoFocusedField();

    // ---- lookups ----
    INT_PTR GetItemCount() const { return m_arrItems.GetSize(); }
    ITEM_INFO* GetItem(INT_PTR nIndex) const;
    INT_PTR GetItemIndex(const ITEM_INFO* pItem) const;
    ITEM_INFO* FindFieldByKind(int nKind) const;
    ITEM_INFO* ItemFromPoint(const POINT& ptClient) const;
    bool IsFirstVisibleField(const ITEM_INFO* pItem) const;
    bool IsLastVisibleField(const ITEM_INFO* pItem) const;
    ITEM_INFO* GetFocusedField() const { return m_pFocusedField; }

    // The button rectangles of the last layout.
    const CRect& GetDropDownButtonRect() const { return m_rcDropDown; }
    const CRect& GetSpinUpRect() const { return m_rcSpinUp; }
    const CRect& GetSpinDownRect() const { return m_rcSpinDown; }
    const CRect& GetButtonAreaRect() const { return m_rcButtonArea; }

    // ---- animation and paint bridge ----
    HWND GetBridgeWindow() const override { return m_hWnd; }
    HWND GetAnimationSiteWindow() override { return m_hWnd; }
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;
    bool StartAnimation(CDC* pDC, const RECT* pRect, bool bRun, INT eAPT) override;

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // Registers the window class once per process; false when it fails.
    static bool RegisterDurationWndClass();
    ITEM_INFO* AddField(int nKind, LPCTSTR lpszLeading, LPCTSTR lpszTrailing);
    // One locale value, at most 10 characters.
    void QueryLocaleValue(LCTYPE lcType, CString& strText) const;
    bool IsLive() const { return m_hWnd != NULL && ::IsWindow(m_hWnd); }
    // Sends the changing or changed notification; false on a negative reply.
    bool Notify(bool bChanged, const COleDateTimeSpan& spanOld, const COleDateTimeSpan& spanNew);
    // Seconds per unit of a field's kind; 0 for labels.
    static LONGLONG GetKindUnit(int nKind);
    // The largest value of a wrapping field (hours 23, minutes and seconds
    // 59), or -1 for days, which never wrap.
    static int GetKindLargestValue(int nKind);
    // Whether the focused field may take the value n (in range, or the
    // field is the first visible one).
    bool FieldAccepts(const ITEM_INFO* pField, ULONGLONG n) const;
    // Applies t = s - v*u + n*u in 64 bits; nothing when t is negative or
    // beyond the maximum.
    void ApplyFieldValue(const ITEM_INFO* pField, ULONGLONG nValue);
    // Moves the mouse state (and with it the buttons' look), animating the
    // change with the given event.
    void ChangeMouseState(int nNewState, INT eAnimationEvent, bool bAnimate);
    // Enter in a top-level dialog: its default command.
    void PostDialogDefaultCommand();
    void PostDialogCancel();
    // A CDialog parent without WS_CHILD, else NULL.
    CWnd* GetTopLevelDialogParent() const;

    void OnPaint();
    UINT OnGetDlgCode();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnCancelMode();
    void OnCaptureChanged(CWnd* pWnd);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    LRESULT OnMenuClosed(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnEnable(BOOL bEnable);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    void OnSysColorChange();
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnDisplayChange(UINT nDepthBPP, int cxScreen, int cyScreen);
    LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

public:
    HFONT m_hFont = NULL;
    LPARAM m_lParamCookie = 0;
    HWND m_hWndNotificationTarget = NULL;
    BYTE m_nOptions = optionSpinButtons | optionReserved;
    bool m_bReadOnly = false;
    DWORD m_dwDurationStyle = 0;
    // 0 none, 1 over the window, 2/3 drop-down pressed/hot, 4/5 upper spin
    // pressed/hot, 6/7 lower spin pressed/hot.
    int m_nMouseState = 0;
    // 0 none, 1 stepping up, 2 stepping down.
    int m_nAutoRepeat = 0;
    CRect m_rcDropDown{0, 0, 0, 0};
    CRect m_rcSpinUp{0, 0, 0, 0};
    CRect m_rcSpinDown{0, 0, 0, 0};
    CRect m_rcButtonArea{0, 0, 0, 0};
    ITEM_INFO* m_pFocusedField = NULL;
    ITEM_INFO* m_pTypingField = NULL;
    COleDateTimeSpan m_spanDuration;
    int m_nMaxDuration = 2147483646;
    CArray<ITEM_INFO*, ITEM_INFO*> m_arrItems;
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrText = COLORREF(-1);
    bool m_bFieldsHidden = false;
    int m_nFieldAlignment = alignLeft;
    bool m_bAutoDelete = false;
};
