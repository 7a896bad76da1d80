// Fuzz target: any typed text converts to at most as many bytes, and bytes survive UTF-8 and back.
#include "records/Cp1251.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Every input character, valid or not, gives at most one byte, never more.
    const std::string bytes = Utf8ToCp1251(input);
    if (bytes.size() > input.size())
        std::abort();

    // Read as Windows-1251, every byte but the undefined 0x98 comes back unchanged.
    std::string expected(input);
    for (char& c : expected) {
        if (static_cast<unsigned char>(c) == 0x98)
            c = '?';
    }
    if (Utf8ToCp1251(Cp1251ToUtf8(input)) != expected)
        std::abort();
    return 0;
}
