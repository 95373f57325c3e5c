// Writes one generated corpus (text, source code, already-compressed data;
// 60 MB), or compresses it once with the ZIP writer's Deflate or with zlib's
// deflate at level 8 and prints the time and size. Driven by
// bench/zip_deflate.sh, which alternates the contenders.
#include <windows.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "Deflate.h"

namespace {

// Feeds the compressor from memory and counts its output without keeping it, so no disk access
// enters the measured time. It holds only a reference, so the corpus must outlive the stream.
class CCorpusStream : public IDeflateStream {
public:
    explicit CCorpusStream(const std::string& input) : m_input(input) {}
    int Read(unsigned char* data, unsigned size) override
    {
        // The last read is cut to what is left; once m_at reaches the end, every later call copies
        // nothing and returns 0.
        size_t n = std::min<size_t>(size, m_input.size() - m_at);
        memcpy(data, m_input.data() + m_at, n);
        m_at += n;
        return (int)n;
    }
    bool Progress(uint64_t) override { return true; }
    bool Write(const unsigned char*, unsigned size) override
    {
        Written += size;
        return true;
    }
    uint64_t Written = 0;

private:
    const std::string& m_input;
    size_t m_at = 0;
};

std::string Prose(std::mt19937& rng, size_t n)
{
    static const char* words[] = {"the", "of", "and", "to", "in", "a", "is", "that", "for", "it", "as", "was", "with",
                                  "be", "by", "on", "not", "he", "this", "are", "or", "his", "from", "at", "which",
                                  "but", "have", "an", "had", "they", "you", "were", "their", "one", "all", "we",
                                  "can", "her", "has", "there", "been", "if", "more", "when", "will", "would", "who",
                                  "so", "no", "backup", "folder", "archive", "schedule", "destination", "source",
                                  "synchronisation", "remote", "compressed", "window", "settings", "language"};
    const size_t count = sizeof words / sizeof *words;
    std::string s;
    while (s.size() < n) {
        // Roughly Zipf-distributed words, sentences of varying length.
        size_t w = (size_t)(count * std::pow((rng() % 10000) / 10000.0, 2.5));
        // The power pushes draws towards the front of the list: a draw of 5000 gives 0.5^2.5,
        // about 0.177, times 61 words, so index 10 ("as"). About half of all words thus come from
        // the first eleven, and that repetition is what gives the compressor matches to find.
        s += words[w % count];
        unsigned r = rng() % 100;
        s += r < 6 ? ". " : r < 10 ? ", " : r < 11 ? ".\n\n" : " ";
        if (r < 2) s += std::to_string(rng() % 100000);
    }
    // The loop overshoots by part of a word or number. Cutting to exactly n keeps the three kinds
    // equally long, which the interleaving in MakeCorpus relies on.
    s.resize(n);
    return s;
}

std::string SourceCode(std::mt19937& rng, size_t n)
{
    static const char* idents[] = {"item", "count", "path", "result", "buffer", "size", "index", "name", "task",
                                   "entry", "offset", "length", "handle", "flags", "m_window", "m_strStart"};
    const size_t count = sizeof idents / sizeof *idents;
    std::string s;
    int depth = 1;
    while (s.size() < n) {
        std::string indent(depth * 4, ' ');
        const char* a = idents[rng() % count];
        const char* b = idents[rng() % count];
        switch (rng() % 6) {
        // Depth stays between 1 and 6. At 6 a further block opens without deeper indentation, so
        // braces need not balance; the text only has to look like code.
        case 0: s += indent + "if (" + a + " < " + b + ") {\n"; depth = std::min(depth + 1, 6); break;
        case 1: s += indent + a + " = " + b + " + " + std::to_string(rng() % 4096) + ";\n"; break;
        case 2: s += indent + "// " + a + " holds the " + b + " of the current entry\n"; break;
        case 3: s += indent + "return " + a + "->" + b + "(" + std::to_string(rng() % 10) + ");\n"; break;
        // At depth 1 there is nothing to close: the round adds no text and the loop draws again.
        case 4: if (depth > 1) { depth--; s += std::string(depth * 4, ' ') + "}\n"; } break;
        default: s += indent + "for (int " + a + " = 0; " + a + " < " + b + "; " + a + "++)\n"; break;
        }
    }
    s.resize(n);
    return s;
}

// Already-compressed data: zlib output of text mixed with random blocks.
std::string Compressed(std::mt19937& rng, size_t n)
{
    std::string s;
    while (s.size() < n) {
        std::string text = Prose(rng, 1 << 20);
        // compressBound gives the worst-case size for this input, so compress2 cannot run out of
        // room.
        std::string out(compressBound((uLong)text.size()), '\0');
        // Goes in as the buffer's capacity and comes back as the compressed length; only that many
        // bytes are appended below.
        uLongf size = (uLongf)out.size();
        compress2((Bytef*)&out[0], &size, (const Bytef*)text.data(), (uLong)text.size(), 9);
        s.append(out, 0, size);
        for (int i = 0; i < 65536; i++) s += (char)(rng() & 0xFF);
    }
    s.resize(n);
    return s;
}

double Seconds(LARGE_INTEGER a, LARGE_INTEGER b)
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return (double)(b.QuadPart - a.QuadPart) / (double)f.QuadPart;
}

