/*
 * Pairs an identifier string with its kind; the two setters are independent, so code that changes
 * one must also set the other.
 */
#pragma once
// One device identifier and the kind of identifier it is.
#include <string>

class DeviceUDID {
  public:
    enum class UdidType {
        IosUdid = 1,
        AndroidDeviceId = 3,
        AndroidId = 4,
        IosOpenUdid = 8,
        IosMD5WLANMAC = 9,
        IosSha1HashedMac = 10,
        IosIdfa = 11,
    };

    const std::string& Value() const { return _idValue; }
    void Value(std::string value) { _idValue = std::move(value); }
    UdidType Type() const { return _type; }
    void Type(UdidType type) { _type = type; }

  private:
    std::string _idValue;
    // Until Type is set, a new object reports IosUdid with an empty value.
    UdidType _type = UdidType::IosUdid;
};
