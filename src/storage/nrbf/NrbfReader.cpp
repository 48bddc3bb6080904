#include "storage/nrbf/NrbfReader.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "storage/nrbf/NrbfByteCursor.h"
#include "storage/nrbf/NrbfError.h"
#include "storage/nrbf/NrbfRecords.h"

namespace tollavex {

namespace {

// A member type as a class record declares it; only some of them map to NrbfMemberType.
struct DeclaredMemberType {
    BinaryTypeEnum binaryType;
    std::uint8_t primitiveType = 0;
};

std::optional<NrbfMemberType> MemberTypeOf(DeclaredMemberType declared) {
    if (declared.binaryType == BinaryTypeEnum::String) {
        return NrbfMemberType::String;
    }
    if (declared.binaryType != BinaryTypeEnum::Primitive) {
        return std::nullopt;
    }
    switch (static_cast<PrimitiveTypeEnum>(declared.primitiveType)) {
        case PrimitiveTypeEnum::Boolean:
            return NrbfMemberType::Boolean;
        case PrimitiveTypeEnum::Double:
            return NrbfMemberType::Double;
        case PrimitiveTypeEnum::Int32:
            return NrbfMemberType::Int32;
        case PrimitiveTypeEnum::Int64:
            return NrbfMemberType::Int64;
    }
    return std::nullopt;
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

class StreamParser {
  public:
    StreamParser(std::span<const std::uint8_t> bytes, const NrbfClassDescription& expected)
        : cursor_(bytes), expected_(expected) {}

    std::optional<std::vector<NrbfValue>> Parse() {
        ReadHeader();
        while (true) {
            const std::size_t recordOffset = cursor_.Offset();
            const std::uint8_t recordType = cursor_.ReadByte("record type");
            switch (static_cast<RecordTypeEnum>(recordType)) {
                case RecordTypeEnum::BinaryLibrary:
                    ReadLibrary();
                    break;
                case RecordTypeEnum::ClassWithMembersAndTypes:
                    ExpectNoRootYet(recordOffset);
                    ReadRootClass();
                    break;
                case RecordTypeEnum::ObjectNull:
                    ExpectNoRootYet(recordOffset);
                    rootSeen_ = true;
                    rootIsNull_ = true;
                    break;
                case RecordTypeEnum::BinaryObjectString:
                    // Only as the target of a member reference, so only after a class root.
                    if (!rootSeen_ || rootIsNull_) {
                        throw Unexpected(recordType, recordOffset);
                    }
                    ReadStringObject();
                    break;
                case RecordTypeEnum::MessageEnd:
                    return Finish();
                default:
                    throw Unexpected(recordType, recordOffset);
            }
        }
    }

  private:
    struct PendingReference {
        std::size_t memberIndex;
        std::int32_t objectId;
    };

    void ReadHeader() {
        const std::uint8_t recordType = cursor_.ReadByte("header record type");
        if (recordType != static_cast<std::uint8_t>(RecordTypeEnum::SerializedStreamHeader)) {
            throw NrbfFormatError("not an [MS-NRBF] stream: it starts with record type " +
                                  std::to_string(recordType) + " instead of a header");
        }
        rootId_ = cursor_.ReadInt32("header RootId");
        cursor_.ReadInt32("header HeaderId");
        const std::int32_t majorVersion = cursor_.ReadInt32("header MajorVersion");
        const std::int32_t minorVersion = cursor_.ReadInt32("header MinorVersion");
        if (majorVersion != nrbfMajorVersion || minorVersion != nrbfMinorVersion) {
            throw NrbfFormatError("unsupported stream version " + std::to_string(majorVersion) +
                                  "." + std::to_string(minorVersion));
        }
    }

    void ReadLibrary() {
        const std::int32_t libraryId = cursor_.ReadInt32("library id");
        cursor_.ReadLengthPrefixedString("library name");
        if (libraryId <= 0) {
            throw NrbfFormatError("library id " + std::to_string(libraryId) + " is not positive");
        }
        if (!libraryIds_.insert(libraryId).second) {
            throw NrbfFormatError("library id " + std::to_string(libraryId) + " is defined twice");
        }
    }

    void ReadRootClass() {
        const std::int32_t objectId = cursor_.ReadInt32("class object id");
        if (objectId != rootId_) {
            throw NrbfFormatError("class object id " + std::to_string(objectId) +
                                  " is not the header's root id " + std::to_string(rootId_));
        }
        DefineObject(objectId);
        rootSeen_ = true;

        const std::string className = cursor_.ReadLengthPrefixedString("class name");
        if (className != expected_.className) {
            throw NrbfTypeError("stream holds a " + Quoted(className) + ", not a " +
                                Quoted(expected_.className));
        }

        const std::int32_t memberCount = cursor_.ReadInt32("member count");
        // Each member takes at least a name prefix byte and a type byte, which caps the count
        // by what is left before anything is allocated.
        if (memberCount < 0 || static_cast<std::size_t>(memberCount) > cursor_.Remaining()) {
            throw NrbfFormatError("member count " + std::to_string(memberCount) +
                                  " does not fit the " + std::to_string(cursor_.Remaining()) +
                                  " bytes left");
        }
        const auto count = static_cast<std::size_t>(memberCount);
        std::vector<std::string> names;
        names.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            names.push_back(cursor_.ReadLengthPrefixedString("member name"));
        }
        std::vector<DeclaredMemberType> declaredTypes;
        declaredTypes.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            declaredTypes.push_back({ReadBinaryType()});
        }
        for (auto& declared : declaredTypes) {
            ReadAdditionalInfo(declared);
        }
        const std::int32_t libraryId = cursor_.ReadInt32("class library id");
        if (!libraryIds_.contains(libraryId)) {
            throw NrbfFormatError("class record refers to undefined library id " +
                                  std::to_string(libraryId));
        }

        const std::vector<std::size_t> targets = MatchMembers(names, declaredTypes);
        values_.resize(expected_.members.size());
        for (std::size_t i = 0; i < count; ++i) {
            ReadMemberValue(targets[i]);
        }
    }

