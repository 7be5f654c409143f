// Mistakes in a level's placers that play would pass over in silence: a kind that its layer cannot hold, a property
// that its kind cannot read, an object on a rail that the level does not have, and a way out to a level that does not
// exist. The loader logs them; `inkpack check` refuses the level for them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkstride {

class Package;
class Record;
class Value;

struct PlacerFault {
    int line = 0;  // in the package's file
    std::string cause;
};

// Why the value cannot mean what the kind reads from it, or empty when it can (or when no kind reads that key).
std::optional<std::string> wrongTypeOf(std::string_view kind, std::string_view key, const Value& value);

struct Destination {
    std::string level;
    int door = 0;
};

// The level and door that a door, portal or exit placed in `level` leads to. Empty for targets that play settles as it
// runs, such as "nothing", "finish" or a return outside the story.
std::optional<Destination> destinationOf(const Record& props, std::string_view level, std::string_view folder);

// `rails` is how many rails the level plays on; `levelExists` tells whether a level of that name can be loaded from it.
std::vector<PlacerFault> placerFaults(const Package& package, int rails, std::string_view level,
                                      std::string_view folder,
                                      const std::function<bool(const std::string& level)>& levelExists);

}  // namespace inkstride
