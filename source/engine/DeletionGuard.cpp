/*
 * Works in three passes over one side's tree, all started from CGuard::Run. Mark collects the
 * folders a deletion would go through and the listings of folders that stay, Keep indexes those
 * listings by their sum, and Walk goes down again and excludes a folder on a deletion's way when
 * its listing equals a kept one. The order matters, since Walk reads what the first two fill. With
 * \Docs staying and \Link to be deleted with the same entries, Walk holds \Link and the count is
 * 1.
 */
#include "DeletionGuard.h"

#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "FolderListing.h"

namespace {

bool DeletesHere(const SSyncItem* item)
{
    return item->Action == ACTION_DELETE_BOTH ||
           item->Action == (item->IsLeft() ? ACTION_DELETE_LEFT : ACTION_DELETE_RIGHT);
}

// Overwrites the action of the item and of everything below it, so that no child keeps an action
// of its own.
void ExcludeTree(SFileItem* item)
{
    AsSync(item)->Action = ACTION_EXCLUDED;
    if (item->Children)
        for (SFileItem* child : *item->Children) ExcludeTree(child);
}

class CGuard {
public:
    CGuard(const std::wstring& rootPath, CCloud& connection, const std::function<void(const std::wstring&)>& report)
        : m_rootPath(rootPath), m_connection(connection), m_report(report)
    {
    }

    size_t Run(SFileItemVector& items)
    {
        // What the apply would delete, and through which folders.
        Mark(&items, false);
        if (m_through.empty())
            return 0;
        // What stays: the scanned folder, and every folder not deleted whole
        // (a held-back or excluded one is never deleted).
        m_root = &items;
        Keep(&items);
        Walk(&items, m_rootPath);
        return m_held;
    }

private:
    // True when something at or below the items would be deleted.
    bool Mark(SFileItemVector* items, bool deleted)
    {
        bool any = false;
        if (!items)
            return false;
        for (SFileItem* raw : *items) {
            SSyncItem* item = AsSync(raw);
            // Nothing is deleted at or below such an item, so it does not count for the parent's
            // result; a folder's listing is only noted as staying.
            if (item->IsExcluded() || item->Hold != HOLD_NONE) {
                if (item->IsFolder())
                    m_kept.push_back(item->Children);
                continue;
            }
            // A deletion covers the whole subtree, so a child counts as gone even when its own
            // action says otherwise.
            const bool gone = deleted || DeletesHere(item);
            if (!item->IsFolder()) {
                any = any || gone;
                continue;
            }
            // Called on its own line rather than inside an || expression, which could skip it: the
            // call also fills m_through and m_kept.
            const bool below = Mark(item->Children, gone);
            if (gone || below)
                m_through.insert(item);
            // A folder that stays while something below it is deleted lands in both m_through and
            // m_kept.
            if (!gone)
                m_kept.push_back(item->Children);
            any = any || gone || below;
        }
        return any;
    }

    void Keep(const SFileItemVector* root)
    {
        m_kept.push_back(root);
        for (const SFileItemVector* listing : m_kept) {
            if (!listing || listing->empty())
                continue;
            // Equal sums only make candidates, so several listings may share one key; SameListing
            // decides in KeptLookalike.
            m_keptBySum.emplace(SumListing(listing).Whole, listing);
        }
    }

    // A folder that stays with the same listing as the folder's; null when none.
    const SFileItemVector* KeptLookalike(const SFileItem* folder) const
    {
        const SFileItemVector* listing = folder->Children;
        if (!listing || listing->empty())
            return nullptr;  // nothing in it to delete through a link
        const auto range = m_keptBySum.equal_range(SumListing(listing).Whole);
        // A folder that stays with deletions below it is in the index too, so its own listing must
        // be passed over or it would match itself.
        for (auto it = range.first; it != range.second; ++it)
            if (it->second != listing && SameListing(it->second, listing))
                return it->second;
        return nullptr;
    }

    void Walk(SFileItemVector* items, const std::wstring& path)
    {
        if (!items)
            return;
        for (SFileItem* raw : *items) {
            SSyncItem* item = AsSync(raw);
            if (!item->IsFolder() || !m_through.count(item) || item->IsExcluded() || item->Hold != HOLD_NONE)
                continue;
            // JoinPath changes its argument, so each item starts from a fresh copy of the parent's
            // path.
            std::wstring itemPath = path;
            m_connection.JoinPath(itemPath, item->Name);
            if (const SFileItemVector* kept = KeptLookalike(item)) {
                Hold(item);
                std::wstring keptPath;
                if (!PathOf(kept, m_root, m_rootPath, keptPath))
                    keptPath = m_rootPath;
                m_report(L"Not deleted, a folder that cannot be told from a link to the folder \"" + keptPath +
                         L"\", which stays (the same entries, sizes and times): \"" + itemPath + L"\"");
                continue;
            }
            Walk(item->Children, itemPath);
        }
    }

    void Hold(SSyncItem* folder)
    {
        folder->Hold = HOLD_LIKE_KEPT_FOLDER;
        ExcludeTree(folder);
        // Nothing goes into it from the other side either.
        if (folder->Match && folder->Match->IsFolder())
            ExcludeTree(folder->Match);
        // Counts the folder once, without its children or its counterpart.
        ++m_held;
    }

    // The path of the folder whose entries are listing, below items at path.
    bool PathOf(const SFileItemVector* listing, const SFileItemVector* items, const std::wstring& path,
                std::wstring& found) const
    {
        // Compares addresses, not contents: the folder held back has an equal listing and could
        // otherwise be named instead.
        if (listing == items) {
            found = path;
            return true;
        }
        if (!items)
            return false;
        for (const SFileItem* item : *items) {
            if (!item->IsFolder() || !item->Children)
                continue;
            std::wstring itemPath = path;
            m_connection.JoinPath(itemPath, item->Name);
            if (PathOf(listing, item->Children, itemPath, found))
                return true;
        }
        return false;
    }

    const std::wstring& m_rootPath;
    CCloud& m_connection;
    const std::function<void(const std::wstring&)>& m_report;
    const SFileItemVector* m_root = nullptr;
    std::unordered_set<const SFileItem*> m_through;  // folders something would be deleted through
    std::vector<const SFileItemVector*> m_kept;      // listings of the folders that stay
    std::unordered_multimap<uint64_t, const SFileItemVector*> m_keptBySum;
    size_t m_held = 0;
};

}  // namespace

size_t HoldFoldersLikeKeptOnes(SFileItemVector& items, const std::wstring& rootPath, CCloud& connection,
                               const std::function<void(const std::wstring&)>& report)
{
    try {
        CGuard guard(rootPath, connection, report);
        return guard.Run(items);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
