// Animation clients: capturing the new look and drawing the cross-fade.
#include "ExtAnimation.h"
#include "ExtDWM.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"

// An index out of range gives set 0, whose zero steps mean no animation. Set 1 lasts about 5 x 40
// = 200 ms and set 3 about 280 ms. The reference is to the shared object, so a setter called on it
// changes the timing for everyone who uses that set.
CExtAnimationParameters& ExtAnimationParameterSet(int nIndex)
{
    // Built on first use and never freed by anyone who is handed one.
    static CExtAnimationParameters s_sets[4] = {{0, 0}, {5, 40}, {6, 40}, {7, 40}};
    return s_sets[(nIndex >= 0 && nIndex < 4) ? nIndex : 0];
}

CExtAnimationClient::CExtAnimationClient(CExtAnimationSite* pAcAS, bool bAcEnabled, bool bAcNonClientMode,
                                         INT nAcStepNumber, INT nAcStepCount, INT nAcTimerElapse,
                                         const RECT* pAcRcAnimationTarget)
    : m_pAcAS(pAcAS), m_nAcStepNumber(nAcStepNumber), m_nAcStepCount(nAcStepCount), m_nAcTimerElapse(nAcTimerElapse),
      m_nAcFlags((bAcEnabled ? flagEnabled : 0) | (bAcNonClientMode ? flagNonClient : 0)), m_rcAcTarget(0, 0, 0, 0),
      m_nSuspendCounter(0), m_eAPT(0)
{
    if (pAcRcAnimationTarget != NULL)
        m_rcAcTarget = *pAcRcAnimationTarget;
    if (m_pAcAS != NULL && m_pAcAS->FindAnimationClient(this) < 0)
        m_pAcAS->AddAnimationClient(this);
}

// Leaving the list also stops a running fade. The overrides of derived classes are gone by now, so
// the stop runs this class's own versions of the methods it calls. The removal must not delete, as
// the object is already being destroyed.
CExtAnimationClient::~CExtAnimationClient()
{
    if (m_pAcAS != NULL)
        m_pAcAS->RemoveAnimationClient(this, false);
}

// Moving to another site ends a running fade, since timers belong to the site. The images stay, so
// the next start can still fade from the last look.
void CExtAnimationClient::SetAnimationSite(CExtAnimationSite* pAcAS)
{
    if (pAcAS == m_pAcAS)
        return;
    if (m_pAcAS != NULL)
        m_pAcAS->RemoveAnimationClient(this, false);
    m_pAcAS = pAcAS;
    if (m_pAcAS != NULL && m_pAcAS->FindAnimationClient(this) < 0)
        m_pAcAS->AddAnimationClient(this);
}

// No timer is stopped here: with both images empty the client no longer counts as running, and the
// site drops it on its next tick.
void CExtAnimationClient::ResetAnimationImages()
{
    m_bmpAcStatePrev.Empty();
    m_bmpAcStateNext.Empty();
    m_nAcStepNumber = 0;
}

void CExtAnimationClient::SetNonClientAnimation(bool bOn)
{
    m_nAcFlags = bOn ? (m_nAcFlags | flagNonClient) : (m_nAcFlags & ~flagNonClient);
}

// Disabling in mid-fade likewise leaves the timer to the site's next tick.
void CExtAnimationClient::EnableAnimation(bool bOn)
{
    m_nAcFlags = bOn ? (m_nAcFlags | flagEnabled) : (m_nAcFlags & ~flagEnabled);
}

bool CExtAnimationClient::IsHeldBySite() const
{
    return m_pAcAS != NULL && m_pAcAS->FindAnimationClient(this) >= 0;
}

// With a count of 5, steps 0 to 4 are running and step 5 is finished. Suspension is not
// considered, so a suspended fade still runs out in time.
bool CExtAnimationClient::IsAnimationRunning(INT eAPT) const
{
    if (!IsHeldBySite() || !IsAnimationEnabled() || AreAnimationImagesEmpty() || m_rcAcTarget.IsRectEmpty())
        return false;
    const INT nCount = GetAnimationStepCountFor(eAPT);
    return nCount > 0 && m_nAcStepNumber < nCount;
}

