// The base of every popup window of the toolkit (menus and tip windows): the
// open animation with its off-screen images and effects, the area the popup
// is drawn together with, the link to the paint manager and the handlers
// every popup shares. The base never creates a window; each popup creates
// its own and paints itself through PaintPopup.
#pragma once
#include <afxwin.h>
#include "AfxGdi.h"
#include "ExtPmBridge.h"
#include "ExtShadowCtrl.h"
#include "ExtWndShadow.h"

class CExtPopupBaseWnd : public CWnd, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtPopupBaseWnd)
public:
    CExtPopupBaseWnd();
    ~CExtPopupBaseWnd() override;

    // Destroys the window when there is one; true when there was none.
    BOOL DestroyWindow() override;

    // Animation kinds of the open animation.
    enum : int {
        animExpand = -2,       // reveals the items a menu expansion adds
        animOneFrame = -1,     // one frame from the off-screen image
        animNone = 0,
        animRandom = 1,        // replaced by another kind at each opening
        animRoll = 2,
        animSlide = 3,
        animFade = 4,
        animRollAndStretch = 5,
        animSlideAndStretch = 6,
        animNoise = 7,
        animBoxes = 8,
        animCircles = 9,
        animHoles = 10,
    };
    // Timers of every popup.
    enum : UINT_PTR {
        timerAnimationStep = 666,
        timerShowNoActivate = 669,
        timerTipHideCheck = 673,
        timerRepaintDelayed = 672,
    };
    enum : int { kAnimationPeriod = 30 };

    virtual bool IsFadeOutEnabled() const { return false; }
    virtual bool IsRightToLeft() const;
    virtual CObject* GetCombineCookieObject();
    virtual bool IsCombinedWithParentItem() const { return false; }
    virtual bool IsCustomizeMode() const { return false; }
    // Fixes the kind for one opening and forgets the off-screen images.
    virtual void PrepareAnimation();
    // Prepares and, unless the kind is none, starts the step timer.
    virtual void BeginOpenAnimation();
    virtual void AdjustAnimationKind(int& nKind) { (void)nKind; }
    // Frees the off-screen images.
    virtual void OnAnimationFinished();
    // Ends a running opening at once: the final frame is shown and what
    // follows a finished opening (sound, input) happens now.
    void FinishOpenAnimation();
    virtual bool UsePaintedShadow() const;
    virtual bool UseLayeredShadow() const;
    virtual void PaintAnimationStep(CDC& dc);
    virtual int GetShadowSize() const;
    // Paints the whole popup; bFinal is false while drawing the image that
    // an animation shows.
    virtual void PaintPopup(CDC& dc, bool bFinal) { (void)dc, (void)bFinal; }
    virtual void RepaintDelayed();
    virtual CRect GetAnimationRect() const;
    virtual bool IsHelpMode(HWND hWnd, UINT nHitTest, UINT nMessage) const
    {
        (void)hWnd, (void)nHitTest, (void)nMessage;
        return false;
    }

    // The display name of kinds 0 to 10; empty for other kinds.
    static CString GetAnimationName(int nKind);
    // Sets the layered alpha again on every live tip window (of the class,
    // when given) that applies its alpha and has a window: the tips are the
    // popups that keep a layered alpha (defined beside their list).
    static void ReapplyLayeredAlphaToAll(CRuntimeClass* pRuntimeClass = NULL);

    // The bridge part: the holder's list, no window to refresh.
    HWND GetBridgeWindow() const override { return NULL; }

    // Whether the layered shadow window can be made here.
    bool IsLayeredShadowAvailable() const { return m_ctrlShadow.IsAvailable(); }

    // Combine flags.
    enum : BYTE { combineHasArea = 0x01, combinePainted = 0x02 };
    // Sides of the combined area the popup lies at.
    enum : int { combineSideNone = 0, combineSideBelow = 1, combineSideAbove = 2, combineSideLeft = 3,
                 combineSideRight = 4 };
    typedef void (*pCbPaintCombinedContent)(LPVOID pCookie, CDC& dc, const CWnd& wndMenu, const RECT& rcExclude,
                                            int eCombineAlign);

    int GetAnimationKind() const { return m_nAnimationKind; }
    void SetAnimationKind(int nKind) { m_nAnimationKind = nKind; }
    int GetAnimationStep() const { return m_nAnimationStep; }
    int GetAnimationPrevStep() const { return m_nAnimationPrevStep; }
    bool IsAnimationFinished() const { return (m_nAnimationState & animStateFinished) != 0; }
    int GetOpenSound() const { return m_nOpenSound; }
    void SetOpenSound(int nSound) { m_nOpenSound = nSound; }
    bool IsCombined() const { return (m_nCombineFlags & combinePainted) != 0; }

    static int g_nDefaultAnimation;
    static int g_nLastAnimationTick;

    // Plays a popup's sound when its opening ends (the sound player by
    // default; tests record); null plays nothing.
    typedef void (*PlaySoundFunction)(int nSoundKind);
    static PlaySoundFunction g_pfnPlayOpenSound;

    // Records offering a menu's input to its command receiver first (sent
    // by pointer as WPARAM). Bit 0 of the flags: handled by the receiver;
    // bit 1: the message must still reach its window.
    enum : BYTE { translateHandled = 0x01, translateNoEat = 0x02 };
    struct TranslateKeyboardEventData {
        CExtPopupBaseWnd* m_pPopup;
        BYTE m_nFlags;
        UINT m_nChar;
        UINT m_nRepCnt;
        UINT m_nKeyFlags;
        TranslateKeyboardEventData(CExtPopupBaseWnd* pPopup, bool bNoEat, UINT nChar, UINT nRepCnt, UINT nKeyFlags)
            : m_pPopup(pPopup), m_nFlags(bNoEat ? translateNoEat : 0), m_nChar(nChar), m_nRepCnt(nRepCnt),
              m_nKeyFlags(nKeyFlags)
        {
        }
        bool IsNoEat() const { return (m_nFlags & translateNoEat) != 0; }
        // True when the receiver set the handled bit.
        bool Notify();
    };
    struct TranslateMouseEventData {
        CExtPopupBaseWnd* m_pPopup;
        BYTE m_nFlags;
        UINT m_nMessage;
        POINT m_ptClient;
        TranslateMouseEventData(CExtPopupBaseWnd* pPopup, bool bNoEat, UINT nMessage, POINT ptClient)
            : m_pPopup(pPopup), m_nFlags(bNoEat ? translateNoEat : 0), m_nMessage(nMessage), m_ptClient(ptClient)
        {
        }
        bool IsNoEat() const { return (m_nFlags & translateNoEat) != 0; }
        // Sent with the click or the move message; true when handled.
        bool Notify(bool bMouseMove);
    };
    struct TranslateMouseWheelEventData {
        CExtPopupBaseWnd* m_pPopup;
        BYTE m_nFlags;
        ULONGLONG m_wParam;
        ULONGLONG m_lParam;
        TranslateMouseWheelEventData(CExtPopupBaseWnd* pPopup, bool bNoEat, WPARAM wParam, LPARAM lParam)
            : m_pPopup(pPopup), m_nFlags(bNoEat ? translateNoEat : 0), m_wParam(wParam), m_lParam((ULONGLONG)lParam)
        {
        }
        bool IsNoEat() const { return (m_nFlags & translateNoEat) != 0; }
        bool Notify();
    };

    static UINT g_nMsgTranslateKeyboardEvent;
    static UINT g_nMsgTranslateMouseClickEvent;
    static UINT g_nMsgTranslateMouseMoveEvent;
    static UINT g_nMsgTranslateMouseWheelEvent;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override {}

    // One animation step of the 30 ms timer.
    virtual void OnAnimationTimerStep();
    // What follows the last step: sound, timer gone, final frame.
    void OnOpenAnimationEnded();
    // The expand effect; the base stretches the whole image down.
    virtual void PaintExpandStep(CDC& dc, CDC& dcPopupImage);
    // The combined area in client coordinates, widened by the shadow size
    // on the sides that do not touch the popup.
    CRect GetCombinedClientRect(bool bWidened) const;
    void CopyCombinedAreaFromImage(CDC& dc, CDC& dcPopupImage, bool bExclude);

    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnNcPaint();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    bool CreateAnimationImages(CDC& dcTarget, int nWidth, int nHeight);
    void FreeAnimationImages();

