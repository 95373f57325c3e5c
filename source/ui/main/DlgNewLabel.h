// The label name dialog: a new label's name, or a label being renamed.
#pragma once
#include <afxwin.h>

class CDlgNewLabel : public CDialog {
public:
    explicit CDlgNewLabel(CWnd* pParent = nullptr);

    // The caption used when a name is given (editing).
    CString m_strEditCaption;
    CString m_strName;
    CEdit m_edit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
