// Inflating zlib streams: the zlib wrapper, the three kinds of deflate block, canonical codes.
#include "toolkit/Inflate.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tk {

namespace {

// Raised inside the inflater on any fault; InflateZlib turns it into false.
struct TDamaged {};

[[noreturn]] void Damaged() {
    throw TDamaged{};
}

constexpr int MaxCodeBits = 15;
constexpr int LiteralCodes = 288;
constexpr int DistanceCodes = 32;
constexpr int EndOfBlock = 256;

// Codes of up to this many bits are decoded with one look-up; longer ones (rare: a code needs
// many symbols of very different frequencies for them) by walking the lengths.
constexpr int FastBits = 9;
// A look-up entry keeps the symbol in its low bits, the code's length above them.
constexpr int FastSymbolBits = 9;

// A canonical Huffman code: how many codes there are of each length, and the symbols in code
// order, which the walk over the lengths decodes. `Fast` holds, for every pattern of the next
// FastBits input bits (first bit lowest), the symbol whose code they start with and that
// code's length (symbol | length << FastSymbolBits), or 0 when the code is longer or the
// pattern is unused. Every index is FastBits wide, so none is out of range.
struct TCode {
    std::array<std::uint16_t, MaxCodeBits + 1> Count{};
    std::array<std::uint16_t, LiteralCodes> Symbol{};
    std::array<std::uint16_t, 1u << FastBits> Fast{};
};

// Every FastBits-bit number with its bits in reverse order.
constexpr std::array<std::uint16_t, 1u << FastBits> ReversedBits = [] {
    std::array<std::uint16_t, 1u << FastBits> reversed{};
    for (unsigned value = 0; value < reversed.size(); ++value)
        for (int bit = 0; bit < FastBits; ++bit)
            if ((value >> bit & 1u) != 0)
                reversed[value] |= static_cast<std::uint16_t>(1u << (FastBits - 1 - bit));
    return reversed;
}();

// The look-up table of the codes no longer than FastBits. Codes are handed out in canonical
// order, and the input carries a code from its first bit, so the table is indexed by each
// code's bits reversed; shorter codes fill every entry their bits start.
void FillFastTable(TCode& code) {
    int first = 0; // the first code of the current length
    int index = 0; // where the symbols of the current length start in Symbol
    for (int len = 1; len <= FastBits; ++len) {
        for (int k = 0; k < code.Count[len]; ++k) {
            const unsigned reversed = ReversedBits[first + k] >> (FastBits - len);
            const auto entry =
                static_cast<std::uint16_t>(code.Symbol[index + k] | len << FastSymbolBits);
            for (unsigned at = reversed; at < code.Fast.size(); at += 1u << len)
                code.Fast[at] = entry;
        }
        index += code.Count[len];
        first = (first + code.Count[len]) << 1;
    }
}

// Builds the code of the given lengths (0: the symbol has no code). An over-subscribed set
// is damage. An incomplete one is damage too, except where deflate allows it: a literal or
// distance code with a single one-bit code, or no code at all (decoding then fails if the
// block uses one).
TCode MakeCode(const std::uint8_t* lengths, int count, bool mayBeIncomplete) {
    TCode code;
    for (int i = 0; i < count; ++i)
        ++code.Count[lengths[i]];
    code.Count[0] = 0;
    int left = 1;
    int longest = 0;
    for (int len = 1; len <= MaxCodeBits; ++len) {
        left = left * 2 - code.Count[len];
        if (left < 0)
            Damaged();
        if (code.Count[len] != 0)
            longest = len;
    }
    if (left > 0 && !(mayBeIncomplete && longest <= 1))
        Damaged();
    std::array<std::uint16_t, MaxCodeBits + 2> next{};
    for (int len = 1; len <= MaxCodeBits; ++len)
        next[len + 1] = static_cast<std::uint16_t>(next[len] + code.Count[len]);
    for (int i = 0; i < count; ++i)
        if (lengths[i] != 0)
            code.Symbol[next[lengths[i]]++] = static_cast<std::uint16_t>(i);
    FillFastTable(code);
    return code;
}

// The fixed codes of block type 1. Distance codes 30 and 31 exist in the code but are
// invalid in data, as are literal/length codes 286 and 287.
struct TFixedCodes {
    TCode Literals;
    TCode Distances;
    TFixedCodes() {
        std::array<std::uint8_t, LiteralCodes> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, 8);
        std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
        std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
        std::fill(lengths.begin() + 280, lengths.end(), 8);
        Literals = MakeCode(lengths.data(), LiteralCodes, false);
        std::array<std::uint8_t, DistanceCodes> distances{};
        distances.fill(5);
        Distances = MakeCode(distances.data(), DistanceCodes, false);
    }
};

constexpr std::array<std::uint16_t, 29> LengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                   15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                   67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> LengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> DistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> DistanceExtra{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                     4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                     9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the lengths of the code-length code.
constexpr std::array<std::uint8_t, 19> CodeLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                       11, 4,  12, 3, 13, 2, 14, 1, 15};

