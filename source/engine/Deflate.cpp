/*
 * Compresses a byte stream into Deflate blocks, pulling input through the stream's Read and
 * pushing output through its Write. Compress resets the state, keeps the window filled and looks
 * for repeats along hash chains, while Tally buffers each literal or match and counts its code.
 * When a block is full, FlushBlock builds Huffman trees from those counts, picks a block type by
 * size and sends the buffered symbols through SendBits. Write and consistency errors are kept in
 * m_result, which Compress checks once per round. All working data lives in the state, so it
 * serves one stream at a time.
 */
#include "Deflate.h"

#include <algorithm>
#include <cstring>

namespace {

// Matching parameters of compression level 8.
const unsigned GoodLength = 32;   // cut the chain to a quarter after a match this long
const unsigned MaxLazy = 128;     // no better match is looked for after one this long
const unsigned NiceLength = 258;  // stop searching at this length
const unsigned MaxChain = 1024;
const unsigned TooFar = 4096;     // a match of length 3 further back than this costs more than literals

// Turns a position into an index of m_prev, which works only while WindowSize is a power of two.
const unsigned WindowMask = SDeflateState::WindowSize - 1;
const unsigned HashBits = 15;
// Symbols per block: smaller blocks follow the mixed content of backups more
// closely (their own codes) and came out smaller than blocks twice as long.
const unsigned BlockSymbols = 16383;
const unsigned EndOfBlock = 256;
const int MaxBits = 15;
const int MaxBitLengthBits = 7;
const int Rep3To6 = 16, RepZero3To10 = 17, RepZero11To138 = 18;
const unsigned StoredBlock = 0, FixedBlock = 1, DynamicBlock = 2;

const uint8_t ExtraLengthBits[SDeflateState::LengthCodes] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint8_t ExtraDistanceBits[SDeflateState::DistanceCodes] = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,
                                                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const uint8_t ExtraBitLengthBits[SDeflateState::BitLengthCodes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                   0, 0, 0, 0, 0, 0, 2, 3, 7};
// The order in which the code-length code lengths are sent (RFC 1951, 3.2.7).
const uint8_t BitLengthOrder[SDeflateState::BitLengthCodes] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

// SendBits sends the lowest bit first, but a decoder needs a Huffman code from its highest bit on,
// so codes are stored mirrored: 110 with length 3 becomes 011. The length must be at least 1.
unsigned ReverseBits(unsigned code, int length)
{
    unsigned result = 0;
    do {
        result |= code & 1;
        code >>= 1;
        result <<= 1;
    } while (--length > 0);
    return result >> 1;
}

// Assigns canonical codes (bit-reversed, ready to send) from the code lengths.
void GenerateCodes(SDeflateState::STreeNode* tree, int maxCode, const uint16_t* bitCount)
{
    uint16_t nextCode[MaxBits + 1];
    unsigned code = 0;
    // Codes of one length are consecutive numbers, and each length starts where the shorter ones
    // leave off. Lengths 1, 2, 2 give the codes 0, 10, 11. bitCount[0] has to be 0, or every start
    // would shift.
    for (int bits = 1; bits <= MaxBits; bits++) {
        code = (code + bitCount[bits - 1]) << 1;
        nextCode[bits] = (uint16_t)code;
    }
    for (int n = 0; n <= maxCode; n++) {
        int len = tree[n].Len;
        // The code replaces the frequency in Freq, so the counts are gone after this and must be
        // set anew for the next block.
        if (len != 0) tree[n].Freq = (uint16_t)ReverseBits(nextCode[len]++, len);
    }
}

// Code tables shared by every compressor, built once.
struct SStaticTables {
    uint8_t LengthCode[256];  // match length - 3 -> length code
    uint8_t DistanceCode[512];  // distances below 256 directly, above by distance >> 7
    int BaseLength[SDeflateState::LengthCodes];
    int BaseDistance[SDeflateState::DistanceCodes];
    SDeflateState::STreeNode Ltree[SDeflateState::LiteralLengthCodes + 2];
    SDeflateState::STreeNode Dtree[SDeflateState::DistanceCodes];

