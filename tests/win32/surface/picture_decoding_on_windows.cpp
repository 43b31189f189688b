// The stored pictures as the picture box decodes them: a JPEG straight to
// the JPEG decoder gives the very pixels the system's search for a decoder
// gives, any other format still goes through that search, and what no
// decoder takes gives nothing.
#include "com_ptr.h"
#include "jpeg_decoder.h"
#include "plain_harness.h"
#include "resource_set.h"

#include <windows.h>

#include <objbase.h>
#include <wincodec.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace Trelvo_counter2;
using namespace Trelvo_counter2::testing;

namespace {

constexpr char kPicture[] = "Trelvo_counter2.MainForm.resources/pictureBox1.Image";

// The same picture decoded the general way: the system finds the decoder
// from the data, and the pixels are converted to the same format.
win32::Pixels DecodedBySearch(const void* data, std::size_t size)
{
    win32::ComPtr<IWICImagingFactory> factory;
    win32::ComPtr<IWICStream> stream;
    win32::ComPtr<IWICBitmapDecoder> decoder;
    win32::ComPtr<IWICBitmapFrameDecode> frame;
    win32::ComPtr<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (FAILED(CoCreateInstance(
            CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, factory.put_void()))
        || FAILED(factory->CreateStream(stream.put()))
        || FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size)))
        || FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put()))
        || FAILED(decoder->GetFrame(0, frame.put())) || FAILED(factory->CreateFormatConverter(converter.put()))
        || FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
            WICBitmapPaletteTypeCustom))
        || FAILED(converter->GetSize(&width, &height)))
        return {};
    win32::Pixels pixels { static_cast<int>(width), static_cast<int>(height),
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4) };
    if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.bytes.size()), pixels.bytes.data())))
        return {};
    return pixels;
}

// A 2 x 2 bitmap file: red, green on the top row; blue, white below.
std::vector<std::uint8_t> TwoByTwoBitmapFile()
{
    // Rows from the bottom, 3 bytes a pixel (B, G, R), each row padded to 4 bytes.
    const std::uint8_t rows[] = { 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0, // blue, white
        0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0 };                        // red, green
    BITMAPFILEHEADER file {};
    BITMAPINFOHEADER info {};
    info.biSize = sizeof info;
    info.biWidth = 2;
    info.biHeight = 2;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + sizeof rows);
    std::vector<std::uint8_t> bytes(file.bfSize);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
    std::memcpy(bytes.data() + file.bfOffBits, rows, sizeof rows);
    return bytes;
}

// Each stored rendition of the illustration, by the size it covers.
struct Rendition {
    const char* name;
    int width, height;
};

constexpr Rendition kRenditions[] = {
    { "the rendition for the box at 1x", 174, 283 },
    { "the rendition for the box at 3x", 522, 849 },
    { "the full picture", 1824, 2496 },
};

} // namespace

int main()
{
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    PlainHarness harness;

    harness.RunTable("a stored JPEG decodes to the pixels the system's search gives", kRenditions,
        [](CaseCheck& check, const Rendition& row) {
            const win32::StoredPicture stored = win32::FindEntryPicture(kPicture, row.width, row.height);
            if (!CASE_TRUE(check, stored.data != nullptr))
                return;
            const win32::Pixels decoded = win32::DecodePicture(stored.data, stored.size);
            const win32::Pixels expected = DecodedBySearch(stored.data, stored.size);
            CASE_EQUAL(check, decoded.width, row.width);
            CASE_EQUAL(check, decoded.height, row.height);
            CASE_TRUE(check, !decoded.bytes.empty() && decoded.bytes == expected.bytes);
        });

    harness.Run("a picture in another format goes through the search", [](CaseCheck& check) {
        const std::vector<std::uint8_t> file = TwoByTwoBitmapFile();
        const win32::Pixels decoded = win32::DecodePicture(file.data(), file.size());
        if (!CASE_EQUAL(check, decoded.bytes.size(), std::size_t { 16 }))
            return;
        const auto colour = [&](int x, int y) {
            const std::uint8_t* pixel = &decoded.bytes[static_cast<std::size_t>((y * 2 + x) * 4)];
            return RGB(pixel[2], pixel[1], pixel[0]);
        };
        CASE_EQUAL(check, colour(0, 0), RGB(0xFF, 0, 0));
        CASE_EQUAL(check, colour(1, 0), RGB(0, 0xFF, 0));
        CASE_EQUAL(check, colour(0, 1), RGB(0, 0, 0xFF));
        CASE_EQUAL(check, colour(1, 1), RGB(0xFF, 0xFF, 0xFF));
    });

    harness.Run("what only looks like a JPEG, and nothing at all, decode to nothing", [](CaseCheck& check) {
        const std::uint8_t notJpeg[] = { 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01 };
        CASE_TRUE(check, win32::DecodePicture(notJpeg, sizeof notJpeg).bytes.empty());
        CASE_TRUE(check, win32::DecodePicture(notJpeg, 0).bytes.empty());
    });

    const int result = harness.Finish();
    if (com)
        CoUninitialize();
    return result;
}
