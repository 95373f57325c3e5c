// The language chooser: "English" and every language file with a name in
// the "Languages" folder beside the executable; a change asks to restart.
#pragma once
#include <afxwin.h>

#include <string>

class CTaskStore;

class CDlgChangeLang : public CDialog {
public:
    explicit CDlgChangeLang(CWnd* pParent = nullptr);

    CListCtrl m_list;
    // The row of the language in use, -1 when no row matched.
    int m_nCurrent = -1;
    CTaskStore* m_pStore = nullptr;
    // Where the language files are looked for; empty: "Languages" beside
    // the executable.
    std::wstring m_strLanguageFolder;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::wstring LanguageFolder() const;
    void AddRow(const std::wstring& strName, DWORD_PTR nId);
};
