#pragma once

#include <string_view>

#include "objects/static_interact_objects.h"

namespace inkstride {

class GpuSmoke;
class Placement;

// A mechanism that lifts the platform with the same `pairID`. A GPU sprite named after its kind is its look.
class Lifter : public staticInteractObjects {
public:
    void linkPlatform(aPlat* platform) override;
    void cleanUp() override;

protected:
    Lifter(Placement& placement, std::string_view kind, int halfTall, double radians);

    void drivePlatform(double speed) const;

    double lift = 0;  // along the platform's axis; its sign is ignored
    double maxLift;
    bool on = false;
    Ref<GpuSmoke> stamp;

private:
    Handle<aPlat> myPlat;
};

}  // namespace inkstride
