// CPropertyPage and CPropertySheet over the common controls' property sheet.
#pragma once
#include "AfxDialog.h"
#include "AfxCollections.h"
#include <prsht.h>

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    // The page record handed to the property sheet (the 88-byte form).
    PROPSHEETPAGEW_V2 m_psp;
    CString m_strCaption;
    CString m_strHeaderTitle;
    CString m_strHeaderSubTitle;
    BOOL m_bFirstSetActive;

    void SetModified(BOOL bChanged = TRUE);
    void CancelToClose();

    // Page notifications. OnSetActive refreshes the controls (from the
    // second activation on); OnKillActive validates them.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnQueryCancel();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    CPropertySheet* GetParentSheet();

private:
    void SetSheetClosingCommand(int nCommand);
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CPropertySheet() override;
    void Construct(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage);
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CWnd* GetTabControl() const;

    // IDOK or IDCANCEL; -1 when the sheet could not be created.
    virtual INT_PTR DoModal();
    // A modeless sheet: no OK, Cancel, Apply or Help buttons.
    virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    void EndDialog(int nEndID);
    BOOL PressButton(int nButton) { return (BOOL)::SendMessageW(m_hWnd, PSM_PRESSBUTTON, nButton, 0); }

    virtual BOOL OnInitDialog();
    // Fills m_psh with copies of the pages' records.
    virtual void BuildPropPageArray();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;

    PROPSHEETHEADERW m_psh;
    CPtrArray m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd;
    BOOL m_bModeless;

protected:
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);

private:
    friend class CPropertyPage;
    // The page records m_psh points at.
    PROPSHEETPAGEW_V2* m_pPageRecords;
    // The button that closed the sheet: IDOK, or IDCANCEL for any other way.
    int m_nClosingCommand;
    BOOL m_bInitialized;
};
