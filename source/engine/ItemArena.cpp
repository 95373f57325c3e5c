#include "ItemArena.h"

#include <windows.h>

#include <cstdint>

namespace {

// Chunks grow from a size that keeps a run of a few items small to one at
// which the system is asked rarely; the memory a chunk leaves unused stays
// below a few bytes per item of a large run. Whole multiples of the
// system's allocation granularity, so that no address space is left over.
const size_t kFirstChunkBytes = 256 * 1024;
const size_t kLargestChunkBytes = 4 * 1024 * 1024;
const size_t kChunkGranularity = 64 * 1024;

size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

// Fresh memory from the system, with all its pages made present at once:
// first touching the pages one by one costs a fault each, which under Wine
// in a virtual machine costs about twice the CPU of making them present in
// one call. Locking and unlocking the range does that; where the system
// refuses the lock, the pages come on first touch as usual.
char* NewChunk(size_t size)
{
    void* base = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (base && VirtualLock(base, size))
        VirtualUnlock(base, size);
    return static_cast<char*>(base);
}

void FreeChunk(char* base) { VirtualFree(base, 0, MEM_RELEASE); }

}  // namespace

void* CItemArena::Allocate(size_t bytes, size_t alignment)
{
    for (; m_current < m_chunks.size(); ++m_current) {
        SChunk& chunk = m_chunks[m_current];
        const size_t start =
            AlignUp(reinterpret_cast<uintptr_t>(chunk.Base) + chunk.Used, alignment) - reinterpret_cast<uintptr_t>(chunk.Base);
        if (start <= chunk.Size && bytes <= chunk.Size - start) {
            chunk.Used = start + bytes;
            return chunk.Base + start;
        }
        if (m_current + 1 == m_chunks.size())
            break;
    }
    // A new chunk, twice the last one up to the largest size; one larger
    // than that for a request that needs it.
    size_t size = kFirstChunkBytes;
    for (size_t i = 0; i < m_chunks.size() && size < kLargestChunkBytes; ++i)
        size *= 2;
    if (bytes + alignment > size)
        size = AlignUp(bytes + alignment, kChunkGranularity);
    char* base = NewChunk(size);
    if (!base)
        return nullptr;
    try {
        m_chunks.push_back(SChunk{base, size, 0});
    } catch (const std::bad_alloc&) {
        FreeChunk(base);
        return nullptr;
    }
    m_current = m_chunks.size() - 1;
    SChunk& chunk = m_chunks.back();
    const size_t start = AlignUp(reinterpret_cast<uintptr_t>(base), alignment) - reinterpret_cast<uintptr_t>(base);
    chunk.Used = start + bytes;
    return base + start;
}

const wchar_t* CItemArena::CopyText(const wchar_t* text, size_t length)
{
    wchar_t* copy = static_cast<wchar_t*>(Allocate((length + 1) * sizeof(wchar_t), alignof(wchar_t)));
    if (!copy)
        return nullptr;
    for (size_t i = 0; i < length; ++i)
        copy[i] = text[i];
    copy[length] = 0;
    return copy;
}

CItemArena::SMark CItemArena::Mark() const
{
    if (m_chunks.empty())
        return SMark{};
    return SMark{m_current, m_chunks[m_current].Used};
}

void CItemArena::Rewind(const SMark& mark)
{
    if (m_chunks.empty())
        return;
    for (size_t i = mark.Chunk + 1; i < m_chunks.size(); ++i)
        m_chunks[i].Used = 0;
    m_current = mark.Chunk;
    m_chunks[m_current].Used = mark.Used;
}

void CItemArena::Release()
{
    for (SChunk& chunk : m_chunks)
        FreeChunk(chunk.Base);
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_current = 0;
}

size_t CItemArena::UsedBytes() const
{
    size_t used = 0;
    for (const SChunk& chunk : m_chunks)
        used += chunk.Used;
    return used;
}

size_t CItemArena::HeldBytes() const
{
    size_t held = 0;
    for (const SChunk& chunk : m_chunks)
        held += chunk.Size;
    return held;
}
