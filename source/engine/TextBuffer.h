// Fixed-capacity text buffers that the formatters and log writers fill.
// The capacity is chosen by the owner (most often 4096 characters); every
// write is cut at capacity - 1 so that the text always stays terminated.
#pragma once
#include <cstdint>
#include <cstring>
#include <cwchar>

template <typename Ch>
struct TTextBuffer {
    Ch* Text = nullptr;
    uint32_t Capacity = 0;
    uint32_t Length = 0;

    explicit TTextBuffer(uint32_t capacity = 4096)
    {
        if (capacity > 0) {
            Text = new Ch[capacity]();  // zero-filled: the terminator is always there
            Capacity = capacity;
        }
    }
    ~TTextBuffer()
    {
        delete[] Text;
        Text = nullptr;
        Capacity = 0;
        Length = 0;
    }
    TTextBuffer(const TTextBuffer&) = delete;
    TTextBuffer& operator=(const TTextBuffer&) = delete;

    // Appends at most capacity - length - 1 characters; returns how many.
    // The zero-filled array supplies the terminator.
    uint32_t Append(const Ch* chars, uint32_t count)
    {
        if (!chars || count == 0 || !Text || Length + 1 >= Capacity)
            return 0;
        uint32_t room = Capacity - Length - 1;
        uint32_t n = count < room ? count : room;
        std::memcpy(Text + Length, chars, n * sizeof(Ch));
        Length += n;
        return n;
    }

    // Append, then terminate explicitly (for buffers that were written before).
    uint32_t AppendZ(const Ch* chars, uint32_t count)
    {
        uint32_t n = Append(chars, count);
        if (Text && Length < Capacity)
            Text[Length] = 0;
        return n;
    }

    // Empties the buffer, then copies at most capacity - 1 characters.
    uint32_t Assign(const Ch* chars, uint32_t count)
    {
        Clear();
        return Append(chars, count);
    }

    void Clear()
    {
        if (Text)
            std::memset(Text, 0, Capacity * sizeof(Ch));
        Length = 0;
    }

    const Ch* c_str() const
    {
        static const Ch empty[1] = {0};
        return Text ? Text : empty;
    }
};

using STextBuffer = TTextBuffer<wchar_t>;
using STextBufferA = TTextBuffer<char>;  // the narrow twin: holds bytes
