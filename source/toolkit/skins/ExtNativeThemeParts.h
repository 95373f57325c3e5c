// The visual-styles part, state and property numbers the native skin draws
// with, by theme class. Part 0 stands for the class as a whole.
#pragma once

enum : int {
    // "BUTTON"
    kButtonPush = 1,
    // "COMBOBOX"
    kComboBackground = 0,
    kComboDropDownButton = 1,
    // "EDIT"
    kEditText = 1,
    // "HEADER"
    headerPartItem = 1,
    headerPartItemRight = 3,
    headerStateNormal = 1,
    headerStateHot = 2,
    headerStatePressed = 3,
    // "MENU"
    kMenuPopupBackground = 9,
    kMenuPopupBorders = 10,
    kMenuPopupCheck = 11,
    kMenuPopupCheckBackground = 12,
    kMenuPopupGutter = 13,
    kMenuPopupItem = 14,
    kMenuPopupSeparator = 15,
    kMenuPopupSubmenu = 16,
    // "PROGRESS"
    kProgressBar = 1,
    kProgressBarVert = 2,
    kProgressChunk = 3,
    kProgressChunkVert = 4,
    // "REBAR"
    kRebarWhole = 0,
    kRebarGripper = 1,
    kRebarGripperVert = 2,
    kRebarBand = 3,
    kRebarBackground = 6,
    // "SPIN"
    kSpinUpHorz = 3,
    // "STATUS"
    kStatusBackground = 0,
    kStatusPane = 1,
    kStatusGripperPane = 2,
    kStatusGripper = 3,
    // "TAB"
    kTabItem = 1,
    kTabPane = 9,
    // "TOOLBAR"
    kToolbarButton = 1,
    kToolbarDropDown = 2,
    kToolbarSplit = 3,
    kToolbarSplitDropDown = 4,
    kToolbarSeparator = 5,
    kToolbarSeparatorVert = 6,
    // "TRACKBAR"
    kTrackbarTrack = 1,
    kTrackbarTrackVert = 2,
    kTrackbarThumb = 3,
    kTrackbarThumbBottom = 4,
    kTrackbarThumbTop = 5,
    kTrackbarThumbVert = 6,
    kTrackbarThumbLeft = 7,
    kTrackbarThumbRight = 8,
    // "WINDOW"
    kWindowCaption = 1,
    kWindowSmallCaption = 2,
    kWindowSmallFrameLeft = 10,
    kWindowSmallFrameRight = 11,
    kWindowSmallFrameBottom = 12,
    kWindowSmallCloseButton = 19,
    kWindowActive = 1,
    kWindowInactive = 2,
    // "WINDOW" caption glyphs
    kCaptionGlyphClose = 1,
    // Properties
    kPropChunkSize = 2411,
    kPropSpaceSize = 2412,
    kPropBorderColor = 3801,
    kPropTextColor = 3803,
    kPropEdgeShadowColor = 3806,
};
