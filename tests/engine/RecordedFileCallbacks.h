// The callbacks that the backup and organize engines share, each recorded
// as one line by a stand-in for their tab; the stand-in adds its engine's
// own.
#pragma once
#include <windows.h>

#include <string>

#include "CallbackLog.h"

template <typename Engine>
class CRecordedFileCallbacks : public Engine, public CCallbackLog {
public:
    void OnCreateFolder(const wchar_t* path, bool done) override { Record(L"folder", path, done); }
    void OnSkipped(const wchar_t* path) override { RecordSkipped(path); }
    void OnError(const std::wstring& text, DWORD code) override { RecordError(text, code); }
    void OnTemporaryFileRemoved(const std::wstring& path) override { Add(L"removed " + path); }
};
