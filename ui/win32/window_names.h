#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace Trelvo_counter2::win32 {

// The window property that holds a window's name (a form's or a control's
// SetName): a global atom, so that another program, a test or a tool, reads
// the name with GetPropW and GlobalGetAtomNameW and finds a control by it,
// whatever order the controls were made in. Atoms are one per spelling in
// any case: a name another program registered first ("Button") reads back
// in its spelling, so the program's names are its own ("btn_start").
inline constexpr wchar_t kNameProperty[] = L"Trelvo.Name";

// The names of one form's windows. As the accessibility annotations, they
// are kept here until Start(), once the window's first frame is drawn, and
// only then put on the windows: the first frame waits for none of them.
class WindowNames {
public:
    void Set(HWND window, const std::wstring& name);
    // When the window is destroyed: its property and its atom go with it.
    void Forget(HWND window);
    void Start();
    bool Started() const { return started_; }

private:
    static void Put(HWND window, const std::wstring& name);

    std::map<HWND, std::wstring> kept_;
    bool started_ = false;
};

// The name a window was given, or "" (tests).
std::wstring NameOfWindow(HWND window);

} // namespace Trelvo_counter2::win32
