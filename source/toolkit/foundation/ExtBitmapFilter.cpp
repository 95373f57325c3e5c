// The resampling kernels of CExtBitmap::Filter.
#include "ExtBitmap.h"
#include <math.h>

namespace {

// Gives the weight of a source pixel by its distance from the centre of a resampling kernel. The
// constructor sets the default width and the parameters, for bicubic also the polynomial
// coefficients, and Evaluate then reads them for each distance. The type number selects the branch
// in Evaluate and the entry in both tables.
const double kPi = 3.14159265358979323846;
const double kSqrt2Pi = sqrt(2.0 * kPi);

double Sinc(double t)
{
    // The limit at zero is 1; the formula below would divide zero by zero.
    if (t == 0.0)
        return 1.0;
    t *= kPi;
    return sin(t) / t;
}

// Indexed by the type number, as is kWidths: a new type needs its entry at the same place in both.
const wchar_t* const kNames[] = {L"Box", L"Linear", L"Bilinear", L"Hermite", L"Sinc", L"Catmull-Rom", L"B-Spline",
                                 L"Blackman", L"Lanczos", L"Quadratic", L"Gaussian", L"Hamming", L"Bicubic"};
const double kWidths[] = {0.5, 1, 1, 1, 1, 2, 2, 0.5, 3, 1, 3, 0.5, 2};

}  // namespace

double CExtBitmap::Filter::DefaultWidth(int type) { return IsKnownType(type) ? kWidths[type] : 1.0; }

CExtBitmap::Filter::Filter(int type, const double* params, int paramCount) : m_type(type)
{
    m_width = DefaultWidth(type);
    for (int i = 0; i < kParamCount; ++i)
        m_params[i] = 0.0;
    if (params != NULL)
        for (int i = 0; i < paramCount && i < kParamCount; ++i)
            m_params[i] = params[i];
    // The two shape values are used only when both are given, else each is 1/3. Slots 2 to 8 are
    // then overwritten with the coefficients, so values passed for them are lost. With 1/3 and
    // 1/3, slot 2, the weight at distance 0, is 5.333 / 6 = 0.889.
    if (type == bicubic) {
        double b = 1.0 / 3.0, c = 1.0 / 3.0;
        if (params != NULL && paramCount >= 2)
            b = params[0], c = params[1];
        m_params[2] = (6.0 - 2.0 * b) / 6.0;
        m_params[3] = (12.0 * b - 18.0 + 6.0 * c) / 6.0;
        m_params[4] = (12.0 - 9.0 * b - 6.0 * c) / 6.0;
        m_params[5] = (24.0 * c + 8.0 * b) / 6.0;
        m_params[6] = (-12.0 * b - 48.0 * c) / 6.0;
        m_params[7] = (30.0 * c + 6.0 * b) / 6.0;
        m_params[8] = (-b - 6.0 * c) / 6.0;
    }
}

double CExtBitmap::Filter::Evaluate(double x) const
{
    double a = fabs(x), w = m_width;
    const double* p = m_params;
    switch (m_type) {
    case box: return a <= w ? 1.0 : 0.0;
    case linear:
        if (x >= -1.0 && x < 0.0) return x + 1.0;
        if (x >= 0.0 && x < 1.0) return 1.0 - x;
        return 0.0;
    // The peak equals the width, so the weights reach 1 only at width 1.
    case bilinear: return a < w ? w - a : 0.0;
    case hermite: return (x >= -1.0 && x < 1.0) ? (2.0 * a - 3.0) * a * a + 1.0 : 0.0;
    // The one kernel with no cut-off here: it returns non-zero weights beyond m_width too.
    case sinc: return Sinc(x);
    case catmullRom:
        // The two pieces meet at distance 1, where both give 0; at the centre the weight is 1.
        if (a < 1.0) return ((3.0 * a - 5.0) * a * a + 2.0) / 2.0;
        if (a < 2.0) return (((5.0 - a) * a - 8.0) * a + 4.0) / 2.0;
        return 0.0;
    case bSpline:
        // Both pieces give 1/6 at distance 1, and the centre gets 4/6.
        if (a < 1.0) return ((3.0 * a - 6.0) * a * a + 4.0) / 6.0;
        if (a < 2.0) return (2.0 - a) * (2.0 - a) * (2.0 - a) / 6.0;
        return 0.0;
    case blackman:
        return a <= w ? 0.42 + 0.5 * cos(2.0 * kPi * x / (2.0 * w)) + 0.08 * cos(4.0 * kPi * x / (2.0 * w)) : 0.0;
    case lanczos: return a < w ? Sinc(a / w) * Sinc(a) : 0.0;
    case quadratic:
        if (x >= -1.5 && x < -0.5) return 0.5 * (x + 1.5) * (x + 1.5);
        if (x >= -0.5 && x < 0.5) return 0.75 - x * x;
        if (x >= 0.5 && x < 1.5) return 0.5 * (x - 1.5) * (x - 1.5);
        return 0.0;
    case gaussian: return a <= w ? exp(-x * x / 2.0) / kSqrt2Pi : 0.0;
    case hamming: return a <= w ? (0.54 + 0.46 * cos(2.0 * kPi * x)) * Sinc(x) : 0.0;
    case bicubic:
        if (a < 1.0) return (p[4] * a + p[3]) * a * a + p[2];
        if (a < 2.0) return ((p[8] * a + p[7]) * a + p[6]) * a + p[5];
        return 0.0;
    default: return 0.0;
    }
}

// The types listed have their ranges fixed in Evaluate, which ignores m_width for them. A new
// kernel that ignores it belongs in this list.
bool CExtBitmap::Filter::IsWidthAdjustable() const
{
    switch (m_type) {
    case linear: case hermite: case sinc: case catmullRom: case bSpline: case quadratic: case bicubic:
        return false;
    default:
        return true;
    }
}

double CExtBitmap::Filter::GetParam(int index) const
{
    return index >= 0 && index < kParamCount ? m_params[index] : 0.0;
}

// An index out of range is ignored. For bicubic, Evaluate reads slots 2 to 8, so a value stored
// there changes the curve directly.
void CExtBitmap::Filter::SetParam(int index, double value)
{
    if (index >= 0 && index < kParamCount)
        m_params[index] = value;
}

CString CExtBitmap::Filter::GetName() const { return CString(IsKnownType(m_type) ? kNames[m_type] : L""); }
