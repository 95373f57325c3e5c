// CRC-32 of IEEE 802.3 (reflected, polynomial 0xEDB88320), as used to compare
// file contents.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Continues a CRC over more bytes. Start with 0; the value between calls is
// the finished CRC of everything so far.
uint32_t Crc32Update(uint32_t crc, const void* data, size_t size);

inline uint32_t Crc32(const void* data, size_t size) { return Crc32Update(0, data, size); }

// CRC-32 of a whole file. False (crc untouched) when the file cannot be opened.
bool FileCrc32(const std::wstring& path, uint32_t& crc);
