// A hook spy sees the mouse, keyboard and message traffic of its thread
// through Windows thread hooks, and may swallow what it handles. One hook
// procedure per kind serves every spy of the thread; a kind's hook exists
// while the thread has a spy of that kind.
#pragma once
#include <afxwin.h>

class CExtHookSpy {
public:
    // Kind bits (which events the spy listens to) and filter switches.
    enum : DWORD {
        __EHSEF_MOUSE_MOVE_WITHIN_CLIENT = 0x001,
        __EHSEF_MOUSE_MOVE_WITHIN_NC = 0x002,
        __EHSEF_MOUSE_CLICK_WITHIN_CLIENT = 0x004,
        __EHSEF_MOUSE_CLICK_WITHIN_NC = 0x008,
        __EHSEF_MOUSE_WHEEL = 0x010,
        __EHSEF_KEYBOARD = 0x020,
        __EHSEF_GET_MESSAGE = 0x040,
        __EHSEF_SYS_MSG_FILTER = 0x080,
        __EHSEF_WND_PROC_IN = 0x100,
        __EHSEF_WND_PROC_OUT = 0x200,
        __EHSEF_ALL_KINDS = 0x3FF,
        __EHSEF_PRE_FILTERING = 0x20000000,
        __EHSEF_FILTERING = 0x40000000,
        __EHSEF_POST_FILTERING = 0x80000000,
        __EHSEF_ALL_FILTERS = 0xE0000000,
    };
    // Option bit: client-area mouse points in the window's client coordinates.
    enum : BYTE { __EHSOF_CLIENT_COORDINATES = 0x01 };

    explicit CExtHookSpy(DWORD dwHookSpyFlags = 0);
    virtual ~CExtHookSpy();

    void RegisterSpy(DWORD dwHookSpyFlags, bool bAddToHead = true);
    void UnregisterSpy(DWORD dwHookSpyFlags = 0xFFFFFFFF);
    bool IsSpyRegistered(DWORD dwHookSpyFlags = 0xFFFFFFFF) const;
    // Whether the spy is in one of the calling thread's lists; decided
    // without touching the object, which may have deleted itself.
    static bool IsRegisteredSpy(const CExtHookSpy* pSpy);

    DWORD GetHookSpyFlags() const { return m_dwHookSpyFlags; }
    bool IsClientCoordinates() const { return (m_nHookSpyOptions & __EHSOF_CLIENT_COORDINATES) != 0; }
    void SetClientCoordinates(bool bClient)
    {
        m_nHookSpyOptions = bClient ? (m_nHookSpyOptions | __EHSOF_CLIENT_COORDINATES)
                                    : (m_nHookSpyOptions & ~__EHSOF_CLIENT_COORDINATES);
    }

    virtual bool OnHookMouseWheel(WPARAM wParamMessage, MOUSEHOOKSTRUCTEX* pMHS);
    virtual bool OnHookMouseMove(HWND hWnd, UINT nFlags, POINT point);
    virtual bool OnHookMouseClick(HWND hWnd, UINT nMessage, UINT nFlags, POINT point);
    virtual bool OnHookKeyboard(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual bool OnHookGetMessage(bool& bCallNextHook, LRESULT& lResult, int nCode, WPARAM wParam,
                                  LPARAM lParam);
    virtual bool OnHookSysMsgFilter(bool& bCallNextHook, LRESULT& lResult, int nCode, WPARAM wParam,
                                    LPARAM lParam);
    virtual bool OnHookCallWndProc(bool& bCallNextHook, LRESULT& lResult, int nCode, bool bCurrentThread,
                                   CWPSTRUCT* pCWPS);
    virtual bool OnHookCallWndProcRet(bool& bCallNextHook, LRESULT& lResult, int nCode, bool bCurrentThread,
                                      CWPRETSTRUCT* pCWPRS);
    virtual bool PreFilterHookMessage(MSG* pMSG) { (void)pMSG; return false; }
    virtual bool FilterHookMessage(MSG* pMSG) { (void)pMSG; return false; }
    virtual bool PostFilterHookMessage(MSG* pMSG) { (void)pMSG; return false; }
    virtual bool OnMouseWheelMessage(MSG* pMSG) { (void)pMSG; return false; }
    virtual bool OnMouseMoveMessage(MSG* pMSG) { (void)pMSG; return false; }
    virtual bool OnMouseClickMessage(MSG* pMSG) { (void)pMSG; return false; }
    virtual bool OnKeyMessage(MSG* pMSG) { (void)pMSG; return false; }
    virtual bool OnRetrievedMessage(MSG* pMSG) { (void)pMSG; return false; }
    virtual bool OnCallWndProcMessage(MSG* pMSG) { (void)pMSG; return false; }
    virtual bool OnCallWndProcRetMessage(MSG* pMSG) { (void)pMSG; return false; }

    // The calling thread's installed Windows hook of a kind (WH_MOUSE, ...),
    // null when it has none.
    static HHOOK GetThreadHook(int idHook);

protected:
    DWORD m_dwHookSpyFlags;
    BYTE m_nHookSpyOptions;

private:
    // Runs the pre-filter, filter, event and post-filter operations.
    bool RunFilterChain(MSG& msg, bool (CExtHookSpy::*pfnEvent)(MSG*));

    CExtHookSpy(const CExtHookSpy&) = delete;
    CExtHookSpy& operator=(const CExtHookSpy&) = delete;
};
