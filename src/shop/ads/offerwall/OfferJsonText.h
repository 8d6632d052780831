#pragma once
// The offer services' replies are read from each value's text form: a text as it is, a bool as "True" or
// "False", a whole number without a decimal point (7.0 reads "7", as 7 does), any other number as printed.
#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Tovrik::Monetization::Offerwall::Internal {

inline std::string JsonTextForm(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e18)
            return std::to_string(static_cast<int64_t>(d));
    }
    return v.dump();
}

}  // namespace Tovrik::Monetization::Offerwall::Internal
