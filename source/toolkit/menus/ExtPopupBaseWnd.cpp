/*
 * Opens popup windows with an optional animation and paints them. BeginOpenAnimation settles the
 * kind and starts a timer; each tick moves the step on and repaints at once, and OnPaint draws a
 * step of the effect until the state is finished, then the popup itself through PaintPopup. The
 * first animated frame builds images that later ones reuse, over the background that
 * CaptureScreenBehind took beforehand if there is one. The last tick or FinishOpenAnimation leads
 * to OnOpenAnimationEnded, which plays the sound, stops the timer and tells the menu site.
 */
#include "ExtPopupBaseWnd.h"

#include <cstdlib>

#include "ExtBorrowedDC.h"
#include "ExtChildClip.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupAnimationEffects.h"
#include "ExtPopupClock.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "ExtScreenFacilities.h"
#include "ExtSoundPlayer.h"
#include "ExtSystemColors.h"
#include "afxres.h"

IMPLEMENT_DYNCREATE(CExtPopupBaseWnd, CWnd)

BEGIN_MESSAGE_MAP(CExtPopupBaseWnd, CWnd)
ON_WM_MOUSEACTIVATE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_NCPAINT()
ON_WM_NCCALCSIZE()
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

int CExtPopupBaseWnd::g_nDefaultAnimation = CExtPopupBaseWnd::animNone;
// Shared by all popups, so it holds the time of the last start or step of whichever popup animated
// most recently.
int CExtPopupBaseWnd::g_nLastAnimationTick = 0;
namespace {

void PlayThroughSoundPlayer(int nSoundKind) { g_SoundPlayerHolder->PlaySound(nSoundKind); }

bool IsLowColorScreen() { return CExtSystemColors::GetScreenColorDepth() <= 8; }

} // namespace

// May be set to NULL for silence, which both OnOpenAnimationEnded and PlayCommandSound check for.
// The default goes through g_SoundPlayerHolder at each call, so it needs that holder only when a
// sound is due.
CExtPopupBaseWnd::PlaySoundFunction CExtPopupBaseWnd::g_pfnPlayOpenSound = &PlayThroughSoundPlayer;

CExtPopupBaseWnd::CExtPopupBaseWnd()
    : m_rcExcludeArea(0, 0, 0, 0), m_ptTrack(0, 0), m_ptTrackOriginal(0, 0), m_ptTrackInvoked(0, 0),
      m_ptTrackWatched(0, 0), m_sizeContent(1, 1)
{
    m_nAnimationKind = g_nDefaultAnimation;
    PrepareAnimation();
    AttachToPaintManager(true);
}

CExtPopupBaseWnd::~CExtPopupBaseWnd()
{
    DetachFromPaintManager();
    FreeAnimationImages();
    m_bmpBackgroundCapture.DeleteObject();
}

BOOL CExtPopupBaseWnd::DestroyWindow()
{
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    if (m_ctrlShadow.GetSafeHwnd() != NULL)
        m_ctrlShadow.DestroyWindow();
    if (m_hWnd == NULL)
        return TRUE;
    return CWnd::DestroyWindow();
}

bool CExtPopupBaseWnd::IsRightToLeft() const { return g_ResourceManager->IsRightToLeft(); }

CObject* CExtPopupBaseWnd::GetCombineCookieObject()
{
    // The cast holds only for a cookie that was stored as an object pointer, and m_bCookieIsObject
    // vouches for that. Callers get NULL for any other cookie.
    return m_bCookieIsObject ? static_cast<CObject*>(m_pCbPaintCombinedCookie) : NULL;
}

bool CExtPopupBaseWnd::UsePaintedShadow() const
{
    // The painted shadow darkens what lies behind the popup: where the
    // screen cannot be read, it would darken blank pixels, so there is none.
    return CExtPopupMenuWnd::g_bMenuShadows && !IsLayeredShadowAvailable() && CExtScreenFacilities::CanReadScreen();
}

bool CExtPopupBaseWnd::UseLayeredShadow() const
{
    return CExtPopupMenuWnd::g_bMenuShadows && IsLayeredShadowAvailable();
}