std::string MakeCorpus(size_t megabytesPerKind)
{
    // The fixed seed makes repeated runs of one build write the same corpus. The three generators
    // share this engine, so changing their order or number of draws changes the data that follows.
    std::mt19937 rng(20251224);
    // Megabytes to bytes: 20 gives 20,971,520 per kind and 62,914,560 for the whole corpus.
    const size_t part = megabytesPerKind << 20;
    std::string corpus;
    // Interleave the kinds in 1 MB pieces, as a backup of mixed folders would.
    std::string prose = Prose(rng, part), code = SourceCode(rng, part), packed = Compressed(rng, part);
    for (size_t at = 0; at < part; at += 1 << 20)
        for (const std::string* kind : {&prose, &code, &packed}) corpus.append(*kind, at, 1 << 20);
    return corpus;
}

// Our Deflate over the corpus; the compressed size.
uint64_t Ours(const std::string& corpus)
{
    std::unique_ptr<SDeflateState> ours(new SDeflateState);
    CCorpusStream stream(corpus);
    if (ours->Compress(stream) != DEFLATE_OK) {
        std::printf("zip-deflate: our compressor failed\n");
        exit(1);
    }
    return stream.Written;
}

// zlib's raw deflate at level 8 over the corpus; the compressed size.
uint64_t Zlib(const std::string& corpus)
{
    z_stream z{};
    // Negative window bits select raw deflate, without the zlib header and checksum, with a 32 KB
    // window.
    deflateInit2(&z, 8, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(1 << 20, '\0');
    uint64_t size = 0;
    z.next_in = (Bytef*)corpus.data();
    // The whole corpus is handed over at once, and this field has 32 bits, so the corpus must stay
    // below 4 GiB.
    z.avail_in = (uInt)corpus.size();
    int rc;
    do {
        z.next_out = (Bytef*)&out[0];
        z.avail_out = (uInt)out.size();
        // All input is already present, hence Z_FINISH from the first call. Z_OK means the output
        // block filled up and more is to come; Z_STREAM_END ends the loop, as does any error.
        rc = deflate(&z, Z_FINISH);
        // avail_out is the unused rest of the block: with 48,576 bytes left of 1,048,576, this
        // adds 1,000,000.
        size += out.size() - z.avail_out;
    } while (rc == Z_OK);
    deflateEnd(&z);
    return size;
}

}  // namespace

// Usage: bench_zip_deflate write <file> [MB] writes the corpus (by default
//                                          60 MB: text, source code,
//                                          compressed data, 20 MB each)
//        bench_zip_deflate ours|zlib <file>  one timed compression of it
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_zip_deflate write|ours|zlib <corpus file>\n");
        return 2;
    }
    const std::string what = argv[1];
    if (what == "write") {
        std::string corpus = MakeCorpus(argc > 3 ? (size_t)std::atoi(argv[3]) : 20);
        FILE* f = std::fopen(argv[2], "wb");
        // fclose is tested too, because buffered data may reach the disk only then and a full disk
        // would show up there.
        if (!f || std::fwrite(corpus.data(), 1, corpus.size(), f) != corpus.size() || std::fclose(f) != 0) return 1;
        return 0;
    }
    FILE* f = std::fopen(argv[2], "rb");
    if (!f) return 1;
    std::string corpus;
    char block[1 << 16];
    for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) corpus.append(block, n);
    std::fclose(f);

    LARGE_INTEGER t0, t1;
    // The clock starts once the corpus is in memory, so reading the file is not timed.
    QueryPerformanceCounter(&t0);
    uint64_t size = what == "ours" ? Ours(corpus) : Zlib(corpus);
    QueryPerformanceCounter(&t1);
    std::printf("%s: %.3f s %llu bytes of %llu\n", what.c_str(), Seconds(t0, t1), (unsigned long long)size,
                (unsigned long long)corpus.size());
    return 0;
}
