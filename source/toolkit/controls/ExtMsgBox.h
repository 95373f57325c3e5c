// The toolkit's message box: a modal dialog built at run time from an
// in-memory template, painted by the toolkit's controls and skinned frame.
// It knows the usual MB_ button sets and adds its own (skip, ignore all, yes
// and no to all), a Copy button and copy keys, a scrolling read-only edit for
// long texts, a check box whose answer is remembered in the application
// profile, a countdown, a custom image and help.
//
// Texts are never formats: message, caption, captions and unique id show as
// given. The box always fits the work area of its monitor: a message that
// does not fit goes into the scrolling edit, buttons that do not fit in one
// row go on to further rows.
#pragma once
#include <afxwin.h>

#include "ExtBitmap.h"
#include "ExtEdit.h"
#include "ExtLabel.h"
#include "ExtNCSB.h"
#include "ExtNCW.h"
#include "ExtResizableDialog.h"

// Style bits of the toolkit's own (beyond the system's MB_ values).
#define EXT_MB_DONT_DISPLAY_AGAIN 0x01000000
#define EXT_MB_DONT_ASK_AGAIN 0x02000000
#define EXT_MB_YES_TO_ALL 0x04000000
#define EXT_MB_NO_TO_ALL 0x08000000
#define EXT_MB_RIGHT_ALIGNED_BUTTONS 0x10000000
#define EXT_MB_NO_SOUND 0x20000000
// Button sets 7 to 9.
#define EXT_MB_CONTINUEABORT 0x00000007
#define EXT_MB_SKIPSKIPALLCANCEL 0x00000008
#define EXT_MB_IGNOREIGNOREALLCANCEL 0x00000009

// Extended style bits.
#define EXT_MB_EX_NO_DEFAULT_ICON 0x0001
#define EXT_MB_EX_COPY_BUTTON 0x0002
#define EXT_MB_EX_COPY_BUTTON_FIRST 0x0004
#define EXT_MB_EX_SCROLLABLE_MESSAGE 0x0008
#define EXT_MB_EX_SCROLL_BAR 0x0010
#define EXT_MB_EX_DISABLE_COPY_KEYS 0x0020
#define EXT_MB_EX_CHECK_BOX_CLEARED 0x0040
#define EXT_MB_EX_F1_HELP 0x4000

// Button ids beyond the system's IDOK to IDCONTINUE.
#define ID_EXT_MBB_YES_TO_ALL 14
#define ID_EXT_MBB_NO_TO_ALL 15
#define ID_EXT_MBB_SKIP 16
#define ID_EXT_MBB_SKIP_ALL 17
#define ID_EXT_MBB_IGNORE_ALL 18
#define ID_EXT_MBB_CHECK_BOX 19
#define ID_EXT_MBB_COPY 20

// Caption string ids of the toolkit's string table.
#define IDS_EXT_MBB_OK 30742
#define IDS_EXT_MBB_CANCEL 30743
#define IDS_EXT_MBB_ABORT 30744
#define IDS_EXT_MBB_RETRY 30745
#define IDS_EXT_MBB_IGNORE 30746
#define IDS_EXT_MBB_IGNORE_ALL 30747
#define IDS_EXT_MBB_YES 30748
#define IDS_EXT_MBB_YES_TO_ALL 30749
#define IDS_EXT_MBB_NO 30750
#define IDS_EXT_MBB_NO_TO_ALL 30751
#define IDS_EXT_MBB_CONTINUE 30752
#define IDS_EXT_MBB_SKIP 30753
#define IDS_EXT_MBB_SKIP_ALL 30754
#define IDS_EXT_MBB_HELP 30755
#define IDS_EXT_MBB_DONT_DISPLAY_AGAIN 30756
#define IDS_EXT_MBB_DONT_ASK_AGAIN 30757
#define IDS_EXT_MBB_COPY 30758

class CExtMsgBox : public CExtNCW<CExtResizableDialog> {
    DECLARE_DYNCREATE(CExtMsgBox)
public:
    typedef CExtNCW<CExtResizableDialog> CBaseDialog;

    struct msgbox_button_info_t {
        int m_nID;
        CString m_strCaption;
        msgbox_button_info_t(int nID, LPCTSTR lpszCaption) : m_nID(nID), m_strCaption(lpszCaption) {}
    };

    // The countdown's timer.
    enum : UINT { nCountdownTimerID = 678 };

    explicit CExtMsgBox(HWND hWndParent = NULL, LPCTSTR lpszUniqueID = NULL);
    CExtMsgBox(HWND hWndParent, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nMsgBoxStyle, UINT nHelpID = 0,
               LPCTSTR lpszUniqueID = NULL, UINT nMsgBoxStyleEx = 0);
    ~CExtMsgBox() override;

    // Builds, shows and destroys a box; the chosen button's id (or the
    // remembered answer).
    static int ShowMessageBox(HWND hWndParent, LPCTSTR lpszText, LPCTSTR lpszCaption = NULL, UINT nMsgBoxStyle = 0,
                              UINT nHelpID = 0, LPCTSTR lpszUniqueID = NULL, UINT nMsgBoxStyleEx = 0,
                              UINT nTimeoutSeconds = 0, bool bTimeoutDisablesButtons = false,
                              const CExtBitmap* pBitmap = NULL);

