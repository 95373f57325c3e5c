// The two "New Task" dialogs: a name, the kind of task and a label chosen
// from the caller's list or typed in.
#pragma once
#include <afxwin.h>

#include "StaticTitle.h"

#include <string>
#include <vector>

// What both dialogs share: the header title, the first radio button, the
// label combo box and their initialisation.
class CDlgNewTaskBase : public CDialog {
public:
    CDlgNewTaskBase(UINT nTemplateId, int nTitleId, int nFirstRadioId, CWnd* pParent);

    CStaticTitle m_title;
    CButton m_firstRadio;
    CComboBox m_labelCombo;
    // In: the label shown; out: the label chosen (text 138 "N/A" when empty).
    CString m_strLabel;
    // The task's name as typed (also when empty).
    CString m_strName;
    // Sync: 1 two-way, 0 one-way. Backup: 1 compress to ZIP, 0 normal.
    int m_nChoice = 0;
    // The caller's labels (may be null).
    const std::vector<std::wstring>* m_pLabels = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The combo's text, or text 138 when it is empty.
    CString ChosenLabel() const;

private:
    int m_nTitleId;
    int m_nFirstRadioId;
};

class CDlgNewTaskSync : public CDlgNewTaskBase {
public:
    explicit CDlgNewTaskSync(CWnd* pParent = nullptr);

protected:
    void OnOK() override;
};

class CDlgNewTaskBackup : public CDlgNewTaskBase {
public:
    explicit CDlgNewTaskBackup(CWnd* pParent = nullptr);

protected:
    void OnOK() override;
};
