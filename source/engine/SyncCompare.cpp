#include "SyncCompare.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "DeletionGuard.h"
#include "Fnv1a.h"
#include "LangStrings.h"
#include "TemporaryName.h"
#include "TextConvert.h"
#include "WalkFolder.h"

namespace {

// Times at most this far apart are the same time: a server or file system
// that keeps whole seconds cuts up to 9 999 999 units off a time.
const int64_t kSameTimeUnits = 9999999;
const int64_t kUnitsPerSecond = 10000000;
const int32_t kInvalidRegexText = 158;  // "Invalid Regex"

// The span a listed time stands for: it lies somewhere in the span that
// starts with it.
int64_t PrecisionSpan(uint8_t precision)
{
    switch (precision) {
    case TIME_SECONDS:
        return kUnitsPerSecond;
    case TIME_MINUTES:
        return 60 * kUnitsPerSecond;
    case TIME_DAYS:
        return 24 * 3600 * kUnitsPerSecond;
    default:
        return 0;
    }
}

// How far after an item's time the same moment may lie: to the end of its
// listed span, and at least as far as a side that keeps whole seconds cuts.
int64_t SameTimeReach(const SSyncItem* item)
{
    const int64_t span = PrecisionSpan(item->TimePrecision);
    return span > kSameTimeUnits ? span - 1 : kSameTimeUnits;
}

// Two times that may be the same moment: their spans meet.
bool TimesAgree(const SSyncItem* a, const SSyncItem* b)
{
    const int64_t timeA = static_cast<int64_t>(a->LastWrite64());
    const int64_t timeB = static_cast<int64_t>(b->LastWrite64());
    return timeA - timeB <= SameTimeReach(b) && timeB - timeA <= SameTimeReach(a);
}

// A time listed coarser than the second (a LIST line's minute or day): the
// same span may hold either file's real time. Times to the second or finer
// tell a same-time pair by size, as file systems and SFTP do.
bool ListedCoarserThanASecond(const SSyncItem* file)
{
    return file->TimePrecision == TIME_MINUTES || file->TimePrecision == TIME_DAYS;
}

// The part of a compare path below its side's root, without a leading '\\'.
std::wstring RelativeTo(const std::wstring& root, const std::wstring& path)
{
    size_t start = path.size() > root.size() ? root.size() : path.size();
    while (start < path.size() && path[start] == L'\\') ++start;
    return path.substr(start);
}

// An item one of the task's exceptions leaves out: the run leaves it as it
// is, so it is no difference. (A pair the scan held back on either side is
// excluded too, but it is a difference left undone.)
bool LeftOutByException(const SSyncItem* item)
{
    return item->IsExcluded() && item->Hold == HOLD_NONE && !(item->Match && item->Match->Hold != HOLD_NONE);
}

// The two sides of a file-and-folder conflict know each other, so that the
// apply can clear the folder that stands in the file's way item by item.
void LinkConflict(SSyncItem* item, SSyncItem* other)
{
    item->Match = other;
    other->Match = item;
}

// A path as its side writes it: a local one with backslashes, a remote one
// as its connector joins names.
std::wstring SidePath(const std::wstring& folder, const CItemName& name, CCloud* connection)
{
    if (!connection)
        return CExceptionMatcher::FullPath(folder, name);
    std::wstring path = folder;
    return connection->JoinPath(path, name);
}

// The report of entries of one folder whose names the task's sides cannot
// tell apart.
std::wstring NameClashText(const std::vector<std::wstring>& paths, bool equalNames)
{
    std::wstring text = equalNames ? L"Not synced, equal names:" : L"Not synced, names that differ only in case:";
    for (size_t i = 0; i < paths.size(); ++i) {
        text += i == 0 ? L" \"" : (i + 1 == paths.size() ? L" and \"" : L", \"");
        text += paths[i] + L"\"";
    }
    return text;
}

void ReportInvalidPattern(const SException& exception, void* engine)
{
    static_cast<CEnumFiles*>(engine)->OnError(std::wstring(GetLangString(kInvalidRegexText)) + L": " +
                                                  exception.Pattern,
                                              0);
}

}  // namespace

