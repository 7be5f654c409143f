/*
 * Gives the game one desktop store client, created and started on first use, and keeps records as
 * JSON files in its cloud. The file functions reach the client through store(), while an adapter
 * object adds a listener for its responses and hands session tickets to a callback. killIt
 * destroys the client; the next call to store() makes a new one, without the listener that an
 * adapter had added.
 */
#include "profile/store_ext_adapter.h"

#include <memory>

#include "runtime/app/application.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/store/store.h"
#include "shell/main.h"

namespace inkstride {
namespace {

struct Language {
    std::string_view name;  // the store's
    std::string_view game;
};

constexpr Language kStoreLanguages[] = {
    {"english", "English"},       {"spanish", "Spanish"}, {"french", "French"},   {"italian", "Italian"},
    {"portuguese", "Portuguese"}, {"german", "German"},   {"russian", "Russian"},
};

constexpr std::string_view kListener = "storeExtAdapter";

std::unique_ptr<DesktopStore>& theStore() {
    static std::unique_ptr<DesktopStore> store;
    return store;
}

// The path is fixed when the client is made: inside the shared store's folder if Main::shared is
// set by then, otherwise inside the user's data folder.
std::filesystem::path cloudFolder() {
    return (Main::shared ? Main::shared->folder() : userDataFolder()) / "cloud";
}

// A name that is no plain name ("..", "a/b") gives a file name that the store refuses.
std::string fileOf(std::string_view name) {
    return isPlainFileName(name) ? std::string(name) + ".txt" : std::string(name);
}

}  // namespace

// A name that the table lacks gives no value, and the constructor then leaves the language setting
// alone.
std::optional<std::string_view> languageFromStore(std::string_view storeLanguage) {
    if (const Language* language = findByName(kStoreLanguages, storeLanguage)) return language->game;
    return std::nullopt;
}

DesktopStore& StoreExtAdapter::store() {
    std::unique_ptr<DesktopStore>& store = theStore();
    if (!store) {
        store = std::make_unique<DesktopStore>(cloudFolder(), DesktopStore::Account{});
        store->start();
    }
    return *store;
}

bool StoreExtAdapter::cloudFileExists(std::string_view name) {
    return store().fileExists(fileOf(name));
}

void StoreExtAdapter::saveFileToCloud(std::string_view name, const Record& record) {
    const bool written = store().fileWrite(fileOf(name), toJson(Value(record)));
    logDebug("cloud file {} {}", fileOf(name), written ? "written" : "not written");
}

std::optional<Record> StoreExtAdapter::cloudFileToSave(std::string_view name) {
    store().enableCloud();
    const std::optional<std::string> bytes = store().fileRead(fileOf(name));
    // A missing or empty file gives no record and no log line; damaged JSON and JSON that is not a
    // record are logged.
    if (!bytes || bytes->empty()) return std::nullopt;
    std::string error;
    std::optional<Value> read = parseJson(*bytes, &error);
    if (!read || !read->record()) {
        logError("cloud file {}: no record in it: {}", fileOf(name), read ? "not a record" : error);
        return std::nullopt;
    }
    return std::move(*read->record());
}

void StoreExtAdapter::fileDelete(std::string_view name) {
    const bool deleted = store().fileDelete(fileOf(name));
    logDebug("cloud file {} {}", fileOf(name), deleted ? "deleted" : "not deleted");
}

void StoreExtAdapter::setAchievement(std::string_view name) {
    // Asked only for the log, and before the achievement is set, while the answer can still tell a
    // new one from an old one.
    logDebug("achievement {} {}", name, store().hasAchievement(name) ? "was had already" : "is new");
    store().setAchievement(name);
    store().storeStats();
}

void StoreExtAdapter::killIt() {
    theStore().reset();
}

StoreExtAdapter::StoreExtAdapter() {
    DesktopStore& client = store();
    // store() does not check whether the start succeeded, so this does; leaving here means that no
    // listener was added.
    if (!client.started()) {
        logDebug("the store's interface is not available");
        app().quit();
        return;
    }
    userId_ = client.account().userId;
    appId_ = client.account().appId;
    if (const auto language = languageFromStore(client.account().language)) Main::localSettings.language = *language;
    client.requestStats();
    // The lambda holds this adapter's pointer, so the listener must not outlive the adapter; the
    // destructor removes it by name.
    client.responses.add(kListener, [this](const DesktopStore::Response& response) { onResponse(response); });
    client.enableCloud();
}

StoreExtAdapter::~StoreExtAdapter() {
    // Asks theStore() rather than store(), which would start a new client after killIt.
    if (theStore()) theStore()->responses.remove(kListener);
}

std::string StoreExtAdapter::userName() const {
    return store().account().userName;
}

void StoreExtAdapter::requestSessionTicket(TicketCallback callback) {
    ticket_.clear();
    ticketHandle_ = store().requestTicket();
    ticketCallback_ = std::move(callback);
    store().enableCloud();
}

void StoreExtAdapter::onResponse(const DesktopStore::Response& response) {
    if (response.type == DesktopStore::Response::Type::Ticket) {
        onTicket(response);
    } else {
        logDebug("store response {} {}", static_cast<int>(response.type), response.success ? "succeeded" : "failed");
    }
}

// The ticket's bytes are the user's credentials, so no line tells them.
void StoreExtAdapter::onTicket(const DesktopStore::Response& response) {
    // An answer is accepted only if its handle equals the awaited one and that is also the store's
    // latest ticket. An earlier request's answer that arrives after a second requestSessionTicket
    // is logged and dropped.
    if (!response.success) {
        logDebug("session ticket: the store failed");
    } else if (ticketHandle_ == DesktopStore::kInvalidTicket) {
        logDebug("session ticket: the request was cancelled");
    } else if (ticketHandle_ != store().lastTicket() || ticketHandle_ != response.handle) {
        logDebug("session ticket: an answer for another request");
    } else {
        const std::vector<std::uint8_t> ticket(response.ticket.begin(), response.ticket.end());
        // Given up before the callback runs, so a second answer to the same request is treated as
        // cancelled.
        ticketHandle_ = DesktopStore::kInvalidTicket;
        ticket_.clear();
        logDebug("session ticket: {}", ticketCallback_ ? "handed on" : "nobody waits for it");
        if (ticketCallback_) ticketCallback_(ticket);
    }
}

}  // namespace inkstride