int CExtPopupBaseWnd::GetShadowSize() const
{
    // Only a painted shadow takes room inside the window. With a layered one, or none, the callers
    // that widen or exclude by this size do so by 0.
    if (!UsePaintedShadow())
        return 0;
    return g_PaintManagerHolder->GetMenuShadowSize();
}

void CExtPopupBaseWnd::FreeAnimationImages()
{
    m_bmpPopup.DeleteObject();
    m_bmpBackground.DeleteObject();
    m_bmpOutput.DeleteObject();
    // The three pointers lead into the memory of the DIB sections just deleted, so they have to be
    // cleared with them. The captured screen picture is not part of this set and stays.
    m_pBackgroundPixels = m_pPopupPixels = m_pOutputPixels = NULL;
}

void CExtPopupBaseWnd::PrepareAnimation()
{
    m_nAnimationStep = m_nAnimationPrevStep = 0;
    int nKind = m_nAnimationKind;
    AdjustAnimationKind(nKind);
    if ((nKind < animNone || nKind > animHoles) && nKind != animOneFrame && nKind != animExpand)
        nKind = animNone;
    if (nKind == animRandom) {
        nKind = CExtPopupAnimationEffects::g_pfnRandom() % 11;
        // Fade comes three times as often as each other kind.
        if (nKind == animNone || nKind == animRandom)
            nKind = animFade;
    }
    if (IsLowColorScreen() && nKind != animOneFrame && nKind != animExpand)
        nKind = animNone;
    // Stores the settled kind. BeginOpenAnimation prepares again after the constructor has, and a
    // kind already drawn for animRandom is no longer random by then, so it is not drawn a second
    // time.
    m_nAnimationKind = nKind;
    // With no animation the state is finished from the start, and OnPaint shows the whole popup at
    // its first call.
    if (nKind == animNone)
        m_nAnimationState |= animStateFinished;
    else
        m_nAnimationState &= ~animStateFinished;
    FreeAnimationImages();
}

void CExtPopupBaseWnd::BeginOpenAnimation()
{
    PrepareAnimation();
    if (m_nAnimationKind == animNone)
        return;
    if (m_hWnd != NULL)
        ::SetTimer(m_hWnd, timerAnimationStep, kAnimationPeriod, NULL);
    g_nLastAnimationTick = CExtPopupClock::GetMilliseconds();
}

void CExtPopupBaseWnd::OnAnimationFinished()
{
    // The picture of what lies behind stays: the painted shadow is made
    // from it at every painting until the popup goes.
    FreeAnimationImages();
}

void CExtPopupBaseWnd::RepaintDelayed()
{
    // Posts the timer message without setting a timer. It reaches OnTimer like a tick, but only
    // after the message now being handled is done with.
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        ::PostMessageW(m_hWnd, WM_TIMER, timerRepaintDelayed, 0);
}

CRect CExtPopupBaseWnd::GetAnimationRect() const
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd != NULL)
        ::GetClientRect(m_hWnd, &rc);
    return rc;
}

CString CExtPopupBaseWnd::GetAnimationName(int nKind)
{
    static const wchar_t* const s_names[] = {L"(none)", L"Random select", L"Roll", L"Slide", L"Fade",
                                             L"Roll and stretch", L"Slide and stretch", L"Noise", L"Boxes",
                                             L"Circles", L"Holes"};
    // Guards the array of 11 names as well as the string number. Kind 4 looks for string 30362 and
    // falls back to Fade from the array when the resources lack that string or hold an empty one;
    // a kind outside the range gives an empty name.
    if (nKind < animNone || nKind > animHoles)
        return CString();
    CString sName;
    if (g_ResourceManager->LoadString(sName, 30358 + nKind) && !sName.IsEmpty())
        return sName;
    return CString(s_names[nKind]);
}

