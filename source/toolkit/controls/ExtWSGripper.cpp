/*
 * A small child window that stands for the sizing corner of its parent. It is cut to a triangle
 * when created, reports itself as a bottom corner in hit tests, and turns a press there into a
 * sizing command for the parent. PaintGripper serves both screen painting and printing. While the
 * parent is maximised the grip is not drawn and the hit test finds nothing.
 */
#include "ExtWSGripper.h"

#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

IMPLEMENT_DYNCREATE(CExtWSGripper, CWnd)

const wchar_t* const CExtWSGripper::kClassName = L"DaraVUD-SizeGripper";

CExtWSGripper::~CExtWSGripper()
{
    // Destroyed here, while this class's overrides still receive the last messages; in the base
    // destructor they would no longer be called.
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        DestroyWindow();
}

bool CExtWSGripper::RegisterGripperClass()
{
    HINSTANCE hInst = ::GetModuleHandleW(NULL);
    WNDCLASSW wc = {};
    // Registering a name twice fails, so a class that already exists counts as success and
    // repeated calls do no harm.
    if (::GetClassInfoW(hInst, kClassName, &wc))
        return true;
    wc.style = kClassStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursorW(NULL, IDC_ARROW);
    wc.hbrBackground = NULL;
    wc.lpszClassName = kClassName;
    return ::RegisterClassW(&wc) != 0;
}

CExtPaintManager* CExtWSGripper::GetPaintManager()
{
    return g_PaintManagerHolder.GetPaintManager();
}

namespace {

bool IsParentZoomed(HWND hWnd)
{
    HWND hWndParent = ::GetParent(hWnd);
    return hWndParent != NULL && ::IsZoomed(hWndParent);
}

} // namespace

void CExtWSGripper::PaintGripper(CDC& dc)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL)
        return;
    // The solid fill is the fallback for when the manager has no inherited background to use or
    // does not paint it.
    if (!(pPM->UseInheritedBackground(this) && pPM->PaintWindowBackground(true, dc, this)))
        dc.FillSolidRect(&rcClient, pPM->GetColor(1000, this));
    const int nOldBkMode = dc.SetBkMode(TRANSPARENT);
    if (!IsParentZoomed(m_hWnd))
        pPM->PaintResizingGrip(dc, rcClient, this);
    dc.SetBkMode(nOldBkMode);
    pPM->OnBeforePaint(this);
}

LRESULT CExtWSGripper::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST: {
        if (IsParentZoomed(m_hWnd))
            return HTNOWHERE;
        HWND hWndParent = ::GetParent(m_hWnd);
        const bool bRTL = hWndParent != NULL && (::GetWindowLongW(hWndParent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
        return bRTL ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    case WM_CREATE: {
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        CRect rc;
        GetClientRect(&rc);
        // The lower right half of the client area: for 16 by 16 pixels the corners are (0,16),
        // (16,16) and (16,0). The other half lies outside the window's region, so it neither
        // paints nor takes clicks.
        const POINT pts[3] = {{rc.left, rc.bottom}, {rc.right, rc.bottom}, {rc.right, rc.top}};
        HRGN hRgn = ::CreatePolygonRgn(pts, 3, ALTERNATE);
        // After success the system owns the region, and it must not be deleted here.
        if (hRgn != NULL && ::SetWindowRgn(m_hWnd, hRgn, TRUE) == 0)
            ::DeleteObject(hRgn); // the window did not take it
        return lResult;
    }
    case WM_NCLBUTTONDOWN:
        // The default processing would size the gripper itself (a child
        // window); the corner it stands for belongs to the dialog, so the
        // dialog runs the sizing from that corner.
        if (wParam == HTBOTTOMRIGHT || wParam == HTBOTTOMLEFT) {
            HWND hWndParent = ::GetParent(m_hWnd);
            if (hWndParent != NULL) {
                // The low four bits of SC_SIZE carry the edge: 0xF000 with WMSZ_BOTTOMRIGHT (8)
                // gives 0xF008, which starts sizing from that corner at once.
                const WPARAM nEdge = wParam == HTBOTTOMRIGHT ? WMSZ_BOTTOMRIGHT : WMSZ_BOTTOMLEFT;
                ::SendMessageW(hWndParent, WM_SYSCOMMAND, SC_SIZE | nEdge, lParam);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_SETCURSOR:
        return 4;
    case WM_ERASEBKGND:
        // Nothing is erased on the screen; PaintGripper lays the background into the off-screen
        // copy.
        return 0;
    case WM_PAINT: {
        CPaintDC dcPaint(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        // Declared after dcPaint and therefore destroyed before it, while the paint DC is still
        // valid.
        CExtMemoryDC dc(&dcPaint, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
        PaintGripper(dc);
        return 0;
    }
    case WM_PRINTCLIENT: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (pDC != NULL)
            PaintGripper(*pDC);
        return 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
