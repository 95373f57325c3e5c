// The path bar of a task tab: an owner-drawn strip showing a location's path
// (or a grey hint), a usage bar of its drive along the bottom edge and a
// drop-down arrow. A click on the strip edits the path in place; the arrow
// opens the list of recent paths. A committed path is announced to the
// owner with WM_PATH_BAR_CHANGED; the owner judges it.
#pragma once
#include <afxwin.h>

#include <string>
#include <vector>

#include "DlgDropDown.h"
#include "HostedDialog.h"
#include "MyPaintDC.h"
#include "ProgramWindowMessages.h"

class CDlgPathOv : public CHostedDialog {
public:
    CDlgPathOv();
    ~CDlgPathOv() override;

    // Creates the bar as a child of the parent (dialog 171).
    BOOL CreateBar(CWnd* pParent);

    // Takes text as the path and the tooltip's text, and repaints.
    void SetPath(LPCTSTR text);
    void BeginEdit();
    // Ends the editing and closes the list, whichever of them is open.
    void EndEdit(bool cancel);
    void OpenList();
    bool ListOpen() const;
    bool Editing() const;
    // Where the arrow is drawn and takes clicks, from the bar's size now.
    RECT ArrowRect() const;
    // The recent paths, the last on top, each shortened to the list's width.
    void FillDropDown();
    // The whole path of a row of the list.
    std::wstring RowPath(int row) const;
    void Repaint();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Arrow states.
    enum : BYTE { kArrowNormal = 0, kArrowHot = 1, kArrowPressed = 2 };

    CToolTipCtrl m_toolTip;
    CMyPaintDC m_paintDC;
    CImageList m_arrows;
    CBrush m_enabledBrush;
    CBrush m_disabledBrush;
    CFont m_font;
    BYTE m_arrowState = kArrowNormal;
    CString m_hint;
    CString m_path;
    std::wstring m_pathW;
    int m_usedPercent = 0;
    CEdit m_edit;
    CDlgDropDown m_dropDown;
    std::vector<std::wstring>* m_pRecent = nullptr;
    CWnd* m_pOwnerWnd = nullptr;
    int m_barId = 0;
    // Set while EndEdit runs.
    bool m_ending = false;
    // Set when a press outside the list's rows closed it: the release that
    // ends that click must not open it again.
    bool m_closedByPress = false;

protected:
    void Paint(HDC target);
    void Notify();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnListPressed(int row);
    void OnLButtonUp(UINT nFlags, CPoint point);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnEditKillFocus();
    LRESULT OnAnswerZero(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
