#include "ExtControlBar.h"

#include "AfxDocView.h"
#include "AfxFrameWnd.h"
#include "AfxMDI.h"
#include "AfxMap.h"
#include "AfxMiniFrame.h"
#include "AfxWndClass.h"

#include "ExtCmdManager.h"
#include "ExtControlBarGlobals.h"
#include "ExtDockBar.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtResourceManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CExtControlBar, CControlBar)

static const wchar_t kControlBarClassName[] = L"DaraVUD-ControlBar";

bool CExtControlBar::g_bControlBarClassRegistered = false;
bool CExtControlBar::g_bLockAllBars = false;
bool CExtControlBar::g_bCustomNcAreaQuery = false;
bool CExtControlBar::g_bHideExtraFlag = false;
bool CExtControlBar::g_bUseTipWindow = true;
bool CExtControlBar::g_bUseCmdManagerForSetMessageString = true;
INT CExtControlBar::g_nDragOverTabSelectDelay = 500;
CExtControlBar* CExtControlBar::g_pBarBeingFloated = NULL;

static INT SmallCaptionHeight() { return ::GetSystemMetrics(SM_CYSMCAPTION); }

CExtControlBar::CExtControlBar()
    : CExtAnimationSite(true), m_nOptions(optionCaptionAtTop | optionSizeOnSizeParent | optionInPanelsMenu),
      m_nCaptionHeight(SmallCaptionHeight() + 1), m_nCaptionWidth(SmallCaptionHeight() + 1),
      m_nSeparatorHeight(std::min(4, ::GetSystemMetrics(SM_CYFRAME))),
      m_nSeparatorWidth(std::min(4, ::GetSystemMetrics(SM_CXFRAME))), m_nMinHW(0), m_nMinVH(0), m_nTrackerOffset(0),
      m_nMetricOffset(0), m_nAutoHideWidth(-1), m_nAutoHideHeight(-1), m_sizeDockedH(200, 150),
      m_sizeDockedV(150, 200), m_sizeFloated(200, 200), m_rcCaption(0, 0, 0, 0), m_rcRowResizer(0, 0, 0, 0),
      m_rcFarBarResizer(0, 0, 0, 0), m_rcNearBarResizer(0, 0, 0, 0), m_nStateFlagsExt(stateRepositionChild),
      m_bTipsOff(0), m_nRowLengthToRestore(0), m_ptFloatPos(0, 0), m_ptGrabOffsetFloating(0, 0),
      m_ptGrabOffsetDockedH(0, 0), m_ptGrabOffsetDockedV(0, 0), m_nCaptionState(0), m_ptLastDrag(-1, -1),
      m_nKeepObject(0), m_nFlashStepsLeft(0), m_nFlashPeriod(0), m_nFlashTimerId(99),
      m_clrFlashText(COLORREF(-1)), m_clrFlashBk(COLORREF(-1)), m_nFlashFlags(0), m_nRepositionReason(0),
      m_nVisibilityRecord(0), m_nBarTag(0), m_pCustomizeSiteCache(NULL), m_nJustShown(0)
{
    RegisterControlBarClass();
    m_nMinHW = SmallCaptionHeight() + m_nSeparatorWidth + 1;
    m_nMinVH = SmallCaptionHeight() + m_nSeparatorHeight + 1;
    g_arrExtControlBars.Add(this);
}

CExtControlBar::~CExtControlBar()
{
    RemoveAnimationClients(0, -1, false);
    for (INT i = 0; i < (INT)g_arrExtControlBars.GetSize(); i++) {
        if (g_arrExtControlBars[i] == this) {
            g_arrExtControlBars.RemoveAt(i);
            break;
        }
    }
    // A bar going away must not stay the one being floated.
    if (g_pBarBeingFloated == this)
        g_pBarBeingFloated = NULL;
    DeleteCaptionButtons();
}

bool CExtControlBar::RegisterControlBarClass()
{
    if (g_bControlBarClassRegistered)
        return true;
    WNDCLASSW wc = {};
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (!::GetClassInfoW(hInst, kControlBarClassName, &wc)) {
        wc = {};
        wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
        wc.lpszClassName = kControlBarClassName;
        if (!AfxRegisterClass(&wc))
            return false;
    }
    g_bControlBarClassRegistered = true;
    return true;
}

// The caption a bar gets from its id when Create is given no text: the
// command's menu text without ampersands, else the string resource.
static CString CaptionFromId(CWnd* pParentWnd, UINT nID)
{
    CString strText;
    if (nID == 0 || nID == UINT(-1))
        return strText;
    CExtCmdItem* pCmd = NULL;
    if (pParentWnd != NULL && pParentWnd->GetSafeHwnd() != NULL) {
        LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(pParentWnd->GetSafeHwnd());
        if (lpszProfile != NULL)
            pCmd = g_CmdManager->GetCommand(lpszProfile, nID);
    }
    if (pCmd != NULL) {
        strText = pCmd->m_sMenuText;
        strText.Remove(L'&');
    } else if (!g_ResourceManager->LoadString(strText, nID)) {
        strText.Empty();
    }
    return strText;
}

bool CExtControlBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    if (!RegisterControlBarClass())
        return false;
    m_dwStyle = dwStyle & CBRS_ALL;
    CString strCaption = lpszWindowName != NULL ? CString(lpszWindowName) : CaptionFromId(pParentWnd, nID);
    int nLineFeed = strCaption.Find(L'\n');
    if (nLineFeed >= 0)
        strCaption = strCaption.Left(nLineFeed);
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    HBRUSH hBrush = pPM != NULL ? pPM->GetBrush(COLOR_3DFACE) : NULL;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(NULL, IDC_ARROW), hBrush, NULL);
    DWORD dwWndStyle = (dwStyle & 0xFFBF0000) | WS_CLIPCHILDREN;
    if (!CWnd::Create(lpszClass, strCaption, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return false;
    const DWORD dwMirrorBits = WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR;
    if ((GetExStyle() & dwMirrorBits) != 0)
        ModifyStyleEx(dwMirrorBits, 0, SWP_FRAMECHANGED);
    return true;
}

BOOL CExtControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterControlBarClass() || !CControlBar::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = kControlBarClassName;
    return TRUE;
}