// The other side's items of one level by name, compared case-insensitively
// (names equal once ToUpperText maps them) or, where both sides of the task
// tell such names apart, character by character: for each name the first
// item in vector order, the first file and the first folder. The same
// answers as a search from the start of the vector.
// Plain ASCII names, most names, are folded character by character as they
// are hashed and compared, so that building and asking the index allocates
// nothing per name; other names are mapped by ToUpperText once.
// The index lives in the run's arena and gives its memory back when it goes;
// indexes of nested levels come and go in order.
class CSyncCompare::CNameIndex {
public:
    CNameIndex(SFileItemVector* items, CItemArena& arena, bool foldCase)
        : m_arena(arena), m_mark(arena.Mark()), m_foldCase(foldCase)
    {
        if (!items || items->empty())
            return;
        size_t slots = 16;
        while (slots < items->size() * 2)
            slots <<= 1;
        m_slots = Take<int>(slots);
        m_slotCount = slots;
        for (size_t i = 0; i < slots; ++i)
            m_slots[i] = -1;
        m_entries = Take<SEntry>(items->size());
        for (SFileItem* raw : *items) {
            SSyncItem* item = AsSync(raw);
            const CItemName& name = item->Name;
            SKey key;
            if (!m_foldCase || IsAscii(name.data(), name.size())) {
                key = KeyOf(name.data(), name.size(), m_foldCase);
            } else {
                const std::wstring mapped = ToUpperText(name.str());
                const wchar_t* kept = m_arena.CopyText(mapped.data(), mapped.size());
                if (!kept)
                    throw std::bad_alloc();
                key = KeyOf(kept, mapped.size(), false);
            }
            SEntry* entry = Lookup(key);
            if (!entry) {
                entry = new (&m_entries[m_entryCount++]) SEntry();
                entry->Key = key;
                m_slots[SlotFor(key)] = static_cast<int>(m_entryCount - 1);
            } else {
                m_sharedNames = true;
            }
            ++entry->Count;
            if (!entry->First)
                entry->First = item;
            SSyncItem*& ofKind = item->IsFolder() ? entry->Folder : entry->File;
            if (!ofKind)
                ofKind = item;
        }
    }

    ~CNameIndex() { m_arena.Rewind(m_mark); }
    CNameIndex(const CNameIndex&) = delete;
    CNameIndex& operator=(const CNameIndex&) = delete;

    // The first item of this name; with a kind, the first of that kind.
    SSyncItem* Find(const CItemName& name) const
    {
        const SEntry* entry = Ask(name);
        return entry ? entry->First : nullptr;
    }
    // Find for each item of the level being compared against the index,
    // noting whether two of them share a name.
    SSyncItem* FindCounterpart(const CItemName& name) const
    {
        const SEntry* entry = Ask(name);
        if (!entry)
            return nullptr;
        if (entry->Asked)
            m_sharedNames = true;
        entry->Asked = true;
        return entry->First;
    }
    // No two names the same (once folded) among the indexed items, nor
    // among the items FindCounterpart was asked for.
    bool NamesUnique() const { return !m_sharedNames; }
    SSyncItem* FindOfKind(const CItemName& name, bool folder) const
    {
        const SEntry* entry = Ask(name);
        return entry ? (folder ? entry->Folder : entry->File) : nullptr;
    }
    // The indexed items (items: the indexed vector) that share their name
    // with another of them, a group for each name, in the order of the
    // groups' first items.
    std::vector<std::vector<SSyncItem*>> SharedNameGroups(const SFileItemVector& items) const
    {
        std::vector<std::vector<SSyncItem*>> groups;
        if (!m_sharedNames)
            return groups;
        std::vector<int> groupOfEntry(m_entryCount, -1);
        for (SFileItem* raw : items) {
            const SEntry* entry = Ask(raw->Name);
            if (!entry || entry->Count < 2)
                continue;
            int& group = groupOfEntry[static_cast<size_t>(entry - m_entries)];
            if (group < 0) {
                group = static_cast<int>(groups.size());
                groups.emplace_back();
            }
            groups[static_cast<size_t>(group)].push_back(AsSync(raw));
        }
        return groups;
    }

private:
    // A name as the index sees it: its characters, folded as ASCII or
    // already mapped, and the hash of the folded form.
    struct SKey {
        const wchar_t* Text = nullptr;
        size_t Length = 0;
        bool FoldAscii = false;
        size_t Hash = 0;
    };
    struct SEntry {
        SKey Key;
        SSyncItem* First = nullptr;
        SSyncItem* File = nullptr;
        SSyncItem* Folder = nullptr;
        uint32_t Count = 0;  // indexed items of this name
        mutable bool Asked = false;  // by FindCounterpart
    };

    static wchar_t Fold(wchar_t c, bool foldAscii)
    {
        return foldAscii && c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    }

    static bool IsAscii(const wchar_t* text, size_t length)
    {
        for (size_t i = 0; i < length; ++i)
            if (text[i] >= 0x80)
                return false;
        return true;
    }

    // The key of a plain ASCII name (foldAscii), or of a name already mapped
    // by ToUpperText; the text must outlive the key.
    static SKey KeyOf(const wchar_t* text, size_t length, bool foldAscii)
    {
        SKey key;
        key.Text = text;
        key.Length = length;
        key.FoldAscii = foldAscii;
        uint64_t hash = kFnv1aStart;
        for (size_t i = 0; i < key.Length; ++i)
            hash = Fnv1aStep(hash, static_cast<uint16_t>(Fold(key.Text[i], foldAscii)));
        key.Hash = static_cast<size_t>(hash);
        return key;
    }

