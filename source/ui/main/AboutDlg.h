// The About box: the product and its version, the maker's site and the
// credit for the program's icons.
#pragma once
#include <afxwin.h>

#include "ExtHyperLinkButton.h"
#include "ExtLabel.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

    CExtLabel m_productLabel;
    CExtHyperLinkButton m_webLink;
    CExtLabel m_creditLabel;
    CExtHyperLinkButton m_creditLink;
    CExtLabel m_rightsLabel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
