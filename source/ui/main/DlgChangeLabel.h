// The label chooser: one of the caller's labels or a new one typed in.
#pragma once
#include <afxwin.h>

#include <string>
#include <vector>

class CDlgChangeLabel : public CDialog {
public:
    explicit CDlgChangeLabel(CWnd* pParent = nullptr);

    const std::vector<std::wstring>* m_pLabels = nullptr;
    // In: the task's label; out: the label chosen or typed.
    CString m_strLabel;
    CComboBox m_combo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