    static bool SameName(const SKey& a, const SKey& b)
    {
        if (a.Hash != b.Hash || a.Length != b.Length)
            return false;
        for (size_t i = 0; i < a.Length; ++i)
            if (Fold(a.Text[i], a.FoldAscii) != Fold(b.Text[i], b.FoldAscii))
                return false;
        return true;
    }

    // The slot holding the key, or the empty slot where it belongs.
    size_t SlotFor(const SKey& key) const
    {
        const size_t mask = m_slotCount - 1;
        size_t slot = key.Hash & mask;
        while (m_slots[slot] >= 0 && !SameName(m_entries[static_cast<size_t>(m_slots[slot])].Key, key))
            slot = (slot + 1) & mask;
        return slot;
    }

    const SEntry* Lookup(const SKey& key) const
    {
        const int at = m_slots[SlotFor(key)];
        return at >= 0 ? &m_entries[static_cast<size_t>(at)] : nullptr;
    }
    SEntry* Lookup(const SKey& key) { return const_cast<SEntry*>(static_cast<const CNameIndex*>(this)->Lookup(key)); }

    const SEntry* Ask(const CItemName& name) const
    {
        if (m_entryCount == 0)
            return nullptr;
        if (!m_foldCase || IsAscii(name.data(), name.size()))
            return Lookup(KeyOf(name.data(), name.size(), m_foldCase));
        const std::wstring mapped = ToUpperText(name.str());
        return Lookup(KeyOf(mapped.data(), mapped.size(), false));
    }

    // Room for count records of T in the arena.
    template <typename T>
    T* Take(size_t count)
    {
        void* place = m_arena.Allocate(count * sizeof(T), alignof(T));
        if (!place)
            throw std::bad_alloc();
        return static_cast<T*>(place);
    }

    CItemArena& m_arena;
    const CItemArena::SMark m_mark;
    const bool m_foldCase;
    int* m_slots = nullptr;  // index into m_entries, -1 for an empty slot
    size_t m_slotCount = 0;
    SEntry* m_entries = nullptr;  // room for every item: never moves while filled
    size_t m_entryCount = 0;
    mutable bool m_sharedNames = false;
};

CSyncCompare::CSyncCompare(const SSyncTask& task, CEnumFiles& engine, SSyncCounters& counters,
                           CCloud* leftConnection, CCloud* rightConnection)
    : m_task(task), m_engine(engine), m_counters(counters),
      m_exceptions(task.Exceptions, &ReportInvalidPattern, &engine), m_leftConnection(leftConnection),
      m_rightConnection(rightConnection),
      m_foldCase(!leftConnection || !rightConnection || !leftConnection->NamesCaseSensitive() ||
                 !rightConnection->NamesCaseSensitive()),
      m_conflictsApplied(!leftConnection && !rightConnection)
{
}

bool CSyncCompare::Compare(SFileItemVector& left, SFileItemVector& right, const std::wstring& leftPath,
                           const std::wstring& rightPath)
{
    m_uniqueLevels.clear();
    m_leftRoot = leftPath;
    m_rightRoot = rightPath;
    m_otherRelative.clear();
    if (!HoldNameClashes(leftPath, &left, m_leftConnection) || !HoldNameClashes(rightPath, &right, m_rightConnection) ||
        !HoldReservedNames(leftPath, &left, m_leftConnection, m_task.RightKind) ||
        !HoldReservedNames(rightPath, &right, m_rightConnection, m_task.LeftKind))
        return false;
    bool compared = CompareLevel(leftPath, &left, &right, nullptr, kSideLeft);
    if (compared) {
        std::sort(m_uniqueLevels.begin(), m_uniqueLevels.end());
        compared = CompareLevel(rightPath, &right, &left, nullptr, kSideRight);
    }
    if (compared) {
        GuardServerDeletions(left, leftPath, true);
        GuardServerDeletions(right, rightPath, false);
    }
    m_uniqueLevels.clear();
    m_uniqueLevels.shrink_to_fit();
    // A cancel fails the compare even when it came between two looks.
    return compared && !m_engine.IsCancelled();
}

bool CSyncCompare::IsExcluded(const std::wstring& folderPath, const std::wstring& name) const
{
    return m_exceptions.Matches(folderPath, name);
}

