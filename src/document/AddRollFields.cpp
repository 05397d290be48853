#include "document/AddRollFields.h"

AddRollFields::AddRollFields()
{
    AddRollValues defaults;
    DataExchange write(*this, false);
    defaults.DoDataExchange(write);
}

std::optional<DataExchangeFailure> AddRollFields::Read(AddRollValues& values)
{
    DataExchange read(*this, true);
    values.DoDataExchange(read);
    return read.Failure();
}
