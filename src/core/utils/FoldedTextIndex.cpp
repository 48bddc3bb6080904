#include "core/utils/FoldedTextIndex.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include "core/utils/StringUtils.h"

namespace tollavex {

namespace {

// Letters that carry their accent in the letter itself rather than as a mark; the invariant
// comparison treats them as their base letters.
const char* BaseLettersOf(UChar32 c) {
    switch (c) {
        case 0x00DF:
            return "ss";  // ß
        case 0x00E6:
            return "ae";  // æ
        case 0x0153:
            return "oe";  // œ
        case 0x00F8:
            return "o";  // ø
        case 0x0111:
            return "d";  // đ
        case 0x00F0:
            return "d";  // ð
        case 0x0142:
            return "l";  // ł
        case 0x0127:
            return "h";  // ħ
        case 0x0131:
            return "i";  // dotless i
        case 0x00FE:
            return "th";  // þ
        default:
            return nullptr;
    }
}

bool HasTwoLetterFold(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) {
            icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
                icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
            unicode.toLower(icu::Locale::getRoot());
            for (int32_t i = 0; i < unicode.length();) {
                const UChar32 letter = unicode.char32At(i);
                i += U16_LENGTH(letter);
                if (const char* base = BaseLettersOf(letter); base && base[1] != '\0')
                    return true;
            }
            return false;
        }
    return false;
}

std::string Lower(std::string_view text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toLower(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

}  // namespace

std::string FoldedTextIndex::Fold(std::string_view text) {
    bool ascii = true;
    for (unsigned char c : text)
        ascii = ascii && c < 0x80;
    if (ascii) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString source = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    source.toLower(icu::Locale::getRoot());
    icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(source, status) : source;
    if (U_FAILURE(status))
        decomposed = source;
    icu::UnicodeString folded;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        if (u_charType(c) == U_NON_SPACING_MARK)
            continue;
        if (const char* base = BaseLettersOf(c))
            folded.append(icu::UnicodeString(base));
        else
            folded.append(c);
    }
    std::string out;
    folded.toUTF8String(out);
    return out;
}

void FoldedTextIndex::Build(const std::vector<std::string>& texts) {
    originals = texts;
    folded.clear();
    confirm.clear();
    folded.reserve(texts.size());
    confirm.reserve(texts.size());
    for (const std::string& text : texts) {
        folded.push_back(Fold(text));
        confirm.push_back(HasTwoLetterFold(text));
    }
}

std::vector<size_t> FoldedTextIndex::Filter(std::string_view needle) const {
    std::vector<size_t> positions;
    const std::string foldedNeedle = Fold(needle);
    if (foldedNeedle.empty()) {
        for (size_t i = 0; i < folded.size(); ++i)
            positions.push_back(i);
        return positions;
    }
    const std::string lowerNeedle = Lower(needle);
    for (size_t i = 0; i < folded.size(); ++i) {
        if (folded[i].find(foldedNeedle) == std::string::npos)
            continue;
        if (confirm[i] && !StringUtils::ContainsInvariantCulture(Lower(originals[i]), lowerNeedle))
            continue;
        positions.push_back(i);
    }
    return positions;
}

}  // namespace tollavex