bool CSyncCompare::CompareLevel(const std::wstring& folderPath, SFileItemVector* items, SFileItemVector* others,
                                SSyncItem* parent, uint8_t side)
{
    if (!items)
        return true;
    // Where the first pass found no two names the same on either side of
    // this level pair and of every pair above it, it has matched every item
    // of the other side that has a counterpart, and nothing since has changed
    // those matches: the second pass takes each item's match instead of
    // looking its name up again.
    const size_t firstLevelBelow = m_uniqueLevels.size();
    const bool matched = side == kSideRight && others &&
                         std::binary_search(m_uniqueLevels.begin(), m_uniqueLevels.end(), SLevelPair(items, others));
    std::optional<CNameIndex> index;
    if (!matched)
        index.emplace(others, m_engine.Arena(), m_foldCase);
    for (SFileItem* raw : *items) {
        if (m_engine.IsCancelled())
            return false;
        SSyncItem* item = AsSync(raw);
        CompareItem(folderPath, item, index ? &*index : nullptr, parent, side);
        // Below an excluded or held-back pair nothing is compared: the pair
        // and everything below both are out of every action.
        if (item->Result == COMPARE_BOTH_FOLDERS && !item->IsExcluded()) {
            const size_t otherLength = m_otherRelative.size();
            if (item->Match)
                m_otherRelative = CExceptionMatcher::FullPath(m_otherRelative, item->Match->Name);
            const bool goOn = CompareLevel(CExceptionMatcher::FullPath(folderPath, item->Name), item->Children,
                                           item->Match ? item->Match->Children : nullptr, item, side);
            m_otherRelative.resize(otherLength);
            if (!goOn)
                return false;
        }
        if (item->IsFolder()) {
            if (LeftOutByException(item))
                item->DiffCount = 0;
            AddFolderCounts(item, parent);
        }
        if (!parent)
            (side == kSideLeft ? m_counters.LeftTotal : m_counters.RightTotal) += item->Size;
    }
    if (side == kSideLeft) {
        if (!index->NamesUnique()) {
            // Two folders of one name here may both have been paired with the
            // other side's folder: the levels below are looked up again too.
            m_uniqueLevels.resize(firstLevelBelow);
        } else if (others) {
            try {
                m_uniqueLevels.emplace_back(others, items);
            } catch (const std::bad_alloc&) {
                // The second pass looks the names up.
            }
        }
    }
    return true;
}

void CSyncCompare::CompareItem(const std::wstring& folderPath, SSyncItem* item, const CNameIndex* index,
                               SSyncItem* parent, uint8_t side)
{
    item->Side = side;
    const uint8_t otherSide = side == kSideLeft ? kSideRight : kSideLeft;
    // Without an index the names of the level pair are unique: the match is
    // the item of the same name.
    SSyncItem* other = index ? index->FindCounterpart(item->Name) : item->Match;

    // What the scan did not see in whole is never acted on, on either side.
    if (item->Hold != HOLD_NONE || (other && other->Hold != HOLD_NONE)) {
        HoldBack(item, other, otherSide);
        CountHeldBack(item, other, parent);
        return;
    }

    if (!m_exceptions.Empty() && !item->IsExcluded() && IsExcluded(folderPath, item->Name)) {
        SSyncItem* same = index ? index->FindOfKind(item->Name, item->IsFolder())
                                : (other && other->IsFolder() == item->IsFolder() ? other : nullptr);
        if (same) {
            item->Match = same;
            same->Match = item;
            if (item->IsFolder())
                LinkMatches(item->Children, same->Children);
        }
        // An exception keeps the item and its counterpart on the other side
        // out of every action: nothing is copied over or deleted beside it.
        ExcludeTree(item);
        if (same) {
            same->Side = otherSide;
            ExcludeTree(same);
        }
    }

    // A file compared in the first pass as the match of a left file.
    if (!item->IsFolder() && item->Result != COMPARE_NOT_COMPARED) {
        ApplyFileRules(item, parent);
        return;
    }

    if (!other) {
        HoldWhatTheOtherSideCannotHold(folderPath, item, side);
        if (item->Hold != HOLD_NONE) {
            HoldBack(item, nullptr, otherSide);
            CountHeldBack(item, nullptr, parent);
            return;
        }
        item->Result = COMPARE_ONE_SIDE_ONLY;
        if (!item->IsFolder()) {
            ApplyFileRules(item, parent);
            return;
        }
        if (item->Children) {
            const std::wstring path = CExceptionMatcher::FullPath(folderPath, item->Name);
            if (!m_exceptions.Empty())
                MarkExcluded(path, *item->Children, item);
            HoldBackInside(item->Children, side);
        }
        // Its files that no exception leaves out, and at least the folder.
        item->DiffCount = AtLeastOne(item->FileCount - item->ExcludedCount);
        ApplyFolderRules(item);
        return;
    }

    if (item->IsFolder() && other->IsFolder()) {
        item->Result = other->Result = COMPARE_BOTH_FOLDERS;
        other->Side = otherSide;
        item->Match = other;
        other->Match = item;
        return;
    }
    if (!item->IsFolder() && other->IsFolder()) {
        other->Result = COMPARE_FILE_LEFT_FOLDER_RIGHT;
        other->Side = otherSide;
        LinkConflict(item, other);
        HoldBackInside(other->Children, otherSide);
        other->DiffCount = AtLeastOne(other->FileCount);
        ApplyFolderRules(other);
        item->Result = COMPARE_FILE_LEFT_FOLDER_RIGHT;
        ApplyFileRules(item, parent);
        return;
    }
    if (item->IsFolder() && !other->IsFolder()) {
        if (other->Result != COMPARE_NOT_COMPARED)
            return;  // the first pass decided this pair
        other->Result = COMPARE_FOLDER_LEFT_FILE_RIGHT;
        other->Side = otherSide;
        LinkConflict(item, other);
        HoldBackInside(item->Children, side);
        item->Result = COMPARE_FOLDER_LEFT_FILE_RIGHT;
        item->DiffCount = AtLeastOne(item->FileCount);
        ApplyFolderRules(item);
        return;
    }

    other->Side = otherSide;
    item->Match = other;
    other->Match = item;
    int8_t result = CompareFiles(item, other);
    if ((result == COMPARE_LEFT_LARGER || result == COMPARE_RIGHT_LARGER) &&
        (ListedCoarserThanASecond(item) || ListedCoarserThanASecond(other)))
        result = DecideUnsureTimes(folderPath, item, other, result);
    item->Result = other->Result = result;
    if (result != COMPARE_EQUAL)
        ApplyFileRules(item, parent);
}

