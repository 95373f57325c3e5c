/*
 * Draws a popup's drop shadow in a separate layered window that reaches past the popup's right and
 * bottom edges. CreateShadow drives the work: BuildPicture makes a small picture for the shadow
 * kind, MakeLayeredImage stretches it to the popup's size, and UpdateAlpha hands the result to the
 * system. The small picture in m_bmpShadow outlives the window, while the stretched one in
 * m_bmpLayered is deleted with it in WindowProc. UpdateAlpha therefore works only after
 * CreateShadow has succeeded and until the window is destroyed.
 */
#include "ExtShadowCtrl.h"
#include "ExtPopupMenuWnd.h"
#include <cmath>
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtScreenFacilities.h"
#include "ExtSystemColors.h"

IMPLEMENT_DYNCREATE(CExtShadowCtrl, CWnd)

const wchar_t* const CExtShadowCtrl::g_sClassName = L"Professional Shadow";

namespace {

// The band width in pixels, the picture's unstretched border, and the alphas of the right and
// bottom bands from the inner edge outwards. Just the first nExtension alphas are used.
struct ShadowKindInfo {
    int nExtension;
    int nMargin;
    BYTE right[6];
    BYTE bottom[6];
};

const ShadowKindInfo g_kinds[6] = {
    {1, 3, {58}, {58}},
    {2, 4, {58, 19}, {77, 58}},
    {3, 6, {69, 51, 26}, {77, 69, 51}},
    {4, 8, {68, 59, 46, 31}, {74, 68, 59, 46}},
    {5, 8, {68, 59, 46, 31, 18}, {74, 68, 59, 46, 31}},
    {6, 10, {64, 56, 45, 32, 21, 13}, {75, 71, 64, 56, 45, 32}},
};

const ShadowKindInfo& KindInfo(int nKind)
{
    // Kind 0 has no entry of its own and maps to the first one to keep the index in range.
    // GetExtension and GetMargin answer 0 for it before coming here.
    return g_kinds[CExtShadowCtrl::NormalizeKind(nKind) < 1 ? 0 : CExtShadowCtrl::NormalizeKind(nKind) - 1];
}

} // namespace

CExtShadowCtrl::CExtShadowCtrl() {}

