#include "picture_box.h"

#include "control_host.h"
#include "jpeg_decoder.h"
#include "resource_set.h"

#include <objbase.h>

#include <cstring>
#include <optional>
#include <utility>

namespace Trelvo_counter2::win32 {

namespace {

// The stored picture for `entry`, decoded and scaled to fill `size`; empty
// when it cannot be had. COM must be initialised on the calling thread.
Pixels PictureAtSize(const std::string& entry, SIZE size)
{
    const StoredPicture stored = FindEntryPicture(entry, size.cx, size.cy);
    const Pixels decoded = stored.data ? DecodePicture(stored.data, stored.size) : Pixels {};
    if (decoded.bytes.empty())
        return {};
    return ScaleByAreaAverage(decoded, size.cx, size.cy);
}

UniqueBitmap BitmapOf(const Pixels& pixels)
{
    BITMAPINFO format {};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = pixels.width;
    format.bmiHeader.biHeight = -pixels.height; // rows from the top
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap && bits)
        std::memcpy(bits, pixels.bytes.data(), pixels.bytes.size());
    return bitmap;
}

} // namespace

// One picture decoded on a thread of its own, for an entry and a size.
class DecodeAhead {
public:
    DecodeAhead(std::string entry, SIZE size)
        : entry_(std::move(entry))
        , size_(size)
        , thread_(CreateThread(nullptr, 0, &DecodeAhead::Run, this, 0, nullptr))
    {
    }
    ~DecodeAhead() { Wait(); }
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // The decoding's outcome (empty pixels when it failed), once it is done,
    // if it is for this entry and size; nothing otherwise, or when the
    // thread could not start.
    std::optional<Pixels> Take(const std::string& entry, SIZE size)
    {
        if (!thread_ || entry != entry_ || size.cx != size_.cx || size.cy != size_.cy)
            return std::nullopt;
        Wait();
        return std::move(pixels_);
    }

private:
    static DWORD WINAPI Run(void* self)
    {
        auto& job = *static_cast<DecodeAhead*>(self);
        // The decoder's objects are free-threaded; this thread's COM ends
        // with it.
        const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        job.pixels_ = PictureAtSize(job.entry_, job.size_);
        if (com)
            CoUninitialize();
        return 0;
    }

    void Wait()
    {
        if (!thread_)
            return;
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }

    const std::string entry_;
    const SIZE size_;
    Pixels pixels_;
    HANDLE thread_;
};

PictureBox::PictureBox(ControlHost& host, int id)
    : ControlOf(host, id)
{
}

PictureBox::~PictureBox() = default;

void PictureBox::BeforeFirstPaint()
{
    const SIZE size = LaidOutSize();
    if (entry_.empty() || size.cx <= 0 || size.cy <= 0)
        return;
    ahead_ = std::make_unique<DecodeAhead>(entry_, size);
}

void PictureBox::SetImage(const std::string& resourceEntry)
{
    entry_ = resourceEntry;
    picture_.reset();
    failedSize_ = SIZE {};
    if (Handle())
        InvalidateRect(Handle(), nullptr, TRUE);
}

bool PictureBox::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    const RECT& box = item.rcItem;
    const SIZE size { box.right - box.left, box.bottom - box.top };
    if (picture_ && size.cx == pictureSize_.cx && size.cy == pictureSize_.cy) {
        MemoryDC source(item.hDC);
        SelectedObject selected(source.get(), picture_.get());
        BitBlt(item.hDC, box.left, box.top, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
        return true;
    }
    FillRect(item.hDC, &box, BackBrush());
    const bool failedBefore = size.cx == failedSize_.cx && size.cy == failedSize_.cy;
    if (!entry_.empty() && !loadRequested_ && !failedBefore) {
        loadRequested_ = true;
        host_.PostPictureLoad(Id());
    }
    return true;
}

void PictureBox::LoadPicture()
{
    loadRequested_ = false;
    RECT box {};
    if (!Handle() || !GetClientRect(Handle(), &box))
        return;
    const SIZE size { box.right, box.bottom };
    if (size.cx <= 0 || size.cy <= 0)
        return;
    std::optional<Pixels> pixels = ahead_ ? ahead_->Take(entry_, size) : std::nullopt;
    ahead_.reset();
    if (!pixels) {
        host_.EnsureCom(); // the decoder is a COM object
        pixels = PictureAtSize(entry_, size);
    }
    if (pixels->bytes.empty()) {
        failedSize_ = size;
        return;
    }
    picture_ = BitmapOf(*pixels);
    pictureSize_ = size;
    InvalidateRect(Handle(), nullptr, FALSE);
}

} // namespace Trelvo_counter2::win32