int8_t CSyncCompare::DecideUnsureTimes(const std::wstring& folderPath, SSyncItem* item, SSyncItem* other,
                                       int8_t result)
{
    // Asked only where a copy would otherwise replace a file on a guess.
    const std::wstring relative = RelativeTo(item->IsLeft() ? m_leftRoot : m_rightRoot, folderPath);
    const bool left = item->IsLeft();
    if (AskTimeToTheSecond(item, left, relative) | AskTimeToTheSecond(other, !left, m_otherRelative)) {
        result = CompareFiles(item, other);
        if (result != COMPARE_LEFT_LARGER && result != COMPARE_RIGHT_LARGER)
            return result;
    }
    // Both times to the second now: of one second, the larger file wins, as
    // wherever sides give seconds. Rules that do the same whichever file is
    // newer need not know which one is.
    if ((!ListedCoarserThanASecond(item) && !ListedCoarserThanASecond(other)) ||
        m_task.RuleNewerLeft == m_task.RuleNewerRight)
        return result;
    item->Hold = other->Hold = HOLD_TIMES_UNSURE;
    ExcludeTree(item);
    ExcludeTree(other);
    m_engine.OnError(CExceptionMatcher::FullPath(folderPath, item->Name) +
                         L": both sides give it the same time and other sizes, so which is newer cannot be "
                         L"told; neither replaces the other",
                     0);
    return result;
}

bool CSyncCompare::AskTimeToTheSecond(SSyncItem* file, bool left, const std::wstring& relativeFolder)
{
    if (!AskExactTime || !ListedCoarserThanASecond(file))
        return false;
    FILETIME time;
    if (!AskExactTime(left, relativeFolder, file->Name.str(), time))
        return false;
    file->LastWrite = time;
    file->TimePrecision = TIME_SECONDS;
    return true;
}

int8_t CSyncCompare::CompareFiles(const SSyncItem* a, const SSyncItem* b) const
{
    // A CRC that was not computed (0) never makes two files equal.
    const bool bothCrcs = a->HasCrc() && b->HasCrc();
    if (m_task.CompareCRC && bothCrcs && a->Crc == b->Crc)
        return COMPARE_EQUAL;

    const int64_t timeA = static_cast<int64_t>(a->LastWrite64());
    const int64_t timeB = static_cast<int64_t>(b->LastWrite64());
    const int64_t apart = timeA > timeB ? timeA - timeB : timeB - timeA;
    // Times less than a whole second apart are the same time: file systems
    // and servers store them at different resolutions. A time listed to the
    // minute or the day is the same as any time in that minute or day.
    if (!TimesAgree(a, b)) {
        // Within the task's tolerance only files of the same size can be
        // equal. Files of different sizes really differ, and their times
        // decide: an older file never replaces a newer edit because of the
        // tolerance.
        const bool tolerated =
            m_task.TolerateTimeDiff && apart <= static_cast<int64_t>(m_task.TimeTolerance) * kUnitsPerSecond;
        if (!tolerated || a->Size != b->Size)
            return timeB < timeA ? COMPARE_LEFT_NEWER : COMPARE_RIGHT_NEWER;
    }
    if (a->Size == b->Size) {
        if ((m_task.CompareCRC || m_task.VerifyCRC) && bothCrcs && a->Crc != b->Crc)
            return COMPARE_CRC_DIFFERENT;
        return COMPARE_EQUAL;
    }
    return b->Size > a->Size ? COMPARE_RIGHT_LARGER : COMPARE_LEFT_LARGER;
}

