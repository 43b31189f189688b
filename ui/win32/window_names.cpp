#include "window_names.h"

namespace Trelvo_counter2::win32 {

namespace {

ATOM AtomOf(HWND window)
{
    return static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, kNameProperty)));
}

} // namespace

void WindowNames::Set(HWND window, const std::wstring& name)
{
    if (!window)
        return;
    if (!started_) {
        kept_[window] = name;
        return;
    }
    Forget(window);
    Put(window, name);
}

void WindowNames::Put(HWND window, const std::wstring& name)
{
    if (name.empty())
        return;
    // A global atom is counted: each window holds one reference, dropped in
    // Forget, so a name outlives no window that had it.
    const ATOM atom = GlobalAddAtomW(name.c_str());
    if (atom && !SetPropW(window, kNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom))))
        GlobalDeleteAtom(atom);
}

void WindowNames::Forget(HWND window)
{
    kept_.erase(window);
    if (!started_)
        return; // nothing was put on any window yet
    if (const ATOM atom = AtomOf(window)) {
        RemovePropW(window, kNameProperty);
        GlobalDeleteAtom(atom);
    }
}

void WindowNames::Start()
{
    if (started_)
        return;
    started_ = true;
    for (const auto& [window, name] : kept_)
        Put(window, name);
    kept_.clear();
}

std::wstring NameOfWindow(HWND window)
{
    wchar_t name[256] {};
    const ATOM atom = AtomOf(window);
    if (!atom || !GlobalGetAtomNameW(atom, name, 256))
        return {};
    return name;
}

} // namespace Trelvo_counter2::win32
