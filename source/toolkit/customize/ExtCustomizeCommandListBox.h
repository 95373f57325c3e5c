// The customize dialog's list of command nodes: an owner-drawn list box
// whose every row is a command tree node drawn exactly like a popup-menu
// item (a null node is a separator row), and out of which the user drags
// commands onto toolbars and menus. Node trees add their nodes through
// InsertCommand. The rows' nodes are not owned.
#pragma once
#include <afxwin.h>

#include "AfxArray.h"
#include "ExtCustomizeSite.h"
#include "ExtPmBridge.h"

class CExtCmdIcon;
class CExtCmdItem;
class CExtCustomizeCmdTreeNode;

class CExtCustomizeCommandListBox : public CListBox,
                                    public CExtCustomizeSite::ICustomizeDropSource,
                                    public CExtPmBridge {
    DECLARE_DYNCREATE(CExtCustomizeCommandListBox)
public:
    enum : BYTE {
        // A command may be dragged out of the list.
        optionDragCommands = 0x01,
        // The highlighted row is the selected one instead of the one with
        // the focus rectangle.
        optionHighlightSelected = 0x02,
    };
    // The separator row's text and its string.
    enum : UINT { kStringSeparator = 30546 };
    // How far the pointer moves with the button down before a drag starts.
    enum : int { kDragStartDistance = 3 };

    CExtCustomizeCommandListBox();
    ~CExtCustomizeCommandListBox() override;

    // Inserts a row for the node at the index (-1 or past the end appends;
    // a null node is a separator row); answers the row index, -1 when the
    // node names no command of the list's profile or its text is vetoed.
    virtual int InsertCommand(CExtCustomizeCmdTreeNode* pNode, int nIndex);
    int AddCommand(CExtCustomizeCmdTreeNode* pNode) { return InsertCommand(pNode, -1); }
    // Empties the list and the node array.
    void ClearCommands();
    // Deletes one row with its node-array entry; false for a row out of
    // range.
    bool DeleteCommand(int nRow);
    // The node of a row, null for a separator row or a row out of range.
    CExtCustomizeCmdTreeNode* GetNodeAt(int nRow) const;
    int GetNodeCount() const { return (int)m_arrNodes.GetSize(); }

    // The command profile whose commands the rows show; taken from the
    // list's window when it is subclassed, unless set before.
    virtual LPCTSTR GetProfileName() const { return m_strProfileName; }
    void SetProfileName(LPCTSTR strProfileName) { m_strProfileName = strProfileName; }
    BYTE GetListOptions() const { return m_nOptions; }
    void SetListOptions(BYTE nOptions) { m_nOptions = nOptions; }
    int GetIconColumnWidth() const { return m_nIconColumnWidth; }
    CSize GetIconSize() const { return CSize(m_cxIcon, m_cyIcon); }
    bool IsTrackingDrag() const { return m_bTracking; }
    // The separator row's text: string 30546 or its English text.
    static CString LoadSeparatorText();

    // A command dragged out of the list is always copied.
    bool CanMoveCmd() override { return false; }
    void OnCustomizeSourceDragComplete(int nDropEffect, bool bCanceled, bool* pbNoResetActiveItem) override
    {
        (void)nDropEffect, (void)bCanceled, (void)pbNoResetActiveItem;
    }

    HWND GetBridgeWindow() const override { return m_hWnd; }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    // The node's command in the list's profile, null when the node is
    // null, its id is 0 or has the top bit set, or the profile lacks it.
    CExtCmdItem* GetRowCommand(CExtCustomizeCmdTreeNode* pNode) const;
    // The site of the list's window, null when none.
    CExtCustomizeSite* GetListSite() const;
    // Starts the site's command drag of the selected row.
    void StartCommandDrag();
    void PaintRow(CDC& dc, const DRAWITEMSTRUCT& dis);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

    BYTE m_nOptions;
    CString m_strProfileName;
    int m_cxIcon;
    int m_cyIcon;
    CArray<CExtCustomizeCmdTreeNode*, CExtCustomizeCmdTreeNode*> m_arrNodes;
    int m_nIconColumnWidth;
    bool m_bTracking;
    CPoint m_ptPress;
};

