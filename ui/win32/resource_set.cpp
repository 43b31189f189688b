/*
 * Looks up the window's icon and picture by entry name among the program file's own resources.
 * Both lookups compare only the part of the name after the last slash and come back empty when it
 * is not the one they serve. The icon is returned as an owning handle, the picture as a pointer to
 * its stored bytes, taken from a table of renditions by the size asked for.
 */
#include "resource_set.h"

#include "resource_ids.h"

#include <string_view>

namespace Trelvo_counter2::win32 {

namespace {

std::string_view EntryName(const std::string& entry)
{
    // "<set>/<entry>": the set is the window's one resource set.
    const auto slash = entry.rfind('/');
    // The view points into `entry`, so it must not outlive that string. A name without a slash is
    // taken whole.
    return slash == std::string::npos ? std::string_view(entry) : std::string_view(entry).substr(slash + 1);
}

struct Rendition {
    int id;
    int width;
    int height;
};

// The illustration's renditions, smallest first; the last is the picture.
constexpr Rendition kIllustration[] = {
    { TRELVO_ILLUSTRATION_174X283, 174, 283 },
    { TRELVO_ILLUSTRATION_522X849, 522, 849 },
    { TRELVO_ILLUSTRATION, 1824, 2496 },
};

StoredPicture LoadRawData(int id)
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10 /* RT_RCDATA */));
    if (!found)
        return {};
    const HGLOBAL loaded = LoadResource(module, found);
    if (!loaded)
        return {};
    // The bytes lie in the loaded module itself: nobody frees them, and they stay readable as long
    // as the module is loaded.
    return StoredPicture { LockResource(loaded), SizeofResource(module, found) };
}

} // namespace

UniqueIcon LoadEntryIcon(const std::string& entry, int size)
{
    if (EntryName(entry) != "$this.Icon")
        return {};
    HICON icon = nullptr;
    // A good downscale of the one large image, from the styled controls'
    // library (LoadImage would stretch it crudely).
    using ScaleDownFn = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    // Resolved once, on the first call. If comctl32.dll is not loaded by then, this and every
    // later call use LoadImageW.
    static const auto scaleDown = [] {
        const HMODULE controls = GetModuleHandleW(L"comctl32.dll");
        return controls ? reinterpret_cast<ScaleDownFn>(
                   reinterpret_cast<void*>(GetProcAddress(controls, "LoadIconWithScaleDown")))
                        : nullptr;
    }();
    if (!scaleDown
        || FAILED(scaleDown(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(TRELVO_WINDOW_ICON), size, size, &icon)))
        icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(TRELVO_WINDOW_ICON),
            IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    return UniqueIcon(icon);
}

StoredPicture FindEntryPicture(const std::string& entry, int width, int height)
{
    if (EntryName(entry) != "pictureBox1.Image")
        return {};
    // Both sides must cover the box, and the first match is the smallest: 174 x 283 takes the
    // first rendition, 174 x 284 already the 522 x 849 one.
    for (const Rendition& rendition : kIllustration) {
        if (rendition.width >= width && rendition.height >= height)
            return LoadRawData(rendition.id);
    }
    return LoadRawData(std::end(kIllustration)[-1].id);
}

} // namespace Trelvo_counter2::win32