void CExtPopupBaseWnd::OnAnimationTimerStep()
{
    // A tick may still be in the queue when the opening ends early through FinishOpenAnimation, as
    // KillTimer does not remove posted ones. It stops the timer again and, for a menu, informs the
    // site.
    if (IsAnimationFinished()) {
        if (m_hWnd != NULL)
            ::KillTimer(m_hWnd, timerAnimationStep);
    } else {
        const int nNow = CExtPopupClock::GetMilliseconds();
        const int nPeriods = (int)((float)(nNow - g_nLastAnimationTick) / (float)kAnimationPeriod + 0.5f);
        const int nKind = m_nAnimationKind;
        if ((nKind >= animRoll && nKind <= animHoles) || nKind == animExpand) {
            m_nAnimationPrevStep = m_nAnimationStep;
            // From 0 the ticks give steps 20, 40, 60, 80 and 100, which are painted; the next one
            // passes 100 and finishes the opening instead.
            m_nAnimationStep += 20;
            if (m_nAnimationStep > 20 * nPeriods + 100)
                m_nAnimationStep = 101;
            if (m_nAnimationStep > 100)
                m_nAnimationState |= animStateFinished;
        } else if (nKind == animOneFrame) {
            m_nAnimationState |= animStateFinished;
        }
        g_nLastAnimationTick = nNow;
        // OnOpenAnimationEnded informs the site itself, so the return keeps the test at the end of
        // this method from informing it twice.
        if (IsAnimationFinished()) {
            OnOpenAnimationEnded();
            return;
        }
        // UpdateWindow paints the step before it returns, so that steps do not merge into one late
        // WM_PAINT.
        if (m_hWnd != NULL && ::IsWindow(m_hWnd)) {
            ::InvalidateRect(m_hWnd, NULL, FALSE);
            ::UpdateWindow(m_hWnd);
        }
    }
    if (IsAnimationFinished() && IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
        CExtPopupMenuWnd::GetSite().OnMenuAnimationEnded();
}

void CExtPopupBaseWnd::OnOpenAnimationEnded()
{
    if (!IsCustomizeMode() && m_nOpenSound != 0 && g_pfnPlayOpenSound != NULL)
        g_pfnPlayOpenSound(m_nOpenSound);
    // Cleared after playing, so one opening sounds once. In customize mode the sound is dropped,
    // not kept for later.
    m_nOpenSound = 0;
    if (m_hWnd != NULL)
        ::KillTimer(m_hWnd, timerAnimationStep);
    // PrepareAnimation replaced the kind with the one it settled on. Going back to the default
    // means that with animRandom the next opening draws a new kind.
    m_nAnimationKind = g_nDefaultAnimation;
    // The site forgets the opening before the final frame, so that input
    // taken while it is painted is not refused as still animating.
    if (IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
        CExtPopupMenuWnd::GetSite().OnMenuAnimationEnded();
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        OnAnimationFinished();
}

void CExtPopupBaseWnd::FinishOpenAnimation()
{
    if (IsAnimationFinished())
        return;
    m_nAnimationPrevStep = m_nAnimationStep;
    m_nAnimationStep = 101;
    m_nAnimationState |= animStateFinished;
    OnOpenAnimationEnded();
}

void CExtPopupBaseWnd::CaptureScreenBehind(const RECT& rcScreen)
{
    // The old picture goes first, so a failure further down leaves none at all, and
    // PaintAnimationStep then copies the background from the DC it paints on.
    m_bmpBackgroundCapture.DeleteObject();
    const int cx = rcScreen.right - rcScreen.left, cy = rcScreen.bottom - rcScreen.top;
    if (cx <= 0 || cy <= 0 || !CExtScreenFacilities::CanReadScreen())
        return;
    HDC hScreen = ::GetDC(NULL);
    if (hScreen == NULL)
        return;
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HDC hMemDC = hBitmap != NULL ? ::CreateCompatibleDC(hScreen) : NULL;
    if (hMemDC != NULL) {
        HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
        // CAPTUREBLT takes in layered windows lying over the area as well. The popup must not be
        // on the screen yet, or it would be captured as its own background.
        const bool bCopied =
            ::BitBlt(hMemDC, 0, 0, cx, cy, hScreen, rcScreen.left, rcScreen.top, SRCCOPY | CAPTUREBLT) != FALSE;
        ::SelectObject(hMemDC, hOld);
        ::DeleteDC(hMemDC);
        if (bCopied) {
            // m_bmpBackgroundCapture owns the bitmap from here. The handle is cleared so that the
            // clean-up below deletes it only when the picture was not taken.
            m_bmpBackgroundCapture.Attach(hBitmap);
            hBitmap = NULL;
        }
    }
    if (hBitmap != NULL)
        ::DeleteObject(hBitmap);
    ::ReleaseDC(NULL, hScreen);
}

bool CExtPopupBaseWnd::CreateAnimationImages(CDC& dcTarget, int nWidth, int nHeight)
{
    (void)dcTarget;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = nHeight; // bottom-up
    bmi.bmiHeader.biPlanes = 1;
    // At 32 bits a row takes exactly nWidth * 4 bytes with no padding. This lets the effects index
    // a pixel as y * width + x, and lets PaintAnimationStep copy a whole image as one block.
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    CBitmap* bitmaps[3] = {&m_bmpBackground, &m_bmpPopup, &m_bmpOutput};
    DWORD** pixels[3] = {&m_pBackgroundPixels, &m_pPopupPixels, &m_pOutputPixels};
    for (int i = 0; i < 3; ++i) {
        void* pBits = NULL;
        HBITMAP hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        if (hBitmap == NULL || pBits == NULL) {
            if (hBitmap != NULL)
                ::DeleteObject(hBitmap);
            // If the second or third image fails, the ones already made are freed too, so the
            // caller finds three images or none.
            FreeAnimationImages();
            return false;
        }
        bitmaps[i]->Attach(hBitmap);
        *pixels[i] = static_cast<DWORD*>(pBits);
    }
    ::ZeroMemory(m_pOutputPixels, (size_t)nWidth * nHeight * 4);
    return true;
}

CRect CExtPopupBaseWnd::GetCombinedClientRect(bool bWidened) const
{
    CRect rc = m_rcExcludeArea;
    if (m_hWnd != NULL)
        ::MapWindowPoints(NULL, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    if (!bWidened)
        return rc;
    const int n = GetShadowSize();
    // Widens by the shadow on every edge but one. With a shadow of 4 and combineSideBelow, (10, 0,
    // 60, 20) becomes (6, -4, 64, 20): the bottom edge stays. Without a painted shadow n is 0 and
    // nothing changes.
    switch (m_nCombineSide) {
    case combineSideBelow:
        rc.InflateRect(n, n, n, 0);
        break;
    case combineSideAbove:
        rc.InflateRect(n, 0, n, n);
        break;
    case combineSideLeft:
        rc.InflateRect(0, n, n, n);
        break;
    case combineSideRight:
        rc.InflateRect(n, n, 0, n);
        break;
    default:
        break;
    }
    return rc;
}

void CExtPopupBaseWnd::CopyCombinedAreaFromImage(CDC& dc, CDC& dcPopupImage, bool bExclude)
{
    if (!IsCombined())
        return;
    const CRect rc = GetCombinedClientRect(false);
    ::BitBlt(dc.GetSafeHdc(), rc.left, rc.top, rc.Width(), rc.Height(), dcPopupImage.GetSafeHdc(), rc.left, rc.top,
             SRCCOPY);
    if (bExclude) {
        // The exclusion stays in the DC after the return, so a caller passing true has to put the
        // call between SaveDC and RestoreDC, as PaintAnimationStep does.
        const CRect rcWide = GetCombinedClientRect(true);
        ::ExcludeClipRect(dc.GetSafeHdc(), rcWide.left, rcWide.top, rcWide.right, rcWide.bottom);
    }
}

void CExtPopupBaseWnd::PaintExpandStep(CDC& dc, CDC& dcPopupImage)
{
    const CRect r = GetAnimationRect();
    CopyCombinedAreaFromImage(dc, dcPopupImage, false);
    // COLORONCOLOR drops rows when shrinking instead of combining them. A rectangle 200 high is
    // squeezed into 80 rows at step 40, growing down from the top.
    const int nOldMode = ::SetStretchBltMode(dc.GetSafeHdc(), COLORONCOLOR);
    ::StretchBlt(dc.GetSafeHdc(), r.left, r.top, r.Width(), r.Height() * m_nAnimationStep / 100,
                 dcPopupImage.GetSafeHdc(), r.left, r.top, r.Width(), r.Height(), SRCCOPY);
    ::SetStretchBltMode(dc.GetSafeHdc(), nOldMode);
}

void CExtPopupBaseWnd::PaintAnimationStep(CDC& dc)
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    CRect rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    const int W = rcClient.Width(), H = rcClient.Height();
    if (W <= 0 || H <= 0)
        return;
    const HDC hDC = dc.GetSafeHdc();
    HPALETTE hOldPalette = NULL;
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if ((::GetDeviceCaps(hDC, RASTERCAPS) & RC_PALETTE) != 0 && pPM != NULL &&
        pPM->m_PaletteWide.GetSafeHandle() != NULL) {
        hOldPalette = ::SelectPalette(hDC, (HPALETTE)pPM->m_PaletteWide.GetSafeHandle(), FALSE);
        ::RealizePalette(hDC);
    }
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    if (hMemDC == NULL)
        return;
    const int nKind = m_nAnimationKind;
    bool bReady = true;
    // True at the first frame of an opening. The images then serve the later steps, until
    // FreeAnimationImages empties the bitmap at the end or at the next preparation.
    if (m_bmpPopup.GetSafeHandle() == NULL) {
        const bool bPixelKind = nKind == animExpand || nKind == animOneFrame || nKind == animRoll ||
                                nKind == animSlide || (nKind >= animRollAndStretch && nKind <= animHoles) ||
                                (nKind == animFade && !IsLowColorScreen());
        if (bPixelKind) {
            bReady = CreateAnimationImages(dc, W, H);
            if (bReady) {
                HGDIOBJ hOld = ::SelectObject(hMemDC, m_bmpBackground.GetSafeHandle());
                bool bCaptured = false;
                if (m_bmpBackgroundCapture.GetSafeHandle() != NULL) {
                    HDC hCapDC = ::CreateCompatibleDC(hDC);
                    HGDIOBJ hOldCap = ::SelectObject(hCapDC, m_bmpBackgroundCapture.GetSafeHandle());
                    ::BitBlt(hMemDC, 0, 0, W, H, hCapDC, 0, 0, SRCCOPY);
                    ::SelectObject(hCapDC, hOldCap);
                    ::DeleteDC(hCapDC);
                    bCaptured = true;
                }
                if (!bCaptured)
                    ::BitBlt(hMemDC, 0, 0, W, H, hDC, rcClient.left, rcClient.top, SRCCOPY);
                ::SelectObject(hMemDC, hOld);
                ::memcpy(m_pPopupPixels, m_pBackgroundPixels, (size_t)W * H * 4);
                ::SelectObject(hMemDC, m_bmpPopup.GetSafeHandle());
                // The popup is painted over a copy of the background, so whatever PaintPopup
                // leaves out shows what lies behind. GdiFlush then makes GDI finish its drawing
                // before the effects read the pixels directly.
                CBorrowedDC dcPopup(hMemDC);
                PaintPopup(dcPopup, false);
                ::GdiFlush();
                ::SelectObject(hMemDC, hOld);
            }
        } else {
            HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, W, H);
            if (hBitmap != NULL) {
                m_bmpPopup.Attach(hBitmap);
                HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
                CBorrowedDC dcPopup(hMemDC);
                PaintPopup(dcPopup, false);
                ::SelectObject(hMemDC, hOld);
            }
            bReady = false; // no effect is painted from it
        }
    }
    // The pixel pointers are tested besides bReady because of the plain bitmap made in the other
    // branch. With it in place a later frame skips the building and keeps bReady true, though
    // there are no pixels to work on.
    if (bReady && m_pPopupPixels != NULL && m_pBackgroundPixels != NULL && m_pOutputPixels != NULL) {
        CExtPopupAnimationImages images;
        images.m_pBackground = m_pBackgroundPixels;
        images.m_pPopup = m_pPopupPixels;
        images.m_pOutput = m_pOutputPixels;
        images.m_nWidth = W;
        images.m_nHeight = H;
        HGDIOBJ hOld = ::SelectObject(hMemDC, m_bmpPopup.GetSafeHandle());
        CBorrowedDC dcPopupImage(hMemDC);
        if (nKind == animFade) {
            CExtPopupAnimationEffects::Fade(images, m_nAnimationStep);
            ::SelectObject(hMemDC, m_bmpOutput.GetSafeHandle());
            ::BitBlt(hDC, 0, 0, W, H, hMemDC, 0, 0, SRCCOPY);
        } else if (nKind == animOneFrame) {
            ::BitBlt(hDC, 0, 0, W, H, hMemDC, 0, 0, SRCCOPY);
        } else if (CExtPopupAnimationEffects::IsGridKind(nKind)) {
            if (m_nAnimationStep != m_nAnimationPrevStep) {
                CExtPopupAnimationEffects::Apply(nKind, images, m_nAnimationStep, m_nAnimationPrevStep);
                ::GdiFlush();
                const int nSaved = ::SaveDC(hDC);
                // Has to come before m_bmpOutput is selected below: dcPopupImage wraps hMemDC
                // itself, so afterwards it would read the output image instead of the popup's.
                CopyCombinedAreaFromImage(dc, dcPopupImage, true);
                const int nShadow = GetShadowSize();
                if (nShadow > 0) {
                    ::ExcludeClipRect(hDC, W - nShadow, 0, W, H);
                    ::ExcludeClipRect(hDC, 0, H - nShadow, W, H);
                }
                ::SelectObject(hMemDC, m_bmpOutput.GetSafeHandle());
                ::BitBlt(hDC, 0, 0, W, H, hMemDC, 0, 0, SRCCOPY);
                ::RestoreDC(hDC, nSaved);
            }
        } else if (nKind == animExpand) {
            PaintExpandStep(dc, dcPopupImage);
        } else if (nKind == animRoll || nKind == animSlide || nKind == animRollAndStretch ||
                   nKind == animSlideAndStretch) {
            const CRect R = GetAnimationRect();
            const int w = R.Width(), h = R.Height();
            const int nSaved = ::SaveDC(hDC);
            CopyCombinedAreaFromImage(dc, dcPopupImage, true);
            const int nStep = m_nAnimationStep;
            if (nKind == animRoll || nKind == animSlide) {
                // With a rectangle 200 by 100 at step 40, a roll is drawn 120 to the left and 60
                // up, so its lower right part shows first; a slide moves only up or down.
                // combineSideLeft turns the sideways shift round and combineSideAbove the vertical
                // one, and the clip then keeps the shifted image inside R.
                const int dx = nKind == animRoll ? (100 - nStep) * w / 100 : 0;
                const int dy = (100 - nStep) * h / 100;
                if (m_nCombineSide == combineSideLeft) {
                    ::IntersectClipRect(hDC, R.left, R.top, R.right, R.bottom);
                    ::BitBlt(hDC, R.left + dx, R.top - dy, w, h, hMemDC, R.left, R.top, SRCCOPY);
                } else if (m_nCombineSide == combineSideAbove) {
                    ::IntersectClipRect(hDC, R.left, R.top, R.right, R.bottom);
                    ::BitBlt(hDC, R.left - dx, R.top + dy, w, h, hMemDC, R.left, R.top, SRCCOPY);
                } else {
                    ::BitBlt(hDC, R.left - dx, R.top - dy, w, h, hMemDC, R.left, R.top, SRCCOPY);
                }
            } else {
                // Scales the image to the step instead of shifting it; the slide keeps the full
                // width. A roll with combineSideLeft holds its right edge at R.left + w, and
                // combineSideAbove holds the bottom edge at R.top + h, so the popup grows away
                // from that edge.
                const int sw = nKind == animRollAndStretch ? nStep * w / 100 : w;
                const int sh = nStep * h / 100;
                const int nOldMode = ::SetStretchBltMode(hDC, HALFTONE);
                if (nKind == animRollAndStretch && m_nCombineSide == combineSideLeft) {
                    ::IntersectClipRect(hDC, R.left, R.top, R.right, R.bottom);
                    ::StretchBlt(hDC, R.left + w - sw, R.top, sw, sh, hMemDC, R.left, R.top, w, h, SRCCOPY);
                } else if (m_nCombineSide == combineSideAbove) {
                    ::IntersectClipRect(hDC, R.left, R.top, R.right, R.bottom);
                    ::StretchBlt(hDC, R.left + sw - w, R.top + h - sh, sw, sh, hMemDC, R.left, R.top, w, h,
                                 SRCCOPY);
                } else {
                    ::StretchBlt(hDC, R.left, R.top, sw, sh, hMemDC, R.left, R.top, w, h, SRCCOPY);
                }
                ::SetStretchBltMode(hDC, nOldMode);
            }
            ::RestoreDC(hDC, nSaved);
        }
        ::SelectObject(hMemDC, hOld);
    }
    ::DeleteDC(hMemDC);
    if (hOldPalette != NULL)
        ::SelectPalette(hDC, hOldPalette, FALSE);
}

LRESULT CExtPopupBaseWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled ahead of the message map. A print shows the finished popup even while an animation
    // runs, and the DC belongs to the sender, so it is only borrowed.
    if (message == WM_PRINT || message == WM_PRINTCLIENT) {
        if (wParam != 0) {
            CBorrowedDC dc((HDC)wParam);
            PaintPopup(dc, true);
        }
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

int CExtPopupBaseWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    (void)pDesktopWnd, (void)nHitTest, (void)message;
    if (IsCustomizeMode()) {
        if (CExtPopupMenuWnd* pMenu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, this))
            pMenu->RaiseTreeInCustomizeMode();
        else
            ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return MA_NOACTIVATE;
    }
    if (::GetWindow(m_hWnd, GW_CHILD) == NULL)
        return MA_NOACTIVATEANDEAT;
    POINT pt;
    ::GetCursorPos(&pt);
    HWND hWndUnder = ::WindowFromPoint(pt);
    // Only a direct child of the popup may be activated by the click; a window nested deeper fails
    // the parent test, and the click is discarded.
    if (hWndUnder != NULL && hWndUnder != m_hWnd && (::GetWindowLongW(hWndUnder, GWL_STYLE) & WS_CHILD) != 0 &&
        ::GetParent(hWndUnder) == m_hWnd)
        return MA_ACTIVATE;
    return MA_NOACTIVATEANDEAT;
}

