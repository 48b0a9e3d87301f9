// libFuzzer entry: feeds arbitrary bytes to the RTF reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "help/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto doc = trig::rtf::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return doc.paragraphs.size() > size ? 1 : 0;
}
