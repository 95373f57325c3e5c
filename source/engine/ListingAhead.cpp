#include "ListingAhead.h"

#include <cwchar>
#include <new>
#include <system_error>

#include "EntryName.h"
#include "EnumFiles.h"

namespace {

// How far the helpers run ahead of the scan: listings made and not yet
// taken, and their entries. Bounds the memory they hold.
const size_t kMaxWaitingListings = 128;
const size_t kMaxWaitingRecords = 50000;
// Folders known and not yet listed; deeper ones the scan lists itself when
// it gets there.
const size_t kMaxKnownFolders = 4096;
// Spare listings kept, and the largest one kept (in entries): a listing of a
// huge folder goes back to the heap rather than staying held. The spares
// never hold more listings than may wait to be taken.
const size_t kMaxSpareListings = kMaxWaitingListings;
const size_t kMaxSpareRecords = 4096;

const wchar_t kEveryEntry[] = L"*.*";

class CExclusive {
public:
    explicit CExclusive(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    ~CExclusive() { ReleaseSRWLockExclusive(&m_lock); }
    CExclusive(const CExclusive&) = delete;
    CExclusive& operator=(const CExclusive&) = delete;

private:
    SRWLOCK& m_lock;
};

}  // namespace

CListingAhead::CListingAhead(const std::wstring& root, const CXEvent& cancel, int helpers) : m_root(root), m_cancel(cancel)
{
    try {
        m_listings[root].reset(new SListing());
        m_queue.insert(SQueued(std::vector<uint32_t>(), root));
        for (int i = 0; i < helpers; ++i)
            m_helpers.emplace_back([this] { Work(); });
    } catch (const std::bad_alloc&) {
        // Fewer helpers, or none: the scan lists what they do not.
    } catch (const std::system_error&) {
    }
}

CListingAhead::~CListingAhead()
{
    {
        CExclusive lock(m_lock);
        m_stop = true;
    }
    WakeAllConditionVariable(&m_workChanged);
    for (std::thread& helper : m_helpers)
        helper.join();
}

void CListingAhead::Work()
{
    AcquireSRWLockExclusive(&m_lock);
    for (;;) {
        while (!m_stop && (m_queue.empty() || m_waitingListings >= kMaxWaitingListings ||
                           m_waitingRecords >= kMaxWaitingRecords)) {
            ++m_idleHelpers;
            SleepConditionVariableSRW(&m_workChanged, &m_lock, INFINITE, 0);
            --m_idleHelpers;
        }
        if (m_stop || m_cancel.IsSet())
            break;
        // The folder the scan will want first of those not yet listed.
        const std::wstring folder = std::move(m_queue.extract(m_queue.begin()).value().second);
        auto found = m_listings.find(folder);
        if (found == m_listings.end() || found->second->State != QUEUED)
            continue;  // the scan got there first
        SListing* listing = found->second.get();
        listing->State = LISTING;
        LendSpareBuffers(*listing);
        ReleaseSRWLockExclusive(&m_lock);
        // The scan waits for a listing in this state and never drops it.
        Fill(folder, *listing);
        AcquireSRWLockExclusive(&m_lock);
        listing->State = DONE;
        ++m_waitingListings;
        m_waitingRecords += listing->Records.size();
        const size_t queued = m_queue.size();
        QueueSubFolders(folder, *listing);
        if (m_awaited == listing)
            WakeConditionVariable(&m_listed);
        WakeHelpers(m_queue.size() - queued);
    }
    ReleaseSRWLockExclusive(&m_lock);
}

void CListingAhead::WakeHelpers(size_t folders)
{
    // Only as many as there is new work for; a woken helper that finds none
    // goes back to sleep.
    if (folders >= m_idleHelpers) {
        if (m_idleHelpers)
            WakeAllConditionVariable(&m_workChanged);
        return;
    }
    for (size_t i = 0; i < folders; ++i)
        WakeConditionVariable(&m_workChanged);
}

void CListingAhead::Fill(const std::wstring& folder, SListing& listing)
{
    DWORD error = ERROR_SUCCESS;
    if (!ListFolderLevel(&CListingAhead::Record, &listing, folder, kEveryEntry, error))
        listing.Failed = true;
    listing.Error = error;
}

bool CListingAhead::Record(const std::wstring&, const WIN32_FIND_DATAW& data, void* context)
{
    SListing& listing = *static_cast<SListing*>(context);
    const size_t nameLength = wcsnlen(data.cFileName, MAX_PATH);
    const size_t shortLength = wcsnlen(data.cAlternateFileName, 14);
    try {
        SRecord record;
        record.Attributes = data.dwFileAttributes;
        record.Creation = data.ftCreationTime;
        record.Access = data.ftLastAccessTime;
        record.Write = data.ftLastWriteTime;
        record.SizeHigh = data.nFileSizeHigh;
        record.SizeLow = data.nFileSizeLow;
        record.Reserved0 = data.dwReserved0;
        record.Reserved1 = data.dwReserved1;
        record.NameAt = static_cast<uint32_t>(listing.Text.size());
        record.NameLength = static_cast<uint16_t>(nameLength);
        record.ShortLength = static_cast<uint16_t>(shortLength);
        listing.Text.insert(listing.Text.end(), data.cFileName, data.cFileName + nameLength);
        listing.Text.insert(listing.Text.end(), data.cAlternateFileName, data.cAlternateFileName + shortLength);
        listing.Records.push_back(record);
    } catch (const std::bad_alloc&) {
        return false;  // the scan lists this folder itself
    }
    return true;
}

void CListingAhead::QueueSubFolders(const std::wstring& folder, const SListing& listing)
{
    // The scan enters no sub-folder of a folder it could not list whole.
    if (listing.Failed || listing.Error != ERROR_SUCCESS || m_stop)
        return;
    try {
        const std::wstring prefix = JoinLocalPath(folder, std::wstring());
        std::vector<std::wstring> folders;
        std::vector<uint32_t> indexes;
        for (const SRecord& record : listing.Records) {
            // The folders the scan enters: no links, no names it refuses,
            // no paths longer than it handles.
            if (!(record.Attributes & FILE_ATTRIBUTE_DIRECTORY) || (record.Attributes & FILE_ATTRIBUTE_REPARSE_POINT))
                continue;
            if (m_listings.size() + folders.size() >= kMaxKnownFolders)
                break;
            const std::wstring name(listing.Text.data() + record.NameAt, record.NameLength);
            if (!IsSafeEntryName(name) || prefix.size() + name.size() > kMaxLocalPathLength)
                continue;
            folders.push_back(prefix + name);
            indexes.push_back(static_cast<uint32_t>(&record - listing.Records.data()));
        }
        for (size_t i = 0; i < folders.size(); ++i) {
            std::unique_ptr<SListing>& entry = m_listings[folders[i]];
            if (entry)
                continue;
            entry.reset(new SListing());  // its buffers come when a helper fills it
            // Depth first: below this folder, in its order, before what
            // follows it.
            entry->Order.reserve(listing.Order.size() + 1);
            entry->Order = listing.Order;
            entry->Order.push_back(indexes[i]);
            m_queue.emplace(entry->Order, std::move(folders[i]));
        }
    } catch (const std::bad_alloc&) {
        // Not listed ahead: the scan lists them itself.
    }
}

std::unique_ptr<CListingAhead::SListing> CListingAhead::Take(const std::wstring& folder)
{
    std::unique_ptr<SListing> listing;
    {
        CExclusive lock(m_lock);
        // Only the scan, here, erases listings: found stays valid while it waits.
        const auto found = m_listings.find(folder);
        if (found != m_listings.end()) {
            SListing* waited = found->second.get();
            m_awaited = waited;
            while (waited->State == LISTING)
                SleepConditionVariableSRW(&m_listed, &m_lock, INFINITE, 0);
            m_awaited = nullptr;
            listing = std::move(found->second);
            m_listings.erase(found);
            if (listing->State == DONE) {
                // Room for one more listing ahead, if the bound held helpers back.
                const bool bounded =
                    m_waitingListings >= kMaxWaitingListings || m_waitingRecords >= kMaxWaitingRecords;
                --m_waitingListings;
                m_waitingRecords -= listing->Records.size();
                if (bounded && !m_queue.empty())
                    WakeHelpers(1);
            }
        }
    }
    if (listing && listing->State == DONE && !listing->Failed)
        return listing;

    // No helper has it: listed here, and its sub-folders go to them.
    try {
        // Its sub-folders rank where it ranks; one no helper knew of is
        // where the scan is now, and its sub-folders come first.
        std::vector<uint32_t> order;
        if (listing)
            order.swap(listing->Order);
        {
            CExclusive lock(m_lock);
            listing = NewListing();
        }
        listing->Order.swap(order);
        Fill(folder, *listing);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (listing->Failed)
        return nullptr;
    {
        CExclusive lock(m_lock);
        const size_t queued = m_queue.size();
        QueueSubFolders(folder, *listing);
        WakeHelpers(m_queue.size() - queued);
    }
    return listing;
}

std::unique_ptr<CListingAhead::SListing> CListingAhead::NewListing()
{
    if (m_spare.empty())
        return std::unique_ptr<SListing>(new SListing());
    std::unique_ptr<SListing> listing = std::move(m_spare.back());
    m_spare.pop_back();
    return listing;
}

void CListingAhead::LendSpareBuffers(SListing& listing)
{
    if (m_spare.empty() || listing.Records.capacity() > 0)
        return;
    const std::unique_ptr<SListing> spare = std::move(m_spare.back());
    m_spare.pop_back();
    listing.Records.swap(spare->Records);
    listing.Text.swap(spare->Text);
}

void CListingAhead::Recycle(std::unique_ptr<SListing> listing)
{
    if (listing->Records.capacity() > kMaxSpareRecords)
        return;
    listing->State = QUEUED;
    listing->Records.clear();
    listing->Text.clear();
    listing->Error = ERROR_SUCCESS;
    listing->Failed = false;
    listing->Order.clear();
    CExclusive lock(m_lock);
    if (m_spare.size() < kMaxSpareListings) {
        try {
            m_spare.push_back(std::move(listing));
        } catch (const std::bad_alloc&) {
        }
    }
}

bool CListingAhead::List(const std::wstring& folder, WalkFolderCallback callback, void* context, DWORD& error)
{
    std::unique_ptr<SListing> listing = Take(folder);
    if (!listing)
        return ListFolderLevel(callback, context, folder, kEveryEntry, error);
    const bool listed = Replay(folder, *listing, callback, context, error);
    Recycle(std::move(listing));
    return listed;
}

namespace {

// A listing the scan makes itself, handed over as records would be.
struct SEntryAdapter {
    ListedEntryCallback Callback;
    void* Context;
    std::wstring Prefix;
};

bool AdaptEntry(const std::wstring&, const WIN32_FIND_DATAW& data, void* context)
{
    const SEntryAdapter& adapter = *static_cast<SEntryAdapter*>(context);
    const SListedEntry entry{data.cFileName,       wcsnlen(data.cFileName, MAX_PATH),
                             data.cAlternateFileName, wcsnlen(data.cAlternateFileName, 14),
                             data.dwFileAttributes, data.ftLastWriteTime,
                             data.nFileSizeHigh,    data.nFileSizeLow};
    return adapter.Callback(adapter.Prefix, entry, adapter.Context);
}

}  // namespace

bool CListingAhead::ListEntries(const std::wstring& folder, ListedEntryCallback callback, void* context,
                                DWORD& error)
{
    std::unique_ptr<SListing> listing = Take(folder);
    if (!listing) {
        SEntryAdapter adapter{callback, context, JoinLocalPath(folder, std::wstring())};
        return ListFolderLevel(&AdaptEntry, &adapter, folder, kEveryEntry, error);
    }
    error = ERROR_SUCCESS;
    const std::wstring prefix = JoinLocalPath(folder, std::wstring());
    const wchar_t* text = listing->Text.data();
    bool listed = true;
    for (const SRecord& record : listing->Records) {
        const wchar_t* name = text + record.NameAt;
        const SListedEntry entry{name,          record.NameLength, name + record.NameLength, record.ShortLength,
                                 record.Attributes, record.Write,  record.SizeHigh,          record.SizeLow};
        if (!callback(prefix, entry, context)) {
            listed = false;
            break;
        }
    }
    if (listed)
        error = listing->Error;
    Recycle(std::move(listing));
    return listed;
}

bool CListingAhead::Replay(const std::wstring& folder, const SListing& listing, WalkFolderCallback callback,
                           void* context, DWORD& error)
{
    error = ERROR_SUCCESS;
    WIN32_FIND_DATAW data = {};
    std::wstring path = JoinLocalPath(folder, std::wstring());
    const size_t folderLength = path.size();
    for (const SRecord& record : listing.Records) {
        data.dwFileAttributes = record.Attributes;
        data.ftCreationTime = record.Creation;
        data.ftLastAccessTime = record.Access;
        data.ftLastWriteTime = record.Write;
        data.nFileSizeHigh = record.SizeHigh;
        data.nFileSizeLow = record.SizeLow;
        data.dwReserved0 = record.Reserved0;
        data.dwReserved1 = record.Reserved1;
        const wchar_t* name = listing.Text.data() + record.NameAt;
        wmemcpy(data.cFileName, name, record.NameLength);
        if (record.NameLength < MAX_PATH)
            data.cFileName[record.NameLength] = 0;
        wmemcpy(data.cAlternateFileName, name + record.NameLength, record.ShortLength);
        if (record.ShortLength < 14)
            data.cAlternateFileName[record.ShortLength] = 0;
        path.resize(folderLength);
        path.append(name, record.NameLength);
        if (!callback(path, data, context))
            return false;
    }
    error = listing.Error;
    return true;
}
