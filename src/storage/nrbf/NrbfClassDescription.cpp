#include "storage/nrbf/NrbfClassDescription.h"

namespace tollavex {

std::string_view NameOf(NrbfMemberType type) {
    switch (type) {
        case NrbfMemberType::String:
            return "string";
        case NrbfMemberType::Double:
            return "double";
        case NrbfMemberType::Int32:
            return "int32";
        case NrbfMemberType::Int64:
            return "int64";
        case NrbfMemberType::Boolean:
            return "bool";
    }
    return "unknown";
}

}  // namespace tollavex
