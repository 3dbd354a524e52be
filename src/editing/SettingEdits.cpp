// SPDX-License-Identifier: GPL-3.0-or-later
// Typed stiffnesses and unit names, read by the rules the save file keeps them by.
#include "editing/SettingEdits.h"

#include "model/NumberText.h"
#include "model/SettingValues.h"

#include <algorithm>
#include <cctype>

namespace quervale {

namespace {

constexpr std::string_view kDefaultMark = " (default)";

std::string_view WithoutBlanks(std::string_view text) {
    const char* blanks = " \t";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool IsWord(std::string_view text, std::string_view word) {
    return std::ranges::equal(text, word, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// A stiffness as typed: the value, else nothing when it is not a finite number above 0.
std::optional<double> TypedEa(std::string_view text) {
    WholeNumber number = ReadWholeNumber(text);
    if (text.empty() || number.kind != WholeNumber::Kind::Number || !IsUsableEa(number.value))
        return std::nullopt;
    // As the save file will read it back, so that a saved model opens as it was left.
    return FifteenDigitValue(number.value);
}

Result<bool> SetUnit(Document& document, std::string_view text, const std::string& now,
                     const char* name, void (Document::*set)(std::string)) {
    text = WithoutBlanks(text);
    if (std::optional<std::string> refusal = UnitTextRefusal(text))
        return Error{std::string("The ") + name + " unit " + *refusal + "."};
    if (text == now)
        return false;
    (document.*set)(std::string(text));
    return true;
}

} // namespace

std::string MemberEaText(const Member& member, double defaultEa) {
    if (IsUsableEa(member.Reserved))
        return GeneralNumberText(member.Reserved);
    return GeneralNumberText(defaultEa) + std::string(kDefaultMark);
}

Result<bool> SetMemberEaFromText(Document& document, int member, std::string_view text) {
    text = WithoutBlanks(text);
    const Member& now = document.truss().member(member);
    const std::string shownDefault =
        GeneralNumberText(document.model().settings.defaultEa) + std::string(kDefaultMark);
    double ea = 0;
    if (!text.empty() && !IsWord(text, "default") && text != shownDefault) {
        std::optional<double> typed = TypedEa(text);
        WholeNumber number = ReadWholeNumber(text);
        if (!typed && !(number.kind == WholeNumber::Kind::Number && number.value == 0))
            return Error{"EA is a number above 0, or 0 for the default EA (" +
                         GeneralNumberText(document.model().settings.defaultEa) + ")."};
        ea = typed.value_or(0);
    }
    // A value that is not an EA (from an edited file) and the default both mean the default.
    const double held = IsUsableEa(now.Reserved) ? now.Reserved : 0;
    if (ea == held)
        return false;
    document.SetMemberEa(member, ea);
    return true;
}

Result<bool> SetDefaultEaFromText(Document& document, std::string_view text) {
    std::optional<double> ea = TypedEa(WithoutBlanks(text));
    if (!ea)
        return Error{"The default EA is a number above 0."};
    if (*ea == document.model().settings.defaultEa)
        return false;
    document.SetDefaultEa(*ea);
    return true;
}

Result<bool> SetForceUnitFromText(Document& document, std::string_view text) {
    return SetUnit(document, text, document.model().settings.forceUnit, "force",
                   &Document::SetForceUnit);
}

Result<bool> SetLengthUnitFromText(Document& document, std::string_view text) {
    return SetUnit(document, text, document.model().settings.lengthUnit, "length",
                   &Document::SetLengthUnit);
}

} // namespace quervale
