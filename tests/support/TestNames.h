#pragma once

#include <cctype>
#include <string>

// Names a case of a parameter table after its description: its `what`, else
// its `name`, else the `notation` it rolls. gtest wants letters, digits and
// underscores only.
struct NamedByDescription {
    template <typename Info> std::string operator()(const Info& info) const
    {
        std::string name;
        for (char c : std::string(Describe(info.param, ByWhat{})))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    }

private:
    // ByWhat converts to ByName and on to ByNotation: the first field found wins.
    struct ByNotation {};
    struct ByName : ByNotation {};
    struct ByWhat : ByName {};

    template <typename Param> static auto Describe(const Param& param, ByWhat) -> decltype(param.what)
    {
        return param.what;
    }
    template <typename Param> static auto Describe(const Param& param, ByName) -> decltype(param.name)
    {
        return param.name;
    }
    template <typename Param> static auto Describe(const Param& param, ByNotation) -> decltype(param.notation)
    {
        return param.notation;
    }
};