void CSyncCompare::ApplyFileRules(SSyncItem* item, SSyncItem* parent)
{
    const bool left = item->IsLeft();
    const bool excluded = item->IsExcluded();
    SSyncItem* pair = item->Match;
    bool difference = false;
    int64_t toRight = 0;
    int64_t toLeft = 0;
    switch (item->Result) {
    case COMPARE_ONE_SIDE_ONLY:
        difference = true;
        if (excluded)
            break;
        if (left) {
            if (m_task.RuleOnlyLeft == ACTION_COPY_TO_RIGHT) {
                item->Action = ACTION_COPY_TO_RIGHT;
                toRight = item->Size;
            } else if (m_task.RuleOnlyLeft == ACTION_DELETE_LEFT && m_task.DeleteType != kDeleteNone) {
                item->Action = ACTION_DELETE_LEFT;
            }
        } else {
            if (m_task.RuleOnlyRight == ACTION_COPY_TO_LEFT) {
                item->Action = ACTION_COPY_TO_LEFT;
                toLeft = item->Size;
            } else if (m_task.RuleOnlyRight == ACTION_DELETE_RIGHT && m_task.DeleteType != kDeleteNone) {
                item->Action = ACTION_DELETE_RIGHT;
            }
        }
        break;
    case COMPARE_LEFT_NEWER:
    case COMPARE_LEFT_LARGER:
    case COMPARE_RIGHT_NEWER:
    case COMPARE_RIGHT_LARGER: {
        // A pair is judged on its left file.
        if (!left || !pair)
            break;
        difference = true;
        if (excluded || pair->IsExcluded())
            break;
        const bool leftWins = item->Result == COMPARE_LEFT_NEWER || item->Result == COMPARE_LEFT_LARGER;
        const uint8_t rule = leftWins ? m_task.RuleNewerLeft : m_task.RuleNewerRight;
        if (rule == ACTION_COPY_TO_RIGHT) {
            item->Action = pair->Action = ACTION_COPY_TO_RIGHT;
            toRight = item->Size - pair->Size;
        } else if (rule == ACTION_COPY_TO_LEFT) {
            item->Action = pair->Action = ACTION_COPY_TO_LEFT;
            toLeft = pair->Size - item->Size;
        }
        break;
    }
    case COMPARE_FILE_LEFT_FOLDER_RIGHT:
    case COMPARE_FOLDER_LEFT_FILE_RIGHT:
        if (left) {
            difference = true;
            if (!excluded && m_conflictsApplied && m_task.RuleOnlyLeft == ACTION_COPY_TO_RIGHT) {
                item->Action = ACTION_COPY_TO_RIGHT;
                toRight = item->Size;
            }
        } else if (!excluded && m_conflictsApplied && m_task.RuleOnlyRight == ACTION_COPY_TO_LEFT &&
                   m_task.RuleOnlyLeft != ACTION_COPY_TO_RIGHT) {
            item->Action = ACTION_COPY_TO_LEFT;
            toLeft = item->Size;
        }
        break;
    case COMPARE_CRC_DIFFERENT:
        difference = left;
        break;
    default:
        break;
    }

    // A pair is left out when either file is.
    const bool pairResult = item->Result != COMPARE_ONE_SIDE_ONLY && item->Result != COMPARE_FILE_LEFT_FOLDER_RIGHT &&
                            item->Result != COMPARE_FOLDER_LEFT_FILE_RIGHT;
    if (LeftOutByException(item) || (pairResult && pair && LeftOutByException(pair)))
        difference = false;
    if (parent) {
        if (difference) {
            ++parent->DiffCount;
            // A lonely right file counts on the left folder of the pair too.
            if (!left && item->Result == COMPARE_ONE_SIDE_ONLY && parent->Match)
                ++parent->Match->DiffCount;
        }
        parent->TransferBytes += toRight + toLeft;
    } else {
        if (difference)
            ++m_counters.DiffCount;
        m_counters.BytesToRight += toRight;
        m_counters.BytesToLeft += toLeft;
    }
}

