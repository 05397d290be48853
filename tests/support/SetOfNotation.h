#pragma once

#include <gtest/gtest.h>

#include <variant>

#include "document/TypedNotation.h"
#include "model/AmbrelSet.h"

// The set typed notation describes, as the Roll box would make it.
inline CAmbrelSet SetOf(const char* notation)
{
    auto read = TypedNotation::Read(notation);
    EXPECT_TRUE(std::holds_alternative<AddRollValues>(read)) << notation;
    return std::get<AddRollValues>(read).MakeSet();
}
