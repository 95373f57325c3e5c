// The compare of a sync run: pairs the items of both scanned trees by name
// level by level, decides for each pair or lonely item what differs, marks
// the items the task's exceptions exclude, turns results into actions by the
// task's four rules and adds up the counts and byte totals the tab shows.
// The sync engine runs it after the right side has been scanned.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Cloud.h"
#include "EnumFiles.h"
#include "ExceptionMatcher.h"
#include "SyncItem.h"
#include "TaskRecords.h"

class CSyncCompare {
public:
    // engine: its cancel event stops the compare, its OnError gets the
    // reports (an exception pattern that does not compile, once per run;
    // names of one folder that the two sides cannot tell apart, once a
    // group). The exceptions are compiled here, once. The connections of
    // the sides (null for a local side) say how each side tells names apart
    // and how its paths are written.
    CSyncCompare(const SSyncTask& task, CEnumFiles& engine, SSyncCounters& counters, CCloud* leftConnection = nullptr,
                 CCloud* rightConnection = nullptr);

    // The left tree against the right tree, then the right tree against the
    // left tree. False when the cancel event stopped it; the trees then hold
    // the results reached so far.
    // Names are paired without regard to case unless both sides tell names
    // that differ only in case apart. Entries of one folder whose names are
    // equal under that rule (Report.txt and report.txt, or two equal names)
    // are held back, with everything of their name on the other side: no
    // copy goes over another and nothing is deleted beside them.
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

    // Asks a side for a file's time to the second, where its listing gave
    // less (the folder relative to the side's root, '\\' between names,
    // empty for the root); false when the side cannot tell it. Unset: never
    // asked.
    using ExactTimeFunction =
        std::function<bool(bool left, const std::wstring& relativeFolder, const std::wstring& name, FILETIME& time)>;
    ExactTimeFunction AskExactTime;
    // Whether the scan of a side told its folders by the identities its
    // server gave. On a server side (FTP, SFTP) without them, a folder
    // through which the rules would delete, and whose listing is that of a
    // folder that stays, is held back and reported (it may be a link).
    bool LeftFoldersIdentified = false;
    bool RightFoldersIdentified = false;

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
    // A pair of files of the same time (at the precision their sides list)
    // and different sizes, where a side lists its times coarser than the
    // second: the times asked to the second where a side can tell them, the
    // pair compared again (the larger file wins a pair of one second). Still
    // coarser, and with rules that act by which file is newer, both are held
    // back and the conflict is reported. Item is the left file.
    int8_t DecideUnsureTimes(const std::wstring& folderPath, SSyncItem* item, SSyncItem* other, int8_t result);
    bool AskTimeToTheSecond(SSyncItem* file, bool left, const std::wstring& relativeFolder);
    void ApplyFileRules(SSyncItem* item, SSyncItem* parent);
    void ApplyFolderRules(SSyncItem* folder);
    void AddFolderCounts(SSyncItem* folder, SSyncItem* parent);
    // An item the scan held back (or whose counterpart it held back): both
    // and everything below both get no action.
    void HoldBack(SSyncItem* item, SSyncItem* other, uint8_t otherSide);
    // The held-back items inside a folder that exists on one side only, or
    // that stands against a file of its name.
    void HoldBackInside(SFileItemVector* items, uint8_t side);
    // Holds back, at every level of a tree, the entries of one folder whose
    // names the task's sides cannot tell apart, and reports each group once.
    // path: the folder's path as its side writes it. False when cancelled.
    bool HoldNameClashes(const std::wstring& path, SFileItemVector* items, CCloud* connection);
    // Holds back, at every level of a tree, the files whose names the other
    // side (of the location kind) keeps for the program's own files, and
    // reports each once: never sent there, never deleted or replaced here.
    bool HoldReservedNames(const std::wstring& path, SFileItemVector* items, CCloud* connection, uint8_t otherKind);
    // A remote item on its side only, or anything below it, whose path on
    // a local other side would be longer than the program handles (as a
    // server folder linked into itself makes): held back and reported, never
    // copied or deleted as an extra.
    void HoldWhatTheOtherSideCannotHold(const std::wstring& folderPath, SSyncItem* item, uint8_t side);
    void HoldTooLongBelow(const std::wstring& otherFolder, SSyncItem* item);
    // The deletions on a server side without folder identities: see
    // LeftFoldersIdentified.
    void GuardServerDeletions(SFileItemVector& items, const std::wstring& path, bool left);
    // A held-back item is not done: it counts among the differences.
    void CountHeldBack(SSyncItem* item, const SSyncItem* other, SSyncItem* parent);
    // Action 6 for the item and everything below it.
    static void ExcludeTree(SSyncItem* item);
    static int64_t AtLeastOne(int64_t count) { return count > 0 ? count : 1; }

    const SSyncTask& m_task;
    CEnumFiles& m_engine;
    SSyncCounters& m_counters;
    CExceptionMatcher m_exceptions;
    CCloud* m_leftConnection;
    CCloud* m_rightConnection;
    // Names are paired without regard to case (a side ignores case).
    bool m_foldCase;
    // A file and a folder of one name can be put right (both sides local):
    // only then do such conflicts get copy actions.
    bool m_conflictsApplied;
    // Level pairs (right items, left items) whose names the first pass found
    // unique on both sides; sorted for the second pass.
    using SLevelPair = std::pair<const SFileItemVector*, const SFileItemVector*>;
    std::vector<SLevelPair> m_uniqueLevels;
    // The roots of both sides, and the folder of the other side's level
    // being compared, relative to its root.
    std::wstring m_leftRoot;
    std::wstring m_rightRoot;
    std::wstring m_otherRelative;
};
