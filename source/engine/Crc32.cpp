// Compiles alone: also compiled into the toolkit's controls library; as an
// object of its own in both, a program linking both takes one copy.
#include "Crc32.h"

#include "LiteralPath.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// Eight tables: entries[k][b] is the CRC of byte b followed by k zero bytes,
// so that eight input bytes are folded in with eight lookups at once.
struct CrcTable {
    uint32_t entries[8][256];
    CrcTable()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k)
                entries[k][i] = (entries[k - 1][i] >> 8) ^ entries[0][entries[k - 1][i] & 0xFF];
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
    const auto& t = Table().entries;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    uint32_t c = ~crc;
    for (; size >= 8; size -= 8, p += 8) {
        uint32_t low, high;
        memcpy(&low, p, 4);
        memcpy(&high, p + 4, 4);
        low ^= c;
        c = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
            t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
    }
    for (; size > 0; --size, ++p)
        c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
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
