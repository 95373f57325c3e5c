// The skinned non-client frame: a mix-in without a base class that lets the
// paint manager draw a top-level window's borders, caption, icon, text and
// caption buttons, with its own window region, hit testing, button tips and
// move and size loops. Skinning runs only while the installed paint manager
// supports it; otherwise only the registered-message filter, attach, detach
// and the placement helpers do anything. The window template CExtNCW<T>
// routes the window's messages through it.
#pragma once
#include <afxwin.h>
#include <uxtheme.h>
#include "AfxCollections.h"
#include "ExtCmdIcon.h"
#include "ExtPmBridge.h"
#include "ExtPopupMenuTipWnd.h"

class CExtPaintManager;
class CExtNcFrameImpl;

// The frame's paint-manager listener: re-applies the frame after an install
// or a display or theme change.
class CExtPmBridgeNC : public CExtPmBridge {
public:
    // Bound to the frame and listed at the tail of the holder's bridges.
    explicit CExtPmBridgeNC(CExtNcFrameImpl* pNcFrameImpl = NULL);
    // Leaves the holder's list.
    ~CExtPmBridgeNC() override;
    CExtPmBridgeNC(const CExtPmBridgeNC&) = delete;
    CExtPmBridgeNC& operator=(const CExtPmBridgeNC&) = delete;

    // The frame's host window; null without a frame.
    HWND GetBridgeWindow() const override;
    // The base reaction, then the frame re-applied, with the frame told of
    // the change before and after; while an install runs, only the change
    // message is posted to the host, which runs all of it when it arrives.
    void OnPaintManagerChanged(CExtPaintManager* pGlobalPM) override;
    // A display change re-applies the frame of a top-level host, except
    // while a screen saver runs.
    void OnDisplayChange(CExtPaintManager* pGlobalPM, CWnd* pWndNotifySrc, INT nDepthBPP,
                         CPoint ptSizes) override;
    // A theme change re-applies the frame.
    void OnThemeChanged(CExtPaintManager* pGlobalPM, CWnd* pWndNotifySrc, WPARAM wParam, LPARAM lParam) override;
    // Rebuilds the host's frame, region and layout after a change.
    virtual void ReapplyFrame();

    // Cleared by the frame's destructor, so that a late notification does
    // nothing.
    CExtNcFrameImpl* m_pNcFrameImpl;
};

class CExtNcFrameImpl {
    // The message handling's helpers, split by concern.
    friend class CExtNcFrameMessages;

public:
    // A window that joins the frame (only the ribbon bar does) and takes
    // over parts of its caption layout, hit areas, region and painting.
    class IExtNcFrameImplBridge {
    public:
        // The bridge window's handle.
        virtual HWND NcFrameImplBridge_GetSafeHwnd() const = 0;
        // Whether the caption is part of the bridge: the frame then adds
        // the caption metric to its top border.
        virtual bool NcFrameImplBridge_IsCaptionInBridge() const = 0;
        // Paints over the frame (window coordinates).
        virtual void NcFrameImplBridge_PaintOverFrame(CDC& dc, const RECT& rcWnd, const RECT& rcClient) = 0;
        // Required for the caption to be bridged in composition mode.
        virtual bool NcFrameImplBridge_IsDwmCaptionSupported() const = 0;
        // Paints the caption text when the frame did not.
        virtual void NcFrameImplBridge_PaintCaptionText(CDC& dc, LPCTSTR lpszText, const RECT& rcText) = 0;
        // A region (window coordinates) to merge into the window region, or
        // null; the caller deletes it.
        virtual HRGN NcFrameImplBridge_GetRegionToMerge() = 0;
        // A region (window coordinates) tested first by the hit test, or
        // null; the caller deletes it.
        virtual HRGN NcFrameImplBridge_GetHitTestRegion() = 0;
        // True when the bridge takes the caption button's rectangle.
        virtual bool NcFrameImplBridge_OverrideCaptionButtonRect(UINT nSysCmd, RECT& rc) = 0;
        // True when the bridge takes the hit area's rectangle.
        virtual bool NcFrameImplBridge_OverrideHitAreaRect(UINT nHitTest, bool bScreen, bool bActive, bool bZoomed,
                                                           const MINMAXINFO* pMinMaxInfo, const RECT* prcWindow,
                                                           RECT& rc) = 0;
        // Adjusts the icon rectangle; true when the icon is to be drawn.
        virtual bool NcFrameImplBridge_AdjustIconRect(RECT& rcIcon) = 0;
        // Adjusts the text rectangle and its DrawText format; true when the
        // frame draws the text.
        virtual bool NcFrameImplBridge_AdjustTextRect(RECT& rcText, UINT& nDrawTextFlags) = 0;
        // Around extending the composition frame into the client area.
        virtual void NcFrameImplBridge_OnBeforeExtendDwmFrame(const WINDOWPLACEMENT& wp) = 0;
        virtual void NcFrameImplBridge_OnAfterExtendDwmFrame(const WINDOWPLACEMENT& wp) = 0;
        virtual void NcFrameImplBridge_AdjustDwmMargins(MARGINS& margins) = 0;

