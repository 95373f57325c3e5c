// Paths on removable and RAM drives kept by volume label instead of drive
// letter ("[Holiday]:\Photos"), so a task still finds its folder when the
// drive comes back under another letter.
#pragma once
#include <string>

// "E:\Photos" on a removable or RAM drive labelled Holiday gives
// "[Holiday]:\Photos" (an unlabelled drive gives "[E]:\Photos"). False for
// other drive types, unreadable volumes and paths without a drive root.
bool DriveToLabelPath(const std::wstring& path, std::wstring& out);

// "[Holiday]:\Photos" gives "<root of the drive labelled Holiday>Photos"
// (labels compared without case, drives A and B skipped, first drive in the
// system's order wins). A one-character label falls back to the drive of
// that letter. False when no drive fits or the text is not a label path.
bool LabelToDrivePath(const std::wstring& path, std::wstring& out);
