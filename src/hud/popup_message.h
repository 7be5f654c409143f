#pragma once

#include <string_view>
#include <vector>

#include "runtime/core/geometry.h"
#include "runtime/display/clip.h"

namespace inkstride {

// A message card: rises into the bottom right corner (on touch screens, above the right thumb's buttons), pushes older
// cards up, and slides off to the right.
class popupMessage : public Clip {
public:
    explicit popupMessage(std::string_view message);

    static inline std::vector<Ref<popupMessage>> popupsArray;  // the cards showing, oldest first

    void popupEnterFrame();

private:
    static void makeRoom();

    int anchorY = 450;
    int lifetime = 0;
    double moveRL = 0;
    Point home_;    // how far the corner that its numbers are measured from lies from that of an 800 x 500 view
    double goneX_;  // past the right edge of the view
};

}  // namespace inkstride