const CExtAnimationParameters* CExtAnimationClient::GetAnimationParameters(INT eAPT) const
{
    // The event and the client are passed along, so the answer may differ for each; null makes the
    // two methods below fall back to the client's members.
    return g_PaintManagerHolder->GetAnimationParameters(eAPT, NULL, this, 0);
}

INT CExtAnimationClient::GetAnimationStepCountFor(INT eAPT) const
{
    const CExtAnimationParameters* pParameters = GetAnimationParameters(eAPT);
    return pParameters != NULL ? pParameters->AnimationClient_StepCountGet() : m_nAcStepCount;
}

INT CExtAnimationClient::GetAnimationElapseFor(INT eAPT) const
{
    const CExtAnimationParameters* pParameters = GetAnimationParameters(eAPT);
    return pParameters != NULL ? pParameters->AnimationClient_TimerElapseGet() : m_nAcTimerElapse;
}

// Shifts the images by one: the last target becomes the old look and the DC's content the new one.
// On a client's first start the old look is therefore empty and nothing is blended; that capture
// serves as the starting look of the second. True means that images and step were renewed, not
// that a timer is running.
bool CExtAnimationClient::StartAnimation(CDC* pDC, const RECT* pRect, bool bRun, INT eAPT)
{
    if (!IsHeldBySite() || !IsAnimationEnabled() || GetAnimationStepCountFor(eAPT) == 0)
        return false;
    // Must come before the new image is emptied. A fade interrupted halfway restarts from its full
    // target, not from the blend last shown.
    m_bmpAcStatePrev.AssignFromBitmap(m_bmpAcStateNext);
    m_bmpAcStateNext.Empty();
    if (pDC != NULL && pDC->GetSafeHdc() != NULL && pRect != NULL) {
        m_bmpAcStateNext.CaptureFromDC(pDC->GetSafeHdc(), *pRect);
        m_bmpAcStateNext.ConvertTo32Bit();
    }
    OnAnimationTargetCaptured(&m_bmpAcStateNext);
    // Without a rectangle the former target area is kept.
    if (pRect != NULL)
        m_rcAcTarget = *pRect;
    m_nAcStepNumber = 0;
    if (bRun)
        m_pAcAS->StartClientAnimation(this, eAPT);
    else
        m_pAcAS->StopClientAnimation(this);
    return true;
}

BOOL CExtAnimationClient::InvalidateAnimationArea()
{
    HWND hWnd = m_pAcAS != NULL ? m_pAcAS->GetAnimationSiteWindow() : NULL;
    if (hWnd == NULL)
        return FALSE;
    return ::InvalidateRect(hWnd, &m_rcAcTarget, TRUE);
}

// True means the frame needs no more drawing here, either because it was blended or because its
// area is clipped away. False means there is no fade to show, and the caller has to draw the
// element in the usual way.
bool CExtAnimationClient::PaintAnimationFrame(CDC& dc)
{
    if (IsAnimationSuspended() || !IsAnimationRunning(m_eAPT))
        return false;
    if (!::RectVisible(dc.GetSafeHdc(), &m_rcAcTarget))
        return true;
    if (m_bmpAcStatePrev.IsEmpty() || m_bmpAcStateNext.IsEmpty())
        return false;
    const INT nCount = GetAnimationStepCountFor(m_eAPT);
    // Adding one lets the first frame already show some of the new look. With 5 steps, step 0
    // gives 0.2 and alpha 51, and step 4 gives 1.0 and alpha 255.
    double dRatio = double(m_nAcStepNumber + 1) / double(nCount);
    if (dRatio > 1.0)
        dRatio = 1.0;
    const int nOldMode =
        ::SetStretchBltMode(dc.GetSafeHdc(), g_PaintManagerHolder.IsNtFamily() ? HALFTONE : COLORONCOLOR);
    const bool bSystemAlpha = g_PaintManagerHolder.IsWinVistaOrLater() && g_PaintManagerHolder.m_DWM.IsCompositionEnabled();
    // The flags are kept to be put back after drawing, so the extra bit applies to these two
    // blends only.
    const DWORD dwPrevFlags = m_bmpAcStatePrev.GetBitmapFlags(), dwNextFlags = m_bmpAcStateNext.GetBitmapFlags();
    if (bSystemAlpha) {
        m_bmpAcStatePrev.SetBitmapFlags(dwPrevFlags | 0x02);
        m_bmpAcStateNext.SetBitmapFlags(dwNextFlags | 0x02);
    }
    // The old look goes down at full strength as the base, and the new one is laid over it with
    // growing alpha.
    m_bmpAcStatePrev.AlphaBlendWhole(dc.GetSafeHdc(), m_rcAcTarget, 255);
    int nAlpha = int(dRatio * 255.0);
    if (nAlpha > 255)
        nAlpha = 255;
    // Alpha can be 0 in very long fades: with 300 steps the first ratio gives 0.85, cut to 0.
    if (nAlpha > 0)
        m_bmpAcStateNext.AlphaBlendWhole(dc.GetSafeHdc(), m_rcAcTarget, (BYTE)nAlpha);
    if (bSystemAlpha) {
        m_bmpAcStatePrev.SetBitmapFlags(dwPrevFlags);
        m_bmpAcStateNext.SetBitmapFlags(dwNextFlags);
    }
    ::SetStretchBltMode(dc.GetSafeHdc(), nOldMode);
    return true;
}

