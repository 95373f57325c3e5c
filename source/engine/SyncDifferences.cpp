#include "SyncDifferences.h"

namespace {

int64_t AtLeastOne(int64_t count) { return count > 0 ? count : 1; }

// What the scan did not see in whole, on either side of a pair.
bool HeldBack(const SSyncItem* item) { return item->Hold != HOLD_NONE || (item->Match && item->Match->Hold != HOLD_NONE); }

// What a level gives the folder that holds it.
struct SShare {
    int64_t Diffs = 0;
    int64_t LeftOutFiles = 0;
};

// Below a folder where nothing is done (left out, or held back): no folder
// counts a difference.
void ZeroBelow(SSyncItem* folder)
{
    if (!folder->Children)
        return;
    for (SFileItem* raw : *folder->Children) {
        SSyncItem* child = AsSync(raw);
        if (!child->IsFolder())
            continue;
        child->DiffCount = 0;
        child->ExcludedCount = 0;
        ZeroBelow(child);
    }
}

// A folder the compare did not look into (on one side only, or standing
// against a file of its name) differs in its files that are not left out,
// and at least in itself; the folders inside it likewise. Sets its counts
// and returns its files left out.
int64_t CountUncompared(SSyncItem* folder)
{
    int64_t leftOut = 0;
    if (folder->Children) {
        for (SFileItem* raw : *folder->Children) {
            SSyncItem* child = AsSync(raw);
            if (child->Hold != HOLD_NONE) {
                // Held back: its files are differences left undone.
                if (child->IsFolder()) {
                    child->DiffCount = AtLeastOne(child->FileCount);
                    child->ExcludedCount = 0;
                    ZeroBelow(child);
                }
                continue;
            }
            if (!child->IsFolder()) {
                leftOut += LeftOutOfTheRun(child) ? 1 : 0;
            } else if (LeftOutOfTheRun(child)) {
                child->DiffCount = 0;
                child->ExcludedCount = child->FileCount;
                ZeroBelow(child);
                leftOut += child->FileCount;
            } else {
                leftOut += CountUncompared(child);
            }
        }
    }
    folder->ExcludedCount = leftOut;
    folder->DiffCount = AtLeastOne(folder->FileCount - leftOut);
    return leftOut;
}

int64_t FileDifference(const SSyncItem* file, bool leftSide)
{
    if (HeldBack(file)) {
        // A pair counts once, on its left item; two equal files need nothing.
        if (file->Match && !leftSide)
            return 0;
        return file->Result == COMPARE_EQUAL ? 0 : 1;
    }
    if (LeftOutOfTheRun(file))
        return 0;
    switch (file->Result) {
    case COMPARE_ONE_SIDE_ONLY:
        return 1;
    case COMPARE_LEFT_NEWER:
    case COMPARE_RIGHT_NEWER:
    case COMPARE_RIGHT_LARGER:
    case COMPARE_LEFT_LARGER:
    case COMPARE_CRC_DIFFERENT:
        // A pair is judged on its left file; left out when either file is.
        return leftSide && file->Match && !LeftOutOfTheRun(file->Match) ? 1 : 0;
    case COMPARE_FILE_LEFT_FOLDER_RIGHT:
    case COMPARE_FOLDER_LEFT_FILE_RIGHT:
        return leftSide ? 1 : 0;
    default:
        return 0;
    }
}

SShare CountLevel(SFileItemVector* items, bool leftSide);

SShare CountFolder(SSyncItem* folder, bool leftSide)
{
    SShare share;
    if (HeldBack(folder)) {
        ZeroBelow(folder);
        folder->ExcludedCount = 0;
        folder->DiffCount = folder->Match && !leftSide ? 0 : AtLeastOne(folder->FileCount);
        share.Diffs = folder->DiffCount;
        return share;
    }
    if (LeftOutOfTheRun(folder)) {
        ZeroBelow(folder);
        folder->DiffCount = 0;
        folder->ExcludedCount = folder->FileCount;
        share.LeftOutFiles = folder->FileCount;
        return share;
    }
    if (folder->Result == COMPARE_ONE_SIDE_ONLY || folder->IsConflict()) {
        share.LeftOutFiles = CountUncompared(folder);
        share.Diffs = folder->DiffCount;
        return share;
    }
    if (folder->Result != COMPARE_BOTH_FOLDERS)
        return share;
    share = CountLevel(folder->Children, leftSide);
    // A pair of empty folders the user acts on as a whole.
    if (leftSide && !folder->Children && folder->Action != ACTION_NONE && folder->Action != ACTION_EXCLUDED)
        share.Diffs = 1;
    folder->DiffCount = share.Diffs;
    folder->ExcludedCount = share.LeftOutFiles;
    // What lies on the right counts on the left folder of the pair too.
    if (!leftSide && folder->Match && folder->Match->IsFolder())
        folder->Match->DiffCount += share.Diffs;
    return share;
}

SShare CountLevel(SFileItemVector* items, bool leftSide)
{
    SShare level;
    if (!items)
        return level;
    for (SFileItem* raw : *items) {
        SSyncItem* item = AsSync(raw);
        if (item->IsFolder()) {
            const SShare share = CountFolder(item, leftSide);
            level.Diffs += share.Diffs;
            level.LeftOutFiles += share.LeftOutFiles;
        } else {
            level.Diffs += FileDifference(item, leftSide);
            level.LeftOutFiles += !HeldBack(item) && LeftOutOfTheRun(item) ? 1 : 0;
        }
    }
    return level;
}

void TakeDecisionOf(const SSyncItem* folder)
{
    if (!folder->Children)
        return;
    for (SFileItem* raw : *folder->Children) {
        SSyncItem* child = AsSync(raw);
        if (child->Result == COMPARE_NOT_COMPARED) {
            child->Result = folder->Result;
            child->Side = folder->Side;
            if (!child->IsExcluded())
                child->Action = folder->Action;
        }
        if (child->IsFolder())
            TakeDecisionOf(child);
    }
}

}  // namespace

void TakeFolderDecisions(SFileItemVector& items)
{
    for (SFileItem* raw : items) {
        SSyncItem* item = AsSync(raw);
        if (!item->IsFolder())
            continue;
        if (item->Result != COMPARE_BOTH_FOLDERS)
            TakeDecisionOf(item);
        else if (item->Children)
            TakeFolderDecisions(*item->Children);
    }
}

bool LeftOutOfTheRun(const SSyncItem* item)
{
    return item->IsExcluded() && item->Hold == HOLD_NONE && !(item->Match && item->Match->Hold != HOLD_NONE);
}

void RecountDifferences(SFileItemVector& left, SFileItemVector& right, SSyncCounters& counters)
{
    // The left tree first: the right pass adds to the left folders of pairs.
    counters.DiffCount = CountLevel(&left, true).Diffs;
    counters.DiffCount += CountLevel(&right, false).Diffs;
}
