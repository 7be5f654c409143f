#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/value.h"
#include "runtime/services/desktop_store.h"

namespace inkstride {

// Desktops under a store's client keep copies of the profile's records in the store's cloud files, one file a
// record ("settings0.txt" for the settings of slot 0), and give the publisher's services the store's user. Nothing
// in the game creates one on phones and tablets.
class StoreExtAdapter {
public:
    // Cloud files, by a plain name to which ".txt" is added. A missing or empty file is no record.
    static bool cloudFileExists(std::string_view name);
    static void saveFileToCloud(std::string_view name, const Record& record);
    static std::optional<Record> cloudFileToSave(std::string_view name);
    static void fileDelete(std::string_view name);
    static void setAchievement(std::string_view name);
    static void killIt();
    static void flushStats() {}

    // The store's client itself, made on first use: its files lie in "cloud" beside the save.
    static DesktopStore& store();

    // As the publisher's desktop-store adapter. Without the store the game cannot run, and quits.
    StoreExtAdapter();
    ~StoreExtAdapter();
    StoreExtAdapter(const StoreExtAdapter&) = delete;
    StoreExtAdapter& operator=(const StoreExtAdapter&) = delete;

    bool ready() const { return appId_ > 0; }
    std::string userName() const;
    const std::string& userId() const { return userId_; }

    using TicketCallback = std::function<void(const std::vector<std::uint8_t>& ticket)>;
    void requestSessionTicket(TicketCallback callback);

private:
    void onResponse(const DesktopStore::Response& response);
    void onTicket(const DesktopStore::Response& response);

    unsigned appId_ = 0;
    std::string userId_;
    std::vector<std::uint8_t> ticket_;
    unsigned ticketHandle_ = 0;
    TicketCallback ticketCallback_;
};

// The game's language for the store's word for it; none for a language the game does not have.
std::optional<std::string_view> languageFromStore(std::string_view storeLanguage);

}  // namespace inkstride
