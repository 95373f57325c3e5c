// CToolBar: buttons of the native toolbar control as a control bar, and
// their command UI.
#include "AfxToolBar.h"
#include "AfxFrameWnd.h"
#include "AfxWndClass.h"
#include <algorithm>

// Wraps the native toolbar control, which itself holds the buttons; the count, IDs and images are
// read back from it by message. Create must come first, then SetButtons fills the control. Layout
// adds up the button rectangles in one row or column. OnUpdateCmdUI walks the buttons with a
// CToolCmdUI, which sends enabled and checked states straight to the control by command ID.
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
END_MESSAGE_MAP()

namespace {
// The command UI of one toolbar button.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        ::SendMessageW(m_pOther->m_hWnd, TB_ENABLEBUTTON, m_nID, MAKELONG(bOn != FALSE, 0));
    }
    void SetCheck(int nCheck) override
    {
        ::SendMessageW(m_pOther->m_hWnd, TB_CHECKBUTTON, m_nID, MAKELONG(nCheck != 0, 0));
    }
    // Button captions are not changed by command updates.
    void SetText(LPCTSTR) override {}
};
}  // namespace

CToolBar::CToolBar()
{
    m_cxLeftBorder = m_cxRightBorder = 1;
    m_cyTopBorder = m_cyBottomBorder = 1;
}

CToolBar::~CToolBar() {}

// Announces the TBBUTTON size right after creation, because the control needs it before the first
// button is added.
BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG))
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    // Stripped before the control styles are added, so the mask cannot remove them.
    dwStyle &= ~CBRS_ALL;
    dwStyle |= CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE | TBSTYLE_TOOLTIPS;
    if (!CWnd::Create(TOOLBARCLASSNAMEW, NULL, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    ::SendMessageW(m_hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (m_hWnd == NULL)
        return FALSE;
    // Deleting index 0 moves the others down, so this repeats until the bar is empty.
    while (::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0) > 0)
        ::SendMessageW(m_hWnd, TB_DELETEBUTTON, 0, 0);
    // Counts images apart from buttons, since separators have none: button, separator, button get
    // images 0 and 1.
    int iImage = 0;
    for (int i = 0; i < nIDCount; i++) {
        TBBUTTON button = {};
        button.idCommand = lpIDArray != NULL ? (int)lpIDArray[i] : 0;
        button.fsState = TBSTATE_ENABLED;
        if (button.idCommand == ID_SEPARATOR) {
            button.fsStyle = TBSTYLE_SEP;
            // For a separator this field is its width in pixels, not an image.
            button.iBitmap = 8;
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            button.iBitmap = iImage++;
        }
        // On failure the buttons added so far remain.
        if (!::SendMessageW(m_hWnd, TB_ADDBUTTONSW, 1, (LPARAM)&button))
            return FALSE;
    }
    return TRUE;
}

int CToolBar::GetCount() const { return (int)::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0); }

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button = {};
    if (!::SendMessageW(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&button))
        return 0;
    return (UINT)button.idCommand;
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button = {};
    ::SendMessageW(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&button);
    nID = (UINT)button.idCommand;
    // The style goes into the low word and the state into the high word. For a bad index the
    // zeroed structure gives zeros.
    nStyle = MAKELONG(button.fsStyle, button.fsState);
    iImage = button.iBitmap;
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The buttons in one line, plus the bar's borders.
    CSize sizeButtons(0, 0);
    const int nCount = m_hWnd != NULL ? GetCount() : 0;
    for (int i = 0; i < nCount; i++) {
        CRect rect;
        // The control gives no rectangle for a hidden button, so it takes no room.
        if (!::SendMessageW(m_hWnd, TB_GETITEMRECT, i, (LPARAM)&rect))
            continue;
        if (bHorz) {
            sizeButtons.cx += rect.Width();
            sizeButtons.cy = std::max<LONG>(sizeButtons.cy, rect.Height());
        } else {
            sizeButtons.cy += rect.Height();
            sizeButtons.cx = std::max<LONG>(sizeButtons.cx, rect.Width());
        }
    }
    // An empty bar keeps the thickness of one button but has no length.
    if (nCount == 0) {
        const DWORD dwSize = (DWORD)::SendMessageW(m_hWnd, TB_GETBUTTONSIZE, 0, 0);
        sizeButtons = bHorz ? CSize(0, HIWORD(dwSize)) : CSize(LOWORD(dwSize), 0);
    }
    CRect rectInside(0, 0, 0, 0);
    CalcInsideRect(rectInside, bHorz);
    // CalcInsideRect turns the empty rectangle into a negative size, so subtracting it adds the
    // borders.
    CSize size(sizeButtons.cx - rectInside.Width(), sizeButtons.cy - rectInside.Height());
    // Only the length along the bar is replaced; the thickness stays as measured.
    if (bStretch)
        (bHorz ? size.cx : size.cy) = 32767;
    return size;
}

CSize CToolBar::CalcDynamicLayout(int, DWORD dwMode)
{
    // The requested length is ignored because the buttons do not wrap.
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Negative when the point is on no button or on a separator.
    const int nHit = (int)::SendMessageW(m_hWnd, TB_HITTEST, 0, (LPARAM)&point);
    if (nHit < 0)
        return -1;
    const UINT nID = GetItemID(nHit);
    if (nID == ID_SEPARATOR)
        return -1;
    if (pTI != NULL) {
        pTI->hwnd = m_hWnd;
        pTI->uId = nID;
        ::SendMessageW(m_hWnd, TB_GETITEMRECT, nHit, (LPARAM)&pTI->rect);
        // The tip asks for its text only when it is about to be shown.
        pTI->lpszText = LPSTR_TEXTCALLBACKW;
    }
    return nID;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = GetItemID((int)state.m_nIndex);
        // Separators have no command to update.
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
