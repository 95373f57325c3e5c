// Animation: elements (clients) fade from their old look to their new one;
// the window that shows them (the site) runs one timer per step interval
// and advances its running clients on every tick.
#pragma once
#include <afxwin.h>
#include "AfxMap.h"
#include "AfxTypedPtr.h"
#include "ExtBitmap.h"
#include "ExtHookSink.h"
#include "ExtPmBridge.h"

// Clients and sites refer to each other by raw pointers, so whichever dies first unlinks itself
// from the other. A fade starts when a client captures its new look in StartAnimation and the site
// enters it on a timer. Each tick raises the client's step and invalidates its rectangle, and
// PaintAnimationFrame then blends the two images for that step. When the step reaches the step
// count, the site drops the client from the timer.
class CExtAnimationSite;

// A step count and a timer interval in milliseconds that the paint manager can hand out for an
// event. They then replace the client's own values; a step count of 0 makes StartAnimation refuse.
class CExtAnimationParameters {
public:
    CExtAnimationParameters(INT nAcStepCount = 0, INT nAcTimerElapse = 0)
        : m_nAcStepCount(nAcStepCount), m_nAcTimerElapse(nAcTimerElapse)
    {
    }
    virtual ~CExtAnimationParameters() {}
    virtual INT AnimationClient_StepCountGet() const { return m_nAcStepCount; }
    virtual void AnimationClient_StepCountSet(INT nStepCount) { m_nAcStepCount = nStepCount; }
    virtual INT AnimationClient_TimerElapseGet() const { return m_nAcTimerElapse; }
    virtual void AnimationClient_TimerElapseSet(INT nTimerElapse) { m_nAcTimerElapse = nTimerElapse; }

    INT m_nAcStepCount;
    INT m_nAcTimerElapse;
};

// The four process-wide parameter sets: (0, 0), (5, 40), (6, 40), (7, 40).
CExtAnimationParameters& ExtAnimationParameterSet(int nIndex);

class CExtAnimationClient {
public:
    // With flagNonClient, PaintInWindow works on the whole window's DC with the client area
    // clipped out.
    enum : BYTE { flagEnabled = 0x01, flagNonClient = 0x02 };

    // The defaults, 10 steps of 20 ms, give a fade of about 200 ms. They count only for events for
    // which the paint manager returns no parameters.
    CExtAnimationClient(CExtAnimationSite* pAcAS = NULL, bool bAcEnabled = true, bool bAcNonClientMode = false,
                        INT nAcStepNumber = 0, INT nAcStepCount = 10, INT nAcTimerElapse = 20,
                        const RECT* pAcRcAnimationTarget = NULL);
    virtual ~CExtAnimationClient();

