#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

// The fields of a dialog, by control id, as the data exchange sees them.
// Texts are single-byte Windows-1252.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual std::string GetText(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual int GetCheck(int id) const = 0;
    virtual void SetCheck(int id, int checked) = 0;
    // The index of the checked button of the radio group that starts at
    // `firstId`, in tab order; -1 when none is checked.
    virtual int GetRadio(int firstId) const = 0;
    virtual void SetRadio(int firstId, int index) = 0;
    // Limits what the box accepts while it is shown.
    virtual void SetTextLimit(int /*id*/, size_t /*maxChars*/) {}
};

struct DataExchangeFailure {
    int controlId;
    std::string message;
};

// One pass of a dialog's exchange list: writing members into the fields when
// the dialog is shown, or reading and checking them on OK. Reading stops at
// the first refused field: every later step does nothing, and the members read
// before it keep their new values.
class DataExchange {
public:
    DataExchange(FieldAccess& fields, bool reading) : m_fields(fields), m_reading(reading) {}

    bool Failed() const { return m_failure.has_value(); }
    const std::optional<DataExchangeFailure>& Failure() const { return m_failure; }

    void Radio(int firstId, int32_t& value);
    // A radio group whose buttons an enumeration names, by their index.
    template <typename Enum>
    requires std::is_enum_v<Enum>
    void Radio(int firstId, Enum& value)
    {
        int32_t index = static_cast<int32_t>(value);
        Radio(firstId, index);
        value = static_cast<Enum>(index);
    }
    void Check(int id, int32_t& value);
    // Numbers are exchanged as unsigned decimal text; a signed member keeps the bits.
    void Number(int id, uint32_t& value);
    void Number(int id, int32_t& value);
    void Range(int id, uint32_t value, uint32_t lowest, uint32_t highest);
    void Range(int id, int32_t value, uint32_t lowest, uint32_t highest)
    {
        Range(id, static_cast<uint32_t>(value), lowest, highest);
    }
    // A number and then its range check, as most number boxes have them.
    template <typename Value> void NumberInRange(int id, Value& value, uint32_t lowest, uint32_t highest)
    {
        Number(id, value);
        Range(id, value, lowest, highest);
    }
    void Text(int id, std::string& value);
    // On reading, refuses the field with `message` (a check of the dialog's
    // own, beyond a range or a length).
    void Refuse(int id, std::string message)
    {
        if (m_reading && !Failed())
            Fail(id, std::move(message));
    }
    bool Reading() const { return m_reading; }
    void MaxChars(int id, const std::string& value, size_t maxChars);

private:
    void Fail(int id, std::string message);

    FieldAccess& m_fields;
    bool m_reading;
    std::optional<DataExchangeFailure> m_failure;
};
