// CPoint, CSize and CRect: Win32 layout and arithmetic.
#include <afx.h>
#include <gtest/gtest.h>

// Holds the geometry classes to the memory layout of the Win32 structures and to exact results for
// their arithmetic. The layout matters because these objects are handed to Win32 calls as plain
// POINT, SIZE and RECT; a moved left or bottom already stops the build here. The tests then go
// from conversions and measures to edits and set operations. Throughout, right and bottom are
// exclusive, so the width is right minus left.
static_assert(offsetof(CRect, left) == 0 && offsetof(CRect, bottom) == 12, "RECT layout");

TEST(Geometry, LayoutIsWin32s)
{
    EXPECT_EQ(sizeof(POINT), sizeof(CPoint));
    EXPECT_EQ(sizeof(SIZE), sizeof(CSize));
    EXPECT_EQ(sizeof(RECT), sizeof(CRect));
    CRect r(1, 2, 3, 4);
    // The conversion yields a pointer to r itself, not to a copy.
    RECT* raw = r;
    EXPECT_EQ(1, raw->left);
    EXPECT_EQ(4, raw->bottom);
    // TopLeft and BottomRight return references into the rectangle, which is why the write to x
    // below changes right.
    EXPECT_EQ(&r.left, &r.TopLeft().x);
    EXPECT_EQ(&r.bottom, &r.BottomRight().y);
    r.BottomRight().x = 30;
    EXPECT_EQ(30, r.right);
}

TEST(Geometry, PointFromLParamIsSigned)
{
    // The low word holds -5 as 0xFFFB. It has to be widened with its sign, since an unsigned
    // reading would give 65531. Mouse positions left of or above the origin arrive like this.
    CPoint p(MAKELPARAM(-5, 7));
    EXPECT_EQ(-5, p.x);
    EXPECT_EQ(7, p.y);
    p.Offset(1, 1);
    EXPECT_EQ(CPoint(-4, 8), p);
    EXPECT_EQ(CPoint(1, 1), CPoint(3, 4) - CSize(2, 3));
    // The difference of two points is a size, while a point minus a size, as above, is again a
    // point.
    EXPECT_EQ(CSize(2, 3), CPoint(3, 4) - CPoint(1, 1));
    EXPECT_EQ(CSize(3, 5), CSize(1, 2) + CSize(2, 3));
    EXPECT_TRUE(CSize(1, 2) != CSize(2, 1));
}

TEST(Geometry, RectMeasures)
{
    CRect r(10, 20, 50, 80);
    EXPECT_EQ(40, r.Width());
    EXPECT_EQ(60, r.Height());
    EXPECT_EQ(CSize(40, 60), r.Size());
    // The centre is the mean of opposite edges: (10 + 50) / 2 = 30 and (20 + 80) / 2 = 50.
    EXPECT_EQ(CPoint(30, 50), r.CenterPoint());
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(50, 20)));
    EXPECT_FALSE(r.IsRectEmpty());
    // No width is enough to be empty, but null requires all four coordinates to be 0, so this
    // rectangle is the one and not the other.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
}

