// The Deflate compressor: every output is decoded by zlib's inflate and must
// give back the input exactly.
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <random>
#include <string>

#include "Deflate.h"

namespace {

// Input from a string, output into a string; can stop after a number of progress calls.
class CMemoryStream : public IDeflateStream {
public:
    // Only a reference to input is kept, so the string must outlive the stream. A negative
    // stopAfter means the stream never asks to stop.
    explicit CMemoryStream(const std::string& input, int stopAfter = -1) : m_input(input), m_stopAfter(stopAfter) {}

    int Read(unsigned char* data, unsigned size) override
    {
        // Hands out no more than what is left: with 10 bytes remaining and a size of 4, the calls
        // return 4, 4, 2 and then 0 at the end of the input.
        size_t n = std::min<size_t>(size, m_input.size() - m_at);
        std::copy(m_input.begin() + m_at, m_input.begin() + m_at + n, data);
        m_at += n;
        return (int)n;
    }
    bool Progress(uint64_t consumed) override
    {
        // The compressor may read ahead of what it has consumed, but it can't have consumed more
        // than it was given.
        EXPECT_LE(consumed, m_at);
        LastConsumed = consumed;
        ProgressCalls++;
        // The counter is raised before the test, so with stopAfter 3 the calls 1 to 3 return true
        // and the fourth is the first to return false.
        return m_stopAfter < 0 || ProgressCalls <= m_stopAfter;
    }
    bool Write(const unsigned char* data, unsigned size) override
    {
        Output.append((const char*)data, size);
        return true;
    }

