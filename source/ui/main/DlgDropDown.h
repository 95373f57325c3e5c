// The recent-path popup under a path bar: a child window that is never
// activated, holding one list of paths.
#pragma once
#include <afxwin.h>

#include "MyListCtrl2.h"

class CDlgPathOv;

class CDlgDropDown : public CDialog {
public:
    CDlgDropDown();
    ~CDlgDropDown() override = default;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The path bar that opened the popup; set before creation.
    CDlgPathOv* m_pOwner = nullptr;
    CMyListCtrl2 m_list;
    CFont m_font;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
