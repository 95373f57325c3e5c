// A password written into an FTP or SFTP location path
// ("ftp://user:password@host/..."): never shown, and never kept in a path.
#pragma once
#include <cstddef>
#include <string>

struct STask;

// Where the host part of an FTP or SFTP path ends: its first '/' after "://".
size_t LocationHostEnd(const std::wstring& path);

// The path with a password in it ("user:password@") shown as "***".
std::wstring MaskLocationPassword(const std::wstring& path);

// Takes the password out of the path ("ftp://user@host/..." remains) into
// user and password; false, all unchanged, when the path holds none.
bool TakeLocationPassword(std::wstring& path, std::wstring& user, std::wstring& password);

// The path without its password ("ftp://user@host/...").
std::wstring WithoutLocationPassword(const std::wstring& path);

// A password in a task's paths moves out of them: into the side's user name
// and password when the task keeps neither (they are sealed with its other
// credentials, and sign in as the path's did), else it is dropped (the kept
// ones are what signs in). True when a path changed.
bool MoveLocationPasswords(STask& task);
