// A hook sink watches, and may answer, the messages of a window it does not
// own. Every watched window is subclassed once with one shared window
// procedure that runs the window's chain of sinks before the window itself.
#pragma once
#include <afxwin.h>
#include "AfxArray.h"
#include "AfxList.h"

class CExtHookSink {
public:
    typedef CArray<CExtHookSink*, CExtHookSink*> HookSinkArray_t;

    // One subclassed window: its sinks in dispatch order and the window
    // procedure that was there before ours.
    struct HookChains_t {
        HookSinkArray_t m_arrHookSinks;
        HWND m_hWndHooked;
        WNDPROC m_pWndProcPrev;
        DWORD m_dwThreadId;
        // Distinguishes this chain from a later one at the same address.
        unsigned __int64 m_nSerial;
    };

    explicit CExtHookSink(bool bEnableMessageRouting = true);
    virtual ~CExtHookSink();

    virtual bool WantsAutoDelete() { return false; }
    virtual LRESULT CallPreviousWndProc(WPARAM wParam, LPARAM lParam);
    virtual LRESULT CallPreviousWndProcWithMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    virtual LRESULT CallPreviousWndProcDefault();
    virtual bool DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                                       LPARAM& lParam);
    virtual void OnHookedMessageDone(LRESULT lResult, HWND hWndHooked, UINT nMessage, WPARAM wParam,
                                     LPARAM lParam);
    virtual bool OnHookedCommand(LRESULT& lResult, HWND hWndHooked, UINT nNotifyCode, UINT nID, HWND hWndCtrl);
    virtual bool OnHookedNotify(LRESULT& lResult, HWND hWndHooked, int nIdCtrl, NMHDR* pNMHDR);
    virtual bool OnHookedPaint(LRESULT& lResult, HWND hWndHooked, WPARAM wParam);
    virtual bool OnHookedEraseBackground(LRESULT& lResult, HWND hWndHooked, WPARAM wParamDC);
    virtual bool OnHookedPrint(LRESULT& lResult, HWND hWndHooked, WPARAM wParamDC);
    virtual bool OnHookedNcPaint(LRESULT& lResult, HWND hWndHooked, WPARAM wParamRgn);
    virtual void OnHookedNcDestroy() {}
    virtual void OnWindowHooked(HWND hWnd) { (void)hWnd; }
    virtual void OnWindowUnhooked(HWND hWnd) { (void)hWnd; }
    virtual bool HookWindow(HWND hWnd, bool bRemove = false, bool bAddToHead = false);
    virtual void RemoveAllWindowHooks();

    bool IsHookedWindow(HWND hWnd) const;
    void GetHookedWindows(CList<HWND, HWND>& listHookedWindows) const;

    static LRESULT CALLBACK HookChainWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

    bool IsMessageRoutingEnabled() const { return (m_nHookSinkFlags & 0x01) != 0; }

protected:
    BYTE m_nHookSinkFlags;

private:
    CExtHookSink(const CExtHookSink&) = delete;
    CExtHookSink& operator=(const CExtHookSink&) = delete;
};