    BinaryTypeEnum ReadBinaryType() {
        const std::uint8_t value = cursor_.ReadByte("member binary type");
        if (value > static_cast<std::uint8_t>(BinaryTypeEnum::PrimitiveArray)) {
            throw NrbfFormatError("unknown member binary type " + std::to_string(value));
        }
        return static_cast<BinaryTypeEnum>(value);
    }

    // Reads what the binary type carries, so that the record is consumed whole even when
    // the member later turns out to be of a type the caller did not ask for.
    void ReadAdditionalInfo(DeclaredMemberType& declared) {
        switch (declared.binaryType) {
            case BinaryTypeEnum::Primitive:
            case BinaryTypeEnum::PrimitiveArray:
                declared.primitiveType = cursor_.ReadByte("member primitive type");
                break;
            case BinaryTypeEnum::SystemClass:
                cursor_.ReadLengthPrefixedString("member class name");
                break;
            case BinaryTypeEnum::Class:
                cursor_.ReadLengthPrefixedString("member class name");
                cursor_.ReadInt32("member class library id");
                break;
            case BinaryTypeEnum::String:
            case BinaryTypeEnum::Object:
            case BinaryTypeEnum::ObjectArray:
            case BinaryTypeEnum::StringArray:
                break;
        }
    }

    // For each member in stream order, the index of the expected member it fills.
    std::vector<std::size_t> MatchMembers(const std::vector<std::string>& names,
                                          const std::vector<DeclaredMemberType>& declaredTypes) {
        std::unordered_map<std::string_view, std::size_t> expectedIndex;
        for (std::size_t i = 0; i < expected_.members.size(); ++i) {
            expectedIndex.emplace(expected_.members[i].name, i);
        }
        std::vector<bool> filled(expected_.members.size(), false);
        std::vector<std::size_t> targets;
        targets.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto found = expectedIndex.find(names[i]);
            if (found == expectedIndex.end()) {
                throw NrbfTypeError(Quoted(expected_.className) + " has no member " +
                                    Quoted(names[i]));
            }
            const std::size_t target = found->second;
            if (filled[target]) {
                throw NrbfFormatError("member " + Quoted(names[i]) + " is listed twice");
            }
            filled[target] = true;
            const auto& member = expected_.members[target];
            if (MemberTypeOf(declaredTypes[i]) != member.type) {
                throw NrbfTypeError("member " + Quoted(member.name) + " is not a " +
                                    std::string(NameOf(member.type)) + " in the stream");
            }
            targets.push_back(target);
        }
        for (std::size_t i = 0; i < filled.size(); ++i) {
            if (!filled[i]) {
                throw NrbfTypeError("stream lacks member " + Quoted(expected_.members[i].name));
            }
        }
        return targets;
    }

