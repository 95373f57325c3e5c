// Numbers of the texts the backup tab shows.
#pragma once
#include <cstdint>

enum EBackupText : int32_t {
    kTextBackUp = 2,
    kTextHint = 10,
    kTextCancelledResume = 12,
    kTextApplying = 15,
    kTextProcessing = 16,
    kTextSettings = 24,
    kTextProcess = 25,
    kTextStop = 27,
    kTextLeftEmpty = 40,
    kTextRightEmpty = 41,
    kTextProcessingFolder = 49,
    kTextDone = 51,
    kTextSkipped = 52,
    kTextCompleted = 53,
    kTextTotalTime = 54,
    kTextCancelled = 56,
    kTextCopying = 60,
    kTextCreatingFolder = 65,
    kTextCreatingZip = 66,
    kTextCompressing = 67,
    kTextException = 78,
    kTextChooseSources = 82,
    kTextChooseDestinations = 83,
    kTextErrors = 118,
    kTextScheduled = 128,
    kTextSizeRequired = 133,
    kTextNotAvailable = 138,
    kTextRemovableDrive = 145,
};
