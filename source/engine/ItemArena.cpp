#include "ItemArena.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Large enough that the heap is asked rarely, small enough that a run of a
// few items holds little. One page under a round size: the heap maps a
// block this large on its own, with a header, and a round block would take
// one page more than it uses.
const size_t kChunkBytes = 256 * 1024 - 4096;

size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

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
    // A new chunk; one larger than usual for a request that needs it.
    const size_t size = bytes + alignment > kChunkBytes ? bytes + alignment : kChunkBytes;
    char* base = static_cast<char*>(std::malloc(size));
    if (!base)
        return nullptr;
    try {
        m_chunks.push_back(SChunk{base, size, 0});
    } catch (const std::bad_alloc&) {
        std::free(base);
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
        std::free(chunk.Base);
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
