#include "cards/flags/CountryUtils.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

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