BOOL CExtPopupBaseWnd::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return TRUE;
}

void CExtPopupBaseWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    // BeginPaint has already cleared the update region, so a hidden popup paints nothing here and
    // waits for a later invalidation. EndPaint is due in either case.
    if (hDC != NULL && ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd)) {
        ExcludeChildWindowsFromClip(hDC, m_hWnd);
        CBorrowedDC dc(hDC);
        if (IsAnimationFinished())
            PaintPopup(dc, true);
        else
            PaintAnimationStep(dc);
    }
    ::EndPaint(m_hWnd, &ps);
}

void CExtPopupBaseWnd::OnNcPaint() {}

// Leaving the proposed rectangle as it is makes the whole window client area, so there is no frame
// for OnNcPaint to draw.
void CExtPopupBaseWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    (void)bCalcValidRects, (void)lpncsp;
}

void CExtPopupBaseWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    ::InvalidateRect(m_hWnd, NULL, FALSE);
}

BOOL CExtPopupBaseWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (IsHelpMode(pWnd != NULL ? pWnd->GetSafeHwnd() : NULL, nHitTest, message)) {
        HCURSOR hCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(AFX_IDC_CONTEXTHELP));
        if (hCursor == NULL)
            hCursor = ::LoadCursorW(NULL, IDC_HELP);
        ::SetCursor(hCursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CExtPopupBaseWnd::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case timerAnimationStep:
        OnAnimationTimerStep();
        return;
    case timerShowNoActivate:
        ::KillTimer(m_hWnd, timerShowNoActivate);
        ::ShowWindow(m_hWnd, SW_SHOWNA);
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        ::UpdateWindow(m_hWnd);
        return;
    case timerRepaintDelayed:
        ::KillTimer(m_hWnd, timerRepaintDelayed);
        // Paints at once through a DC of the window and leaves the update region as it is. The
        // inner block makes the CBorrowedDC detach before ReleaseDC gives the handle back.
        if (HDC hDC = ::GetDC(m_hWnd)) {
            {
                CBorrowedDC dc(hDC);
                PaintPopup(dc, true);
            }
            ::ReleaseDC(m_hWnd, hDC);
        }
        return;
    case timerTipHideCheck:
        return;
    default:
        CWnd::OnTimer(nIDEvent);
    }
}

LRESULT CExtPopupBaseWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The handle is stored without a copy of the font, so the sender has to keep the font alive
    // while the popup uses it.
    m_hFont = (HFONT)wParam;
    if (LOWORD(lParam) != 0 && m_hWnd != NULL)
        ::InvalidateRect(m_hWnd, NULL, TRUE);
    return 0;
}

LRESULT CExtPopupBaseWnd::OnGetFont(WPARAM wParam, LPARAM lParam)
{
    (void)wParam, (void)lParam;
    return (LRESULT)m_hFont;
}
