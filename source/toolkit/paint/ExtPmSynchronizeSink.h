// A holder of process-wide state (the resource-manager and paint-manager
// holders) that can hand its state, as a stream, to other holders registered
// with it, so that several of them keep the same settings.
#pragma once
#include <afxwin.h>

#include <objidl.h>
#include <vector>

class CExtPmSynchronizeSink {
public:
    CExtPmSynchronizeSink();
    virtual ~CExtPmSynchronizeSink();
    CExtPmSynchronizeSink(const CExtPmSynchronizeSink&) = delete;
    CExtPmSynchronizeSink& operator=(const CExtPmSynchronizeSink&) = delete;

    virtual DWORD GetOwnerThreadId() const { return m_dwOwnerThreadId; }
    // True while a received state is being applied: a state that comes back
    // through a loop of sinks is not applied again.
    virtual bool IsApplyingState() const { return m_bApplyingState; }
    virtual bool IsSameSink(const CExtPmSynchronizeSink* pSink) const { return pSink == this; }

    // bAdd: lists the sink (a null sink or this holder itself is refused;
    // a listed sink is not added twice) and, with bSendStateNow, hands it
    // the current state at once. !bAdd: removes the sink (false when it is
    // not listed), or every sink for null.
    virtual bool RegisterSink(CExtPmSynchronizeSink* pSink, bool bAdd = true, bool bSendStateNow = true);
    // The holder's state in a stream positioned at its start (on hGlobal
    // when given); null on failure. The caller releases it.
    virtual IStream* SaveStateToStream(HGLOBAL hGlobal = NULL) = 0;
    virtual void LoadStateFromStream(IStream* pStream) = 0;
    // Saves the state once and feeds it to every listed sink in turn.
    virtual void BroadcastState(HGLOBAL hGlobal = NULL);

    // Index of the first listed sink that is the given one; -1 for none.
    int FindSink(const CExtPmSynchronizeSink* pSink) const;
    int GetSinkCount() const { return (int)m_sinks.size(); }

protected:
    // Sets the applying flag for one scope.
    class CApplyingState {
    public:
        explicit CApplyingState(CExtPmSynchronizeSink& sink) : m_sink(sink) { m_sink.m_bApplyingState = true; }
        ~CApplyingState() { m_sink.m_bApplyingState = false; }

    private:
        CExtPmSynchronizeSink& m_sink;
    };

private:
    bool m_bApplyingState;
    DWORD m_dwOwnerThreadId;
    std::vector<CExtPmSynchronizeSink*> m_sinks;  // not owned
};
