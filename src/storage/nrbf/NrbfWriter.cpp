#include "storage/nrbf/NrbfWriter.h"

#include <bit>
#include <limits>
#include <stdexcept>
#include <string>

#include "storage/nrbf/NrbfRecords.h"
#include "storage/text/Utf8Text.h"

namespace tollavex {

namespace {

// Ids as a default formatter hands them out from one counter: the root object first,
// then its library, then each string object in member order.
constexpr std::int32_t rootObjectId = 1;
constexpr std::int32_t libraryId = 2;
constexpr std::int32_t firstStringObjectId = 3;

class ByteSink {
  public:
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Record(RecordTypeEnum type) { Byte(static_cast<std::uint8_t>(type)); }

    void LittleEndian(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void Int32(std::int32_t value) { LittleEndian(static_cast<std::uint32_t>(value), 4); }
    void Int64(std::int64_t value) { LittleEndian(static_cast<std::uint64_t>(value), 8); }
    void Double(double value) { LittleEndian(std::bit_cast<std::uint64_t>(value), 8); }

    void LengthPrefixedString(const std::string& text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::invalid_argument("text is too long for a length-prefixed string");
        }
        if (!IsWellFormedUtf8(text)) {
            throw std::invalid_argument("text is not valid UTF-8");
        }
        std::size_t length = text.size();
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

void WriteMemberTypeInfo(ByteSink& sink, const std::vector<NrbfMemberDescription>& members) {
    for (const auto& member : members) {
        const auto binaryType = member.type == NrbfMemberType::String ? BinaryTypeEnum::String
                                                                      : BinaryTypeEnum::Primitive;
        sink.Byte(static_cast<std::uint8_t>(binaryType));
    }
    for (const auto& member : members) {
        switch (member.type) {
            case NrbfMemberType::String:
                break;
            case NrbfMemberType::Double:
                sink.Byte(static_cast<std::uint8_t>(PrimitiveTypeEnum::Double));
                break;
            case NrbfMemberType::Int32:
                sink.Byte(static_cast<std::uint8_t>(PrimitiveTypeEnum::Int32));
                break;
            case NrbfMemberType::Int64:
                sink.Byte(static_cast<std::uint8_t>(PrimitiveTypeEnum::Int64));
                break;
            case NrbfMemberType::Boolean:
                sink.Byte(static_cast<std::uint8_t>(PrimitiveTypeEnum::Boolean));
                break;
        }
    }
}

void CheckValuesFit(const NrbfClassDescription& description,
                    std::span<const NrbfValue> memberValues) {
    if (description.members.size() >
        static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::invalid_argument("class " + description.className + " has too many members");
    }
    if (memberValues.size() != description.members.size()) {
        throw std::invalid_argument("class " + description.className + " has " +
                                    std::to_string(description.members.size()) + " members but " +
                                    std::to_string(memberValues.size()) + " values were given");
    }
    for (std::size_t i = 0; i < memberValues.size(); ++i) {
        const auto& member = description.members[i];
        if (TypeOf(memberValues[i]) != member.type) {
            throw std::invalid_argument(
                "member " + member.name + " is a " + std::string(NameOf(member.type)) + " but a " +
                std::string(NameOf(TypeOf(memberValues[i]))) + " was given");
        }
    }
}

}  // namespace

std::vector<std::uint8_t> WriteNrbfObject(const NrbfClassDescription& description,
                                          std::span<const NrbfValue> memberValues) {
    CheckValuesFit(description, memberValues);
    ByteSink sink;

    sink.Record(RecordTypeEnum::SerializedStreamHeader);
    sink.Int32(rootObjectId);
    sink.Int32(nrbfHeaderId);
    sink.Int32(nrbfMajorVersion);
    sink.Int32(nrbfMinorVersion);

    sink.Record(RecordTypeEnum::BinaryLibrary);
    sink.Int32(libraryId);
    sink.LengthPrefixedString(description.libraryName);

    sink.Record(RecordTypeEnum::ClassWithMembersAndTypes);
    sink.Int32(rootObjectId);
    sink.LengthPrefixedString(description.className);
    sink.Int32(static_cast<std::int32_t>(description.members.size()));
    for (const auto& member : description.members) {
        sink.LengthPrefixedString(member.name);
    }
    WriteMemberTypeInfo(sink, description.members);
    sink.Int32(libraryId);

    std::int32_t nextStringObjectId = firstStringObjectId;
    for (const auto& value : memberValues) {
        if (const auto* text = std::get_if<std::optional<std::string>>(&value)) {
            if (!text->has_value()) {
                sink.Record(RecordTypeEnum::ObjectNull);
                continue;
            }
            sink.Record(RecordTypeEnum::BinaryObjectString);
            sink.Int32(nextStringObjectId++);
            sink.LengthPrefixedString(**text);
        } else if (const auto* number = std::get_if<double>(&value)) {
            sink.Double(*number);
        } else if (const auto* int32 = std::get_if<std::int32_t>(&value)) {
            sink.Int32(*int32);
        } else if (const auto* int64 = std::get_if<std::int64_t>(&value)) {
            sink.Int64(*int64);
        } else {
            sink.Byte(std::get<bool>(value) ? 1 : 0);
        }
    }

    sink.Record(RecordTypeEnum::MessageEnd);
    return sink.Take();
}

}  // namespace tollavex