    SStaticTables()
    {
        int length = 0, code;
        for (code = 0; code < SDeflateState::LengthCodes - 1; code++) {
            BaseLength[code] = length;
            for (int n = 0; n < (1 << ExtraLengthBits[code]); n++) LengthCode[length++] = (uint8_t)code;
        }
        // Length 258 has a code of its own; it overwrites the last entry of code 27.
        BaseLength[code] = 255;
        LengthCode[255] = (uint8_t)code;

        int distance = 0;
        for (code = 0; code < 16; code++) {
            BaseDistance[code] = distance;
            for (int n = 0; n < (1 << ExtraDistanceBits[code]); n++) DistanceCode[distance++] = (uint8_t)code;
        }
        // From here on one table entry stands for 128 distances: 256 becomes 2, and code 16 fills
        // entry 256 + 2.
        distance >>= 7;
        for (; code < SDeflateState::DistanceCodes; code++) {
            BaseDistance[code] = distance << 7;
            for (int n = 0; n < (1 << (ExtraDistanceBits[code] - 7)); n++) DistanceCode[256 + distance++] = (uint8_t)code;
        }

        uint16_t bitCount[MaxBits + 1] = {};
        int n = 0;
        for (; n <= 143; n++) Ltree[n].Len = 8, bitCount[8]++;
        for (; n <= 255; n++) Ltree[n].Len = 9, bitCount[9]++;
        for (; n <= 279; n++) Ltree[n].Len = 7, bitCount[7]++;
        // The last two codes are never sent, but they count among the 8-bit codes. Without them
        // the 9-bit codes would start at 396 instead of 400 and no decoder would agree.
        for (; n <= 287; n++) Ltree[n].Len = 8, bitCount[8]++;
        GenerateCodes(Ltree, SDeflateState::LiteralLengthCodes + 1, bitCount);
        for (n = 0; n < SDeflateState::DistanceCodes; n++) {
            Dtree[n].Len = 5;
            Dtree[n].Freq = (uint16_t)ReverseBits(n, 5);
        }
    }

    unsigned DistanceCodeOf(unsigned distance) const
    {
        // Takes the distance minus 1. For a distance of 300 that is 299, entry 256 + 2, code 16.
        return distance < 256 ? DistanceCode[distance] : DistanceCode[256 + (distance >> 7)];
    }
};

const SStaticTables& Tables()
{
    // Built on first use, and only once even when several threads arrive together.
    static const SStaticTables tables;
    return tables;
}

// Number of equal bytes at a and b, at most limit; compares eight at a time.
inline unsigned MatchLength(const uint8_t* a, const uint8_t* b, unsigned limit)
{
    unsigned len = 0;
    while (len + 8 <= limit) {
        uint64_t x, y;
        std::memcpy(&x, a + len, 8);
        std::memcpy(&y, b + len, 8);
        uint64_t diff = x ^ y;
        // With the lowest address in the lowest byte, the trailing zero bits divided by 8 give the
        // number of equal bytes: a first difference in the third byte has 16 to 23 of them, giving
        // 2.
        if (diff) return len + (unsigned)(__builtin_ctzll(diff) >> 3);
        len += 8;
    }
    while (len < limit && a[len] == b[len]) len++;
    return len;
}

}  // namespace

void SDeflateState::Fail(const char* message)
{
    // An earlier read or write error stays in place, and only the first message is kept.
    if (m_result == DEFLATE_OK || m_result == DEFLATE_STOPPED) m_result = DEFLATE_INCONSISTENT;
    if (!Message) Message = message;
}

// ---- Output: a 16-bit bit buffer into the output buffer --------------------

bool SDeflateState::FlushOutput()
{
    if (m_outputCount > 0 && m_result != DEFLATE_WRITE_FAILED) {
        if (!m_stream->Write(m_output, m_outputCount)) m_result = DEFLATE_WRITE_FAILED;
    }
    // Reset even after a failed write, so that callers always find room and can run on until
    // Compress looks at m_result. The bytes are dropped then.
    m_outputCount = 0;
    return m_result != DEFLATE_WRITE_FAILED;
}

void SDeflateState::PutByte(uint8_t byte)
{
    if (m_outputCount == OutputSize) FlushOutput();
    m_output[m_outputCount++] = byte;
}

void SDeflateState::PutShort(unsigned value)
{
    PutByte((uint8_t)(value & 0xFF));
    PutByte((uint8_t)(value >> 8));
}

