// Any save gives a profile that can be written and read back with nothing refused.
#include <cstdint>
#include <cstdlib>

#include "profile/records.h"

using namespace inkstride;

namespace {

template <class Kind>
void readTwice(const Value& stored) {
    if (!stored.record()) return;
    RejectedKeys rejected;
    const std::string written = toJson(Kind::from(*stored.record(), rejected).toRecord());
    rejected.clear();
    const std::optional<Value> reread = parseJson(written);
    if (!reread) std::abort();
    Kind::from(*reread->record(), rejected);
    if (!rejected.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Value> save = parseJson({reinterpret_cast<const char*>(data), size});
    if (!save || !save->record()) return 0;
    readTwice<Settings>(save->record()->get("settings"));
    readTwice<Progress>(save->record()->get("world4Progress"));
    readTwice<Scores>(save->record()->get("scores"));
    return 0;
}
