// FNV-1a (64 bits) over UTF-16 units: the quick hash of names and paths that
// the engine's tables key on.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint64_t kFnv1aStart = 14695981039346656037ull;

// The hash so far with one more unit.
constexpr uint64_t Fnv1aStep(uint64_t hash, uint16_t unit) { return (hash ^ unit) * 1099511628211ull; }

inline uint64_t Fnv1a(const wchar_t* text, size_t length)
{
    uint64_t hash = kFnv1aStart;
    for (size_t i = 0; i < length; ++i) hash = Fnv1aStep(hash, static_cast<uint16_t>(text[i]));
    return hash;
}