void SDeflateState::SendBits(unsigned value, int length)
{
    // The value does not fit in the rest of the buffer. With 12 bits held and 7 to send, the low 4
    // complete the 16, and the other 3 start the next buffer (12 + 7 - 16 = 3). The value must
    // have no bits set above length, since they would mix with what follows.
    if (m_bitCount > 16 - length) {
        m_bitBuffer |= (uint16_t)(value << m_bitCount);
        PutShort(m_bitBuffer);
        m_bitBuffer = (uint16_t)(value >> (16 - m_bitCount));
        m_bitCount += length - 16;
    } else {
        m_bitBuffer |= (uint16_t)(value << m_bitCount);
        m_bitCount += length;
    }
}

void SDeflateState::AlignToByte()
{
    // Bits above m_bitCount are zero, so the padding is too. Ten held bits go out as two bytes.
    if (m_bitCount > 8)
        PutShort(m_bitBuffer);
    else if (m_bitCount > 0)
        PutByte((uint8_t)m_bitBuffer);
    m_bitBuffer = 0;
    m_bitCount = 0;
}

// ---- Input and matching ---------------------------------------------------------

bool SDeflateState::FillWindow()
{
    // Waiting this long ensures that everything within MaxDistance of the current position lies in
    // the upper half and survives the move.
    if (m_strStart >= WindowSize + MaxDistance) {
        // Slide: the upper half moves down and every remembered position with it.
        std::memcpy(m_window, m_window + WindowSize, WindowSize);
        m_matchStart -= WindowSize;
        m_strStart -= WindowSize;
        // Can become negative when the block began in the half that is dropped; FlushBlock checks
        // for this before it copies raw input.
        m_blockStart -= WindowSize;
        // Positions in the dropped half become 0, which also means "no entry", so chains end
        // there.
        for (unsigned n = 0; n < HashSize; n++) m_head[n] = m_head[n] >= WindowSize ? m_head[n] - WindowSize : 0;
        for (unsigned n = 0; n < WindowSize; n++) m_prev[n] = m_prev[n] >= WindowSize ? m_prev[n] - WindowSize : 0;
    }
    if (m_endOfInput) return true;
    // A refusal is handled like the end of the input: what is already in the window is still
    // compressed and the last block closed, but Compress returns DEFLATE_STOPPED. The value
    // reported is the input already worked through, without the bytes still waiting.
    if (!m_stream->Progress(m_bytesRead - m_lookahead)) {
        m_endOfInput = true;
        m_result = DEFLATE_STOPPED;
        return true;
    }
    // A Read may deliver less than this; callers repeat the call until the lookahead is large
    // enough. At the end of the input the zero fill can reach up to eight bytes past 2 *
    // WindowSize, for which m_window must have room.
    unsigned free = 2 * WindowSize - m_lookahead - m_strStart;
    uint8_t* at = m_window + m_strStart + m_lookahead;
    int got = m_stream->Read(at, free);
    if (got < 0) {
        m_result = DEFLATE_READ_FAILED;
        return false;
    }
    if (got == 0) {
        m_endOfInput = true;
        // Bytes past the input take part in hashing and compares only; keep them defined.
        std::memset(at, 0, std::min<unsigned>(free, MinMatch) + 8);
        return true;
    }
    m_bytesRead += (unsigned)got;
    m_lookahead += (unsigned)got;
    return true;
}

inline void SDeflateState::InsertString(unsigned pos, unsigned& matchHead)
{
    // Chains of four equal bytes: far fewer candidates to try than chains of
    // three, for a slightly better result (the longer matches are found
    // sooner). The multiplier spreads the four bytes over the 15-bit hash.
    uint32_t four;
    std::memcpy(&four, m_window + pos, 4);
    const unsigned hash = (four * 2654435761u) >> (32 - HashBits);
    // A head of 0 means that no earlier string is known, so a string at window position 0 is never
    // offered as a match.
    matchHead = m_head[hash];
    m_prev[pos & WindowMask] = (uint16_t)matchHead;
    m_head[hash] = (uint16_t)pos;
}

