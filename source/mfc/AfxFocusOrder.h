// The keyboard focus order of a window that is no dialog: a frame whose
// controls sit in bars and panes, where the dialog manager's walk over tab
// stops cannot reach them in the order they show. Tab and Shift+Tab step the
// focus from stop to stop in the order they were added (the order on the
// screen), wrap around at both ends, and pass over a stop that cannot take
// the focus now (hidden or disabled). A stop is a window, or a part of one
// that draws the focus itself (a button painted inside a bar).
#pragma once
#include <afxwin.h>

#include <memory>
#include <vector>

class CFocusStop {
public:
    virtual ~CFocusStop() = default;
    // Shown and enabled: the focus may come here now.
    virtual bool CanTakeFocus() const = 0;
    // The keyboard focus (the window given) is at this stop.
    virtual bool HoldsFocus(HWND hWndFocus) const = 0;
    virtual void TakeFocus() = 0;
};

// A window: it takes the focus itself, and holds it also while a window
// inside its area (hWndArea, itself when null) has it.
class CWindowFocusStop : public CFocusStop {
public:
    explicit CWindowFocusStop(HWND hWnd, HWND hWndArea = NULL);
    bool CanTakeFocus() const override;
    bool HoldsFocus(HWND hWndFocus) const override;
    void TakeFocus() override;

    // Shown, and neither it nor a window it lies in is disabled.
    static bool IsWindowUsable(HWND hWnd);
    // hWnd is the area's window or lies inside it (false for null).
    static bool IsWithin(HWND hWndArea, HWND hWnd);

protected:
    HWND m_hWnd;
    HWND m_hWndArea;
};

class CFocusOrder {
public:
    void Clear() { m_stops.clear(); }
    bool IsEmpty() const { return m_stops.empty(); }
    void Add(std::unique_ptr<CFocusStop> pStop);
    void AddWindow(HWND hWnd, HWND hWndArea = NULL);
    // The index of the stop that holds the keyboard focus; -1 when none does.
    int FocusedStop() const;
    // The focus goes to the next stop that can take it after the one that
    // holds it (before it, backwards); from outside every stop, to the first
    // (the last). False when no stop can take it.
    bool MoveFocus(bool bForward);
    // Tab or Shift+Tab pressed, without Ctrl or Alt, on a window inside
    // hWndRoot (or on it): the focus moves, and the key is taken (true).
    bool TranslateTabKey(HWND hWndRoot, const MSG* pMsg);
    // Whether the message is Tab or Shift+Tab pressed without Ctrl or Alt.
    static bool IsTabKey(const MSG* pMsg);
    // The focus moves as the Tab key being handled asks (backwards with
    // Shift).
    bool MoveFocusForTabKey() { return MoveFocus(::GetKeyState(VK_SHIFT) >= 0); }

private:
    std::vector<std::unique_ptr<CFocusStop>> m_stops;
};
