// The "New Group" dialog: one name.
#pragma once
#include <afxwin.h>

class CDlgNewGroup : public CDialog {
public:
    explicit CDlgNewGroup(CWnd* pParent = nullptr);

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
