#include "jpeg_decoder.h"

#include "com_ptr.h"

#include <wincodec.h>

namespace Trelvo_counter2::win32 {

namespace {

// A JPEG file starts with its start-of-image marker and another marker.
bool IsJpeg(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

} // namespace

Pixels DecodePicture(const void* data, std::size_t size)
{
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(
            CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, factory.put_void())))
        return {};
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.put()))
        || FAILED(stream->InitializeFromMemory(
            static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size))))
        return {};
    ComPtr<IWICBitmapDecoder> decoder;
    // A JPEG (every picture the program stores) goes straight to the JPEG
    // decoder: finding the decoder from the data reads the description of
    // every decoder the system has, and matches each against the data,
    // before one is made. Anything else, or a JPEG that decoder refuses, is
    // left to that search.
    if (IsJpeg(data, size)
        && (FAILED(CoCreateInstance(
                CLSID_WICJpegDecoder, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder, decoder.put_void()))
            || FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)))) {
        decoder.reset();
        stream->Seek(LARGE_INTEGER {}, STREAM_SEEK_SET, nullptr);
    }
    if (!decoder
        && FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())))
        return {};
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, frame.put())))
        return {};
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.put()))
        || FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
            0.0, WICBitmapPaletteTypeCustom)))
        return {};
    UINT width = 0, height = 0;
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0)
        return {};
    Pixels pixels { static_cast<int>(width), static_cast<int>(height),
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4) };
    if (FAILED(converter->CopyPixels(
            nullptr, width * 4, static_cast<UINT>(pixels.bytes.size()), pixels.bytes.data())))
        return {};
    return pixels;
}

} // namespace Trelvo_counter2::win32