bool CExtAnimationClient::PaintInWindow(HWND hWnd, const RECT& rc, bool bRun, INT eAPT)
{
    // The conditions of StartAnimation are tested first, so that no DC is taken and no target
    // painted for a start that would be refused.
    if (hWnd == NULL || !::IsWindow(hWnd) || !IsHeldBySite() || !IsAnimationEnabled()
        || GetAnimationStepCountFor(eAPT) == 0)
        return false;
    const bool bNonClient = IsNonClientAnimation();
    HDC hDC = bNonClient ? ::GetWindowDC(hWnd) : ::GetDC(hWnd);
    if (hDC == NULL)
        return false;
    // A window DC has its origin at the window's corner, so the client corners go to screen
    // coordinates and then lose the window's position. With the window at (100, 100) and the
    // client area starting at (108, 130), the excluded part starts at (8, 30).
    if (bNonClient) {
        RECT rcClient, rcWindow;
        POINT corners[2];
        bool bOk = ::GetClientRect(hWnd, &rcClient) && ::GetWindowRect(hWnd, &rcWindow);
        if (bOk) {
            corners[0] = {rcClient.left, rcClient.top};
            corners[1] = {rcClient.right, rcClient.bottom};
            bOk = ::ClientToScreen(hWnd, &corners[0]) && ::ClientToScreen(hWnd, &corners[1]);
        }
        if (bOk)
            bOk = ::ExcludeClipRect(hDC, corners[0].x - rcWindow.left, corners[0].y - rcWindow.top,
                                    corners[1].x - rcWindow.left, corners[1].y - rcWindow.top)
                  != ERROR;
        if (!bOk) {
            ::ReleaseDC(hWnd, hDC);
            return false;
        }
    }
    bool bResult = false;
    {
        CDC dcWindow;
        dcWindow.Attach(hDC);
        {
            // The inner block ends the memory DC while the window DC is still attached.
            CExtMemoryDC dc(&dcWindow, &rc, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
            // The target must be painted before StartAnimation, which captures it from this same
            // DC and rectangle.
            PaintAnimationTarget(dc, &rc, bRun, eAPT);
            bResult = StartAnimation(&dc, &rc, bRun, eAPT);
            dc.__Flush(false); // the drawing never reaches the window
        }
        // Without the detach the CDC destructor would delete a handle that has to go back through
        // ReleaseDC.
        dcWindow.Detach();
    }
    ::ReleaseDC(hWnd, hDC);
    return bResult;
}

bool CExtAnimationClient::PaintNow(bool bRun, INT eAPT)
{
    HWND hWnd = m_pAcAS != NULL ? m_pAcAS->GetAnimationSiteWindow() : NULL;
    if (hWnd == NULL)
        return false;
    return PaintInWindow(hWnd, m_rcAcTarget, bRun, eAPT);
}