TEST(Geometry, RectEdits)
{
    struct Case {
        const char* what;
        CRect actual;
        CRect expected;
    };
    // Takes the rectangle by value, so each row edits its own copy and base stays the same for the
    // next.
    auto edit = [](CRect r, auto f) {
        f(r);
        return r;
    };
    const CRect base(10, 10, 20, 20);
    // Inflating moves each edge outwards by its own amount: sides 1, 2, 3, 4 turn (10, 10, 20, 20)
    // into (9, 8, 23, 24), and deflating gives (11, 12, 17, 16). Adding a point shifts the
    // rectangle, whereas adding a rectangle inflates it. A disjoint intersection ends as all
    // zeros.
    Case cases[] = {
        {"inflate xy", edit(base, [](CRect& r) { r.InflateRect(1, 2); }), CRect(9, 8, 21, 22)},
        {"inflate size", edit(base, [](CRect& r) { r.InflateRect(CSize(1, 2)); }), CRect(9, 8, 21, 22)},
        {"inflate sides", edit(base, [](CRect& r) { r.InflateRect(1, 2, 3, 4); }), CRect(9, 8, 23, 24)},
        {"inflate rect", edit(base, [](CRect& r) { r.InflateRect(CRect(1, 2, 3, 4)); }), CRect(9, 8, 23, 24)},
        {"deflate xy", edit(base, [](CRect& r) { r.DeflateRect(1, 2); }), CRect(11, 12, 19, 18)},
        {"deflate size", edit(base, [](CRect& r) { r.DeflateRect(CSize(1, 2)); }), CRect(11, 12, 19, 18)},
        {"deflate sides", edit(base, [](CRect& r) { r.DeflateRect(1, 2, 3, 4); }), CRect(11, 12, 17, 16)},
        {"deflate rect", edit(base, [](CRect& r) { r.DeflateRect(CRect(1, 2, 3, 4)); }), CRect(11, 12, 17, 16)},
        {"offset", edit(base, [](CRect& r) { r.OffsetRect(-10, 5); }), CRect(0, 15, 10, 25)},
        {"offset point", edit(base, [](CRect& r) { r.OffsetRect(CPoint(1, 1)); }), CRect(11, 11, 21, 21)},
        {"normalize", edit(CRect(20, 30, 10, 5), [](CRect& r) { r.NormalizeRect(); }), CRect(10, 5, 20, 30)},
        {"swap", edit(base, [](CRect& r) { CRect::SwapLeftRight(&r); }), CRect(20, 10, 10, 20)},
        {"set", edit(base, [](CRect& r) { r.SetRect(1, 2, 3, 4); }), CRect(1, 2, 3, 4)},
        {"empty", edit(base, [](CRect& r) { r.SetRectEmpty(); }), CRect()},
        {"+= point", edit(base, [](CRect& r) { r += CPoint(1, 2); }), CRect(11, 12, 21, 22)},
        {"-= size", edit(base, [](CRect& r) { r -= CSize(1, 2); }), CRect(9, 8, 19, 18)},
        {"+= rect", edit(base, [](CRect& r) { r += CRect(1, 1, 1, 1); }), CRect(9, 9, 21, 21)},
        {"&=", edit(base, [](CRect& r) { r &= CRect(15, 0, 30, 12); }), CRect(15, 10, 20, 12)},
        {"&= disjoint", edit(base, [](CRect& r) { r &= CRect(50, 50, 60, 60); }), CRect()},
        {"|=", edit(base, [](CRect& r) { r |= CRect(0, 15, 12, 30); }), CRect(0, 10, 20, 30)},
        {"+", base + CPoint(1, 1), CRect(11, 11, 21, 21)},
        {"-", base - CSize(1, 1), CRect(9, 9, 19, 19)},
        {"&", base & CRect(0, 0, 12, 12), CRect(10, 10, 12, 12)},
        {"|", base | CRect(0, 0, 1, 1), CRect(0, 0, 20, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, c.actual);
    }
}

TEST(Geometry, RectSetOperations)
{
    CRect r;
    EXPECT_TRUE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 15, 15)));
    EXPECT_EQ(CRect(5, 5, 10, 10), r);
    EXPECT_FALSE(r.IntersectRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 6)));
    // The union is the smallest rectangle around both, so it also takes in the space between them.
    EXPECT_TRUE(r.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 6)));
    EXPECT_EQ(CRect(0, 0, 6, 6), r);
    // The result must itself be a rectangle, so something is cut off only when the second one
    // spans the full width or height. Here it covers the full width down to 4, leaving 4 to 10.
    EXPECT_TRUE(r.SubtractRect(CRect(0, 0, 10, 10), CRect(0, 0, 10, 4)));
    EXPECT_EQ(CRect(0, 4, 10, 10), r);
    EXPECT_TRUE(r.EqualRect(CRect(0, 4, 10, 10)));
    CRect copy;
    copy.CopyRect(&r);
    EXPECT_TRUE(copy == r);
    EXPECT_FALSE(copy != r);
}
