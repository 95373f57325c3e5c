// Before deleting on a server whose folders are told apart only by their
// listings (no folder identities; a link may be shown as a plain folder): a
// folder through which something would be deleted, whose listing is the same
// as that of a folder that stays, cannot be told from a link to that folder,
// and deleting in it could delete that folder's own files. Such a folder is
// held back whole, with its counterpart on the other side, and reported.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "Cloud.h"
#include "SyncItem.h"

// items: one side's compared tree (the scanned folder's entries); rootPath:
// the scanned folder as the side's connector writes paths. report gets the
// text naming each folder held back. Returns how many were held back.
size_t HoldFoldersLikeKeptOnes(SFileItemVector& items, const std::wstring& rootPath, CCloud& connection,
                               const std::function<void(const std::wstring&)>& report);
