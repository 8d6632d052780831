/*
 * Decodes JPEG bytes to RGBA and encodes RGBA to JPEG through libjpeg's scanline interface. The
 * public functions check arguments and own the result, while decodeInto and encodeInto hold the C
 * state that a libjpeg error may jump out of. Both install the same error manager, which turns
 * fatal errors into a false return and notes input that ran out early.
 */
#include "engine/codec/Jpeg.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>

namespace codec {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// setjmp of the call below. Only plain C state lives between the two, so no destructor is skipped.
struct ErrorManager {
    // Has to stay the first member: libjpeg hands back a pointer to pub, and the handlers cast it
    // to the whole ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool cutShort = false;
};

[[noreturn]] void onError(j_common_ptr c) {
    std::longjmp(reinterpret_cast<ErrorManager*>(c->err)->jump, 1);
}

// Warnings are silent; running out of data is remembered, since libjpeg would pad the rest with grey.
void onMessage(j_common_ptr c, int level) {
    // libjpeg passes a negative level for warnings and zero or more for trace messages.
    if (level < 0 && c->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<ErrorManager*>(c->err)->cutShort = true;
}

bool decodeInto(const unsigned char* data, std::size_t size, std::size_t maxPixels, RgbaImage& out) {
    jpeg_decompress_struct info;
    ErrorManager err;
    // jpeg_std_error fills in the whole handler table, so the two replacements must come after it.
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    // Set before the first libjpeg call that can fail. A later fatal error resumes here with a
    // non-zero value, and the library state is destroyed once on that path.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    // The header alone gives the size, so an oversized picture is refused before its pixels are
    // allocated. The product is taken in size_t to avoid 32-bit overflow.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        static_cast<std::size_t>(info.image_width) * info.image_height > maxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // libjpeg turns YCCK into CMYK but not CMYK into RGB, so these two are brought to RGB by the
    // loop further down. Both output forms have four bytes per pixel, which lets them share the
    // buffer and row arithmetic.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, which both ends the loop and picks the
        // next row's place.
        JSAMPROW row = out.rgba.data() + static_cast<std::size_t>(info.output_scanline) * out.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (cmyk) {
        // Adobe writes CMYK inverted: each channel is already 255 - ink.
        for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
            // Scales each colour by the inverted black: 200 with k = 128 gives 200 * 128 / 255 =
            // 100. The fourth byte held black until now, so it is read first and then overwritten
            // as opaque alpha.
            const unsigned k = out.rgba[i + 3];
            for (int c = 0; c < 3; ++c)
                out.rgba[i + c] = static_cast<std::uint8_t>(out.rgba[i + c] * k / 255);
            out.rgba[i + 3] = 255;
        }
    }
    // Missing data is only a warning to libjpeg, so decoding reaches this point and the flag is
    // what rejects the picture.
    return !err.cutShort;
}

bool encodeInto(const RgbaImage& image, int quality, unsigned char** buffer, unsigned long* size) {
    jpeg_compress_struct info;
    ErrorManager err;
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // With *buffer null, libjpeg allocates the output itself with malloc and stores its address
    // and length through the two pointers when compression finishes.
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on in_color_space, so that is set first; the quality follows because the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows but only reads them when compressing.
        JSAMPROW row = const_cast<JSAMPLE*>(image.rgba.data()) +
                       static_cast<std::size_t>(info.next_scanline) * image.width * 4;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::optional<RgbaImage> decodeJpeg(std::string_view bytes, std::size_t maxPixels) {
    // The start and end markers alone take two bytes each.
    if (bytes.size() < 4) return std::nullopt;
    RgbaImage out;
    if (!decodeInto(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), maxPixels, out))
        return std::nullopt;
    return out;
}

std::string encodeJpeg(const RgbaImage& image, int quality) {
    // The row pointers in encodeInto rely on this match to stay inside rgba.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Quality is clamped, so 0 becomes 1 and 150 becomes 100.
    const bool ok = encodeInto(image, quality < 1 ? 1 : quality > 100 ? 100 : quality, &buffer, &size);
    std::string out = ok && buffer ? std::string(reinterpret_cast<const char*>(buffer), size) : std::string();
    // Paired with libjpeg's malloc; the bytes have been copied into the string by now.
    std::free(buffer);
    return out;
}

}  // namespace codec
