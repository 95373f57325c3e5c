// A writer's transaction: begun by the writer unless its caller already has
// one open, and rolled back when the writer leaves without committing, so a
// failed write leaves nothing half-written in the file.
#pragma once
#include "Storage.h"

class CStorageTransaction {
public:
    CStorageTransaction(CStorage& storage, bool callerHasOne) : m_storage(storage), m_own(!callerHasOne) {}
    ~CStorageTransaction()
    {
        if (m_begun && !m_committed) m_storage.RollbackTransaction();
    }
    CStorageTransaction(const CStorageTransaction&) = delete;
    CStorageTransaction& operator=(const CStorageTransaction&) = delete;

    bool Begin()
    {
        if (!m_own) return true;
        m_begun = m_storage.BeginTransaction() == kStorageOk;
        return m_begun;
    }

    // True when the transaction was committed (or belongs to the caller).
    bool Commit()
    {
        if (!m_own) return true;
        m_committed = m_begun && m_storage.CommitTransaction() == kStorageOk;
        return m_committed;
    }

    bool IsOwn() const { return m_own; }

private:
    CStorage& m_storage;
    bool m_own;
    bool m_begun = false;
    bool m_committed = false;
};
