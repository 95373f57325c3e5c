// The third release of the Office 2007 editions: the second release's
// members with new caption pieces (also for a caption the desktop
// composes), the image file button and the file menu's frame.
#include "ExtPaintManagerOffice2007Editions.h"

#include "ExtOffice2007SkinImage.h"

namespace office2007 {
namespace third_release {
namespace {

// The bitmaps of one colour.
struct ThirdReleaseImages {
    UINT nCaptionLeftComposed, nCaptionRightComposed;
    UINT nCaptionLeftActive, nCaptionLeftInactive, nCaptionRightActive, nCaptionRightInactive;
    UINT nFileButton;
    UINT nMenuFrameFile;
};

const ThirdReleaseImages kLunaBlue = {29570, 29571, 29412, 29414, 29413, 29415, 29292, 29434};
const ThirdReleaseImages kObsidian = {29572, 29573, 29416, 29418, 29417, 29419, 29293, 29435};
const ThirdReleaseImages kSilver = {29574, 29575, 29420, 29422, 29421, 29423, 29294, 29436};

// How much more transparent the composed caption pieces are made.
const double kComposedCaptionAlpha = -0.6;

void LoadComposedCaption(CExtBitmap& bmp, UINT nId)
{
    if (LoadSkinImage(bmp, nId, prepStored))
        bmp.AdjustAlpha(kComposedCaptionAlpha);
}

void ApplyThirdRelease(CExtPaintManagerOffice2007_Impl& skin, const ThirdReleaseImages& images)
{
    skin.m_nRibbonQatCaptionTrailingSpaceComposed = 0;
    skin.m_rcRibbonCaptionLeftBorders = {53, 2, 2, 2};
    skin.m_rcRibbonCaptionRightBorders = {2, 2, 42, 2};
    LoadComposedCaption(skin.m_bmpRibbonCaptionLeftComposed, images.nCaptionLeftComposed);
    LoadComposedCaption(skin.m_bmpRibbonCaptionRightComposed, images.nCaptionRightComposed);
    // The caption pieces keep their stored height: they are not scaled.
    LoadSkinImage(skin.m_bmpRibbonCaptionLeftActive, images.nCaptionLeftActive, prepKeyed);
    LoadSkinImage(skin.m_bmpRibbonCaptionLeftInactive, images.nCaptionLeftInactive, prepKeyed);
    LoadSkinImage(skin.m_bmpRibbonCaptionRightActive, images.nCaptionRightActive, prepKeyed);
    LoadSkinImage(skin.m_bmpRibbonCaptionRightInactive, images.nCaptionRightInactive, prepKeyed);
    skin.m_bmpNcFrameShape.Empty();
    LoadSkinImage(skin.m_bmpRibbonFileButton, images.nFileButton, prepStored);
    skin.m_rcMenuMarginsFile = {6, 18, 6, 29};
    LoadSkinImage(skin.m_bmpMenuFrameFile, images.nMenuFrameFile, prepKeyed);
    skin.m_sizeRibbonQatExpandOffset.cy = 10;
    skin.m_nRibbonFileButtonHeight = 20;
}

}  // namespace
}  // namespace third_release
}  // namespace office2007

CExtPaintManagerOffice2007_R3_LunaBlue::CExtPaintManagerOffice2007_R3_LunaBlue()
{
    office2007::third_release::ApplyThirdRelease(*this, office2007::third_release::kLunaBlue);
}

CExtPaintManagerOffice2007_R3_Obsidian::CExtPaintManagerOffice2007_R3_Obsidian()
{
    office2007::third_release::ApplyThirdRelease(*this, office2007::third_release::kObsidian);
}

CExtPaintManagerOffice2007_R3_Silver::CExtPaintManagerOffice2007_R3_Silver()
{
    office2007::third_release::ApplyThirdRelease(*this, office2007::third_release::kSilver);
}