// Longest match at the current position along the hash chain from chainHead;
// sets m_matchStart. Only matches longer than the previous position's count.
unsigned SDeflateState::LongestMatch(unsigned chainHead)
{
    unsigned chain = MaxChain;
    const uint8_t* scan = m_window + m_strStart;
    unsigned bestLen = m_prevLength;
    // Older positions are out of reach, and their m_prev slots may have been reused. A limit of 0
    // also stops at the end mark of the chain.
    unsigned limit = m_strStart > MaxDistance ? m_strStart - MaxDistance : 0;
    unsigned nice = std::min<unsigned>(NiceLength, m_lookahead);
    // With a good match already in hand, only 256 candidates are tried instead of 1024.
    if (m_prevLength >= GoodLength) chain >>= 2;
    uint8_t scanEnd1 = scan[bestLen - 1];
    uint8_t scanEnd = scan[bestLen];
    unsigned match = chainHead;
    do {
        const uint8_t* candidate = m_window + match;
        // A longer match must agree at the current best length, so the bytes there are tested
        // first and reject most candidates cheaply. The continue goes to the loop condition, which
        // moves on to the next candidate.
        if (candidate[bestLen] != scanEnd || candidate[bestLen - 1] != scanEnd1 || candidate[0] != scan[0] ||
            candidate[1] != scan[1])
            continue;
        // The compare may run past the valid input into leftover or zero bytes; Compress cuts the
        // result to the lookahead.
        unsigned len = 2 + MatchLength(scan + 2, candidate + 2, MaxMatch - 2);
        if (len > bestLen) {
            m_matchStart = match;
            bestLen = len;
            if (len >= nice) break;
            scanEnd1 = scan[bestLen - 1];
            scanEnd = scan[bestLen];
        }
    } while ((match = m_prev[match & WindowMask]) > limit && --chain != 0);
    return bestLen;
}

// Records one symbol; true when the block should end here.
bool SDeflateState::Tally(unsigned distance, unsigned lengthOrLiteral)
{
    const SStaticTables& t = Tables();
    // A distance of 0 marks a literal. For a match the second value is the length minus MinMatch,
    // so it fits in a byte.
    m_literals[m_symbolCount] = (uint8_t)lengthOrLiteral;
    m_distances[m_symbolCount++] = (uint16_t)distance;
    if (distance == 0) {
        m_dynLtree[lengthOrLiteral].Freq++;
    } else {
        m_matchCount++;
        distance--;
        if (distance >= MaxDistance || lengthOrLiteral > MaxMatch - MinMatch) Fail("ct_tally: bad match");
        m_dynLtree[t.LengthCode[lengthOrLiteral] + Literals + 1].Freq++;
        m_dynDtree[t.DistanceCodeOf(distance)].Freq++;
    }
    if ((m_symbolCount & 0xFFF) == 0) {
        // Give up on a block early when it compresses well and holds few matches.
        unsigned long outLength = (unsigned long)m_symbolCount * 8;
        unsigned long inLength = (unsigned long)((long)m_strStart - m_blockStart);
        // Estimates 8 bits per symbol plus the distance bits. For 4096 symbols with 1000 matches
        // of 5 + 5 distance bits that is 42768 bits or 5346 bytes, so the block ends here if it
        // covers about 10,700 input bytes or more.
        for (int code = 0; code < DistanceCodes; code++)
            outLength += (unsigned long)m_dynDtree[code].Freq * (5 + ExtraDistanceBits[code]);
        outLength >>= 3;
        if (m_matchCount < m_symbolCount / 2 && outLength < inLength / 2) return true;
    }
    return m_symbolCount == BlockSymbols || m_matchCount == DistanceBufferSize;
}

// ---- Huffman trees ----------------------------------------------------------

void SDeflateState::InitBlock()
{
    for (int n = 0; n < LiteralLengthCodes; n++) m_dynLtree[n].Freq = 0;
    for (int n = 0; n < DistanceCodes; n++) m_dynDtree[n].Freq = 0;
    for (int n = 0; n < BitLengthCodes; n++) m_blTree[n].Freq = 0;
    // Every block sends its end mark exactly once, so it needs a code even in an empty block.
    m_dynLtree[EndOfBlock].Freq = 1;
    m_optLen = m_staticLen = 0;
    m_symbolCount = m_matchCount = 0;
}

// Restores heap order from node k down: smaller frequency first, lower depth on ties.
void SDeflateState::PushDownHeap(STreeNode* tree, int k)
{
    auto smaller = [&](int n, int m) {
        return tree[n].Freq < tree[m].Freq || (tree[n].Freq == tree[m].Freq && m_depth[n] <= m_depth[m]);
    };
    // The heap starts at index 1, with the children of k at 2k and 2k + 1. Node v is held aside
    // while smaller children move up, and is stored once at its final place.
    int v = m_heap[k];
    int j = k << 1;
    while (j <= m_heapLen) {
        if (j < m_heapLen && smaller(m_heap[j + 1], m_heap[j])) j++;
        if (smaller(v, m_heap[j])) break;
        m_heap[k] = m_heap[j];
        k = j;
        j <<= 1;
    }
    m_heap[k] = v;
}

