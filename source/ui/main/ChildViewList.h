// The client pane of a task tab: a light-yellow band of 34 pixels with a
// bold title and a text, and the hosted window (its first child) below it.
#pragma once
#include <afxwin.h>

#include "MyPaintDC.h"

#include <string>

class CChildViewList : public CWnd {
    DECLARE_DYNCREATE(CChildViewList)
public:
    enum : int { kBandHeight = 34 };
    // Sent to the notify window on a right click: WM_USER + 15.
    enum : UINT { kMsgRightClick = WM_USER + 15 };

    CChildViewList();
    ~CChildViewList() override;

    // Replaces the given texts (null: kept) and repaints.
    void SetTexts(LPCWSTR pszTitle, LPCWSTR pszText);
    // A warning shown in red between the title and the text until it is
    // replaced (empty: none); it outlives SetTexts.
    void SetAlert(const std::wstring& strAlert);

    // The first child window, looked up on first use.
    CWnd* m_pHostedWnd = nullptr;
    // Receives kMsgRightClick when set.
    CWnd* m_pNotifyWnd = nullptr;
    CMyPaintDC m_paintDC;
    HBRUSH m_hBackgroundBrush;
    CFont m_titleFont;
    CFont m_textFont;
    std::wstring m_strTitle;
    std::wstring m_strText;
    std::wstring m_strAlert;

protected:
    void PreSubclassWindow() override;
    CWnd* HostedWnd();
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
