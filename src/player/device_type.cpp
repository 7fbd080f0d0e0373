/*
 * Turns a device kind into its stored name and back.
 */
#include "player/device_type.h"

std::string_view DeviceTypeName(eDeviceType type) {
    // A value outside the enum also gives "iOS".
    return type == eDeviceType::Android ? "Android" : "iOS";
}

// Case counts: "ios" gives no value.
std::optional<eDeviceType> ParseDeviceType(std::string_view name) {
    if (name == "iOS") {
        return eDeviceType::iOS;
    }
    if (name == "Android") {
        return eDeviceType::Android;
    }
    return std::nullopt;
}
