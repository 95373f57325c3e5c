// CMiniFrameWnd: a small tool-window frame; CMiniDockFrameWnd: the floating
// frame of docked bars, with its own floating dock bar.
#pragma once
#include "AfxFrameWnd.h"
#include "AfxDockBar.h"

// Mini frame styles (class-specific low bits of the window style).
#define MFS_SYNCACTIVE 0x00000100L
#define MFS_4THICKFRAME 0x00000200L
#define MFS_THICKFRAME 0x00000400L
#define MFS_MOVEFRAME 0x00000800L
#define MFS_BLOCKSYSMENU 0x00001000L

class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    ~CMiniFrameWnd() override;

    virtual BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd = NULL, UINT nID = 0);
    // MFS_ styles become the window's frame: MFS_THICKFRAME and
    // MFS_4THICKFRAME a sizing border (that only moves the frame with
    // MFS_MOVEFRAME), always a tool window.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = NULL) override;
    using CWnd::CreateEx;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    LRESULT OnNcHitTest(CPoint point);

    DECLARE_MESSAGE_MAP()
};

class CMiniDockFrameWnd : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // A popup owned by the docking frame pParent, holding one floating dock
    // bar of style dwBarStyle.
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    using CMiniFrameWnd::Create;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The frame whose bars float here (kept explicitly: the owner is the
    // top-level window, which may be another frame).
    CFrameWnd* GetDockingFrame() const { return m_pDockingFrame; }

    void OnClose();
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);

    CDockBar m_wndDockBar;
    CFrameWnd* m_pDockingFrame;

    DECLARE_MESSAGE_MAP()
};