    // Suspending holds back the drawing in PaintAnimationFrame, while the timer goes on advancing
    // the step. Calls nest and must be paired with ResumeAnimation: the test is for a nonzero
    // counter, so -1 also reads as suspended.
    virtual void SuspendAnimation() { m_nSuspendCounter++; }
    virtual void ResumeAnimation() { m_nSuspendCounter--; }
    virtual bool IsAnimationSuspended() const { return !IsAnimationEnabled() || m_nSuspendCounter != 0; }
    virtual CExtAnimationSite* GetAnimationSite() { return m_pAcAS; }
    virtual void SetAnimationSite(CExtAnimationSite* pAcAS);
    virtual CExtBitmap& GetAnimationImage(bool bTarget) { return bTarget ? m_bmpAcStateNext : m_bmpAcStatePrev; }
    // True only when both images are missing. One image is enough for the client to count as
    // running, but a blend needs both.
    virtual bool AreAnimationImagesEmpty() const { return m_bmpAcStatePrev.IsEmpty() && m_bmpAcStateNext.IsEmpty(); }
    virtual void ResetAnimationImages();
    virtual INT GetAnimationStep() const { return m_nAcStepNumber; }
    virtual void SetAnimationStep(INT nStep) { m_nAcStepNumber = nStep; }
    virtual INT GetAnimationStepCount() const { return m_nAcStepCount; }
    virtual void SetAnimationStepCount(INT nCount) { m_nAcStepCount = nCount; }
    virtual INT GetAnimationElapse() const { return m_nAcTimerElapse; }
    virtual void SetAnimationElapse(INT nElapse) { m_nAcTimerElapse = nElapse; }
    virtual bool IsNonClientAnimation() const { return (m_nAcFlags & flagNonClient) != 0; }
    virtual void SetNonClientAnimation(bool bOn);
    virtual bool IsAnimationEnabled() const { return (m_nAcFlags & flagEnabled) != 0; }
    virtual void EnableAnimation(bool bOn = true);
    virtual bool IsAnimationRunning(INT eAPT) const;
    virtual CRect GetAnimationRect() const { return m_rcAcTarget; }
    virtual void SetAnimationRect(const RECT& rc) { m_rcAcTarget = rc; }
    virtual bool StartAnimation(CDC* pDC, const RECT* pRect, bool bRun, INT eAPT);
    // Override to draw the new look; PaintInWindow calls this on a memory DC and captures the
    // result.
    virtual void PaintAnimationTarget(CDC& dc, const RECT* pRect, bool bRun, INT eAPT) { (void)dc, (void)pRect, (void)bRun, (void)eAPT; }
    // Called after the capture and before the timer starts, so an override can still alter the new
    // image.
    virtual void OnAnimationTargetCaptured(CExtBitmap* pTarget) { (void)pTarget; }
    virtual BOOL InvalidateAnimationArea();
    virtual bool PaintAnimationFrame(CDC& dc);
    virtual void RewindAnimation(INT eAPT) { (void)eAPT; m_nAcStepNumber = 0; }
    // Putting the step at the count is what makes IsAnimationRunning false for a stopped client.
    virtual void FinishAnimation(INT eAPT) { m_nAcStepNumber = GetAnimationStepCountFor(eAPT); }
    // The paint manager's parameters win over m_nAcStepCount, so setting the member may have no
    // effect for a given event.
    virtual INT GetAnimationStepCountFor(INT eAPT) const;
    virtual INT GetAnimationElapseFor(INT eAPT) const;
    virtual const CExtAnimationParameters* GetAnimationParameters(INT eAPT) const;
    // The event of the last start. Ticks and the stop use it to look up the same step count and
    // interval as the start did.
    virtual INT GetAnimationEvent() const { return m_eAPT; }
    virtual void SetAnimationEvent(INT eAPT) { m_eAPT = eAPT; }

    bool PaintInWindow(HWND hWnd, const RECT& rc, bool bRun, INT eAPT);
    bool PaintNow(bool bRun, INT eAPT);

protected:
    friend class CExtAnimationSite;
    bool IsHeldBySite() const;

    // Not owned. It can stay set after the site has removed the client from its list, hence the
    // list check in IsHeldBySite.
    CExtAnimationSite* m_pAcAS;
    CExtBitmap m_bmpAcStatePrev;
    CExtBitmap m_bmpAcStateNext;
    INT m_nAcStepNumber;
    INT m_nAcStepCount;
    INT m_nAcTimerElapse;
    BYTE m_nAcFlags;
    // Passed to InvalidateRect for the site's window. While it is empty the client never counts as
    // running.
    CRect m_rcAcTarget;
    INT m_nSuspendCounter;
    INT m_eAPT;

private:
    // The site knows a client by its address, so a copy would carry a site pointer without being
    // in the list.
    CExtAnimationClient(const CExtAnimationClient&) = delete;
    CExtAnimationClient& operator=(const CExtAnimationClient&) = delete;
};

// Clients with the same interval share one window timer. The running map tells which client is on
// which timer, the timer map which interval has which id; a timer is killed when its last running
// client stops.
class CExtAnimationSite : public CExtPmBridge {
public:
    // The site's watcher of its window: it takes the animation timers.
    class AnimationHookSink : public CExtHookSink {
    public:
        AnimationHookSink() : CExtHookSink(true) {}
        bool DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                                   LPARAM& lParam) override;
        CExtAnimationSite* GetSite() { return m_pAS; }
        void SetSite(CExtAnimationSite* pAS, bool bHook);
        bool Attach(bool bHook);
        void Detach();

