#pragma once

#include <stdexcept>

namespace tollavex {

// Bytes that are no well-formed [MS-NRBF] stream of the kind this codec reads.
class NrbfFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A well-formed stream whose object is not of the class the caller asked for.
class NrbfTypeError : public NrbfFormatError {
  public:
    using NrbfFormatError::NrbfFormatError;
};

}  // namespace tollavex
