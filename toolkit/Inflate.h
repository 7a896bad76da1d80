// Inflating zlib streams (stored, fixed and dynamic Huffman blocks) into a buffer of known size.
#pragma once

#include "toolkit/Buffer.h"

#include <cstddef>
#include <cstdint>

namespace tk {

// Inflates the zlib stream in [in, in + inSize) into `out`, which then holds exactly `size`
// bytes. Returns false when the stream is damaged, ends early, holds more or fewer bytes than
// `size`, or its Adler-32 does not match; `out` is then of no use. The output never grows past
// `size` and every input bit is read once, so the work is bounded by the input and `size`.
// Bytes after the checksum are ignored.
bool InflateZlib(const std::uint8_t* in, std::size_t inSize, std::size_t size, TByteBuffer& out);

// The Adler-32 checksum that ends a zlib stream.
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

} // namespace tk
