#include "framework/DataExchange.h"

#include "framework/FieldValidation.h"

void DataExchange::Fail(int id, std::string message) { m_failure = DataExchangeFailure{id, std::move(message)}; }

void DataExchange::Radio(int firstId, int32_t& value)
{
    if (Failed())
        return;
    if (m_reading)
        value = m_fields.GetRadio(firstId);
    else
        m_fields.SetRadio(firstId, value);
}

void DataExchange::Check(int id, int32_t& value)
{
    if (Failed())
        return;
    if (m_reading)
        value = m_fields.GetCheck(id) ? 1 : 0;
    else
        m_fields.SetCheck(id, value);
}

void DataExchange::Number(int id, uint32_t& value)
{
    if (Failed())
        return;
    if (!m_reading) {
        m_fields.SetText(id, std::to_string(value));
        return;
    }
    if (auto parsed = FieldValidation::ParseUnsigned(m_fields.GetText(id)))
        value = *parsed;
    else
        Fail(id, FieldValidation::FormatMessage(FieldValidation::kNotPositiveInteger));
}

void DataExchange::Number(int id, int32_t& value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    Number(id, bits);
    value = static_cast<int32_t>(bits);
}

void DataExchange::Range(int id, uint32_t value, uint32_t lowest, uint32_t highest)
{
    if (Failed() || !m_reading)
        return;
    if (auto message = FieldValidation::CheckRange(value, lowest, highest))
        Fail(id, *message);
}

void DataExchange::Text(int id, std::string& value)
{
    if (Failed())
        return;
    if (m_reading)
        value = m_fields.GetText(id);
    else
        m_fields.SetText(id, value);
}

void DataExchange::MaxChars(int id, const std::string& value, size_t maxChars)
{
    if (Failed())
        return;
    if (!m_reading) {
        m_fields.SetTextLimit(id, maxChars);
        return;
    }
    if (auto message = FieldValidation::CheckMaxChars(value, maxChars))
        Fail(id, *message);
}
