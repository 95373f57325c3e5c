/*
 * Turns a compared item and its match on the other side into the tab-separated text of one tree
 * row. ResultRowText drives the work and fills the columns in order, with Pair and FormatModified
 * joining the values of both sides. The held-back text number, -1 for none, steers two columns at
 * once: it replaces the state and blanks the action. The functions keep no state of their own and
 * only read the items.
 */
#include "FrameSyncResultTexts.h"

#include "FormatSize.h"
#include "HeldBackText.h"
#include "LangStrings.h"
#include "SyncItem.h"
#include "TimeFormat.h"

namespace {

const wchar_t kNone[] = L"-";
const wchar_t kBar[] = L" | ";

std::wstring TimeText(const FILETIME& time)
{
    SYSTEMTIME utc;
    // A zero time is valid and shows as the year 1601; only a value the conversion rejects becomes
    // "-".
    if (!FileTimeToSystemTime(&time, &utc))
        return kNone;
    STextBuffer buffer(128);
    return FormatSystemTime(utc, buffer);
}

std::wstring Hex(uint32_t value)
{
    wchar_t text[16];
    swprintf(text, 16, L"%X", value);
    return text;
}

// "mine | theirs" with the item's own side first: a right-tree item
// without a match shows "-" on the left.
std::wstring Pair(const SSyncItem* item, const std::wstring& mine, const std::wstring& theirs)
{
    if (item->Match)
        return mine + kBar + theirs;
    // One operand must be a std::wstring, as two plain character arrays cannot be added.
    return item->IsLeft() ? mine + kBar + kNone : kNone + std::wstring(kBar) + mine;
}

uint8_t MatchAction(const SSyncItem* item) { return item->Match ? item->Match->Action : uint8_t(ACTION_NONE); }

}  // namespace

int32_t OwnHeldBackText(const SSyncItem* item)
{
    int32_t text = HeldBackTextNumber(item->Hold);
    // The item's own reason wins; the match is asked only when there is none.
    if (text == -1 && item->Match)
        text = HeldBackTextNumber(item->Match->Hold);
    return text;
}

std::wstring ActionText(const SSyncItem* item, bool heldBack)
{
    if (heldBack)
        return kNone;
    switch (item->Action) {
    case ACTION_NONE:
        if (item->IsFolder())
            return L" ";
        // One row stands for both files, so an item without an action shows the copy its match
        // carries.
        return MatchAction(item) == ACTION_COPY_TO_LEFT ? L"- | \x00AB" : kNone;
    case ACTION_COPY_TO_RIGHT:
        return L"\x00BB | -";
    case ACTION_COPY_TO_LEFT:
        return L"- | \x00AB";
    case ACTION_DELETE_LEFT:
        // Two one-sided deletions of a pair read as "x | x", like ACTION_DELETE_BOTH.
        return MatchAction(item) == ACTION_DELETE_RIGHT ? L"x | x" : L"x | -";
    case ACTION_DELETE_RIGHT:
        return MatchAction(item) == ACTION_DELETE_LEFT ? L"x | x" : L"- | x";
    case ACTION_DELETE_BOTH:
        return L"x | x";
    case ACTION_EXCLUDED:
        return GetLangString(TEXT_EXCEPTION);
    default:
        return L"";
    }
}

int32_t StateTextNumber(const SSyncItem* item, int32_t heldText)
{
    if (heldText != -1)
        return heldText;
    switch (item->Result) {
    case COMPARE_FOLDER_LEFT_FILE_RIGHT:
        return TEXT_CONFLICT_FILE_ON_RIGHT;
    case COMPARE_FILE_LEFT_FOLDER_RIGHT:
        return TEXT_CONFLICT_FOLDER_ON_RIGHT;
    case COMPARE_CRC_DIFFERENT:
        if (!item->IsFolder())
            return TEXT_CRC_DIFFERENT;
        break;
    case COMPARE_BOTH_FOLDERS:
        if (item->IsFolder() && item->DiffCount != 0)
            return 79;  // "Different"
        break;
    default:
        break;
    }
    // Negative results have no text and must not reach the sum below.
    if (item->Result < 0)
        return -1;
    // The result is an offset into the side's run of texts: 2 on a left item gives TEXT_LEFT_ONLY
    // + 2. Both runs must therefore follow the order of the compare results.
    return item->Result + (item->IsLeft() ? TEXT_LEFT_ONLY : TEXT_RIGHT_ONLY);
}

std::wstring FormatModified(const FILETIME& time, const FILETIME* matchTime, bool left)
{
    const std::wstring mine = TimeText(time);
    const std::wstring theirs = matchTime ? TimeText(*matchTime) : std::wstring(kNone);
    return left ? mine + kBar + theirs : theirs + kBar + mine;
}

std::wstring ResultRowText(const SSyncItem* item, int32_t heldText)
{
    const bool folder = item->IsFolder();
    const SSyncItem* match = item->Match;
    std::wstring row = item->Name;
    // Each tab is added even when its cell is empty; otherwise later cells would slip out of their
    // ESyncResultColumn position.
    row += L'\t';
    if (folder)
        row += std::to_wstring(item->DiffCount);
    row += L'\t';
    row += Pair(item, SizeText(item->Size), match ? SizeText(match->Size) : std::wstring());
    row += L'\t';
    if (folder)
        row += Pair(item, std::to_wstring(item->FileCount), match ? std::to_wstring(match->FileCount) : std::wstring());
    row += L'\t';
    row += FormatModified(item->LastWrite, match ? &match->LastWrite : nullptr, item->IsLeft());
    row += L'\t';
    const int32_t state = StateTextNumber(item, heldText);
    if (state != -1)
        row += GetLangString(state);
    row += L'\t';
    row += ActionText(item, heldText != -1);
    row += L'\t';
    if (!folder && item->HasCrc())
        row += Pair(item, Hex(item->Crc), match ? Hex(match->Crc) : std::wstring());
    row += L'\t';
    return row;
}
