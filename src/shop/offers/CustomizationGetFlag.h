#pragma once
// The note that a gift package was obtained, as the profile keeps it, and its text form.
#include <string>
#include <string_view>
#include <vector>

#include "framework/text/DateTime.h"

struct CustomizationGetFlag {
    float price = 0;
    int priceType = 0;
    int version = 0;
    Tovrik::DateTime time;
    friend bool operator==(const CustomizationGetFlag&, const CustomizationGetFlag&) = default;
};

namespace CustomizationGetFlags {
// price "_" priceType "_" version "_" time, the notes joined by ";". The price is the float's general
// text of at most 7 significant digits and the time the profile's invariant date-time form, so the
// text reads back on any device.
std::string ToText(const std::vector<CustomizationGetFlag>& flags);
// The notes of a text. Empty entries are harmless; an entry that does not parse is skipped with a
// warning, the others are kept (failing the whole text would forget every bought one-time package,
// and offer it again). Texts written before (a float printed with a double's digits) read.
std::vector<CustomizationGetFlag> FromText(std::string_view text);
// The price as a note's text reads it back (a price of more than 7 significant digits comes back
// rounded), and whether two prices make the same note. A note is matched to its package by this, so a
// package bought at a long price still matches its note after the profile was read again.
float NotePrice(float price);
bool SamePrice(float a, float b);
}  // namespace CustomizationGetFlags
