#pragma once

#include <string>
#include <vector>

#include "objects/door_gpu.h"
#include "objects/portal.h"

namespace inkstride {

// What the cardboard box and the tear share.
class PortalGpu : public Doorway, public Portal {
public:
    explicit PortalGpu(std::string_view kind);

    Portal* asPortal() override { return this; }
    Point centre() const override { return position(); }
    int rail() const override { return onRail; }
    detail::Lifeline* lifeline() const override { return Object::lifeline(); }

protected:
    void readPlacement(const Placement& placement, std::string_view statusKey);
    // Takes the hero in, unless it leads nowhere. A paired portal leads to the others of its kind with its ID.
    bool admit(Char& hero, const Contact& inside, bool paired);
};

}  // namespace inkstride
