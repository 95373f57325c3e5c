// The main frame's client view: hosts the tab container over its whole
// client area.
#pragma once
#include <afxwin.h>

class CChildView : public CWnd {
public:
    CChildView() = default;
    ~CChildView() override = default;

    // The tab container, set by the main frame.
    CWnd* m_pHostedWnd = nullptr;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