        CExtAnimationSite* m_pAS = NULL;
        BYTE m_nFlags = 0; // bit 0: the last attach asked to hook the window
    };

    explicit CExtAnimationSite(bool bAsEnabled = true);
    ~CExtAnimationSite() override;

    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;
    HWND GetBridgeWindow() const override { return const_cast<CExtAnimationSite*>(this)->GetAnimationSiteWindow(); }

    virtual bool IsAnimationEnabled() const { return (m_nAsFlags & 0x01) != 0; }
    virtual void EnableAnimation(bool bOn = true);
    virtual bool IsAnimationPossible() { return IsAnimationEnabled() && GetAnimationSiteWindow() != NULL; }
    virtual INT GetAnimationClientCount(bool bA = true, bool bB = true) const
    {
        return (bA && bB) ? (INT)m_arrAnimationClients.GetSize() : 0;
    }
    virtual CExtAnimationClient* GetAnimationClient(INT nIndex);
    virtual bool InsertAnimationClient(INT nIndex, CExtAnimationClient* pAC);
    virtual INT FindAnimationClient(const CExtAnimationClient* pAC) const;
    virtual INT RemoveAnimationClients(INT nIndex, INT nCount = -1, bool bDelete = false);
    // Pure here, so neither this class's constructor nor its destructor may lead to a call of it.
    virtual HWND GetAnimationSiteWindow() = 0;
    // The range 8700 to 9699 allows 1000 different intervals at once. Overrides must keep the ids
    // nonzero and within 16 bits, because they are stored as WORD and 0 means not running.
    virtual UINT GetFirstAnimationTimerId() const { return 8700; }
    virtual UINT GetLastAnimationTimerId() const { return 9699; }
    virtual bool StartClientTimer(CExtAnimationClient* pAC, INT eAPT);
    virtual void StopClientAnimation(CExtAnimationClient* pAC);
    virtual bool OnAnimationHookMessage(LRESULT& lResult, HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam);
    virtual bool OnAnimationTimer(UINT nTimerID);
    virtual void OnAnimationWindowHooked() {}
    virtual void OnAnimationWindowUnhooked() {}
    virtual bool HookAnimationWindow(bool bHook = true);
    virtual void UnhookAnimationWindow();
    // The entry that clients call; an override can step in here and still use StartClientTimer.
    virtual bool StartClientAnimation(CExtAnimationClient* pAC, INT eAPT) { return StartClientTimer(pAC, eAPT); }
    virtual void DispatchPendingAnimation();
    virtual void OnAnimationTimerKilled(UINT nTimerID) { (void)nTimerID; }

    void AddAnimationClient(CExtAnimationClient* pAC) { InsertAnimationClient(GetAnimationClientCount(), pAC); }
    bool RemoveAnimationClient(CExtAnimationClient* pAC, bool bDelete = false);
    // The timer id a client runs on; 0 when it is not running.
    WORD GetClientTimerId(const CExtAnimationClient* pAC) const;
    // Drops a client without stopping it through the window (destruction).
    void ForgetAnimationClient(CExtAnimationClient* pAC);

    // Clients are not owned: they are deleted only when a removal asks for it with bDelete.
    CTypedPtrArray<CPtrArray, CExtAnimationClient*> m_arrAnimationClients;
    // Running client to timer id; a client missing here is not being advanced.
    CTypedPtrMap<CMapPtrToWord, CExtAnimationClient*, WORD> m_mapRunningClients;
    // Interval in milliseconds to timer id, one entry for each timer.
    CMap<WORD, WORD, WORD, WORD> m_mapTimers;
    BYTE m_nAsFlags;
    AnimationHookSink m_sink;
};

// A window that is its own animation site and its own first client.
class CExtAnimationSingleton : public CExtAnimationSite, public CExtAnimationClient {
public:
    CExtAnimationSingleton(bool bAsEnabled = true, INT nAcStepNumber = 0, INT nAcStepCount = 10,
                           INT nAcTimerElapse = 20, const RECT* pAcRcAnimationTarget = NULL);
    ~CExtAnimationSingleton() override;
    // Overrides the method of both bases, so the client side also answers with the site's flag.
    bool IsAnimationEnabled() const override { return CExtAnimationSite::IsAnimationEnabled(); }
    void EnableAnimation(bool bOn = true) override
    {
        CExtAnimationSite::EnableAnimation(bOn);
        CExtAnimationClient::EnableAnimation(bOn);
    }
};