    void ReadMemberValue(std::size_t memberIndex) {
        auto& value = values_[memberIndex];
        switch (expected_.members[memberIndex].type) {
            case NrbfMemberType::String:
                value = ReadStringMember(memberIndex);
                break;
            case NrbfMemberType::Double:
                value = cursor_.ReadDouble("double member");
                break;
            case NrbfMemberType::Int32:
                value = cursor_.ReadInt32("int32 member");
                break;
            case NrbfMemberType::Int64:
                value = cursor_.ReadInt64("int64 member");
                break;
            case NrbfMemberType::Boolean: {
                const std::uint8_t flag = cursor_.ReadByte("bool member");
                if (flag > 1) {
                    throw NrbfFormatError("bool member holds " + std::to_string(flag));
                }
                value = flag == 1;
                break;
            }
        }
    }

    std::optional<std::string> ReadStringMember(std::size_t memberIndex) {
        const std::size_t recordOffset = cursor_.Offset();
        const std::uint8_t recordType = cursor_.ReadByte("string member record type");
        switch (static_cast<RecordTypeEnum>(recordType)) {
            case RecordTypeEnum::BinaryObjectString:
                return ReadStringObject();
            case RecordTypeEnum::ObjectNull:
                return std::nullopt;
            case RecordTypeEnum::MemberReference:
                pendingReferences_.push_back(
                    {memberIndex, cursor_.ReadInt32("member reference id")});
                return std::nullopt;
            default:
                throw NrbfFormatError("string member " +
                                      Quoted(expected_.members[memberIndex].name) +
                                      " holds record type " + std::to_string(recordType) +
                                      " at offset " + std::to_string(recordOffset));
        }
    }

    std::string ReadStringObject() {
        const std::int32_t objectId = cursor_.ReadInt32("string object id");
        std::string text = cursor_.ReadLengthPrefixedString("string value");
        DefineObject(objectId);
        strings_.emplace(objectId, text);
        return text;
    }

    void DefineObject(std::int32_t objectId) {
        if (objectId == 0) {
            throw NrbfFormatError("object id 0 is not a valid id");
        }
        if (!objectIds_.insert(objectId).second) {
            throw NrbfFormatError("object id " + std::to_string(objectId) + " is defined twice");
        }
    }

    void ExpectNoRootYet(std::size_t recordOffset) const {
        if (rootSeen_) {
            throw NrbfFormatError("a second root object at offset " + std::to_string(recordOffset));
        }
    }

    static NrbfFormatError Unexpected(std::uint8_t recordType, std::size_t recordOffset) {
        return NrbfFormatError("unexpected record type " + std::to_string(recordType) +
                               " at offset " + std::to_string(recordOffset));
    }

    std::optional<std::vector<NrbfValue>> Finish() {
        if (!cursor_.AtEnd()) {
            throw NrbfFormatError(std::to_string(cursor_.Remaining()) +
                                  " bytes follow the message end");
        }
        if (!rootSeen_) {
            throw NrbfFormatError("stream holds no object");
        }
        if (rootIsNull_) {
            return std::nullopt;
        }
        for (const auto& reference : pendingReferences_) {
            const auto found = strings_.find(reference.objectId);
            if (found == strings_.end()) {
                throw NrbfFormatError("member " +
                                      Quoted(expected_.members[reference.memberIndex].name) +
                                      " refers to object id " + std::to_string(reference.objectId) +
                                      ", which is no string in the stream");
            }
            values_[reference.memberIndex] = std::optional<std::string>(found->second);
        }
        return std::move(values_);
    }

    NrbfByteCursor cursor_;
    const NrbfClassDescription& expected_;
    std::int32_t rootId_ = 0;
    bool rootSeen_ = false;
    bool rootIsNull_ = false;
    std::unordered_set<std::int32_t> libraryIds_;
    std::unordered_set<std::int32_t> objectIds_;
    std::unordered_map<std::int32_t, std::string> strings_;
    std::vector<PendingReference> pendingReferences_;
    std::vector<NrbfValue> values_;
};

}  // namespace

std::optional<std::vector<NrbfValue>> ReadNrbfObject(std::span<const std::uint8_t> bytes,
                                                     const NrbfClassDescription& expected) {
    return StreamParser(bytes, expected).Parse();
}

}  // namespace tollavex