// Turns the tree's shape into code lengths, limited to desc.MaxLength bits,
// and updates the block's dynamic and fixed size estimates.
void SDeflateState::GenerateBitLengths(STreeDesc& desc)
{
    STreeNode* tree = desc.Tree;
    const STreeNode* stree = desc.Static;
    int overflow = 0;
    for (int bits = 0; bits <= MaxBits; bits++) m_blCount[bits] = 0;

    tree[m_heap[m_heapMax]].Len = 0;  // the root
    int h;
    // BuildTree stored parents after their children but from the end downwards, so going up meets
    // each parent first and its Len is already known.
    for (h = m_heapMax + 1; h < HeapSize; h++) {
        int n = m_heap[h];
        int bits = tree[tree[n].Dad].Len + 1;
        if (bits > desc.MaxLength) bits = desc.MaxLength, overflow++;
        tree[n].Len = (uint16_t)bits;
        if (n > desc.MaxCode) continue;  // not a leaf
        m_blCount[bits]++;
        int extra = n >= desc.ExtraBase ? desc.ExtraBits[n - desc.ExtraBase] : 0;
        unsigned long f = tree[n].Freq;
        m_optLen += f * (unsigned long)(bits + extra);
        if (stree) m_staticLen += f * (unsigned long)(stree[n].Len + extra);
    }
    if (overflow == 0) return;

    // Move overflowing leaves down: each step turns one leaf at a shorter
    // length into an inner node with two leaves below it.
    do {
        // Finds the deepest leaf above the limit. With a limit of 7 and counts of 3 leaves at 6
        // bits and 4 at 7 bits, one step makes them 2 and 5: the number of leaves stays the same
        // while the code space in use shrinks.
        int bits = desc.MaxLength - 1;
        while (m_blCount[bits] == 0) bits--;
        m_blCount[bits]--;
        m_blCount[bits + 1] += 2;
        m_blCount[desc.MaxLength]--;
        overflow -= 2;
    } while (overflow > 0);

    // Give the lengths out again, the least frequent leaves the longest codes.
    for (int bits = desc.MaxLength; bits != 0; bits--) {
        int n = m_blCount[bits];
        while (n != 0) {
            // h starts at HeapSize, where the least frequent nodes were stored, and walks towards
            // the root; inner nodes are skipped.
            int m = m_heap[--h];
            if (m > desc.MaxCode) continue;
            if (tree[m].Len != bits) {
                // Corrects the dynamic estimate by the changed bits only, as the first pass
                // already added the old length.
                m_optLen += ((long)bits - tree[m].Len) * (long)tree[m].Freq;
                tree[m].Len = (uint16_t)bits;
            }
            n--;
        }
    }
}

void SDeflateState::BuildTree(STreeDesc& desc)
{
    STreeNode* tree = desc.Tree;
    const STreeNode* stree = desc.Static;
    int maxCode = -1;
    m_heapLen = 0;
    m_heapMax = HeapSize;
    for (int n = 0; n < desc.Elements; n++) {
        if (tree[n].Freq != 0) {
            m_heap[++m_heapLen] = maxCode = n;
            m_depth[n] = 0;
        } else {
            tree[n].Len = 0;
        }
    }
    // Deflate needs at least two codes of non-zero length.
    while (m_heapLen < 2) {
        // Adds an unused code: the next one up while maxCode is below 2, otherwise code 0. A lone
        // distance code 5 is joined by code 0, a lone code 0 by code 1.
        int node = m_heap[++m_heapLen] = maxCode < 2 ? ++maxCode : 0;
        tree[node].Freq = 1;
        m_depth[node] = 0;
        // The added code will get one bit in the two-leaf tree but is never sent, so that bit is
        // taken off in advance. The unsigned value may wrap below zero here; GenerateBitLengths
        // brings it back.
        m_optLen--;
        if (stree) m_staticLen -= stree[node].Len;
    }
    desc.MaxCode = maxCode;
    // Nodes past the middle have no children, so only the first half needs sifting.
    for (int n = m_heapLen / 2; n >= 1; n--) PushDownHeap(tree, n);

    int node = desc.Elements;
    // Joins the two least frequent nodes until one is left. Finished nodes are stored from the end
    // of m_heap downwards, in the space the shrinking heap gives up, and the new parent takes the
    // top place directly.
    do {
        int n = m_heap[1];
        m_heap[1] = m_heap[m_heapLen--];
        PushDownHeap(tree, 1);
        int m = m_heap[1];
        m_heap[--m_heapMax] = n;
        m_heap[--m_heapMax] = m;
        // The cast loses nothing: a block has at most 16383 symbols and one end mark, so even the
        // sum at the root fits.
        tree[node].Freq = (uint16_t)(tree[n].Freq + tree[m].Freq);
        m_depth[node] = (uint8_t)(std::max(m_depth[n], m_depth[m]) + 1);
        tree[n].Dad = tree[m].Dad = (uint16_t)node;
        m_heap[1] = node++;
        PushDownHeap(tree, 1);
    } while (m_heapLen >= 2);
    m_heap[--m_heapMax] = m_heap[1];

    GenerateBitLengths(desc);
    GenerateCodes(tree, maxCode, m_blCount);
}

