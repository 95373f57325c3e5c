// libcurl's process-wide start, shared by every connector that uses it.
//
// libcurl takes its transfer buffers anew for every transfer and frees them
// at its end. Under Wine the first read into fresh memory costs for every
// page of the buffer (tens of milliseconds for two megabytes on a busy
// machine), which for small files outweighed the transfer itself. So
// libcurl's memory goes through functions that keep the last freed large
// blocks and hand them out again: every transfer after the first reads into
// memory already in use.
#pragma once
#include <cstddef>

// curl_global_init with those memory functions; the same result codes. The
// functions take effect when this is the first start in the process.
int CurlGlobalInit();

// The memory functions themselves (tests call them directly). A size that
// cannot be allocated with the block's header gives null.
namespace curlmemory {
void* Allocate(size_t size);
void Release(void* payload);
void* Resize(void* payload, size_t size);
void* AllocateZeroed(size_t count, size_t size);
char* Duplicate(const char* text);
}  // namespace curlmemory
