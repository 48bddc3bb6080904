#include "storage/ids/IdGenerator.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "platform/engine/Log.h"

namespace tollavex {

std::int64_t IdGenerator::currentCounter = 0;
std::optional<std::int64_t> IdGenerator::macAddressHashCode;
IdGenerator::ClockSource IdGenerator::clockSource = &IdGenerator::SystemUtcMilliseconds;

std::int64_t IdGenerator::GenerateUniqueId() {
    if (!macAddressHashCode)
        macAddressHashCode = HashOfMacAddress(GetMacAddress());
    // Unsigned sums wrap instead of overflowing; the conversion back is exact in C++20.
    const std::uint64_t sum = static_cast<std::uint64_t>(clockSource()) +
                              static_cast<std::uint64_t>(*macAddressHashCode) +
                              static_cast<std::uint64_t>(currentCounter);
    currentCounter = static_cast<std::int64_t>(static_cast<std::uint64_t>(currentCounter) + 1);
    return static_cast<std::int64_t>(sum);
}

std::optional<std::string> IdGenerator::GetMacAddress() {
    return MacAddressOf(ListHardwareAddresses());
}

std::vector<IdGenerator::HardwareAddress> IdGenerator::ListHardwareAddresses() {
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) {
        Log::Warning(std::string("Could not list the network interfaces: ") + std::strerror(errno));
        return {};
    }
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(raw, &freeifaddrs);

    // The list has one entry per interface and address family; the link-layer (AF_PACKET)
    // entries come first, in the kernel's interface order. An interface is placed where its
    // name first appears.
    std::vector<std::string> names;
    std::vector<HardwareAddress> addresses;
    for (const ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
        if (!entry->ifa_name)
            continue;
        auto found = std::find(names.begin(), names.end(), entry->ifa_name);
        if (found == names.end()) {
            names.emplace_back(entry->ifa_name);
            addresses.emplace_back();
            found = names.end() - 1;
        }
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        sockaddr_ll link{};
        std::memcpy(&link, entry->ifa_addr, sizeof link);
        const size_t length = std::min<size_t>(link.sll_halen, sizeof link.sll_addr);
        addresses[static_cast<size_t>(found - names.begin())].assign(link.sll_addr,
                                                                     link.sll_addr + length);
    }
    return addresses;
}

std::optional<std::string> IdGenerator::MacAddressOf(
    const std::vector<HardwareAddress>& interfaces) {
    if (interfaces.empty())
        return std::nullopt;
    const HardwareAddress& first = interfaces.front();
    if (std::all_of(first.begin(), first.end(), [](std::uint8_t b) { return b == 0; }))
        return std::string();
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(first.size() * 2);
    for (std::uint8_t b : first) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    return text;
}

std::int64_t IdGenerator::HashOfMacAddress(const std::optional<std::string>& macAddress) {
    if (!macAddress)
        return 0;
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : *macAddress) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int64_t>(static_cast<std::int32_t>(hash));
}

void IdGenerator::SetClockSource(ClockSource clock) {
    clockSource = clock ? clock : &SystemUtcMilliseconds;
}

std::int64_t IdGenerator::SystemUtcMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace tollavex