CExtShadowCtrl::~CExtShadowCtrl()
{
    // Destroyed here, while this class's WindowProc still receives the destroy messages and can
    // release the image.
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

int CExtShadowCtrl::NormalizeKind(int nShadowKind)
{
    if (nShadowKind == 0)
        return 0;
    // Any other value, negative ones included, becomes the widest kind.
    return (nShadowKind >= 1 && nShadowKind <= 5) ? nShadowKind : 6;
}

int CExtShadowCtrl::GetExtension(int nKind)
{
    return NormalizeKind(nKind) == 0 ? 0 : KindInfo(nKind).nExtension;
}

int CExtShadowCtrl::GetMargin(int nKind)
{
    return NormalizeKind(nKind) == 0 ? 0 : KindInfo(nKind).nMargin;
}

BYTE CExtShadowCtrl::GetBandAlpha(int nKind, bool bRightBand, int i)
{
    const int k = GetExtension(nKind);
    // Also covers kind 0, whose extension is 0, so every index is out of range.
    if (i < 0 || i >= k)
        return 0;
    return bRightBand ? KindInfo(nKind).right[i] : KindInfo(nKind).bottom[i];
}

// The picture is transparent except for a right band, a bottom band and the corner where they
// meet. Kind 0 has nothing to draw and returns false.
bool CExtShadowCtrl::BuildPicture(CExtBitmap& bmp, int nKind)
{
    const int nSide = 32;
    const int k = GetExtension(nKind);
    if (k == 0 || !bmp.CreateFilled(RGB(255, 255, 255), CSize(nSide, nSide), 0))
        return false;
    const int nBand = nSide - k; // where both bands begin
    for (int y = 0; y < nSide; ++y) {
        for (int x = 0; x < nSide; ++x) {
            // Stays -1 inside the bands' inner edges, where the pixel keeps its initial fill.
            int nAlpha = -1;
            if (x >= nBand && y >= nBand) {
                // The corner fades out as a quarter circle.
                const int nRing = int(std::floor(std::sqrt(double((x - nBand) * (x - nBand)
                                                                  + (y - nBand) * (y - nBand)))));
                // The corner uses the right band's alphas by distance. For kind 3 the bands begin
                // at 29: pixel (30, 30) lies at 1.41, ring 1, alpha 51, and (31, 31) at 2.83, ring
                // 2, alpha 26. For kind 4, (31, 31) falls in ring 4, past the last band, and gets
                // 0.
                nAlpha = nRing < k ? GetBandAlpha(nKind, true, nRing) : 0;
            } else if (x >= nBand) {
                // For kind 3 the fade covers 6 rows, so column 29 has alpha 0 at y = 0, 69 * 3 / 6
                // = 34 at y = 3, and the full 69 from y = 6 down.
                nAlpha = GetBandAlpha(nKind, true, x - nBand);
                if (y < 2 * k) // fades in at the top end
                    nAlpha = nAlpha * y / (2 * k);
            } else if (y >= nBand) {
                nAlpha = GetBandAlpha(nKind, false, y - nBand);
                if (x < 2 * k) // fades in at the left end
                    nAlpha = nAlpha * x / (2 * k);
            }
            if (nAlpha >= 0 && !bmp.SetPixelColorAndAlpha(x, y, RGB(0, 0, 0), nAlpha))
                return false;
        }
    }
    return true;
}

bool CExtShadowCtrl::IsAvailable() const
{
    return g_PaintManagerHolder.IsWin2000OrLater() && g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes != NULL
        && g_PaintManagerHolder.m_pfnUpdateLayeredWindow != NULL && CExtSystemColors::GetScreenColorDepth() > 14
        // Where translucent pixels show opaque, the shadow would be a black
        // band: the popups paint their shadow themselves instead.
        && CExtScreenFacilities::BlendsPerPixelAlpha();
}

bool CExtShadowCtrl::RegisterShadowClass()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSW wc = {};
    // Looks for the class under this module and then among the system's, so repeated calls succeed
    // without registering twice.
    if (::GetClassInfoW(hInstance, g_sClassName, &wc) || ::GetClassInfoW(NULL, g_sClassName, &wc))
        return true;
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS | CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorW(NULL, MAKEINTRESOURCEW(32512)); // the arrow
    wc.lpszClassName = g_sClassName;
    // A class registered between the check and this call counts as success.
    return ::RegisterClassW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// For a popup menu drawn together with the area it was opened from, that
// area and the menu's own rectangle in the shadow image's coordinates (the
// popup's window rectangle starts at 0, 0).
static bool GetCombinedCutOut(HWND hWndPopup, CRect& rcCombined, CRect& rcMenu)
{
    // Gives NULL for a window without a permanent MFC object or of another class, and the caller
    // then draws one plain shadow.
    CExtPopupMenuWnd* pMenu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, CWnd::FromHandlePermanent(hWndPopup));
    if (pMenu == NULL || (pMenu->m_nCombineFlags & CExtPopupBaseWnd::combineHasArea) == 0 ||
        pMenu->m_rcExcludeArea.IsRectEmpty())
        return false;
    CRect rcWindow;
    ::GetWindowRect(hWndPopup, &rcWindow);
    POINT ptClient = {0, 0};
    ::ClientToScreen(hWndPopup, &ptClient);
    rcCombined = pMenu->m_rcExcludeArea;
    // The area is held in screen coordinates, so taking off the window's origin is enough.
    rcCombined.OffsetRect(-rcWindow.left, -rcWindow.top);
    rcMenu = pMenu->GetAnimationRect();
    // The menu's rectangle is relative to the client area, so it moves by the client's offset in
    // the window. With the window at (100, 200) and the client origin at (103, 203), that is (3,
    // 3).
    rcMenu.OffsetRect(ptClient.x - rcWindow.left, ptClient.y - rcWindow.top);
    return !rcMenu.IsRectEmpty();
}