    CString m_strCaption;
    CString m_strMessageText;
    CString m_strUniqueID;
    UINT m_nMsgBoxStyle;
    UINT m_nMsgBoxStyleEx;
    UINT m_nHelpID;
    UINT m_nTimeoutSeconds;
    UINT_PTR m_nTimerID;
    int m_nDefaultButtonID;
    int m_nEscapeButtonID;
    bool m_bTimeoutDisablesButtons : 1;
    CArray<msgbox_button_info_t*, msgbox_button_info_t*> m_arrButtons;
    CExtLabel m_wndIcon;
    CExtLabel m_wndMessageLabel;
    CExtNCSB<CExtEdit> m_wndMessageEdit;

    // Layout values; sizes in pixels, the rest in dialog units unless said.
    CSize m_sizeButton;
    CSize m_sizeCheckBox;
    CSize m_sizeMessage;
    int m_nMarginDluX;
    int m_nMarginDluY;
    int m_nMinButtonDluX;
    int m_nMinButtonDluY;
    int m_nButtonPadDluX;
    int m_nButtonPadDluY;
    int m_nCheckBoxExtraDluX;
    int m_nButtonGapDluX;
    int m_nMinEditHeight; // pixels
    int m_nMaxEditHeight; // pixels

    HWND m_hWndMsgBoxParent;
    COLORREF m_clrEditText;
    COLORREF m_clrEditBack;
    CExtBitmap m_bitmapIcon;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    virtual UINT GetMsgBoxStyle() const { return m_nMsgBoxStyle; }
    virtual void SetMsgBoxStyle(UINT nStyle) { m_nMsgBoxStyle = nStyle; }
    virtual UINT GetMsgBoxStyleEx() const { return m_nMsgBoxStyleEx; }
    virtual void SetMsgBoxStyleEx(UINT nStyleEx) { m_nMsgBoxStyleEx = nStyleEx; }
    virtual int GetMinEditHeight() const { return m_nMinEditHeight; }
    virtual void SetMinEditHeight(int nHeight) { m_nMinEditHeight = nHeight; }
    virtual int GetMaxEditHeight() const { return m_nMaxEditHeight; }
    virtual void SetMaxEditHeight(int nHeight) { m_nMaxEditHeight = nHeight; }
    virtual CString GetMsgBoxText() const { return m_strMessageText; }
    virtual void SetMsgBoxText(LPCTSTR lpszText) { m_strMessageText = lpszText != NULL ? lpszText : L""; }
    virtual CString GetMsgBoxCaption() const { return m_strCaption; }
    virtual void SetMsgBoxCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption != NULL ? lpszCaption : L""; }
    virtual UINT GetTimeout(bool* pbTimeoutDisablesButtons = NULL) const;
    virtual void SetTimeout(UINT nTimeoutSeconds, bool bTimeoutDisablesButtons = false);
    virtual void AddButton(int nID, LPCTSTR lpszCaption, bool bIsDefault = false, bool bIsEscape = false);
    virtual void RemoveAllButtons();
    virtual CString GetRegistryEntryName() const;
    virtual bool CountDownTimeout();
    virtual void AddStdButtons();
    virtual bool CreateIconControl();
    virtual bool CreateMessageControl();
    virtual bool CreateCheckBoxControl();
    virtual bool CreateButtonControls();
    virtual void LayoutControls();
    virtual bool CopyMessageToClipboard();
    virtual void ShowHelp();

    // Ends the box with the result. Only a choice of the user (a button,
    // Enter, Escape or Close) is remembered when the check box is ticked; a
    // countdown that runs out passes false.
    void EndMsgBox(int nResult, bool bChosenByUser = true);
    void AddResourceButton(int nID, UINT nStringID, bool bIsDefault = false, bool bIsEscape = false);
    void ApplyDefaultIcon();
    bool IsTimeoutDisablingButtons() const { return m_bTimeoutDisablesButtons && m_nTimeoutSeconds != 0; }

    // Whether the value is the id of one of the buttons the box shows, other
    // than Help and Copy: only such a value counts as a remembered answer.
    bool IsAnswerButtonID(int nID) const;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // The standard buttons of the style, in display order.
    struct std_button_t {
        int nID;
        UINT nStringID;
        bool bIsDefault;
        bool bIsEscape;
    };
    void CollectStdButtons(CArray<std_button_t, const std_button_t&>& arrButtons) const;
    bool RemembersAnswer() const
    {
        return (m_nMsgBoxStyle & (EXT_MB_DONT_DISPLAY_AGAIN | EXT_MB_DONT_ASK_AGAIN)) != 0;
    }
    void EnableButtons(bool bEnable);
    void UpdateCountdownCaption();
    // Creates the read-only message edit at an empty rectangle.
    bool CreateMessageEdit(DWORD dwExtraStyle);
    // The box's font (the dialog's), or the default GUI font.
    HFONT GetBoxFont() const;

private:
    void CommonConstruct(HWND hWndParent);
};
