#include "core/utils/StringUtils.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace tollavex {

namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Root collation, primary strength, case level on. Created once and never destroyed, so that
// threads still searching during shutdown never see it go; ICU collators are safe for concurrent
// use through their const functions, which is all that the compare and search below do.
const icu::RuleBasedCollator& InvariantCollator() {
    static const icu::RuleBasedCollator* const collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> created(
            icu::Collator::createInstance(icu::Locale::getRoot(), status));
        auto* rule = dynamic_cast<icu::RuleBasedCollator*>(created.get());
        if (U_FAILURE(status) || rule == nullptr) {
            throw std::runtime_error(std::string("StringUtils: cannot create the root collator: ") +
                                     u_errorName(status));
        }
        rule->setStrength(icu::Collator::PRIMARY);
        rule->setAttribute(UCOL_CASE_LEVEL, UCOL_ON, status);
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("StringUtils: cannot configure the collator: ") +
                                     u_errorName(status));
        }
        created.release();
        return rule;
    }();
    return *collator;
}

// One string search per thread, kept between calls: the real-player filter checks one pattern
// against every row, so the pattern's collation elements are worked out once per pattern.
struct ThreadSearch {
    std::unique_ptr<icu::StringSearch> search;
    icu::UnicodeString pattern;
};

// True when every byte is printable ASCII (space to tilde). In ICU's root collation each of these
// characters has a primary weight of its own, none is ignorable and none starts a contraction, so
// at primary strength with the case level on two such texts compare equal exactly when their
// bytes are equal, and a collation match is a plain substring match.
bool IsPrintableAscii(std::string_view text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool StringUtils::IsEmpty(const std::optional<std::string>& text) {
    return !text.has_value() || text->empty();
}

std::string StringUtils::CapitalizeFirstLetter(std::string_view text) {
    if (text.empty()) {
        return std::string(text);
    }
    const icu::UnicodeString unicode = FromUtf8(text);
    const int32_t firstLength = U16_LENGTH(unicode.char32At(0));
    icu::UnicodeString first(unicode, 0, firstLength);
    icu::UnicodeString rest(unicode, firstLength);
    const icu::Locale& locale = icu::Locale::getDefault();
    first.toUpper(locale);
    rest.toLower(locale);
    return ToUtf8(first.append(rest));
}

std::string StringUtils::CapitalizeAllWordsBeforeSpace(std::string_view text) {
    if (text.empty()) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = text.find(' ', start);
        out += CapitalizeFirstLetter(text.substr(start, blank - start));
        if (blank == std::string_view::npos) {
            break;
        }
        out += ' ';
        start = blank + 1;
    }
    return out;
}

std::string StringUtils::ReplaceFirst(std::string_view text, std::string_view search,
                                      std::string_view replace) {
    const std::size_t position = text.find(search);
    if (position == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() - search.size() + replace.size());
    out.append(text.substr(0, position));
    out.append(replace);
    out.append(text.substr(position + search.size()));
    return out;
}

std::string StringUtils::ReplaceAt(std::string_view input, int index, char32_t newChar) {
    if (newChar > 0x10FFFF || (newChar >= 0xD800 && newChar <= 0xDFFF)) {
        throw std::invalid_argument("StringUtils::ReplaceAt: not a Unicode scalar value");
    }
    if (index < 0) {
        throw std::out_of_range("StringUtils::ReplaceAt: negative index");
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
    const auto length = static_cast<int32_t>(input.size());
    int32_t offset = 0;
    for (int i = 0; i < index && offset < length; ++i) {
        UChar32 ignored;
        U8_NEXT(bytes, offset, length, ignored);
        (void)ignored;
    }
    if (offset >= length) {
        throw std::out_of_range("StringUtils::ReplaceAt: index outside the text");
    }
    int32_t end = offset;
    UChar32 replaced;
    U8_NEXT(bytes, end, length, replaced);
    (void)replaced;

    uint8_t encoded[U8_MAX_LENGTH];
    int32_t encodedLength = 0;
    U8_APPEND_UNSAFE(encoded, encodedLength, static_cast<UChar32>(newChar));

    std::string out;
    out.reserve(input.size() + U8_MAX_LENGTH);
    out.append(input.substr(0, static_cast<std::size_t>(offset)));
    out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(encodedLength));
    out.append(input.substr(static_cast<std::size_t>(end)));
    return out;
}

bool StringUtils::AreEqualInvarianCulture(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = InvariantCollator().compareUTF8(
        icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    return U_SUCCESS(status) && result == UCOL_EQUAL;
}

bool StringUtils::ContainsInvariantCulture(std::string_view source, std::string_view toCheck) {
    if (IsPrintableAscii(source) && IsPrintableAscii(toCheck)) {
        return source.find(toCheck) != std::string_view::npos;
    }
    const icu::RuleBasedCollator& collator = InvariantCollator();
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = FromUtf8(toCheck);
    // An empty pattern, or one the collation ignores entirely, occurs everywhere (ICU's search
    // refuses an empty pattern).
    if (collator.compare(pattern, icu::UnicodeString(), status) == UCOL_EQUAL) {
        return true;
    }
    if (source.empty()) {
        return false;
    }
    const icu::UnicodeString text = FromUtf8(source);

    thread_local ThreadSearch cached;
    status = U_ZERO_ERROR;
    if (!cached.search) {
        // StringSearch only reads the collator; its constructor merely wants a non-const pointer.
        cached.search = std::make_unique<icu::StringSearch>(
            pattern, text, const_cast<icu::RuleBasedCollator*>(&collator), nullptr, status);
        if (U_FAILURE(status)) {
            cached.search.reset();
            return false;
        }
        cached.search->setAttribute(USEARCH_OVERLAP, USEARCH_ON, status);
        cached.pattern = pattern;
    } else {
        if (cached.pattern != pattern) {
            cached.search->setPattern(pattern, status);
            cached.pattern = pattern;
        }
        cached.search->setText(text, status);
    }
    if (U_FAILURE(status)) {
        cached.search.reset();
        return false;
    }

    // ICU's search compares collation elements at the collator's strength and does not apply the
    // case level, so it finds matches case-blind: every candidate is confirmed with the collator.
    icu::StringSearch& search = *cached.search;
    for (int32_t position = search.first(status); U_SUCCESS(status) && position != USEARCH_DONE;
         position = search.next(status)) {
        const icu::UnicodeString matched(text, position, search.getMatchedLength());
        UErrorCode compareStatus = U_ZERO_ERROR;
        if (collator.compare(matched, pattern, compareStatus) == UCOL_EQUAL &&
            U_SUCCESS(compareStatus)) {
            return true;
        }
    }
    return false;
}

}  // namespace tollavex