class TInflater {
public:
    TInflater(const std::uint8_t* in, std::size_t inSize, std::size_t size, TByteBuffer& out)
        : In(in), InSize(inSize), Limit(size), Out(out) {}

    void Run() {
        ReadZlibHeader();
        bool last = false;
        while (!last) {
            last = Bits(1) != 0;
            switch (Bits(2)) {
            case 0:
                Stored();
                break;
            case 1: {
                static const TFixedCodes fixed;
                Compressed(fixed.Literals, fixed.Distances);
                break;
            }
            case 2:
                Dynamic();
                break;
            default:
                Damaged();
            }
        }
        // The checksum starts on the next byte boundary.
        DropToByte();
        if (InSize - Pos < 4)
            Damaged();
        const std::uint32_t expected = std::uint32_t(In[Pos]) << 24 |
                                       std::uint32_t(In[Pos + 1]) << 16 |
                                       std::uint32_t(In[Pos + 2]) << 8 | In[Pos + 3];
        if (Written != Limit)
            Damaged();
        Out.resize(Written);
        if (Adler32(Out.data(), Out.size()) != expected)
            Damaged();
    }

private:
    void ReadZlibHeader() {
        if (InSize < 2)
            Damaged();
        const unsigned method = In[0];
        const unsigned flags = In[1];
        // Deflate with a window of at most 32 KiB, a header that checks, no preset dictionary.
        if ((method & 0x0F) != 8 || (method >> 4) > 7 || (method << 8 | flags) % 31 != 0 ||
            (flags & 0x20) != 0)
            Damaged();
        Pos = 2;
    }

    // Fetches whole bytes until `count` bits are held or the input ends.
    void Fetch(int count) {
        while (BitCount < count && Pos < InSize) {
            BitBuffer |= std::uint32_t(In[Pos++]) << BitCount;
            BitCount += 8;
        }
    }

    void Drop(int count) {
        BitBuffer >>= count;
        BitCount -= count;
    }

    unsigned Bits(int count) {
        Fetch(count);
        if (BitCount < count)
            Damaged();
        const unsigned value = BitBuffer & ((1u << count) - 1);
        Drop(count);
        return value;
    }

    // Bits are fetched a byte at a time, so the bits held past the current byte are whole
    // bytes: they go back to the input.
    void DropToByte() {
        Pos -= static_cast<std::size_t>(BitCount / 8);
        BitBuffer = 0;
        BitCount = 0;
    }

    // One look-up for a short code; a longer one, an unused pattern or input that ends within
    // the code takes the walk, which finds the longer codes and the faults.
    int Decode(const TCode& code) {
        Fetch(FastBits);
        const unsigned entry = code.Fast[BitBuffer & ((1u << FastBits) - 1)];
        const int length = static_cast<int>(entry >> FastSymbolBits);
        if (length == 0 || length > BitCount)
            return DecodeByWalking(code);
        Drop(length);
        return static_cast<int>(entry & ((1u << FastSymbolBits) - 1));
    }

    int DecodeByWalking(const TCode& code) {
        int value = 0;
        int first = 0;
        int index = 0;
        for (int len = 1; len <= MaxCodeBits; ++len) {
            value |= static_cast<int>(Bits(1));
            const int count = code.Count[len];
            if (value - first < count)
                return code.Symbol[index + value - first];
            index += count;
            first = (first + count) << 1;
            value <<= 1;
        }
        Damaged(); // a bit pattern the code leaves unused
    }

    // Makes room for `count` more bytes, never beyond the promised size. The room is not
    // zero-filled: whoever asks for it writes all of it at once.
    std::uint8_t* Room(std::size_t count) {
        if (count > Limit - Written)
            Damaged();
        if (Written + count > Out.size())
            Grow(Written + count);
        std::uint8_t* at = Out.data() + Written;
        Written += count;
        return at;
    }

    // Apart from Room, which every literal passes through, so that it stays small enough to
    // be inlined there.
    void Grow(std::size_t needed) {
        Out.resize(
            std::min(Limit, std::max({needed, Out.size() * 2, static_cast<std::size_t>(1) << 16})));
    }

    void Stored() {
        DropToByte();
        if (InSize - Pos < 4)
            Damaged();
        const unsigned length = In[Pos] | In[Pos + 1] << 8;
        const unsigned complement = In[Pos + 2] | In[Pos + 3] << 8;
        Pos += 4;
        if ((length ^ 0xFFFFu) != complement || InSize - Pos < length)
            Damaged();
        std::copy_n(In + Pos, length, Room(length));
        Pos += length;
    }