void CExtControlBar::PreSubclassWindow()
{
    CControlBar::PreSubclassWindow();
    m_nOptions &= ~optionNoCmdUpdates;
    if ((m_nOptions & optionOutsideFrame) == 0) {
        CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
        if (pParent != NULL && !pParent->IsKindOf(RUNTIME_CLASS(CControlBar)) &&
            !pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            m_nOptions |= optionOutsideFrame;
            m_dwStyle = GetStyle() & CBRS_ALL;
        }
    }
    if ((m_dwStyle & CBRS_TOOLTIPS) != 0)
        EnableToolTips(TRUE);
    const DWORD dwMirrorBits = WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR;
    if ((GetExStyle() & dwMirrorBits) != 0)
        ModifyStyleEx(dwMirrorBits, 0, SWP_FRAMECHANGED);
    // The bar is its own animation site; its window is not hooked.
    m_sink.SetSite(this, false);
}

BOOL CExtControlBar::DestroyWindow()
{
    UnhookAnimationWindow();
    if (GetSafeHwnd() == NULL)
        return TRUE;
    return CControlBar::DestroyWindow();
}

void CExtControlBar::PostNcDestroy()
{
    if ((m_nKeepObject & 0x01) != 0)
        return;
    CControlBar::PostNcDestroy();
}

void CExtControlBar::OnPaintManagerChanged(CExtPaintManager* pGlobalPM)
{
    if (GetSafeHwnd() != NULL) {
        CUSTOM_NC_AREA_QUERY_DATA data(this, NULL);
        data.Notify();
    }
    CExtAnimationSite::OnPaintManagerChanged(pGlobalPM);
}

int CExtControlBar::g_nDockMarkerStyleOverride = -1;

int CExtControlBar::GetDockMarkerStyle()
{
    if (g_nDockMarkerStyleOverride != -1)
        return g_nDockMarkerStyleOverride;
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM != NULL ? pPM->GetDockMarkerStyle() : 0;
}

// The toolkit control bars among the direct children of the window.
template <class F>
static void ForEachChildBar(CWnd* pWnd, F&& f)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    for (HWND hChild = ::GetWindow(pWnd->m_hWnd, GW_CHILD); hChild != NULL;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        if (pChild != NULL && pChild->IsKindOf(RUNTIME_CLASS(CExtControlBar)) &&
            f(static_cast<CExtControlBar*>(pChild)))
            return;
    }
}

bool CExtControlBar::PreTranslateMessageOfChildBars(CWnd* pWnd, MSG* pMsg)
{
    if (pMsg == NULL)
        return false;
    bool bHandled = false;
    ForEachChildBar(pWnd, [&](CExtControlBar* pBar) { return bHandled = pBar->PreTranslateMessage(pMsg) != FALSE; });
    return bHandled;
}

void CExtControlBar::UpdateCmdUIOfChildBars(CWnd* pWnd, bool bDisableIfNoHandler)
{
    ForEachChildBar(pWnd, [&](CExtControlBar* pBar) {
        // The bar's commands go to its owner frame, else its parent frame.
        CWnd* pOwner = pBar->GetOwner();
        CFrameWnd* pTarget = pOwner != NULL && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner)
                                                                    : pBar->GetParentFrame();
        if (pTarget != NULL)
            pBar->OnUpdateCmdUI(pTarget, bDisableIfNoHandler ? TRUE : FALSE);
        return false;
    });
}

HWND CExtControlBar::FindMdiClientWindow(HWND hWndFrame)
{
    if (hWndFrame == NULL || !::IsWindow(hWndFrame))
        return NULL;
    for (HWND hChild = ::GetWindow(hWndFrame, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        WCHAR szClass[256] = L"";
        ::GetClassNameW(hChild, szClass, 256);
        ::CharLowerW(szClass);
        if (::wcsstr(szClass, L"mdiclient") != NULL)
            return hChild;
    }
    return NULL;
}

bool CExtControlBar::IsOleInPlaceActive(CFrameWnd* pFrame)
{
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return false;
    CView* pView = pFrame->GetActiveView();
    if (pView == NULL || pView->IsKindOf(RUNTIME_CLASS(CPreviewView)))
        return false;
    CDocument* pDoc = pView->GetDocument();
    return pDoc != NULL && pDoc->IsKindOf(RUNTIME_CLASS(COleDocument)) && pDoc->GetInPlaceActiveItem(pView) != NULL;
}

bool CExtControlBar::LookupFrameFlag(HWND hWndFrame, bool& bFlag)
{
    static CMap<HWND, HWND, bool, bool> s_mapFrameFlags;
    return s_mapFrameFlags.Lookup(hWndFrame, bFlag) != FALSE;
}

bool CExtControlBar::SafeGetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pWP)
{
    if (pWP == NULL || hWnd == NULL || !::IsWindow(hWnd))
        return false;
    pWP->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(hWnd, pWP) != FALSE;
}

bool CExtControlBar::SafeSetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pWP)
{
    if (pWP == NULL || hWnd == NULL || !::IsWindow(hWnd))
        return false;
    return ::SetWindowPlacement(hWnd, pWP) != FALSE;
}
