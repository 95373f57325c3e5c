/*
 * Turns the bit mask of a drive arrival into bracketed tags and tests a task's two paths for such
 * a tag. Both sides of a comparison are lower-cased first, so a label's case never decides a
 * match.
 */
#include "DriveArrival.h"

#include <cwctype>

#include "TaskRecords.h"

namespace {

const int kDriveLetters = 26;

std::wstring Lower(const std::wstring& str)
{
    std::wstring strLower(str);
    for (wchar_t& ch : strLower)
        ch = (wchar_t)std::towlower(ch);
    return strLower;
}

bool BeginsWith(const std::wstring& strPath, const std::wstring& strTagLower)
{
    return strPath.size() >= strTagLower.size() && Lower(strPath.substr(0, strTagLower.size())) == strTagLower;
}

bool HoldsInList(const std::wstring& strPath, const std::wstring& strPatternLower)
{
    return Lower(strPath).find(strPatternLower) != std::wstring::npos;
}

}  // namespace

std::vector<std::wstring> ArrivedDriveTags(DWORD dwUnitMask)
{
    std::vector<std::wstring> tags;
    for (int nBit = 0; nBit < kDriveLetters; ++nBit) {
        if ((dwUnitMask & (1u << nBit)) == 0)
            continue;
        // Bit 4 gives 'A' + 4 = 'E', so the root asked about is "E:\"; without a label its tag
        // becomes "[E]".
        const wchar_t chLetter = wchar_t(L'A' + nBit);
        const wchar_t szRoot[] = {chLetter, L':', L'\\', 0};
        wchar_t szLabel[MAX_PATH] = {};
        if (!::GetVolumeInformationW(szRoot, szLabel, MAX_PATH - 1, nullptr, nullptr, nullptr, nullptr, 0))
            continue;
        std::wstring strTag = L"[";
        strTag += szLabel[0] != 0 ? std::wstring(szLabel) : std::wstring(1, chLetter);
        strTag += L"]";
        tags.push_back(strTag);
    }
    return tags;
}

bool TaskUsesDrive(const STask& task, const std::wstring& strTag)
{
    const std::wstring strTagLower = Lower(strTag);
    // The separator is part of the pattern: "[backup]" inside a folder's name does not count,
    // while " | [backup]\photos" does.
    const std::wstring strPatternLower = L" | " + strTagLower;
    return BeginsWith(task.LeftPath, strTagLower) || BeginsWith(task.RightPath, strTagLower) ||
           HoldsInList(task.LeftPath, strPatternLower) || HoldsInList(task.RightPath, strPatternLower);
}
