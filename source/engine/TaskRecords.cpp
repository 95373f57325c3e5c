/*
 * Each Clone names its own class, so copying through an STask pointer keeps derived options.
 */
#include "TaskRecords.h"

std::unique_ptr<STask> STask::Clone() const { return std::make_unique<STask>(*this); }

std::unique_ptr<STask> SSyncTask::Clone() const { return std::make_unique<SSyncTask>(*this); }

std::unique_ptr<STask> SBackupTask::Clone() const { return std::make_unique<SBackupTask>(*this); }
