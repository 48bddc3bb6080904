#include "cards/flags/CountryUtils.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "core/utils/FoldedTextIndex.h"
#include "core/utils/StringUtils.h"
#include "platform/render/Sprite.h"

namespace tollavex {

std::optional<std::string> CountryUtils::GetCountryNameFromFlagFile(std::string_view textureName) {
    std::string spaced(textureName);
    std::replace(spaced.begin(), spaced.end(), '-', ' ');
    std::erase_if(spaced, [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    const auto first = spaced.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos)
        return std::string();
    const auto last = spaced.find_last_not_of(" \t\r\n\f\v");
    return StringUtils::CapitalizeAllWordsBeforeSpace(spaced.substr(first, last - first + 1));
}

namespace {

// File names of the flag set before flags were named after common short names, and what they
// are called now. Cards stored then keep these names.
constexpr std::pair<std::string_view, std::string_view> FORMER_FLAG_NAMES[] = {
    {"bolivia-plurinational-state-of", "bolivia"},
    {"brunei-darussalam", "brunei"},
    {"cocos-keeling-islands", "cocos-islands"},
    {"congo-the-democratic-republic-of-the", "dr-congo"},
    {"cote-d-ivoire", "ivory-coast"},
    {"czech-republic", "czechia"},
    {"falkland-islands-malvinas", "falkland-islands"},
    {"holy-see-vatican-city-state", "vatican-city"},
    {"iran-islamic-republic-of", "iran"},
    {"korea-democratic-people-s-republic-of", "north-korea"},
    {"korea-republic-of", "south-korea"},
    {"lao-people-s-democratic-republic", "laos"},
    {"macedonia-the-former-yugoslav-republic-of", "north-macedonia"},
    {"micronesia-federated-states-of", "micronesia"},
    {"moldova-republic-of", "moldova"},
    {"pitcairn", "pitcairn-islands"},
    {"russian-federation", "russia"},
    {"saint-helena-ascension-and-tristan-da-cunha", "saint-helena"},
    {"sint-maarten-dutch-part", "sint-maarten"},
    {"svalbard-and-jan-mayen-islands", "svalbard-and-jan-mayen"},
    {"swaziland", "eswatini"},
    {"syrian-arab-republic", "syria"},
    {"tanzania-united-republic-of", "tanzania"},
    {"timor-leste", "east-timor"},
    {"us-minor-outlying-islands", "united-states-minor-outlying-islands"},
    {"venezuela-bolivarian-republic-of", "venezuela"},
    {"viet-nam", "vietnam"},
    {"virgin-islands-british", "british-virgin-islands"},
    {"virgin-islands-u-s", "united-states-virgin-islands"},
    {"wallis-and-futuna-islands", "wallis-and-futuna"},
};

// Codes this short are matched whole: "us" must not find every name with "us" in it.
constexpr size_t MAX_CODE_LENGTH = 3;

// One collator per thread: ICU collators are not safe to share while comparing.
icu::Collator* CurrentLocaleCollator() {
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(
            icu::Collator::createInstance(icu::Locale::getDefault(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return collator.get();
}

}  // namespace

std::optional<std::string> CountryUtils::CurrentFlagName(std::string_view storedName) {
    const std::string wanted = FoldedTextIndex::Fold(storedName);
    for (const auto& [former, current] : FORMER_FLAG_NAMES) {
        if (former == storedName)
            return std::string(current);
        const auto country = GetCountryNameFromFlagFile(former);
        if (country && FoldedTextIndex::Fold(*country) == wanted)
            return std::string(current);
    }
    return std::nullopt;
}

bool CountryUtils::AliasMatches(std::string_view alias, std::string_view typed) {
    const std::string folded = FoldedTextIndex::Fold(alias);
    const std::string needle = FoldedTextIndex::Fold(typed);
    if (needle.empty() || folded.empty())
        return false;
    if (folded.size() <= MAX_CODE_LENGTH)
        return folded == needle;
    return folded.starts_with(needle);
}

int CountryUtils::FlagSpriteNameComparer::Compare(const Sprite& x, const Sprite& y) const {
    const std::string a = GetCountryNameFromFlagFile(x.name).value_or("");
    const std::string b = GetCountryNameFromFlagFile(y.name).value_or("");
    if (icu::Collator* collator = CurrentLocaleCollator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result = collator->compare(icu::UnicodeString::fromUTF8(a),
                                                          icu::UnicodeString::fromUTF8(b), status);
        if (U_SUCCESS(status))
            return static_cast<int>(result);
    }
    return a.compare(b);
}

}  // namespace tollavex