void CSyncCompare::ApplyFolderRules(SSyncItem* folder)
{
    if (folder->IsExcluded())
        return;
    const bool left = folder->IsLeft();
    const bool worthIt = folder->HasChildren() || m_task.EmptyFolders;
    const bool mayDelete = m_task.DeleteType != kDeleteNone && worthIt;
    if (folder->Result == COMPARE_ONE_SIDE_ONLY) {
        const uint8_t rule = left ? m_task.RuleOnlyLeft : m_task.RuleOnlyRight;
        const uint8_t copy = left ? ACTION_COPY_TO_RIGHT : ACTION_COPY_TO_LEFT;
        const uint8_t remove = left ? ACTION_DELETE_LEFT : ACTION_DELETE_RIGHT;
        if (rule == copy) {
            folder->TransferBytes = folder->Size - folder->ExcludedBytes;
            if (worthIt)
                folder->Action = copy;
        } else if (rule == remove && mayDelete) {
            folder->Action = remove;
        }
        return;
    }
    // A conflict of a file and a folder of the same name; the apply clears
    // the way only between two local sides.
    if (!m_conflictsApplied)
        return;
    if (left && m_task.RuleOnlyLeft == ACTION_COPY_TO_RIGHT)
        folder->Action = ACTION_COPY_TO_RIGHT;
    else if (!left && m_task.RuleOnlyRight == ACTION_COPY_TO_LEFT && m_task.RuleOnlyLeft != ACTION_COPY_TO_RIGHT)
        folder->Action = ACTION_COPY_TO_LEFT;
}

void CSyncCompare::AddFolderCounts(SSyncItem* folder, SSyncItem* parent)
{
    if (!parent) {
        m_counters.DiffCount += folder->DiffCount;
        (folder->IsLeft() ? m_counters.BytesToRight : m_counters.BytesToLeft) += folder->TransferBytes;
        return;
    }
    for (SSyncItem* target : {parent, folder->IsLeft() ? nullptr : parent->Match}) {
        if (!target)
            continue;
        target->DiffCount += folder->DiffCount;
        target->TransferBytes += folder->TransferBytes;
    }
    parent->ExcludedBytes += folder->ExcludedBytes;
    parent->ExcludedCount += folder->ExcludedCount;
}

void CSyncCompare::MarkExcluded(const std::wstring& folderPath, SFileItemVector& items, SSyncItem* parent)
{
    for (SFileItem* raw : items) {
        SSyncItem* item = AsSync(raw);
        // What the scan held back is a difference left undone, whatever
        // an exception says (HoldBackInside keeps it out of every action).
        if (item->Hold != HOLD_NONE)
            continue;
        if (item->IsFolder()) {
            if (IsExcluded(folderPath, item->Name)) {
                item->Action = ACTION_EXCLUDED;
                item->ExcludedBytes += item->Size;
                item->ExcludedCount += item->FileCount;
            } else if (item->Children) {
                MarkExcluded(CExceptionMatcher::FullPath(folderPath, item->Name), *item->Children, item);
            }
            parent->ExcludedBytes += item->ExcludedBytes;
            parent->ExcludedCount += item->ExcludedCount;
        } else if (IsExcluded(folderPath, item->Name)) {
            item->Action = ACTION_EXCLUDED;
            item->Side = parent->Side;
            parent->ExcludedBytes += item->Size;
            ++parent->ExcludedCount;
        }
    }
}

void CSyncCompare::LinkMatches(SFileItemVector* items, SFileItemVector* others)
{
    if (!items || !others)
        return;
    const CNameIndex index(others, m_engine.Arena(), m_foldCase);
    for (SFileItem* raw : *items) {
        SSyncItem* item = AsSync(raw);
        SSyncItem* same = index.FindOfKind(item->Name, item->IsFolder());
        if (!same)
            continue;
        item->Match = same;
        same->Match = item;
        if (item->IsFolder())
            LinkMatches(item->Children, same->Children);
    }
}

void CSyncCompare::HoldBack(SSyncItem* item, SSyncItem* other, uint8_t otherSide)
{
    if (!other) {
        item->Result = COMPARE_ONE_SIDE_ONLY;
    } else {
        other->Side = otherSide;
        item->Match = other;
        other->Match = item;
        if (item->IsFolder() && other->IsFolder())
            item->Result = COMPARE_BOTH_FOLDERS;
        else if (item->IsFolder() != other->IsFolder())
            item->Result = item->IsFolder() == item->IsLeft() ? COMPARE_FOLDER_LEFT_FILE_RIGHT
                                                              : COMPARE_FILE_LEFT_FOLDER_RIGHT;
        else
            item->Result = item->IsLeft() ? CompareFiles(item, other) : CompareFiles(other, item);
        other->Result = item->Result;
        if (item->IsFolder() && other->IsFolder())
            LinkMatches(item->Children, other->Children);
        ExcludeTree(other);
    }
    ExcludeTree(item);
}

void CSyncCompare::CountHeldBack(SSyncItem* item, const SSyncItem* other, SSyncItem* parent)
{
    // A pair is counted once, on its left item; two files found equal need
    // nothing done.
    if (other && !item->IsLeft())
        return;
    if (!item->IsFolder() && item->Result == COMPARE_EQUAL)
        return;
    if (item->IsFolder()) {
        item->DiffCount = AtLeastOne(item->FileCount);  // carried up with the folder's counts
        return;
    }
    if (!parent) {
        ++m_counters.DiffCount;
        return;
    }
    ++parent->DiffCount;
    // A lonely right item counts on the left folder of the pair too.
    if (!item->IsLeft() && parent->Match)
        ++parent->Match->DiffCount;
}