bool CExtShadowCtrl::MakeLayeredImage(const CRect& rcShadow, HWND hWndPopup)
{
    // A copy, because recolouring and converting would otherwise alter m_bmpShadow, which later
    // shadows start from again.
    CExtBitmap bmpPicture = m_bmpShadow;
    const COLORREF clrShadow = g_PaintManagerHolder->GetShadowColor();
    if (clrShadow != COLORREF(-1)) {
        bmpPicture.AdjustHLS(COLORREF(-1), 0, 0.0, 0.3, 0.5);
        bmpPicture.ColorizeHue(COLORREF(-1), clrShadow);
    }
    // UpdateLayeredWindow takes colours already multiplied by their alpha, so this follows the
    // recolouring.
    bmpPicture.ConvertAlphaForm(true);
    const int cx = rcShadow.Width(), cy = rcShadow.Height();
    void* pBits = NULL;
    HBITMAP hDib = CExtBitmap::CreateDibSection32(NULL, cx, cy, &pBits);
    if (hDib == NULL)
        return false;
    HDC hMemDC = ::CreateCompatibleDC(NULL);
    if (hMemDC == NULL) {
        ::DeleteObject(hDib);
        return false;
    }
    HGDIOBJ hOld = ::SelectObject(hMemDC, hDib);
    CRect rcMargins = m_rcMargins;
    // Fixed borders that leave no middle to stretch are dropped for that direction. With margins
    // of 6, this happens at a width of 12 or less.
    if (rcMargins.left + rcMargins.right >= cx)
        rcMargins.left = rcMargins.right = 0;
    if (rcMargins.top + rcMargins.bottom >= cy)
        rcMargins.top = rcMargins.bottom = 0;
    CRect rcCombined, rcMenu;
    if (GetCombinedCutOut(hWndPopup, rcCombined, rcMenu)) {
        // A menu drawn together with its area: the shadow lies around both
        // shapes and leaves each of them clear.
        ::ExcludeClipRect(hMemDC, rcCombined.left, rcCombined.top, rcCombined.right, rcCombined.bottom);
        ::ExcludeClipRect(hMemDC, rcMenu.left, rcMenu.top, rcMenu.right, rcMenu.bottom);
        const int k = m_rcExtension.right;
        // Each shape grows by the shadow's extension and gets its own stretched picture. The
        // clipping set above covers both shapes, so neither one's shadow falls on the other.
        for (CRect rc : {rcCombined, rcMenu}) {
            rc.right += k;
            rc.bottom += k;
            CRect rcPartMargins = m_rcMargins;
            if (rcPartMargins.left + rcPartMargins.right >= rc.Width())
                rcPartMargins.left = rcPartMargins.right = 0;
            if (rcPartMargins.top + rcPartMargins.bottom >= rc.Height())
                rcPartMargins.top = rcPartMargins.bottom = 0;
            bmpPicture.AlphaBlendSkinWhole(hMemDC, rc, rcPartMargins, 2, true, false, 255);
        }
        ::SelectClipRgn(hMemDC, NULL);
    } else {
        bmpPicture.AlphaBlendSkinWhole(hMemDC, CRect(0, 0, cx, cy), rcMargins, 2, true, false, 255);
    }
    ::GdiFlush();
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    // The old bitmap must go before the new one is attached. From then on m_bmpLayered owns the
    // DIB section.
    m_bmpLayered.DeleteObject();
    m_bmpLayered.Attach(hDib);
    return true;
}

