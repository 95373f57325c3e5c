// The compare of a sync run: pairs the items of both scanned trees by name
// level by level, decides for each pair or lonely item what differs, marks
// the items the task's exceptions exclude, turns results into actions by the
// task's four rules and adds up the counts and byte totals the tab shows.
// The sync engine runs it after the right side has been scanned.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "EnumFiles.h"
#include "ExceptionMatcher.h"
#include "SyncItem.h"
#include "TaskRecords.h"

class CSyncCompare {
public:
    // engine: its cancel event stops the compare, its OnError gets the
    // reports (an exception pattern that does not compile, once per run).
    // The exceptions are compiled here, once.
    CSyncCompare(const SSyncTask& task, CEnumFiles& engine, SSyncCounters& counters);

    // The left tree against the right tree, then the right tree against the
    // left tree. False when the cancel event stopped it; the trees then hold
    // the results reached so far.
    bool Compare(SFileItemVector& left, SFileItemVector& right, const std::wstring& leftPath,
                 const std::wstring& rightPath);

    // True when the item matches one of the task's exceptions.
    bool IsExcluded(const std::wstring& folderPath, const std::wstring& name) const;
    // Marks the excluded items of a subtree whose folder exists on one side
    // only and adds their sizes and counts to the parents.
    void MarkExcluded(const std::wstring& folderPath, SFileItemVector& items, SSyncItem* parent);
    // Pairs the items of two same-named folders by name (files with files,
    // folders recursively) without comparing them.
    void LinkMatches(SFileItemVector* items, SFileItemVector* others);

private:
    class CNameIndex;
    bool CompareLevel(const std::wstring& folderPath, SFileItemVector* items, SFileItemVector* others,
                      SSyncItem* parent, uint8_t side);
    // index: the other side's items of the level; null where the first pass
    // found the names of the level pair unique.
    void CompareItem(const std::wstring& folderPath, SSyncItem* item, const CNameIndex* index, SSyncItem* parent,
                     uint8_t side);
    // A is this side's file, B the other's.
    int8_t CompareFiles(const SSyncItem* a, const SSyncItem* b) const;
    void ApplyFileRules(SSyncItem* item, SSyncItem* parent);
    void ApplyFolderRules(SSyncItem* folder);
    void AddFolderCounts(SSyncItem* folder, SSyncItem* parent);
    // An item the scan held back (or whose counterpart it held back): both
    // and everything below both get no action.
    void HoldBack(SSyncItem* item, SSyncItem* other, uint8_t otherSide);
    // The held-back items inside a folder that exists on one side only.
    void HoldBackInside(SFileItemVector* items, uint8_t side);
    // A held-back item is not done: it counts among the differences.
    void CountHeldBack(SSyncItem* item, const SSyncItem* other, SSyncItem* parent);
    // Action 6 for the item and everything below it.
    static void ExcludeTree(SSyncItem* item);
    static int64_t AtLeastOne(int64_t count) { return count > 0 ? count : 1; }

    const SSyncTask& m_task;
    CEnumFiles& m_engine;
    SSyncCounters& m_counters;
    CExceptionMatcher m_exceptions;
    // Level pairs (right items, left items) whose names the first pass found
    // unique on both sides; sorted for the second pass.
    using SLevelPair = std::pair<const SFileItemVector*, const SFileItemVector*>;
    std::vector<SLevelPair> m_uniqueLevels;
};