void CSyncCompare::HoldBackInside(SFileItemVector* items, uint8_t side)
{
    if (!items)
        return;
    for (SFileItem* raw : *items) {
        SSyncItem* item = AsSync(raw);
        if (item->Hold != HOLD_NONE) {
            item->Side = side;
            item->Result = COMPARE_ONE_SIDE_ONLY;
            ExcludeTree(item);
        } else {
            HoldBackInside(item->Children, side);
        }
    }
}

bool CSyncCompare::HoldNameClashes(const std::wstring& path, SFileItemVector* items, CCloud* connection)
{
    if (!items)
        return true;
    if (m_engine.IsCancelled())
        return false;
    if (items->size() > 1) {
        const CNameIndex index(items, m_engine.Arena(), m_foldCase);
        for (const std::vector<SSyncItem*>& group : index.SharedNameGroups(*items)) {
            bool equal = true;
            for (const SSyncItem* item : group)
                equal = equal && item->Name == group.front()->Name;
            std::vector<std::wstring> paths;
            for (SSyncItem* item : group) {
                item->Hold = equal ? HOLD_SAME_NAME : HOLD_CASE_PAIR;
                paths.push_back(SidePath(path, item->Name, connection));
            }
            m_engine.OnError(NameClashText(paths, equal), 0);
        }
    }
    for (SFileItem* item : *items)
        if (item->IsFolder() && item->Hold == HOLD_NONE &&
            !HoldNameClashes(SidePath(path, item->Name, connection), item->Children, connection))
            return false;
    return true;
}

bool CSyncCompare::HoldReservedNames(const std::wstring& path, SFileItemVector* items, CCloud* connection,
                                     uint8_t otherKind)
{
    if (!items)
        return true;
    if (m_engine.IsCancelled())
        return false;
    for (SFileItem* item : *items) {
        if (item->Hold != HOLD_NONE)
            continue;
        if (item->IsFolder()) {
            if (!HoldReservedNames(SidePath(path, item->Name, connection), item->Children, connection, otherKind))
                return false;
        } else if (OwnFileOf(otherKind, item->Name.data(), item->Name.size()) != EOwnFile::None) {
            item->Hold = HOLD_RESERVED_NAME;
            m_engine.OnError(L"Not synced, a name the other side keeps for the program's own files: \"" +
                                 SidePath(path, item->Name, connection) + L"\"",
                             0);
        }
    }
    return true;
}

void CSyncCompare::GuardServerDeletions(SFileItemVector& items, const std::wstring& path, bool left)
{
    const uint8_t kind = left ? m_task.LeftKind : m_task.RightKind;
    CCloud* connection = left ? m_leftConnection : m_rightConnection;
    if (!connection || (kind != LOCATION_FTP && kind != LOCATION_SFTP) ||
        (left ? LeftFoldersIdentified : RightFoldersIdentified))
        return;
    HoldFoldersLikeKeptOnes(items, path, *connection, [this](const std::wstring& text) { m_engine.OnNotice(text); });
}

void CSyncCompare::HoldWhatTheOtherSideCannotHold(const std::wstring& folderPath, SSyncItem* item, uint8_t side)
{
    const bool left = side == kSideLeft;
    if (!(left ? m_leftConnection : m_rightConnection) || (left ? m_rightConnection : m_leftConnection))
        return;  // only a local side has a limit
    const std::wstring relative = RelativeTo(left ? m_leftRoot : m_rightRoot, folderPath);
    const std::wstring& otherRoot = left ? m_rightRoot : m_leftRoot;
    HoldTooLongBelow(relative.empty() ? otherRoot : JoinLocalPath(otherRoot, relative), item);
}

void CSyncCompare::HoldTooLongBelow(const std::wstring& otherFolder, SSyncItem* item)
{
    if (item->Hold != HOLD_NONE)
        return;
    const std::wstring path = JoinLocalPath(otherFolder, item->Name);
    if (path.size() > kMaxLocalPathLength) {
        item->Hold = HOLD_PATH_TOO_LONG;
        m_engine.OnError(path, ERROR_FILENAME_EXCED_RANGE);
        return;
    }
    if (item->Children)
        for (SFileItem* child : *item->Children)
            HoldTooLongBelow(path, AsSync(child));
}

void CSyncCompare::ExcludeTree(SSyncItem* item)
{
    item->Action = ACTION_EXCLUDED;
    if (!item->Children)
        return;
    for (SFileItem* raw : *item->Children) {
        AsSync(raw)->Side = item->Side;
        ExcludeTree(AsSync(raw));
    }
}
