/*
 * Walks a PNG from its signature to its IEND chunk by lengths and type codes alone, inflating
 * nothing, and refuses it at the first rule it breaks. checkPngData tests the file size, lets
 * readPngHeader fill the header, tests the picture size, then steps from chunk to chunk with one
 * offset that never passes the end of the data. Three flags remember what the walk has met, so a
 * rule about order is judged when the later chunk arrives. CRC values are stepped over, not
 * compared.
 */
#include "engine/textures/PngCheck.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::size_t _signatureBytes = 8;
constexpr std::size_t _chunkOverhead = 12;  // length, type, CRC
constexpr std::uint32_t _maxChunkLength = 0x7fffffffu;

// The casts come before the shifts because a plain byte promotes to signed int, where a top byte
// of 0x80 or more would not fit after shifting by 24.
std::uint32_t bigEndian32(const std::uint8_t* bytes)
{
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

bool isLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// A false return can leave the header already filled, for example when a later chunk fails, so
// callers must go by the result. Null data is refused by readPngHeader before the walk reads a
// byte.
bool checkPngData(const std::uint8_t* data, std::size_t size, PngHeader& header, std::string& error)
{
    if (size > PngMaxFileBytes) {
        error = "PNG file of " + std::to_string(size) + " bytes is larger than the limit of " +
                std::to_string(PngMaxFileBytes);
        return false;
    }
    if (!readPngHeader(data, size, header, error)) {
        return false;
    }
    // Both limits count: 8192 x 2048 is exactly PngMaxPixels and passes, 8192 x 2049 has legal
    // sides but too many pixels.
    if (header.width > PngMaxSide || header.height > PngMaxSide ||
        static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height) > PngMaxPixels) {
        error = "PNG of " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                " pixels is larger than the limit (" + std::to_string(PngMaxSide) + " a side, " +
                std::to_string(PngMaxPixels) + " pixels)";
        return false;
    }
    bool palette = false;
    bool imageData = false;
    // Set by the first other chunk after an IDAT, so that a further IDAT is known to be out of
    // sequence.
    bool imageDataEnded = false;
    std::size_t offset = _signatureBytes;
    for (bool first = true;; first = false) {
        if (size - offset < _chunkOverhead) {
            error = offset == size ? "PNG has no IEND chunk (cut off?)"
                                   : "PNG chunk header cut off at byte " + std::to_string(offset);
            return false;
        }
        const std::uint32_t length = bigEndian32(data + offset);
        const std::uint8_t* type = data + offset + 4;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (!isLetter(type[0]) || !isLetter(type[1]) || !isLetter(type[2]) || !isLetter(type[3])) {
            error = "PNG chunk at byte " + std::to_string(offset) + " has no valid type";
            return false;
        }
        // The check above leaves at least 12 bytes, so the subtraction cannot wrap. In a 100-byte
        // file a chunk at byte 60 may hold 100 - 60 - 12 = 28 bytes; 29 is refused.
        if (length > _maxChunkLength || length > size - offset - _chunkOverhead) {
            error = "PNG chunk " + name + " at byte " + std::to_string(offset) + " claims " + std::to_string(length) +
                    " bytes, the file has " + std::to_string(size - offset - _chunkOverhead) + " left";
            return false;
        }
        const bool isImageData = name == "IDAT";
        if (imageData && !isImageData) {
            imageDataEnded = true;
        }
        if (name == "IHDR") {
            if (!first) {
                error = "PNG has a second IHDR chunk";
                return false;
            }
        } else if (name == "PLTE") {
            // Entries take three bytes and there are at most 256, so 768 bytes pass and 771 do
            // not. Colour types 0 and 4 are grey and may not carry a palette.
            if (palette || imageData || header.colorType == 0 || header.colorType == 4 || length == 0 ||
                length % 3 != 0 || length > 256 * 3) {
                error = "PNG palette chunk (PLTE) of " + std::to_string(length) + " bytes does not fit this image";
                return false;
            }
            palette = true;
        } else if (isImageData) {
            if (length == 0) {
                error = "PNG image data chunk (IDAT) at byte " + std::to_string(offset) + " is empty";
                return false;
            }
            if (imageDataEnded) {
                error = "PNG image data chunks (IDAT) are not consecutive";
                return false;
            }
            if (header.colorType == 3 && !palette) {
                error = "PNG palette image without a palette before its data";
                return false;
            }
            imageData = true;
        } else if (name == "IEND") {
            break;
        } else if (name == "CgBI") {
            error = "PNG in Apple's CgBI variant is not supported";
            return false;
        } else if (type[0] >= 'A' && type[0] <= 'Z') {
            // A critical chunk we do not know: its picture cannot be read right.
            error = "PNG has an unknown critical chunk " + name;
            return false;
        }
        // Stays within size because length was checked against the bytes left. Landing exactly on
        // size means the next round reports the absent IEND.
        offset += _chunkOverhead + length;
    }
    if (!imageData) {
        error = "PNG has no image data (IDAT)";
        return false;
    }
    error.clear();
    return true;
}

}  // namespace engine