    std::string Output;
    int ProgressCalls = 0;
    uint64_t LastConsumed = 0;
    size_t BytesRead() const { return m_at; }

private:
    const std::string& m_input;
    size_t m_at = 0;
    int m_stopAfter;
};

// Raw inflate; false when the stream is not one complete, valid Deflate stream.
bool Inflate(const std::string& compressed, std::string& out)
{
    z_stream z{};
    // Negative window bits select raw Deflate without zlib header and checksum; 15 allows the full
    // 32 KB window.
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = (Bytef*)compressed.data();
    z.avail_in = (uInt)compressed.size();
    out.clear();
    int rc;
    // Each round offers an empty buffer and appends only the part that was filled. Truncated input
    // can't loop forever: once inflate can make no progress it returns Z_BUF_ERROR, which ends the
    // loop and counts as incomplete.
    do {
        char buffer[65536];
        z.next_out = (Bytef*)buffer;
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    } while (rc == Z_OK);
    // Bytes left over after the end of the stream are a failure too, so extra output behind the
    // last block is noticed.
    bool complete = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return complete;
}

std::string RandomBytes(size_t n, unsigned seed)
{
    // The standard fixes the sequence of mt19937 for a given seed, so a failing input can be made
    // again from its size and seed.
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = (char)(rng() & 0xFF);
    return s;
}

std::string WordText(size_t n, unsigned seed)
{
    static const char* words[] = {"backup ", "folder ", "the ", "archive ", "of ", "file ", "sync\n", "zip ", "a ",
                                  "compressed ", "entry ", "time ", "\t{ return 0; }\n"};
    std::mt19937 rng(seed);
    std::string s;
    while (s.size() < n) s += words[rng() % (sizeof words / sizeof *words)];
    // The last word usually runs past n; cutting it gives the exact length that MaxDistanceMatch
    // relies on.
    s.resize(n);
    return s;
}

std::string Compress(SDeflateState& state, const std::string& input)
{
    CMemoryStream stream(input);
    EXPECT_EQ(DEFLATE_OK, state.Compress(stream));
    EXPECT_EQ(nullptr, state.Message);
    // Success must also mean that the input was read to its end, not just that a valid stream came
    // out.
    EXPECT_EQ(input.size(), stream.BytesRead());
    return stream.Output;
}

std::string ZlibDeflate(const std::string& input, int level)
{
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings given to deflateInit2, so it is asked for afterwards. With
    // that much room a single Z_FINISH call completes the stream and no output loop is needed.
    std::string out(deflateBound(&z, (uLong)input.size()), '\0');
    z.next_in = (Bytef*)input.data();
    z.avail_in = (uInt)input.size();
    z.next_out = (Bytef*)&out[0];
    z.avail_out = (uInt)out.size();
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct SRoundTrip {
    const char* Name;
    std::string Input;
};

std::string WordText(size_t n, unsigned seed);

std::string MaxDistanceMatch()
{
    // A 300-byte pattern of high bytes repeated exactly at the largest distance the
    // compressor uses, with ASCII text between so that no other string competes.
    std::string pattern = RandomBytes(300, 7);
    // With the top bit set, no byte of the pattern can equal a byte of the ASCII text.
    for (auto& c : pattern) c = (char)(c | 0x80);
    // The distance counts from start to start: 300 bytes of the first copy plus MaxDistance - 300
    // bytes of text give exactly MaxDistance. The leading # puts the first copy at offset 1 rather
    // than 0.
    return "#" + pattern + WordText(SDeflateState::MaxDistance - 300, 8) + pattern;
}

std::vector<SRoundTrip> RoundTrips()
{
    // RunsOfEveryByte has runs of 1000 to 1255 bytes, one for each byte value. RepeatBeyondWindow
    // repeats after 40000 bytes, farther than the 32768 that a Deflate distance can express, so
    // the earlier copy is out of reach.
    return {
        {"Empty", ""},
        {"OneByte", "x"},
        {"TwoBytes", "xy"},
        {"LongRun", std::string(3000000, 'a')},
        {"RunsOfEveryByte", [] { std::string s; for (int c = 0; c < 256; c++) s += std::string(1000 + c, (char)c); return s; }()},
        {"Incompressible", RandomBytes(1 << 20, 1)},
        {"TextLongerThanWindow", WordText(700000, 2)},
        {"MatchAtMaximumDistance", MaxDistanceMatch()},
        {"RepeatBeyondWindow", [] { std::string r = RandomBytes(40000, 3); return r + r + r; }()},
        {"MixedBlocks", WordText(100000, 4) + RandomBytes(100000, 5) + std::string(100000, 'z') + WordText(100000, 6)},
        {"ManySmallMatches", [] { std::string s; for (int i = 0; i < 200000; i++) s += (char)('a' + (i * 7 + i / 13) % 5); return s; }()},
    };
}

}  // namespace

TEST(Deflate, RoundTripsEdgeInputs)
{
    // One state serves all the inputs, so anything left over from one case would show up in the
    // next.
    std::unique_ptr<SDeflateState> state(new SDeflateState);
    for (const SRoundTrip& c : RoundTrips()) {
        SCOPED_TRACE(c.Name);
        std::string compressed = Compress(*state, c.Input);
        std::string decoded;
        ASSERT_TRUE(Inflate(compressed, decoded));
        EXPECT_TRUE(decoded == c.Input);
    }
}

TEST(Deflate, EmptyInputIsOneEmptyFixedBlock)
{
    std::unique_ptr<SDeflateState> state(new SDeflateState);
    // Read from the lowest bit up, these bytes hold the final-block bit 1, the two type bits for
    // fixed codes and the seven zero bits of the end-of-block code. That makes 10 bits, padded to
    // two bytes.
    EXPECT_EQ(std::string("\x03\x00", 2), Compress(*state, ""));
}

TEST(Deflate, IncompressibleDataGrowsOnlyByStoredBlockHeaders)
{
    std::unique_ptr<SDeflateState> state(new SDeflateState);
    std::string input = RandomBytes(1 << 20, 9);
    // The margin for 1048576 bytes is 1048. Stored blocks carry up to 65535 bytes each, so 17 of
    // them with about 5 bytes of header apiece need far less.
    EXPECT_LE(Compress(*state, input).size(), input.size() + input.size() / 1000);
}

TEST(Deflate, UsesTheMatchAtMaximumDistance)
{
    std::unique_ptr<SDeflateState> state(new SDeflateState);
    std::string input = MaxDistanceMatch();
    // 300 repeated bytes cost a few bytes as a match, not 300 as literals.
    std::string withoutRepeat = input.substr(0, input.size() - 300);
    // A Deflate match covers at most 258 bytes, so the 300 need at least two, for example 258 and
    // 42. The 20 bytes leave room for these and for small changes in the block's codes.
    EXPECT_LT(Compress(*state, input).size(), Compress(*state, withoutRepeat).size() + 20);
}

TEST(Deflate, LongRunsCompressLikeZlib)
{
    std::unique_ptr<SDeflateState> state(new SDeflateState);
    std::string input(3000000, 'a');
    // The fixed 16 bytes keep the limit fair when the output is so small that two percent is only
    // a few bytes.
    EXPECT_LE(Compress(*state, input).size(), ZlibDeflate(input, 8).size() * 102 / 100 + 16);
}

TEST(Deflate, TextCompressesWithinTwoPercentOfZlibLevel8)
{
    std::unique_ptr<SDeflateState> state(new SDeflateState);
    std::string input = WordText(2000000, 11);
    double ours = (double)Compress(*state, input).size();
    double zlib = (double)ZlibDeflate(input, 8).size();
    EXPECT_LE(ours, zlib * 1.02);
}

TEST(Deflate, StateIsReusableAcrossStreams)
{
    std::unique_ptr<SDeflateState> state(new SDeflateState);
    std::string a = WordText(200000, 12), b = RandomBytes(5000, 13);
    std::string first = Compress(*state, a);
    Compress(*state, b);
    // Random data went through the state in between, so equal output means that nothing of an
    // earlier stream influences a later one.
    EXPECT_EQ(first, Compress(*state, a));
}

TEST(Deflate, StoppingByProgressEndsWithAValidStreamOfThePrefixRead)
{
    std::unique_ptr<SDeflateState> state(new SDeflateState);
    std::string input = WordText(1000000, 14);
    CMemoryStream stream(input, 3);
    EXPECT_EQ(DEFLATE_STOPPED, state->Compress(stream));
    std::string decoded;
    ASSERT_TRUE(Inflate(stream.Output, decoded));
    EXPECT_GT(decoded.size(), 0u);
    EXPECT_LT(decoded.size(), input.size());
    // Whatever was read before the stop must be in the output: the compressor may not drop input
    // that it has taken but not yet encoded.
    EXPECT_EQ(stream.BytesRead(), decoded.size());
    EXPECT_TRUE(input.compare(0, decoded.size(), decoded) == 0);
}

TEST(Deflate, ReportsProgressOfTheInputConsumed)
{
    std::unique_ptr<SDeflateState> state(new SDeflateState);
    std::string input = WordText(500000, 15);
    CMemoryStream stream(input);
    ASSERT_EQ(DEFLATE_OK, state->Compress(stream));
    EXPECT_GT(stream.ProgressCalls, 5);
    // The last report may come before the end of the input, so the test asks for most of the
    // 500000 bytes and not for all of them.
    EXPECT_GT(stream.LastConsumed, 400000u);
}

namespace {
// Delivers its input normally but refuses output, so the failure appears only once the compressor
// has something to write.
class CFailingWriteStream : public CMemoryStream {
public:
    using CMemoryStream::CMemoryStream;
    bool Write(const unsigned char*, unsigned) override { return false; }
};
// Fails from the first read on, with a negative count to set it apart from the 0 that marks the
// end of the input.
class CFailingReadStream : public CMemoryStream {
public:
    using CMemoryStream::CMemoryStream;
    int Read(unsigned char*, unsigned) override { return -1; }
};
}  // namespace

TEST(Deflate, ReportsWriteAndReadFailures)
{
    std::unique_ptr<SDeflateState> state(new SDeflateState);
    std::string input = WordText(300000, 16);
    CFailingWriteStream writeFails(input);
    EXPECT_EQ(DEFLATE_WRITE_FAILED, state->Compress(writeFails));
    CFailingReadStream readFails(input);
    // The state has just been through an aborted run, so this call must also start afresh and
    // report its own failure, not the earlier one.
    EXPECT_EQ(DEFLATE_READ_FAILED, state->Compress(readFails));
}
