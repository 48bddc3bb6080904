#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tollavex {

// Record ids: the current UTC time in milliseconds, plus a hash of this device's hardware
// address so two devices rarely collide, plus a per-run counter so ids made within one
// millisecond differ. Main thread only.
class IdGenerator {
  public:
    IdGenerator() = delete;

    static std::int64_t GenerateUniqueId();

    // The hardware address of the first network interface the system lists, as uppercase hex
    // digits without separators; empty text when that interface has none (an all-zero address
    // counts as none, e.g. loopback); nothing when the device lists no interface.
    static std::optional<std::string> GetMacAddress();

    // The hardware address of every interface, in the system's order; empty bytes for an
    // interface without one.
    using HardwareAddress = std::vector<std::uint8_t>;
    static std::vector<HardwareAddress> ListHardwareAddresses();
    // GetMacAddress() over a given list of interfaces.
    static std::optional<std::string> MacAddressOf(const std::vector<HardwareAddress>& interfaces);
    // The 32-bit FNV-1a hash of the text's bytes as a signed number, widened with its sign;
    // 0 for no text.
    static std::int64_t HashOfMacAddress(const std::optional<std::string>& macAddress);

    // Milliseconds since 1970-01-01 UTC. Replaceable for tests; nullptr puts the system's back.
    using ClockSource = std::int64_t (*)();
    static void SetClockSource(ClockSource clock);
    static std::int64_t SystemUtcMilliseconds();

  private:
    static std::int64_t currentCounter;
    static std::optional<std::int64_t> macAddressHashCode;
    static ClockSource clockSource;
};

}  // namespace tollavex