// Counts the run-length coded code lengths of a tree in the bit-length tree.
void SDeflateState::ScanTree(STreeNode* tree, int maxCode)
{
    int prevLen = -1, nextLen = tree[0].Len, count = 0;
    int maxCount = nextLen == 0 ? 138 : 7, minCount = nextLen == 0 ? 3 : 4;
    // Differs from any real length, so the last run is closed inside the loop. SendTree relies on
    // it too, and the array needs one entry beyond maxCode.
    tree[maxCode + 1].Len = 0xFFFF;  // guard
    for (int n = 0; n <= maxCode; n++) {
        int curLen = nextLen;
        nextLen = tree[n + 1].Len;
        // A run ends when the length changes or the limit is reached. Eight lengths of 5 give a
        // run of 7 (one 5 and a repeat of 6), then a single 5.
        if (++count < maxCount && curLen == nextLen) continue;
        if (count < minCount) {
            m_blTree[curLen].Freq = (uint16_t)(m_blTree[curLen].Freq + count);
        } else if (curLen != 0) {
            if (curLen != prevLen) m_blTree[curLen].Freq++;
            m_blTree[Rep3To6].Freq++;
        } else if (count <= 10) {
            m_blTree[RepZero3To10].Freq++;
        } else {
            m_blTree[RepZero11To138].Freq++;
        }
        count = 0;
        prevLen = curLen;
        if (nextLen == 0)
            maxCount = 138, minCount = 3;
        else if (curLen == nextLen)
            maxCount = 6, minCount = 3;
        else
            maxCount = 7, minCount = 4;
    }
}

// Must cut the runs exactly as ScanTree does, because only the symbols counted there have a code
// in m_blTree.
void SDeflateState::SendTree(STreeNode* tree, int maxCode)
{
    int prevLen = -1, nextLen = tree[0].Len, count = 0;
    int maxCount = nextLen == 0 ? 138 : 7, minCount = nextLen == 0 ? 3 : 4;
    for (int n = 0; n <= maxCode; n++) {
        int curLen = nextLen;
        nextLen = tree[n + 1].Len;
        if (++count < maxCount && curLen == nextLen) continue;
        if (count < minCount) {
            do SendCode(m_blTree, curLen);
            while (--count != 0);
        } else if (curLen != 0) {
            if (curLen != prevLen) {
                SendCode(m_blTree, curLen);
                // The length just sent is the first of the run, so the repeat covers the rest,
                // which has to be 3 to 6.
                count--;
            }
            if (count < 3 || count > 6) Fail(" 3_6?");
            SendCode(m_blTree, Rep3To6);
            SendBits(count - 3, 2);
        } else if (count <= 10) {
            SendCode(m_blTree, RepZero3To10);
            SendBits(count - 3, 3);
        } else {
            SendCode(m_blTree, RepZero11To138);
            SendBits(count - 11, 7);
        }
        count = 0;
        prevLen = curLen;
        if (nextLen == 0)
            maxCount = 138, minCount = 3;
        else if (curLen == nextLen)
            maxCount = 6, minCount = 3;
        else
            maxCount = 7, minCount = 4;
    }
}

