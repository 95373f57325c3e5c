#include "Crc32.h"

#include "LiteralPath.h"

#include <windows.h>

#include <cstdio>

namespace {

struct CrcTable {
    uint32_t entries[256];
    CrcTable()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
    }
};

const CrcTable& Table()
{
    static const CrcTable table;
    return table;
}

}  // namespace

uint32_t Crc32Update(uint32_t crc, const void* data, size_t size)
{
    const uint32_t* table = Table().entries;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    uint32_t c = ~crc;
    for (size_t i = 0; i < size; ++i)
        c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

bool FileCrc32(const std::wstring& path, uint32_t& crc)
{
    FILE* f = _wfopen(LiteralPath(path).c_str(), L"rb");
    if (!f)
        return false;
    const size_t blockSize = 20480;
    static thread_local unsigned char block[blockSize];
    uint32_t c = 0;
    for (;;) {
        size_t n = fread(block, 1, blockSize, f);
        c = Crc32Update(c, block, n);
        if (n < blockSize)
            break;
    }
    // A read error would leave the CRC of a part of the file.
    const bool readFailed = ferror(f) != 0;
    fclose(f);
    if (readFailed)
        return false;
    crc = c;
    return true;
}
