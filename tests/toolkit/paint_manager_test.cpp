// The least paint manager: the holder, colours and the mark helpers.
#include "CanvasTestSupport.h"
#include <ExtPaintManager.h>

// Checks the holder's system flags and how it swaps managers, then draws the mark helpers on a
// small white canvas and compares pixels. Installing a manager makes it current at once, and
// installing NULL afterwards leaves the holder with a manager rather than empty, which the final
// colour lookup through the holder relies on.
TEST(PaintManagerHolderFlags, SystemFlagsAndManager)
{
    // Wine reports an NT system of Windows 2000 or later.
    EXPECT_TRUE(g_PaintManagerHolder.IsNtFamily());
    EXPECT_FALSE(g_PaintManagerHolder.Is95Family());
    EXPECT_TRUE(g_PaintManagerHolder.IsWin2000OrLater());
    EXPECT_NE((void*)NULL, (void*)g_PaintManagerHolder.m_pfnMsImgAlphaBlend);
    CExtPaintManager* first = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE((CExtPaintManager*)NULL, first);
    EXPECT_EQ(first, g_PaintManagerHolder.operator->());
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CExtPaintManager)));
    CExtPaintManager* mine = new CExtPaintManager;
    EXPECT_TRUE(g_PaintManagerHolder.InstallPaintManager(mine));
    EXPECT_EQ(mine, g_PaintManagerHolder.GetPaintManager());
    EXPECT_TRUE(g_PaintManagerHolder.InstallPaintManager(NULL));
    EXPECT_NE((CExtPaintManager*)NULL, g_PaintManagerHolder.GetPaintManager());
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), g_PaintManagerHolder->GetColor(1015));
}

TEST(PaintMarks, PixelsOfTheMarks)
{
    // The helpers are given only the mark's colour; the shadow is its inverse, 255 minus each
    // channel: 20, 40, 200 becomes 235, 215, 55.
    const COLORREF c = RGB(20, 40, 200), shadow = RGB(235, 215, 55);
    mfctest::Canvas canvas(30, 12, RGB(255, 255, 255));
    // The coordinates are the top-left corner of the 7 x 7 box, so the expected picture starts at
    // canvas pixel 2, 3.
    DrawCheckMarkPixels(canvas.Handle(), 2, 3, c);
    const char* expected[] = {
        "......#",  // y 0
        ".....##",
        "#...##s",
        "##.##s.",
        "s###s..",
        ".s#s...",
        "..s....",
    };
    for (int dy = 0; dy < 7; ++dy) {
        std::string row;
        for (int dx = 0; dx < 7; ++dx) {
            COLORREF p = canvas.Pixel(2 + dx, 3 + dy);
            // A dot stands for any colour other than the mark and its shadow, not just the white
            // ground.
            row += p == c ? '#' : (p == shadow ? 's' : '.');
        }
        EXPECT_EQ(expected[dy], row) << "row " << dy;
    }
    DrawSquareMark(canvas.Handle(), 12, 2, c);
    // The square covers 12, 2 to 17, 7, six pixels each way. Its shadow is shifted one pixel right
    // and down, so 18, 8 is shadow while 18, 2, level with the top edge, stays white.
    EXPECT_EQ(c, canvas.Pixel(12, 2));
    EXPECT_EQ(c, canvas.Pixel(17, 7));
    EXPECT_EQ(shadow, canvas.Pixel(18, 8));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(18, 2));
    DrawRadioDot(canvas.Handle(), 21, 2, c);
    // The dot is rounded: a pixel near its middle has the colour, but the corner of its box is
    // left alone.
    EXPECT_EQ(c, canvas.Pixel(24, 5));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(21, 2));
}
