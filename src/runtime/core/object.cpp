#include "runtime/core/object.h"

#include <atomic>
#include <cstdlib>
#include <vector>

#include "runtime/core/log.h"

namespace inkstride {
namespace {

// Never destroyed: class-level registries let go of their objects while the program exits.
std::vector<detail::Lifeline*>& unownedQueue() {
    static auto* queue = new std::vector<detail::Lifeline*>;
    return *queue;
}

// Counted from every thread: the raster workers make bitmaps of their own while they draw.
std::atomic<std::size_t> liveObjects = 0;

void dropIfUnused(detail::Lifeline* line) {
    if (!line->object && line->handles == 0 && !line->queued) delete line;
}

}  // namespace

void detail::queueUnowned(Lifeline& line) {
    if (line.queued) return;
    line.queued = true;
    unownedQueue().push_back(&line);
}

void detail::failEmptyLink() {
    logError("an empty link to an object was followed");
    std::abort();
}

void detail::Watching::release(Lifeline& line) {
    --line.handles;
    dropIfUnused(&line);
}

Object::Object() : lifeline_(new detail::Lifeline{.object = this}) {
    ++liveObjects;
}

Object::~Object() {
    --liveObjects;
    lifeline_->object = nullptr;
    dropIfUnused(lifeline_);
}

void destroyUnowned() {
    auto& queue = unownedQueue();
    while (!queue.empty()) {
        detail::Lifeline* line = queue.back();
        queue.pop_back();
        if (line->owners == 0) delete std::exchange(line->object, nullptr);
        line->queued = false;
        dropIfUnused(line);
    }
}

std::size_t liveObjectCount() {
    return liveObjects.load();
}

}  // namespace inkstride
