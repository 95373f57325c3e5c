/*
 * Sends a message within the calling thread and keeps a record of its values on a thread-local
 * list for as long as the send runs. A receiver then asks whether the message in hand matches one
 * of those records. Nested sends stack up, and an outer one still matches while an inner one runs.
 */
#include "ExtOwnThreadMessage.h"

namespace {

// The marked sends running on this thread, innermost first (records live on
// the senders' stacks).
struct OwnThreadSend_t {
    UINT m_nMessage;
    WPARAM m_wParam;
    LPARAM m_lParam;
    const OwnThreadSend_t* m_pOuter;
};

thread_local const OwnThreadSend_t* t_pInnermostSend = NULL;

} // namespace

LRESULT ExtSendOwnThreadMessage(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == NULL || ::GetWindowThreadProcessId(hWnd, NULL) != ::GetCurrentThreadId())
        return 0;
    const OwnThreadSend_t record = {nMessage, wParam, lParam, t_pInnermostSend};
    struct Mark_t {
        explicit Mark_t(const OwnThreadSend_t& r) : m_r(r) { t_pInnermostSend = &r; }
        // Runs before the record's stack frame goes, so the list is left without a dangling
        // pointer.
        ~Mark_t() { t_pInnermostSend = m_r.m_pOuter; }
        const OwnThreadSend_t& m_r;
    } mark(record);
    return ::SendMessageW(hWnd, nMessage, wParam, lParam);
}

bool ExtIsOwnThreadSend(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (!ExtIsSentFromOwnThread())
        return false;
    for (const OwnThreadSend_t* p = t_pInnermostSend; p != NULL; p = p->m_pOuter)
        if (p->m_nMessage == nMessage && p->m_wParam == wParam && p->m_lParam == lParam)
            return true;
    return false;
}
