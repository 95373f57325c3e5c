#include "CurlGlobal.h"

#include <winsock2.h>  // before any windows.h
#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// Blocks at least this large are kept for reuse when freed.
const size_t kKeptBlockSize = 256 * 1024;
// Each block starts with its size; the header keeps the caller's pointer
// aligned as malloc's is.
struct SHeader {
    size_t Size;
    size_t Padding;
};
// Freed large blocks waiting to be reused: one per transfer running at the
// same time is enough.
std::atomic<SHeader*> g_kept[2];

void* Payload(SHeader* header) { return header + 1; }
SHeader* HeaderOf(void* payload) { return static_cast<SHeader*>(payload) - 1; }

// The largest payload a block can hold: its header must fit beside it.
const size_t kLargestPayload = SIZE_MAX - sizeof(SHeader);

SHeader* TakeKept(size_t size)
{
    for (std::atomic<SHeader*>& slot : g_kept) {
        SHeader* kept = slot.exchange(nullptr);
        if (!kept)
            continue;
        if (kept->Size >= size && kept->Size / 2 <= size)
            return kept;
        SHeader* none = nullptr;
        if (!slot.compare_exchange_strong(none, kept))
            free(kept);
    }
    return nullptr;
}

}  // namespace

namespace curlmemory {

void* Allocate(size_t size)
{
    if (size > kLargestPayload)
        return nullptr;
    if (size >= kKeptBlockSize)
        if (SHeader* kept = TakeKept(size))
            return Payload(kept);
    auto* header = static_cast<SHeader*>(malloc(sizeof(SHeader) + size));
    if (!header)
        return nullptr;
    header->Size = size;
    return Payload(header);
}

void Release(void* payload)
{
    if (!payload)
        return;
    SHeader* header = HeaderOf(payload);
    if (header->Size >= kKeptBlockSize)
        for (std::atomic<SHeader*>& slot : g_kept) {
            SHeader* none = nullptr;
            if (slot.compare_exchange_strong(none, header))
                return;
        }
    free(header);
}

void* Resize(void* payload, size_t size)
{
    if (!payload)
        return Allocate(size);
    if (size > kLargestPayload)
        return nullptr;  // the block stays as it was
    SHeader* header = HeaderOf(payload);
    if (header->Size < kKeptBlockSize && size < kKeptBlockSize) {
        auto* moved = static_cast<SHeader*>(realloc(header, sizeof(SHeader) + size));
        if (!moved)
            return nullptr;
        moved->Size = size;
        return Payload(moved);
    }
    void* copy = Allocate(size);
    if (!copy)
        return nullptr;
    memcpy(copy, payload, header->Size < size ? header->Size : size);
    Release(payload);
    return copy;
}

void* AllocateZeroed(size_t count, size_t size)
{
    if (size && count > kLargestPayload / size)
        return nullptr;
    void* block = Allocate(count * size);
    if (block)
        memset(block, 0, count * size);
    return block;
}

char* Duplicate(const char* text)
{
    const size_t length = strlen(text) + 1;
    auto* copy = static_cast<char*>(Allocate(length));
    if (copy)
        memcpy(copy, text, length);
    return copy;
}

}  // namespace curlmemory

int CurlGlobalInit()
{
    using namespace curlmemory;
    return curl_global_init_mem(CURL_GLOBAL_ALL, Allocate, Release, Resize, Duplicate, AllocateZeroed);
}