    void Compressed(const TCode& literals, const TCode& distances) {
        for (;;) {
            const int symbol = Decode(literals);
            if (symbol < EndOfBlock) {
                *Room(1) = static_cast<std::uint8_t>(symbol);
                continue;
            }
            if (symbol == EndOfBlock)
                return;
            const int lengthCode = symbol - 257;
            if (lengthCode >= static_cast<int>(LengthBase.size()))
                Damaged();
            std::size_t length = LengthBase[lengthCode] + Bits(LengthExtra[lengthCode]);
            const int distanceCode = Decode(distances);
            if (distanceCode >= static_cast<int>(DistanceBase.size()))
                Damaged();
            const std::size_t distance =
                DistanceBase[distanceCode] + Bits(DistanceExtra[distanceCode]);
            if (distance > Written)
                Damaged(); // reaches back before the start
            std::uint8_t* to = Room(length);
            const std::uint8_t* from = to - distance;
            // A copy that overlaps what it writes repeats the `distance` bytes before it: it
            // goes in pieces no longer than the gap from `from`, which each piece widens, so
            // no piece reads a byte it writes.
            while (length > 0) {
                const std::size_t piece = std::min(length, static_cast<std::size_t>(to - from));
                std::memcpy(to, from, piece);
                to += piece;
                length -= piece;
            }
        }
    }

    void Dynamic() {
        const int literalCount = static_cast<int>(Bits(5)) + 257;
        const int distanceCount = static_cast<int>(Bits(5)) + 1;
        const int lengthCodeCount = static_cast<int>(Bits(4)) + 4;
        if (literalCount > 286 || distanceCount > 30)
            Damaged();
        std::array<std::uint8_t, 19> codeLengths{};
        for (int i = 0; i < lengthCodeCount; ++i)
            codeLengths[CodeLengthOrder[i]] = static_cast<std::uint8_t>(Bits(3));
        const TCode lengthCode = MakeCode(codeLengths.data(), 19, false);

        std::array<std::uint8_t, 286 + 30> lengths{};
        const int total = literalCount + distanceCount;
        int at = 0;
        while (at < total) {
            const int symbol = Decode(lengthCode);
            if (symbol < 16) {
                lengths[at++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            int times = 0;
            if (symbol == 16) {
                if (at == 0)
                    Damaged(); // nothing to repeat
                repeated = lengths[at - 1];
                times = 3 + static_cast<int>(Bits(2));
            } else if (symbol == 17) {
                times = 3 + static_cast<int>(Bits(3));
            } else {
                times = 11 + static_cast<int>(Bits(7));
            }
            if (times > total - at)
                Damaged();
            std::fill_n(lengths.begin() + at, times, repeated);
            at += times;
        }
        if (lengths[EndOfBlock] == 0)
            Damaged(); // a block that could never end
        const TCode literals = MakeCode(lengths.data(), literalCount, true);
        const TCode distances = MakeCode(lengths.data() + literalCount, distanceCount, true);
        Compressed(literals, distances);
    }

    const std::uint8_t* In;
    std::size_t InSize;
    std::size_t Pos = 0;
    std::uint32_t BitBuffer = 0;
    int BitCount = 0;
    std::size_t Limit;
    std::size_t Written = 0;
    TByteBuffer& Out;
};

} // namespace

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t Base = 65521;
    // Bytes taken side by side, in lanes the compiler can keep in vector registers.
    constexpr std::size_t Lanes = 16;
    // The most bytes (a multiple of Lanes) whose sums cannot overflow before the modulo.
    constexpr std::size_t MostBeforeOverflow = 5552;
    static_assert(MostBeforeOverflow % Lanes == 0);
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    while (size > 0) {
        const std::size_t n = std::min(size, MostBeforeOverflow);
        const std::size_t whole = n / Lanes * Lanes;
        // Every byte adds to a, and a after every byte adds to b, so a byte at i < whole adds
        // to b (whole - i) times. Lane k sums its bytes in lane[k] and their running sums in
        // laneSums[k], so that its bytes add Lanes * laneSums[k] - k * lane[k] to b.
        std::array<std::uint32_t, Lanes> lane{};
        std::array<std::uint32_t, Lanes> laneSums{};
        for (std::size_t i = 0; i < whole; i += Lanes)
            for (std::size_t k = 0; k < Lanes; ++k) {
                lane[k] += data[i + k];
                laneSums[k] += lane[k];
            }
        b += static_cast<std::uint32_t>(whole) * a;
        for (std::size_t k = 0; k < Lanes; ++k) {
            a += lane[k];
            // No byte adds a negative amount, and b at the block's end fits 32 bits.
            b += static_cast<std::uint32_t>(Lanes) * laneSums[k] -
                 static_cast<std::uint32_t>(k) * lane[k];
        }
        for (std::size_t i = whole; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= Base;
        b %= Base;
        data += n;
        size -= n;
    }
    return b << 16 | a;
}

bool InflateZlib(const std::uint8_t* in, std::size_t inSize, std::size_t size, TByteBuffer& out) {
    out.clear();
    try {
        TInflater(in, inSize, size, out).Run();
        return true;
    } catch (const TDamaged&) {
        out.clear();
        return false;
    }
}

} // namespace tk
