// Two-pass separable resampling. Pixels are unpacked to four float channels
// (16-bit images per 5- or 6-bit channel; images with alpha premultiplied),
// both passes run on floats and the result is packed once at the end.
#include "ExtBitmap.h"
#include <math.h>
#include <string.h>
#include <new>
#include <vector>

namespace {

// The weights of every destination index along one direction.
struct WeightsTable {
    // For destination index i, left is the first source index, count is how many follow on from
    // it, and offset is where their weights begin in the shared weights array.
    std::vector<int> left, count, offset;
    std::vector<float> weights;

    WeightsTable(int D, int S, const CExtBitmap::Filter& filter)
    {
        // When shrinking, the kernel is widened by 1 / scale so that every source pixel is
        // covered, and f squeezes distances back into the kernel's own range. Going from 100 to 50
        // with a filter width of 0.5 gives support 1 and f 0.5.
        double scale = (double)D / S, width = filter.GetWidth(), support = width, f = 1.0;
        if (scale < 1.0) {
            support = width / scale;
            f = scale;
        }
        int window = 2 * (int)ceil(support) + 1;
        left.resize(D);
        count.resize(D);
        offset.resize(D);
        std::vector<double> w;
        for (int i = 0; i < D; ++i) {
            // Maps pixel centres rather than left edges: from 100 to 50, destination 0 is centred
            // at 0.5, midway between source pixels 0 and 1.
            double centre = (i + 0.5) / scale - 0.5;
            int l = (int)floor(centre - support), r = (int)ceil(centre + support);
            // Clipping to the image means that edge pixels get fewer contributors; the division by
            // total below makes up for the lost weight.
            if (l < 0) l = 0;
            if (r > S - 1) r = S - 1;
            // Rounding outwards can give one index too many. With support 1 and centre 2.5 the
            // range 1 to 4 holds four indices against a window of 3, and index 1, which is 1.5
            // away, is dropped.
            if (r - l + 1 > window) {
                if (l < S) ++l;
                else --r;
            }
            w.assign(r >= l ? r - l + 1 : 0, 0.0);
            double total = 0.0;
            for (int k = l; k <= r; ++k)
                total += w[k - l] = filter.Evaluate((centre - k) * f) * f;
            // Makes the weights add up to 1 so that flat areas keep their value. A total of 0 or
            // less is left alone, as dividing by it would be meaningless or flip the signs.
            if (total > 0.0 && total != 1.0) {
                for (double& v : w)
                    v /= total;
                // Drops zero weights at the right end so that the passes do not multiply by them;
                // at least one entry stays.
                while (r > l && w[r - l] == 0.0)
                    --r;
            }
            left[i] = l;
            count[i] = r - l + 1 > 0 ? r - l + 1 : 0;
            offset[i] = (int)weights.size();
            for (int k = 0; k < count[i]; ++k)
                weights.push_back((float)w[k]);
        }
    }
};

// Rows of four floats per pixel, top row first.
struct Plane {
    int cx, cy;
    std::vector<float> px;
    Plane(int w, int h) : cx(w), cy(h), px((size_t)w * h * 4) {}
    float* Row(int y) { return px.data() + (size_t)y * cx * 4; }
};

// Resizes each row on its own, so both planes must have the same height and t must have been built
// for dst.cx from src.cx.
void PassHorizontal(Plane& src, Plane& dst, const WeightsTable& t)
{
    for (int y = 0; y < src.cy; ++y) {
        const float* s = src.Row(y);
        float* d = dst.Row(y);
        for (int x = 0; x < dst.cx; ++x, d += 4) {
            float a0 = 0, a1 = 0, a2 = 0, a3 = 0;
            const float* w = t.weights.data() + t.offset[x];
            const float* p = s + (size_t)t.left[x] * 4;
            for (int k = 0, n = t.count[x]; k < n; ++k, p += 4) {
                float wk = w[k];
                a0 += p[0] * wk, a1 += p[1] * wk, a2 += p[2] * wk, a3 += p[3] * wk;
            }
            d[0] = a0, d[1] = a1, d[2] = a2, d[3] = a3;
        }
    }
}

// Adds up whole weighted source rows instead of walking down columns, which keeps memory access
// sequential. Both planes must have the same width, and t must match the two heights.
void PassVertical(Plane& src, Plane& dst, const WeightsTable& t)
{
    size_t n = (size_t)src.cx * 4;
    for (int y = 0; y < dst.cy; ++y) {
        float* d = dst.Row(y);
        // The row is a running sum, so it has to start at zero.
        memset(d, 0, n * sizeof(float));
        const float* w = t.weights.data() + t.offset[y];
        for (int k = 0; k < t.count[y]; ++k) {
            const float* s = src.Row(t.left[y] + k);
            float wk = w[k];
            for (size_t i = 0; i < n; ++i)
                d[i] += s[i] * wk;
        }
    }
}

// Red and green masks of 5-6-5 pixels (the blue mask is not looked at).
bool HasRedGreen565Masks(const DWORD* masks) { return masks[0] == 0xF800 && masks[1] == 0x07E0; }

// Rounds to nearest, then clamps to 0 and hi. The clamp matters because a kernel with negative
// weights can push sums outside the channel's range.
int RoundClamp(float v, int hi)
{
    int i = (int)(v + 0.5f);
    return i < 0 ? 0 : (i > hi ? hi : i);
}

}  // namespace

