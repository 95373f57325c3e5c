// Deflate compressor (RFC 1951) of the ZIP writer: lazy matching with the
// parameters of compression level 8, dynamic, fixed or stored blocks.
#pragma once

#include <cstdint>

// Where the compressor takes its input and puts its output.
class IDeflateStream {
public:
    // Reads up to size bytes; returns the count read, 0 at the end, -1 on a read error.
    virtual int Read(unsigned char* data, unsigned size) = 0;
    // Told the input consumed so far whenever the lookahead runs low; false stops reading.
    virtual bool Progress(uint64_t consumed) = 0;
    // Takes compressed bytes; false when they cannot be stored.
    virtual bool Write(const unsigned char* data, unsigned size) = 0;

protected:
    ~IDeflateStream() = default;
};

enum EDeflateResult {
    DEFLATE_OK = 0,
    DEFLATE_STOPPED,       // Progress answered false: the stream is complete but holds only the input read so far
    DEFLATE_READ_FAILED,
    DEFLATE_WRITE_FAILED,
    DEFLATE_INCONSISTENT,  // an internal check failed; Message names it
};

// The whole compressor state (about 440 KB): made once and reused for every
// stream, so allocate it on the heap.
struct SDeflateState {
    enum {
        WindowSize = 32768,
        HashSize = 32768,
        LiteralBufferSize = 32768,
        DistanceBufferSize = 32768,
        MinMatch = 3,
        MaxMatch = 258,
        MinLookahead = MaxMatch + MinMatch + 1,
        MaxDistance = WindowSize - MinLookahead,
        LengthCodes = 29,
        Literals = 256,
        LiteralLengthCodes = Literals + 1 + LengthCodes,
        DistanceCodes = 30,
        BitLengthCodes = 19,
        HeapSize = 2 * LiteralLengthCodes + 1,
        OutputSize = 16384,
    };

    // Compresses everything the stream delivers into one complete Deflate stream.
    EDeflateResult Compress(IDeflateStream& stream);

    // Names the internal check that failed (DEFLATE_INCONSISTENT), else null.
    const char* Message = nullptr;

    struct STreeNode {
        uint16_t Freq;  // frequency while building, the bit-reversed code afterwards
        uint16_t Len;
        uint16_t Dad;
    };
    struct STreeDesc {
        STreeNode* Tree;
        int MaxCode;
        const STreeNode* Static;
        const uint8_t* ExtraBits;
        int ExtraBase;
        int Elements;
        int MaxLength;
    };

private:
    void ResetStream();
    bool FillWindow();
    unsigned LongestMatch(unsigned chainHead);
    void InsertString(unsigned pos, unsigned& matchHead);
    bool Tally(unsigned distance, unsigned lengthOrLiteral);
    void FlushBlock(bool last);
    void InitBlock();
    void BuildTree(STreeDesc& desc);
    void GenerateBitLengths(STreeDesc& desc);
    void PushDownHeap(STreeNode* tree, int k);
    int BuildBitLengthTree();
    void ScanTree(STreeNode* tree, int maxCode);
    void SendTree(STreeNode* tree, int maxCode);
    void SendAllTrees(int lcodes, int dcodes, int blcodes);
    void CompressBlock(const STreeNode* ltree, const STreeNode* dtree);
    void SendBits(unsigned value, int length);
    void SendCode(const STreeNode* tree, unsigned symbol) { SendBits(tree[symbol].Freq, tree[symbol].Len); }
    void PutByte(uint8_t byte);
    void PutShort(unsigned value);
    void AlignToByte();
    bool FlushOutput();
    void Fail(const char* message);

    IDeflateStream* m_stream = nullptr;
    EDeflateResult m_result = DEFLATE_OK;

    // Sliding window: two halves of 32 KiB plus room for the match compare to read past the end.
    uint8_t m_window[2 * WindowSize + 8];
    uint16_t m_prev[WindowSize];
    uint16_t m_head[HashSize];
    long m_blockStart = 0;
    unsigned m_strStart = 0;
    unsigned m_matchStart = 0;
    unsigned m_lookahead = 0;
    unsigned m_prevLength = 0;
    bool m_endOfInput = false;
    uint64_t m_bytesRead = 0;

    // Symbols of the current block: distance 0 marks a literal.
    uint8_t m_literals[LiteralBufferSize];
    uint16_t m_distances[DistanceBufferSize];
    unsigned m_symbolCount = 0;
    unsigned m_matchCount = 0;

    STreeNode m_dynLtree[HeapSize];
    STreeNode m_dynDtree[2 * DistanceCodes + 1];
    STreeNode m_blTree[2 * BitLengthCodes + 1];
    STreeDesc m_lDesc{};
    STreeDesc m_dDesc{};
    STreeDesc m_blDesc{};
    uint16_t m_blCount[16];
    int m_heap[HeapSize];
    int m_heapLen = 0;
    int m_heapMax = 0;
    uint8_t m_depth[HeapSize];
    unsigned long m_optLen = 0;
    unsigned long m_staticLen = 0;

    uint16_t m_bitBuffer = 0;
    int m_bitCount = 0;
    uint8_t m_output[OutputSize];
    unsigned m_outputCount = 0;
};
