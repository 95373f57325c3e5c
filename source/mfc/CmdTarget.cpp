// Command routing through message maps: lookup of entries and the calls of
// command, update-UI and notification handlers.
#include "AfxCmdTarget.h"
#include "AfxCmdUI.h"

// Finds the handler for a command, update request or notification and calls it with the arguments
// its signature code names. OnCmdMsg splits the code into message and entry code, walks the
// message maps from the most derived class to the root map, and hands the first match to
// AfxDispatchCmdMsg. The result says whether the message was handled, so a caller can go on to
// another target on FALSE.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// The root map: no entries and no base.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}};
    static const AFX_MSGMAP map = {NULL, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                                   UINT nID)
{
    // The table must end with an AfxSig_end entry, the loop's one stop besides a match. The first
    // match wins, so where ID ranges overlap, the earlier entry takes the command.
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID &&
            nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return NULL;
}

// Searches this one map and not its bases; a null map gives NULL.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindOwnMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID)
{
    return pMap != NULL ? AfxFindMessageEntry(pMap->lpEntries, nMsg, nCode, nID) : NULL;
}

// nSig must agree with the handler's real parameters and result, since pfn is a generic pointer
// converted back by it. Handlers without a result count as handled; BOOL handlers decide for
// themselves, and FALSE tells the caller to keep routing.
BOOL AFXAPI AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                              UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Tested before pExtra is used, so a query runs no handler.
    if (pHandlerInfo != NULL) {
        // Only asked whether a handler exists.
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = pfn;
        return TRUE;
    }
    AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
    switch (nSig) {
    case AfxSigCmd_v:
        AfxCallMsgHandler<void, CCmdTarget>(pTarget, pfn);
        return TRUE;
    case AfxSigCmd_b:
        return AfxCallMsgHandler<BOOL, CCmdTarget>(pTarget, pfn);
    case AfxSigCmd_RANGE:
        AfxCallMsgHandler<void, CCmdTarget, UINT>(pTarget, pfn, nID);
        return TRUE;
    case AfxSigCmd_EX:
        return AfxCallMsgHandler<BOOL, CCmdTarget, UINT>(pTarget, pfn, nID);
    case AfxSigCmdUI: {
        // Handled unless the handler asked to continue routing.
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->m_bContinueRouting = FALSE;
        AfxCallMsgHandler<void, CCmdTarget, CCmdUI*>(pTarget, pfn, pCmdUI);
        const BOOL bHandled = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = FALSE; // the next target starts afresh
        return bHandled;
    }
    case AfxSigNotify_v:
        AfxCallMsgHandler<void, CCmdTarget, NMHDR*, LRESULT*>(pTarget, pfn, pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    case AfxSigNotify_b:
        return AfxCallMsgHandler<BOOL, CCmdTarget, NMHDR*, LRESULT*>(pTarget, pfn, pNotify->pNMHDR,
                                                                      pNotify->pResult);
    case AfxSigNotify_RANGE:
        AfxCallMsgHandler<void, CCmdTarget, UINT, NMHDR*, LRESULT*>(pTarget, pfn, nID, pNotify->pNMHDR,
                                                                     pNotify->pResult);
        return TRUE;
    case AfxSigNotify_EX:
        return AfxCallMsgHandler<BOOL, CCmdTarget, UINT, NMHDR*, LRESULT*>(pTarget, pfn, nID, pNotify->pNMHDR,
                                                                            pNotify->pResult);
    default:
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Commands and update requests are WM_COMMAND entries; notifications
    // carry their message (WM_NOTIFY or a reflected one) in the high word.
    UINT nMsg = 0;
    UINT nEntryCode = (UINT)nCode;
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI) {
        // A plain EN_CHANGE (0x0300) has a zero high word and becomes WM_COMMAND with code 0x0300.
        // A notification with WM_NOTIFY in the high word searches for WM_NOTIFY entries, which
        // must hold just the low word of their code.
        nMsg = HIWORD(nCode);
        nEntryCode = LOWORD(nCode);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
        const AFX_MSGMAP_ENTRY* lpEntry = AfxFindMessageEntry(pMap->lpEntries, nMsg, nEntryCode, nID);
        // The search ends at the first match even if its handler returns FALSE; entries of base
        // classes are not tried then.
        if (lpEntry != NULL)
            return AfxDispatchCmdMsg(this, nID, nCode, lpEntry->pfn, pExtra, lpEntry->nSig, pHandlerInfo);
    }
    return FALSE;
}

DWORD CCmdTarget::InternalRelease()
{
    // The count is kept in a local, because OnFinalRelease may destroy the object and m_dwRef with
    // it.
    const DWORD dwRef = (DWORD)::InterlockedDecrement((LONG*)&m_dwRef);
    if (dwRef == 0)
        OnFinalRelease();
    return dwRef;
}
