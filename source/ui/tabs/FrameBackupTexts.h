// Numbers of the texts the backup tab shows (with those of TaskLogTexts.h).
#pragma once
#include <cstdint>

#include "TaskLogTexts.h"

// Names the text numbers that GetLangString and the tab's LogAction are called with. The values
// are the numbers themselves, so they have gaps and must stay explicit; FrameOrganize.cpp passes
// some of the same ones as literals, such as 25 and 27 for its run button.
enum EBackupText : int32_t {
    kTextBackUp = 2,
    kTextHint = 10,
    kTextCancelledResume = 12,
    kTextApplying = 15,
    kTextProcessing = 16,
    kTextSourceLabel = 21,
    kTextDestLabel = 22,
    kTextBrowse = 23,
    kTextSettings = 24,
    kTextProcess = 25,
    kTextStop = 27,
    kTextLeftEmpty = 40,
    kTextRightEmpty = 41,
    kTextCompleted = 53,
    kTextTotalTime = 54,
    kTextCopying = 60,
    kTextCreatingFolder = 65,
    kTextCreatingZip = 66,
    kTextCompressing = 67,
    kTextException = 78,
    kTextChooseSources = 82,
    kTextChooseDestinations = 83,
    kTextErrors = 118,
    kTextDestination = 119,
    kTextSource = 120,
    kTextSizeRequired = 133,
    kTextLeftFolder = 134,
    kTextRightFolder = 135,
    kTextNotAvailable = 138,
    kTextRemovableDrive = 145,
    kTextProcessFailed = 189,
    kTextBackUpStopped = 191,
};
