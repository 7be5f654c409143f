#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/object.h"
#include "runtime/core/signal.h"
#include "runtime/services/build_settings.h"
#include "runtime/store/store.h"

namespace inkstride {

class Clip;

// The publisher's services, as a local layer that needs no network: it is ready at once, keeps the submitted stats
// in "stats.json" beside the save, and lists them in its panel.
class PublisherServices {
public:
    enum class Event { UserChanged, Ready, AuthorisationChanged };
    static std::string_view nameOf(Event event);

    // Events arrive between frames.
    Signal<Event> events;

    PublisherServices(PublisherSettings settings, const std::filesystem::path& saveFolder);
    void initialise();

    const PublisherSettings& settings() const { return settings_; }
    std::string userName() const { return "Local"; }

    // Stats arrive in the middle of play, so they reach the disk only with flush().
    void submitStat(std::string_view name, unsigned value);
    void flush();
    // By stat name, a record of the "last" and "best" values and their "total".
    const Record& stats() const { return stats_.data; }

    struct PanelWords {
        std::string title;
        std::string best;
        std::string total;
        std::string empty;
    };
    // The panel covers the display until it is closed.
    void openPanel(const PanelWords& words);
    // False when it was not open.
    bool closePanel();

private:
    PublisherSettings settings_;
    Store stats_;
    Ref<Clip> panel_;
};

}  // namespace inkstride
