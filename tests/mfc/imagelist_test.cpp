// CImageList: images added with colour keys, icons, ownership and the
// shared system list.
#include "CanvasTestSupport.h"
#include <AfxGdi.h>
#include <AfxHandleMap.h>
#include <AfxImageList.h>
#include <gtest/gtest.h>
#include <shellapi.h>

namespace {
// A 48 x 16 24-bit bitmap: three 16 x 16 images whose border is key.
HBITMAP ThreeImages(COLORREF key)
{
    HDC screen = ::GetDC(NULL);
    // Made compatible with the screen DC because a new memory DC starts with a monochrome bitmap,
    // and compatibility with that would lose the colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 48, 16);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    RECT all = {0, 0, 48, 16};
    HBRUSH keyBrush = ::CreateSolidBrush(key);
    ::FillRect(memory, &all, keyBrush);
    ::DeleteObject(keyBrush);
    // Marks one pixel in the middle of each image, at x = 8, 24 and 40.
    for (int i = 0; i < 3; ++i)
        ::SetPixel(memory, i * 16 + 8, 8, RGB(200, 100, 50));
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(NULL, screen);
    // The bitmap is out of the DC by now and belongs to the caller, who attaches it to a CBitmap.
    return bitmap;
}
}  // namespace

TEST(ImageList, AddsMaskedBitmapsAndIcons)
{
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 3));
    // A list that already has a handle refuses a second Create and keeps the first.
    EXPECT_FALSE(list.Create(16, 16, ILC_COLOR24, 1, 1));
    // The 3 given to Create reserves room; it adds no images.
    EXPECT_EQ(0, list.GetImageCount());
    for (COLORREF key : {RGB(0, 0, 0), RGB(0, 255, 0)}) {
        CBitmap images;
        images.Attach(ThreeImages(key));
        int next = list.GetImageCount();
        // Add returns the index of the first new image: 0 in the first round, 3 in the second.
        EXPECT_EQ(next, list.Add(&images, key));
    }
    EXPECT_EQ(6, list.GetImageCount());
    // The key colour became transparent: only the marked pixel is drawn.
    for (int image : {1, 4}) {
        mfctest::Canvas canvas(16, 16);
        ASSERT_TRUE(ImageList_Draw(list, image, canvas.Handle(), 0, 0, ILD_TRANSPARENT));
        // Of 16 x 16 = 256 pixels, one is the mark and 255 show the white canvas. Images 1 and 4
        // are the middle ones of the two batches, so both keys are covered.
        EXPECT_EQ(255, canvas.Count(RGB(255, 255, 255))) << image;
        EXPECT_EQ(RGB(200, 100, 50), canvas.Pixel(8, 8)) << image;
    }
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(16, cx);

    // An icon loaded with LR_SHARED belongs to the system, so the test does not destroy it.
    HICON icon = (HICON)::LoadImageW(NULL, IDI_APPLICATION, IMAGE_ICON, 16, 16, LR_SHARED);
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(6, list.Add(icon));
    EXPECT_EQ(0, list.Replace(0, icon));
    CBitmap image, mask;
    image.Attach(ThreeImages(RGB(0, 0, 0)));
    mask.CreateBitmap(48, 16, 1, 1, NULL);
    EXPECT_TRUE(list.Replace(1, &image, &mask));
    EXPECT_TRUE(list.Remove(6));
    EXPECT_EQ(6, list.GetImageCount());
    EXPECT_EQ(list.m_hImageList, (HIMAGELIST)list);
}

TEST(ImageList, OwnedListsAreDestroyedTheSystemListIsDetached)
{
    HIMAGELIST hOwned;
    {
        CImageList owned;
        owned.Create(16, 16, ILC_COLOR24, 1, 1);
        hOwned = owned.GetSafeHandle();
        EXPECT_EQ(&owned, CImageList::FromHandle(hOwned));
        EXPECT_EQ(0, ImageList_GetImageCount(hOwned));
    }
    EXPECT_EQ(nullptr, CImageList::FromHandle(NULL));
    CImageList* volatile none = NULL;  // callers use the safe getters on null pointers
    EXPECT_EQ(nullptr, none->GetSafeHandle());

    SHFILEINFOW info = {};
    HIMAGELIST system = (HIMAGELIST)::SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info),
                                                     SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    ASSERT_NE(nullptr, system);
    // Noted before wrapping, since an unchanged count afterwards shows that the list survived.
    int count = ImageList_GetImageCount(system);
    {
        CImageList shared;
        ASSERT_TRUE(shared.Attach(system));
        EXPECT_EQ(count, shared.GetImageCount());
        // Has to happen before the scope ends: the destructor destroys a list the wrapper still
        // holds, and this one is used by the shell.
        EXPECT_EQ(system, shared.Detach());
    }
    EXPECT_EQ(count, ImageList_GetImageCount(system));

    CImageList* temporary = CImageList::FromHandle(system);
    EXPECT_EQ(temporary, CImageList::FromHandle(system));
    // Both lookups gave the same temporary, and the earlier lookups of an owned and a NULL handle
    // added none.
    EXPECT_EQ(1, AfxGetTempMapCount(afxHandleImageList));
    AfxDeleteTempMaps();
    EXPECT_EQ(0, AfxGetTempMapCount(afxHandleImageList));
    EXPECT_EQ(count, ImageList_GetImageCount(system));
}