    protected:
        ~IExtNcFrameImplBridge() {}
    };

    // m_nState bits.
    enum : BYTE {
        stateReapplySuppressed = 0x01, // set by nothing here: only a gate
        stateCaptionActive = 0x02,
        stateRegionSet = 0x04,
        statePreProcessMark = 0x08, // cleared by the pre-processor
        stateSizedWithoutFrameChange = 0x10,
        statePlacementSizing = 0x20, // set by nothing here: only a gate
        stateSettingRegion = 0x40,
        stateReapplying = 0x80,
    };
    // m_nRuntime bits.
    enum : BYTE {
        runtimeFirstNcActivateDone = 0x01,
        runtimeCreated = 0x02,
        runtimeMdiSysCommandPending = 0x04,
        runtimeDwmFrameExtended = 0x08,
    };
    // m_nOptions bits.
    enum : BYTE {
        optionEnabled = 0x01,
        optionUseDwm = 0x02,
        optionOwnSizeLoop = 0x04,
        optionOwnMoveLoop = 0x08,
        optionSizeLoopRunning = 0x10,
        optionMoveLoopRunning = 0x20,
    };

    CExtNcFrameImpl();
    virtual ~CExtNcFrameImpl();
    CExtNcFrameImpl(const CExtNcFrameImpl&) = delete;
    CExtNcFrameImpl& operator=(const CExtNcFrameImpl&) = delete;

    // ---- virtual operations ----
    virtual bool IsFrameLocked() const;
    // true adds one lock, false takes one away.
    virtual void LockFrame(bool bLock = true);
    virtual DWORD GetCachedStyle() const;
    virtual DWORD GetCachedExStyle() const;
    // The served window's handle.
    virtual HWND GetHostHwnd() const = 0;
    // The framework window of the host handle, null without a handle.
    virtual CWnd* GetHostWindow();
    // A hit-test area's rectangle, in window coordinates unless bScreen.
    virtual RECT GetHitAreaRect(UINT nHitTest, bool bScreen, bool bActive, bool bZoomed,
                                const MINMAXINFO* pMinMaxInfo = NULL, const RECT* prcWindow = NULL);
    // A caption button's rectangle by its system command; empty for others.
    virtual RECT GetCaptionButtonRect(UINT nSysCmd);
    // The 16 x 16 caption icon, loaded once from the window or its class.
    virtual void GetCaptionIcon(CExtCmdIcon& icon);
    virtual void RecalcCaptionLayout();
    // IsDwmMode; when that is false the region flag is cleared.
    virtual bool RefreshRegionFlag();
    virtual void SetupWindowRegion(const WINDOWPOS* pWndPos = NULL);
    // Maximised size and tracking limits; false when skinning is off.
    virtual bool GetMinMaxInfo(MINMAXINFO* pMMI);
    // A caption button's tip text, null for other commands.
    virtual LPCTSTR GetCaptionButtonTip(UINT nSysCmd);
    virtual bool IsSkinningActive();
    virtual bool IsDwmMode();
    virtual bool IsDwmCaptionBridged();
    virtual bool QueryDwmMode();
    // Margins by which the composition frame reaches into the client area.
    virtual void GetDwmFrameMargins(RECT* pRect);
    virtual bool IsActiveCaption();
    // Consumes the paint-manager change message and the frame search.
    virtual bool FilterRegisteredMessage(LRESULT* pResult, UINT nMessage, WPARAM wParam, LPARAM lParam);
    // Message pre-processing: true when the message is consumed
    // (*pResult its result). Defined with the message handling.
    virtual bool PreWindowProc(LRESULT* pResult, UINT nMessage, WPARAM wParam, LPARAM lParam);
    // Message post-processing. Defined with the message handling.
    virtual void PostWindowProc(LRESULT* pResult, UINT nMessage, WPARAM wParam, LPARAM lParam);
    virtual bool UsesPlacementForSizing();
    // Frame-changed SetWindowPos of the host unless locked; whether it ran.
    virtual bool RecalcFrame();
    virtual void AttachToWindow();
    virtual void DetachFromWindow();
    // Whether a caption button's command may run now.
    virtual bool IsSysCommandAvailable(UINT nSysCmd);
    // Resends WM_SETCURSOR to the host for a changed point or hit test.
    virtual void RefreshCursor(POINT pt, LPARAM lParamHitTest, bool bCheckWindowUnderPoint);
    virtual CExtPaintManager* GetPaintManager();
    virtual void PaintNcArea(CDC& dc, bool bIncludeClient);
    // The frame's own parts (borders, caption, icon and caption buttons) in
    // window coordinates; without bIncludeClient the client part is left
    // alone. The bridge is not asked to paint over them.
    virtual void PaintFrameParts(CDC& dc, bool bIncludeClient);
    virtual void ApplyDwmAttributes();
    virtual bool GetPlacement(WINDOWPLACEMENT* pwp);
    virtual bool SetPlacement(const WINDOWPLACEMENT* pwp);
    // The framework's window-rectangle calculation for the host.
    virtual void CalcFrameWindowRect(RECT* pRect, UINT nAdjustType = CWnd::adjustBorder);
    // Called before and after a paint-manager change.
    virtual void OnPaintManagerChanging(CExtPaintManager* pPM, bool bAfter);

