/*
 * Checks the texts that code fills in and picks their plural forms. Check gathers the keys, both
 * fixed and named by table rows, with their argument kinds and runs CheckText on each language's
 * text. That judges the plural choices first, replaces them through ChooseForms, then has
 * CheckFields scan the remaining slots and try the text on the fmt library with sample arguments.
 * Evolution texts skip the choice step. The tables must be parsed before Check runs, since it
 * takes both rows and texts from TableDataManager.
 */
#include "core/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <fmt/args.h>

#include "core/AchievementTableData.h"
#include "core/BallTableData.h"
#include "core/EvolutionTableData.h"
#include "core/KindEntry.h"
#include "core/LocalText.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "core/kLanguage.h"
#include "platform/AdsService.h"

namespace {

using Arg = TextFormat::Arg;

const char* LanguageName(kLanguage language) {
    switch (language) {
        case kLanguage::English:
            return "English";
        case kLanguage::Japanese:
            return "Japanese";
        case kLanguage::Simplified:
            return "Simplified";
        case kLanguage::Traditional:
            return "Traditional";
        default:
            return "?";
    }
}

/// Why the field between the braces cannot be filled in, or "". nextAuto counts "{}" fields.
std::string CheckField(const std::string& field, size_t argCount, size_t& nextAuto) {
    size_t colon = field.find(':');
    std::string id = field.substr(0, colon);
    std::string format = colon == std::string::npos ? "" : field.substr(colon + 1);
    size_t index = nextAuto;
    if (id.empty()) {
        ++nextAuto;
    } else {
        for (char c : id) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return fmt::format("slot {{{}}} is not a number", id);
            }
        }
        // More than three digits count as past the end, which keeps std::stoul away from numbers
        // it cannot hold; "0001" is refused too.
        index = id.size() > 3 ? argCount : std::stoul(id);
    }
    if (index >= argCount) {
        return fmt::format("slot {{{}}} is past the {} argument(s) the key takes", field, argCount);
    }
    // Every number after the colon is a width or a precision.
    size_t i = 0;
    while (i < format.size()) {
        if (!std::isdigit(static_cast<unsigned char>(format[i]))) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
            ++i;
        }
        // The length is tested first, so std::stoi sees three digits at most. In "08.2f" the runs
        // are 8 and 2, both within the limit; 64 passes and 65 does not.
        if (i - start > 3 || std::stoi(format.substr(start, i - start)) > TextFormat::MAX_WIDTH) {
            return fmt::format("slot {{{}}} asks for a width above {}", field, TextFormat::MAX_WIDTH);
        }
    }
    return "";
}

/// A plural choice "{k|one|other}" of a text.
struct Choice {
    size_t end = 0;  ///< offset of its closing '}'
    // The views point into the text given to ChoiceAt and are valid only as long as it is.
    std::string_view slot;
    std::string_view one;
    std::string_view other;
    bool wellFormed = false;
};

/// The plural choice whose '{' is at text[at], or nothing when the field there is no choice.
std::optional<Choice> ChoiceAt(std::string_view text, size_t at) {
    // A second '{' before any '}' means the field is nested or unclosed, which is left for
    // CheckFields to report.
    const size_t close = text.find_first_of("{}", at + 1);
    if (close == std::string_view::npos || text[close] == '{') {
        return std::nullopt;
    }
    const std::string_view field = text.substr(at + 1, close - at - 1);
    const size_t bar = field.find('|');
    if (bar == std::string_view::npos) {
        return std::nullopt;
    }
    Choice choice;
    choice.end = close;
    choice.slot = field.substr(0, bar);
    // For "0|gem|gems" the slot is "0" and the forms are "gem" and "gems". With a single bar both
    // forms stay empty and the choice is not well formed.
    const size_t second = field.find('|', bar + 1);
    if (second != std::string_view::npos) {
        choice.one = field.substr(bar + 1, second - bar - 1);
        choice.other = field.substr(second + 1);
    }
    // A third bar would land in other, so this asks for exactly two. One or two digits in slot let
    // the callers use std::stoul without a failure; the forms themselves may be empty.
    choice.wellFormed = second != std::string_view::npos &&
                        choice.other.find('|') == std::string_view::npos && !choice.slot.empty() &&
                        choice.slot.size() <= 2 &&
                        std::all_of(choice.slot.begin(), choice.slot.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    return choice;
}

/// Calls visit(at, choice) for the plural choice of every field of text that holds one, skipping
/// the doubled braces that stand for a brace.
template <class Visit>
void ForEachChoice(std::string_view text, Visit visit) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            continue;
        }
        // Steps over both braces, or the second would be taken for the start of a field.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
        } else if (std::optional<Choice> choice = ChoiceAt(text, i)) {
            visit(i, *choice);
            // Goes on behind the closing brace, as the loop adds one.
            i = choice->end;
        }
    }
}

