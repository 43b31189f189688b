#include "picture_box.h"

#include "form_window.h"
#include "jpeg_decoder.h"
#include "resource_set.h"

#include <objbase.h>

#include <cstring>

namespace Trelvo_counter2::win32 {

namespace {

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

bool SameSize(SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; }

// The entry's picture at `size`: the stored one nearest to it, decoded (WIC,
// in this thread's own COM apartment) and scaled.
Pixels PictureAt(const std::string& entry, SIZE size)
{
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    const StoredPicture stored = FindEntryPicture(entry, size.cx, size.cy);
    Pixels decoded = stored.data ? DecodePicture(stored.data, stored.size) : Pixels {};
    if (com)
        CoUninitialize();
    return decoded.bytes.empty() ? Pixels {} : ScaleByAreaAverage(decoded, size.cx, size.cy);
}

} // namespace

PictureBox::PictureBox(FormWindow& form, int id)
    : ControlOf(form, id)
{
    CreateControlWindow(L"STATIC", SS_OWNERDRAW, 0);
}

PictureBox::~PictureBox()
{
    JoinDecoder(); // its notice, if any, finds no box and is dropped
}

void PictureBox::JoinDecoder()
{
    if (decoder_.joinable())
        decoder_.join();
}

void PictureBox::SetImage(const std::string& resourceEntry)
{
    JoinDecoder();
    entry_ = resourceEntry;
    picture_.reset();
    pictureSize_ = failedSize_ = decodingSize_ = SIZE {};
    if (Handle())
        InvalidateRect(Handle(), nullptr, TRUE);
}

void PictureBox::DecodeForSize(SIZE size)
{
    if (entry_.empty() || size.cx <= 0 || size.cy <= 0 || SameSize(size, decodingSize_)
        || (picture_ && SameSize(size, pictureSize_)) || SameSize(size, failedSize_))
        return;
    JoinDecoder();
    decodingSize_ = size;
    decoder_ = std::thread([this, entry = entry_, size, form = form_.Handle(), id = Id()] {
        Decoded decoded { size, PictureAt(entry, size) };
        {
            std::lock_guard lock(decodedMutex_);
            decoded_ = std::move(decoded);
        }
        FormWindow::PostPictureLoad(form, id);
    });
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
    // Decoded once the window's frame is drawn: a notice posted now comes
    // after the painting, and the decoding then takes no time from it.
    if (!noticePosted_ && !entry_.empty() && !SameSize(size, decodingSize_) && !SameSize(size, failedSize_)) {
        noticePosted_ = true;
        FormWindow::PostPictureLoad(form_.Handle(), Id());
    }
    return true;
}

void PictureBox::LoadPicture()
{
    noticePosted_ = false;
    std::optional<Decoded> decoded;
    {
        std::lock_guard lock(decodedMutex_);
        decoded.swap(decoded_);
    }
    RECT box {};
    if (!Handle() || !GetClientRect(Handle(), &box))
        return;
    const SIZE size { box.right, box.bottom };
    if (!decoded) { // the box was drawn without its picture
        DecodeForSize(size);
        return;
    }
    JoinDecoder(); // it has handed over and is ending
    decodingSize_ = SIZE {};
    if (!SameSize(size, decoded->size)) { // the box changed size meanwhile
        DecodeForSize(size);
        return;
    }
    if (decoded->pixels.bytes.empty()) {
        failedSize_ = size;
        return;
    }
    picture_ = BitmapOf(decoded->pixels);
    pictureSize_ = size;
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); // drawn now, not when the queue is empty
}

} // namespace Trelvo_counter2::win32
