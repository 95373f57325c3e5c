/*
 * Passes one holder's state to the sinks registered with it, either to a single sink on
 * registration or to the whole list on a broadcast. Both ways take a stream from SaveStateToStream
 * and release it after the sinks have loaded from it. The list holds bare pointers, so a sink has
 * to be unregistered before it is destroyed.
 */
#include "ExtPmSynchronizeSink.h"

#include <algorithm>

CExtPmSynchronizeSink::CExtPmSynchronizeSink() : m_bApplyingState(false), m_dwOwnerThreadId(::GetCurrentThreadId()) {}

CExtPmSynchronizeSink::~CExtPmSynchronizeSink() { m_sinks.clear(); }

int CExtPmSynchronizeSink::FindSink(const CExtPmSynchronizeSink* pSink) const
{
    if (pSink == NULL)
        return -1;
    for (size_t i = 0; i < m_sinks.size(); ++i) {
        // The listed sink decides through its virtual IsSameSink, so a match need not be the same
        // pointer.
        if (m_sinks[i]->IsSameSink(pSink))
            return (int)i;
    }
    return -1;
}

bool CExtPmSynchronizeSink::RegisterSink(CExtPmSynchronizeSink* pSink, bool bAdd, bool bSendStateNow)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!bAdd) {
        if (pSink == NULL) {
            m_sinks.clear();
            return true;
        }
        const int nIndex = FindSink(pSink);
        if (nIndex < 0)
            return false;
        m_sinks.erase(m_sinks.begin() + nIndex);
        return true;
    }
    if (pSink == NULL || IsSameSink(pSink))
        return false;
    // A sink already listed is still sent the state below when bSendStateNow is set.
    if (FindSink(pSink) < 0)
        m_sinks.push_back(pSink);
    if (bSendStateNow) {
        if (IStream* pStream = SaveStateToStream(NULL)) {
            pSink->LoadStateFromStream(pStream);
            pStream->Release();
        }
    }
    return true;
}

void CExtPmSynchronizeSink::BroadcastState(HGLOBAL hGlobal)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Nobody to tell: the state is not even saved.
    if (m_sinks.empty())
        return;
    IStream* pStream = SaveStateToStream(hGlobal);
    if (pStream == NULL)
        return;
    // A sink may unregister itself while it loads: walk a copy.
    const std::vector<CExtPmSynchronizeSink*> sinks = m_sinks;
    for (CExtPmSynchronizeSink* pSink : sinks) {
        pSink->LoadStateFromStream(pStream);
        LARGE_INTEGER zero = {};
        // Loading moves the shared stream's position, so it is rewound for the next sink; if that
        // fails, the remaining sinks are skipped.
        if (FAILED(pStream->Seek(zero, STREAM_SEEK_SET, NULL)))
            break;
    }
    pStream->Release();
}