std::string Fault(const std::string& key, kLanguage language, const std::string& reason) {
    return fmt::format("{}: text \"{}\" ({}): {}", TableDataSheet::Localization, key, LanguageName(language),
                       reason);
}

}  // namespace

// The kinds here must agree with what callers pass to Format: the check tries a text against this
// list and does not see the calls. For sk_boss_vs_ball, {0} is a text and {1} a whole number.
const std::map<std::string, std::vector<Arg>>& TextFormat::Keys() {
    static const std::map<std::string, std::vector<Arg>> keys = {
        {"sk_level_n", {Arg::Integer}},
        {"sk_next_gem", {Arg::Integer}},
        {"sk_gain_n", {Arg::Text}},
        {"sk_reborn_keep_coins", {Arg::Text}},
        {"sk_hold_n", {Arg::Text}},
        {"sk_add_n_gem", {Arg::Integer}},
        {"sk_achieve_get_gems", {Arg::Integer}},
        {"sk_boss_vs_ball", {Arg::Text, Arg::Integer}},
        {"sk_need_n", {Arg::Text}},
        {"sk_need_n_medals", {Arg::Integer}},
        {"sk_hold_n_medals", {Arg::Integer}},
        {"sk_need_n_gold", {Arg::Integer}},
        {"sk_reset_skills_content", {Arg::Integer}},
        {"sk_banner_boss_arrives", {Arg::Text}},
        {"sk_income_per_second", {Arg::Text}},
        {"sk_remove_ball_content", {Arg::Text}},
        {"sk_reborn_gold_lost", {Arg::Text}},
        {"sk_fps", {Arg::Integer}},
        {"sk_offline_content", {Arg::Text}},
        {"sk_ads_content", {Arg::Text}},
        {"sk_speed_x", {Arg::Integer, Arg::Integer, Arg::Integer}},
        {"sk_power_x", {Arg::Integer, Arg::Integer, Arg::Integer}},
        {"sk_have_x", {Arg::Integer}},
        {"sk_ability_cure", {Arg::Real, Arg::Real}},
        {"sk_ability_limit", {Arg::Real}},
        {"sk_ability_freeze", {Arg::Real, Arg::Real}},
        {"sk_ability_shield", {Arg::Real}},
        {"sk_ability_wind", {Arg::Real, Arg::Real}},
        {AdsService::COUNTDOWN_KEY, {Arg::Integer}},
    };
    return keys;
}

namespace {

/// Why text cannot be filled in with args by the library, or "".
std::string CheckFields(const std::string& text, const std::vector<Arg>& args) {
    // Counts across the whole text, so with one argument a second "{}" gets index 1 and is
    // refused.
    size_t nextAuto = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // fmt wants a literal '}' doubled, so a single one outside a slot is a fault.
        if (text[i] == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            return fmt::format("a '}}' at byte {} closes no slot", i);
        }
        if (text[i] != '{') {
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        size_t close = text.find_first_of("{}", i + 1);
        if (close == std::string::npos || text[close] == '{') {
            // A nested field would let an argument choose the width.
            return fmt::format("the slot at byte {} is not closed", i);
        }
        std::string reason = CheckField(text.substr(i + 1, close - i - 1), args.size(), nextAuto);
        if (!reason.empty()) {
            return reason;
        }
        i = close;
    }

    // The scan bounds widths; the library itself judges the rest (types, mixed numbering).
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // The samples stand in by type: fmt refuses "{0:d}" for a text whatever the text says.
    for (Arg arg : args) {
        switch (arg) {
            case Arg::Integer:
                store.push_back(int64_t{1});
                break;
            case Arg::Real:
                store.push_back(1.5f);
                break;
            case Arg::Text:
                store.push_back(std::string("x"));
                break;
        }
    }
    // Formats for real and drops the result; the width scan above has to come first so that this
    // string stays small.
    try {
        (void)fmt::vformat(text, store);
    } catch (const fmt::format_error& error) {
        return error.what();
    }
    return "";
}

}  // namespace

