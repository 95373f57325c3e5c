// CCmdTarget: the base of every object that receives commands through a
// message map (windows, threads, the application).
#pragma once
#include "AfxObject.h"
#include "AfxMsgMap.h"

// Command codes of OnCmdMsg; they only have to agree with the ON_ macros.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// When given to OnCmdMsg, the call only reports whether a handler exists
// (and which one) without calling it.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    void (CCmdTarget::*pmf)(void);
};

// The extra data of a WM_NOTIFY command.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() : m_dwRef(1) {}
    ~CCmdTarget() override {}

    // The reference count of the object's OLE interfaces. The creator holds
    // the first reference; the last release calls OnFinalRelease, which
    // deletes the (heap) object. An object OLE holds no reference to may be
    // deleted directly.
    DWORD InternalAddRef() { return (DWORD)::InterlockedIncrement((LONG*)&m_dwRef); }
    DWORD InternalRelease();
    virtual void OnFinalRelease() { delete this; }
    DWORD m_dwRef;

    // Routes a command, an update-UI request or a notification through this
    // object's message map (and its bases'). nCode carries the notification
    // code in its low word and WM_NOTIFY (or a reflected message) in its
    // high word; CN_UPDATE_COMMAND_UI stands alone.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The hourglass, with a nesting count per thread.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    DECLARE_MESSAGE_MAP()
};

// Calls one command-map entry with its signature (nCode/pExtra as in
// OnCmdMsg). Answers what OnCmdMsg answers for it.
BOOL AFXAPI AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                              UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo);