    // ---- non-virtual helpers ----
    // False for a null handle or one that is no window.
    static bool SafeGetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pwp);
    static bool SafeSetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pwp);
    // GetPlacement and SetPlacement of a frame; false for a null frame.
    static bool GetPlacementOf(CExtNcFrameImpl* pImpl, WINDOWPLACEMENT* pwp);
    static bool GetPlacementOf(CExtNcFrameImpl* pImpl, WINDOWPLACEMENT& wp);
    static bool SetPlacementOf(CExtNcFrameImpl* pImpl, const WINDOWPLACEMENT* pwp);
    static bool SetPlacementOf(CExtNcFrameImpl* pImpl, const WINDOWPLACEMENT& wp);
    CWnd* ForwardToHostWindowGetter() const;
    // The hit-area cache: stores a copy, looks one up (copying it out),
    // frees every stored rectangle.
    void StoreHitAreaRect(UINT nHitTest, const RECT& rc);
    bool LookupHitAreaRect(UINT nHitTest, RECT& rc) const;
    void EmptyHitAreaCache();
    // Forgets the last cursor refresh.
    void ClearCursorMemory();
    // The host's window rectangle and client rectangle in window
    // coordinates (the client starting below a bridged caption), and the
    // bridged caption's height (0 when the caption is the frame's own).
    bool GetFramePaintRects(RECT& rcWnd, RECT& rcClient, int& nBridgeCaption);

    // Walks from hWnd up through its non-child ancestors and asks each for
    // its frame with the registered message; the first answer, else null.
    // The found frame keeps pBridge.
    static CExtNcFrameImpl* FindNcFrameImpl(HWND hWnd, IExtNcFrameImplBridge* pBridge = NULL);
    // "CExtNcFrameImpl::g_nMsgFindExtNcFrameImpl"
    static UINT g_nMsgFindExtNcFrameImpl;

    // ---- helpers defined with the message handling ----
    // Sends WM_NCPAINT (0, 0) to the host.
    void RepaintFrame();
    // Invalidates the whole bridge window with erase.
    void InvalidateBridge();
    // Invalidates m_rcBridgeHot in the bridge window.
    void InvalidateBridgeHotArea();
    // The command of the caption button under a window-relative point
    // (close, maximize, minimize, help); 0 for none.
    UINT CaptionButtonFromPoint(POINT ptWnd);
    // Shows the hovered button's tip, or hides the tip.
    void UpdateCaptionButtonTip();

    // ---- members ----
    CMapPtrToPtr m_mapHitAreaRects;
    bool m_bInNcHitTest = false;
    MINMAXINFO m_mmiLast;
    CExtPmBridgeNC m_bridgeNC;
    BYTE m_nState = 0;
    ULONGLONG m_dwCachedStyle = 0;
    ULONGLONG m_dwCachedExStyle = 0;
    LONG m_nLockCount = 0;
    UINT m_nShowCmdBeforeMinimize = 0;
    LPARAM m_lastCursorLParam = 0;
    POINT m_ptLastCursor = {-32767, -32767};
    CExtCmdIcon m_iconCaption;
    BYTE m_nRuntime = 0;
    int m_nLastHitTest = -1;
    RECT m_rcBridgeHot = {-1, -1, -1, -1};
    IExtNcFrameImplBridge* m_pBridge = NULL;
    BYTE m_nOptions = 0x0F;
    RECT m_rcIcon = {0, 0, 0, 0};
    RECT m_rcText = {0, 0, 0, 0};
    RECT m_rcHelp = {0, 0, 0, 0};
    RECT m_rcClose = {0, 0, 0, 0};
    RECT m_rcMaximize = {0, 0, 0, 0};
    RECT m_rcMinimize = {0, 0, 0, 0};
    UINT m_nHoverCmd = 0;
    UINT m_nPressedCmd = 0;
    CExtPopupMenuTipWnd m_wndTip;
    CString m_strTipMinimize, m_strTipMaximize, m_strTipRestore, m_strTipClose, m_strTipHelp;
};
