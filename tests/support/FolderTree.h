// Whole folder trees as maps, for tests that build a tree, run something on
// it and compare what is there afterwards.
#pragma once
#include <map>
#include <string>

namespace qlmtest {

// Relative path -> content; a folder is listed as its path with a trailing
// backslash and an empty content.
using FolderTree = std::map<std::wstring, std::string>;

// Creates every folder and file of the tree below root (root must exist).
bool WriteTree(const std::wstring& root, const FolderTree& tree);

// Everything below root; empty when root cannot be listed.
FolderTree ReadTree(const std::wstring& root);

}  // namespace qlmtest
