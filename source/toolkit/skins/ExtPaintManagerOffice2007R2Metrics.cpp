// The ribbon metrics the second-release Office 2007 editions answer for
// themselves: the height of the quick access toolbar's row below the
// ribbon (Luna Blue 26 pixels, Silver and Obsidian 24).
#include "ExtPaintManagerOffice2007Editions.h"

namespace {

// The metric the ribbon bar asks for the height of the quick access row
// below the ribbon (0: its default).
const int kMetricQatBelowHeight = 2;

// nHeight scaled for the display when the metric is the row's height; else
// the base's answer.
int QatBelowHeight(CExtPaintManager& pm, int nMetric, int nHeight, bool& bAnswered)
{
    bAnswered = nMetric == kMetricQatBelowHeight;
    return bAnswered ? pm.ScaleDpi(nHeight, 1) : 0;
}

}  // namespace

int CExtPaintManagerOffice2007_R2_LunaBlue::RibbonGetMetric(int nMetric, CObject* pHelperSrc, LPARAM lParam)
{
    bool bAnswered = false;
    const int nHeight = IsHighContrastFace() ? 0 : QatBelowHeight(*this, nMetric, 26, bAnswered);
    return bAnswered ? nHeight : CExtPaintManagerOffice2007_Impl::RibbonGetMetric(nMetric, pHelperSrc, lParam);
}

int CExtPaintManagerOffice2007_R2_Silver::RibbonGetMetric(int nMetric, CObject* pHelperSrc, LPARAM lParam)
{
    bool bAnswered = false;
    const int nHeight = QatBelowHeight(*this, nMetric, 24, bAnswered);
    return bAnswered ? nHeight : CExtPaintManagerOffice2007_Impl::RibbonGetMetric(nMetric, pHelperSrc, lParam);
}

int CExtPaintManagerOffice2007_R2_Obsidian::RibbonGetMetric(int nMetric, CObject* pHelperSrc, LPARAM lParam)
{
    bool bAnswered = false;
    const int nHeight = QatBelowHeight(*this, nMetric, 24, bAnswered);
    return bAnswered ? nHeight : CExtPaintManagerOffice2007_Impl::RibbonGetMetric(nMetric, pHelperSrc, lParam);
}