// Needs a live window without WS_CHILD. Each failure returns false, and the caller has no shadow
// window to clean up.
bool CExtShadowCtrl::CreateShadow(CWnd* pWndPopup, int nShadowKind)
{
    HWND hWndPopup = pWndPopup != NULL ? pWndPopup->GetSafeHwnd() : NULL;
    if (!IsAvailable() || hWndPopup == NULL || !::IsWindow(hWndPopup)
        || (::GetWindowLongW(hWndPopup, GWL_STYLE) & WS_CHILD) != 0)
        return false;
    // Destroying the old window also deletes m_bmpLayered, so the image is rebuilt below for the
    // popup's present size.
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
    if (!RegisterShadowClass())
        return false;
    // The kind matters only while there is no picture yet; an existing one is used with its
    // current extension and margins.
    if (m_bmpShadow.IsEmpty()) {
        const int nKind = NormalizeKind(nShadowKind);
        if (nKind == 0 || !BuildPicture(m_bmpShadow, nKind))
            return false;
        const int k = GetExtension(nKind), m = GetMargin(nKind);
        m_rcExtension.SetRect(0, 0, k, k);
        m_rcMargins.SetRect(m, m, m, m);
    }
    CRect rcShadow;
    ::GetWindowRect(hWndPopup, &rcShadow);
    // Only the right and bottom edges move: with an extension of 3, a popup of 200 by 100 gets a
    // shadow window of 203 by 103.
    rcShadow.right += m_rcExtension.right;
    rcShadow.bottom += m_rcExtension.bottom;
    if (m_bmpLayered.GetSafeHandle() == NULL && !MakeLayeredImage(rcShadow, hWndPopup))
        return false;
    // The layered and transparent styles together let mouse input pass through to the windows
    // beneath.
    DWORD dwExStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST;
    if (g_PaintManagerHolder.IsWin2000OrLater())
        dwExStyle |= WS_EX_NOINHERITLAYOUT;
    CBitmap bmpKeep; // creation must not lose the image made above
    bmpKeep.Attach(m_bmpLayered.Detach());
    // As this is a WS_POPUP window, the handle passed as parent becomes its owner, and the system
    // destroys the shadow along with the popup.
    if (!CreateEx(dwExStyle, g_sClassName, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rcShadow.left,
                  rcShadow.top, rcShadow.Width(), rcShadow.Height(), hWndPopup, NULL)) {
        bmpKeep.DeleteObject();
        return false;
    }
    m_bmpLayered.Attach(bmpKeep.Detach());
    // A shadow whose image cannot be shown is of no use: no hidden window
    // is left behind.
    if (!UpdateAlpha(255)) {
        DestroyWindow();
        return false;
    }
    ::SetWindowPos(m_hWnd, hWndPopup, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSENDCHANGING);
    // Set once everything has succeeded; WindowProc clears it again on destruction.
    m_hWndPopup = hWndPopup;
    return true;
}

// Position and size come from the window itself, so the bitmap must be as large as the window.
// MakeLayeredImage ensures this by using the same rectangle.
bool CExtShadowCtrl::UpdateLayeredImage(HBITMAP hBitmap, BYTE nAlpha)
{
    if (hBitmap == NULL || GetSafeHwnd() == NULL || g_PaintManagerHolder.m_pfnUpdateLayeredWindow == NULL)
        return false;
    CRect rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    HDC hScreenDC = ::GetDC(NULL);
    HDC hMemDC = ::CreateCompatibleDC(hScreenDC);
    bool bResult = false;
    if (hMemDC != NULL) {
        HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
        POINT ptDst = {rcWindow.left, rcWindow.top};
        SIZE size = {rcWindow.Width(), rcWindow.Height()};
        POINT ptSrc = {0, 0};
        // nAlpha scales the alpha of each pixel: 255 shows the image as drawn, 128 at about half
        // strength.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, nAlpha, AC_SRC_ALPHA};
        bResult = g_PaintManagerHolder.m_pfnUpdateLayeredWindow(m_hWnd, hScreenDC, &ptDst, &size, hMemDC, &ptSrc, 0,
                                                                &blend, ULW_ALPHA)
            != FALSE;
        ::SelectObject(hMemDC, hOld);
        ::DeleteDC(hMemDC);
    }
    ::ReleaseDC(NULL, hScreenDC);
    return bResult;
}

bool CExtShadowCtrl::UpdateAlpha(BYTE nAlpha)
{
    // The image is kept between calls, so the strength can change without drawing it again.
    // Without an image the result is false.
    return UpdateLayeredImage(HBITMAP(m_bmpLayered.GetSafeHandle()), nAlpha);
}

LRESULT CExtShadowCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
    case WM_NCDESTROY:
        // Runs for both messages; the second time there is nothing left to delete.
        m_hWndPopup = NULL;
        m_bmpLayered.DeleteObject();
        break;
    case WM_NCCALCSIZE:
        // Skipping the default handling leaves the client area as large as the window, with no
        // frame.
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