std::string TextFormat::CheckText(const std::string& text, const std::vector<Arg>& args) {
    std::string reason;
    ForEachChoice(text, [&](size_t at, const Choice& choice) {
        // ForEachChoice cannot be stopped early, so once a reason is found the later choices are
        // passed over and the first fault is kept.
        if (!reason.empty()) {
            return;
        }
        if (!choice.wellFormed) {
            reason = fmt::format("the choice at byte {} needs a slot and two forms, as {{0|one|others}}", at);
        } else if (std::stoul(std::string(choice.slot)) >= args.size()) {
            reason = fmt::format("choice {{{}|...}} is past the {} argument(s) the key takes", choice.slot,
                                 args.size());
        }
    });
    if (!reason.empty()) {
        return reason;
    }
    // Forms cannot hold braces, as a choice ends at the first one, so no slot hides in the first
    // forms that 0 leaves out.
    return CheckFields(ChooseForms(text, 0), args);
}

std::string TextFormat::ChooseForms(std::string_view text, uint32_t ones) {
    std::string chosen;
    chosen.reserve(text.size());
    // Start of the text not yet carried over. For "{0} {0|gem|gems}" the choice is at 4: "{0} " is
    // copied, then "gem" if bit 0 of ones is set, else "gems".
    size_t copied = 0;
    ForEachChoice(text, [&](size_t at, const Choice& choice) {
        if (!choice.wellFormed) {
            // copied stays put, so the malformed choice goes over unchanged with the next stretch
            // of text.
            return;
        }
        const auto slot = std::stoul(std::string(choice.slot));
        // A slot can be as high as 99, and shifting a 32-bit value by 32 or more is undefined;
        // such slots get the second form.
        const bool one = slot < 32 && (ones >> slot & 1u) != 0;
        chosen.append(text.substr(copied, at - copied));
        chosen.append(one ? choice.one : choice.other);
        copied = choice.end + 1;
    });
    chosen.append(text.substr(copied));
    return chosen;
}

std::string TextFormat::Check() {
    // A copy, since the rows add their own keys; where a row names a key already present, the
    // row's kinds replace the earlier ones.
    std::map<std::string, std::vector<Arg>> keys = Keys();
    // Keys the rows name, filled in by the pages that show them.
    for (int32_t entry :
         {KindEntry::EXPLODE_BALL_ENTRY, KindEntry::DIVIDE_BALL_ENTRY, KindEntry::PLAGUE_BALL_ENTRY}) {
        if (const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry)) {
            keys[row->DescriptionKey()] = {Arg::Integer};
        }
    }
    for (const TalentTableData* row : TableDataManager::GetRows<TalentTableData>(TableDataSheet::Talent)) {
        // The laser talent names the next laser and shows its last text as it stands.
        if (row->Entry() == KindEntry::TALENT_LASER) {
            keys[row->DescriptionKey()] = {Arg::Integer};
        } else {
            keys[row->DescriptionKey()] = {Arg::Integer, Arg::Integer};
            keys[row->MaxDescKey()] = {Arg::Integer};
        }
    }
    for (const AchievementTableData* row :
         TableDataManager::GetRows<AchievementTableData>(TableDataSheet::Achievement)) {
        keys[row->DescriptionKey()] = {Arg::Text};
    }
    // Keys come in sorted order and languages in enum order, so the same data reports the same
    // first fault.
    for (const auto& [key, args] : keys) {
        for (int32_t i = 0; i < static_cast<int32_t>(kLanguage::Count); ++i) {
            const auto language = static_cast<kLanguage>(i);
            // An unknown key gives an empty text, which passes here; the lookup notes it among the
            // missing keys instead.
            std::string reason = CheckText(TableDataManager::GetText(key, language), args);
            if (!reason.empty()) {
                return Fault(key, language, reason);
            }
        }
    }
    // The evolution popup counts the '{' of each language's text: one or two take a single
    // number, none shows the text as it stands, more leave the popup without a description. It
    // knows no plural choices.
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        for (int32_t i = 0; i < static_cast<int32_t>(kLanguage::Count); ++i) {
            const auto language = static_cast<kLanguage>(i);
            const std::string text = TableDataManager::GetText(row->DescriptionKey(), language);
            // Doubled braces count as well, so "{{" alone already uses up both.
            const auto braces = std::count(text.begin(), text.end(), '{');
            std::string reason;
            if (braces > 2) {
                reason = fmt::format("{} '{{' where the popup fills two at most", braces);
            } else if (braces > 0) {
                // Not CheckText: a choice such as "{0|a|b}" has to fail here, and CheckField
                // refuses its slot as not a number.
                reason = CheckFields(text, {Arg::Integer});
            }
            if (!reason.empty()) {
                return Fault(row->DescriptionKey(), language, reason);
            }
        }
    }
    return "";
}
