#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/signal.h"

namespace inkstride {

// A cloud file is named by a plain name: letters, digits, '.', '_' and '-', and never "." or "..".
bool isPlainFileName(std::string_view name);

// The desktop store's client as this build has it: the signed-in user, and cloud files kept in a folder.
class DesktopStore {
public:
    struct Account {
        unsigned appId = 1;
        std::string userId = "local";
        std::string userName = "Local";
        std::string language;  // the store's own word for it, such as "french"; empty when it has none
    };

    struct Response {
        enum class Type { Stats, Ticket };
        Type type;
        bool success = true;
        unsigned handle = 0;  // of a ticket
        std::vector<std::uint8_t> ticket;
    };
    static constexpr unsigned kInvalidTicket = 0;

    // Responses arrive between frames.
    Signal<Response> responses;

    DesktopStore(std::filesystem::path folder, Account account);

    // False, with the cause logged, when the folder cannot be had.
    bool start();
    bool started() const { return started_; }
    const Account& account() const { return account_; }

    // Cloud files. A name that is not plain is refused and logged.
    void enableCloud() { cloudEnabled_ = true; }
    bool cloudEnabled() const { return cloudEnabled_; }
    bool fileExists(std::string_view name) const;
    bool fileWrite(std::string_view name, std::string_view bytes);
    std::optional<std::string> fileRead(std::string_view name) const;  // none when missing or unreadable
    bool fileDelete(std::string_view name);

    // Stats and achievements, kept in the folder as well.
    void requestStats();
    bool hasAchievement(std::string_view name) const;
    void setAchievement(std::string_view name);
    bool storeStats();

    // A new ticket for this user; it arrives as a response with the handle returned here.
    unsigned requestTicket();
    unsigned lastTicket() const { return lastTicket_; }

private:
    void respond(Response response);
    std::optional<std::filesystem::path> fileFor(std::string_view name) const;

    std::filesystem::path folder_;
    Account account_;
    bool started_ = false;
    bool cloudEnabled_ = false;
    std::set<std::string> achievements_;
    unsigned lastTicket_ = kInvalidTicket;
    std::shared_ptr<int> alive_ = std::make_shared<int>();  // responses still on their way go nowhere once it is gone
};

}  // namespace inkstride
