/*
 * Translates between a drive letter and a volume label in both directions, asking the system for
 * labels at each call and keeping no state. DriveToLabelPath reads the label of the path's own
 * drive; LabelToDrivePath searches the present drives for it. Both set out only on success.
 */
#include "DriveLabelPath.h"

#include <windows.h>

#include <cwctype>

namespace {

const DWORD kMaxLabel = 261;

bool VolumeLabel(const wchar_t* root, std::wstring& label)
{
    wchar_t text[kMaxLabel] = {0};
    if (!GetVolumeInformationW(root, text, kMaxLabel, nullptr, nullptr, nullptr, nullptr, 0))
        return false;
    label = text;
    return true;
}

bool IsFloppyLetter(wchar_t letter)
{
    letter = static_cast<wchar_t>(std::towupper(letter));
    return letter == L'A' || letter == L'B';
}

}  // namespace

bool DriveToLabelPath(const std::wstring& path, std::wstring& out)
{
    // Only "X:\..." has a drive root whose volume can carry a label; a UNC
    // path or a relative one must not be tied to the current drive's label.
    if (path.size() < 3 || path[1] != L':' || path[2] != L'\\' || !std::iswalpha(path[0]))
        return false;
    const std::wstring root = path.substr(0, 3);
    const UINT type = GetDriveTypeW(root.c_str());
    if (type != DRIVE_REMOVABLE && type != DRIVE_RAMDISK)
        return false;
    std::wstring label;
    if (!VolumeLabel(root.c_str(), label))
        return false;
    // The drive letter stands in, which LabelToDrivePath can resolve through its one-character
    // fallback.
    if (label.empty())
        label.assign(1, path[0]);
    out = L"[" + label + L"]:" + path.substr(2);
    return true;
}

bool LabelToDrivePath(const std::wstring& path, std::wstring& out)
{
    if (path.empty() || path[0] != L'[')
        return false;
    const size_t close = path.find(L']');
    if (close == std::wstring::npos || close + 1 >= path.size() || path[close + 1] != L':')
        return false;
    const std::wstring label = path.substr(1, close - 1);
    if (label.empty())  // would match every unlabelled volume
        return false;
    // For "[Holiday]:\Photos" close is 8, so the label is the 7 characters from 1, and restStart
    // goes from 10 to 11; the backslash is skipped because the drive text already ends in one.
    size_t restStart = close + 2;
    if (restStart < path.size() && path[restStart] == L'\\')
        ++restStart;
    const std::wstring rest = path.substr(restStart);

    wchar_t drives[kMaxLabel] = {0};
    const DWORD length = GetLogicalDriveStringsW(kMaxLabel - 1, drives);
    if (length == 0 || length >= kMaxLabel)
        return false;
    // The list is a run of null-terminated strings such as "C:\" closed by an empty one, which
    // ends the loop.
    for (const wchar_t* drive = drives; *drive; drive += wcslen(drive) + 1) {
        if (IsFloppyLetter(drive[0]))
            continue;
        std::wstring driveLabel;
        if (VolumeLabel(drive, driveLabel) && lstrcmpiW(driveLabel.c_str(), label.c_str()) == 0) {
            out = drive + rest;
            return true;
        }
    }
    // Reached only after no label matched, so a volume labelled E wins over drive E.
    if (label.size() == 1) {
        for (const wchar_t* drive = drives; *drive; drive += wcslen(drive) + 1) {
            if (!IsFloppyLetter(drive[0]) && std::towupper(drive[0]) == std::towupper(label[0])) {
                out = drive + rest;
                return true;
            }
        }
    }
    return false;
}
