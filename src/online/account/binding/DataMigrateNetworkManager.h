#pragma once
// The client of the phone-binding and data-migration requests: each is one signed call through the
// generic game-server client, with the user id first among the signed values, and its reply goes to the
// binding manager. The gold submission and the reset notice are sent and forgotten.
//
// Ownership: one plain object, made on first use. Main thread only.
#include <string>

class DataMigrateNetworkManager {
  public:
    static DataMigrateNetworkManager& Instance();

    // Copied into each request: the reply text goes to the debug log.
    bool printResult = false;

    void CheckBindingPhone();
    void GetMessageCode(const std::string& phoneNumber);
    // Both remember the number as the one being bound before they send.
    void BindPhone(const std::string& phoneNumber, const std::string& code);
    void BindSDKPhone(const std::string& phoneNumber);
    // Restores the backup of the number being bound (the move-data popup's confirmation).
    void RestoreData();
    void ReadBasicData();
    // The currencies and stocks after a purchase, for the server's own records.
    void UploadConsumables();
    // Tells the server the device finished the reset it asked for.
    void NotifyClearData();

  private:
    DataMigrateNetworkManager() = default;
};