public:
    // Keeps what the screen shows where the window (its client area, which
    // is the whole window) is about to appear, taken while the window is not
    // shown: the open animation and the painted shadow start from it. A
    // window's own pixels before its first painting are what lies behind it
    // only where the screen is drawn directly; elsewhere (a composing window
    // system, or Wine) they are blank. Nothing is kept where the screen
    // cannot be read.
    void CaptureScreenBehind(const RECT& rcScreen);

protected:

    enum : BYTE { animStateFinished = 0x01 };

public:
    CRect m_rcExcludeArea;           // the combined area, screen coordinates
    CPoint m_ptTrack, m_ptTrackOriginal, m_ptTrackInvoked, m_ptTrackWatched;
    BYTE m_nCombineFlags = 0;
    LPVOID m_pCbPaintCombinedCookie = NULL;
    pCbPaintCombinedContent m_pCbPaintCombinedContent = NULL;
    bool m_bCookieIsObject = false;
    int m_nAnimationKind = 0;
    int m_nOpenSound = 0;
    DWORD* m_pBackgroundPixels = NULL;
    DWORD* m_pPopupPixels = NULL;
    DWORD* m_pOutputPixels = NULL;
    int m_nAnimationStep = 0;
    int m_nAnimationPrevStep = 0;
    BYTE m_nAnimationState = 0;
    CSize m_sizeContent;
    int m_nCombineSide = combineSideNone;
    CExtWndShadow m_ShadowMain;       // the popup's own painted shadow
    CExtWndShadow m_ShadowCMBA;       // the painted shadow of the combined area
    CExtShadowCtrl m_ctrlShadow;      // the layered shadow window
    CBitmap m_bmpBackground;
    CBitmap m_bmpBackgroundCapture;
    CBitmap m_bmpPopup;
    CBitmap m_bmpOutput;
    HFONT m_hFont = NULL;
};