bool CExtBitmap::ScaleBox(int nWidth, int nHeight)
{
    return Scale(nWidth, nHeight, Filter(Filter::box));
}

// Builds the resized image in a new block and swaps it in only at the end, so a failure leaves the
// old size in place. Depths below 16 bits are refused, since palette indices cannot be averaged.
// An unchanged size succeeds at once, before the filter is checked.
bool CExtBitmap::Scale(int nWidth, int nHeight, const Filter& filter)
{
    if (IsEmpty() || nWidth < 1 || nHeight < 1 || GetBitsPerPixel() < 16)
        return false;
    CSize old = GetSize();
    if (old.cx == nWidth && old.cy == nHeight)
        return true;
    // An unknown kernel weighs everything 0: refused rather than a black image.
    if (!Filter::IsKnownType(filter.GetType()) || nWidth > kMaxSide || nHeight > kMaxSide)
        return false;
    Format f = BlockFormat(m_pHeader);
    f.cx = nWidth;
    f.cy = nHeight;
    // From here on every failing exit must free this block, as it does not belong to the image
    // until TakeBlock.
    BITMAPINFOHEADER* result = AllocBlock(f);
    if (result == NULL)
        return false;
    // Chooses the order with the smaller intermediate plane. From 100x400 to 200x100, vertical
    // first needs 100x100 pixels and horizontal first 200x400. The products are 64-bit so that
    // large sides do not overflow.
    const bool verticalFirst = (long long)nHeight * old.cx < (long long)nWidth * old.cy;
    const int midW = verticalFirst ? old.cx : nWidth, midH = verticalFirst ? nHeight : old.cy;
    // Counts the floats of all three planes, which exist at the same time, and refuses the job
    // before any of them is allocated.
    const unsigned long long floats = 4ull * ((unsigned long long)old.cx * old.cy + (unsigned long long)midW * midH +
                                              (unsigned long long)nWidth * nHeight);
    if (floats * sizeof(float) > 4ull * kMaxBlockBytes) {
        FreeBlock(result);
        return false;
    }
    try {
        // The unpacking below multiplies by alpha itself, so the stored colours must be straight
        // or they would be multiplied twice. The flags are read again afterwards and copied to the
        // new block, because it was allocated with the flags from before this call.
        MakeStraight();
        f.flags = GetBitmapFlags();
        BlockPrefix(result)[4] = f.flags;
        const int bpp = f.bpp;
        const bool alpha = bpp == 32 && f.masks[3] != 0;
        const bool b565 = HasRedGreen565Masks(f.masks);
        Plane src(old.cx, old.cy);
        const size_t srcRow = RowBytes(old.cx, bpp);
        for (int y = 0; y < old.cy; ++y) {
            const BYTE* s = BlockRows(m_pHeader) + srcRow * (size_t)(old.cy - 1 - y);
            float* d = src.Row(y);
            for (int x = 0; x < old.cx; ++x, d += 4) {
                if (bpp == 16) {
                    // The two bytes are joined low byte first, then split at the 5-6-5 or 5-5-5
                    // bit positions.
                    unsigned w = s[x * 2] | (s[x * 2 + 1] << 8);
                    d[0] = (float)(w & 0x1F);
                    d[1] = (float)(b565 ? (w >> 5) & 0x3F : (w >> 5) & 0x1F);
                    d[2] = (float)(b565 ? (w >> 11) & 0x1F : (w >> 10) & 0x1F);
                    d[3] = 0;
                } else if (bpp == 24) {
                    d[0] = s[x * 3], d[1] = s[x * 3 + 1], d[2] = s[x * 3 + 2], d[3] = 0;
                } else {
                    const BYTE* p = s + x * 4;
                    float a = p[3];
                    // Weighting colour by alpha stops transparent pixels from bleeding their
                    // hidden colour into neighbours. Without an alpha mask the fourth byte is
                    // resampled as an ordinary channel and the colours are left alone.
                    float k = alpha ? a / 255.0f : 1.0f;
                    d[0] = p[0] * k, d[1] = p[1] * k, d[2] = p[2] * k, d[3] = a;
                }
            }
        }
        WeightsTable horizontal(nWidth, old.cx, filter), vertical(nHeight, old.cy, filter);
        Plane mid(midW, midH), out(nWidth, nHeight);
        auto pass = [&](Plane& from, Plane& to, bool isVertical) {
            // When only one side changes, the pass for the other side is a plain copy.
            if (from.cx == to.cx && from.cy == to.cy)
                to.px = from.px;
            else if (isVertical)
                PassVertical(from, to, vertical);
            else
                PassHorizontal(from, to, horizontal);
        };
        // The two passes take opposite directions, and mid was sized for whichever comes first.
        pass(src, mid, verticalFirst);
        pass(mid, out, !verticalFirst);

        const size_t dstRow = RowBytes(nWidth, bpp);
        const int hiGreen = b565 ? 63 : 31;
        for (int y = 0; y < nHeight; ++y) {
            BYTE* d = BlockRows(result) + dstRow * (size_t)(nHeight - 1 - y);
            const float* s = out.Row(y);
            for (int x = 0; x < nWidth; ++x, s += 4) {
                if (bpp == 16) {
                    unsigned b = RoundClamp(s[0], 31), g = RoundClamp(s[1], hiGreen), r = RoundClamp(s[2], 31);
                    unsigned w = b | (g << 5) | (r << (b565 ? 11 : 10));
                    d[x * 2] = (BYTE)w;
                    d[x * 2 + 1] = (BYTE)(w >> 8);
                } else if (bpp == 24) {
                    for (int c = 0; c < 3; ++c)
                        d[x * 3 + c] = (BYTE)RoundClamp(s[c], 255);
                } else if (!alpha) {
                    for (int c = 0; c < 4; ++c)
                        d[x * 4 + c] = (BYTE)RoundClamp(s[c], 255);
                } else {
                    // Back to straight colour once: premultiplied sum over
                    // alpha sum.
                    float a = s[3];
                    // Averaging an opaque pixel of value 200 with a fully transparent one gives
                    // colour 100 and alpha 127.5, and 100 * 255 / 127.5 restores 200. The
                    // unrounded alpha is used for this; alpha 0 gives black instead of a division
                    // by zero.
                    for (int c = 0; c < 3; ++c)
                        d[x * 4 + c] = a > 0.0f ? (BYTE)RoundClamp(s[c] * 255.0f / a, 255) : 0;
                    d[x * 4 + 3] = (BYTE)RoundClamp(a, 255);
                }
            }
        }
    } catch (const std::bad_alloc&) {
        FreeBlock(result);
        return false;
    }
    // The old pixels are no longer needed at this point, and the notification has to follow the
    // swap so that it refers to the new content.
    TakeBlock(result);
    NotifyContentChanged();
    return true;
}
