#include "framework/Archive.h"

#include "framework/CodePage.h"

namespace {
constexpr uint16_t kWideMarker = 0xFFFE;
constexpr uint16_t kLong = 0xFFFF;

[[noreturn]] void ThrowEndOfFile()
{
    throw ArchiveException(ArchiveException::EndOfFile, "read past the end of the file");
}
}  // namespace

Archive::Archive() : m_storing(true) {}

Archive::Archive(std::span<const std::byte> bytes) : m_storing(false), m_in(bytes) {}

void Archive::WriteInt32(int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        m_out += static_cast<char>((v >> shift) & 0xFF);
}

void Archive::WriteString(const std::string& text)
{
    const uint64_t n = text.size();
    auto put16 = [this](uint32_t v) {
        m_out += static_cast<char>(v & 0xFF);
        m_out += static_cast<char>((v >> 8) & 0xFF);
    };
    if (n < 0xFF) {
        m_out += static_cast<char>(n);
    } else if (n < 0xFFFE) {
        m_out += '\xFF';
        put16(static_cast<uint32_t>(n));
    } else {
        m_out += '\xFF';
        put16(kLong);
        put16(static_cast<uint32_t>(n & 0xFFFF));
        put16(static_cast<uint32_t>((n >> 16) & 0xFFFF));
    }
    m_out += text;
}

const std::byte* Archive::Take(size_t count)
{
    if (count > m_in.size() - m_pos)
        ThrowEndOfFile();
    const std::byte* p = m_in.data() + m_pos;
    m_pos += count;
    return p;
}

bool Archive::NextBytesAre(std::string_view bytes) const
{
    if (Remaining() < bytes.size())
        return false;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (static_cast<char>(m_in[m_pos + i]) != bytes[i])
            return false;
    return true;
}

uint8_t Archive::ReadU8() { return static_cast<uint8_t>(*Take(1)); }

uint16_t Archive::ReadU16()
{
    const std::byte* p = Take(2);
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}

uint32_t Archive::ReadU32()
{
    const std::byte* p = Take(4);
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(p[i]);
    return v;
}

int32_t Archive::ReadInt32() { return static_cast<int32_t>(ReadU32()); }

std::string Archive::ReadString()
{
    // Returns the length, or -1 for the wide marker.
    auto readLength = [this]() -> int64_t {
        const uint8_t b = ReadU8();
        if (b < 0xFF)
            return b;
        const uint16_t w = ReadU16();
        if (w == kLong)
            return ReadU32();
        if (w == kWideMarker)
            return -1;
        return w;
    };

    int64_t length = readLength();
    if (length >= 0) {
        // Take() checks the length against what is left before anything is allocated.
        const std::byte* p = Take(static_cast<size_t>(length));
        return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(length));
    }

    length = readLength();
    if (length < 0)
        throw ArchiveException(ArchiveException::BadFormat, "second wide-text marker");
    const uint64_t bytes = static_cast<uint64_t>(length) * 2;
    if (bytes > m_in.size() - m_pos)
        ThrowEndOfFile();
    const std::byte* p = Take(static_cast<size_t>(bytes));
    std::u16string wide(static_cast<size_t>(length), u'\0');
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<char16_t>(static_cast<uint8_t>(p[2 * i]) | static_cast<uint8_t>(p[2 * i + 1]) << 8);
    return CodePage::FromUtf16(wide);
}