// Builds the code-length tree; returns the index in BitLengthOrder of the last
// code length to send (at least 3, so that at least 4 are sent).
int SDeflateState::BuildBitLengthTree()
{
    ScanTree(m_dynLtree, m_lDesc.MaxCode);
    ScanTree(m_dynDtree, m_dDesc.MaxCode);
    BuildTree(m_blDesc);
    int maxIndex;
    for (maxIndex = BitLengthCodes - 1; maxIndex >= 3; maxIndex--)
        if (m_blTree[BitLengthOrder[maxIndex]].Len != 0) break;
    // Adds the header that SendAllTrees writes: three bits for each code-length length and the
    // three counts of 5, 5 and 4 bits. Building m_blDesc already added the coded lengths
    // themselves.
    m_optLen += 3 * ((unsigned long)maxIndex + 1) + 5 + 5 + 4;
    return maxIndex;
}

void SDeflateState::SendAllTrees(int lcodes, int dcodes, int blcodes)
{
    if (lcodes < 257 || dcodes < 1 || blcodes < 4) Fail("not enough codes");
    if (lcodes > LiteralLengthCodes || dcodes > DistanceCodes || blcodes > BitLengthCodes) Fail("too many codes");
    // The counts are sent less their smallest legal value, which is why the checks above come
    // first.
    SendBits(lcodes - 257, 5);
    SendBits(dcodes - 1, 5);
    SendBits(blcodes - 4, 4);
    for (int rank = 0; rank < blcodes; rank++) SendBits(m_blTree[BitLengthOrder[rank]].Len, 3);
    SendTree(m_dynLtree, lcodes - 1);
    SendTree(m_dynDtree, dcodes - 1);
}

void SDeflateState::CompressBlock(const STreeNode* ltree, const STreeNode* dtree)
{
    const SStaticTables& t = Tables();
    for (unsigned i = 0; i < m_symbolCount; i++) {
        unsigned distance = m_distances[i];
        unsigned lc = m_literals[i];
        if (distance == 0) {
            SendCode(ltree, lc);
            continue;
        }
        // For a match of length 20, lc is 17: code 12 with base 16, followed by 2 extra bits
        // holding 1.
        unsigned code = t.LengthCode[lc];
        SendCode(ltree, code + Literals + 1);
        if (int extra = ExtraLengthBits[code]) SendBits(lc - t.BaseLength[code], extra);
        distance--;
        code = t.DistanceCodeOf(distance);
        if (code >= DistanceCodes) Fail("bad d_code");
        SendCode(dtree, code);
        if (int extra = ExtraDistanceBits[code]) SendBits(distance - t.BaseDistance[code], extra);
    }
    SendCode(ltree, EndOfBlock);
}

// Ends the current block with the cheapest of the three block types.
void SDeflateState::FlushBlock(bool last)
{
    BuildTree(m_lDesc);
    BuildTree(m_dDesc);
    int maxBlIndex = BuildBitLengthTree();

    // Three bits of block header, and 7 to round up to whole bytes: 100 bits of content give 13
    // bytes.
    unsigned long optBytes = (m_optLen + 3 + 7) >> 3;
    unsigned long staticBytes = (m_staticLen + 3 + 7) >> 3;
    if (staticBytes <= optBytes) optBytes = staticBytes;
    unsigned long storedLength = (unsigned long)((long)m_strStart - m_blockStart);

    // The 4 bytes are the length and its complement. A block whose start has slid out of the
    // window cannot be stored, as its input is no longer there.
    if (storedLength + 4 <= optBytes && m_blockStart >= 0) {
        SendBits((StoredBlock << 1) + last, 3);
        // The raw bytes are copied straight into the output buffer, past the bit buffer, so the
        // held bits must go out first.
        AlignToByte();
        PutShort((unsigned)storedLength);
        PutShort((unsigned)~storedLength & 0xFFFF);
        const uint8_t* data = m_window + m_blockStart;
        for (unsigned long left = storedLength; left > 0;) {
            if (m_outputCount == OutputSize) FlushOutput();
            unsigned chunk = (unsigned)std::min<unsigned long>(left, OutputSize - m_outputCount);
            std::memcpy(m_output + m_outputCount, data, chunk);
            m_outputCount += chunk;
            data += chunk;
            left -= chunk;
        }
    } else if (staticBytes == optBytes) {
        SendBits((FixedBlock << 1) + last, 3);
        CompressBlock(Tables().Ltree, Tables().Dtree);
    } else {
        SendBits((DynamicBlock << 1) + last, 3);
        SendAllTrees(m_lDesc.MaxCode + 1, m_dDesc.MaxCode + 1, maxBlIndex + 1);
        CompressBlock(m_dynLtree, m_dynDtree);
    }
    InitBlock();
    // Blocks follow each other without padding; only the last one is filled up to a whole byte.
    if (last) AlignToByte();
    m_blockStart = (long)m_strStart;
}

