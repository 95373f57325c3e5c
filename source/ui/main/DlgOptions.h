// The program options: autostart, tray icon, minimise on close, balloons.
#pragma once
#include <afxwin.h>

class CDlgOptions : public CDialog {
public:
    explicit CDlgOptions(CWnd* pParent = nullptr);

    int m_bAutoStart = 0;
    int m_bTrayIcon = 0;
    int m_bMinToTray = 0;
    int m_bShowBalloon = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
