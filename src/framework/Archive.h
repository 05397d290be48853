#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// Why a load stopped.
class ArchiveException : public std::runtime_error {
public:
    enum Cause { EndOfFile, BadFormat };
    ArchiveException(Cause cause, const char* what) : std::runtime_error(what), m_cause(cause) {}
    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
};

// Little-endian binary stream of a document, storing into a byte buffer or
// loading from one. Loading never reads past the end: it throws
// ArchiveException(EndOfFile) instead, and it never allocates more than the
// bytes that are left could fill.
class Archive {
public:
    // A storing archive, writing into its own buffer.
    Archive();
    // A loading archive over `bytes`, which must outlive it.
    explicit Archive(std::span<const std::byte> bytes);

    bool IsStoring() const { return m_storing; }

    void WriteInt32(int32_t value);
    // Length prefix (1, 3 or 7 bytes) and the single-byte characters.
    void WriteString(const std::string& text);

    int32_t ReadInt32();
    uint32_t ReadUInt32() { return ReadU32(); }
    // Bytes as they are, for blocks of their own.
    void WriteBytes(std::string_view bytes) { m_out += bytes; }
    std::span<const std::byte> ReadBytes(size_t count) { return {Take(count), count}; }
    // How many bytes a loading archive has left, and whether they start with `bytes`.
    size_t Remaining() const { return m_in.size() - m_pos; }
    bool NextBytesAre(std::string_view bytes) const;
    // Accepts every length form, including the wide (UTF-16) one, which is
    // converted to Windows-1252.
    std::string ReadString();

    const std::string& Stored() const { return m_out; }

private:
    const std::byte* Take(size_t count);
    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();

    bool m_storing;
    std::string m_out;
    std::span<const std::byte> m_in;
    size_t m_pos = 0;
};
