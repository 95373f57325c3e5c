// What the sync, backup and organize engines do to local files and folders:
// copying with progress, skip and cancel, carrying times and security over,
// moving files and whole folders (across drives by copying), creating folder
// trees, free names, deletion to the recycle bin, and system error texts.
// Failures return false and leave the reason in the thread's last error.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

// Progress of a local copy or move: the file's total size and the bytes done
// so far. Returns kProgressContinue to go on, kProgressCancel to stop; a
// stopped copy leaves nothing behind and fails with ERROR_REQUEST_ABORTED.
using LocalProgressCallback = int (*)(const int64_t* total, const int64_t* done, void* data);
const int kProgressContinue = 0;
const int kProgressCancel = 1;

// Step report of MoveFolder: total and done are both 0 for a finished step,
// both -1 for a failed one, and the byte counts while a file is copied.
// Non-zero stops the move.
using MoveFolderNotify = int (*)(const std::wstring& path, const int64_t* total, const int64_t* done, bool folder,
                                 void* data);

// Name of the folder that keeps the files a copy replaced.
extern const wchar_t kOldVersionsFolder[];  // "~fr_old"

// Copies source over destination in large chunks, reporting progress after
// each. The copy is written to a temporary file in the destination's folder
// and only then takes the destination's place, so an existing destination is
// untouched until the new content is complete, and nothing is left behind on
// failure or cancel. The new file gets the source's last-write time and, when
// the destination did not exist, the source's attributes; an existing
// destination keeps its own attributes (read-only included).
bool CopyFileWithProgress(const std::wstring& source, const std::wstring& destination,
                          LocalProgressCallback progress, void* data);

// A new, empty temporary file (opened for writing, and for deleting so that
// the open file can be renamed into destination's place; shared with no one)
// in the folder of destination, for content that is to replace destination
// once complete; its name is a new NewTemporaryName, taken by creating the
// file. INVALID_HANDLE_VALUE on failure.
HANDLE CreateTemporaryFileBeside(const std::wstring& destination, std::wstring& tempPath);

// A new, empty file in folder, opened as CreateTemporaryFileBeside opens
// its own, under the name MakeUniqueName would give name there, taken by
// creating the file. INVALID_HANDLE_VALUE on failure.
HANDLE CreateUniqueFile(const std::wstring& folder, const std::wstring& name, std::wstring& path);

// Puts a complete temporary file (its data on the disk) in destination's
// place, with a rename that is on the disk when this returns. An existing
// destination (a read-only one too) is replaced and keeps its attributes; a
// new one gets attributes. On failure the temporary file is removed and an
// existing destination stays as it was.
bool ReplaceWithTemporary(const std::wstring& tempPath, const std::wstring& destination, DWORD attributes);

// ReplaceWithTemporary for a temporary file still open (as
// CreateTemporaryFileBeside opens it, its content complete): where no
// destination exists, the open file takes its name and its attributes are
// set through the handle, so that the file is not looked up and opened by
// its name again; an existing destination is replaced only once the new
// content is flushed to the disk. close closes the file (the handle or a
// stream on it) and says whether that went well; it is called in every case.
// A flush or close that fails fails the whole: the temporary file is
// removed, an existing destination stays as it was, a new one is not left.
bool PlaceOpenTemporary(HANDLE file, const std::wstring& tempPath, const std::wstring& destination, DWORD attributes,
                        const std::function<bool()>& close);

// Owner, group, discretionary and system lists of source onto destination
// (folders opened with backup semantics). False when a file cannot be opened
// or the descriptor cannot be read or written.
bool CopyFileSecurity(const std::wstring& source, const std::wstring& destination, bool folder);

// The last-write time of source onto destination (creation and access times
// stay); true when the time was set.
bool CopyFileTimes(const std::wstring& source, const std::wstring& destination, bool folder);

// Moves a file, replacing an existing destination (a read-only one too). On
// another drive, or when the system cannot move between the two places, the
// file is copied with progress and the source deleted once the copy is
// complete; true when the copy succeeded.
bool MoveFileOrCopy(const std::wstring& source, const std::wstring& destination, LocalProgressCallback progress,
                    void* data);

// Moves a whole folder. On one drive it is a single system move (replacing an
// existing destination when replace is set). Across drives the folder is
// created, its files copied (an existing destination file is overwritten
// only with replace) and each source file deleted only after its copy
// succeeded; links inside are never entered. Each step is reported to notify.
// False when something could not be moved and so stayed in the source.
bool MoveFolder(const std::wstring& source, const std::wstring& destination, bool replace, MoveFolderNotify notify,
                void* data);

// Creates the folder and every missing parent; true when the last creation
// succeeded (an existing folder gives false with ERROR_ALREADY_EXISTS).
bool CreateFolderTree(const std::wstring& path);

// A name that exists nowhere in folder: name + "_<hex seconds since 1970>",
// else that text followed by a number from 0 to 499. fullPath receives the
// folder joined with the new name. False when all 501 are taken.
bool MakeUniqueName(const std::wstring& folder, std::wstring& fullPath, const std::wstring& name,
                    std::wstring& newName);

// The same for a file that keeps its extension (everything from the first
// '.'): song.mp3 becomes song_<hex seconds>.mp3, else song_<hex seconds><n>.mp3.
bool MakeUniqueFileName(const std::wstring& folder, std::wstring& fullPath, const std::wstring& name,
                        std::wstring& newName);

// The text after the last separator of path, trailing '/' and '\' ignored.
// False (text empty) when there is no path or no separator in it.
bool GetLastPathPart(const wchar_t* path, std::wstring& text, wchar_t separator);

// Enables "SeSecurityPrivilege" in the process token; true only when the
// privilege is held and now enabled.
bool EnableSecurityPrivilege();

// The system's text for a system error code (with its line end).
const std::wstring& FormatSystemError(DWORD code, std::wstring& text);

// Deletes one file, or the link itself when path is a link, by the task's
// delete type: 1 into the recycle bin, 0 nothing, any other value finally.
// Returns 0 on success, else the code to report (a system error code, the
// shell's result, ERROR_BUFFER_OVERFLOW for a path too long for the shell, or
// ERROR_INVALID_NAME for one the shell would read as another file's).
DWORD DeleteLocalFile(const std::wstring& path, uint8_t deleteType);
