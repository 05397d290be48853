#pragma once

#include <cctype>
#include <string>

// Names a case of a parameter table after its description: gtest wants
// letters, digits and underscores only.
struct NamedByDescription {
    template <typename Info> std::string operator()(const Info& info) const
    {
        std::string name;
        for (char c : std::string(Describe(info.param)))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    }

private:
    template <typename Param> static auto Describe(const Param& param) -> decltype(param.what) { return param.what; }
    template <typename Param> static auto Describe(const Param& param) -> decltype(param.name) { return param.name; }
};
