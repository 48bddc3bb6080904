#pragma once

#include <stdexcept>
#include <string>

namespace tollavex {

// Text that is not JSON, a value of the wrong type or range for the record being read, or a
// text that cannot be written (ill-formed UTF-8).
class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tollavex