void SDeflateState::ResetStream()
{
    Message = nullptr;
    m_result = DEFLATE_OK;
    std::memset(m_head, 0, sizeof m_head);
    std::memset(m_prev, 0, sizeof m_prev);
    m_blockStart = 0;
    m_strStart = 0;
    m_matchStart = 0;
    m_lookahead = 0;
    // One less than the shortest match, meaning "no match yet". LongestMatch reads the byte before
    // this length, so it must not be 0.
    m_prevLength = MinMatch - 1;
    m_endOfInput = false;
    m_bytesRead = 0;
    m_bitBuffer = 0;
    m_bitCount = 0;
    m_outputCount = 0;

    m_lDesc = {m_dynLtree, 0, Tables().Ltree, ExtraLengthBits, Literals + 1, LiteralLengthCodes, MaxBits};
    m_dDesc = {m_dynDtree, 0, Tables().Dtree, ExtraDistanceBits, 0, DistanceCodes, MaxBits};
    // This tree has no fixed counterpart to compare with. Its lengths are sent in 3 bits each,
    // hence the limit of 7.
    m_blDesc = {m_blTree, 0, nullptr, ExtraBitLengthBits, 0, BitLengthCodes, MaxBitLengthBits};
    InitBlock();
}

EDeflateResult SDeflateState::Compress(IDeflateStream& stream)
{
    m_stream = &stream;
    ResetStream();
    while (m_lookahead < MinLookahead && !m_endOfInput)
        if (!FillWindow()) return m_result;

    // Lazy evaluation: a match found at one position is emitted only when the
    // next position does not start a longer one.
    unsigned matchLength = MinMatch - 1;
    bool literalPending = false;
    while (m_lookahead != 0) {
        unsigned chainHead;
        InsertString(m_strStart, chainHead);
        m_prevLength = matchLength;
        unsigned prevMatch = m_matchStart;
        matchLength = MinMatch - 1;

        // After a match of MaxLazy or more the search is skipped, and the length left at MinMatch
        // - 1 lets that match go out below.
        if (chainHead != 0 && m_prevLength < MaxLazy && m_strStart - chainHead <= MaxDistance) {
            matchLength = LongestMatch(chainHead);
            if (matchLength > m_lookahead) matchLength = m_lookahead;
            if (matchLength == MinMatch && m_strStart - m_matchStart > TooFar) matchLength--;
        }

        if (m_prevLength >= MinMatch && matchLength <= m_prevLength) {
            // The match began one position back, so its distance counts from m_strStart - 1. For a
            // length of 5 found at 100 and sent at 101, the lookahead drops by 4, positions 102 to
            // 104 are inserted, and work goes on at 105.
            bool flush = Tally(m_strStart - 1 - prevMatch, m_prevLength - MinMatch);
            // The match's strings enter the hash table too; the first one already did.
            m_lookahead -= m_prevLength - 1;
            for (unsigned left = m_prevLength - 2; left != 0; left--) {
                m_strStart++;
                InsertString(m_strStart, chainHead);
            }
            literalPending = false;
            matchLength = MinMatch - 1;
            m_strStart++;
            if (flush) FlushBlock(false);
        } else if (literalPending) {
            // Only the previous byte is sent. The flush has to come before m_strStart moves on,
            // because the current byte is now the pending one and belongs to the next block.
            if (Tally(0, m_window[m_strStart - 1])) FlushBlock(false);
            m_strStart++;
            m_lookahead--;
        } else {
            literalPending = true;
            m_strStart++;
            m_lookahead--;
        }
        // DEFLATE_STOPPED is left out on purpose, so that a stopped stream is still finished.
        if (m_result == DEFLATE_WRITE_FAILED || m_result == DEFLATE_INCONSISTENT) return m_result;
        while (m_lookahead < MinLookahead && !m_endOfInput)
            if (!FillWindow()) return m_result;
    }
    // The last byte may still be waiting for a comparison that will not come. Whether the block is
    // full no longer matters, as it is flushed next.
    if (literalPending) Tally(0, m_window[m_strStart - 1]);
    FlushBlock(true);
    FlushOutput();
    return m_result;
}
